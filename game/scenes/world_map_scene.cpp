/*
 * Runs the world-map scene. A view of 20 by 15 cells is composed into a work surface, and the
 * party marker is drawn over it at a fixed screen position, so moving the marker shifts the view.
 * The top entry of the global cursor holds the marker's cell. The party record keeps the world
 * position, the facing and the cell before the last step, which FadeIn and ClosePointMenu use to
 * push the marker back off a closed point. The phase table runs fade-in, walking, the point menu
 * and fade-out. The point menu pushes a cursor level, loads the point's stage, and then starts the
 * map play or returns to walking.
 */
#include "game/scenes/world_map_scene.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "datamodel/database.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/world_map.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_surface.h"
#include "game/engine/fade.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/sound_effects.h"
#include "game/map/roster_grid.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/value_helpers.h"
#include "game/scenes/system_sound.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kCell = 32;
constexpr int kChipsPerRow = 8;
constexpr int kMarkerColumn = 9;  // the marker's cell in the view
constexpr int kMarkerRow = 7;
constexpr int kMenuRow = 16;
constexpr int kWorldBgmCode = 1;
constexpr int kSoundMenu = 4;
constexpr int kTextChallenge = 29;
constexpr int kTextQuit = 30;
constexpr int kTextNoLeader = 31;
constexpr int kWalkFrames = 40;

SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

SurfaceDesc* Work() { return &g_Surfaces[IMG_SCREEN]; }

// Out-of-range numbers give a static empty string, so the returned reference stays valid.
const std::string& SystemText(int n) {
  static const std::string empty;
  const auto& texts = g_System.m_vText;
  return n >= 0 && n < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(n)] : empty;
}

const cEdBack* WorldBackground() {
  const int index = g_WorldMap.m_nBackBase;
  const auto& backs = g_Database.m_vBack;
  return index >= 0 && index < static_cast<int>(backs.size()) ? &backs[static_cast<size_t>(index)] : nullptr;
}

int IsInsideWorld(int x, int y) {
  return x >= 0 && y >= 0 && x < g_WorldMap.m_nWidth && y < g_WorldMap.m_nHeight;
}

// The leader among the roster slots in use, -1 when there is none.
// Source of the marker in image 11 for a facing.
void MarkerSource(int facing, int* sx, int* sy) {
  // Rows follow m_nFacing's order: down, up, left, right. A facing outside 0 to 3 uses the first
  // row.
  static const int kSource[4][2] = {{0, 128}, {64, 128}, {64, 160}, {0, 160}};
  const int f = facing >= 0 && facing < 4 ? facing : 0;
  *sx = kSource[f][0];
  *sy = kSource[f][1];
}

// The chip of a cell inside the map blocks the way.
int IsWallChip(int x, int y) {
  // Cells outside the map never count as walls here. MoveMarker clamps its step to the map before
  // asking.
  if (!IsInsideWorld(x, y)) return 0;
  const int chip = g_WorldMap.m_vCells.At(WorldCellIndex(x, y));
  const auto& chips = g_WorldMap.m_vChip;
  return chip >= 0 && chip < static_cast<int>(chips.size()) && chips[static_cast<size_t>(chip)].m_bNoEntry
             ? 1
             : 0;
}

// The page name, then the two choices, each after a full-width blank where
// the cursor stands.
std::string PointMenuText(const cWorldEventPage* page) {
  const std::string name = page ? page->m_strStageName : std::string();
  return name + "\n　" + SystemText(kTextChallenge) + "\n　" + SystemText(kTextQuit);
}

// Called when the scene's pictures fail to load.
void CloseMainWindow() { PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0); }

}  // namespace

int WorldCellIndex(int x, int y) {
  const cWorldMap& map = g_WorldMap;
  // For example, with a row shift of 6 and cell (3, 2) inside the map, the index is (2 << 6) + 3 =
  // 131. The shift sets the row stride, which can exceed the width.
  x = std::max(0, std::min(x, map.m_nWidth - 1));
  if (y < 0) return x;
  y = std::max(0, std::min(y, map.m_nHeight - 1));
  return static_cast<int>(static_cast<uint32_t>(y) << map.m_nRowShift) + x;
}

cWorldMapScene::cWorldMapScene() {
  // The order follows the WorldMapPhase values stored in m_nPhase.
  m_vPhase = {CallSceneFadeIn, PhaseMove, PhasePointMenu, CallSceneFadeOut};
}

cWorldMapScene::~cWorldMapScene() {
  for (int slot : {IMG_WORLDMAPCHIP, IMG_WORLDEVENT, IMG_WORLDBACK, IMG_SCREEN, IMG_BACK_WORLDMAP})
    DDReleaseSurface(&g_Surfaces[slot]);
}

void cWorldMapScene::Init() {
  const auto& music = g_Party.m_vBgm;
  const auto& loops = g_System.m_vSceneBgmLoop;
  // Uses the party's music code 1 and its loop setting, or 0 when either list is too short.
  g_SceneManager.RequestBgm(music.size() > kWorldBgmCode ? music[kWorldBgmCode] : 0,
                            loops.size() > kWorldBgmCode ? loops[kWorldBgmCode] : 0, kWorldBgmCode);
  ImageFileEntry& picture = g_ImageTable[IMG_WORLDBACK];
  // The image table entry gets the map's picture name before the load reads it.
  std::snprintf(picture.szFileName, sizeof picture.szFileName, "%s", g_WorldMap.m_strBackImage.c_str());
  const int pictures[] = {IMG_WORLDBACK, IMG_WORLDMAPCHIP, IMG_WORLDEVENT, IMG_SCREEN};
  if (!DDLoadImage(g_Surfaces, pictures, 4)) CloseMainWindow();
  if (const cEdBack* back = WorldBackground()) m_Background.Load(IMG_BACK_WORLDMAP, *back);
  for (cFriend& chara : g_Roster) ResetForStage(chara);
  ResetCursorCells(g_Cursor);
  m_nFacing = g_Party.m_nFacing;
  // Sets the view before ComposeWorld draws it.
  SetMarkerCell(g_Party.m_nWorldX, g_Party.m_nWorldY);
  // Starts the fallback cell on the current one, so closing a point menu before any step still has
  // a cell to return to.
  m_SavedCursor = g_Cursor.Top();
  ComposeWorld();
  m_nStep = 0;
}

const cWorldEventPage* cWorldMapScene::GetActivePage(const cWorldEvent* event) {
  if (!event) return nullptr;
  for (const cWorldEventPage& page : event->m_vPage) {
    // Pages are tried in order and the first that passes wins. A needed stage numbered 1 or higher
    // must be cleared. Then either no variable is named, or comparing the common value with the
    // page value must return 1.
    if (page.m_nNeedStage >= 1 && !g_Party.m_vCleared.At(page.m_nNeedStage)) continue;
    if (page.m_nGVal == 0) return &page;
    if (CompareValues(g_Party.m_vCommon.At(page.m_nGVal), page.m_nGValValue, page.m_nGValCmp) == 1)
      return &page;
  }
  return nullptr;
}

int cWorldMapScene::IsPointCleared(const cWorldEventPage* page) {
  return page && g_Party.m_vCleared.At(page->m_nStageNo) != 0 ? 1 : 0;
}

int cWorldMapScene::IsPointOpen(const cWorldEventPage* page) {
  return page && (page->m_bPassThrough || IsPointCleared(page)) ? 1 : 0;
}

void cWorldMapScene::FindEventAtMarker() {
  const CursorEntry& c = g_Cursor.Top();
  m_pEvent = g_WorldMap.FindEventAt(c.nCellX, c.nCellY);
  m_pPage = GetActivePage(m_pEvent);
}

int cWorldMapScene::SetMarkerCell(int x, int y) {
  CursorEntry& c = g_Cursor.Top();
  c.nCellX = x;
  c.nCellY = y;
  c.nPixelX = kWorldMarkerX;
  c.nPixelY = kWorldMarkerY;
  FindEventAtMarker();
  // The marker sits 9 columns and 7 rows into the view. For example, cell (4, 3) gives view (-5,
  // -4), which ComposeWorld pads.
  const int viewX = x - kMarkerColumn, viewY = y - kMarkerRow;
  const int moved = viewX != m_nViewX || viewY != m_nViewY;
  m_nViewX = viewX;
  m_nViewY = viewY;
  return moved;
}

void cWorldMapScene::PlaceMarker(int x, int y) {
  if (SetMarkerCell(x, y)) ComposeWorld();
}

void cWorldMapScene::ComposeWorld() {
  SurfaceDesc* work = Work();
  // Nothing is drawn until the work surface is loaded.
  if (!work->lpDT) return;
  const cWorldMap& map = g_WorldMap;
  DDFillSurface(work, 0xFF000000);
  if (const cEdBack* back = WorldBackground())
    m_Background.DrawDefault(work, &g_Surfaces[IMG_BACK_WORLDMAP], *back);
  if (map.m_bUseBackImage) {
    // A negative view shifts where the picture lands instead of where it is read. For example,
    // view x -5 draws at 160 from source 0, while view x 3 draws at 0 from source 96.
    const int dx = m_nViewX < 0 ? -m_nViewX * kCell : 0, sx = m_nViewX >= 0 ? m_nViewX * kCell : 0;
    const int dy = m_nViewY < 0 ? -m_nViewY * kCell : 0, sy = m_nViewY >= 0 ? m_nViewY * kCell : 0;
    DDBlt(work, dx, dy, 640, 480, &g_Surfaces[IMG_WORLDBACK], sx, sy, 0);
  }
  for (int row = 0; row < kWorldViewRows; ++row) {
    for (int col = 0; col < kWorldViewColumns; ++col) {
      const int x = m_nViewX + col, y = m_nViewY + row;
      if (!IsInsideWorld(x, y)) continue;
      const int chip = map.m_vCells.At(WorldCellIndex(x, y));
      if (chip < 0 || chip >= static_cast<int>(map.m_vChip.size())) continue;
      const int g = map.m_vChip[static_cast<size_t>(chip)].m_nGraphic;
      // Chip graphics are laid out 8 per row in the sheet, so graphic 10 reads from (64, 32).
      DDBlt(work, col * kCell, row * kCell, kCell, kCell, &g_Surfaces[IMG_WORLDMAPCHIP],
            (g % kChipsPerRow) * kCell, (g / kChipsPerRow) * kCell, 1);
    }
  }
  for (const cWorldEvent& event : map.m_vEvent) {
    const int col = event.m_nX - m_nViewX, row = event.m_nY - m_nViewY;
    if (col < 0 || row < 0 || col >= kWorldViewColumns || row >= kWorldViewRows) continue;
    const cWorldEventPage* page = GetActivePage(&event);
    if (!page) continue;
    // Points with no active page are hidden. Cleared points read from the sheet's second 32-pixel
    // column, and the page's graphic picks the row.
    DDBlt(work, col * kCell, row * kCell, kCell, kCell, &g_Surfaces[IMG_WORLDEVENT],
          IsPointCleared(page) ? kCell : 0, page->m_nGraphic * kCell, 1);
  }
  // Clears the lost mark so that DrawFrame recomposes only after the surface's content is lost
  // again.
  DDClearContentLost(work);
}

void cWorldMapScene::DrawFrame() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  if (DDIsContentLost(Work())) ComposeWorld();
  DDBlt(screen, 0, 0, 640, 480, Work(), 0, 0, 0);
  const double speed = g_SceneManager.m_dSpeed;
  ++m_nWalkCount;
  // At speed 1, frames 1 to 40 of each cycle show the first marker image and frames 41 to 80 show
  // the second, 32 pixels to the right. At 80 the count restarts.
  const int walking = m_nWalkCount > kWalkFrames * speed ? 1 : 0;
  if (m_nWalkCount >= 2 * kWalkFrames * speed) m_nWalkCount = 0;
  int sx = 0, sy = 0;
  MarkerSource(m_nFacing, &sx, &sy);
  DDBlt(screen, kWorldMarkerX, kWorldMarkerY, kCell, kCell, &g_Surfaces[IMG_ACCESSORY], sx + kCell * walking,
        sy, 1);
}

void cWorldMapScene::FadeIn() {
  DrawFrame();
  // Returns each frame until the fade reports that it is done.
  if (!DDFadeIn(g_SceneManager.m_nFadeSpeed)) return;
  // On coming back from a stage point that is still not cleared, the marker returns to the cell it
  // held before stepping onto the point. The went-back mark is consumed either way.
  if (m_pPage && m_pPage->m_nType == WORLD_PAGE_STAGE && g_Party.m_bWentBack) {
    g_Party.m_bWentBack = 0;
    if (!IsPointCleared(m_pPage)) PlaceMarker(g_Party.m_nSavedWorldX, g_Party.m_nSavedWorldY);
  }
  m_nPhase = WORLD_MOVE;
}

void cWorldMapScene::FadeOut() {
  DrawFrame();
  if (!DDFadeOut(g_SceneManager.m_nFadeSpeed)) return;
  if (SurfaceDesc* screen = Screen()) DDFillSurface(screen, 0xFF000000);
  g_Cursor.Reset();
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
  g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
}

// --- Phase 1: walking ---

void cWorldMapScene::PhaseMove(cScene* scene) {
  auto* self = static_cast<cWorldMapScene*>(scene);
  const Input& input = g_Input[0];
  // Moves first, so the page checked below is the one on the new cell.
  self->MoveMarker();
  const cWorldEventPage* page = self->m_pPage;
  if (page && page->m_nType == WORLD_PAGE_STAGE) {
    const int open = IsPointOpen(page);
    const int replayable = !IsPointCleared(page) || page->m_bReplay;
    // A point that is not open opens its menu as soon as the marker stands on it. An open point
    // needs button 1, plus either an uncleared stage or the replay flag.
    if (!open || ((input.m_wButton & 1) && replayable)) {
      self->OpenPointMenu();
      return;
    }
  }
  // Button 2 stores the marker's cell in the party and fades to the preparation scene.
  if (input.m_wButton & 2) {
    PlaySystemSound(kSoundMenu);
    g_Party.m_nWorldX = g_Cursor.Top().nCellX;
    g_Party.m_nWorldY = g_Cursor.Top().nCellY;
    g_SceneManager.m_nNext = SCENE_READY;
    self->m_nPhase = WORLD_FADEOUT;
    return;
  }
  self->DrawFrame();
}

// One step in the pressed direction, if any.
void cWorldMapScene::MoveMarker() {
  const Input& input = g_Input[0];
  const uint16_t dir = input.m_wDir;
  if (!(dir & (kDirLeft | kDirRight | kDirUp | kDirDown))) return;
  CursorEntry& c = g_Cursor.Top();
  // Keeps the cell before the step so that FadeIn and ClosePointMenu can push the marker back.
  g_Party.m_nSavedWorldX = c.nCellX;
  g_Party.m_nSavedWorldY = c.nCellY;
  m_SavedCursor = c;
  int x = c.nCellX, y = c.nCellY;
  // Only one direction is taken, in the order left, right, up, down. Map edges clamp the step.
  if (dir & kDirLeft) {
    m_nFacing = 2;
    if (x > 0) --x;
  } else if (dir & kDirRight) {
    m_nFacing = 3;
    if (x < g_WorldMap.m_nWidth - 1) ++x;
  } else if (dir & kDirUp) {
    m_nFacing = 1;
    if (y > 0) --y;
  } else {
    m_nFacing = 0;
    if (y < g_WorldMap.m_nHeight - 1) ++y;
  }
  PlayCursorSound(input, 3, SE_CURSOR);
  const cWorldEventPage* page = GetActivePage(g_WorldMap.FindEventAt(x, y));
  // An active page decides on its own: a wall page blocks, and any other page lets the marker in
  // even over a no-entry chip. Only cells with no active page fall back to the chip.
  if (page ? page->m_nType == WORLD_PAGE_WALL : IsWallChip(x, y)) {
    // The marker turns but keeps its cell.
    c = m_SavedCursor;
    FindEventAtMarker();
    return;
  }
  PlaceMarker(x, y);
  // The party's facing changes only when a step is actually taken.
  g_Party.m_nFacing = m_nFacing;
}

void cWorldMapScene::OpenPointMenu() {
  g_Party.m_nWorldX = g_Cursor.Top().nCellX;
  g_Party.m_nWorldY = g_Cursor.Top().nCellY;
  // The menu works on a new cursor level, which keeps the marker's entry below it.
  g_Cursor.Push(1);
  m_nStep = 0;
  m_nPhase = WORLD_POINT_MENU;
}

// --- Phase 2: the point menu ---

void cWorldMapScene::PhasePointMenu(cScene* scene) {
  auto* self = static_cast<cWorldMapScene*>(scene);
  const cWorldEventPage* page = self->m_pPage;
  // Step 0 runs once per opening. It loads the point's stage, shows an error box naming the file
  // if the load fails, and starts the cursor on row 1, the quit choice.
  if (self->m_nStep == 0) {
    PlaySystemSound(SE_DECIDE);
    const std::string file = page ? page->m_strStageFile : std::string();
    self->m_bStageLoaded = g_Stage.LoadFile(file.c_str()) ? 1 : 0;
    if (!self->m_bStageLoaded) ErrorBoxPrintf("ステージファイル %s が読み込めません！", file.c_str());
    g_Cursor.Top() = CursorEntry();
    g_Cursor.Top().nCellY = 1;
    self->m_nStep = 1;
  }
  if (self->m_nStep == 1) {
    self->ChooseInPointMenu();
  } else if (self->m_nStep == 2) {
    // Step 2 keeps the no-leader message up until button 1 closes the menu.
    if (g_Input[0].m_wButton & 1) {
      PlaySystemSound(SE_DECIDE);
      self->ClosePointMenu();
      return;
    }
    self->DrawFrame();
    if (SurfaceDesc* screen = Screen())
      g_Fonts[2].DrawFittedWindowText(screen, 10000, 10000, SystemText(kTextNoLeader).c_str());
  }
}

void cWorldMapScene::ChooseInPointMenu() {
  const Input& input = g_Input[0];
  // Centres the window on x 320 from its widest line, the same way DrawPointMenu places it, so the
  // cursor lines up with the window.
  const int x = 320 - 8 * GetMaxLineWidth(PointMenuText(m_pPage));
  g_Cursor.Move(input, x, kWorldMenuY + kMenuRow, 0, kMenuRow, 1, 2);
  PlayCursorSound(input, 2, SE_CURSOR);
  if (input.m_wButton & 1) {
    PlaySystemSound(SE_DECIDE);
    // Only the first choice with a loaded stage starts it. The quit row or a failed load closes
    // the menu.
    if (g_Cursor.Top().nCellY == 0 && m_bStageLoaded) {
      StartStage();
    } else {
      ClosePointMenu();
    }
    return;
  }
  if (input.m_wButton & 2) {
    PlaySystemSound(SE_CANCEL);
    ClosePointMenu();
    return;
  }
  DrawFrame();
  DrawPointMenu();
}

void cWorldMapScene::StartStage() {
  // Without a leader, the buzzer sounds and step 2 shows the reason.
  if (FindLeaderIndex() < 0) {
    PlaySystemSound(SE_BUZZER);
    m_nStep = 2;
    return;
  }
  g_Party.m_nFacing = m_nFacing;
  g_Party.m_nStage = m_pPage ? m_pPage->m_nStageNo : 0;
  // The event and page are stored as indexes into the world map's lists, or -1 when absent, rather
  // than as pointers.
  g_Party.m_nWorldEvent = m_pEvent ? static_cast<int>(m_pEvent - g_WorldMap.m_vEvent.data()) : -1;
  g_Party.m_nWorldPage = m_pEvent && m_pPage ? static_cast<int>(m_pPage - m_pEvent->m_vPage.data()) : -1;
  g_SceneManager.m_nNext = SCENE_MAP;
  m_nStep = 0;
  m_nPhase = WORLD_FADEOUT;
}

void cWorldMapScene::ClosePointMenu() {
  g_Cursor.Pop(1);
  // A point the marker may not stand on sends it back to the cell it held before the last step.
  if (!IsPointOpen(m_pPage)) {
    const CursorEntry back = m_SavedCursor;
    PlaceMarker(back.nCellX, back.nCellY);
  }
  m_nStep = 0;
  m_nPhase = WORLD_MOVE;
}

void cWorldMapScene::DrawPointMenu() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const std::string text = PointMenuText(m_pPage);
  g_Fonts[2].DrawWindowText(screen, 320 - 8 * GetMaxLineWidth(text), kWorldMenuY, 0, 0, text.c_str(), 0);
  const CursorEntry& c = g_Cursor.Top();
  // Draws the choice cursor at the pixel position that g_Cursor.Move set.
  DDBlt(screen, c.nPixelX, c.nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0, 1);
}
