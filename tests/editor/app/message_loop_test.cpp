// The editor's idle step: its frame clock while the database sheet shows an
// animation page or the skill sheet is open, the previews it drives, and
// the window it gives the focus back to.
#include "editor/app/message_loop.h"

#include "datamodel/anim.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_app.h"
#include "editor/app/view_main.h"
#include "editor/database/dlg_db_charaanim.h"
#include "editor/database/dlg_dbskilllist.h"
#include "editor/database/preview_anim.h"
#include "editor/database/prop_database.h"
#include "platform/ui/commctrl.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

class MessageLoopTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    harness::Pump();
    ASSERT_TRUE(harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_DATABASE));
    harness::Pump();
    ASSERT_NE(g_lpDatabaseSheet, nullptr);
  }
  void TearDown() override {
    EndEditor();
    EditorTest::TearDown();
  }
  static PROP_DATABASE* Sheet() { return static_cast<PROP_DATABASE*>(g_lpDatabaseSheet); }
  static void ShowTab(int tab) {
    SendMessageA(Sheet()->m_hSheet, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    harness::Pump();
  }
  // One idle pass; the milliseconds it took on the virtual clock.
  static DWORD Pass() {
    const DWORD before = timeGetTime();
    IdleProc();
    return timeGetTime() - before;
  }
  // A pass on a tab without a frame clock: a message ends its wait.
  static DWORD PassWithMessage() {
    PostMessageA(g_lpMainDlg->GetHwnd(), WM_NULL, 0, 0);
    const DWORD taken = Pass();
    harness::Pump();
    return taken;
  }
};

// On tab 7 a pass takes one 50 ms frame and steps the preview twice (the
// page's own idle step and the sheet's); on another tab the step waits for
// a message and only the shown page's idle step ticks.
TEST_F(MessageLoopTest, AnimationTabsRunTwentyFramesASecondAndStepThePreview) {
  ShowTab(PROP_DATABASE::kCharaAnimTab);
  Pass();  // the first frame is due at once
  EXPECT_EQ(g_nDatabasePage, 7);
  cCharaAnimPat slow;
  slow.m_vFrame[0].m_nTime = 1000;
  BuildCharaAnimSequence(slow);
  const int ticks = PreviewAnim().tick();
  EXPECT_EQ(Pass(), 50u);
  EXPECT_EQ(Pass(), 50u);
  EXPECT_EQ(PreviewAnim().tick(), ticks + 4);
  ShowTab(0);
  EXPECT_EQ(PassWithMessage(), 0u);
  EXPECT_EQ(g_nDatabasePage, 0);
  EXPECT_EQ(PreviewAnim().tick(), ticks + 5);
}

TEST_F(MessageLoopTest, TheOpenSkillSheetKeepsTheFrameClock) {
  ShowTab(PROP_DATABASE::kSkillListTab);
  EXPECT_EQ(PassWithMessage(), 0u);
  HWND page = Sheet()->Page(PROP_DATABASE::kSkillListTab)->Dialog()->GetHwnd();
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SKILLLIST_SKILLS, BN_CLICKED), 0);
  harness::Pump();
  ASSERT_NE(Sheet()->SkillSheet(), nullptr);
  Pass();
  EXPECT_EQ(g_lpSkillSheet, Sheet()->SkillSheet());
  EXPECT_EQ(Pass(), 50u);
}

class FocusRestoreTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    harness::Pump();
  }
  void TearDown() override {
    EndEditor();
    EditorTest::TearDown();
  }
};

// Coming back to the editor gives the focus to the window of the group in
// front: the world-map editor while it is open.
TEST_F(FocusRestoreTest, ReturningToTheEditorFocusesTheWorldMapEditorWhileItIsOpen) {
  ASSERT_TRUE(harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_WORLDMAP));
  harness::Pump();
  DLG_WORLDMAP* world = DLG_WORLDMAP::Instance::s_lpInstance;
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(g_ViewMain.WindowGroup, 2);
  SetFocus(nullptr);
  SendMessageA(g_ViewMain.GetHwnd(), WM_ACTIVATEAPP, 0, 1);
  SendMessageA(g_ViewMain.GetHwnd(), WM_ACTIVATEAPP, 1, 1);
  PostMessageA(world->GetHwnd(), WM_NULL, 0, 0);
  IdleProc();
  harness::Pump();
  HWND focus = GetFocus();
  EXPECT_TRUE(focus == world->GetHwnd() || IsChild(world->GetHwnd(), focus));
}

}  // namespace
