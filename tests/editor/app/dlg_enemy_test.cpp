// The enemy palette: its row texts, the selection as the map's pattern,
// paste leaving the pasted enemies off the map, insert cancelled leaving
// the list alone, and the 999 limit.
#include "editor/app/dlg_enemy.h"
#include "editor/app/dlg_enemy_set.h"

#include "datamodel/chara.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

// Coordinates of -1, -1 make a record off the map, as IsPlaced() reports for pasted records.
cPutEnemy Enemy(int number, int x, int y) {
  cPutEnemy enemy;
  enemy.m_nEnemy = number;
  enemy.m_nX = x;
  enemy.m_nY = y;
  return enemy;
}

// Shows how RowText builds a row. It writes "グ" and the group number when m_bGroup is set, and
// "グ-" when not. Then come the coordinates, or "(--,--)" for -1, then number-name with the name
// padded to 8 bytes but not cut, then " LV" and the level. Enemy number 0 gives just the
// coordinates and "未設定", with no group part. A number past g_EnemyTable gives an empty name and
// level 0.
TEST(DlgEnemyRowTest, RowTextFollowsNumberGroupAndPlace) {
  g_EnemyTable.resize(3);
  g_EnemyTable[2].m_strName = "Orc";
  g_EnemyTable[2].m_nLevel = 5;
  g_EnemyTable[1].m_strName = "ゴブリン戦士";
  g_EnemyTable[1].m_nLevel = 12;
  const struct {
    int number, x, y, groupOn, group;
    const char* text;
  } cases[] = {
      {2, -1, -1, 0, 7, "グ- (--,--) 2-Orc      LV5 "},
      {2, 4, 7, 1, 3, "グ3 (4,7) 2-Orc      LV5 "},
      {1, 0, 0, 1, 100, "グ100 (0,0) 1-ゴブリン戦士 LV12 "},  // a long name is not cut
      {0, -1, -1, 1, 3, "(--,--) 未設定"},
      {0, 3, 4, 0, 1, "(3,4) 未設定"},
      {9, 1, 1, 0, 1, "グ- (1,1) 9-         LV0 "},  // past the enemy table
  };
  for (const auto& c : cases) {
    cPutEnemy enemy = Enemy(c.number, c.x, c.y);
    enemy.m_bGroup = c.groupOn;
    enemy.m_nGroup = c.group;
    std::string text;
    DLG_ENEMY::RowText(&text, 0, &enemy);
    EXPECT_EQ(text, c.text) << c.number << " " << c.x;
  }
  // Cleared so the resized enemy table does not leak into later tests.
  g_EnemyTable.clear();
}

class DlgEnemyTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    snapshot::Install();
    g_EnemyTable.resize(3);
    g_EnemyTable[1].m_strName = "Slime";
    g_Stage.Reset();
    // The stage is marked open, with the changed flag and undo history cleared, so each test sees
    // only its own edits.
    g_StageEditState.m_bStageOpen = 1;
    g_StageEditState.m_nMode = 1;
    g_StageEditState.m_bStageChanged = 0;
    ClearUndoHistory(g_StageEditState);
  }
  void TearDown() override {
    palette_.reset();
    g_Stage.Reset();
    g_EnemyTable.clear();
    ClearUndoHistory(g_StageEditState);
    g_StageEditState.m_nMode = 0;
    EditorTest::TearDown();
    snapshot::Uninstall();
  }
  void Open(std::vector<cPutEnemy> enemies) {
    g_Stage.m_vPutEnemy.assign(enemies.begin(), enemies.end());
    palette_ = std::make_unique<DLG_ENEMY>(nullptr, nullptr);
    palette_->CreateModeless(0, 1);
    ASSERT_NE(palette_->GetHwnd(), nullptr);
    // Processes the palette's pending messages before the test reads its rows.
    harness::Pump();
  }
  HWND List() const { return palette_->m_List.Window(); }
  // Selects the rows as the user would.
  void Select(const std::vector<int>& rows) {
    SendMessageA(List(), LB_SETSEL, FALSE, -1);
    for (int row : rows) SendMessageA(List(), LB_SETSEL, TRUE, row);
    SendMessageA(List(), LB_SETCARETINDEX, static_cast<WPARAM>(rows.back()), 0);
    SendMessageA(List(), LB_SETANCHORINDEX, static_cast<WPARAM>(rows.back()), 0);
    SetFocus(List());
    SendMessageA(palette_->GetHwnd(), WM_COMMAND, MAKEWPARAM(1201, LBN_SELCHANGE), reinterpret_cast<LPARAM>(List()));
  }
  void Command(int id) { SendMessageA(palette_->GetHwnd(), WM_COMMAND, id, 0); }
  // Reads every row of the list box, the append line included.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const int n = static_cast<int>(SendMessageA(List(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[256] = {};
      SendMessageA(List(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  static int UndoCount() { return static_cast<int>(g_StageEditState.m_lUndoEnemies.size()); }

  std::unique_ptr<DLG_ENEMY> palette_;
};

// Each row is the record's RowText prefixed by its 1-based number. Selecting row r of a record
// sets m_nListSel and m_nSelEntry to r and makes a 1 x 1 pattern of entry r. Row 2, past the two
// records, gives entry -1 and a 0 x 0 pattern.
TEST_F(DlgEnemyTest, SelectionBecomesTheMapsOneCellPattern) {
  Open({Enemy(1, 2, 2), Enemy(1, 3, 3)});
  EXPECT_EQ(Rows().front(), "1 グ- (2,2) 1-Slime    LV1 ");
  const struct {
    int row, entry, side;
  } cases[] = {{1, 1, 1}, {0, 0, 1}, {2, -1, 0}};  // row 2 is the append line
  for (const auto& c : cases) {
    Select({c.row});
    EXPECT_EQ(g_StageEditState.m_nListSel, c.row);
    EXPECT_EQ(g_StageEditState.m_nSelEntry, c.entry);
    EXPECT_EQ(g_StageEditState.m_nPatternWidth, c.side);
    EXPECT_EQ(g_StageEditState.m_nPatternHeight, c.side);
    if (c.entry >= 0) {
      EXPECT_EQ(g_StageEditState.m_aEnemyPattern[0][0], c.entry);
    }
  }
}

TEST_F(DlgEnemyTest, PasteInsertsCopiesOffTheMapAndCanBeUndone) {
  Open({Enemy(1, 1, 1), Enemy(2, 2, 2), Enemy(1, 3, 3)});
  Select({0, 1});
  Command(40031);  // Ctrl+C
  // Copying changes neither the stage, the undo list nor the changed flag.
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);
  Select({2});
  Command(40025);  // the menu's paste
  ASSERT_EQ(g_Stage.m_vPutEnemy.size(), 5u);
  // The copies of records 0 and 1 are inserted before the selected row 2 with coordinates -1, -1,
  // which pushes the old record 2 to index 4.
  const int want[5][3] = {{1, 1, 1}, {2, 2, 2}, {1, -1, -1}, {2, -1, -1}, {1, 3, 3}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g_Stage.m_vPutEnemy[i].m_nEnemy, want[i][0]) << i;
    EXPECT_EQ(g_Stage.m_vPutEnemy[i].m_nX, want[i][1]) << i;
    EXPECT_EQ(g_Stage.m_vPutEnemy[i].m_nY, want[i][2]) << i;
  }
  EXPECT_EQ(Rows()[2], "3 グ- (--,--) 1-Slime    LV1 ");
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);
  // The snapshot holds the list before the paste.
  EXPECT_EQ(g_StageEditState.m_lUndoEnemies.back().size(), 3u);
}

TEST_F(DlgEnemyTest, CutTakesASnapshotAndPastesBackUnplaced) {
  Open({Enemy(1, 1, 1), Enemy(2, 2, 2)});
  Select({0});
  // A cut pushes one snapshot. Pasting at row 0 then puts the record back unplaced and pushes a
  // second one.
  Command(40030);  // Ctrl+X
  ASSERT_EQ(g_Stage.m_vPutEnemy.size(), 1u);
  EXPECT_EQ(UndoCount(), 1);
  Select({0});
  Command(40032);  // Ctrl+V
  ASSERT_EQ(g_Stage.m_vPutEnemy.size(), 2u);
  EXPECT_EQ(g_Stage.m_vPutEnemy[0].m_nEnemy, 1);
  EXPECT_EQ(g_Stage.m_vPutEnemy[0].IsPlaced(), 0);
  EXPECT_EQ(UndoCount(), 2);
}

// Insert (1066) opens DLG_ENEMY_SET with the caption "敵" as the active window. Cancel leaves the
// rows as they were. OK inserts a new record, enemy 0 and off the map, before the selected row 1,
// and pushes one snapshot. m_lpEditEnemy is cleared either way.
TEST_F(DlgEnemyTest, InsertOpensTheEnemyDialogAndCancelLeavesTheListAsItWas) {
  const struct {
    int button;
    size_t count;
    int snapshots, changed;
  } cases[] = {{1007, 2, 0, 0}, {1006, 3, 1, 1}};
  for (const auto& c : cases) {
    Open({Enemy(1, 1, 1), Enemy(2, 2, 2)});
    g_StageEditState.m_bStageChanged = 0;
    ClearUndoHistory(g_StageEditState);
    const std::vector<std::string> before = Rows();
    Select({1});
    std::string caption;
    // Queued before Command(1066), which runs the enemy dialog modally. A dialog that is not
    // active adds " inactive" to the caption, and the test then fails.
    harness::OnIdle([&] {
      HWND dialog = DLG_ENEMY_SET::Instance::s_lpInstance.Dialog()->GetHwnd();
      caption = harness::WindowText(dialog) + (GetActiveWindow() == dialog ? "" : " inactive");
      SendMessageA(dialog, WM_COMMAND, c.button, 0);
    });
    Command(1066);
    EXPECT_EQ(caption, "敵");
    ASSERT_EQ(g_Stage.m_vPutEnemy.size(), c.count);
    EXPECT_EQ(UndoCount(), c.snapshots);
    EXPECT_EQ(g_StageEditState.m_bStageChanged, c.changed);
    if (c.button == 1007) {
      EXPECT_EQ(Rows(), before);
      EXPECT_EQ(g_Stage.m_vPutEnemy[1].m_nEnemy, 2);
    } else {
      EXPECT_EQ(g_Stage.m_vPutEnemy[1].m_nEnemy, 0);  // the new record, off the map
      EXPECT_EQ(g_Stage.m_vPutEnemy[1].IsPlaced(), 0);
      EXPECT_EQ(g_Stage.m_vPutEnemy[2].m_nEnemy, 2);
    }
    EXPECT_EQ(g_StageEditState.m_lpEditEnemy, nullptr);
    // Destroyed on each pass so that Open builds a fresh palette on the new list.
    palette_.reset();
  }
}

TEST_F(DlgEnemyTest, NineHundredNinetyNineIsTheLimit) {
  Open(std::vector<cPutEnemy>(999, Enemy(1, -1, -1)));
  Select({0});
  const size_t beeps = headless::Beeps().size();
  // At 999 records both insert and paste leave the count unchanged. Insert beeps instead of
  // opening a dialog.
  Command(1066);  // refused: no dialog, a beep
  EXPECT_EQ(g_Stage.m_vPutEnemy.size(), 999u);
  EXPECT_EQ(headless::Beeps().size(), beeps + 1);
  Command(40031);
  Command(40032);
  EXPECT_EQ(g_Stage.m_vPutEnemy.size(), 999u);
}

// The count dialog (11071, "データ数") clamps what is typed to 1..999 and cuts or appends at the end.
// "0" keeps only the first record, "5000" gives 999, and the first record stays at (1, 1).
TEST_F(DlgEnemyTest, CountDialogKeepsOneToNineHundredNinetyNine) {
  const struct {
    const char* typed;
    size_t count;
  } cases[] = {{"0", 1}, {"5000", 999}, {"4", 4}};
  for (const auto& c : cases) {
    Open({Enemy(1, 1, 1), Enemy(2, 2, 2)});
    std::string caption;
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      caption = harness::WindowText(dialog);
      SetDlgItemTextA(dialog, 1077, c.typed);
      harness::ClickControl(dialog, 1006);
    });
    Command(11071);
    EXPECT_EQ(caption, "データ数");
    ASSERT_EQ(g_Stage.m_vPutEnemy.size(), c.count) << c.typed;
    EXPECT_EQ(g_Stage.m_vPutEnemy[0].m_nX, 1);
    // With a count of 1, the last record is the original first one, which is placed. Otherwise it
    // is an appended record, which is unplaced.
    EXPECT_EQ(g_Stage.m_vPutEnemy.back().IsPlaced(), c.count == 1 ? 1 : 0);
    palette_.reset();
  }
}

TEST_F(DlgEnemyTest, DeletingThePaletteKeepsItsPlaceForTheNextOpening) {
  Open({});
  SetWindowPos(palette_->GetHwnd(), nullptr, 300, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  palette_.reset();
  // Destroying the palette stores its frame position in the enemy slot of g_EditConfig, and the
  // next Open places its window there.
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_ENEMY];
  EXPECT_EQ(place.m_bValid, 1);
  EXPECT_EQ(place.m_nX, 300);
  EXPECT_EQ(place.m_nY, 120);
  Open({});
  RECT frame{};
  GetWindowRect(palette_->GetHwnd(), &frame);
  EXPECT_EQ(frame.left, 300);
  EXPECT_EQ(frame.top, 120);
}

TEST_F(DlgEnemyTest, Snapshot) {
  Open({Enemy(1, 1, 1), Enemy(0, -1, -1), Enemy(2, 5, 6)});
  EXPECT_GE(snapshot::Write(palette_->GetHwnd(), "enemy_palette.png"), 3);
}

}  // namespace
