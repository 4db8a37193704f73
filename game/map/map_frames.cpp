/*
 * Draws the small windows of the map's menus onto the drawing engine's back buffer, and each
 * public function returns without drawing when Screen gives none. The two browse functions share
 * one layout. The browsed list sits at the left, with the description of the cursor's entry
 * kDescriptionAbove pixels over its top. To its right is a preview of the list PreviewList returns
 * for the flag, drawn when that value is 0 or more, and the key help goes below. ListTop lowers
 * the list top by one row for each comment line.
 */
#include "game/map/map_frames.h"

#include <algorithm>

#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "datamodel/skill.h"
#include "game/battle/chara_windows.h"
#include "game/battle/skill_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/screen_layout.h"
#include "game/map/map_unit.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/value_helpers.h"

namespace mapframes {

namespace {

constexpr int kRow = 16;
constexpr DWORD kFrameColour = 0xFFFAFAFA;

// Null when no drawing engine exists, which lets every drawing function here skip all work.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// The description line stands this far above its list.
constexpr int kDescriptionAbove = 24;

// Null for a type or entry outside the character's slot lists, such as an entry of -1, so no
// description is drawn instead of indexing out of range.
const cAcqSkill* SlotOf(const cChara& c, int type, int entry) {
  if (type < 0 || type >= static_cast<int>(c.m_aEquipSkill.size())) return nullptr;
  const auto& slots = c.m_aEquipSkill[static_cast<size_t>(type)];
  return entry >= 0 && entry < static_cast<int>(slots.size()) ? &slots[static_cast<size_t>(entry)] : nullptr;
}

// 0 for an unknown type, which shrinks the preview in DrawSkillBrowse to no rows.
int SlotCount(const cChara& c, int type) {
  return type >= 0 && type < static_cast<int>(c.m_aEquipSkill.size())
             ? static_cast<int>(c.m_aEquipSkill[static_cast<size_t>(type)].size())
             : 0;
}

const HeldSkillList* StockList(int type) {
  const auto& stock = g_Party.m_vStock;
  return type >= 0 && type < static_cast<int>(stock.size()) ? &stock[static_cast<size_t>(type)] : nullptr;
}

// The skill menu's key help under a list of `rows` rows at top.
void DrawKeyHelp(SurfaceDesc* screen, int flag, int top, int rows) {
  // The help sits one row below the last visible row, plus 4 pixels: top 100 with 8 rows gives y =
  // 100 + 16 * 9 + 4 = 248. An empty help string draws nothing.
  const std::string help = SkillMenuKeyHelp(flag);
  if (!help.empty())
    g_Fonts[2].DrawText(screen, layout::kMapUnitLeft.x, top + kRow * (rows + 1) + 4, help.c_str());
}

}  // namespace

void DrawUnitInfo(const MapUnit* unit) {
  SurfaceDesc* screen = Screen();
  if (!screen || !unit || !unit->m_lpChara) return;
  DrawInfoWindow(screen, *unit->m_lpChara, layout::kMapUnitStatus.x, layout::kMapUnitStatus.y, 0);
}

int CommentLines(const MapUnit* unit) {
  if (!unit || !unit->m_lpChara || unit->m_lpChara->m_strComment.empty()) return 0;
  const std::string& text = unit->m_lpChara->m_strComment;
  // One more line than there are newlines, so "a\nb" counts 2 and a trailing newline adds an empty
  // line.
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Two comment lines put the lists 32 pixels below kMapUnitLeft.y.
int ListTop(const MapUnit* unit) { return layout::kMapUnitLeft.y + kRow * CommentLines(unit); }

void DrawSkillBrowse(const MapUnit* unit, const ListView& view, int flag, int top) {
  SurfaceDesc* screen = Screen();
  if (!screen || !unit || !unit->m_lpChara) return;
  const cChara& c = *unit->m_lpChara;
  SkillDetailView detail;
  detail.first = view.first;
  detail.rows = view.rows;
  detail.inPrepare = 0;
  DrawSkillDetail(screen, c, layout::kMapUnitLeft.x, top, view.type, detail);
  if (const cAcqSkill* slot = SlotOf(c, view.type, view.entry))
    DrawSkillDescription(screen, view.type, slot->m_nSkill, layout::kMapUnitLeft.x, top - kDescriptionAbove);
  const int next = PreviewList(view.type, flag);
  if (next >= 0) {
    // The preview starts at its first row and shows no more rows than the browsed list: 8 visible
    // rows and a next list of 3 slots give 3.
    detail.first = 0;
    detail.rows = std::min(view.rows, SlotCount(c, next));
    DrawSkillDetail(screen, c, layout::kMapUnitRight.x, top, next, detail);
  }
  DrawKeyHelp(screen, flag, top, view.rows);
}

int StockRowCount(int type) {
  const auto& stock = g_Party.m_vStock;
  return type >= 0 && type < static_cast<int>(stock.size())
             ? static_cast<int>(stock[static_cast<size_t>(type)].size())
             : 0;
}

void DrawStockBrowse(const ListView& view, int flag, int top, int typeX) {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const int left = layout::kMapTradeLeft.x;
  HeldListView held;
  // Narrows the held list so it ends 8 pixels before typeX, where the preview starts.
  held.width = typeX - left - 8;
  held.first = view.first;
  held.rows = view.rows;
  held.useFlag = kMenuMapStock;
  if (const HeldSkillList* list = StockList(view.type)) {
    DrawHeldSkillList(screen, left, top, view.type, *list, held);
    if (view.entry >= 0 && view.entry < static_cast<int>(list->size())) {
      const cHasSkill& e = (*list)[static_cast<size_t>(view.entry)];
      // The description takes the type stored in the entry, not the browsed list's type.
      DrawSkillDescription(screen, e.m_nType, e.m_nSkill, left, top - kDescriptionAbove);
    }
  }
  const int next = PreviewList(view.type, flag);
  if (const HeldSkillList* list = next >= 0 ? StockList(next) : nullptr) {
    held.first = 0;
    held.rows = std::min(view.rows, static_cast<int>(list->size()));
    DrawHeldSkillList(screen, typeX, top, next, *list, held);
  }
  DrawKeyHelp(screen, flag, top, view.rows);
}

void MarkPlacedRosterCells(int x, int y, const MapUnit* units) {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  // units must hold kRosterSize entries. Cells run 8 to a row and are 32 pixels square, so index
  // 10 marks (x + 64, y + 32).
  for (int i = 0; i < kRosterSize; ++i)
    if (units[i].m_bOnMap)
      DDBlt(screen, x + 32 * (i % 8), y + 32 * (i / 8), 32, 32, &g_Surfaces[IMG_ACCESSORY], 32, 32, 1);
}

// A widest line of 10 gives a left edge of 240; wider text moves the box further left.
int QuestionLeft(const std::string& text) { return 320 - 8 * GetMaxLineWidth(text); }

void DrawQuestion(int x, const std::string& text) {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  g_Fonts[2].DrawWindowText(screen, x, 224, 0, 2 * kRow, text.c_str(), 16);
  DrawListCursor();
}

void DrawListCursor() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const CursorEntry& c = g_Cursor.Top();
  // Drawn at the pixel position of the entry g_Cursor.Top returns, from cell (64, 0) of the
  // accessory sheet.
  DDBlt(screen, c.nPixelX, c.nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0, 1);
}

void DrawInactiveListCursor(int x, int y) {
  if (SurfaceDesc* screen = Screen()) DDBlt(screen, x, y, 16, 16, &g_Surfaces[IMG_ACCESSORY], 80, 0, 1);
}

void DrawGridCursor(int x, int y) {
  if (SurfaceDesc* screen = Screen()) DDBlt(screen, x, y, 32, 32, &g_Surfaces[IMG_ACCESSORY], 0, 32, 1);
}

void DrawCellFrame(int col, int row) {
  // Cell (3, 2) is framed at pixel (96, 64); col and row are not checked against the view.
  if (SurfaceDesc* screen = Screen()) DDDrawFrame(screen, col * 32, row * 32, 32, 32, 2, kFrameColour);
}

}  // namespace mapframes
