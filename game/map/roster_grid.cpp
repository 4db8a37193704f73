/*
 * Draws the roster window and the party-value line and looks up roster characters by grid cell, id
 * or leader flag. Every lookup goes through RosterAt, which accepts only an index inside both
 * kRosterSize and the roster, and only for a slot in use.
 */
#include "game/map/roster_grid.h"

#include <string>

#include "datamodel/database.h"
#include "datamodel/system.h"
#include "datamodel/value_functions.h"
#include "game/engine/dd_batch.h"
#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/map/chara_on_map.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

namespace {

constexpr DWORD kGridBorder = 0xFFFAFAFA;
constexpr int kSkillIconButton = 0x20;
constexpr int kSwitchSound = 5;

// Button 0x20 switches the skill icons in battle mode 1; mode 0 never shows
// them.
void UpdateSkillIconToggle() {
  if (g_System.m_nBattleMode != 1) {
    g_Party.m_bSkillIcon = 0;
    return;
  }
  if (!(g_Input[0].m_wButton & kSkillIconButton)) return;
  // The switch sound number goes to the main window as WM_USER + 4 before the flag flips.
  SendMessageA(g_hMainWnd, WM_USER + 4, kSwitchSound, 0);
  g_Party.m_bSkillIcon = g_Party.m_bSkillIcon ? 0 : 1;
}

// Null for a negative index, an index past kRosterSize or past the roster's size, or a free slot.
cFriend* RosterAt(int index) {
  if (index < 0 || index >= kRosterSize || index >= static_cast<int>(g_Roster.size())) return nullptr;
  cFriend& c = g_Roster[static_cast<size_t>(index)];
  return IsRosterSlotInUse(c) ? &c : nullptr;
}

}  // namespace

void DrawRosterGrid(SurfaceDesc* screen, int x, int y, int inMapScene) {
  if (!screen) return;
  const int side = kRosterGridColumns * kRosterGridCell;
  DDDrawWindow(screen, x, y, side, side, &g_Surfaces[IMG_WINDOW], 1, kGridBorder);
  // On the map the unit drawing owns the display switches already.
  if (!inMapScene) UpdateSkillIconToggle();
  // Sprites are drawn inside a sorted batch that is flushed after the loop. Slot 10 lands in
  // column 2, row 1, at (x + 64, y + 32).
  DDBeginSortedBatch(1);
  for (int i = 0; i < kRosterSize; ++i) {
    const cFriend* c = RosterAt(i);
    if (!c) continue;
    DrawCharaOnMap(screen, *c, x + kRosterGridCell * (i % kRosterGridColumns),
                   y + kRosterGridCell * (i / kRosterGridColumns), &g_Surfaces[IMG_MAPCHARA], inMapScene);
  }
  DDFlushSortedBatch();
}

void FormatPartyValues(SurfaceDesc* screen, int x, int y) {
  if (!screen) return;
  const auto& vars = g_Database.m_vPtVal;
  std::string line;
  // Only variables marked for the formation screen appear: two shown pieces "A 3u" and "B 7"
  // become "A 3u  B 7".
  for (size_t i = 0; i < vars.size(); ++i) {
    if (!vars[i].m_bShowInFormation) continue;
    std::string piece;
    StrFormat(piece, "%s %d%s", vars[i].m_strName.c_str(), g_Party.GetPartyVar(static_cast<int>(i)),
              vars[i].m_strUnit.c_str());
    if (!line.empty()) line += "  ";
    line += piece;
  }
  g_Fonts[2].DrawFittedWindowText(screen, x, y, line.c_str());
}

int GridIndex8(const CursorEntry& entry) { return entry.nCellX + kRosterGridColumns * entry.nCellY; }

int PointEqual(const CursorEntry& a, const CursorEntry& b) {
  return a.nCellX == b.nCellX && a.nCellY == b.nCellY ? 1 : 0;
}

cFriend* GetRosterCharaAt(const CursorEntry& entry) { return RosterAt(GridIndex8(entry)); }

cFriend* FindRosterCharaById(int id) {
  for (int i = 0; i < kRosterSize; ++i) {
    cFriend* c = RosterAt(i);
    // Characters already flagged as placed in this stage are passed over.
    if (c && !c->m_aPlay[kPlayPlaced] && c->m_nId == id) return c;
  }
  return nullptr;
}

int FindLeaderIndex() {
  for (int i = 0; i < kRosterSize; ++i) {
    const cFriend* c = RosterAt(i);
    if (c && c->m_bLeader) return i;
  }
  return -1;
}
