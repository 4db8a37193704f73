// The map-chip palette: a click picks the chip under it (scrolled or not)
// as the stage editor's 1 x 1 pattern and names it; the tool bar sets the
// tool.
#include "editor/app/dlg_chip.h"

#include "datamodel/land.h"
#include "platform/ui/commctrl.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

class DlgChipTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    CopyGame(true);
    SetScrollBarIds(1196, 1197);  // as the editor's start-up sets them
    palette_ = std::make_unique<DLG_CHIP>(nullptr, nullptr);
  }
  void TearDown() override {
    palette_.reset();
    EditorTest::TearDown();
  }
  void Open(int chips) {
    g_LandTable.resize(chips);
    for (int i = 0; i < chips; ++i) g_LandTable[i].m_strName = "地形" + std::to_string(i);
    palette_->CreateModeless(0, 1);
    ASSERT_NE(palette_->GetHwnd(), nullptr);
  }
  // A left click at a point of the chip area.
  void Click(int x, int y) {
    SendMessageA(palette_->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(x, y + palette_->GetToolbarHeight()));
  }
  std::string Status() {
    char text[256] = "";
    SendMessageA(palette_->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
  }

  std::unique_ptr<DLG_CHIP> palette_;
};

TEST_F(DlgChipTest, ClickPicksTheChipUnderIt) {
  Open(9);
  const struct {
    int x, y;
    int chip;
    const char* status;
  } cases[] = {
      {5, 5, 0, "1 : 地形0"},
      {2 * 32 + 31, 5, 2, "3 : 地形2"},
      {3 * 32 + 1, 32 + 1, 11, ""},  // past the table: picked, not named
  };
  for (const auto& c : cases) {
    g_StageEditState.m_nPatternWidth = 4;
    Click(c.x, c.y);
    EXPECT_EQ(g_StageEditState.m_nSelEntry, c.chip);
    EXPECT_EQ(g_StageEditState.m_aChipPattern[0][0], c.chip);
    EXPECT_EQ(g_StageEditState.m_nPatternWidth, 1);
    EXPECT_EQ(g_StageEditState.m_nPatternHeight, 1);
    EXPECT_EQ(Status(), c.status);
  }
}

TEST_F(DlgChipTest, ScrolledClickCountsTheRowsAbove) {
  Open(40);
  palette_->Resize(256, 64);
  palette_->m_VScroll.SetPos(3);
  SendMessageA(palette_->GetHwnd(), WM_VSCROLL, SB_ENDSCROLL,
               reinterpret_cast<LPARAM>(palette_->m_VScroll.Window()));
  ASSERT_EQ(palette_->m_Palette.m_nTopRow, 3);
  Click(1, 1);
  EXPECT_EQ(g_StageEditState.m_nSelEntry, 24);
  // A backward wheel notch scrolls one row down.
  SendMessageA(palette_->GetHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(palette_->m_Palette.m_nTopRow, 3);  // already the last row that fills the view
  SendMessageA(palette_->GetHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
  EXPECT_EQ(palette_->m_Palette.m_nTopRow, 1);
}

TEST_F(DlgChipTest, ToolButtonsSetTheTool) {
  Open(9);
  const struct {
    int command, tool;
  } cases[] = {{40047, 1}, {40042, 2}, {40043, 3}, {40041, 0}};
  for (const auto& c : cases) {
    SendMessageA(palette_->GetHwnd(), WM_COMMAND, c.command, 0);
    EXPECT_EQ(g_StageEditState.m_nTool, c.tool);
    EXPECT_EQ(g_StageEditState.m_nToolState, c.tool);
  }
}

}  // namespace
