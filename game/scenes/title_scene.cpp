/*
 * Title scene run by a four-entry phase table: fade-in, title menu, load list, fade-out. Init
 * starts the title music, loads the title and game-mode pictures and resets the window tint to the
 * system defaults. It also prebuilds an off-screen menu surface. Each frame, Draw puts the title
 * picture on the screen and then the menu surface, redrawing that surface if its contents were
 * lost. A chosen command either fades out to another scene, opens the load list on a pushed cursor
 * level, or closes the window. The load list rescans the save slots and starts on the newest one.
 */
#include "game/scenes/title_scene.h"

#include <algorithm>
#include <string>

#include "datamodel/system.h"
#include "game/engine/command_list.h"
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
#include "game/engine/screen_layout.h"
#include "game/engine/sound_effects.h"
#include "game/engine/window_tint.h"
#include "game/rules/event_executors.h"
#include "game/rules/new_game.h"
#include "game/rules/party.h"
#include "game/rules/save_game.h"
#include "game/scenes/newest_save.h"
#include "game/scenes/save_slot_list.h"
#include "game/scenes/system_sound.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

namespace {

// Command numbers as returned by CmdList::GetCmdNum; the chosen one is kept in the scene manager.
enum TitleCommand { TITLE_NEW = 0, TITLE_CONTINUE = 1, TITLE_OPTION = 2, TITLE_END = 3 };

constexpr int kRow = 32;      // menu row height
constexpr int kSlotRow = kSaveSlotRowHeight;  // load list row height
constexpr int kMaxListRows = 20;
constexpr DWORD kMenuFrame = 0xFFFAFAFA;

// Null when there is no device context; each caller checks it and skips drawing.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// Applies the party's hue, brightness and alpha to every window picture.
void TintFromParty() {
  const cParty& p = g_Party;
  TintWindowPictureAll(WindowTint{static_cast<WORD>(p.m_nWindowHue), static_cast<WORD>(p.m_nWindowBright),
                                  static_cast<BYTE>(p.m_nWindowAlpha)});
}

// Posted, so the close is handled by the message loop after the current code returns.
void CloseMainWindow() { PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0); }

}  // namespace

cTitleScene::cTitleScene() {
  // The table order matches TitlePhase: 0 fade-in, 1 menu, 2 load list, 3 fade-out.
  m_vPhase = {CallSceneFadeIn, PhaseTitleMenu, PhaseLoadList, CallSceneFadeOut};
  m_nPhase = -1;
}

cTitleScene::~cTitleScene() {
  DDReleaseSurface(&g_Surfaces[IMG_TITLE]);
  DDReleaseSurface(&g_Surfaces[IMG_GAMEMODE]);
  DDReleaseSurface(&m_sdMenu);
}

void cTitleScene::Init() {
  const cSystem& sys = g_System;
  // An empty scene music list falls back to entry 0 and loop 0.
  const int entry = sys.m_vSceneBgm.empty() ? 0 : sys.m_vSceneBgm[0];
  const int loop = sys.m_vSceneBgmLoop.empty() ? 0 : sys.m_vSceneBgmLoop[0];
  g_SceneManager.RequestBgm(entry, loop, SCENE_TITLE);
  const int pictures[] = {IMG_TITLE, IMG_GAMEMODE};
  // If the pictures cannot be loaded, the game closes.
  if (!DDLoadImage(g_Surfaces, pictures, 2)) CloseMainWindow();
  g_Party.m_nWindowHue = sys.m_sInitWindowColor;
  g_Party.m_nWindowBright = sys.m_sInitWindowBright;
  g_Party.m_nWindowAlpha = sys.m_sInitWindowAlpha;
  TintFromParty();
  m_nMenuX = layout::kTitleMenu.x;
  m_nMenuY = layout::kTitleMenu.y;
  // With a title image, the menu is centred on x 288 by the picture width; a width of 200 gives x
  // 188.
  if (sys.m_bTitleImage) m_nMenuX = 288 - g_Surfaces[IMG_GAMEMODE].nWidth / 2;
  BuildMenuSurface();
  m_nStep = 0;
  g_Cursor.Reset();
  // The cursor starts on the last chosen command, which the scene manager keeps between visits.
  g_Cursor.Top().nCellY = CmdList::GetCursorPos(g_SceneManager.m_nTitleCmd, sys.m_vTitleCmd);
}

void cTitleScene::BuildMenuSurface() {
  // Releasing first lets the surface be rebuilt without keeping the old one.
  DDReleaseSurface(&m_sdMenu);
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vTitleCmd;
  // The label width counts one more character than the longest label.
  const int width = g_System.m_bTitleImage ? g_Surfaces[IMG_GAMEMODE].nWidth + 32
                                           : CmdList::GetMaxLabelWidth(cmds, 32) - 32 + 34;
  // Each enabled command takes 32 pixels, plus 2 for the frame; four commands give a height of
  // 130.
  const int height = CmdList::CountEnabled(cmds) * kRow + 2;
  if (!DDCreateSurface(&m_sdMenu, width, height, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
    CloseMainWindow();
    return;
  }
  DrawMenu();
}

void cTitleScene::DrawMenu() {
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vTitleCmd;
  if (!lpDTCon) return;
  // The key value leaves the surface transparent where nothing is drawn.
  DDFillSurface(&m_sdMenu, lpDTCon->dwBackBufferKey);
  if (!g_System.m_bTitleImage)
    DDDrawFrame(&m_sdMenu, 1, 1, m_sdMenu.nWidth - 2, m_sdMenu.nHeight - 2, 1, kMenuFrame);
  const int count = CmdList::CountEnabled(cmds);
  for (int i = 0; i < count; ++i) {
    // i counts enabled rows only. GetCmdNum maps it to the command number, which picks the
    // 32-pixel strip of the game-mode picture (command 2 reads from source y 64) or the command's
    // label.
    const int command = CmdList::GetCmdNum(i, cmds);
    if (g_System.m_bTitleImage) {
      SurfaceDesc* strips = &g_Surfaces[IMG_GAMEMODE];
      DDBlt(&m_sdMenu, 32, kRow * i, strips->nWidth, kRow, strips, 0, kRow * command, 1);
    } else {
      g_Fonts[4].DrawText(&m_sdMenu, 32, kRow * i, cmds[static_cast<size_t>(command)].m_strText.c_str());
    }
  }
  // Marks the surface as current, so Draw skips redrawing until its contents are lost again.
  DDClearContentLost(&m_sdMenu);
}

void cTitleScene::Draw() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  // The title picture covers the whole 640x480 screen first, so the menu and cursor go on top of
  // it.
  DDBlt(screen, 0, 0, 640, 480, &g_Surfaces[IMG_TITLE], 0, 0, 0);
  if (DDIsContentLost(&m_sdMenu)) DrawMenu();
  DDBlt(screen, m_nMenuX, m_nMenuY, m_sdMenu.nWidth, m_sdMenu.nHeight, &m_sdMenu, 0, 0, 1);
}

void cTitleScene::FadeIn() {
  Draw();
  // The phase advances only when DDFadeIn reports that the fade has finished; until then each
  // frame redraws.
  if (DDFadeIn(g_SceneManager.m_nFadeSpeed)) m_nPhase = TITLE_MENU;
}

void cTitleScene::FadeOut() {
  Draw();
  if (!DDFadeOut(g_SceneManager.m_nFadeSpeed)) return;
  // After the fade, the screen is blacked and the cursor stack is reset before the manager
  // switches scenes.
  if (SurfaceDesc* screen = Screen()) DDFillSurface(screen, 0xFF000000);
  g_Cursor.Reset();
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
  g_SceneManager.m_nPrevious = SCENE_TITLE;
}

void cTitleScene::PhaseTitleMenu(cScene* scene) {
  auto* self = static_cast<cTitleScene*>(scene);
  const Input& input = g_Input[0];
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vTitleCmd;
  // The cursor moves over the enabled commands, 32 pixels apart, from the menu's origin.
  g_Cursor.Move(input, self->m_nMenuX, self->m_nMenuY, 0, kRow, 1, CmdList::CountEnabled(cmds));
  PlayCursorSound(input, 2, SE_CURSOR);
  // Bit 1 is the decide key; without it the frame only draws the scene and the 32x32 cursor
  // picture.
  if (!(input.m_wButton & 1)) {
    self->Draw();
    if (SurfaceDesc* screen = Screen())
      DDBlt(screen, g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 32, 32, &g_Surfaces[IMG_ACCESSORY], 0, 0,
            1);
    return;
  }
  PlaySystemSound(SE_DECIDE);
  const int command = CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds);
  // Stored so that Init selects this command the next time the title is shown.
  g_SceneManager.m_nTitleCmd = command;
  self->OnTitleCommand(command);
}

void cTitleScene::OnTitleCommand(int command) {
  switch (command) {
    case TITLE_NEW:
      StartNewGame(g_aWorldActionExecutor, kEventActKinds);
      g_SceneManager.m_nNext = SCENE_READY;
      m_nPhase = TITLE_FADEOUT;
      break;
    case TITLE_CONTINUE:
      // The pushed cursor level lets cancel's Pop return to the menu cursor where it was. Step 0
      // makes the list rescan.
      g_Cursor.Push(1);
      m_nPhase = TITLE_LOADLIST;
      m_nStep = 0;
      break;
    case TITLE_OPTION:
      g_SceneManager.m_nNext = SCENE_OPTION;
      m_nPhase = TITLE_FADEOUT;
      break;
    case TITLE_END:
      // Ending changes no phase; the posted close ends the game.
      CloseMainWindow();
      break;
    default:
      break;
  }
}

void cTitleScene::PhaseLoadList(cScene* scene) {
  auto* self = static_cast<cTitleScene*>(scene);
  // Step 0 runs once on entry: it clears the cursor, rescans the slots and places the cursor on
  // the newest slot.
  if (self->m_nStep == 0) {
    g_Cursor.Top() = CursorEntry();
    self->m_nListTop = 0;
    ScanSaveSlots(g_SaveFileInfo);
    const int newest = NewestSaveSlot(g_SaveFileInfo);
    g_Cursor.Top().nCellY = newest;
    // A newest slot beyond the first 20 scrolls the list: slot 25 gives top 14, so the cursor is
    // on the twelfth visible row.
    if (newest >= kMaxListRows) self->m_nListTop = newest - 11;
    self->m_nStep = 1;
  }
  self->m_nListRows = std::min(kSaveSlotCount, kMaxListRows);
  const Input& input = g_Input[0];
  const LayoutPos list = layout::kTitleSaveList;
  // The cursor ranges over every slot, scrolling m_nListTop. Its first row starts one row below
  // the header.
  g_Cursor.MovePaged(input, 1, &self->m_nListTop, list.y + kSlotRow, kSlotRow, list.x, self->m_nListRows,
                     kSaveSlotCount, 1, nullptr);
  PlayCursorSound(input, 3, SE_CURSOR);
  if (input.m_wButton & 1) {
    self->OnLoadSlot(g_Cursor.Top().nCellY);
    return;
  }
  // Cancel is checked only when decide was not pressed in the same frame.
  if (input.m_wButton & 2) {
    PlaySystemSound(SE_CANCEL);
    // Pop restores the menu cursor. Step 0 makes the next visit rescan the slots.
    g_Cursor.Pop(1);
    self->m_nPhase = TITLE_MENU;
    self->m_nStep = 0;
    return;
  }
  // Drawing happens only on frames where neither key acted.
  self->Draw();
  self->DrawSlotList();
  if (SurfaceDesc* screen = Screen())
    DDBlt(screen, g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0,
          1);
}

void cTitleScene::OnLoadSlot(int slot) {
  // An empty slot, or a file that cannot be read after all: the buzzer,
  // and the player stays in the list with the party untouched.
  if (!g_SaveFileInfo.At(slot).m_bExists || !LoadGame(slot)) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  PlaySystemSound(SE_DECIDE);
  // The loaded slot is remembered in the party.
  g_Party.m_nLastSaveSlot = slot;
  // Reapplies the window colours that the loaded party carries.
  TintFromParty();
  g_SceneManager.m_nNext = SCENE_READY;
  m_nPhase = TITLE_FADEOUT;
}

void cTitleScene::DrawSlotList() {
  const LayoutPos list = layout::kTitleSaveList;
  // The top and row count come from the load-list phase.
  DrawSaveSlotList(Screen(), list.x, list.y, g_SaveFileInfo, m_nListTop, m_nListRows);
}
