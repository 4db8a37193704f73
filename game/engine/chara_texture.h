// One texture per character class: its row of the character sheet with the
// class's colour shifts, built at start-up and after the device lost it.
#pragma once

#include <vector>

#include "game/engine/image_file_entry.h"
#include "game/engine/surface_desc.h"

// Two per class in class order: 2c is class c's texture, 2c + 1 its mirror
// alias (cell width 48).
extern std::vector<SurfaceDesc> g_CharaTextures;
extern std::vector<ImageFileEntry> g_CharaTextureEntries;

// (Re)builds both vectors for every class of g_ClassTable from the
// character sheets of the surface table.
void BuildCharaTextures();
// True when device recovery left the textures blank (rebuild them).
bool CharaTexturesLost();
// Releases the textures and empties both vectors.
void ReleaseCharaTextures();
