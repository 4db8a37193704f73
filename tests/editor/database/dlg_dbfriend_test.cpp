/*
 * Tests the ally tab (tab 1). The fixture seeds classes 1 and 2 and allies A, B and C; A has
 * random flags off and learnable skills at levels 3 and 8. Tests use the ally list and the
 * learnable-skill sub-list through buttons, keys and a context menu, and answer DLG_LEARNSKILL's
 * modal dialog with ThroughDialog. They check defaults, enable rules, the list's limit, and class
 * and name lists refreshed after an Apply from another tab. Apply writes g_FriendTable and
 * Friend.dat.
 */
#include "editor/database/dlg_dbfriend.h"

#include <functional>

#include "database_fixture.h"

namespace {

constexpr int kApplyButton = 0x3021;

cLearnSkill Learn(int list, int skill, int level) {
  cLearnSkill entry;
  entry.m_nList = list;
  entry.m_nSkill = skill;
  entry.m_nLevel = level;
  return entry;
}

// Allies A (two learnable skills, random flags off), B and C; classes 1
// "戦士" (10 x (stat + 1)) and 2 "魔法使い".
class DlgDbFriendTest : public DatabaseSheetTest {
 public:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    g_ClassTable.resize(3);
    g_ClassTable[1].m_strName = "戦士";
    g_ClassTable[2].m_strName = "魔法使い";
    for (int i = 0; i < kStatCount; ++i) g_ClassTable[1].m_aInitStat[i] = 10 * (i + 1);
    g_FriendTable.resize(4);
    const char* names[] = {"", "A", "B", "C"};
    for (int i = 0; i < 4; ++i) g_FriendTable[static_cast<size_t>(i)].m_strName = names[i];
    cFriend& a = g_FriendTable[1];
    // With the flags off, each enable test starts from clear boxes. A reset ally has them on
    // again.
    a.m_bRandomName = a.m_bRandomGrowth = a.m_bRandomSkill = 0;
    // Levels reads "3,8,", and the rows show "LV3 斬-一閃" and "LV8 突-連突".
    a.m_aLearnSkill = {Learn(0, 1, 3), Learn(0, 2, 8)};
  }
  void OpenAllies() {
    Open();
    ShowTab(1);
  }
  DLG_DBFRIEND* Page() { return static_cast<DLG_DBFRIEND*>(Sheet()->Page(1)); }
  const cFriend& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
  std::string Levels(int ally) {
    std::string levels;
    for (const cLearnSkill& s : Work(ally).m_aLearnSkill) levels += std::to_string(s.m_nLevel) + ",";
    return levels;
  }
  // The sheet's Apply button is enabled once a page reports a change.
  bool SheetChanged() { return IsWindowEnabled(GetDlgItem(sheet_->m_hSheet, kApplyButton)); }
  static HWND LearnDialog() { return DLG_LEARNSKILL::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  // Presses a button of the learnable-skill list; the dialog, if it opens,
  // gets the level typed and ends with end.
  bool ThroughDialog(int button, const char* level, int end) {
    opened_ = false;
    harness::OnIdle([this, level, end] {
      opened_ = true;
      SetFocus(GetDlgItem(LearnDialog(), IDC_LEARN_LEVEL));
      SendDlgItemMessageA(LearnDialog(), IDC_LEARN_LEVEL, EM_SETSEL, 0, -1);
      harness::TypeText(level);
      SendMessageA(LearnDialog(), WM_COMMAND, static_cast<WPARAM>(end), 0);
    });
    Command(button, BN_CLICKED);
    return opened_;
  }
  bool opened_ = false;
};

TEST_F(DlgDbFriendTest, OpensOnTheFirstAllyWithItsListsAndReferenceStats) {
  OpenAllies();
  // Three allies plus the append line; the learn list likewise has two entries plus one.
  EXPECT_EQ(Rows(IDC_FRIEND_LIST), 4);
  EXPECT_EQ(Row(IDC_FRIEND_LIST, 0), "1 A");
  EXPECT_EQ(harness::ControlText(Target(), IDC_CHARA_NAME), "A");
  HWND classes = harness::Control(Target(), IDC_CHARA_CLASS);
  EXPECT_EQ(SendMessageA(classes, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(harness::ControlText(Target(), IDC_CHARA_CLASS), "001 戦士");
  EXPECT_EQ(SendDlgItemMessageA(Target(), IDC_FRIEND_RANDOM_LIST, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Rows(IDC_FRIEND_LEARN_LIST), 3);
  EXPECT_EQ(Row(IDC_FRIEND_LEARN_LIST, 0), "LV3 斬-一閃");
  EXPECT_EQ(Row(IDC_FRIEND_LEARN_LIST, 1), "LV8 突-連突");
  // Class 1's stats show unscaled: stat 0 is " 10" and stat 8 is " 90".
  EXPECT_EQ(harness::ControlText(Target(), kOwnStatLabels[0]), " 10");
  EXPECT_EQ(harness::ControlText(Target(), kClassStatLabels[8]), " 90");
  // An own initial value moves the own column only.
  Fill(1036, "55");
  EXPECT_EQ(harness::ControlText(Target(), kOwnStatLabels[0]), " 55");
  EXPECT_EQ(harness::ControlText(Target(), kClassStatLabels[0]), " 10");
  EXPECT_EQ(Work(1).m_aInitStat[0], 55);
}

TEST_F(DlgDbFriendTest, NewAndClearGiveAllyDefaultsAndDeleteMeansClear) {
  const struct {
    const char* name;
    std::function<void(DlgDbFriendTest&)> act;
    size_t size;
    int reset;
  } cases[] = {
      {"new button", [](DlgDbFriendTest& t) { t.Command(IDC_DB_NEW, BN_CLICKED); }, 5, 4},
      {"clear button", [](DlgDbFriendTest& t) { t.Command(IDC_DB_CLEAR, BN_CLICKED); }, 4, 1},
      {"delete key", [](DlgDbFriendTest& t) { t.Key(VK_DELETE); }, 4, 1},
      {"clear menu", [](DlgDbFriendTest& t) { t.Command(40081); }, 4, 1},
  };
  for (const auto& c : cases) {
    OpenAllies();
    Select(IDC_FRIEND_LIST, 0);
    c.act(*this);
    ASSERT_EQ(Page()->m_vWork.size(), c.size) << c.name;
    const cFriend& reset = Work(c.reset);
    EXPECT_TRUE(Equal(reset, cFriend())) << c.name;
    EXPECT_EQ(reset.m_bRandomName + reset.m_bRandomGrowth + reset.m_bRandomSkill, 3) << c.name;
    EXPECT_EQ(reset.m_bInShop + reset.m_bHireAgain + reset.m_bRegenerate, 3) << c.name;
    EXPECT_EQ(reset.m_bRandomSense + reset.m_bNoRelease, 0) << c.name;
    EXPECT_EQ(IsDlgButtonChecked(Target(), IDC_CHARA_RANDOM_NAME), BST_CHECKED) << c.name;
    EXPECT_EQ(Rows(IDC_FRIEND_LEARN_LIST), 1) << c.name;
    EXPECT_TRUE(SheetChanged()) << c.name;
    Close();
  }
}

TEST_F(DlgDbFriendTest, EnableRulesFollowTheCheckBoxesOnScreen) {
  const struct {
    bool randomName, randomGrowth;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    OpenAllies();
    if (c.randomName) Click(IDC_CHARA_RANDOM_NAME);
    if (c.randomGrowth) Click(IDC_CHARA_RANDOM_GROWTH);
    EXPECT_EQ(Enabled(IDC_FRIEND_RANDOM_LIST), c.randomName);
    EXPECT_EQ(Enabled(IDC_FRIEND_TIMING), !c.randomGrowth);
    EXPECT_EQ(Enabled(IDC_FRIEND_TIMING_SPIN), !c.randomGrowth);
    EXPECT_EQ(Work(1).m_bRandomName, c.randomName ? 1 : 0);
    EXPECT_EQ(Work(1).m_bRandomGrowth, c.randomGrowth ? 1 : 0);
    Close();
  }
}

TEST_F(DlgDbFriendTest, LearnableSkillsInsertEditAndCancelThroughTheDialog) {
  const struct {
    const char* name;
    int row;
    int button;
    int end;
    const char* levels;
    int caret;
  } cases[] = {
      {"insert ok", 1, IDC_FRIEND_LEARN_INSERT, 1006, "3,12,8,", 2},
      {"insert cancel", 1, IDC_FRIEND_LEARN_INSERT, 1007, "3,8,", 1},
      {"insert at the append line", 2, IDC_FRIEND_LEARN_INSERT, 1006, "3,8,12,", 3},
      {"edit ok", 1, IDC_FRIEND_LEARN_EDIT, 1006, "3,12,", 1},
      {"edit cancel", 1, IDC_FRIEND_LEARN_EDIT, 1007, "3,8,", 1},
  };
  for (const auto& c : cases) {
    OpenAllies();
    Select(IDC_FRIEND_LEARN_LIST, c.row);
    EXPECT_TRUE(ThroughDialog(c.button, "12", c.end)) << c.name;
    EXPECT_EQ(Levels(1), c.levels) << c.name;
    EXPECT_EQ(SendDlgItemMessageA(Target(), IDC_FRIEND_LEARN_LIST, LB_GETCARETINDEX, 0, 0), c.caret)
        << c.name;
    // The change stays with ally 1 when another ally is shown.
    Select(IDC_FRIEND_LIST, 1);
    Select(IDC_FRIEND_LIST, 0);
    EXPECT_EQ(Levels(1), c.levels) << c.name;
    // g_FriendTable keeps its two entries because nothing was applied.
    EXPECT_EQ(g_FriendTable[1].m_aLearnSkill.size(), 2u) << c.name;
    Close();
  }
}

TEST_F(DlgDbFriendTest, EditWithoutAnEntryOpensNothingAndDeleteRemovesTheSelection) {
  OpenAllies();
  Select(IDC_FRIEND_LEARN_LIST, 2);  // the append line
  // Edit on the append line opens no dialog, and delete there beeps once and removes nothing.
  EXPECT_FALSE(ThroughDialog(IDC_FRIEND_LEARN_EDIT, "1", 1006));
  const size_t beeps = headless::Beeps().size();
  Command(IDC_FRIEND_LEARN_DELETE, BN_CLICKED);
  EXPECT_EQ(Levels(1), "3,8,");
  EXPECT_EQ(headless::Beeps().size(), beeps + 1);
  Select(IDC_FRIEND_LEARN_LIST, 0);
  Command(IDC_FRIEND_LEARN_DELETE, BN_CLICKED);
  EXPECT_EQ(Levels(1), "8,");
  EXPECT_EQ(Row(IDC_FRIEND_LEARN_LIST, 0), "LV8 突-連突");
}

TEST_F(DlgDbFriendTest, KeysOnTheLearnableSkillListWorkWithoutTheDialog) {
  OpenAllies();
  Select(IDC_FRIEND_LEARN_LIST, 0);
  Key('I', MK_CONTROL);
  EXPECT_EQ(Levels(1), "0,3,8,");
  EXPECT_EQ(Row(IDC_FRIEND_LEARN_LIST, 0), "LV0 斬-一閃");
  Select(IDC_FRIEND_LEARN_LIST, 2);
  // Row 2, level 8, is cut and pasted before row 0 to give "8,0,3,". Delete then removes the
  // selected row 0.
  Key('X', MK_CONTROL);
  Select(IDC_FRIEND_LEARN_LIST, 0);
  Key('V', MK_CONTROL);
  EXPECT_EQ(Levels(1), "8,0,3,");
  Key(VK_DELETE);
  EXPECT_EQ(Levels(1), "0,3,");
  // The ally list's keys are not the sub-list's.
  EXPECT_EQ(Page()->m_vWork.size(), 4u);
}

TEST_F(DlgDbFriendTest, RightClickOnALearnableSkillOffersItsOwnMenu) {
  OpenAllies();
  HWND box = harness::Control(Target(), IDC_FRIEND_LEARN_LIST);
  harness::QueuePopupMenuChoice(40079);  // "削除"
  const int before = harness::PopupMenusShown();
  // A right-click on the second row shows one menu. The queued choice deletes level 8, and the
  // allies stay as they were.
  harness::RightClick(box, 20, 2 + 12 + 5);  // the second row
  Pump();
  EXPECT_EQ(harness::PopupMenusShown() - before, 1);
  EXPECT_EQ(Levels(1), "3,");
  EXPECT_EQ(Page()->m_vWork.size(), 4u);
}

TEST_F(DlgDbFriendTest, AFullLearnableSkillListRefusesInsertWithoutADialog) {
  g_FriendTable[1].m_aLearnSkill.resize(999);
  OpenAllies();
  Select(IDC_FRIEND_LEARN_LIST, 0);
  const size_t beeps = headless::Beeps().size();
  EXPECT_FALSE(ThroughDialog(IDC_FRIEND_LEARN_INSERT, "1", 1006));
  Key('I', MK_CONTROL);
  EXPECT_EQ(Work(1).m_aLearnSkill.size(), 999u);
  EXPECT_EQ(headless::Beeps().size(), beeps + 2);
}

TEST_F(DlgDbFriendTest, ASaveElsewhereRenamesTheClassesWhenThePageComesBack) {
  randomNames_ = {"000 人名"};
  OpenAllies();
  // Row 2 is ally C, which the page must still show on return.
  Select(IDC_FRIEND_LIST, 2);
  ShowTab(0);
  Fill(IDC_CLASS_NAME, "剣士");
  // The second name is added before Apply, and the random-name combo then offers both.
  randomNames_.push_back("001 地名");
  Press(PSBTN_APPLYNOW);
  ShowTab(1);
  EXPECT_EQ(harness::ControlText(Target(), IDC_CHARA_CLASS), "001 剣士");
  EXPECT_EQ(SendDlgItemMessageA(Target(), IDC_FRIEND_RANDOM_LIST, CB_GETCOUNT, 0, 0), 2);
  // The page came back on the ally it showed.
  EXPECT_EQ(harness::ControlText(Target(), IDC_CHARA_NAME), "C");
}

TEST_F(DlgDbFriendTest, AClassAppliedBeforeThePageFirstShowsCanBeChosen) {
  Open();
  // The class tab shows first. New appends class 3, which is named and applied before the ally
  // page has shown.
  Command(IDC_DB_NEW, BN_CLICKED);
  Fill(IDC_CLASS_NAME, "剣士");
  Press(PSBTN_APPLYNOW);
  ShowTab(1);
  HWND classes = harness::Control(Target(), IDC_CHARA_CLASS);
  // The class combo then has three rows, and row 2, "003 剣士", sets m_nClass to 3.
  ASSERT_EQ(SendMessageA(classes, CB_GETCOUNT, 0, 0), 3);
  SendMessageA(classes, CB_SETCURSEL, 2, 0);
  Command(IDC_CHARA_CLASS, CBN_SELCHANGE);
  EXPECT_EQ(harness::ControlText(Target(), IDC_CHARA_CLASS), "003 剣士");
  EXPECT_EQ(Work(1).m_nClass, 3);
}

TEST_F(DlgDbFriendTest, ApplyWritesTheAlliesAndTheirFile) {
  OpenAllies();
  Select(IDC_FRIEND_LIST, 1);
  Fill(IDC_CHARA_NAME, "ボブ");
  // No-release is off on a default ally, so one click turns it on.
  Click(IDC_FRIEND_NO_RELEASE);
  Press(PSBTN_APPLYNOW);
  ASSERT_EQ(g_FriendTable.size(), 4u);
  EXPECT_EQ(g_FriendTable[2].m_strName, "ボブ");
  EXPECT_EQ(g_FriendTable[2].m_bNoRelease, 1);
  EXPECT_EQ(g_FriendTable[3].m_nId, 3);
  VECTOR_CLASS<cFriend> saved;
  // The saved file has four allies, B's new name and A's two learnable skills.
  ASSERT_TRUE(LoadTableFile(saved, "data\\database\\Friend.dat"));
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved[2].m_strName, "ボブ");
  EXPECT_EQ(saved[1].m_aLearnSkill.size(), 2u);
}

}  // namespace
