/*
 * Draws the map scene's frame and its windows onto the device's back buffer. DrawMap is the entry
 * point for a frame: it fills the screen grey and draws the stage background, then draws terrain
 * chips, event graphics, an optional cell overlay, units, event pictures and event messages, so
 * each layer covers the ones before it. The chip, event and unit layers are each sent inside a
 * sorted batch that is flushed before the next layer starts. The event animation counter is a
 * file-level global that is cleared on a program reset, while the overlay's blink counter belongs
 * to the scene. The window drawers read command lists and system texts, and place their cursor
 * from the top entry of the global cursor stack.
 */
#include <string>

#include "datamodel/chara_class.h"
#include "datamodel/database.h"
#include "datamodel/g_val_info.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/battle/terrain_info.h"
#include "game/engine/command_list.h"
#include "game/engine/command_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_batch.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/screen_layout.h"
#include "game/engine/window_tint.h"
#include "game/map/chara_on_map.h"
#include "game/map/map_scene.h"
#include "game/rules/party.h"
#include "platform/core/process_reset.h"

// Frame counter for the two-frame event animation. DrawEventGraphics raises it by one on each call
// and wraps it, so the animation advances once per call.
int g_nEventBlink = 0;

namespace {

// Sets the event animation counter back to 0 whenever programs are reset.
const ProcessResetPart kResetBlink(RESET_PROGRAMS, [] { g_nEventBlink = 0; });

constexpr DWORD kGreyFill = 0xFF505050;
constexpr DWORD kFrameColour = 0xFFFAFAFA;
// Height in pixels of one text row in the windows drawn here.
constexpr int kRow = 16;
// Chips across one row of the map-chip sheet: graphic g is found at sheet column g % 8, row g / 8.
constexpr int kChipsPerRow = 8;
// Event graphics stacked down each 64-pixel-wide column of the event sheet.
constexpr int kEventsPerColumn = 32;
// Index of the test command whose text, when set, becomes the heading of the common-variable
// window.
constexpr int kCommonVarTestCmd = 3;

// Gives null while there is no device context; DrawMap and the window drawers return early in that
// case.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// An index outside the text list gives a reference to a static empty string, so callers can use
// c_str() on any number.
const std::string& SystemText(int n) {
  static const std::string empty;
  const auto& texts = g_System.m_vText;
  return n >= 0 && n < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(n)] : empty;
}

// Turns a stage cell's chip number into its terrain entry. It gives null for a negative or
// out-of-range number, and callers then skip the cell.
const cLand* LandOfChip(int chip) {
  if (chip < 0 || chip >= static_cast<int>(g_LandTable.size())) return nullptr;
  return &g_LandTable[static_cast<size_t>(chip)];
}

void DrawMenuCursor(SurfaceDesc* screen) {
  const CursorEntry& c = g_Cursor.Top();
  // The 16×16 menu cursor tile is taken from the accessory sheet at (64, 0) and placed at the top
  // cursor entry's pixel position.
  DDBlt(screen, c.nPixelX, c.nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0, 1);
}

// The four condition rows under a heading.
void DrawConditionRows(SurfaceDesc* screen, int x, int y, const VECTOR_CLASS<cEndCond>& conds) {
  // Row i is always drawn at y + 16*i. A missing or empty condition leaves its row blank without
  // moving later rows up, and conditions past the fourth are never shown.
  for (int i = 0; i < 4; ++i) {
    if (i >= static_cast<int>(conds.size()) || conds[static_cast<size_t>(i)].m_strText.empty()) continue;
    g_Fonts[2].Printf(screen, x, y + kRow * i, "%s", conds[static_cast<size_t>(i)].m_strText.c_str());
  }
}

}  // namespace

void cMapScene::DrawMap(int pictureArg, int overlay, const VECTOR_CLASS<GridPoint>* cells, int units) {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  // The grey fill wipes the last frame, so a background index that is out of range and cells
  // outside the grid both show plain grey.
  DDFillSurface(screen, kGreyFill);
  const auto& backs = g_Database.m_vBack;
  if (g_Stage.m_nBack >= 0 && g_Stage.m_nBack < static_cast<int>(backs.size()))
    m_Background.DrawDefault(screen, &g_Surfaces[IMG_BACK_STAGEMAP],
                             backs[static_cast<size_t>(g_Stage.m_nBack)]);
  DrawChips();
  DrawEventGraphics();
  // The overlay is drawn only when the flag is set and a cell list was given. It goes above the
  // events and below the units.
  if (overlay && cells) DrawPointOverlay(*cells);
  DrawUnits(units);
  DrawEventPictures(pictureArg);
  DrawEventMessages();
}

void cMapScene::DrawChips() {
  SurfaceDesc* screen = Screen();
  DDBeginSortedBatch(1);
  for (int row = 0; row < kViewRows; ++row) {
    for (int col = 0; col < kViewColumns; ++col) {
      // col and row are screen cells; x and y are map cells. Example: with the view at (10, 4),
      // col 2 and row 1 is map cell (12, 5), drawn at pixel (2*kMapCell, kMapCell).
      const int x = m_nViewX + col, y = m_nViewY + row;
      if (!m_Grid.IsInside(x, y)) continue;
      const cLand* land = LandOfChip(g_Stage.Cell(x, y));
      if (!land) continue;
      const int g = land->m_nGraphic;
      // Example: chip graphic 19 is read from sheet column 19 % 8 = 3 and row 19 / 8 = 2, that is
      // from pixel (3*kMapCell, 2*kMapCell).
      DDBlt(screen, col * kMapCell, row * kMapCell, kMapCell, kMapCell, &g_Surfaces[IMG_MAPCHIP],
            (g % kChipsPerRow) * kMapCell, (g / kChipsPerRow) * kMapCell, 1);
    }
  }
  DDFlushSortedBatch();
}

void cMapScene::DrawEventGraphics() {
  SurfaceDesc* screen = Screen();
  // Half a second per animation frame at any frame rate.
  const double speed = g_SceneManager.m_dSpeed;
  ++g_nEventBlink;
  // With speed 1 the counter reaches 1 to 30 showing frame 0 and 31 to 60 showing frame 1, then
  // wraps to 0 after 60. A speed of 2 doubles both bounds.
  const int frame = g_nEventBlink > 30 * speed ? 1 : 0;
  if (g_nEventBlink >= 60 * speed) g_nEventBlink = 0;
  DDBeginSortedBatch(1);
  for (const cEvent& e : g_Stage.m_vEvent) {
    const int col = e.m_nX - m_nViewX, row = e.m_nY - m_nViewY;
    // Events outside the visible window or outside the grid are skipped. An event with no page
    // whose condition holds is not drawn at all.
    if (col < 0 || row < 0 || col >= kViewColumns || row >= kViewRows || !m_Grid.IsInside(e.m_nX, e.m_nY))
      continue;
    const cEventPage* page = FindActivePage(e);
    if (!page) continue;
    const int h = page->m_nGraphic;
    // Example: graphic 35 is in sheet column 35 / 32 = 1, so x starts at 64, and in row 35 % 32 =
    // 3. Frame 1 lies kMapCell to the right of frame 0.
    DDBlt(screen, col * kMapCell, row * kMapCell, kMapCell, kMapCell, &g_Surfaces[IMG_EVENT],
          (h / kEventsPerColumn) * 64 + kMapCell * frame, (h % kEventsPerColumn) * kMapCell, 1);
  }
  DDFlushSortedBatch();
}

void cMapScene::DrawPointOverlay(const VECTOR_CLASS<GridPoint>& cells) {
  SurfaceDesc* screen = Screen();
  const double speed = g_SceneManager.m_dSpeed;
  ++m_nPointBlink;
  // With speed 1, counts 1 to 20 use the tile at x 0 and counts 21 to 40 use the tile at x
  // kMapCell, wrapping at 40. Both tiles sit on row 64 of the accessory sheet.
  const int tileX = m_nPointBlink <= 20 * speed ? 0 : kMapCell;
  if (m_nPointBlink >= 40 * speed) m_nPointBlink = 0;
  for (const GridPoint& p : cells) {
    DDBlt(screen, (p.x - m_nViewX) * kMapCell, (p.y - m_nViewY) * kMapCell, kMapCell, kMapCell,
          &g_Surfaces[IMG_ACCESSORY], tileX, 64, 1);
  }
}

void cMapScene::DrawUnits(int unitsFlag) {
  const Input& input = g_Input[0];
  // Holding the hide button skips the toggles below as well as every unit for this frame.
  if (input.m_wButton & MAPBTN_HIDE_UNITS) return;
  if (input.m_wButton & MAPBTN_DISPLAY2) {
    PlayMapSound(5);
    g_Party.m_bHpBar = !g_Party.m_bHpBar;
  }
  // The skill-icon toggle is looked at only when units are requested. Outside battle mode 1 the
  // flag is forced off instead of toggled.
  if (unitsFlag) {
    if (g_System.m_nBattleMode != 1) {
      g_Party.m_bSkillIcon = 0;
    } else if (input.m_wButton & MAPBTN_DISPLAY1) {
      PlayMapSound(5);
      g_Party.m_bSkillIcon = !g_Party.m_bSkillIcon;
    }
  }
  // A device reset leaves the dimmed sheet blank: make it again first.
  SurfaceDesc* dimmed = &g_Surfaces[IMG_MAPCHARA_GREY];
  if (DDIsContentLost(dimmed)) {
    MakeGreyMapChara(dimmed);
    DDClearContentLost(dimmed);
  }
  SurfaceDesc* screen = Screen();
  DDBeginSortedBatch(1);
  for (int row = 0; row < kViewRows; ++row) {
    for (int col = 0; col < kViewColumns; ++col) {
      const int x = m_nViewX + col, y = m_nViewY + row;
      if (!m_Grid.IsInside(x, y)) continue;
      const MapUnit* unit = m_Grid.UnitAt(x, y);
      // Units are found through the grid cell by cell, so only units on visible cells inside the
      // grid are drawn.
      if (IsActiveUnit(unit)) DrawUnitSprite(screen, *unit, col * kMapCell, row * kMapCell);
    }
  }
  DDFlushSortedBatch();
}

// A unit that acted is drawn from the dimmed copy of the sheet.
void cMapScene::DrawUnitSprite(SurfaceDesc* screen, const MapUnit& unit, int px, int py) {
  // A unit without a character is skipped.
  if (!unit.m_lpChara) return;
  DrawCharaOnMap(screen, *unit.m_lpChara, px, py, &g_Surfaces[unit.m_bActed ? IMG_MAPCHARA_GREY : IMG_MAPCHARA], 1);
}

const cEventPage* cMapScene::FindActivePage(const cEvent& event) {
  // Pages are tried in list order and the first whose condition holds wins, so earlier pages take
  // priority. The result is null when no page qualifies.
  for (const cEventPage& page : event.m_vPage) {
    if (CheckPageCondition(event, page)) return &page;
  }
  return nullptr;
}

// --- Windows ---

void cMapScene::DrawPrepMenu() {
  if (SurfaceDesc* screen = Screen())
    DrawCommandWindow(screen, layout::kMapReadyMenu.x, layout::kMapReadyMenu.y, g_System.m_vStageReadyCmd, 1);
}

void cMapScene::DrawMapMenu() {
  if (SurfaceDesc* screen = Screen())
    DrawCommandWindow(screen, layout::kMapMenu.x, layout::kMapMenu.y, g_System.m_vMapCmd, 1);
}

void cMapScene::DrawTestMenu() {
  if (SurfaceDesc* screen = Screen())
    DrawCommandWindow(screen, layout::kMapMenu.x, layout::kMapMenu.y, m_vTestCmd, 1);
}

void cMapScene::DrawUnitMenu() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const int x = layout::kMapUnitMenu.x, y = layout::kMapUnitMenu.y;
  const int count = static_cast<int>(m_vUnitCmd.size());
  // The window is 80 pixels wide and 16 pixels per command high, so an empty command list gives a
  // window of zero height.
  DDDrawWindow(screen, x, y, 80, kRow * count, &g_Surfaces[IMG_WINDOW], 1, kFrameColour);
  const auto& labels = g_System.m_vUnitCmd;
  for (int i = 0; i < count; ++i) {
    const int cmd = m_vUnitCmd[static_cast<size_t>(i)];
    // The special command carries the name of the page that offers it.
    const std::string* label = cmd == UNITCMD_SPECIAL ? &m_strSpecialName : nullptr;
    // Other commands take their label from the system's unit-command texts by number. A number
    // outside that list draws no text, but its row still takes space.
    if (!label && cmd >= 0 && cmd < static_cast<int>(labels.size())) label = &labels[static_cast<size_t>(cmd)].m_strText;
    if (label) g_Fonts[2].DrawText(screen, x + 16, y + kRow * i, label->c_str());
  }
  DrawMenuCursor(screen);
}

void cMapScene::DrawConditionsWindow() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const int x = layout::kMapEndCond.x, y = layout::kMapEndCond.y;
  DDDrawWindow(screen, x, y, 496, 336, &g_Surfaces[IMG_WINDOW], 1, kFrameColour);
  DDFont& font = g_Fonts[2];
  // Prints the turn number directly followed by system text 32. For example, turn 3 prints "3" and
  // then the text, with no space.
  font.Printf(screen, x, y, "%d%s", m_nTurn, SystemText(32).c_str());
  font.DrawText(screen, x + 16, y + 32, SystemText(33).c_str());
  // Headings sit at y+32, y+128 and y+224, with each list's four rows starting 16 pixels below its
  // heading. Four rows fill 64 pixels, leaving one spare row before the next heading.
  DrawConditionRows(screen, x + 16, y + 48, g_Stage.m_vWinCond);
  font.DrawText(screen, x + 16, y + 128, SystemText(34).c_str());
  DrawConditionRows(screen, x + 16, y + 144, g_Stage.m_vLoseCond);
  font.DrawText(screen, x + 16, y + 224, SystemText(35).c_str());
  DrawConditionRows(screen, x + 16, y + 240, g_Stage.m_vOtherCond);
  font.DrawText(screen, x, y + 320, SystemText(36).c_str());
}

void cMapScene::DrawTerrainInfo(const Input& input) {
  // The terrain button flips the shared display flag even on frames where nothing can be drawn.
  if (input.m_wButton & MAPBTN_TERRAIN) {
    PlayMapSound(5);
    g_Party.m_bDisplayToggle = !g_Party.m_bDisplayToggle;
  }
  SurfaceDesc* screen = Screen();
  if (!g_Party.m_bDisplayToggle || !screen) return;
  const CursorEntry& c = g_Cursor.Top();
  // Terrain info is shown only for the cell under the top cursor entry, and only when that cell is
  // inside the grid and has a valid chip.
  if (!m_Grid.IsInside(c.nCellX, c.nCellY)) return;
  const cLand* land = LandOfChip(g_Stage.Cell(c.nCellX, c.nCellY));
  if (!land) return;
  const LayoutPos at = layout::kMapLandInfo;
  g_Fonts[2].DrawFittedWindowText(screen, at.x, at.y, TerrainInfoText(*land, 1).c_str());
}

void cMapScene::DrawCommonVarWindow(SurfaceDesc* target, int x, int y, const VECTOR_CLASS<int>& values,
                                    int first, int rows) {
  DDFont& font = g_Fonts[2];
  // The window is 384 pixels wide with one heading row plus `rows` value rows. The line at y+15
  // separates the heading from the values.
  font.DrawWindow(target, x, y, 384, kRow * (rows + 1));
  DDFillRect(target, x, y + 15, 384, 1, kFrameColour);
  const bool named =
      m_vTestCmd.size() > kCommonVarTestCmd && !m_vTestCmd[kCommonVarTestCmd].m_strText.empty();
  font.DrawText(target, x, y, named ? m_vTestCmd[kCommonVarTestCmd].m_strText.c_str() : "コモン変数の確認");
  const int count = static_cast<int>(values.size());
  // Shows at most `rows` entries starting at `first` and stops at the end of the values. Example:
  // first 30, rows 10 and 35 values show indexes 30 to 34 in five rows.
  for (int i = 0; i < rows && first + i < count; ++i) {
    const int index = first + i, top = y + kRow * (i + 1);
    font.Printf(target, x + 16, top, "%03d", index);
    // A variable with no entry in the name table shows its number and value with no name.
    if (index < static_cast<int>(g_GValInfoTable.size()))
      font.DrawText(target, x + 64, top, g_GValInfoTable[static_cast<size_t>(index)].m_strName.c_str());
    font.Printf(target, x + 272, top, "%6d", values[static_cast<size_t>(index)]);
    // The separator is drawn only between shown rows, never under the last one.
    if (i + 1 < rows && index + 1 < count) DDFillRect(target, x, top + 15, 384, 1, kFrameColour);
  }
}
