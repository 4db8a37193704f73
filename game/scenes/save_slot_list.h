// The save-slot list window of the title's load list and the preparation's
// save list.
#pragma once

#include "datamodel/containers.h"
#include "game/engine/surface_desc.h"
#include "game/rules/save_file_info.h"

// Width of the window and height of its rows.
constexpr int kSaveSlotListWidth = 608;
constexpr int kSaveSlotRowHeight = 16;

// A window of rows + 1 rows at (x, y): the header (system text 7) and a
// line under it, then slot first + r with its number and slot line in row
// r + 1, a line under every row but the last. The numbers stand 16 pixels
// in, so a list's cursor goes at the window's own x.
void DrawSaveSlotList(SurfaceDesc* screen, int x, int y, const VECTOR_CLASS<cSaveFileInfo>& headers, int first,
                      int rows);
