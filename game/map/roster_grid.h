// The roster helpers the preparation scene and the map scene share: the
// 8 x 8 roster window, the party-value line and the small searches over
// the roster.
#pragma once

#include "datamodel/chara.h"
#include "framework/base/cursor_stack.h"
#include "game/engine/surface_desc.h"

// Size of the roster window and of its cells.
constexpr int kRosterGridColumns = 8;
constexpr int kRosterGridCell = 32;

// The 256 x 256 roster window at (x, y) with every character in use drawn
// as its map sprite, slot = column + 8 x row. Outside the map scene, in
// battle mode 1 button 0x20 switches the party's skill icons (sound 5), in
// mode 0 they are off; inMapScene leaves that to the map's unit drawing and
// gives the sprites their HP bars.
void DrawRosterGrid(SurfaceDesc* screen, int x, int y, int inMapScene);
// The shown party variables as one line "%s %d%s", pieces two blanks
// apart, in a window box at (x, y); an empty text when none is shown.
void FormatPartyValues(SurfaceDesc* screen, int x, int y);
// column + 8 x row of a cursor entry.
int GridIndex8(const CursorEntry& entry);
// 1 when both entries are on the same cell.
int PointEqual(const CursorEntry& a, const CursorEntry& b);
// The roster character under a grid cursor, null for a free slot.
cFriend* GetRosterCharaAt(const CursorEntry& entry);
// The first roster character in use, not placed on the map in this stage,
// with this database id; null when none.
cFriend* FindRosterCharaById(int id);
// Index of the first roster character in use with the leader flag, -1.
int FindLeaderIndex();
