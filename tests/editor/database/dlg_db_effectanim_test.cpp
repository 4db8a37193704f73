/*
 * Covers the effect-animation page, tab 8 of the database sheet, whose sheets have 64-pixel cells
 * and 16 graphics rows. OpenWithAnims also seeds character-animation entry 1 with a frame of cell
 * 2 and time 9, so a test can tell whose step list the shared preview stepper is playing. Anim
 * fills in a pattern's first frame in place, and the preview is read at its centre pixel. Edits
 * stay in the page's m_vWork until Apply writes them to g_Database and EffectAnim.dat.
 */
#include "editor/database/dlg_db_effectanim.h"

#include "anim_sheets.h"
#include "bundled_game.h"
#include "database_fixture.h"
#include "editor/database/dlg_db_charaanim.h"
#include "editor/database/preview_anim.h"
#include "tests/editor/app/dialog_snapshot.h"

namespace {

cEffectAnimPat Anim(const char* name, short graphic, int cell, int time) {
  cEffectAnimPat anim;
  anim.m_strName = name;
  anim.m_nPreview = graphic;
  // Writes into the default first frame rather than appending one.
  anim.m_vFrame[0].m_nCell = cell;
  anim.m_vFrame[0].m_nTime = time;
  return anim;
}

class DlgDbEffectAnimTest : public DatabaseSheetTest {
 public:
  void OpenWithAnims() {
    animsheets::Make(IMG_EFFECT, 64, 16);
    animsheets::Make(IMG_CHARACTER, 48, 20);
    // Entry 0 is not listed; 炎 is entry 1 on graphic 2 with cell 3 for 5 ticks.
    g_Database.m_vEffectAnim = {Anim("", 0, 0, 1), Anim("炎", 2, 3, 5), Anim("氷", 17, 1, 2)};
    g_Database.m_vCharaAnim.resize(2);
    // A character entry with time 9 and cell 2, neither of which any effect entry uses, so the
    // stepper's source is visible.
    g_Database.m_vCharaAnim[1].m_vFrame[0].m_nCell = 2;
    g_Database.m_vCharaAnim[1].m_vFrame[0].m_nTime = 9;
    Open();
  }
  DLG_DB_EFFECTANIM* Page() { return static_cast<DLG_DB_EFFECTANIM*>(Sheet()->Page(8)); }
  COLORREF Preview() { return GetPixel(Page()->m_Preview.m_Back.Dc(), 32, 32); }
};

TEST_F(DlgDbEffectAnimTest, FrameRowsCarryMovesButNoEffectStart) {
  cEffectAnim frame;
  std::string text;
  EffectAnimFrameText(&text, 0, &frame);
  EXPECT_EQ(text, "0-1");
  frame.m_nCell = 4;
  frame.m_nTime = 6;
  frame.m_nMoveX = 2;
  frame.m_nMoveY = -8;
  EffectAnimFrameText(&text, 0, &frame);
  EXPECT_EQ(text, "4-6 X+2 Y-8");
}

TEST_F(DlgDbEffectAnimTest, PreviewDrawsTheGraphicsRowOfItsSixtyFourPixelSheet) {
  struct Case {
    const char* typed;
    const char* shown;
    int sheet, row;
  };
  const Case cases[] = {
      {"16", "16", 1, 0}, {"15", "15", 0, 15}, {"127", "127", 7, 15}, {"200", "127", 7, 15}};
  OpenWithAnims();
  ShowTab(8);
  EXPECT_EQ(harness::WindowText(Target()), "エフェクトアニメ");
  for (const Case& c : cases) {
    Fill(IDC_ANIM_GRAPHIC, c.typed);
    EXPECT_EQ(harness::ControlText(Target(), IDC_ANIM_GRAPHIC), c.shown) << c.typed;
    Page()->StepPreview(0);
    // Cell 3 is the first frame of entry 1, 炎, selected when the page opens.
    EXPECT_EQ(Preview(), animsheets::CellColour(c.sheet, c.row, 3)) << c.typed;
  }
}

// Until a command reaches this page, the stepper plays the steps that the
// character-animation page built, on this page's graphic.
TEST_F(DlgDbEffectAnimTest, EachPageInstallsItsOwnStepListOnItsFirstCommand) {
  OpenWithAnims();
  ShowTab(7);
  // A command on tab 7 installs the character page's steps in the shared stepper.
  Command(IDC_ANIM_NAME, EN_KILLFOCUS);
  ShowTab(8);
  Page()->StepPreview(0);
  // Time 9 and cell 2 come from the character entry, while row 2 comes from 炎's graphic 2.
  EXPECT_EQ(PreviewAnim().PatternAt(0)[0].frames, 9);
  EXPECT_EQ(Preview(), animsheets::CellColour(0, 2, 2));
  // A command on this page replaces them with 炎's own frame of time 5 and cell 3.
  Command(IDC_ANIM_NAME, EN_KILLFOCUS);
  EXPECT_EQ(PreviewAnim().PatternAt(0)[0].frames, 5);
  Page()->StepPreview(1);
  EXPECT_EQ(Preview(), animsheets::CellColour(0, 2, 3));
}

TEST_F(DlgDbEffectAnimTest, NewFramesAndClearedAnimationsAndApply) {
  OpenWithAnims();
  ShowTab(8);
  Select(IDC_EFFECTANIM_LIST, 1);
  // Row 1 is entry 2, 氷.
  Command(IDC_DB_CLEAR, BN_CLICKED);
  const cEffectAnimPat& cleared = Page()->m_vWork[2];
  EXPECT_EQ(cleared.m_strName, "");
  EXPECT_EQ(cleared.m_nPreview, 0);
  ASSERT_EQ(cleared.m_vFrame.size(), 1u);
  EXPECT_EQ(cleared.m_vFrame[0].m_nTime, 1);
  // Clear changed only m_vWork until Apply.
  EXPECT_EQ(g_Database.m_vEffectAnim[2].m_strName, "氷");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vEffectAnim[2].m_strName, "");
  EXPECT_EQ(g_Database.m_vEffectAnim[1].m_strName, "炎");
  EXPECT_NE(TempFolder::Read("data/database/EffectAnim.dat").find("炎"), std::string::npos);
}

TEST_F(DlgDbEffectAnimTest, SnapshotWithTheBundledGame) {
  bundled::UseDatabase();
  // Loads Effect1.png to Effect8.png into the eight image slots from IMG_EFFECT on.
  for (int s = 0; s < 8; ++s) {
    const std::string file = "Effect" + std::to_string(s + 1) + ".png";
    ASSERT_TRUE(bundled::LoadSheet(IMG_EFFECT + s, file.c_str(), 0));
  }
  snapshot::Install();
  Open();
  ShowTab(8);
  Page()->OnIdle();
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_effectanim.png"), 3);
  snapshot::Uninstall();
}

}  // namespace
