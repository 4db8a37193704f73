#include "editor/database/prop_database.h"

#include <cerrno>
#include <iterator>
#include <map>

#include "database_fixture.h"
#include "datamodel/database_save.h"
#include "platform/core/files.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/window_service.h"
#include "platform/ui/window_surfaces.h"
#include "reportlog/report_log.h"
#include "tests/support/unfinished_save.h"

namespace {

const char* const kFiles[] = {"CompatiType", "PartyVal", "Picture", "Back",    "CharaAnim", "EffectAnim",
                              "Sound",       "Bgm",      "Help",    "Class",   "Friend",    "Enemy",
                              "Land",        "Skill",    "System",  "WorldMap"};

std::map<std::string, std::string> ReadFiles() {
  std::map<std::string, std::string> files;
  for (const char* name : kFiles)
    files[name] = TempFolder::Read(std::string("data/database/") + name + ".dat");
  return files;
}

using PropDatabaseTest = DatabaseSheetTest;

TEST_F(PropDatabaseTest, OpensWithTablesGrownAndPagesMadeOnFirstShow) {
  Open();
  EXPECT_EQ(g_ClassTable.size(), 2u);
  EXPECT_EQ(harness::WindowText(sheet_->m_hSheet), "データベースの設定");
  ASSERT_EQ(sheet_->m_Pages.size(), 25u);
  HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet_->m_hSheet, PSM_GETTABCONTROL, 0, 0));
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 25);
  auto windows = [&] {
    std::string made;
    for (DLG_CLASS* page : sheet_->m_Pages) made += page->m_hWnd ? '1' : '0';
    return made;
  };
  EXPECT_EQ(windows(), "1000000000000000000000000");
  SendMessageA(sheet_->m_hSheet, PSM_SETCURSEL, 5, 0);
  SendMessageA(sheet_->m_hSheet, PSM_SETCURSEL, 24, 0);
  Pump();
  EXPECT_EQ(windows(), "1000010000000000000000001");
  EXPECT_EQ(Sheet()->GetCurPage(), 24);
  EXPECT_EQ(PROP_DATABASE::TabDialog(0), 111);
  EXPECT_EQ(PROP_DATABASE::TabDialog(24), 208);
}

TEST_F(PropDatabaseTest, ApplyWritesEveryFileWithTheVersionAndTwiceTheSame) {
  Open();
  Fill(IDC_CLASS_NAME, "騎士");
  Press(PSBTN_APPLYNOW);
  auto first = ReadFiles();
  for (const auto& [name, bytes] : first) {
    ASSERT_GE(bytes.size(), 4u) << name;
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xE6\x00\x00\x00", 4)) << name;
  }
  // Class.dat: the count, then entry 1 carries its index and the typed name.
  EXPECT_EQ(first["Class"].substr(4, 4), std::string("\x02\x00\x00\x00", 4));
  EXPECT_EQ(g_ClassTable[1].m_strName, "騎士");
  EXPECT_EQ(g_ClassTable[1].m_nId, 1);
  EXPECT_NE(first["Class"].find(std::string("\x05\x00\x00\x00騎士\0", 9)), std::string::npos);
  SendMessageA(sheet_->m_hSheet, PSM_APPLY, 0, 0);
  Pump();
  EXPECT_EQ(ReadFiles(), first);
  EXPECT_NE(sheet_, nullptr);
}

// Alt+A presses 適用(&A) whatever control of the page has the focus (an
// edit, a list): the keys come as a keyboard gives them, through the
// editor's loop, which asks the page's dialog keys first.
TEST_F(PropDatabaseTest, AltAndTheApplyLetterApplyWhateverControlHasTheFocus) {
  for (int focus : {IDC_CLASS_NAME, IDC_CLASS_LIST}) {
    SCOPED_TRACE(focus);
    Open();
    Fill(IDC_CLASS_NAME, "騎士");
    HWND apply = GetDlgItem(sheet_->m_hSheet, ID_APPLY_NOW);
    ASSERT_TRUE(IsWindowEnabled(apply));
    SetFocus(harness::Control(Target(), focus));
    PressAltKey('A', [this] { Pump(); });
    EXPECT_EQ(g_ClassTable[1].m_strName, "騎士");
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_NE(sheet_, nullptr);
    Close();
  }
}

TEST_F(PropDatabaseTest, CancelKeepsTheLastApplyAndClosesTheSheet) {
  Open();
  Fill(IDC_CLASS_NAME, "騎士");
  Press(PSBTN_APPLYNOW);
  const std::string saved = TempFolder::Read("data/database/Class.dat");
  Fill(IDC_CLASS_NAME, "僧侶");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(g_ClassTable[1].m_strName, "騎士");
  EXPECT_EQ(TempFolder::Read("data/database/Class.dat"), saved);
}

TEST_F(PropDatabaseTest, PageNeverShownLeavesItsTableButItsFileIsWritten) {
  g_LandTable.resize(3);
  g_LandTable[2].m_strName = "沼";
  Open();
  Press(PSBTN_OK);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(closed_, 1);
  ASSERT_EQ(g_LandTable.size(), 3u);
  EXPECT_EQ(g_LandTable[2].m_strName, "沼");
  EXPECT_NE(TempFolder::Read("data/database/Land.dat").find("沼"), std::string::npos);
}

TEST_F(PropDatabaseTest, FailedSaveNamesTheFileAndKeepsTheSheetOpen) {
  std::filesystem::create_directories("data/database/Class.dat");
  Open();
  headless::QueueMessageBoxAnswer(IDOK);
  Press(PSBTN_OK);
  ASSERT_NE(sheet_, nullptr);
  EXPECT_TRUE(IsWindow(sheet_->m_hSheet));
  auto calls = headless::MessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text,
            "data\\database\\Class.dat の保存に失敗しました！\n書き込みが許可されていません。");
  // One save: no file is written, neither before nor after the failing one.
  EXPECT_FALSE(TempFolder::Exists("data/database/CompatiType.dat"));
  EXPECT_FALSE(TempFolder::Exists("data/database/WorldMap.dat"));
  EXPECT_FALSE(TempFolder::Exists("data/database/Friend.dat"));
}

// An Apply whose files could not all be written leaves what it applied
// unsaved: the sheet holds it for the session's end until a save writes
// every file, whichever page it came from.
TEST_F(PropDatabaseTest, AFailedSaveIsHeldUntilASaveWritesEveryFile) {
  const struct {
    const char* what;
    int tab;
    int id;
  } cases[] = {{"class renamed", 0, IDC_CLASS_NAME}, {"game renamed", 15, 1003}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("data/database/Class.dat");
    std::filesystem::create_directories("data/database/Class.dat");
    Open();
    ShowTab(c.tab);
    Fill(c.id, "騎士");
    EXPECT_TRUE(sheet_->HoldsEdits());
    headless::QueueMessageBoxAnswer(IDOK);
    Press(PSBTN_APPLYNOW);
    ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
    EXPECT_TRUE(sheet_->HasUnappliedChanges());
    EXPECT_TRUE(sheet_->HoldsEdits());
    std::filesystem::remove("data/database/Class.dat");
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(headless::MessageBoxCalls().size(), 1u);
    EXPECT_FALSE(sheet_->HasUnappliedChanges());
    EXPECT_FALSE(sheet_->HoldsEdits());
    Close();
  }
}

// The folder of the tables removed while the sheet is open: the box gives
// the cause in words.
TEST_F(PropDatabaseTest, SaveIntoAFolderThatHasGoneSaysSo) {
  Open();
  std::filesystem::remove_all("data/database");
  headless::QueueMessageBoxAnswer(IDOK);
  Press(PSBTN_OK);
  auto calls = headless::MessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text,
            "data\\database\\CompatiType.dat の保存に失敗しました！\nフォルダが見つかりません。");
  EXPECT_FALSE(std::filesystem::exists("data/database"));
}

// The box that reports a failed save is the top window, owned by the sheet,
// and has been painted before it waits for an answer.
TEST_F(PropDatabaseTest, SaveErrorBoxIsShownAboveTheSheetAndPainted) {
  std::filesystem::create_directories("data/database/Class.dat");
  // The real boxes and window services, as the editor's display has them.
  ui::InstallWindowSurfaces();
  ui::InstallWindowService();
  ui::MessageBoxDialog boxes;
  SetMessageBoxService(&boxes);
  Open();
  HWND box = nullptr, top = nullptr, owner = nullptr;
  BOOL pending = TRUE;
  COLORREF face = CLR_INVALID;
  harness::OnIdle([&] {
    box = GetActiveWindow();
    top = GetWindow(sheet_->m_hSheet, GW_HWNDFIRST);
    owner = GetWindow(box, GW_OWNER);
    pending = GetUpdateRect(box, nullptr, FALSE);
    auto surface = ui::CurrentWindowSurfaces()->PeekSurface(box);
    // Near the bottom left corner, inside the frame: the box's face.
    if (surface && surface->width > 8 && surface->height > 8) {
      const uint32_t pixel = surface->pixels[static_cast<size_t>(surface->width * (surface->height - 6) + 6)];
      face = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    harness::ClickControl(box, IDOK);
  });
  Press(PSBTN_OK);
  SetMessageBoxService(nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box, sheet_->m_hSheet);
  EXPECT_EQ(top, box);
  EXPECT_EQ(owner, sheet_->m_hSheet);
  EXPECT_FALSE(pending);
  EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
}

// A failed save is told in the report log as in its box; the box opens
// once the save's staged files are gone, so that a kill while it is open
// leaves none.
TEST_F(PropDatabaseTest, FailedSaveIsLoggedAndLeavesNoStagedFileWhileItsBoxIsOpen) {
  ASSERT_EQ(CreateLogFile("Report_Editor.txt"), 1);
  std::filesystem::create_directories("data/database/Class.dat");
  ui::InstallWindowSurfaces();
  ui::InstallWindowService();
  ui::MessageBoxDialog boxes;
  SetMessageBoxService(&boxes);
  Open();
  std::vector<std::string> inFolder;
  std::string text;
  harness::OnIdle([&] {
    HWND box = GetActiveWindow();
    text = harness::ControlText(box, ui::kMessageBoxTextId);
    for (const auto& entry : std::filesystem::directory_iterator("data/database"))
      inFolder.push_back(entry.path().filename().string());
    harness::ClickControl(box, IDOK);
  });
  Press(PSBTN_OK);
  SetMessageBoxService(nullptr);
  EXPECT_EQ(text, "data\\database\\Class.dat の保存に失敗しました！\n書き込みが許可されていません。");
  EXPECT_EQ(inFolder, std::vector<std::string>{"Class.dat"}) << "staged files left while the box is open";
  EXPECT_NE(TempFolder::Read("Report_Editor.txt")
                .find("data\\database\\Class.dat の保存に失敗しました！\r\n書き込みが許可されていません。\r\n"),
            std::string::npos)
      << "not in the report log";
}

// The disk fills up in the middle of the tables: every file keeps its last
// save, so that the tables never disagree, and the failing file is named.
TEST_F(PropDatabaseTest, SaveFailingPartWayKeepsEveryFileOfTheLastSave) {
  Open();
  Fill(IDC_CLASS_NAME, "騎士");
  Press(PSBTN_APPLYNOW);
  const auto last = ReadFiles();
  // The bytes written before Friend.dat: the database files and Class.dat.
  long long before = 0;
  for (const char* name : kFiles) {
    if (std::string(name) == "Friend") break;
    before += static_cast<long long>(last.at(name).size());
  }
  Fill(IDC_CLASS_NAME, "僧侶");  // as long as the last name
  headless::QueueMessageBoxAnswer(IDOK);
  SimulateWriteFailureAfter(before + 8);
  Press(PSBTN_APPLYNOW);
  SimulateWriteFailureAfter(-1);
  auto calls = headless::MessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text,
            "data\\database\\Friend.dat の保存に失敗しました！\nディスクの空き容量が足りません。");
  EXPECT_EQ(ReadFiles(), last);
  EXPECT_EQ(TempFolder::CountEntries("data/database"),
            static_cast<int>(std::size(kFiles)));  // no temporaries
  Press(PSBTN_APPLYNOW);
  EXPECT_NE(TempFolder::Read("data/database/Class.dat").find("僧侶"), std::string::npos);
}

// A table that cannot be renamed into place is named in the box; the files
// after it follow when the project is next opened, so that every table is
// of the same save.
TEST_F(PropDatabaseTest, TableFailingToGoInPlaceIsNamedAndFollowsAtTheNextOpen) {
  Open();
  Fill(IDC_CLASS_NAME, "騎士");
  Press(PSBTN_APPLYNOW);
  const auto last = ReadFiles();
  Fill(IDC_CLASS_NAME, "僧侶");
  headless::QueueMessageBoxAnswer(IDOK);
  SimulateRenameFailure(10, EIO);  // the tenth file: Class.dat
  Press(PSBTN_APPLYNOW);
  auto calls = headless::MessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "data\\database\\Class.dat の保存に失敗しました！\nエラー 29 が起きました。");
  EXPECT_EQ(ReadFiles()["Class"], last.at("Class"));
  EXPECT_EQ(FinishDatabaseSave(), 1);
  const auto saved = ReadFiles();
  EXPECT_NE(saved.at("Class").find("僧侶"), std::string::npos);
  EXPECT_EQ(TempFolder::CountEntries("data/database"), static_cast<int>(std::size(kFiles)));
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(ReadFiles(), saved);
}

// An earlier save that cannot be finished keeps every later one out: the box
// names its record and the cause, not a table; once the cause is gone, the
// next save finishes it and goes through.
TEST_F(PropDatabaseTest, SaveKeptOutByAnUnfinishedSaveNamesItsRecordAndCause) {
  Open();
  for (const UnfinishedSave& c : kUnfinishedSaves) {
    SCOPED_TRACE(c.what);
    Fill(IDC_CLASS_NAME, "騎士");
    Press(PSBTN_APPLYNOW);
    Fill(IDC_CLASS_NAME, "僧侶");
    headless::QueueMessageBoxAnswer(IDOK);
    SimulateRenameFailure(10, EIO);  // Class.dat and the files after it wait in the record
    Press(PSBTN_APPLYNOW);
    const std::string record = TempFolder::Read("data/database/.cvcommit");
    const auto waiting = ReadFiles();
    if (c.planted) {
      TempFolder::Write("data/database/.cvcommit", PlantedRecordFor("Class.dat"));
    }
    const size_t shown = headless::MessageBoxCalls().size();
    headless::QueueMessageBoxAnswer(IDOK);
    Fill(IDC_CLASS_NAME, "魔導");
    if (!c.planted) SimulateRenameFailure(1, EROFS);
    Press(PSBTN_APPLYNOW);
    SimulateRenameFailure(0, 0);
    auto calls = headless::MessageBoxCalls();
    ASSERT_EQ(calls.size(), shown + 1);
    EXPECT_EQ(calls.back().text,
              std::string("data\\database の保存に失敗しました！\n中断された保存（data\\database\\.cvcommit）"
                          "を完了できません。\n") +
                  c.why);
    EXPECT_EQ(ReadFiles(), waiting);
    if (c.planted) TempFolder::Write("data/database/.cvcommit", record);
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(headless::MessageBoxCalls().size(), shown + 1);
    EXPECT_NE(TempFolder::Read("data/database/Class.dat").find("魔導"), std::string::npos);
    EXPECT_FALSE(TempFolder::Exists("data/database/.cvcommit"));
    EXPECT_EQ(TempFolder::CountEntries("data/database"), static_cast<int>(std::size(kFiles)));
  }
}

// A save brings every ally and enemy record into line with the tables it
// names (the class's level cap, the growth tables sized to it) and stores
// each record's index as its id, the blank record 0 included.
TEST_F(PropDatabaseTest, SaveBringsTheCharactersIntoLineWithTheirClass) {
  g_FriendTable.resize(2);
  g_FriendTable[1].m_strName = "アレン";
  g_EnemyTable.resize(2);
  Open();
  ShowTab(1);  // the character pages store their tables on Apply once shown
  ShowTab(2);
  ShowTab(0);
  Fill(1053, "99");  // the class's level cap
  Press(PSBTN_APPLYNOW);
  // Read without classes, so the load itself derives nothing.
  const VECTOR_CLASS<cClass> classes = g_ClassTable;
  g_ClassTable.clear();
  VECTOR_CLASS<cFriend> allies;
  VECTOR_CLASS<cEnemy> enemies;
  const int alliesRead = LoadTableFile(allies, "data\\database\\Friend.dat");
  const int enemiesRead = LoadTableFile(enemies, "data\\database\\Enemy.dat");
  g_ClassTable = classes;
  ASSERT_EQ(alliesRead, 1);
  ASSERT_EQ(enemiesRead, 1);
  ASSERT_EQ(allies.size(), 2u);
  ASSERT_EQ(enemies.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(allies[i].m_nMaxLevel, 99) << i;
    EXPECT_EQ(enemies[i].m_nMaxLevel, 99) << i;
    EXPECT_EQ(allies[i].m_aGrowthPlan[0].size(), 99u) << i;
    EXPECT_EQ(allies[i].m_nId, static_cast<int>(i));
    EXPECT_EQ(enemies[i].m_nId, static_cast<int>(i));
  }
  EXPECT_EQ(g_FriendTable[1].m_nMaxLevel, 99);
}

}  // namespace
