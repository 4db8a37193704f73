// The sound-effect page of the database sheet (tab 11): the sound effects
// the game plays, each a name and a wave file, with a button to hear it.
#pragma once

#include <string>

#include "datamodel/media.h"
#include "editor/database/db_media_page.h"

// Control ids of the sound-effect page.
enum DbSoundId {
  IDC_SOUND_LIST = 1380,
};

class DLG_DB_SOUND : public DB_MEDIA_PAGE<DLG_DB_SOUND, cEdSound> {
 public:
  DLG_DB_SOUND(int resourceId, DLG_CLASS* parent, WindowList* list);

  // Plays the entry's file on the preview device; 0 when it could not be
  // played (told in an error box), 1 when played or nothing to play.
  int Play();

 protected:
  int BeforeCommon(WORD id, WORD code) override;
};

// A row shows the entry's name.
void SoundRowText(std::string* text, int index, cEdSound* record);
