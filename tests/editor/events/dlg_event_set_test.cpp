// The event settings dialog and the action chooser, run headless as the
// author would: open on a small event, work the lists and buttons, end
// with OK or Cancel, and look at the target event and the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "datamodel/event.h"
#include "datamodel/g_val_info.h"
#include "datamodel/tables.h"
#include "editor/events/action_launchers.h"
#include "editor/events/dlg_eact_base.h"
#include "editor/events/dlg_event_set.h"
#include "editor/events/dlg_eventact.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_ops.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kActList = 1266;
constexpr const char* kStartEventFile = "data/database/StartEvent.dat";

cEventAct Act(int kind, std::vector<int> ints) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_vInt.assign(ints.begin(), ints.end());
  return act;
}

// A one-page event with a wait (30) and a money action (+100).
cEvent FixtureEvent() {
  cEvent event;
  event.m_strName = "扉";
  event.m_vPage[0].m_vAct.push_back(Act(3, {30}));
  event.m_vPage[0].m_vAct.push_back(Act(17, {100}));
  return event;
}

std::string Bytes(const cEvent& event) {
  cEvent copy = event;
  if (!copy.SaveFile("bytes.dat")) return "";
  std::ifstream in("bytes.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

HWND EventDialog() { return DLG_EVENT_SET::Instance::s_lpInstance.Dialog()->GetHwnd(); }
HWND Chooser() { return DLG_EVENTACT::Instance::s_lpInstance.Dialog()->GetHwnd(); }
// A button press as the dialog receives it.
void Press(HWND dialog, int id) {
  HWND button = harness::Control(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}
// A click on a check box: its state flips, then the dialog hears of it.
void Toggle(HWND dialog, int id) {
  HWND box = harness::Control(dialog, id);
  SendMessageA(box, BM_SETCHECK, SendMessageA(box, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
  Press(dialog, id);
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(harness::Control(dialog, id)); }

// Selects one row of a list box as a click would.
void SelectRow(HWND dialog, int id, int row) {
  HWND box = harness::Control(dialog, id);
  SetFocus(box);
  SendMessageA(box, LB_SETSEL, FALSE, -1);
  SendMessageA(box, LB_SETSEL, TRUE, row);
  SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
  SendMessageA(box, LB_SETANCHORINDEX, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

std::vector<std::string> Rows(HWND dialog, int id) {
  HWND box = harness::Control(dialog, id);
  std::vector<std::string> rows;
  int n = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {};
    SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

int g_nSnapshots = 0;
void CountSnapshot() { ++g_nSnapshots; }

// A kind dialog standing in for the real ones: the action's first int in
// one numeric edit.
class TestKindDlg : public DLG_EACT_BASE<TestKindDlg> {
 public:
  TestKindDlg(int resourceId, DLG_EVENTACT* chooser) : DLG_EACT_BASE(resourceId, chooser) {
    m_vEdit.resize(1);
    m_vEdit[0].m_Setup = {1301, &m_lpCurAction->m_vInt.At(0), 0, 9999, 0, 1};
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_EACT_BASE::OnInitDialog(wParam, lParam);
    AddCtrls(this, m_vEdit);
    DataToCtrlAll();
    Refresh();
    m_bReady = 1;
  }
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEdit;
};

INT_PTR RunTestKindDialog(DLG_EVENTACT* chooser, int) { return RunActionDialog<TestKindDlg>(chooser, 9401); }
HWND KindDialog() { return TestKindDlg::Instance::s_lpInstance.Dialog()->GetHwnd(); }

class DlgEventSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    g_nSnapshots = 0;
    g_GValInfoTable.resize(5);
    std::filesystem::create_directories("data/database");
  }
  void TearDown() override { harness::Reset(); }

  // Runs the dialog on target in mode; the steps run one per idle moment.
  static INT_PTR Run(cEvent* target, int mode, std::vector<std::function<void()>> steps) {
    for (auto& step : steps) harness::OnIdle(step);
    g_lpTargetEvent = target;
    return DLG_EVENT_SET::RunModal(0, nullptr, nullptr, mode, &CountSnapshot);
  }

  TempFolder folder_;
};

// "ステージクリア" has no dialog: the chooser ends at once and the action
// goes in front of the selected row, on the target only after OK.
TEST_F(DlgEventSetTest, InsertedActionReachesTheTargetOnlyThroughOk) {
  for (int end : {1006, 1007}) {
    SCOPED_TRACE(end);
    cEvent target = FixtureEvent();
    const std::string before = Bytes(target);
    std::vector<std::string> rows;
    g_nSnapshots = 0;
    INT_PTR result = Run(&target, 0,
                         {[] {
                            SelectRow(EventDialog(), kActList, 1);
                            Press(EventDialog(), 1068);
                          },
                          [] { Press(Chooser(), 1290); },
                          [&] {
                            rows = Rows(EventDialog(), kActList);
                            Press(EventDialog(), end);
                          }});
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "ウエイト : 30");
    EXPECT_EQ(rows[1], "ステージクリア");
    EXPECT_EQ(rows[2], "お金の操作 : +100");
    if (end == 1006) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(g_nSnapshots, 1);
      const auto& acts = target.m_vPage[0].m_vAct;
      ASSERT_EQ(acts.size(), 3u);
      EXPECT_EQ(acts[1].m_nKind, 24);
      EXPECT_TRUE(acts[1].m_vInt.empty() && acts[1].m_vStr.empty());
      EXPECT_EQ(acts[2].m_nKind, 17);
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(g_nSnapshots, 0);
      EXPECT_EQ(Bytes(target), before);
    }
  }
}

// Closing the chooser without a choice inserts nothing.
TEST_F(DlgEventSetTest, ChooserClosedWithoutAChoiceInsertsNothing) {
  cEvent target = FixtureEvent();
  size_t rowsAfter = 0;
  Run(&target, 0,
      {[] { Press(EventDialog(), 1068); }, [] { SendMessageA(Chooser(), WM_CLOSE, 0, 0); },
       [&] {
         rowsAfter = Rows(EventDialog(), kActList).size();
         Press(EventDialog(), 1006);
       }});
  EXPECT_EQ(rowsAfter, 3u);  // two actions and the append line
  EXPECT_EQ(target.m_vPage[0].m_vAct.size(), 2u);
}

// The initial event: only its actions can be edited, only the kinds usable
// outside a stage are offered, and OK writes its file.
TEST_F(DlgEventSetTest, InitialEventEditsActionsOnlyAndSavesItsFile) {
  g_StartEvent = FixtureEvent();
  const int disabled[] = {1254, 1044, 1037, 1066, 1067, 1511, 1510, 1038, 1260, 1039, 1036, 1249,
                          1250, 1035, 1262, 1045, 1263, 1264, 1268, 1275, 1267, 1041, 1042, 1040, 1544};
  const int enabled[] = {1266, 1068, 1265, 1069, 1006, 1007};
  std::set<int> off, on;
  std::set<int> chooserOn;
  Run(&g_StartEvent, 1,
      {[&] {
         for (int id : disabled)
           if (!Enabled(EventDialog(), id)) off.insert(id);
         for (int id : enabled)
           if (Enabled(EventDialog(), id)) on.insert(id);
         Press(EventDialog(), 1068);
       },
       [&] {
         for (int id = 1267; id <= 1291; ++id)
           if (Enabled(Chooser(), id)) chooserOn.insert(id);
         Press(Chooser(), 1283);  // "お金の操作"
       },
       [] { Press(GetActiveWindow(), 1006); },  // its dialog's OK
       [] { Press(EventDialog(), 1006); }});
  EXPECT_EQ(off.size(), std::size(disabled));
  EXPECT_EQ(on.size(), std::size(enabled));
  // Kinds 11, 15, 16, 17 and 19 to 23.
  EXPECT_EQ(chooserOn, (std::set<int>{1277, 1281, 1282, 1283, 1285, 1286, 1287, 1288, 1289}));
  ASSERT_EQ(g_StartEvent.m_vPage[0].m_vAct.size(), 3u);
  EXPECT_EQ(g_StartEvent.m_vPage[0].m_vAct[0].m_nKind, 17);
  EXPECT_EQ(g_StartEvent.m_vPage[0].m_vAct[0].m_vInt.size(), 1u);
  cEvent saved;
  ASSERT_EQ(saved.LoadFile("data\\database\\StartEvent.dat"), 1);
  EXPECT_TRUE(Equal(saved, g_StartEvent));
  EXPECT_EQ(g_nSnapshots, 0);
}

// A save that fails is told, and the dialog stays open with the target
// untouched.
TEST_F(DlgEventSetTest, InitialEventSaveFailureKeepsTheDialogOpen) {
  g_StartEvent = FixtureEvent();
  const cEvent before = g_StartEvent;
  std::filesystem::remove_all("data");
  bool openAfterOk = false;
  INT_PTR result = Run(&g_StartEvent, 1,
                       {[] { Press(EventDialog(), 1068); }, [] { Press(Chooser(), 1283); },
                        [] { Press(GetActiveWindow(), 1006); },
                        [&] {
                          Press(EventDialog(), 1006);
                          openAfterOk = DLG_EVENT_SET::Instance::s_lpInstance.Dialog() != nullptr &&
                                        IsWindow(EventDialog());
                          Press(EventDialog(), 1007);
                        }});
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(openAfterOk);
  EXPECT_TRUE(Equal(g_StartEvent, before));
  EXPECT_FALSE(std::filesystem::exists(kStartEventFile));
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "data\\database\\StartEvent.dat の保存に失敗しました！\nフォルダが見つかりません。");
}

// Which condition controls a page's values make usable.
TEST_F(DlgEventSetTest, EnablingRulesFollowThePage) {
  const std::vector<int> watched = {1260, 1269, 1544, 1271, 1273, 1546, 1255, 1257, 1251, 1253,
                                    1045, 1264, 1268, 1267, 1275, 1041, 1042, 1046, 1647};
  struct Case {
    const char* name;
    std::function<void(cEventPage&)> set;
    std::set<int> enabled;
  };
  const Case cases[] = {
      {"all off", [](cEventPage&) {}, {}},
      {"turns, variables, command timing",
       [](cEventPage& p) {
         p.m_bTurnA = p.m_bTurnB = p.m_bEventVal = 1;
         p.m_nGVal = 2;
         p.m_nTrigger = 3;
       },
       {1260, 1269, 1544, 1271, 1273, 1546, 1255, 1257, 1251, 1253, 1045}},
      {"holder's command timing", [](cEventPage& p) { p.m_nTrigger = 16; }, {1045}},
      {"other timing keeps the command off", [](cEventPage& p) { p.m_nTrigger = 4; }, {}},
      {"character anywhere", [](cEventPage& p) { p.m_nCharaWhere = 1; }, {1264, 1268}},
      {"ally in a position group",
       [](cEventPage& p) {
         p.m_nCharaWhere = 3;
         p.m_nCharaWho = 1;
       },
       {1264, 1268, 1267, 1275}},
      {"leader",
       [](cEventPage& p) {
         p.m_nCharaWhere = 2;
         p.m_nCharaWho = 4;
       },
       {1264, 1268, 1275}},
      {"enemy by group",
       [](cEventPage& p) {
         p.m_nCharaWhere = 1;
         p.m_nCharaWho = 2;
         p.m_bEnemyGroup = 1;
       },
       {1264, 1268, 1041, 1042, 1046}},
      {"holder by character id",
       [](cEventPage& p) {
         p.m_nCharaWhere = 2;
         p.m_nCharaWho = 5;
         p.m_bEnemyCharaId = 1;
       },
       {1264, 1268, 1275, 1041, 1042, 1647}},
      {"no area wins over the target",
       [](cEventPage& p) {
         p.m_nCharaWho = 3;
         p.m_bEnemyGroup = p.m_bEnemyCharaId = 1;
       },
       {}},
  };
  for (const Case& c : cases) {
    cEvent target = FixtureEvent();
    c.set(target.m_vPage[0]);
    std::set<int> got;
    Run(&target, 0, {[&] {
          for (int id : watched)
            if (Enabled(EventDialog(), id)) got.insert(id);
          Press(EventDialog(), 1007);
        }});
    EXPECT_EQ(got, c.enabled) << c.name;
  }
}

// A common variable's new name takes 12 characters, a two-byte character
// counting one, as in every other rename of it.
TEST_F(DlgEventSetTest, RenameTakesTwelveCharacters) {
  cEvent target = FixtureEvent();
  target.m_vPage[0].m_nGVal = 2;
  harness::OnIdle([] {
    Press(EventDialog(), 1250);
    Press(EventDialog(), 1007);
  });
  harness::OnIdle([] {
    HWND input = GetActiveWindow();
    SendMessageA(GetDlgItem(input, 1077), WM_SETTEXT, 0, 0);
    SetFocus(GetDlgItem(input, 1077));
    harness::TypeText("一二三四五六七八九十百千万");
    harness::PressKey(VK_RETURN);
  });
  Run(&target, 0, {});
  EXPECT_EQ(g_GValInfoTable[2].m_strName, "一二三四五六七八九十百千");
}

// A click on a check box is stored at once, re-applies the rules and
// reaches the target on OK.
TEST_F(DlgEventSetTest, ACheckBoxClickEnablesItsEditsAndIsKept) {
  cEvent target = FixtureEvent();
  bool before = true, after = false;
  Run(&target, 0, {[&] {
        before = Enabled(EventDialog(), 1260);
        Toggle(EventDialog(), 1038);
        after = Enabled(EventDialog(), 1260);
        Press(EventDialog(), 1006);
      }});
  EXPECT_FALSE(before);
  EXPECT_TRUE(after);
  EXPECT_EQ(target.m_vPage[0].m_bTurnA, 1);
}

// A kind dialog edits the chooser's copy: its Cancel leaves the action as
// it was (kind and parameters), its OK writes the copy back.
TEST_F(DlgEventSetTest, KindDialogCancelLeavesTheActionUnchanged) {
  SetActionLauncher(3, &RunTestKindDialog);
  struct Case {
    const char* name;
    cEventAct start;
    int chooserButton;  // pressed when the chooser stays open, else 0
    int kindEnd;
    int wantKind;
    std::vector<int> wantInts;
  };
  const Case cases[] = {
      {"cancel keeps the surplus", Act(3, {30, 77}), 0, 1007, 3, {30, 77}},
      {"ok writes back sized", Act(3, {30, 77}), 0, 1006, 3, {99}},
      {"cancel keeps a returning action", Act(26, {}), 1269, 1007, 26, {}},
      {"ok turns it into a wait", Act(26, {}), 1269, 1006, 3, {99}},
  };
  for (const Case& c : cases) {
    cEvent target;
    target.m_vPage[0].m_vAct.push_back(c.start);
    std::vector<std::function<void()>> steps = {[] {
      SelectRow(EventDialog(), kActList, 0);
      Press(EventDialog(), 1265);
    }};
    if (c.chooserButton) steps.push_back([&] { Press(Chooser(), c.chooserButton); });
    steps.push_back([&] {
      HWND edit = harness::Control(KindDialog(), 1301);
      SetFocus(edit);
      SendMessageA(edit, EM_SETSEL, 0, -1);
      harness::TypeText("99");
      Press(KindDialog(), c.kindEnd);
    });
    steps.push_back([] { Press(EventDialog(), 1006); });
    Run(&target, 0, steps);
    const cEventAct& act = target.m_vPage[0].m_vAct[0];
    EXPECT_EQ(act.m_nKind, c.wantKind) << c.name;
    EXPECT_EQ(std::vector<int>(act.m_vInt.begin(), act.m_vInt.end()), c.wantInts) << c.name;
    EXPECT_EQ(DLG_EVENTACT::Instance::s_lpInstance.Dialog(), nullptr) << c.name;
    EXPECT_EQ(TestKindDlg::Instance::s_lpInstance.Dialog(), nullptr) << c.name;
  }
}

}  // namespace
