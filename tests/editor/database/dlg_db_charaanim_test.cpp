/*
 * Drives the character-animation page, tab 7 of the database sheet, through the DatabaseSheetTest
 * fixture. Each test seeds g_Database.m_vCharaAnim, opens the sheet and works on the page's
 * working copy m_vWork, which reaches the table only on Apply. Frame and Anim build table rows,
 * and Frames renders a working entry's frames through CharaAnimFrameText so a whole frame list
 * compares as one string. The modal frame dialog is driven by queuing steps with InFrameDialog
 * before the command that opens it. Preview checks read one pixel of the preview's back buffer and
 * compare it with the colours that animsheets::Make paints for each sheet, row and cell.
 */
#include "editor/database/dlg_db_charaanim.h"

#include <functional>
#include <vector>

#include "anim_sheets.h"
#include "bundled_game.h"
#include "database_fixture.h"
#include "editor/database/dlg_db_charaanim_anim.h"
#include "editor/database/preview_anim.h"
#include "tests/editor/app/dialog_snapshot.h"

namespace {

// Builds one frame with move and effect defaulting to zero, so Frame(3, 1) is cell 3 shown for 1
// tick with no move.
cCharaAnim Frame(int cell, int time, int moveX = 0, int moveY = 0, int effect = 0) {
  cCharaAnim frame;
  frame.m_nCell = cell;
  frame.m_nTime = time;
  frame.m_nMoveX = moveX;
  frame.m_nMoveY = moveY;
  frame.m_bEffectStart = effect;
  return frame;
}

// The initializer list replaces the pattern's default frames outright, so the entry holds exactly
// the frames given.
cCharaAnimPat Anim(const char* name, short graphic, std::initializer_list<cCharaAnim> frames) {
  cCharaAnimPat anim;
  anim.m_strName = name;
  anim.m_nPreview = graphic;
  anim.m_vFrame = frames;
  return anim;
}

class DlgDbCharaAnimTest : public DatabaseSheetTest {
 public:
  // Entry 0 (never shown), then "歩く" on graphic 3 and "斬る" on graphic 21.
  void OpenWithAnims() {
    // The sheets have 48-pixel cells and 20 graphics rows per sheet, as the graphic cases below
    // show (20 is sheet 1, row 0).
    animsheets::Make(IMG_CHARACTER, 48, 20);
    g_Database.m_vCharaAnim = {Anim("", 0, {Frame(0, 1)}), Anim("歩く", 3, {Frame(1, 2), Frame(2, 1)}),
                               Anim("斬る", 21, {Frame(0, 3), Frame(3, 1, 4, -2, 1)})};
    // Opens the sheet and switches to tab 7; list row i then shows entry i + 1.
    Open();
    ShowTab(7);
  }
  DLG_DB_CHARAANIM* Page() { return static_cast<DLG_DB_CHARAANIM*>(Sheet()->Page(7)); }
  // The preview's colour at its centre.
  COLORREF Preview() { return GetPixel(Page()->m_Preview.m_Back.Dc(), 24, 24); }
  // The cell the preview shows, from its colour (-1: nothing drawn).
  int PreviewCell() {
    // Black means no cell was drawn; otherwise the blue channel gives the cell, e.g. blue 90 gives
    // (90 - 40) / 50 = 1.
    const COLORREF colour = Preview();
    return colour == RGB(0, 0, 0) ? -1 : (GetBValue(colour) - 40) / 50;
  }
  std::string Frames(size_t anim) {
    std::string rows;
    // Reads the page's working copy, not g_Database, so edits show here before Apply.
    for (cCharaAnim& frame : Page()->m_vWork[anim].m_vFrame) {
      std::string text;
      CharaAnimFrameText(&text, 0, &frame);
      rows += "[" + text + "]";
    }
    return rows;
  }
  // Runs steps in the frame dialog, then ends it with end.
  static void InFrameDialog(std::function<void(HWND)> steps, int end) {
    // Queued on idle so the steps run once the dialog is up; in these tests ending with 1006 keeps
    // the dialog's edits and 1007 drops them.
    harness::OnIdle([steps, end] {
      HWND dialog = DLG_DB_CHARAANIM_ANIM::Instance::s_lpInstance.Dialog()->GetHwnd();
      steps(dialog);
      SendMessageA(dialog, WM_COMMAND, end, 0);
    });
  }
  static void Type(HWND dialog, int id, const std::string& text) {
    // Focus then select-all, so the typed text replaces the field instead of adding to it.
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
    harness::TypeText(text);
  }
};

TEST_F(DlgDbCharaAnimTest, FrameRowTexts) {
  struct Case {
    cCharaAnim frame;
    const char* text;
  };
  // A row is cell-time, then X and Y moves with an explicit sign only when non-zero, then エフェクト開始
  // when effect start is set.
  const Case cases[] = {
      {cCharaAnim(), "0-1"},
      {Frame(3, 8, 4, -2, 1), "3-8 X+4 Y-2 エフェクト開始"},
      {Frame(0, 1, -3), "0-1 X-3"},
      {Frame(12, 30, 0, 7), "12-30 Y+7"},
  };
  for (const Case& c : cases) {
    cCharaAnim frame = c.frame;
    std::string text;
    CharaAnimFrameText(&text, 0, &frame);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(DlgDbCharaAnimTest, NewAndClearGiveANamelessAnimationOfOneDefaultFrame) {
  // Row 1 is entry 2: New appends entry 3 and Clear resets entry 2 in place.
  for (int command : {IDC_DB_NEW, IDC_DB_CLEAR}) {
    OpenWithAnims();
    Select(IDC_CHARAANIM_LIST, 1);
    Command(command, BN_CLICKED);
    const size_t entry = command == IDC_DB_NEW ? 3 : 2;
    const cCharaAnimPat& anim = Page()->m_vWork[entry];
    EXPECT_EQ(anim.m_strName, "") << command;
    EXPECT_EQ(anim.m_nPreview, 0) << command;
    EXPECT_EQ(Frames(entry), "[0-1]") << command;
    EXPECT_EQ(Row(IDC_ANIM_FRAMES, 0), "0-1") << command;
    Close();
  }
}

// A new animation stores graphic 0: the edit shows 1, the preview draws
// graphic 1, and the next change on the page stores 1.
TEST_F(DlgDbCharaAnimTest, ANewAnimationPreviewsGraphicOneAndStoresItOnTheNextChange) {
  OpenWithAnims();
  Command(IDC_DB_NEW, BN_CLICKED);
  EXPECT_EQ(harness::ControlText(Target(), IDC_ANIM_GRAPHIC), "1");
  Page()->StepPreview(1);
  EXPECT_EQ(Preview(), animsheets::CellColour(0, 1, 0));
  EXPECT_EQ(Page()->m_vWork[3].m_nPreview, 0);
  Fill(IDC_ANIM_NAME, "新");
  EXPECT_EQ(Page()->m_vWork[3].m_nPreview, 1);
  // List row 2 is entry 3, numbered 3.
  EXPECT_EQ(Row(IDC_CHARAANIM_LIST, 2), "3 新");
}

TEST_F(DlgDbCharaAnimTest, PreviewDrawsTheGraphicsRowOfItsSheet) {
  struct Case {
    const char* typed;
    const char* shown;
    int sheet, row;
  };
  const Case cases[] = {
      {"20", "20", 1, 0}, {"19", "19", 0, 19}, {"159", "159", 7, 19}, {"200", "159", 7, 19}, {"\b", "", 0, 1},
  };
  OpenWithAnims();
  for (const Case& c : cases) {
    Fill(IDC_ANIM_GRAPHIC, c.typed);
    EXPECT_EQ(harness::ControlText(Target(), IDC_ANIM_GRAPHIC), c.shown) << c.typed;
    Page()->StepPreview(0);
    EXPECT_EQ(Preview(), animsheets::CellColour(c.sheet, c.row, 1)) << c.typed;
  }
}

// Display times are ticks of the stepper; after the last frame the first
// follows at once; any command restarts at the first frame.
TEST_F(DlgDbCharaAnimTest, PreviewTicksThroughTheFramesAndRestartsOnEveryCommand) {
  OpenWithAnims();
  Select(IDC_CHARAANIM_LIST, 0);  // 歩く: cell 1 for 2 ticks, cell 2 for 1
  std::vector<int> cells;
  // Each OnIdle is one tick: cell 1 twice, cell 2 once, and the restart step takes no tick of its
  // own, so the cycle repeats every three ticks.
  for (int i = 0; i < 7; ++i) {
    Page()->OnIdle();
    cells.push_back(PreviewCell());
  }
  EXPECT_EQ(cells, (std::vector<int>{1, 1, 2, 1, 1, 2, 1}));
  // The step list holds one step per frame followed by a closing ANIM_RESTART.
  const AnimPattern& steps = PreviewAnim().PatternAt(0);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].value, 2);
  EXPECT_EQ(steps[1].frames, 1);
  EXPECT_EQ(steps[2].value, ANIM_RESTART);
  // After this tick the stepper is at step 0, tick 2; the command below sets the tick back to 0.
  Page()->OnIdle();
  EXPECT_EQ(PreviewAnim().step(), 0);
  EXPECT_EQ(PreviewAnim().tick(), 2);
  Command(IDC_ANIM_NAME, EN_KILLFOCUS);
  EXPECT_EQ(PreviewAnim().step(), 0);
  EXPECT_EQ(PreviewAnim().tick(), 0);
}

TEST_F(DlgDbCharaAnimTest, DeletingTheLastFrameAndInsertingTheHundredthBeep) {
  OpenWithAnims();
  Select(IDC_CHARAANIM_LIST, 0);
  Select(IDC_ANIM_FRAMES, 0);
  // Removes the selected row 0 of 歩く, leaving [2-1].
  Command(IDC_ANIM_DELETE, BN_CLICKED);
  EXPECT_EQ(Frames(1), "[2-1]");
  const size_t beeps = headless::Beeps().size();
  // Removing the only remaining frame is refused with a beep.
  Command(IDC_ANIM_DELETE, BN_CLICKED);
  EXPECT_EQ(Frames(1), "[2-1]");
  // Grows the frame list straight to 99 and refreshes its rows instead of making 98 inserts.
  Page()->m_Current.m_vFrame.resize(99);
  Page()->m_FrameList.RebuildText();
  Command(IDC_ANIM_INSERT, BN_CLICKED);  // refused before any dialog opens
  EXPECT_EQ(Page()->m_Current.m_vFrame.size(), 99u);
  // One beep from the refused delete and one from the refused insert.
  EXPECT_EQ(headless::Beeps().size(), beeps + 2);
}

TEST_F(DlgDbCharaAnimTest, InsertCancelKeepsTheFramesAndOkInsertsBeforeTheSelectedRow) {
  OpenWithAnims();
  Select(IDC_CHARAANIM_LIST, 0);
  // Row 1 is the [2-1] frame; an insert goes before it.
  Select(IDC_ANIM_FRAMES, 1);
  InFrameDialog([](HWND dialog) { Type(dialog, IDC_FRAME_CELL, "3"); }, 1007);
  Command(IDC_ANIM_INSERT, BN_CLICKED);
  EXPECT_EQ(Frames(1), "[1-2][2-1]");
  InFrameDialog(
      [](HWND dialog) {
        Type(dialog, IDC_FRAME_CELL, "3");
        Type(dialog, IDC_FRAME_TIME, "5");
      },
      1006);
  Command(IDC_ANIM_INSERT, BN_CLICKED);
  EXPECT_EQ(Frames(1), "[1-2][3-5][2-1]");
  EXPECT_EQ(Row(IDC_ANIM_FRAMES, 1), "3-5");
  // The selection follows the row that was selected, now pushed down to 2.
  EXPECT_EQ(Page()->m_FrameList.GetCurSel(), 2);
}

TEST_F(DlgDbCharaAnimTest, EditWritesTheFrameOnOkOnly) {
  OpenWithAnims();
  Select(IDC_CHARAANIM_LIST, 1);
  Select(IDC_ANIM_FRAMES, 0);
  InFrameDialog([](HWND dialog) { Type(dialog, IDC_FRAME_MOVE_X, "-9"); }, 1007);
  Command(IDC_ANIM_EDIT, BN_CLICKED);
  EXPECT_EQ(Frames(2), "[0-3][3-1 X+4 Y-2 エフェクト開始]");
  InFrameDialog([](HWND dialog) { Type(dialog, IDC_FRAME_MOVE_X, "-9"); }, 1006);
  // Double-clicking a frame opens the same edit dialog as 編集.
  Command(IDC_ANIM_FRAMES, LBN_DBLCLK);
  EXPECT_EQ(Frames(2), "[0-3 X-9][3-1 X+4 Y-2 エフェクト開始]");
  EXPECT_EQ(Row(IDC_ANIM_FRAMES, 0), "0-3 X-9");
}

// The first frame is selected when the page opens, so "編集" and "削除"
// act on it before any frame is clicked.
TEST_F(DlgDbCharaAnimTest, TheFirstFrameIsSelectedWhenThePageOpens) {
  OpenWithAnims();
  EXPECT_EQ(Page()->m_FrameList.GetCurSel(), 0);
  InFrameDialog([](HWND dialog) { Type(dialog, IDC_FRAME_CELL, "5"); }, 1006);
  Command(IDC_ANIM_EDIT, BN_CLICKED);
  // Typing 5 changed only the first frame's cell; its time 2 stays.
  EXPECT_EQ(Frames(1), "[5-2][2-1]");
  Command(IDC_ANIM_DELETE, BN_CLICKED);
  EXPECT_EQ(Frames(1), "[2-1]");
}

TEST_F(DlgDbCharaAnimTest, CancelLeavesTheTableAndApplyWritesIt) {
  OpenWithAnims();
  Select(IDC_CHARAANIM_LIST, 1);
  // Fill edits only the working copy; g_Database keeps 斬る until Apply.
  Fill(IDC_ANIM_NAME, "突く");
  EXPECT_EQ(g_Database.m_vCharaAnim[2].m_strName, "斬る");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vCharaAnim[2].m_strName, "突く");
  // Apply also writes the table to CharaAnim.dat in the temporary game folder.
  EXPECT_NE(TempFolder::Read("data/database/CharaAnim.dat").find("突く"), std::string::npos);
  Fill(IDC_ANIM_NAME, "払う");
  Press(PSBTN_CANCEL);
  // Cancel drops 払う while the earlier Apply stands.
  EXPECT_EQ(g_Database.m_vCharaAnim[2].m_strName, "突く");
}

TEST_F(DlgDbCharaAnimTest, SnapshotWithTheBundledGame) {
  bundled::UseDatabase();
  // Loads the bundled Character1.png into the character image slot the preview draws from.
  ASSERT_TRUE(bundled::LoadSheet(IMG_CHARACTER, "Character1.png", 0));
  ImageTable(IMG_RECOLOUR48).Create(960, 48, 24, 1);  // the class page (tab 0) recolours it
  snapshot::Install();
  Open();
  ShowTab(7);
  Page()->OnIdle();
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_charaanim.png"), 3);
  snapshot::Uninstall();
}

// The frame list's own keys and menu: Ctrl+I inserts a default frame
// without the dialog, Delete and the menu's "削除" remove frames.
TEST_F(DlgDbCharaAnimTest, FrameKeysAndMenuInsertAndDeleteWithoutTheDialog) {
  OpenWithAnims();
  Select(IDC_ANIM_FRAMES, 1);
  bool opened = false;
  // Records that a dialog opened and dismisses it; the key must open none.
  harness::OnIdle([&] {
    opened = true;
    SendMessageA(GetActiveWindow(), WM_COMMAND, 1007, 0);
  });
  Key('I', MK_CONTROL);
  EXPECT_FALSE(opened);
  EXPECT_EQ(Frames(1), "[1-2][0-1][2-1]");
  Select(IDC_ANIM_FRAMES, 0);
  Key(VK_DELETE);
  EXPECT_EQ(Frames(1), "[0-1][2-1]");
  HWND box = harness::Control(Target(), IDC_ANIM_FRAMES);
  harness::QueuePopupMenuChoice(40029);  // "削除"
  const int before = harness::PopupMenusShown();
  harness::RightClick(box, 20, 2 + 12 + 5);  // the second row
  Pump();
  // Exactly one popup menu came up, and its queued choice removed the [2-1] row.
  EXPECT_EQ(harness::PopupMenusShown() - before, 1);
  EXPECT_EQ(Frames(1), "[0-1]");
}

}  // namespace
