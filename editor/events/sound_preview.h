// The editor's music and sound-effect players, and the previews that play
// the database entry chosen in a combo box: sound effects for the sound
// action and the database pages, music for the music-change action and the
// stage settings.
#pragma once

#include "datamodel/containers.h"
#include "framework/ctrl_combo_class.h"
#include "framework/music/mci_sound.h"
#include "framework/music/music_manager.h"

// Background music: the editor plays its previews on slot 0.
MusicManager& EditorMusic();
// The five MCI sound devices; device 4 plays the previews.
MciSound& EditorSounds();

// Plays sound entry v, v the value of combo id; 1 when it plays. A value
// outside 1 .. count - 1 plays nothing; a file that cannot be played is
// told in an error box.
int PlaySoundPreview(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id);
// Plays music entry v of combo id looped on slot 0; 1 when it plays. A
// value outside 1 .. count - 1 ("なし" is 0) plays nothing; a file that
// cannot be played is told in an error box.
int PlayBgmPreview(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id);
