// The test-play settings dialog edits the shared settings in place and
// writes them on OK only.
#include "datamodel/tables.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_testplay.h"
#include "editor/app/editor_app.h"
#include "platform/core/files.h"
#include "platform/ui/commctrl.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

// Each test starts the editor afresh and exits it afterwards, so the settings dialog is always
// opened from a newly started main window.
class DlgTestPlayTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartEditor());
  }
  void TearDown() override {
    ExitApp();
    EditorTest::TearDown();  // its windows go first, or the class stays registered
    // The class can be unregistered only after the fixture's teardown has destroyed the windows
    // that use it.
    UnregisterClassA(kEditorClassName, nullptr);
  }
  // Reads the live dialog's window, so it is valid only while the dialog is open, that is, inside
  // the idle callbacks.
  static HWND Dialog() { return DLG_TESTPLAY::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  static void Press(int id) { EXPECT_TRUE(harness::ClickControl(Dialog(), id)); }
  // Clears a checked box by clicking it.
  static void Uncheck(int id) {
    // The box must start checked, so that the click turns it off instead of on.
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), id), static_cast<UINT>(BST_CHECKED));
    Press(id);
  }
  static void OpenSettings() { SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_TESTPLAY_SETTINGS, 0); }
};

TEST_F(DlgTestPlayTest, OkStoresAndSavesCancelKeeps) {
  const struct {
    int button;
    int wantAuto;
    int wantTraining;
    bool saved;
  } cases[] = {{1007, 1, 2, false}, {1006, 0, 1, true}};
  for (const auto& c : cases) {
    cTestPlay& settings = TestPlaySettings();
    settings.SetDefault();
    // With the file gone, the load below can succeed only if OK wrote it.
    std::remove("e_data/Testplay.dat");
    // These start opposite to the expected values, so the checks fail if the idle callback never
    // runs.
    bool pathEnabledBefore = true, pathEnabledAfter = false;
    harness::OnIdle([&] {
      pathEnabledBefore = IsWindowEnabled(harness::Control(Dialog(), 1372));
      Uncheck(1373);  // "自動で取得" off
      pathEnabledAfter = IsWindowEnabled(harness::Control(Dialog(), 1372));
      SendMessageA(harness::Control(Dialog(), 1628), CB_SETCURSEL, 1, 0);
      Press(c.button);
    });
    // Returns only after the pressed button has closed the dialog, so the checks below see its
    // final state.
    OpenSettings();
    EXPECT_FALSE(pathEnabledBefore);
    EXPECT_TRUE(pathEnabledAfter);
    EXPECT_EQ(settings.m_bAutoFind, c.wantAuto);
    EXPECT_EQ(settings.m_nTraining, c.wantTraining);
    cTestPlay file;
    EXPECT_EQ(file.LoadFile("e_data\\Testplay.dat"), c.saved ? 1 : 0);
    if (c.saved) {
      EXPECT_EQ(file.m_nTraining, 1);
    }
  }
}

TEST_F(DlgTestPlayTest, BrowseWritesARelativePath) {
  harness::OnIdle([&] {
    Uncheck(1373);
    headless::FileChooserAnswer answer;
    answer.ok = TRUE;
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    answer.folder = current;
    answer.names = {"Game.exe"};
    // Queued before the browse click, so the chooser that the click opens takes this answer.
    headless::QueueFileChooserAnswer(answer);
    Press(1371);
    Press(1006);
  });
  OpenSettings();
  // The chosen file lies in the current directory, so the stored path is relative to it.
  EXPECT_EQ(TestPlaySettings().m_strGamePath, ".\\Game.exe");
  auto calls = headless::FileChooserCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].title, "ゲームプログラムの選択");
  EXPECT_EQ(calls[0].defExt, "exe");
}

}  // namespace
