#include "game/map/map_frames.h"

#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "datamodel/skill.h"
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

SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

const char* SkillName(int list, int skill) {
  const cSkill* s = FindSkill(list, skill);
  return s ? s->m_strName.c_str() : "";
}

}  // namespace

void DrawUnitInfo(const MapUnit* unit) {
  SurfaceDesc* screen = Screen();
  if (!screen || !unit || !unit->m_lpChara) return;
  const cChara& c = *unit->m_lpChara;
  const LayoutPos at = layout::kMapUnitStatus;
  g_Fonts[2].PrintfWindow(screen, at.x, at.y, 0, 0, "%s\nLv%d HP %d/%d SP %d/%d", c.m_strName.c_str(),
                          c.m_nLevel, c.m_aParam[STAT_HP].m_nCurrent, c.m_aParam[STAT_HP].m_nValue,
                          c.m_aParam[STAT_SP].m_nCurrent, c.m_aParam[STAT_SP].m_nValue);
}

void DrawSkillRows(const MapUnit* unit, int type, int first, int rows) {
  SurfaceDesc* screen = Screen();
  if (!screen || !unit || !unit->m_lpChara) return;
  const auto& table = unit->m_lpChara->m_aEquipSkill;
  if (type < 0 || type >= static_cast<int>(table.size())) return;
  const auto& slots = table[static_cast<size_t>(type)];
  const LayoutPos at = layout::kMapStockLeft;
  g_Fonts[2].DrawWindow(screen, at.x, at.y, 256, kRow * (rows + 1));
  for (int i = 0; i < rows && first + i < static_cast<int>(slots.size()); ++i) {
    const cAcqSkill& slot = slots[static_cast<size_t>(first + i)];
    g_Fonts[2].DrawText(screen, at.x + 16, at.y + kRow * (i + 1), SkillName(slot.m_nList, slot.m_nSkill));
  }
}

int StockRowCount(int type) {
  const auto& stock = g_Party.m_vStock;
  return type >= 0 && type < static_cast<int>(stock.size())
             ? static_cast<int>(stock[static_cast<size_t>(type)].size())
             : 0;
}

void DrawStockRows(int type, int first, int rows) {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const int count = StockRowCount(type);
  const LayoutPos at = layout::kMapStockLeft;
  g_Fonts[2].DrawWindow(screen, at.x, at.y, 320, kRow * (rows + 1));
  for (int i = 0; i < rows && first + i < count; ++i) {
    const cHasSkill& held = g_Party.m_vStock[static_cast<size_t>(type)][static_cast<size_t>(first + i)];
    g_Fonts[2].Printf(screen, at.x + 16, at.y + kRow * (i + 1), "%s %4d",
                      SkillName(held.m_nType, held.m_nSkill), held.m_nCount);
  }
}

void MarkPlacedRosterCells(int x, int y, const MapUnit* units) {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  for (int i = 0; i < kRosterSize; ++i)
    if (units[i].m_bOnMap)
      DDBlt(screen, x + 32 * (i % 8), y + 32 * (i / 8), 32, 32, &g_Surfaces[IMG_ACCESSORY], 32, 32, 1);
}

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
  DDBlt(screen, c.nPixelX, c.nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0, 1);
}

void DrawCellFrame(int col, int row) {
  if (SurfaceDesc* screen = Screen()) DDDrawFrame(screen, col * 32, row * 32, 32, 32, 2, kFrameColour);
}

}  // namespace mapframes
