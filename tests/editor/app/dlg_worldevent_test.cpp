// The world-map event palette: the list's current row is the template the
// place tool puts (none on the append line), an insert whose editor is
// cancelled leaves the templates as they were, and copying a template
// fills the world-map clipboard with the first one copied.
#include "editor/app/dlg_worldevent.h"

#include "datamodel/edit_config.h"
#include "datamodel/label_tables.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_worldmap.h"
#include "tests/editor/app/world_map_fixture.h"

namespace {

// Each test uses three named templates and a fresh edit state, with the palette open modelessly.
class DlgWorldEventTest : public WorldMapDialogTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WorldMapDialogTest::SetUp());
    g_WorldMap.m_vEventTemplate.resize(3);
    for (int i = 0; i < 3; ++i) g_WorldMap.m_vEventTemplate.At(i).m_strName = "型" + std::to_string(i);
    ResetWorldMapEditState();
    palette_ = std::make_unique<DLG_WORLDEVENT>(nullptr, nullptr);
    palette_->CreateModeless(0, 1);
    ASSERT_NE(palette_->GetHwnd(), nullptr);
  }
  void TearDown() override {
    palette_.reset();
    WorldMapDialogTest::TearDown();
  }
  void Select(int row) {
    // Sets the list selection directly, then sends the notice that makes the palette act on it.
    palette_->m_List.SelectOnly(row, 1);
    SendMessageA(palette_->GetHwnd(), WM_COMMAND, MAKEWPARAM(1241, LBN_SELCHANGE), 0);
  }

  std::unique_ptr<DLG_WORLDEVENT> palette_;
};

TEST_F(DlgWorldEventTest, DeletingThePaletteKeepsItsPlaceInTheSettingsFile) {
  SetWindowPos(palette_->GetHwnd(), nullptr, 310, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Destroying the palette writes its window position to the settings file.
  palette_.reset();
  cEditConfig stored;
  ASSERT_EQ(stored.LoadFile(g_aDataPath[4]), 1);
  const cWndPosInfo& place = stored.m_aWndPos[EDIT_WND_WORLD_EVENT];
  EXPECT_EQ(place.m_bValid, 1);
  EXPECT_EQ(place.m_nX, 310);
  EXPECT_EQ(place.m_nY, 130);
}

TEST_F(DlgWorldEventTest, CurrentRowIsTheTemplateToPlace) {
  const struct {
    int row, selected, stamp;
    const char* name;
  } cases[] = {{2, 2, 1, "型2"}, {0, 0, 1, "型0"}, {3, -1, 0, nullptr}};  // row 3: the append line
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    WorldMapChanged() = 0;
    Select(c.row);
    EXPECT_EQ(g_WorldMapEditState.m_nSelEntry, c.selected);
    EXPECT_EQ(g_WorldMapEditState.m_nPatternWidth, c.stamp);
    EXPECT_EQ(g_WorldMapEditState.m_nPatternHeight, c.stamp);
    if (c.name) {
      EXPECT_EQ(g_WorldMapEditState.m_SelEvent.m_strName, c.name);
    }
    // Every selection change marks the world map as changed, the append line's included.
    EXPECT_EQ(WorldMapChanged(), 1);
  }
}

TEST_F(DlgWorldEventTest, InsertCancelledLeavesTheTemplates) {
  Select(1);
  // The editor that the insert opens is answered with Cancel, so the template count stays at 3.
  harness::PressButtonWhenIdle(1007);
  SendMessageA(palette_->GetHwnd(), WM_COMMAND, MAKEWPARAM(1066, BN_CLICKED), 0);
  ASSERT_EQ(g_WorldMap.m_vEventTemplate.size(), 3u);
  EXPECT_EQ(g_WorldMap.m_vEventTemplate.At(1).m_strName, "型1");

  harness::PressButtonWhenIdle(1006);
  SendMessageA(palette_->GetHwnd(), WM_COMMAND, MAKEWPARAM(1066, BN_CLICKED), 0);
  ASSERT_EQ(g_WorldMap.m_vEventTemplate.size(), 4u);
  // After OK there are four templates, and template 1's name also appears at index 2.
  EXPECT_EQ(g_WorldMap.m_vEventTemplate.At(2).m_strName, "型1");
}

TEST_F(DlgWorldEventTest, CopyFillsTheWorldClipboardWithTheTemplate) {
  Select(2);
  // The list takes focus so that the command below works on the list's current template.
  SetFocus(palette_->m_List.Window());
  SendMessageA(palette_->GetHwnd(), WM_COMMAND, 40031, 0);
  EXPECT_EQ(g_WorldMapEditState.m_bClipboard, 1);
  EXPECT_EQ(g_WorldMapEditState.m_ClipEvent.m_strName, "型2");
}

}  // namespace
