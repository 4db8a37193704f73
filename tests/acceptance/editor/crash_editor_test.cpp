// The editor killed while it saves its project: a child run of this program
// starts the editor in a copy of the bundled game, renames an entry on the
// class page and one on the terrain page of the database sheet and presses
// OK, which saves the database files as one; it dies at a chosen point of
// that save. The editor started again finishes or drops the interrupted
// save before it reads the project: every file under data\ is then of the
// old save, or every one of the new, and the project loads without a
// message.
#include <filesystem>
#include <string>

#include "datamodel/land.h"
#include "datamodel/tables.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_app.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/dlg_dbland.h"
#include "editor/database/prop_database.h"
#include "platform/ui/commctrl.h"
#include "tests/acceptance/crash_shim/crash_child.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

const char kChildTest[] = "CrashEditorChild.DISABLED_RenamesEntriesAndSavesTheDatabase";
const char kClassName[] = "剣聖";
const char kLandName[] = "湿地";
constexpr int kLandTab = 5;

// The whole editor in this process, closed after the test.
class RunningEditor : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorClass(nullptr);
  }
  void TearDown() override {
    if (g_bProjectLoaded) ExitApp();
    EditorTest::TearDown();  // its windows go first, or the class stays registered
    UnregisterClassA(kEditorClassName, nullptr);
  }
};

using CrashEditorChild = RunningEditor;

// Whether an entry of the table carries the name.
template <class Table>
bool Named(const Table& table, const std::string& name) {
  for (const auto& entry : table)
    if (entry.m_strName == name) return true;
  return false;
}

// Row 1 of a page's list picked with the mouse, and a new name typed.
void Rename(int tab, int list, int nameEdit, const std::string& name) {
  auto* sheet = static_cast<PROP_DATABASE*>(g_lpDatabaseSheet);
  SendMessageA(sheet->m_hSheet, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
  harness::Pump();
  HWND page = sheet->Page(tab)->Dialog()->GetHwnd();
  HWND box = harness::Control(page, list);
  RECT row{};
  ASSERT_NE(SendMessageA(box, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)), LB_ERR);
  harness::Click(box, row.left + 4, (row.top + row.bottom) / 2);
  harness::Pump();
  HWND edit = harness::Control(page, nameEdit);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  harness::TypeText(name);
  harness::Pump();
}

// The child's part: in the folder it is given, two entries renamed and the
// sheet closed with OK.
TEST_F(CrashEditorChild, DISABLED_RenamesEntriesAndSavesTheDatabase) {
  const std::string folder = crash::ChildFolder();
  if (folder.empty()) GTEST_SKIP() << "runs only as a child of the crash test";
  fs::current_path(folder);
  ASSERT_TRUE(InitApp());
  harness::Pump();
  ASSERT_TRUE(harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_DATABASE));
  harness::Pump();
  ASSERT_NE(g_lpDatabaseSheet, nullptr);
  Rename(0, IDC_CLASS_LIST, IDC_CLASS_NAME, kClassName);
  Rename(kLandTab, IDC_LAND_LIST, IDC_LAND_NAME, kLandName);
  ASSERT_TRUE(harness::ClickControl(g_lpDatabaseSheet->m_hSheet, IDOK));
  harness::Pump();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  EXPECT_TRUE(Named(g_ClassTable, kClassName));
  EXPECT_TRUE(Named(g_LandTable, kLandName));
}

// A kill point and whether the next start finds the new save.
struct EditorKill {
  crash::KillPoint point;
  bool isNew = false;
};

void PrintTo(const EditorKill& kill, std::ostream* out) { *out << kill.point.name; }

// The project before (old) and after a save run to its end (made).
class CrashEditorTest : public RunningEditor, public ::testing::WithParamInterface<EditorKill> {
 protected:
  static void SetUpTestSuite() {
    char templ[] = "/tmp/cv_crash_editor_XXXXXX";
    setUpError_ = mkdtemp(templ) ? "" : "no temporary folder";
    if (!setUpError_.empty()) return;
    root_ = templ;
    fs::copy(CV_DEFAULT_GAME_DIR, root_ / "old", fs::copy_options::recursive);
    fs::copy(root_ / "old/default", root_ / "old/data", fs::copy_options::recursive);
    old_ = crash::ReadTree(root_ / "old/data");
    fs::copy(root_ / "old", root_ / "made", fs::copy_options::recursive);
    const crash::ChildEnd end = crash::RunChild(kChildTest, (root_ / "made").string(), {});
    if (end.exitCode != 0) setUpError_ = "the save without a kill ended with " + std::to_string(end.exitCode);
    made_ = crash::ReadTree(root_ / "made/data");
  }
  static void TearDownTestSuite() {
    if (!root_.empty()) fs::remove_all(root_);
    root_.clear();
  }
  static bool Changed(const std::string& file) {
    return old_.count(file) && made_.count(file) && old_.at(file) != made_.at(file);
  }

  static inline fs::path root_;
  static inline std::string setUpError_;
  static inline crash::Tree old_, made_;
};

const char kClassFile[] = "database/Class.dat";
const char kLandFile[] = "database/Land.dat";

TEST_P(CrashEditorTest, KilledInTheProjectSaveTheEditorLeavesWholeFilesAndStartsAgain) {
  ASSERT_EQ(setUpError_, "");
  ASSERT_TRUE(Changed(kClassFile));
  ASSERT_TRUE(Changed(kLandFile));
  const EditorKill& kill = GetParam();
  const fs::path dir = root_ / kill.point.name;
  fs::copy(root_ / "old", dir, fs::copy_options::recursive);
  ASSERT_TRUE(crash::RunChild(kChildTest, dir.string(), kill.point).killed)
      << "the kill point was never reached";

  fs::current_path(dir);
  ASSERT_TRUE(InitApp());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  const crash::Tree after = crash::ReadTree(dir / "data");
  EXPECT_EQ(crash::FirstMixedFile(old_, made_, after), "");  // a commit record left over fails here too
  EXPECT_EQ(crash::WhichSave(old_, made_, after), kill.isNew ? "new" : "old");
  EXPECT_EQ(Named(g_ClassTable, kClassName), kill.isNew);
  EXPECT_EQ(Named(g_LandTable, kLandName), kill.isNew);
}

// Every file of the database is written to its temporary first (Class.dat
// before Land.dat); then the commit record (".cvcommit") is written and
// flushed with its folder, every file renamed into place in the same
// order, the folder flushed again and the record removed. A file's writes
// go to its temporary, whose name holds the file's; only its rename names
// "database/Class.dat" itself. From the record's flush on, the save is
// made.
INSTANTIATE_TEST_SUITE_P(KillPoints, CrashEditorTest,
                         ::testing::Values(EditorKill{{"first_write", "database/", 1}, false},
                                           EditorKill{{"land_write", "Land.dat", 1}, false},
                                           EditorKill{{"land_flush", "Land.dat", 2}, false},
                                           EditorKill{{"record_write", ".cvcommit", 1}, false},
                                           EditorKill{{"record_flush", ".cvcommit", 2}, true},
                                           EditorKill{{"record_folder_flush", "data/database$", 1}, true},
                                           EditorKill{{"first_rename", "/CompatiType.dat", 1}, true},
                                           EditorKill{{"class_rename", "/Class.dat", 1}, true},
                                           EditorKill{{"land_rename", "/Land.dat", 1}, true},
                                           EditorKill{{"last_rename", "/WorldMap.dat", 1}, true},
                                           EditorKill{{"folder_flush", "data/database$", 2}, true},
                                           EditorKill{{"record_removal", ".cvcommit", 3}, true}),
                         [](const auto& info) { return info.param.point.name; });

}  // namespace
