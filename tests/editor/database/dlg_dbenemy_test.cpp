/*
 * Tests the enemy tab (tab 2). The fixture seeds two classes with known stats, two party
 * variables, and enemies A, B and C, where A carries battle-AI priorities 2 and 5. Tests use
 * buttons and keys on the enemy list and the battle-AI sub-list. ThroughDialog answers the modal
 * battle-AI dialog, reached through DLG_BATTLEAI's instance. g_System settings such as
 * m_nBattleMode and m_anEnemyStatRate change what the page shows; after changing the battle mode,
 * UpdateOuterLimits is called before the sheet opens. Apply copies m_vWork into g_EnemyTable and
 * Enemy.dat, which LoadTableFile reads back.
 */
#include "editor/database/dlg_dbenemy.h"

#include <functional>

#include "database_fixture.h"

namespace {

constexpr int kApplyButton = 0x3021;

// A default entry that differs only in priority, so Priorities can name entries.
cBattleAI Attack(int priority) {
  cBattleAI entry;
  entry.m_nPriority = priority;
  return entry;
}

// Enemies A (class 1, two battle-AI entries), B (class 2) and C; class 1
// has 10 x (stat + 1), class 2 has 3 in every stat; two party variables.
class DlgDbEnemyTest : public DatabaseSheetTest {
 public:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    g_ClassTable.resize(3);
    g_ClassTable[1].m_strName = "兵士";
    g_ClassTable[2].m_strName = "竜";
    for (int i = 0; i < kStatCount; ++i) {
      // Class 1 has 10 for stat 0 and 90 for stat 8; class 2 has 3 everywhere.
      g_ClassTable[1].m_aInitStat[i] = 10 * (i + 1);
      g_ClassTable[2].m_aInitStat[i] = 3;
    }
    g_Database.m_vPtVal.resize(3);
    g_Database.m_vPtVal[1].m_strName = "金";
    g_Database.m_vPtVal[2].m_strName = "名声";
    MakeEnemies();
  }
  void MakeEnemies() {
    g_EnemyTable.resize(4);
    const char* names[] = {"", "A", "B", "C"};
    for (int i = 0; i < 4; ++i) g_EnemyTable[static_cast<size_t>(i)].m_strName = names[i];
    // A's list reads "2,5," through Priorities.
    g_EnemyTable[1].m_aBattleAI = {Attack(2), Attack(5)};
    g_EnemyTable[1].m_nFixedExp = 50;
    g_EnemyTable[1].m_nTraining = 2;
    g_EnemyTable[2].m_nClass = 2;
  }
  void OpenEnemies() {
    Open();
    ShowTab(2);
  }
  DLG_DBENEMY* Page() { return static_cast<DLG_DBENEMY*>(Sheet()->Page(2)); }
  const cEnemy& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
  std::string Priorities(int enemy) {
    std::string values;
    for (const cBattleAI& a : Work(enemy).m_aBattleAI) values += std::to_string(a.m_nPriority) + ",";
    return values;
  }
  std::string Label(int id) { return harness::ControlText(Target(), id); }
  // The handle is read only inside the idle callback, while the dialog is up.
  static HWND AIDialog() { return DLG_BATTLEAI::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  // Presses a button of the battle-AI list; the dialog, if it opens, gets
  // the priority typed and ends with end.
  bool ThroughDialog(int button, const char* priority, int end) {
    opened_ = false;
    harness::OnIdle([this, priority, end] {
      opened_ = true;
      // Focus and select-all make the typed text replace the priority.
      SetFocus(GetDlgItem(AIDialog(), IDC_BAI_PRIORITY));
      SendDlgItemMessageA(AIDialog(), IDC_BAI_PRIORITY, EM_SETSEL, 0, -1);
      harness::TypeText(priority);
      SendMessageA(AIDialog(), WM_COMMAND, static_cast<WPARAM>(end), 0);
    });
    Command(button, BN_CLICKED);
    return opened_;
  }
  bool opened_ = false;
};

TEST_F(DlgDbEnemyTest, NewAndClearGiveTheAttackEntryOnlyInManualBattles) {
  const struct {
    int mode;
    int button;
    size_t size;
    int reset;
  } cases[] = {
      {0, IDC_DB_NEW, 5, 4}, {0, IDC_DB_CLEAR, 4, 1}, {1, IDC_DB_NEW, 5, 4}, {1, IDC_DB_CLEAR, 4, 1}};
  for (const auto& c : cases) {
    g_System.m_nBattleMode = c.mode;
    UpdateOuterLimits();
    OpenEnemies();
    Select(IDC_ENEMY_LIST, 0);
    Command(c.button, BN_CLICKED);
    ASSERT_EQ(Page()->m_vWork.size(), c.size);
    const cEnemy& reset = Work(c.reset);
    // The sum is 0 only if all four flags are off.
    EXPECT_EQ(reset.m_bRandomGrowth + reset.m_bRandomSkill + reset.m_bRandomName + reset.m_bFixedExp, 0);
    EXPECT_EQ(reset.m_nRewardVar, 1);
    EXPECT_EQ(reset.m_nClass, 1);
    ASSERT_EQ(reset.m_aBattleAI.size(), c.mode == 0 ? 1u : 0u) << c.mode;
    EXPECT_EQ(Rows(IDC_ENEMY_AI_LIST), c.mode == 0 ? 2 : 1);
    if (c.mode == 0) {
      EXPECT_EQ(Row(IDC_ENEMY_AI_LIST, 0), "攻撃 (優先1-10)");
    }
    Close();
  }
}

TEST_F(DlgDbEnemyTest, DeleteKeyClearsTheSelectedEnemiesAndRemovesNone) {
  OpenEnemies();
  Select(IDC_ENEMY_LIST, 0);
  // Delete clears the selected enemy in place: the size stays 4, entry 1 equals a default cEnemy,
  // and B is untouched.
  Key(VK_DELETE);
  ASSERT_EQ(Page()->m_vWork.size(), 4u);
  EXPECT_TRUE(Equal(Work(1), cEnemy()));
  EXPECT_EQ(Work(2).m_strName, "B");
}

TEST_F(DlgDbEnemyTest, EnableRulesFollowTheCheckBoxesOnScreen) {
  const struct {
    bool randomName, randomGrowth, fixedExp;
  } cases[] = {{false, false, false},
               {true, false, false},
               {false, true, false},
               {false, false, true},
               {true, true, true}};
  for (const auto& c : cases) {
    OpenEnemies();
    if (c.randomName) Click(IDC_CHARA_RANDOM_NAME);
    if (c.randomGrowth) Click(IDC_CHARA_RANDOM_GROWTH);
    if (c.fixedExp) Click(IDC_ENEMY_FIXED_EXP);
    // The random list follows random name, timing and its spin are disabled by random growth, and
    // the experience edit and its spin follow fixed experience.
    EXPECT_EQ(Enabled(IDC_ENEMY_RANDOM_LIST), c.randomName);
    EXPECT_EQ(Enabled(IDC_ENEMY_TIMING), !c.randomGrowth);
    EXPECT_EQ(Enabled(IDC_ENEMY_TIMING_SPIN), !c.randomGrowth);
    EXPECT_EQ(Enabled(IDC_ENEMY_EXP), c.fixedExp);
    EXPECT_EQ(Enabled(IDC_ENEMY_EXP_SPIN), c.fixedExp);
    EXPECT_EQ(Work(1).m_bFixedExp, c.fixedExp ? 1 : 0);
    Close();
  }
}

TEST_F(DlgDbEnemyTest, ExperienceAmountKeepsItsValueWhileDisabled) {
  OpenEnemies();
  // A's 50 is shown even while fixed experience is off.
  EXPECT_EQ(harness::ControlText(Target(), IDC_ENEMY_EXP), "50");
  Click(IDC_ENEMY_FIXED_EXP);
  Fill(IDC_ENEMY_EXP, "12345");
  // 12345 is held at 9999.
  EXPECT_EQ(Work(1).m_nFixedExp, 9999);
  Click(IDC_ENEMY_FIXED_EXP);
  EXPECT_FALSE(Enabled(IDC_ENEMY_EXP));
  // Unchecking disables the edit but keeps 9999 in the entry.
  EXPECT_EQ(Work(1).m_nFixedExp, 9999);
  EXPECT_EQ(Work(1).m_bFixedExp, 0);
}

TEST_F(DlgDbEnemyTest, BattleAIInsertEditAndCancelThroughTheDialog) {
  const struct {
    const char* name;
    int row;
    int button;
    int end;
    const char* priorities;
  } cases[] = {
      {"insert ok", 1, IDC_ENEMY_AI_INSERT, 1006, "2,7,5,"},
      {"insert cancel", 1, IDC_ENEMY_AI_INSERT, 1007, "2,5,"},
      {"edit ok", 0, IDC_ENEMY_AI_EDIT, 1006, "7,5,"},
      {"edit cancel", 0, IDC_ENEMY_AI_EDIT, 1007, "2,5,"},
  };
  for (const auto& c : cases) {
    OpenEnemies();
    Select(IDC_ENEMY_AI_LIST, c.row);
    EXPECT_TRUE(ThroughDialog(c.button, "7", c.end)) << c.name;
    EXPECT_EQ(Priorities(1), c.priorities) << c.name;
    // Switching to B and back reloads the sub-list from m_vWork, so the change lives in the
    // working copy.
    Select(IDC_ENEMY_LIST, 1);
    Select(IDC_ENEMY_LIST, 0);
    EXPECT_EQ(Priorities(1), c.priorities) << c.name;
    // Single-digit priorities take two characters each, so "2,7,5," gives 3 entries and 4 rows
    // with the append line.
    EXPECT_EQ(Rows(IDC_ENEMY_AI_LIST), static_cast<int>(std::string(c.priorities).size() / 2) + 1) << c.name;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet_->m_hSheet, kApplyButton))) << c.name;
    Close();
  }
}

TEST_F(DlgDbEnemyTest, TheHundredthEntryIsRefusedWithoutADialog) {
  g_EnemyTable[1].m_aBattleAI.resize(99);
  OpenEnemies();
  Select(IDC_ENEMY_AI_LIST, 0);
  const size_t beeps = headless::Beeps().size();
  EXPECT_FALSE(ThroughDialog(IDC_ENEMY_AI_INSERT, "1", 1006));
  Key('I', MK_CONTROL);
  EXPECT_EQ(Work(1).m_aBattleAI.size(), 99u);
  EXPECT_EQ(headless::Beeps().size(), beeps + 2);
  // One fewer: the key inserts a plain attack without the dialog.
  Key(VK_DELETE);
  Key('I', MK_CONTROL);
  EXPECT_EQ(Work(1).m_aBattleAI.size(), 99u);
  EXPECT_EQ(Work(1).m_aBattleAI[0].m_nWeight, 10);
}

TEST_F(DlgDbEnemyTest, ReferenceStatsCarryTheEnemyCorrections) {
  // A rate of 200 doubles shown stats: class 1's 10 shows as " 20" and 90 as "180", right-aligned
  // to three places.
  for (int& rate : g_System.m_anEnemyStatRate) rate = 200;
  OpenEnemies();
  EXPECT_EQ(Label(kOwnStatLabels[0]), " 20");
  EXPECT_EQ(Label(kClassStatLabels[8]), "180");
  // A typed own value shows as 55, while the class column keeps " 20".
  Fill(1036, "55");
  EXPECT_EQ(Label(kOwnStatLabels[0]), " 55");
  EXPECT_EQ(Label(kClassStatLabels[0]), " 20");
  // Cutting enemy 1 selects B, whose class gives 3 x 2 everywhere.
  Select(IDC_ENEMY_LIST, 0);
  // Cutting A moves B into entry 1. Class 2's 3 is doubled to 6 in both columns.
  Key('X', MK_CONTROL);
  EXPECT_EQ(Work(1).m_strName, "B");
  EXPECT_EQ(Label(kOwnStatLabels[0]), "  6");
  EXPECT_EQ(Label(kClassStatLabels[8]), "  6");
}

TEST_F(DlgDbEnemyTest, ClassZeroLeavesTheLabelsAsTheyWere) {
  // Class 0 and class 7, which is past the three-entry class table, select no class and leave A's
  // labels in place.
  g_EnemyTable[2].m_nClass = 0;
  g_EnemyTable[3].m_nClass = 7;
  OpenEnemies();
  for (int row : {1, 2}) {
    Select(IDC_ENEMY_LIST, row);
    EXPECT_EQ(Label(kOwnStatLabels[0]), " 10") << row;
    EXPECT_EQ(SendDlgItemMessageA(Target(), IDC_CHARA_CLASS, CB_GETCURSEL, 0, 0), CB_ERR) << row;
  }
}

TEST_F(DlgDbEnemyTest, CombosOfferThePartyVariablesAndKeepTheHiddenTraining) {
  OpenEnemies();
  HWND reward = harness::Control(Target(), IDC_ENEMY_REWARD_VAR);
  // The reward combo lists the two party variables; A's reward variable shows "001 金".
  EXPECT_EQ(SendMessageA(reward, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(harness::ControlText(Target(), IDC_ENEMY_REWARD_VAR), "001 金");
  EXPECT_FALSE(IsWindowVisible(harness::Control(Target(), IDC_ENEMY_TRAINING)));
  Fill(IDC_CHARA_NAME, "ゴブリン");
  // The training combo is hidden, yet a name edit keeps A's m_nTraining at 2.
  EXPECT_EQ(Work(1).m_nTraining, 2);
  EXPECT_EQ(Row(IDC_ENEMY_LIST, 0), "1 ゴブリン");
}

TEST_F(DlgDbEnemyTest, SymbolComboMovesThePreviewAndChangesNoEnemy) {
  // Two cells: red, then blue.
  ASSERT_TRUE(symbols_.Create(32, 16, 32, 0));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      BYTE* p = symbols_.PixelAt(x, y);
      p[0] = x < 16 ? 0 : 255;
      p[1] = 0;
      p[2] = x < 16 ? 255 : 0;
    }
  OpenEnemies();
  EXPECT_EQ(SendDlgItemMessageA(Target(), IDC_ENEMY_SYMBOL, CB_GETCOUNT, 0, 0), 2);
  const cEnemy before = Work(1);
  const struct {
    int row;
    BYTE blue, red;
  } cases[] = {{1, 255, 0}, {0, 0, 255}};
  for (const auto& c : cases) {
    SendDlgItemMessageA(Target(), IDC_ENEMY_SYMBOL, CB_SETCURSEL, static_cast<WPARAM>(c.row), 0);
    Command(IDC_ENEMY_SYMBOL, CBN_SELCHANGE);
    // The preview pixel is read after the sheet's idle step.
    Sheet()->OnIdle(1);
    const BYTE* shown = Page()->m_Preview.m_Back.PixelAt(8, 8);
    EXPECT_EQ(shown[0], c.blue) << c.row;
    EXPECT_EQ(shown[2], c.red) << c.row;
    // The row is kept in m_nSymbol on the page, and the enemy stays as it was.
    EXPECT_EQ(Page()->m_nSymbol, c.row);
    EXPECT_TRUE(Equal(Work(1), before));
  }
}

TEST_F(DlgDbEnemyTest, ApplyWritesTheEnemiesAndTheirFile) {
  OpenEnemies();
  Select(IDC_ENEMY_LIST, 1);
  Fill(IDC_ENEMY_COMMENT, "硬い");
  Press(PSBTN_APPLYNOW);
  ASSERT_EQ(g_EnemyTable.size(), 4u);
  EXPECT_EQ(g_EnemyTable[2].m_strComment, "硬い");
  // After Apply, entry 3 has an id equal to its index.
  EXPECT_EQ(g_EnemyTable[3].m_nId, 3);
  VECTOR_CLASS<cEnemy> saved;
  // The file read back holds four entries, B's new comment and A's two AI entries.
  ASSERT_TRUE(LoadTableFile(saved, "data\\database\\Enemy.dat"));
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved[2].m_strComment, "硬い");
  EXPECT_EQ(saved[1].m_aBattleAI.size(), 2u);
}

}  // namespace
