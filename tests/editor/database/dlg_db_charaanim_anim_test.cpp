/*
 * Tests the dialog that edits one character animation frame, opened from the character animation
 * page (tab 7) with its edit button. OpenWithFrame makes the animation sheets, gives animation 1 a
 * frame with cell 2 and time 4, and selects that frame. InDialog queues steps that run inside the
 * modal dialog and end it with 1006 to store or 1007 to cancel. Type replaces an edit's text with
 * keystrokes, so the dialog clamps while typing. Results are read from the page's working copy and
 * frame row, and the preview pixel at (24, 24) shows which cell is drawn.
 */
#include "editor/database/dlg_db_charaanim_anim.h"

#include <functional>

#include "anim_sheets.h"
#include "database_fixture.h"
#include "editor/database/dlg_db_charaanim.h"

namespace {

class DlgDbCharaAnimAnimTest : public DatabaseSheetTest {
 public:
  // One animation on graphic `graphic` with frame {cell 2, time 4}.
  void OpenWithFrame(short graphic) {
    animsheets::Make(IMG_CHARACTER, 48, 20);
    // Animation 0 stays empty; the tests edit animation 1.
    g_Database.m_vCharaAnim.resize(2);
    cCharaAnimPat& anim = g_Database.m_vCharaAnim[1];
    anim.m_nPreview = graphic;
    anim.m_vFrame[0].m_nCell = 2;
    anim.m_vFrame[0].m_nTime = 4;
    Open();
    ShowTab(7);
    Select(IDC_ANIM_FRAMES, 0);
  }
  DLG_DB_CHARAANIM* Page() { return static_cast<DLG_DB_CHARAANIM*>(Sheet()->Page(7)); }
  // Reads the page's working copy, because the sheet is never applied here.
  const cCharaAnim& Stored() { return Page()->m_vWork[1].m_vFrame[0]; }
  // Opens the dialog on the frame, runs steps, then sends end.
  void InDialog(std::function<void(DLG_DB_CHARAANIM_ANIM&)> steps, int end) {
    // Queued before the button press, so the steps run once the frame dialog's modal loop idles.
    harness::OnIdle([steps, end] {
      auto& dialog =
          *static_cast<DLG_DB_CHARAANIM_ANIM*>(DLG_DB_CHARAANIM_ANIM::Instance::s_lpInstance.Dialog());
      steps(dialog);
      SendMessageA(dialog.GetHwnd(), WM_COMMAND, end, 0);
    });
    Command(IDC_ANIM_EDIT, BN_CLICKED);
  }
  static void Type(DLG_DB_CHARAANIM_ANIM& dialog, int id, const std::string& text) {
    SetFocus(GetDlgItem(dialog.GetHwnd(), id));
    SendDlgItemMessageA(dialog.GetHwnd(), id, EM_SETSEL, 0, -1);
    harness::TypeText(text);
  }
  static COLORREF Centre(DLG_DB_CHARAANIM_ANIM& dialog) {
    return GetPixel(dialog.m_Preview.m_Back.Dc(), 24, 24);
  }
};

TEST_F(DlgDbCharaAnimAnimTest, OkStoresEveryControlClampedToItsRange) {
  OpenWithFrame(3);
  InDialog(
      [](DLG_DB_CHARAANIM_ANIM& dialog) {
        Type(dialog, IDC_FRAME_CELL, "700");
        Type(dialog, IDC_FRAME_MOVE_X, "-700");
        Type(dialog, IDC_FRAME_MOVE_Y, "481");
        Type(dialog, IDC_FRAME_TIME, "1000");
        // Clamping happens as the text is typed: 700 already shows 640 and 1000 shows 999.
        EXPECT_EQ(harness::ControlText(dialog.GetHwnd(), IDC_FRAME_CELL), "640");
        EXPECT_EQ(harness::ControlText(dialog.GetHwnd(), IDC_FRAME_TIME), "999");
        harness::ClickControl(dialog.GetHwnd(), IDC_FRAME_INSTANT);
        harness::ClickControl(dialog.GetHwnd(), IDC_FRAME_EFFECT_START);
      },
      1006);
  const cCharaAnim& frame = Stored();
  EXPECT_EQ(frame.m_nCell, 640);
  EXPECT_EQ(frame.m_nMoveX, -640);
  EXPECT_EQ(frame.m_nMoveY, 480);
  EXPECT_EQ(frame.m_nTime, 999);
  EXPECT_EQ(frame.m_bInstantMove, 1);
  EXPECT_EQ(frame.m_bEffectStart, 1);
  // The row shows cell-time, signed moves and the effect flag; the instant move does not appear in
  // it.
  EXPECT_EQ(Row(IDC_ANIM_FRAMES, 0), "640-999 X-640 Y+480 エフェクト開始");
}

TEST_F(DlgDbCharaAnimAnimTest, CancelAfterChangingEveryControlLeavesTheFrame) {
  OpenWithFrame(3);
  InDialog(
      [](DLG_DB_CHARAANIM_ANIM& dialog) {
        Type(dialog, IDC_FRAME_CELL, "7");
        Type(dialog, IDC_FRAME_MOVE_X, "5");
        Type(dialog, IDC_FRAME_MOVE_Y, "5");
        Type(dialog, IDC_FRAME_TIME, "9");
        harness::ClickControl(dialog.GetHwnd(), IDC_FRAME_INSTANT);
        harness::ClickControl(dialog.GetHwnd(), IDC_FRAME_EFFECT_START);
      },
      1007);
  const cCharaAnim& frame = Stored();
  EXPECT_EQ(frame.m_nCell, 2);
  EXPECT_EQ(frame.m_nTime, 4);
  EXPECT_EQ(frame.m_nMoveX + frame.m_nMoveY + frame.m_bInstantMove + frame.m_bEffectStart, 0);
  // A frame with no moves and no flags lists only cell and time.
  EXPECT_EQ(Row(IDC_ANIM_FRAMES, 0), "2-4");
}

// The preview shows the typed cell on the graphic stored in the page.
TEST_F(DlgDbCharaAnimAnimTest, PreviewFollowsTheCellEditOnThePagesStoredGraphic) {
  struct Case {
    short stored;
    const char* typedOnPage;  // graphic typed into the page first (none: null)
    const char* cell;
    COLORREF centre;
  };
  const Case cases[] = {
      {0, nullptr, "0", RGB(0, 0, 0)},
      {3, nullptr, "1", animsheets::CellColour(0, 3, 1)},
      {3, "25", "2", animsheets::CellColour(1, 5, 2)},
  };
  for (const Case& c : cases) {
    OpenWithFrame(c.stored);
    if (c.typedOnPage) Fill(IDC_ANIM_GRAPHIC, c.typedOnPage);
    COLORREF centre = 0;
    InDialog(
        [&](DLG_DB_CHARAANIM_ANIM& dialog) {
          Type(dialog, IDC_FRAME_CELL, c.cell);
          centre = Centre(dialog);
        },
        1007);
    EXPECT_EQ(centre, c.centre) << c.cell;
    // Closes the sheet, so the next case reopens it from fresh data.
    Close();
  }
}

}  // namespace
