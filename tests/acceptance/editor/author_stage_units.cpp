// The author's enemies and stage event: two slimes inserted on the enemy
// palette with the bundled "突撃" movement AI and put on the map with the
// pen, then a new event on the map that clears the stage once a battle has
// left no enemy; saved with the plain Save command.
#include <cstdio>
#include <iterator>
#include <string>

#include "datamodel/stage.h"
#include "editor/app/dlg_chip.h"
#include "editor/app/dlg_enemy.h"
#include "editor/app/dlg_enemy_set.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "editor/events/dlg_event_set.h"
#include "editor/events/dlg_eventact.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"
#include "tests/acceptance/editor/author.h"
#include "tests/acceptance/editor/author_steps.h"

namespace author {
namespace {

constexpr int kCell = 32;
constexpr int kOk = 1006;
constexpr int kCancel = 1007;
// The chip palette's first tool button: the pen.
constexpr int kPenButton = 0;
// Enemy palette and placed-enemy dialog.
constexpr int kPaletteInsert = 1066;
constexpr int kPaletteList = 1201;
constexpr int kEnemyCombo = 1198;
constexpr int kTemplateCombo = 1201;
constexpr int kLoadTemplate = 1070;
constexpr const char* kChargeTemplate = "突撃";
constexpr const char* kEnemyName = "スライム";
// Event settings dialog.
constexpr int kEventName = 1044;
constexpr int kTriggerCombo = 1262;
constexpr int kAreaCombo = 1263;
constexpr int kWhoCombo = 1264;
constexpr int kPresenceCombo = 1268;
constexpr int kInsertAction = 1068;
constexpr int kActionList = 1266;
// The clear event: after every battle, no enemy anywhere on the map.
constexpr const char* kClearEventName = "全滅でクリア";
constexpr const char* kAfterBattle = "戦闘終了後(G-1)";
constexpr const char* kWholeMap = "マップ全範囲内";
constexpr const char* kEnemies = "敵";
constexpr const char* kAbsent = "いないなら";
constexpr const char* kStageClear = "ステージクリア";
constexpr int kAfterBattleTrigger = 11, kWholeMapArea = 1, kEnemyUnit = 2, kAbsentPresence = 1;
constexpr int kStageClearKind = 24;
constexpr int kEventX = 0, kEventY = 0;

DLG_MAIN& Main() { return *g_lpMainDlg; }

void Choose(int command) {
  ASSERT_TRUE(harness::ChooseMenuItem(Main().GetHwnd(), command)) << command;
  harness::Pump();
}

// The client point of the stage editor at the centre of map cell (x, y).
POINT CellCentre(int x, int y) {
  const DLG_MAIN& main = Main();
  return POINT{main.m_nMapLeft + (x - main.m_nScrollX) * kCell + kCell / 2,
               main.m_nMapTop + (y - main.m_nScrollY) * kCell + kCell / 2};
}

// Picks the combo box row showing text, as the drop-down list does.
void ChooseRow(HWND dialog, int id, const std::string& text) {
  HWND combo = harness::Control(dialog, id);
  ASSERT_NE(combo, nullptr) << id;
  const LRESULT row = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(text.c_str()));
  ASSERT_NE(row, CB_ERR) << text;
  SetFocus(combo);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Clicks row of a list box.
void ClickRow(HWND list, int row) {
  RECT item{};
  ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)),
            LB_ERR);
  harness::Click(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

// The pen from the chip palette's tool bar, then the enemy palette.
void TakePenToEnemies() {
  Choose(IDM_PALETTE_CHIP);
  ASSERT_NE(Main().m_lpChip, nullptr);
  HWND bar = Main().m_lpChip->m_hToolbar;
  RECT button{};
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, kPenButton, reinterpret_cast<LPARAM>(&button)));
  harness::Click(bar, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_EQ(g_StageEditState.m_nTool, 0);
  Choose(IDM_PALETTE_ENEMY);
  ASSERT_NE(Main().m_lpEnemy, nullptr);
  ASSERT_EQ(g_StageEditState.m_nMode, 1);
}

// On the placed-enemy dialog: the slime, the charge template loaded, OK.
void FillEnemyDialog() {
  HWND dialog = DLG_ENEMY_SET::Instance::s_lpInstance.Dialog()->GetHwnd();
  char row[64];
  snprintf(row, sizeof row, "%03d %s", road_project::kEnemyId, kEnemyName);
  [&] {
    ChooseRow(dialog, kEnemyCombo, row);
    ChooseRow(dialog, kTemplateCombo, kChargeTemplate);
    ASSERT_TRUE(harness::ClickControl(dialog, kLoadTemplate));
  }();
  // The dialog ends either way, so a broken step cannot leave it waiting.
  harness::ClickControl(dialog, ::testing::Test::HasFatalFailure() ? kCancel : kOk);
}

// Inserts a slime on the palette's append line and pens it onto cell (x, y).
void PlaceSlime(int x, int y) {
  const size_t before = g_Stage.m_vPutEnemy.size();
  HWND palette = Main().m_lpEnemy->GetHwnd();
  ClickRow(harness::Control(palette, kPaletteList), static_cast<int>(before));
  harness::OnIdle(FillEnemyDialog);
  ASSERT_TRUE(harness::ClickControl(palette, kPaletteInsert));
  ASSERT_EQ(g_Stage.m_vPutEnemy.size(), before + 1);
  const POINT p = CellCentre(x, y);
  harness::Click(Main().GetHwnd(), p.x, p.y);
  const cPutEnemy& placed = g_Stage.m_vPutEnemy[before];
  ASSERT_EQ(placed.m_nX, x);
  ASSERT_EQ(placed.m_nY, y);
}

// On the event settings dialog: the name, the page's trigger and character
// condition, and a stage-clear action from the chooser.
void FillClearEvent(std::string* actionRow) {
  HWND dialog = DLG_EVENT_SET::Instance::s_lpInstance.Dialog()->GetHwnd();
  [&] {
    ASSERT_TRUE(harness::ClickControl(dialog, kEventName));
    harness::TypeText(kClearEventName);
    ChooseRow(dialog, kTriggerCombo, kAfterBattle);
    ChooseRow(dialog, kAreaCombo, kWholeMap);
    ChooseRow(dialog, kWhoCombo, kEnemies);
    ChooseRow(dialog, kPresenceCombo, kAbsent);
    harness::OnIdle([] {
      HWND chooser = DLG_EVENTACT::Instance::s_lpInstance.Dialog()->GetHwnd();
      if (!harness::ClickControl(chooser, DLG_EVENTACT::ButtonOfKind(kStageClearKind)))
        SendMessageA(chooser, WM_CLOSE, 0, 0);
    });
    ASSERT_TRUE(harness::ClickControl(dialog, kInsertAction));
    char text[256] = {};
    SendMessageA(harness::Control(dialog, kActionList), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    *actionRow = text;
  }();
  harness::ClickControl(dialog, ::testing::Test::HasFatalFailure() ? kCancel : kOk);
}

// A right click on the event's cell, "新規" on the popup, the dialog filled.
void MakeClearEvent() {
  Choose(IDM_PALETTE_EVENT);
  ASSERT_EQ(g_StageEditState.m_nMode, 2);
  std::string actionRow;
  harness::QueuePopupMenuChoice(IDM_POPUP_NEW);
  harness::OnIdle([&actionRow] { FillClearEvent(&actionRow); });
  const POINT p = CellCentre(kEventX, kEventY);
  harness::RightClick(Main().GetHwnd(), p.x, p.y);
  harness::Pump();
  EXPECT_EQ(actionRow, kStageClear);
  ASSERT_EQ(g_Stage.HasEventAt(kEventX, kEventY), 1);
}

void CheckEnemies(const cStage& stage) {
  ASSERT_EQ(stage.m_vPutEnemy.size(), std::size(road_project::kEnemyCells));
  for (size_t i = 0; i < stage.m_vPutEnemy.size(); ++i) {
    SCOPED_TRACE(i);
    const cPutEnemy& enemy = stage.m_vPutEnemy[i];
    EXPECT_EQ(enemy.m_nEnemy, road_project::kEnemyId);
    EXPECT_EQ(enemy.m_nX, road_project::kEnemyCells[i][0]);
    EXPECT_EQ(enemy.m_nY, road_project::kEnemyCells[i][1]);
    ASSERT_EQ(enemy.m_vMoveAI.size(), 1u);
    EXPECT_EQ(enemy.m_vMoveAI[0].m_nRange, road_project::kEnemyRange);
  }
}

void CheckClearEvent(cStage& stage) {
  const cEvent* event = stage.FindEventAt(kEventX, kEventY);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->m_strName, kClearEventName);
  ASSERT_EQ(event->m_vPage.size(), 1u);
  const cEventPage& page = event->m_vPage[0];
  EXPECT_EQ(page.m_nTrigger, kAfterBattleTrigger);
  EXPECT_EQ(page.m_nCharaWhere, kWholeMapArea);
  EXPECT_EQ(page.m_nCharaWho, kEnemyUnit);
  EXPECT_EQ(page.m_nCharaIs, kAbsentPresence);
  ASSERT_EQ(page.m_vAct.size(), 1u);
  EXPECT_EQ(page.m_vAct[0].m_nKind, kStageClearKind);
}

}  // namespace

void PlaceEnemiesAndEvent() {
  ASSERT_TRUE(g_StageEditState.m_bStageOpen) << "no stage open: the map step has made none";
  // The map step saved the stage under its file.
  const std::string& path = g_StageEditState.m_strStagePath;
  const std::string file = road_project::kStageFile;
  ASSERT_TRUE(path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0)
      << path;
  ASSERT_TRUE(g_Stage.m_vPutEnemy.empty());
  TakePenToEnemies();
  if (::testing::Test::HasFatalFailure()) return;
  for (const auto& cell : road_project::kEnemyCells) {
    PlaceSlime(cell[0], cell[1]);
    if (::testing::Test::HasFatalFailure()) return;
  }
  MakeClearEvent();
  if (::testing::Test::HasFatalFailure()) return;
  Choose(IDM_SAVE);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);
  cStage saved;
  ASSERT_TRUE(saved.LoadFile(road_project::kStageFile));
  CheckEnemies(saved);
  CheckClearEvent(saved);
}

}  // namespace author
