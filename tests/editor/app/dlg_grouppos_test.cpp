// The position-group list and its cell editor on the open stage: the rows,
// the count, cut and paste with their limits, cell toggling, and what OK
// and Cancel leave in the stage.
#include "editor/app/dlg_grouppos.h"

#include <functional>
#include <string>
#include <vector>

#include "editor/app/dlg_grouppos_set.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/editor/app/stage_dialog_fixture.h"

namespace {

// Group dialog ids: the list, New, the count button, and Edit, which opens the cell editor for the
// selected group.
constexpr int kList = 1233;
constexpr int kNew = 1066;
constexpr int kCount = 11071;
constexpr int kEdit = 1226;

class DlgGroupPosTest : public StageDialogTest {
 protected:
  // Each instance is valid only while its dialog is open, that is, inside the idle steps.
  static DLG_GROUPPOS* Groups() { return DLG_GROUPPOS::Instance::s_lpInstance; }
  static DLG_GROUPPOS_SET* Cells() { return DLG_GROUPPOS_SET::Instance::s_lpInstance; }
  // Runs the group dialog; script acts in it and ends it.
  static void RunGroups(const std::function<void()>& script) { RunCommand(IDM_GROUP_SETTINGS, script); }
  static void Select(const std::vector<int>& rows) { SelectRows(Groups()->GetHwnd(), kList, rows); }
  static std::vector<std::string> Rows() { return ListRows(Groups()->GetHwnd(), kList); }
  // Groups 1..names.size() with these names (entry 0 unnamed).
  static void NameGroups(const std::string& names) {
    g_Stage.m_vGroupPos.assign(names.size() + 1, cGroupPos());
    for (size_t i = 0; i < names.size(); ++i) g_Stage.m_vGroupPos[i + 1].m_strName = std::string(1, names[i]);
  }
  // Joins the names of groups 1 and up, writing "_" for an empty name. Entry 0 is skipped.
  static std::string StageNames() {
    std::string names;
    for (size_t i = 1; i < g_Stage.m_vGroupPos.size(); ++i) {
      const std::string& name = g_Stage.m_vGroupPos[i].m_strName;
      names += name.empty() ? "_" : name;
    }
    return names;
  }
  static std::string Blank8() { return std::string(8, ' '); }
};

// Opening on an empty group list creates entry 0 and one empty group, and this is kept even when
// Cancel closes the dialog. The list shows that group followed by a 64-dash line.
TEST_F(DlgGroupPosTest, AStageWithoutGroupsGetsTwoEvenOnCancel) {
  g_Stage.m_vGroupPos.clear();
  std::vector<std::string> rows;
  RunGroups([&] {
    rows = Rows();
    Press(Groups()->GetHwnd(), 1007);
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"1 " + Blank8() + " 中心座標(0,0)", std::string(64, '-')}));
  ASSERT_EQ(g_Stage.m_vGroupPos.size(), 2u);
  EXPECT_TRUE(g_Stage.m_vGroupPos[1].m_vPos.empty());
}

// With ten groups the numbers are padded to two digits ("01", "10"). Names are padded to 8 bytes:
// the four-byte name gets four pad spaces, then the one separator space.
TEST_F(DlgGroupPosTest, RowsPadTheNameAndNumberToTheGroupCount) {
  NameGroups("ABCDEFGHIJ");
  g_Stage.m_vGroupPos[1].m_strName = "\x96\x6B\x91\xA4";  // 北側
  g_Stage.m_vGroupPos[1].m_nCenterX = 3;
  g_Stage.m_vGroupPos[1].m_nCenterY = 14;
  std::vector<std::string> rows;
  RunGroups([&] {
    rows = Rows();
    Press(Groups()->GetHwnd(), 1007);
  });
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "01 \x96\x6B\x91\xA4     中心座標(3,14)");
  EXPECT_EQ(rows[9], "10 J        中心座標(0,0)");
}

// Count 3 drops D and E from the end. Count 7 appends two unnamed groups. Count 99 gives 99
// groups, that is, 100 entries.
TEST_F(DlgGroupPosTest, CountRemovesOrAppendsAtTheEnd) {
  const struct {
    int count;
    const char* names;
  } cases[] = {{3, "ABC"}, {7, "ABCDE__"}, {99, nullptr}};
  for (const auto& c : cases) {
    NameGroups("ABCDE");
    RunGroups([&] {
      harness::OnIdle([&] {
        // The active window here is the count input dialog that the kCount press opened.
        HWND input = GetActiveWindow();
        SetDlgItemTextA(input, 1077, std::to_string(c.count).c_str());
        Press(input, 1006);
      });
      Press(Groups()->GetHwnd(), kCount);
      Press(Groups()->GetHwnd(), 1006);
    });
    EXPECT_EQ(g_Stage.m_vGroupPos.size(), static_cast<size_t>(c.count) + 1) << c.count;
    if (c.names) {
      EXPECT_EQ(StageNames(), c.names);
    }
  }
}

// Cutting group 2 (row 1) leaves ACD and keeps the start number as a number. Start 3 stays 3 and
// start 1 stays 1. Start 4, now past the three remaining groups, becomes 0.
TEST_F(DlgGroupPosTest, CuttingGroupTwoShiftsTheGroupsUnderTheStartNumber) {
  const struct {
    int startBefore;
    int startAfter;
  } cases[] = {{3, 3}, {4, 0}, {1, 1}};
  for (const auto& c : cases) {
    NameGroups("ABCD");
    g_Stage.m_nStartGroup = c.startBefore;
    RunGroups([&] {
      Select({1});
      harness::PressKey('X', MK_CONTROL);
      Press(Groups()->GetHwnd(), 1006);
    });
    EXPECT_EQ(StageNames(), "ACD");
    EXPECT_EQ(g_Stage.m_nStartGroup, c.startAfter) << c.startBefore;
    EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);
  }
  // Start 3 now names the old group 4.
  EXPECT_EQ(g_Stage.m_vGroupPos[3].m_strName, "D");
}

// Copied rows are pasted in front of the selected row: B and C before A gives BCABC. With 98
// groups only one of the two copies fits, giving 99 groups and no beep. With 99 groups nothing is
// pasted and one beep sounds.
TEST_F(DlgGroupPosTest, CopyPasteGoesInFrontAndStopsAtNinetyNine) {
  const struct {
    int groups;
    const char* pasted;  // null: too many to spell out
    size_t size;
    size_t beeps;
  } cases[] = {{3, "BCABC", 6, 0}, {98, nullptr, 100, 0}, {99, nullptr, 100, 1}};
  for (const auto& c : cases) {
    NameGroups(std::string(static_cast<size_t>(c.groups), 'A'));
    // Replaces the all-'A' names so that the 3-group case can be spelled out.
    if (c.groups == 3) NameGroups("ABC");
    size_t beeps = 0;
    RunGroups([&] {
      Select({1, 2});
      harness::PressKey('C', MK_CONTROL);
      Select({0});
      const size_t before = Beeps();
      harness::PressKey('V', MK_CONTROL);
      beeps = Beeps() - before;
      Press(Groups()->GetHwnd(), 1006);
    });
    EXPECT_EQ(g_Stage.m_vGroupPos.size(), c.size) << c.groups;
    EXPECT_EQ(beeps, c.beeps) << c.groups;
    if (c.pasted) {
      EXPECT_EQ(StageNames(), c.pasted);
    }
  }
}

TEST_F(DlgGroupPosTest, RightClickSelectsTheRowAndItsMenuClearsIt) {
  NameGroups("ABC");
  g_Stage.m_vGroupPos[2].m_nCenterX = 4;
  int menus = 0;
  RunGroups([&] {
    HWND box = harness::Control(Groups()->GetHwnd(), kList);
    // The menu choice is queued before the right-click, which shows the popup and takes this
    // choice. Clearing group 2 empties its name and centre but keeps the entry.
    harness::QueuePopupMenuChoice(40081);  // "データのクリア"
    const int before = harness::PopupMenusShown();
    harness::RightClick(box, 20, 2 + 12 + 5);  // the second row
    harness::Pump();
    menus = harness::PopupMenusShown() - before;
    Press(Groups()->GetHwnd(), 1006);
  });
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(StageNames(), "A_C");
  EXPECT_EQ(g_Stage.m_vGroupPos[2].m_nCenterX, 0);
}

// At 99 groups New is refused with one beep, and the count stays at 100 entries.
TEST_F(DlgGroupPosTest, NewIsRefusedAtNinetyNineGroups) {
  NameGroups(std::string(99, 'A'));
  size_t beeps = 0;
  RunGroups([&] {
    const size_t before = Beeps();
    Press(Groups()->GetHwnd(), kNew);
    beeps = Beeps() - before;
    Press(Groups()->GetHwnd(), 1006);
  });
  EXPECT_EQ(beeps, 1u);
  EXPECT_EQ(g_Stage.m_vGroupPos.size(), 100u);
}

// Opens the cell editor on group 1 and runs script in it.
void EditGroupOne(const std::function<void()>& script, int cellButton, int groupButton) {
  harness::OnIdle([=] {
    HWND groups = DLG_GROUPPOS::Instance::s_lpInstance->GetHwnd();
    harness::OnIdle([=] {
      script();
      HWND cells = DLG_GROUPPOS_SET::Instance::s_lpInstance->GetHwnd();
      SendMessageA(cells, WM_COMMAND, MAKEWPARAM(cellButton, BN_CLICKED), 0);
    });
    SendMessageA(groups, WM_COMMAND, MAKEWPARAM(kEdit, BN_CLICKED), 0);
    SendMessageA(groups, WM_COMMAND, MAKEWPARAM(groupButton, BN_CLICKED), 0);
  });
  SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_GROUP_SETTINGS, 0);
}

// A click at the centre of a cell of the view.
void ClickCell(int x, int y) {
  // Cells are 32 pixels square, so (x, y) is clicked at its centre, for example (1, 1) at pixel
  // (48, 48).
  harness::Click(DLG_GROUPPOS_SET::Instance::s_lpInstance->GetHwnd(), x * 32 + 16, y * 32 + 16);
}

// A click on a cell already in the list removes it, and a click on any other cell appends it.
// Traced: {5,5}, then +(0,0), +(1,0), -(0,0), +(2,3), +(0,0) gives {5,5},{1,0},{2,3},{0,0}.
TEST_F(DlgGroupPosTest, ClicksToggleCellsInTheOrderAdded) {
  NameGroups("A");
  g_Stage.m_vGroupPos[1].m_vPos.push_back(GridPoint{5, 5});
  EditGroupOne(
      [] {
        ClickCell(0, 0);
        ClickCell(1, 0);
        ClickCell(0, 0);  // out again
        ClickCell(2, 3);
        ClickCell(0, 0);  // back in, at the end
      },
      1006, 1006);
  EXPECT_EQ(g_Stage.m_vGroupPos[1].m_vPos,
            (VECTOR_CLASS<GridPoint>{GridPoint{5, 5}, GridPoint{1, 0}, GridPoint{2, 3}, GridPoint{0, 0}}));
}

TEST_F(DlgGroupPosTest, TheListsOkTakesAClickAfterTheCellEditor) {
  NameGroups("A");
  g_StageEditState.m_bStageChanged = 0;
  RunGroups([] {
    HWND groups = Groups()->GetHwnd();
    harness::OnIdle([] {
      ClickCell(1, 1);
      harness::ClickControl(Cells()->GetHwnd(), 1006);
    });
    harness::ClickControl(groups, kEdit);
    // The stage editor shown again must not cover the list's buttons.
    harness::ClickControl(groups, 1006);
    // Reached only if the real click on OK missed. Cancelling then ends the dialog so that the
    // test fails rather than hangs.
    if (IsWindowVisible(groups)) Press(groups, 1007);
  });
  EXPECT_EQ(g_Stage.m_vGroupPos[1].m_vPos, (VECTOR_CLASS<GridPoint>{GridPoint{1, 1}}));
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);
}

// On a 10 x 8 map the editor still records the click at column 15. The group's OK keeps only the
// cells inside the map.
TEST_F(DlgGroupPosTest, ACellRightOfASmallMapIsAddedThenDroppedByOk) {
  g_Stage.Resize(10, 8);
  NameGroups("A");
  VECTOR_CLASS<GridPoint> edited;
  EditGroupOne(
      [&] {
        ClickCell(15, 2);
        ClickCell(3, 3);
        edited = DLG_GROUPPOS_SET::Instance::s_lpInstance->m_vCells;
      },
      1006, 1006);
  EXPECT_EQ(edited, (VECTOR_CLASS<GridPoint>{GridPoint{15, 2}, GridPoint{3, 3}}));
  EXPECT_EQ(g_Stage.m_vGroupPos[1].m_vPos, (VECTOR_CLASS<GridPoint>{GridPoint{3, 3}}));
}

// The name and centre typed in the cell editor reach the stage only when both dialogs end with OK.
// The centre X typed as 30 is clamped to 9 on the 10-wide map. Cancelling either dialog leaves
// "A", 2 and no cells.
TEST_F(DlgGroupPosTest, NameAndCentreAreStoredOnOkOnlyAndClampedToTheMap) {
  const struct {
    int cellButton;
    int groupButton;
    const char* name;
    int centreX;
    size_t cells;
  } cases[] = {{1006, 1006, "\x93\x8C", 9, 1}, {1007, 1006, "A", 2, 0}, {1006, 1007, "A", 2, 0}};
  for (const auto& c : cases) {
    g_Stage.Resize(10, 8);
    NameGroups("A");
    g_Stage.m_vGroupPos[1].m_nCenterX = 2;
    EditGroupOne(
        [] {
          HWND cells = DLG_GROUPPOS_SET::Instance::s_lpInstance->GetHwnd();
          SetDlgItemTextA(cells, 1044, "\x93\x8C");  // 東
          SetDlgItemTextA(cells, 1227, "30");
          ClickCell(4, 4);
        },
        c.cellButton, c.groupButton);
    const cGroupPos& group = g_Stage.m_vGroupPos[1];
    EXPECT_EQ(group.m_strName, c.name);
    EXPECT_EQ(group.m_nCenterX, c.centreX);
    EXPECT_EQ(group.m_vPos.size(), c.cells);
  }
}

TEST_F(DlgGroupPosTest, CursorCellFollowsTheMouseInTheView) {
  NameGroups("A");
  std::string status;
  EditGroupOne(
      [&] {
        DLG_GROUPPOS_SET* cells = DLG_GROUPPOS_SET::Instance::s_lpInstance;
        // Pixel (97, 95) lies in cell (3, 2), which the status bar names.
        harness::MoveMouse(cells->GetHwnd(), 3 * 32 + 1, 2 * 32 + 31);
        char text[64] = {};
        SendMessageA(cells->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        status = text;
        GridPoint cell;
        // The view is 640 x 480 pixels, so (639, 479) is cell (19, 14). x = 640 or y = 480 lies
        // outside the view, and CellAt returns 0.
        EXPECT_EQ(cells->CellAt(639, 479, &cell), 1);
        EXPECT_EQ(cell, (GridPoint{19, 14}));
        EXPECT_EQ(cells->CellAt(640, 10, &cell), 0);
        EXPECT_EQ(cells->CellAt(10, 480, &cell), 0);
      },
      1007, 1007);
  EXPECT_EQ(status, "座標 (3,2)");
}

// On a 40 x 30 map, three steps right and three down followed by one up scroll the view by (3, 2).
// A click on view cell (1, 1) therefore adds map cell (4, 3).
TEST_F(DlgGroupPosTest, ScrollingMovesTheCellsUnderTheMouse) {
  g_Stage.Resize(40, 30);
  NameGroups("A");
  EditGroupOne(
      [] {
        HWND cells = DLG_GROUPPOS_SET::Instance::s_lpInstance->GetHwnd();
        for (int i = 0; i < 3; ++i) {
          SendMessageA(cells, WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(GetDlgItem(cells, 1196)));
          SendMessageA(cells, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(cells, 1197)));
        }
        SendMessageA(cells, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(GetDlgItem(cells, 1197)));
        ClickCell(1, 1);
      },
      1006, 1006);
  EXPECT_EQ(g_Stage.m_vGroupPos[1].m_vPos, (VECTOR_CLASS<GridPoint>{GridPoint{4, 3}}));
}

TEST_F(DlgGroupPosTest, Snapshots) {
  NameGroups("AB");
  g_Stage.m_vGroupPos[1].m_vPos.push_back(GridPoint{1, 1});
  bool listWritten = false, cellsWritten = false;
  int markedPixels = 0;
  // The outer step writes the list's image and queues the inner step, then presses Edit, which
  // blocks while the inner step inspects the cell editor.
  harness::OnIdle([&] {
    HWND groups = Groups()->GetHwnd();
    listWritten = snapshot::Write(groups, "dlg_grouppos.png");
    harness::OnIdle([&] {
      DLG_GROUPPOS_SET* cells = Cells();
      cellsWritten = snapshot::Write(cells->GetHwnd(), "dlg_grouppos_set.png");
      // The view fills the client area above the strip; the bars lie outside it.
      RECT client{}, viewRect{}, bar{};
      GetClientRect(cells->GetHwnd(), &client);
      EXPECT_GE(client.right, DLG_GROUPPOS_SET::kClientWidth);
      EXPECT_GE(client.bottom, DLG_GROUPPOS_SET::kClientHeight);
      GetClientRect(GetDlgItem(cells->GetHwnd(), 1075), &viewRect);
      EXPECT_EQ(viewRect.right, 640);
      EXPECT_EQ(viewRect.bottom, 480);
      GetWindowRect(GetDlgItem(cells->GetHwnd(), 1196), &bar);
      POINT corner{bar.left, bar.top};
      ScreenToClient(cells->GetHwnd(), &corner);
      EXPECT_EQ(corner.y, DLG_GROUPPOS_SET::kClientHeight);
      EXPECT_EQ(bar.right - bar.left, DLG_GROUPPOS_SET::kClientWidth);
      HWND view = GetDlgItem(cells->GetHwnd(), 1075);
      // Cells (1, 1) and (2, 2) show the same chip; only the first is marked.
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
          markedPixels +=
              snapshot::Paint::Pixel(view, 32 + x, 32 + y) != snapshot::Paint::Pixel(view, 64 + x, 64 + y);
      Press(cells->GetHwnd(), 1007);
    });
    Press(groups, kEdit);
    Press(groups, 1007);
  });
  SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_GROUP_SETTINGS, 0);
  EXPECT_TRUE(listWritten);
  EXPECT_TRUE(cellsWritten);
  EXPECT_GT(markedPixels, 0);
}

}  // namespace
