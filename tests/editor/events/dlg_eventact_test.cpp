// The action chooser: its buttons in the initial event, the kinds without a
// dialog, and an action of a kind that has no button.
#include "editor/events/dlg_eventact.h"

#include "editor/events/dlg_eact_message.h"
#include "editor/events/dlg_eact_wait.h"
#include "tests/editor/events/kind_dialog_support.h"

namespace {

using namespace kind_test;

class DlgEventActTest : public KindDialogTest {};

// Runs the chooser on action in mode (1: the initial event) with steps.
INT_PTR RunIn(int mode, cEventAct& action, int isNew, std::vector<std::function<void()>> steps) {
  for (auto& step : steps) harness::OnIdle(step);
  return DLG_EVENTACT::RunModal(0, nullptr, nullptr, nullptr, &action, isNew, mode);
}

TEST_F(DlgEventActTest, InitialEventOffersOnlyKindsUsableOutsideAStage) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    std::vector<int> enabled;
    std::vector<std::string> captions;
    cEventAct action;
    INT_PTR result = RunIn(mode, action, 1, {[&] {
                             HWND chooser = Chooser();
                             for (int kind = 1; kind <= 25; ++kind) {
                               const int id = DLG_EVENTACT::ButtonOfKind(kind);
                               if (Enabled(chooser, id)) enabled.push_back(kind);
                               char text[128] = "";
                               GetDlgItemTextA(chooser, id, text, sizeof text);
                               captions.push_back(text);
                             }
                             PostMessageA(chooser, WM_CLOSE, 0, 0);
                           }});
    EXPECT_EQ(result, 0);
    std::vector<int> want;
    for (int kind = 1; kind <= 25; ++kind)
      if (mode == 0 || kind == 11 || (kind >= 15 && kind <= 17) || (kind >= 19 && kind <= 23))
        want.push_back(kind);
    EXPECT_EQ(enabled, want);
    ASSERT_EQ(captions.size(), 25u);
    EXPECT_EQ(captions[0], "メッセージ");
    EXPECT_EQ(captions[12], "イベントのグラフィックを変更");
    EXPECT_EQ(captions[24], "ゲームオーバー");
  }
}

// The chooser's own press on an existing action ignores the enabled state.
TEST_F(DlgEventActTest, ExistingActionOfAStageKindOpensInTheInitialEvent) {
  cEventAct action;
  action.m_nKind = 1;
  bool opened = false;
  INT_PTR result = RunIn(1, action, 0, {[&] {
                           HWND dialog = Wnd<DLG_EACT_MESSAGE>();
                           opened = dialog != nullptr;
                           if (dialog) Press(dialog, 1007);
                         }});
  EXPECT_TRUE(opened);
  EXPECT_EQ(result, 0);
}

TEST_F(DlgEventActTest, StageClearAndGameOverEndAtOnceWithoutParameters) {
  for (int kind : {24, 25}) {
    SCOPED_TRACE(kind);
    cEventAct action;
    action.m_nKind = 3;
    action.m_vInt = {7};
    INT_PTR result = RunIn(0, action, 1, {[kind] { Press(Chooser(), DLG_EVENTACT::ButtonOfKind(kind)); }});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(action.m_nKind, kind);
    EXPECT_TRUE(action.m_vInt.empty());
    EXPECT_TRUE(action.m_vStr.empty());
  }
}

// Kind 26 comes only from files: the chooser stays open on it, and a button
// turns it into that kind with its leading parameters.
TEST_F(DlgEventActTest, KindWithoutAButtonWaitsForAChoice) {
  cEventAct action;
  action.m_nKind = 26;
  action.m_vInt = {25, 6, 7};
  bool chooserOnly = false;
  int shown = -1;
  INT_PTR result = RunIn(0, action, 0,
                         {[&] {
                            chooserOnly = IsWindow(Chooser()) && !Wnd<DLG_EACT_WAIT>();
                            Press(Chooser(), DLG_EVENTACT::ButtonOfKind(3));
                          },
                          [&] {
                            HWND wait = Wnd<DLG_EACT_WAIT>();
                            ASSERT_NE(wait, nullptr);
                            shown = static_cast<int>(GetDlgItemInt(wait, 1315, nullptr, TRUE));
                            Press(wait, 1006);
                          }});
  EXPECT_TRUE(chooserOnly);
  EXPECT_EQ(shown, 25);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(action.m_nKind, 3);
  EXPECT_EQ(Ints(action), (std::vector<int>{25}));
}

}  // namespace
