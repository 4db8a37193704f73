// The stage settings on the open stage: OK resizes and normalises, Cancel
// keeps everything, the explanation lists with their limit, clipboards and
// entry dialog, and the combo rows.
#include "editor/app/dlg_stage.h"

#include <functional>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "editor/app/dlg_endcond.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/editor/app/stage_dialog_fixture.h"

namespace {

// Control ids of the victory, defeat and other condition lists, and the insert, edit and delete
// buttons of the victory list.
constexpr int kWinList = 1222;
constexpr int kLoseList = 1226;
constexpr int kOtherList = 1230;
constexpr int kWinInsert = 1219;
constexpr int kWinEdit = 1220;
constexpr int kWinDelete = 1221;

class DlgStageTest : public StageDialogTest {
 protected:
  static DLG_STAGE* Stage() { return DLG_STAGE::Instance::s_lpInstance; }
  static HWND StageWnd() { return Stage()->GetHwnd(); }
  // Opens the stage settings through the menu command. The script runs while that dialog is up and
  // must close it.
  static void RunStage(const std::function<void()>& script) { RunCommand(IDM_STAGE_SETTINGS, script); }
  static cEndCond Cond(const char* text) {
    cEndCond c;
    c.m_strText = text;
    return c;
  }
  // An empty text shows as "_", so blank entries still appear in the expected strings, as in "_A".
  static std::string Texts(const VECTOR_CLASS<cEndCond>& list) {
    std::string texts;
    for (const cEndCond& c : list) texts += c.m_strText.empty() ? "_" : c.m_strText;
    return texts;
  }
  // Opens the entry dialog through a button of the victory list; entry runs
  // in it and presses one of its buttons.
  static void WithEntryDialog(int button, const std::function<void(HWND)>& entry) {
    // Queued before the press, because the press opens the entry dialog modally. The queued task
    // finds that dialog through its static instance and must close it by pressing one of its
    // buttons.
    harness::OnIdle([entry] { entry(DLG_ENDCOND::Instance::s_lpInstance->GetHwnd()); });
    Press(StageWnd(), button);
  }
};

TEST_F(DlgStageTest, OkWithoutChangesKeepsTheStageButClearsUndoAndMarksItChanged) {
  // A cell and the name are set and an undo snapshot is pushed, so the test can show OK clears the
  // undo list. The changed flag is zeroed so that OK setting it to 1 is visible.
  g_Stage.Cell(4, 3) = 2;
  g_Stage.m_strName = "\x83\x58\x83\x65";  // ステ
  PushUndoSnapshot();
  ASSERT_FALSE(g_StageEditState.m_lUndoChips.empty());
  g_StageEditState.m_bStageChanged = 0;
  const cStage before = g_Stage;
  RunStage([] { Press(StageWnd(), 1006); });
  EXPECT_EQ(g_Stage.m_nWidth, 20);
  EXPECT_EQ(g_Stage.Cell(4, 3), 2);
  EXPECT_EQ(g_Stage.m_strName, before.m_strName);
  EXPECT_EQ(g_Stage.m_vCells, before.m_vCells);
  EXPECT_TRUE(g_StageEditState.m_lUndoChips.empty());
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);
}

TEST_F(DlgStageTest, CancelDiscardsFieldsSizeAndConfirmedEntries) {
  g_Stage.m_vWinCond.push_back(Cond("A"));
  g_StageEditState.m_bStageChanged = 0;
  const std::string name = g_Stage.m_strName;
  RunStage([] {
    SetDlgItemTextA(StageWnd(), 1044, "new");
    SetDlgItemTextA(StageWnd(), 1210, "5");
    // Row 1 is the line after the last entry, so the insert adds B at the end of the dialog's own
    // copy of the list. The check right after shows the copy holds AB while the stage still holds
    // A, and Cancel then drops it.
    SelectRows(StageWnd(), kWinList, {1});
    WithEntryDialog(kWinInsert, [](HWND entry) {
      SetDlgItemTextA(entry, 1223, "B");
      Press(entry, 1006);
    });
    EXPECT_EQ(Texts(Stage()->m_vCond[0]), "AB");
    Press(StageWnd(), 1007);
  });
  EXPECT_EQ(Texts(g_Stage.m_vWinCond), "A");
  EXPECT_EQ(g_Stage.m_strName, name);
  EXPECT_EQ(g_Stage.m_nWidth, 20);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);
}

// The shrink to 10 by 8 treats each kind of item differently. The enemies at (12,3) and (3,8) fall
// outside and are kept but set to (-1,-1). The event at x 15 is removed. Group positions (12,1)
// and (2,9) are removed and (3,3) stays. The group centre x of 15 becomes 0 while y 5 is kept. The
// condition target (12,10) is clamped to (9,7).
TEST_F(DlgStageTest, ShrinkingCutsTheMapAndBringsEverythingInside) {
  g_Stage.Cell(9, 7) = 2;
  g_Stage.Cell(10, 7) = 3;
  g_Stage.Cell(9, 8) = 3;
  auto place = [](int x, int y) {
    cPutEnemy enemy;
    enemy.m_nX = x;
    enemy.m_nY = y;
    g_Stage.m_vPutEnemy.push_back(enemy);
  };
  place(9, 7);
  place(12, 3);
  place(3, 8);
  cEvent event;
  g_Stage.PutEventAt(event, 1, 1);
  g_Stage.PutEventAt(event, 15, 1);
  g_Stage.m_vGroupPos.assign(3, cGroupPos());
  g_Stage.m_vGroupPos[1].m_vPos = {GridPoint{3, 3}, GridPoint{12, 1}, GridPoint{2, 9}};
  g_Stage.m_vGroupPos[1].m_nCenterX = 15;
  g_Stage.m_vGroupPos[1].m_nCenterY = 5;
  cEndCond target = Cond("T");
  target.m_nX = 12;
  target.m_nY = 10;
  g_Stage.m_vOtherCond.push_back(target);
  RunStage([] {
    SetDlgItemTextA(StageWnd(), 1210, "10");
    SetDlgItemTextA(StageWnd(), 1211, "8");
    Press(StageWnd(), 1006);
  });
  EXPECT_EQ(g_Stage.m_nWidth, 10);
  EXPECT_EQ(g_Stage.m_nHeight, 8);
  // For a width of 10 the stride is 16, the smallest power of two above the width (see the next
  // test).
  EXPECT_EQ(g_Stage.m_nRowStride, 16);
  EXPECT_EQ(g_Stage.Cell(9, 7), 2);
  ASSERT_EQ(g_Stage.m_vPutEnemy.size(), 3u);
  EXPECT_EQ(g_Stage.m_vPutEnemy[0].m_nX, 9);
  for (int i : {1, 2}) {
    EXPECT_EQ(g_Stage.m_vPutEnemy[i].m_nX, -1) << i;
    EXPECT_EQ(g_Stage.m_vPutEnemy[i].m_nY, -1) << i;
  }
  ASSERT_EQ(g_Stage.m_vEvent.size(), 1u);
  EXPECT_EQ(g_Stage.m_vEvent[0].m_nX, 1);
  const cGroupPos& group = g_Stage.m_vGroupPos[1];
  EXPECT_EQ(group.m_vPos, (VECTOR_CLASS<GridPoint>{GridPoint{3, 3}}));
  EXPECT_EQ(group.m_nCenterX, 0);
  EXPECT_EQ(group.m_nCenterY, 5);
  EXPECT_EQ(g_Stage.m_vOtherCond[0].m_nX, 9);
  EXPECT_EQ(g_Stage.m_vOtherCond[0].m_nY, 7);
}

// The stride is the smallest power of two above the width: 31 gives 32, 32 gives 64, 64 gives 128,
// 99 gives 128 and 1 gives 2. Each case resets the stage and sets cell (19,14). Widths of at least
// 20 keep that cell, and the new row 19 of the height-20 stage reads 0.
TEST_F(DlgStageTest, WidthSetsTheRowStrideAndGrowingAddsEmptyCells) {
  const struct {
    const char* width;
    int stride;
  } cases[] = {{"32", 64}, {"31", 32}, {"64", 128}, {"99", 128}, {"1", 2}};
  for (const auto& c : cases) {
    // Reset on each case, so every width starts from the same stage instead of from the previous
    // result.
    g_Stage.Reset();
    g_Stage.Cell(19, 14) = 2;
    RunStage([&] {
      SetDlgItemTextA(StageWnd(), 1210, c.width);
      SetDlgItemTextA(StageWnd(), 1211, "20");
      Press(StageWnd(), 1006);
    });
    EXPECT_EQ(g_Stage.m_nRowStride, c.stride) << c.width;
    EXPECT_EQ(g_Stage.m_nHeight, 20);
    if (g_Stage.m_nWidth >= 20) {
      EXPECT_EQ(g_Stage.Cell(19, 14), 2) << c.width;
      EXPECT_EQ(g_Stage.Cell(19, 19), 0) << c.width;
    }
  }
}

// A and B are copied in the victory list. Pasting in the defeat and other lists adds nothing, and
// pasting on the victory list's line after its last entry (row 2) appends both.
TEST_F(DlgStageTest, EachListPastesOnlyWhatWasCopiedInIt) {
  g_Stage.m_vWinCond = {Cond("A"), Cond("B")};
  g_Stage.m_vLoseCond = {Cond("C")};
  RunStage([] {
    SelectRows(StageWnd(), kWinList, {0, 1});
    harness::PressKey('C', MK_CONTROL);
    SelectRows(StageWnd(), kLoseList, {0});
    harness::PressKey('V', MK_CONTROL);
    SelectRows(StageWnd(), kOtherList, {0});
    harness::PressKey('V', MK_CONTROL);
    SelectRows(StageWnd(), kWinList, {2});
    harness::PressKey('V', MK_CONTROL);
    Press(StageWnd(), 1006);
  });
  EXPECT_EQ(Texts(g_Stage.m_vWinCond), "ABAB");
  EXPECT_EQ(Texts(g_Stage.m_vLoseCond), "C");
  EXPECT_EQ(Texts(g_Stage.m_vOtherCond), "");
}

// A list holds at most four entries. With three entries, pasting three copies keeps only the first
// and does not beep. With four, nothing is pasted and there is one beep. With one entry, both
// entries fit.
TEST_F(DlgStageTest, PasteStopsAtFourEntries) {
  const struct {
    int entries;
    const char* after;
    size_t beeps;
  } cases[] = {{3, "ABCA", 0}, {4, "ABCD", 1}, {1, "AA", 0}};
  for (const auto& c : cases) {
    g_Stage.m_vWinCond.clear();
    for (int i = 0; i < c.entries; ++i)
      g_Stage.m_vWinCond.push_back(Cond(std::string(1, char('A' + i)).c_str()));
    size_t beeps = 0;
    RunStage([&] {
      std::vector<int> all;
      for (int i = 0; i < c.entries; ++i) all.push_back(i);
      SelectRows(StageWnd(), kWinList, all);
      harness::PressKey('C', MK_CONTROL);
      // The row after the last entry, where a paste appends.
      SelectRows(StageWnd(), kWinList, {c.entries});  // the append line
      const size_t before = Beeps();
      harness::PressKey('V', MK_CONTROL);
      beeps = Beeps() - before;
      Press(StageWnd(), 1006);
    });
    EXPECT_EQ(Texts(g_Stage.m_vWinCond), c.after) << c.entries;
    EXPECT_EQ(beeps, c.beeps) << c.entries;
  }
}

// The insert goes before the selected row 0, so OK gives N before A and Cancel adds nothing. On a
// full list of four, the press beeps and opens no dialog. The script presses the button directly
// there, since no entry dialog should come up to be closed.
TEST_F(DlgStageTest, InsertButtonOpensTheEntryOnANewRow) {
  const struct {
    int entries;
    int answer;  // 0: the dialog must not open
    const char* after;
    size_t beeps;
  } cases[] = {{2, 1006, "NAB", 0}, {2, 1007, "AB", 0}, {4, 0, "ABCD", 1}};
  for (const auto& c : cases) {
    g_Stage.m_vWinCond.clear();
    for (int i = 0; i < c.entries; ++i)
      g_Stage.m_vWinCond.push_back(Cond(std::string(1, char('A' + i)).c_str()));
    int opened = 0;
    size_t beeps = 0;
    std::vector<std::string> rows;
    RunStage([&] {
      SelectRows(StageWnd(), kWinList, {0});
      const size_t before = Beeps();
      if (c.answer) {
        WithEntryDialog(kWinInsert, [&](HWND entry) {
          ++opened;
          SetDlgItemTextA(entry, 1223, "N");
          Press(entry, c.answer);
        });
      } else {
        Press(StageWnd(), kWinInsert);
      }
      beeps = Beeps() - before;
      rows = ListRows(StageWnd(), kWinList);
      Press(StageWnd(), 1006);
    });
    EXPECT_EQ(opened, c.answer ? 1 : 0);
    EXPECT_EQ(Texts(g_Stage.m_vWinCond), c.after) << c.answer;
    EXPECT_EQ(beeps, c.beeps);
    // The list always shows one more row than there are entries: the line after the last entry.
    EXPECT_EQ(rows.size(), std::string(c.after).size() + 1);
  }
}

TEST_F(DlgStageTest, CtrlIInsertsABlankEntryAndDeleteBeepsOnAnEmptyList) {
  g_Stage.m_vLoseCond = {Cond("A")};
  size_t deleteBeeps = 0;
  RunStage([&] {
    SelectRows(StageWnd(), kLoseList, {0});
    harness::PressKey('I', MK_CONTROL);
    SelectRows(StageWnd(), kWinList, {0});
    const size_t before = Beeps();
    // The victory list is empty, so row 0 is only the line after the last entry: Delete has
    // nothing to remove and beeps once.
    Press(StageWnd(), kWinDelete);
    deleteBeeps = Beeps() - before;
    Press(StageWnd(), 1006);
  });
  EXPECT_EQ(Texts(g_Stage.m_vLoseCond), "_A");
  EXPECT_EQ(deleteBeeps, 1u);
}

// Group rows start at group 1, with two-digit numbers, so start group 0 has no row. Its combo
// shows no selection (-1), and OK leaves the value at 0. Music rows use three digits after a first
// row for no music, and the condition list ends with a line of 64 dashes.
TEST_F(DlgStageTest, RowsAndCombosShowNumberedNames) {
  g_Stage.m_vGroupPos.assign(3, cGroupPos());
  g_Stage.m_vGroupPos[1].m_strName = "A";
  g_Stage.m_vGroupPos[2].m_strName = "B";
  g_Stage.m_nStartGroup = 0;
  g_Stage.m_nBgm = 0;
  g_Stage.m_vWinCond = {Cond("first")};
  std::vector<std::string> groups, bgm, rows;
  int startSel = 0, bgmSel = -1;
  RunStage([&] {
    groups = ComboRows(StageWnd(), 1234);
    bgm = ComboRows(StageWnd(), 1235);
    rows = ListRows(StageWnd(), kWinList);
    startSel = static_cast<int>(SendMessageA(harness::Control(StageWnd(), 1234), CB_GETCURSEL, 0, 0));
    bgmSel = static_cast<int>(SendMessageA(harness::Control(StageWnd(), 1235), CB_GETCURSEL, 0, 0));
    Press(StageWnd(), 1006);
  });
  EXPECT_EQ(groups, (std::vector<std::string>{"01 A", "02 B"}));
  ASSERT_EQ(bgm.size(), g_Database.m_vBgm.size());
  EXPECT_EQ(bgm[0], "なし");
  EXPECT_EQ(bgm[1], "001 " + g_Database.m_vBgm[1].m_strName);
  EXPECT_EQ(rows, (std::vector<std::string>{"1 first", std::string(64, '-')}));
  EXPECT_EQ(startSel, -1);  // group 0 has no row
  EXPECT_EQ(bgmSel, 0);
  EXPECT_EQ(g_Stage.m_nStartGroup, 0);
}

TEST_F(DlgStageTest, EditOnTheAppendLineOpensNothing) {
  g_Stage.m_vWinCond = {Cond("A")};
  RunStage([&] {
    SelectRows(StageWnd(), kWinList, {1});
    Press(StageWnd(), kWinEdit);  // an entry dialog would wait here for a script
    // The pointer stays null, so Edit on the line after the last entry opened no entry dialog and
    // the script carried on.
    EXPECT_EQ(Stage()->m_lpEndCond, nullptr);
    Press(StageWnd(), 1006);
  });
  EXPECT_EQ(Texts(g_Stage.m_vWinCond), "A");
}

TEST_F(DlgStageTest, PreviewPlaysNothingForNoneAndTellsAFileItCannotPlay) {
  // Three music rows, so that row 2 exists and points at a file that is not there.
  g_Database.m_vBgm.resize(3);
  g_Database.m_vBgm[2].m_strPath = "bgm\\missing.ogg";
  const struct {
    int row;
    size_t boxes;
  } cases[] = {{0, 0}, {2, 1}};
  for (const auto& c : cases) {
    // BoxTexts keeps the message boxes of earlier runs, so each case counts only the boxes added
    // since its start. Row 0 adds none, and row 2 adds one with the failure text.
    const size_t before = BoxTexts().size();
    RunStage([&] {
      SendMessageA(harness::Control(StageWnd(), 1235), CB_SETCURSEL, static_cast<WPARAM>(c.row), 0);
      Press(StageWnd(), 1217);
      Press(StageWnd(), 1007);
    });
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size() - before, c.boxes) << c.row;
    if (c.boxes) {
      EXPECT_EQ(boxes.back(), "読み込み失敗！");
    }
  }
}

TEST_F(DlgStageTest, Snapshots) {
  g_Stage.m_strName = "\x83\x58\x83\x65\x81\x5B\x83\x57";           // ステージ
  g_Stage.m_vWinCond = {Cond("\x93\x47\x82\xF0\x93\x7C\x82\xB7")};  // 敵を倒す
  bool stageWritten = false, entryWritten = false;
  RunStage([&] {
    stageWritten = snapshot::Write(StageWnd(), "dlg_stage.png");
    // At least two colours in the 60 by 12 corner of the victory list show that its first row was
    // drawn with text.
    EXPECT_GE(snapshot::Paint::Colours(harness::Control(StageWnd(), kWinList), RECT{0, 0, 60, 12}), 2);
    SelectRows(StageWnd(), kWinList, {0});
    // Edit on row 0 opens the entry dialog for the existing condition, so its image is taken with
    // that condition filled in before Cancel closes it.
    WithEntryDialog(kWinEdit, [&](HWND entry) {
      entryWritten = snapshot::Write(entry, "dlg_endcond.png");
      Press(entry, 1007);
    });
    Press(StageWnd(), 1007);
  });
  EXPECT_TRUE(stageWritten);
  EXPECT_TRUE(entryWritten);
}

}  // namespace
