/*
 * Runs the core of the preparation scene. The phase list maps each ReadyPhase to its handler, and
 * Init loads the music, the map-chip picture and the background, and copies the preparation
 * command table. The main menu turns a chosen command into the phase command + 2; cancel goes to
 * the move phase and so to the world map. Redraw and the two cursor helpers are shared by every
 * phase.
 */
#include "game/scenes/ready_scene.h"

#include <algorithm>

#include "datamodel/database.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/test_play.h"
#include "game/engine/command_list.h"
#include "game/engine/command_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_surface.h"
#include "game/engine/fade.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/engine/sound_effects.h"
#include "game/map/roster_grid.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/scenes/system_sound.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

namespace {

constexpr int kRow = 16;
// Serves as the index into both the system's loop table and the party's music list, and is also
// passed as the music code.
constexpr int kReadyMusicCode = 1;
constexpr int kBackgroundSlot = IMG_BACK_WORLDMAPMENU;
constexpr DWORD kGreyFill = 0xFF505050;

// Phase = command + READY_STATUS, so scout 4 gives phase 6, revive 5 gives 7 and training 9 gives
// 11.
enum MainCommand { CMD_SCOUT = 4, CMD_REVIVE = 5, CMD_TRAINING = 9 };

SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// Null when the system's preparation background index falls outside the database's backgrounds;
// Init and Redraw then skip the background.
const cEdBack* ReadyBackground() {
  const auto& backs = g_Database.m_vBack;
  const int index = g_System.m_nPrepBack;
  return index >= 0 && index < static_cast<int>(backs.size()) ? &backs[static_cast<size_t>(index)] : nullptr;
}

int AnyInUse(const VECTOR_CLASS<cFriend>& list) {
  return std::any_of(list.begin(), list.end(), [](const cFriend& c) { return IsRosterSlotInUse(c) != 0; });
}

// Scouting and revival refuse to open on an empty list.
int IsRefused(int command) {
  // Scouting is refused when no candidate slot is in use, and revival when no fallen slot is.
  if (command == CMD_SCOUT) return !AnyInUse(g_Party.m_vScout);
  if (command == CMD_REVIVE) return !AnyInUse(g_Party.m_vFallen);
  return 0;
}

// Test play may allow training whatever the command table says.
int TrainingForcedByTestPlay() {
  const int setting = TestPlaySettings().m_nTraining;
  // Settings other than 1 or 2, or any setting outside test play, leave the table's enabled flag
  // as it is.
  return g_bTestPlay && (setting == 1 || setting == 2);
}

template <class T>
T EntryOr(const VECTOR_CLASS<T>& list, size_t i, T fallback) {
  // Short tables yield the fallback instead of reading past their end.
  return i < list.size() ? list[i] : fallback;
}

}  // namespace

cReadyScene::cReadyScene() {
  // The order follows ReadyPhase, so m_nPhase indexes this list directly.
  m_vPhase = {CallSceneFadeIn, PhaseMainMenu, PhaseStatus,  PhaseStock,      PhaseShop, PhaseLeader,
              PhaseScout,      PhaseRevive,   PhaseRelease, PhaseSave,       PhaseMove, PhaseTraining,
              PhaseConfig,     PhaseHelp,     PhaseGameEnd, CallSceneFadeOut};
}

cReadyScene::~cReadyScene() {
  DDReleaseSurface(&g_Surfaces[IMG_MAPCHIP]);
  DDReleaseSurface(&g_Surfaces[kBackgroundSlot]);
}

void cReadyScene::Init() {
  const int loop = EntryOr<char>(g_System.m_vSceneBgmLoop, kReadyMusicCode, 0);
  g_SceneManager.RequestBgm(EntryOr<int>(g_Party.m_vBgm, kReadyMusicCode, 0), loop, kReadyMusicCode);
  const int pictures[] = {IMG_MAPCHIP};
  // A failed picture load asks the main window to close, but Init continues.
  if (!DDLoadImage(g_Surfaces, pictures, 1)) PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  if (const cEdBack* back = ReadyBackground()) m_Background.Load(kBackgroundSlot, *back);
  m_vMainCmd = g_System.m_vPrepCmd;
  // Working on a copy lets test play enable training without changing the system table. The size
  // check skips tables that have no training entry.
  if (TrainingForcedByTestPlay() && m_vMainCmd.size() > CMD_TRAINING) m_vMainCmd[CMD_TRAINING].m_bEnabled = 1;
  // Clears the stage flags of every roster entry, including free slots.
  for (cFriend& c : g_Roster) ClearStageFlags(c);
  g_Cursor.Reset();
}

void cReadyScene::FadeIn() {
  Redraw(1, 1);
  DrawMenuCursor(kReadyMenuX, kReadyMenuY, 0);
  if (DDFadeIn(g_SceneManager.m_nFadeSpeed)) m_nPhase = READY_MENU;
}

void cReadyScene::FadeOut() {
  Redraw(1, 1);
  if (!DDFadeOut(g_SceneManager.m_nFadeSpeed)) return;
  if (SurfaceDesc* screen = Screen()) DDFillSurface(screen, 0xFF000000);
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
  g_SceneManager.m_nPrevious = SCENE_READY;
  m_nPhase = -1;
}

void cReadyScene::Redraw(int grid, int values) {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  // The grey fill shows wherever the background does not cover the screen.
  DDFillSurface(screen, kGreyFill);
  if (const cEdBack* back = ReadyBackground())
    m_Background.DrawDefault(screen, &g_Surfaces[kBackgroundSlot], *back);
  if (grid) {
    DrawCommandWindow(screen, kReadyMenuX, kReadyMenuY, m_vMainCmd, 1);
    DrawRosterGrid(screen, kReadyGridX, kReadyGridY, 0);
  }
  if (values) FormatPartyValues(screen, kReadyValuesX, kReadyValuesY);
}

void cReadyScene::BackToMainMenu() {
  g_Cursor.Pop(1);
  m_nStep = 0;
  m_nPhase = READY_MENU;
}

void cReadyScene::PhaseMainMenu(cScene* scene) {
  auto* self = static_cast<cReadyScene*>(scene);
  const Input& input = g_Input[0];
  // Only enabled commands count as rows; GetCmdNum maps the cursor row back to a command number.
  const int rows = CmdList::CountEnabled(self->m_vMainCmd);
  // At least one row keeps the cursor valid when no command is enabled, and decide is then
  // ignored.
  g_Cursor.Move(input, kReadyMenuX, kReadyMenuY, 0, kRow, 1, std::max(rows, 1));
  PlayCursorSound(input, 2, SE_CURSOR);
  if ((input.m_wButton & 1) && rows > 0) {
    self->OnMainCommand(CmdList::GetCmdNum(g_Cursor.Top().nCellY, self->m_vMainCmd));
    return;
  }
  if (input.m_wButton & 2) {
    PlaySystemSound(SE_CANCEL);
    // Cancel on the main menu goes straight to the move phase.
    self->m_nPhase = READY_MOVE;
    return;
  }
  self->Redraw(1, 1);
  DrawMenuCursor(g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 0);
}

void cReadyScene::OnMainCommand(int command) {
  if (IsRefused(command)) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  PlaySystemSound(SE_DECIDE);
  // For example, command 4 (scouting) gives phase 6.
  m_nPhase = command + READY_STATUS;
  m_nStep = 0;
  // Each phase pops this level again through BackToMainMenu.
  g_Cursor.Push(1);
}

void cReadyScene::PhaseMove(cScene* scene) {
  // Lasts one frame: it hands over to the fade-out with the world map as the next scene.
  scene->m_nStep = 0;
  scene->m_nPhase = READY_FADEOUT;
  g_SceneManager.m_nNext = SCENE_WORLDMAP;
}

void DrawMenuCursor(int x, int y, int remembered) {
  if (SurfaceDesc* screen = Screen())
    DDBlt(screen, x, y, 16, 16, &g_Surfaces[IMG_ACCESSORY], remembered ? 80 : 64, 0, 1);
}

void DrawGridCursor(int x, int y, int marked) {
  if (SurfaceDesc* screen = Screen())
    DDBlt(screen, x, y, 32, 32, &g_Surfaces[IMG_ACCESSORY], marked ? 32 : 0, 32, 1);
}
