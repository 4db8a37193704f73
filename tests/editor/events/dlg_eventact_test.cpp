// The action chooser: its buttons in the initial event, the kinds without a
// dialog, and an action of a kind that has no button.
#include "editor/events/dlg_eventact.h"

#include "datamodel/label_tables.h"
#include "editor/events/action_launchers.h"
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

// What the kind dialog open on top of the chooser holds, then Cancel or OK.
bool HeldByKindDialog(cEventAct& action, int kind, int isNew, int end, const Edit& edit = nullptr) {
  bool opened = false, held = false;
  RunChooser(action, kind, isNew, {[&] {
               DLG_CLASS* dialog = DLG_CLASS::InnermostModal();
               opened = dialog && dialog != DLG_EVENTACT::Instance::s_lpInstance.Dialog();
               if (!opened) return;
               if (edit) edit(dialog->GetHwnd());
               held = DLG_CLASS::ModalHoldsEdits();
               Press(dialog->GetHwnd(), end);
             }});
  EXPECT_TRUE(opened);
  return held;
}

// Every kind's dialog left as it came holds no edits, so the session's end
// may close it: a new action (its button pressed, its values written), the
// same action opened again (the chooser presses its button itself), and an
// action of zeros opened.
TEST_F(DlgEventActTest, AKindDialogLeftAsItCameHoldsNoEdits) {
  for (int kind = 1; kind < kEventActKinds; ++kind) {
    if (!ActionLauncherOf(kind)) continue;
    SCOPED_TRACE(g_aEventActInfo[kind].name);
    cEventAct action;
    EXPECT_FALSE(HeldByKindDialog(action, kind, 1, 1006)) << "new";
    EXPECT_FALSE(HeldByKindDialog(action, kind, 0, 1007)) << "opened again";
    cEventAct zeros;
    zeros.m_nKind = kind;
    EXPECT_FALSE(HeldByKindDialog(zeros, kind, 0, 1007)) << "zeros";
  }
}

// A value typed into a kind's dialog is an edit; typed back to what it was,
// it is none.
TEST_F(DlgEventActTest, AKindDialogHoldsWhatDiffersFromTheAction) {
  const struct {
    const char* what;
    int kind;
    int id;
    std::vector<std::string> typed;
    bool held;
  } cases[] = {
      {"wait changed", 3, 1315, {"25"}, true},
      {"wait changed and back", 3, 1315, {"25", "10"}, false},
      {"message text", 1, 1268, {"x"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cEventAct action;
    action.m_nKind = c.kind;
    if (c.kind == 3) action.m_vInt = {10};
    EXPECT_EQ(HeldByKindDialog(action, c.kind, 0, 1007,
                               [&](HWND dialog) {
                                 for (const std::string& text : c.typed) TypeInto(dialog, c.id, text);
                               }),
              c.held);
  }
}

}  // namespace
