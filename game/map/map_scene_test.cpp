// The test menu of the allies' turn: retry, clear, turn skip, the common
// variables and the game end (only retry and game end outside test play).
#include "game/map/map_scene.h"

#include <algorithm>

#include "datamodel/system.h"
#include "game/engine/command_list.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/screen_layout.h"
#include "game/engine/shell_state.h"
#include "game/map/map_frames.h"
#include "game/rules/party.h"

namespace {

// Row height in pixels of the menu and the variable list.
constexpr int kRow = 16;
// Highest turn the turn skip can reach.
constexpr int kLastTurn = 999;
// Common variables are edited within plus or minus this limit.
constexpr int kValueLimit = 999999;
// Rows shown at once in the variable editor.
constexpr int kVarRows = 20;
constexpr int kEditCursorX = 256;
constexpr int kTurnSkipX = 240;

// Null when there is no device, so drawing is skipped.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// Up +1, down -1, left -10, right +10: the first that is held.
int DirectionStep(const Input& input) {
  if (input.m_wDir & kDirUp) return 1;
  if (input.m_wDir & kDirDown) return -1;
  if (input.m_wDir & kDirLeft) return -10;
  if (input.m_wDir & kDirRight) return 10;
  return 0;
}

// The variables the editor lists: number 1 and up.
int ListedVars() { return std::max(static_cast<int>(g_Party.m_vCommon.size()) - 1, 0); }

}  // namespace

// --- Phase 22: the menu ---

void cMapScene::PhaseTestMenu(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const Input& input = g_Input[0];
  // Step 0 takes a fresh copy each time the menu opens, so disabling commands never changes
  // g_System.
  if (s->m_nStep == 0) {
    s->m_vTestCmd = g_System.m_vTestCmd;
    for (size_t i = 0; !g_bTestPlay && i < s->m_vTestCmd.size(); ++i) {
      if (i != TESTCMD_RETRY && i != TESTCMD_GAME_END) s->m_vTestCmd[i].m_bEnabled = 0;
    }
    s->m_nStep = 1;
  }
  const int count = CmdList::CountEnabled(s->m_vTestCmd);
  // The cursor gets at least one row even when every command is disabled; deciding does nothing in
  // that case.
  g_Cursor.Move(input, layout::kMapMenu.x, layout::kMapMenu.y, 0, kRow, 1, std::max(count, 1));
  if ((input.m_wButton & MAPBTN_DECIDE) && count > 0) {
    PlayMapSound(1);
    const int cmd = CmdList::GetCmdNum(g_Cursor.Top().nCellY, s->m_vTestCmd);
    g_Cursor.Push(1);
    // The command phases follow MAP_TEST_RETRY in command order, so the command number found from
    // the enabled row picks the phase. The phase pops the pushed cursor level when it returns to
    // the menu.
    s->SetPhase(cmd + MAP_TEST_RETRY);
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    s->SetPhase(MAP_PLAYER_TURN);
  } else {
    s->DrawMapDefault();
    s->DrawTestMenu();
    mapframes::DrawListCursor();
  }
}

// A yes/no question of the test menu; 1 when confirmed. A refusal goes
// back to the menu.
int cMapScene::TestQuestion(int yesText, int noText) {
  // The question cursor is reset once per question. Answer 2 is a refusal and pops the level
  // pushed by the menu; any answer other than 1 returns 0.
  if (m_nStep == 0) {
    ResetQuestionCursor();
    m_nStep = 1;
  }
  const int answer = AskQuestion(yesText, noText);
  if (answer == 2) {
    g_Cursor.Pop(1);
    SetPhase(MAP_TEST_MENU);
  }
  return answer == 1;
}

void cMapScene::PhaseTestRetry(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  if (!s->TestQuestion(43, 44)) return;
  // The next scene is the map itself, which EnterStage handles by reloading the stage file and
  // restoring the backup.
  g_Cursor.Reset();
  g_SceneManager.m_nNext = SCENE_MAP;
  s->SetPhase(MAP_FADEOUT);
}

void cMapScene::PhaseTestClear(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  if (!s->TestQuestion(45, 46)) return;
  g_Cursor.Reset();
  // Clear goes straight to the stage-clear phase with the cursor stack reset.
  s->SetPhase(MAP_STAGE_CLEAR);
}

void cMapScene::PhaseTestGameEnd(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  if (!s->TestQuestion(48, 49)) return;
  g_SceneManager.m_nNext = SCENE_TITLE;
  s->SetPhase(MAP_FADEOUT);
}

// --- Phase 25: turn skip ---

void cMapScene::PhaseTestTurnSkip(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const Input& input = g_Input[0];
  if (s->m_nStep == 0) {
    // At turn 999 there is nothing to skip to, so the phase returns to the menu at once.
    if (s->m_nTurn > kLastTurn - 1) {
      g_Cursor.Pop(1);
      s->SetPhase(MAP_TEST_MENU);
      return;
    }
    s->m_nTurnSkipOld = s->m_nTurn;
    s->m_nStep = 1;
  }
  // The turn only moves forward from the turn at entry. Example: at turn 5, right gives 15 and
  // then down gives 14, but never less than 5 or more than 999.
  s->m_nTurn = std::clamp(s->m_nTurn + DirectionStep(input), s->m_nTurnSkipOld, kLastTurn);
  // The turn string variable follows every change, so displays show the new turn.
  g_Party.EnsureStringVars();
  g_Party.m_vStrVar[STRVAR_TURN] = std::to_string(s->m_nTurn);
  if (input.m_wButton & (MAPBTN_DECIDE | MAPBTN_CANCEL)) {
    const int keep = (input.m_wButton & MAPBTN_DECIDE) != 0;
    PlayMapSound(keep ? 1 : 2);
    if (!keep) {
      s->m_nTurn = s->m_nTurnSkipOld;
      g_Party.m_vStrVar[STRVAR_TURN] = std::to_string(s->m_nTurn);
    }
    g_Cursor.Pop(1);
    s->SetPhase(MAP_TEST_MENU);
    return;
  }
  s->DrawMapDefault();
  if (SurfaceDesc* screen = Screen())
    g_Fonts[2].PrintfWindow(screen, kTurnSkipX, 10000, 0, 0, "%s  %d", MapText(47).c_str(), s->m_nTurn);
}

// --- Phase 26: the common variables ---

void cMapScene::PhaseCommonVarEditor(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  switch (s->m_nStep) {
    case 0:
      s->m_nVarTop = 0;
      // Every common variable is copied so the fast button can undo all changes made in the
      // editor.
      s->m_vCommonCopy = g_Party.m_vCommon;
      g_Cursor.Top() = CursorEntry();
      s->m_nEditedVar = -1;
      s->m_nStep = 1;
      // Falls through so the first frame already handles input.
      [[fallthrough]];
    case 1:
      s->BrowseCommonVars();
      break;
    case 2:
      s->EditCommonVar();
      break;
    default:
      break;
  }
}

void cMapScene::BrowseCommonVars() {
  const Input& input = g_Input[0];
  const LayoutPos at = layout::kMapValEditor;
  const int total = ListedVars(), rows = std::min(total, kVarRows);
  m_bLatchOnce = 1;
  // Variable 0 is not listed, so the variable number is the cursor row plus one.
  g_Cursor.MovePaged(input, 1, &m_nVarTop, at.y + kRow, kRow, at.x, rows, total, 1, nullptr);
  const int row = g_Cursor.Top().nCellY;
  if ((input.m_wButton & MAPBTN_DECIDE) && total > 0) {
    PlayMapSound(1);
    m_nEditedVar = row + 1;
    m_nEditOld = g_Party.m_vCommon[static_cast<size_t>(m_nEditedVar)];
    g_Cursor.Push(1);
    m_nStep = 2;
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    // Cancel keeps the edits and applies ClampPartyVars; the fast button instead restores the copy
    // from step 0.
    g_Party.ClampPartyVars();
    g_Cursor.Pop(1);
    SetPhase(MAP_TEST_MENU);
  } else if (input.m_wButton & MAPBTN_FAST) {
    PlayMapSound(2);
    g_Party.m_vCommon = m_vCommonCopy;
    g_Cursor.Pop(1);
    SetPhase(MAP_TEST_MENU);
  } else {
    DrawCommonVarFrame();
  }
}

void cMapScene::EditCommonVar() {
  const Input& input = g_Input[0];
  int& value = g_Party.m_vCommon[static_cast<size_t>(m_nEditedVar)];
  // Example: 999995 with right held gives 999999, not 1000005.
  value = std::clamp(value + DirectionStep(input), -kValueLimit, kValueLimit);
  if (input.m_wButton & (MAPBTN_DECIDE | MAPBTN_CANCEL)) {
    const int keep = (input.m_wButton & MAPBTN_DECIDE) != 0;
    PlayMapSound(keep ? 1 : 2);
    if (!keep) value = m_nEditOld;
    g_Cursor.Pop(1);
    // -1 marks that no variable is being edited.
    m_nEditedVar = -1;
    m_nStep = 1;
    return;
  }
  DrawCommonVarFrame();
}

void cMapScene::DrawCommonVarFrame() {
  DrawMapDefault();
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const LayoutPos at = layout::kMapValEditor;
  const int rows = std::min(ListedVars(), kVarRows);
  DrawCommonVarWindow(screen, at.x, at.y, g_Party.m_vCommon, m_nVarTop + 1, rows);
  g_Fonts[2].DrawText(screen, at.x, at.y + kRow * (rows + 1) + 20, "Ｃキーで全ての値の変更を取り消す");
  const CursorEntry& c = g_Cursor.Top();
  const int editing = m_nStep == 2;
  // While editing, the cursor sits in a fixed column beside the value and uses the other image
  // cell; while browsing it sits at the cursor's own position.
  DDBlt(screen, editing ? at.x + kEditCursorX : c.nPixelX, c.nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY],
        editing ? 80 : 64, 0, 1);
}
