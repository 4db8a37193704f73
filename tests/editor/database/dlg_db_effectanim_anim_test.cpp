/*
 * Drives the frame dialog of the effect-animation page, tab 8. OpenWithFrame seeds entry 1 with
 * graphic 17 and one frame of cell 2 whose instant-move flag is set, opens the page and selects
 * that frame. InDialog queues steps to run on idle inside the dialog, ends it with the given
 * command and opens it through IDC_ANIM_EDIT. The tests check the dialog's preview and that its
 * changes reach the working entry only when ended with 1006.
 */
#include "editor/database/dlg_db_effectanim_anim.h"

#include <functional>

#include "anim_sheets.h"
#include "database_fixture.h"
#include "editor/database/dlg_db_effectanim.h"

namespace {

class DlgDbEffectAnimAnimTest : public DatabaseSheetTest {
 public:
  // One effect animation on graphic 17, one frame of cell 2 that moves at once.
  void OpenWithFrame() {
    // 64-pixel cells with 16 rows per sheet, so graphic 17 is sheet 1, row 1.
    animsheets::Make(IMG_EFFECT, 64, 16);
    g_Database.m_vEffectAnim.resize(2);
    g_Database.m_vEffectAnim[1].m_nPreview = 17;
    // Writes into the entry's existing first frame rather than adding one.
    g_Database.m_vEffectAnim[1].m_vFrame[0].m_nCell = 2;
    g_Database.m_vEffectAnim[1].m_vFrame[0].m_bInstantMove = 1;
    Open();
    ShowTab(8);
    Select(IDC_ANIM_FRAMES, 0);
  }
  DLG_DB_EFFECTANIM* Page() { return static_cast<DLG_DB_EFFECTANIM*>(Sheet()->Page(8)); }
  void InDialog(std::function<void(DLG_DB_EFFECTANIM_ANIM&)> steps, int end) {
    harness::OnIdle([steps, end] {
      auto& dialog =
          *static_cast<DLG_DB_EFFECTANIM_ANIM*>(DLG_DB_EFFECTANIM_ANIM::Instance::s_lpInstance.Dialog());
      steps(dialog);
      SendMessageA(dialog.GetHwnd(), WM_COMMAND, end, 0);
    });
    // Opens the dialog after the steps are queued, so they run once it is up.
    Command(IDC_ANIM_EDIT, BN_CLICKED);
  }
};

TEST_F(DlgDbEffectAnimAnimTest, PreviewShowsTheCellOfTheStoredGraphicOnItsSheet) {
  OpenWithFrame();
  COLORREF corner = 0, last = 0;
  bool effectStart = true;
  InDialog(
      [&](DLG_DB_EFFECTANIM_ANIM& dialog) {
        corner = GetPixel(dialog.m_Preview.m_Back.Dc(), 0, 0);
        last = GetPixel(dialog.m_Preview.m_Back.Dc(), 63, 63);
        effectStart = GetDlgItem(dialog.GetHwnd(), IDC_FRAME_EFFECT_START) != nullptr;
      },
      1007);
  EXPECT_EQ(corner, animsheets::CellColour(1, 1, 2));  // x 128, y 64 of the second sheet
  // The opposite corner has the same colour, so the whole 64-by-64 preview is that one cell.
  EXPECT_EQ(last, animsheets::CellColour(1, 1, 2));
  // Unlike the character frame dialog, this one has no effect-start box.
  EXPECT_FALSE(effectStart);
}

TEST_F(DlgDbEffectAnimAnimTest, CancelLeavesTheInstantMoveFlagAndOkStoresIt) {
  OpenWithFrame();
  auto untick = [](DLG_DB_EFFECTANIM_ANIM& dialog) {
    harness::ClickControl(dialog.GetHwnd(), IDC_FRAME_INSTANT);
    SetFocus(GetDlgItem(dialog.GetHwnd(), IDC_FRAME_TIME));
    SendDlgItemMessageA(dialog.GetHwnd(), IDC_FRAME_TIME, EM_SETSEL, 0, -1);
    harness::TypeText("12");
  };
  InDialog(untick, 1007);
  // Ending with 1007 left both the flag and the time of 1 as they were.
  EXPECT_EQ(Page()->m_vWork[1].m_vFrame[0].m_bInstantMove, 1);
  EXPECT_EQ(Page()->m_vWork[1].m_vFrame[0].m_nTime, 1);
  InDialog(untick, 1006);
  EXPECT_EQ(Page()->m_vWork[1].m_vFrame[0].m_bInstantMove, 0);
  // The row shows cell and new time but nothing of the instant-move flag.
  EXPECT_EQ(Row(IDC_ANIM_FRAMES, 0), "2-12");
}

}  // namespace
