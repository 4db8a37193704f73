// The world-map editor window on the bundled game: the close question (No
// goes back to the file's map, Cancel keeps the window), a failed save, the
// clears with undo and redo, a click painting through the window, the
// popup's event commands and the settings' resize.
#include "editor/app/dlg_worldmap.h"

#include <filesystem>

#include "datamodel/stage_edit_state.h"
#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_worldchip.h"
#include "editor/app/dlg_worldevent.h"
#include "editor/app/project_load.h"
#include "framework/base/cursor_stack.h"
#include "tests/editor/app/world_map_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWorldMapFile = "data\\database\\WorldMap.dat";
constexpr const char* kSaveQuestion = "ワールドマップが変更された可能性があります。\n保存しますか？";

class DlgWorldMapTest : public WorldMapDialogTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WorldMapDialogTest::SetUp());
    SetScrollBarIds(1196, 1197);
    g_WorldMap.m_vChip.resize(4);  // four chips, whatever the bundled map holds
    world_ = std::make_unique<DLG_WORLDMAP>(nullptr, nullptr);
    world_->CreateModeless(0, 1);
    ASSERT_NE(world_->GetHwnd(), nullptr);
  }
  void TearDown() override {
    world_.reset();
    g_MapCursor.Reset();
    WorldMapDialogTest::TearDown();
  }
  HWND Window() const { return world_->GetHwnd(); }
  void Command(int id) {
    SendMessageA(Window(), WM_COMMAND, id, 0);
    harness::Pump();
  }
  static cWorldMap FileMap() {
    cWorldMap map;
    EXPECT_TRUE(map.LoadFile(kWorldMapFile));
    return map;
  }
  static bool SameCellsAndEvents(const cWorldMap& a, const cWorldMap& b) {
    return a.m_vCells == b.m_vCells && a.m_vEvent.size() == b.m_vEvent.size() && a.m_nWidth == b.m_nWidth;
  }
  // The popup's saved cell, as the right click leaves it.
  static void PopupAt(int x, int y) {
    g_MapCursor.Top().nCellX = x;
    g_MapCursor.Top().nCellY = y;
    g_MapCursor.Push(1);
    g_WorldMapEditState.m_lpCursorEvent = g_WorldMap.FindEventAt(x, y);
  }

  std::unique_ptr<DLG_WORLDMAP> world_;
};

TEST_F(DlgWorldMapTest, OpensInChipModeWithTheChipPalette) {
  EXPECT_EQ(g_WorldMapEditState.m_nMode, 0);
  EXPECT_NE(world_->m_lpChip, nullptr);
  EXPECT_EQ(world_->m_lpEvent, nullptr);
  EXPECT_EQ(WorldMapChanged(), 0);
  SendMessageA(Window(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(g_WorldMapEditState.m_nMode, 1);
  EXPECT_EQ(world_->m_lpChip, nullptr);
  ASSERT_NE(world_->m_lpEvent, nullptr);
  EXPECT_NE(world_->m_lpEvent->GetHwnd(), nullptr);
}

TEST_F(DlgWorldMapTest, CloseQuestionNoGoesBackToTheFileAndCancelKeepsTheWindow) {
  const cWorldMap file = FileMap();
  g_WorldMap.ClearChips();
  g_WorldMap.m_vEvent.clear();
  WorldMapChanged() = 1;

  headless::QueueMessageBoxAnswer(IDCANCEL);
  SendMessageA(Window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_EQ(BoxTexts().back(), kSaveQuestion);

  headless::QueueMessageBoxAnswer(IDNO);
  SendMessageA(Window(), WM_CLOSE, 0, 0);
  harness::Pump();
  EXPECT_EQ(BoxTexts().size(), 2u);
  EXPECT_FALSE(IsWindow(Window()));
  EXPECT_TRUE(SameCellsAndEvents(g_WorldMap, file));
  EXPECT_TRUE(SameCellsAndEvents(FileMap(), file));  // nothing written
}

TEST_F(DlgWorldMapTest, NoAfterASaveGoesBackToTheSavedMap) {
  g_WorldMap.Cell(0, 0) = 1;
  Command(IDM_WM_SAVE_KEY);
  EXPECT_EQ(WorldMapChanged(), 0);
  g_WorldMap.Cell(0, 0) = 2;
  WorldMapChanged() = 1;
  headless::QueueMessageBoxAnswer(IDNO);
  Command(IDM_WM_CLOSE);
  EXPECT_EQ(g_WorldMap.Cell(0, 0), 1);
  EXPECT_EQ(FileMap().Cell(0, 0), 1);
}

TEST_F(DlgWorldMapTest, FailedSaveIsToldAndKeepsTheWindowAndTheFlag) {
  // A folder where the file should be: the save cannot replace it.
  fs::remove("data/database/WorldMap.dat");
  fs::create_directory("data/database/WorldMap.dat");
  WorldMapChanged() = 1;
  const size_t boxes = BoxTexts().size();
  Command(IDM_WM_SAVE);
  ASSERT_EQ(BoxTexts().size(), boxes + 1);
  EXPECT_EQ(BoxTexts().back(),
            "data\\database\\WorldMap.dat の保存に失敗しました！\n書き込みが許可されていません。");
  EXPECT_EQ(WorldMapChanged(), 1);

  headless::QueueMessageBoxAnswer(IDYES);
  SendMessageA(Window(), WM_CLOSE, 0, 0);
  harness::Pump();
  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_EQ(WorldMapChanged(), 1);

  Command(IDM_WM_SAVE_CLOSE);
  EXPECT_TRUE(IsWindow(Window()));
}

TEST_F(DlgWorldMapTest, ClearsTakeASnapshotAndUndoAndRedoRestore) {
  const VECTOR_CLASS<int> cells = g_WorldMap.m_vCells;
  const size_t events = g_WorldMap.m_vEvent.size();
  ASSERT_GT(events, 0u);
  headless::QueueMessageBoxAnswer(IDNO);
  Command(IDM_WM_CLEAR_EVENTS);
  EXPECT_EQ(g_WorldMap.m_vEvent.size(), events);
  EXPECT_TRUE(g_WorldMapEditState.m_lUndoCells.empty());

  headless::QueueMessageBoxAnswer(IDYES);
  Command(IDM_WM_CLEAR_EVENTS);
  headless::QueueMessageBoxAnswer(IDYES);
  Command(IDM_WM_CLEAR_CHIPS);
  EXPECT_TRUE(g_WorldMap.m_vEvent.empty());
  EXPECT_EQ(g_WorldMapEditState.m_lUndoCells.size(), 2u);
  EXPECT_EQ(WorldMapChanged(), 1);

  Command(IDM_WM_UNDO_KEY);
  EXPECT_EQ(g_WorldMap.m_vCells, cells);
  EXPECT_TRUE(g_WorldMap.m_vEvent.empty());
  Command(IDM_WM_UNDO);
  EXPECT_EQ(g_WorldMap.m_vEvent.size(), events);
  Command(IDM_WM_REDO_KEY);
  EXPECT_TRUE(g_WorldMap.m_vEvent.empty());
  EXPECT_EQ(g_WorldMapEditState.m_lRedoCells.size(), 1u);
}

TEST_F(DlgWorldMapTest, ClickPaintsTheCellUnderTheMouseAndMarksTheMapChanged) {
  SetActiveWindow(Window());
  g_WorldMapEditState.m_aChipPattern[0][0] = 3;
  const int top = world_->m_nMapTop;
  SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 * 32 + 5, top + 32 + 5));
  EXPECT_EQ(g_WorldMap.Cell(2, 1), 3);
  EXPECT_EQ(g_MapCursor.Top().nCellX, 2);
  EXPECT_EQ(WorldMapChanged(), 1);
  EXPECT_EQ(g_WorldMapEditState.m_lUndoCells.size(), 1u);
}

// The right-button pick held beyond the view: the view scrolls toward the
// mouse while the button is held, and the release there (over another
// window) finishes the pick with the cell at the view's edge.
TEST_F(DlgWorldMapTest, APickHeldBeyondTheViewScrollsAndFinishesThere) {
  g_WorldMap.Resize(60, 40);
  SendMessageA(Window(), WM_SIZE, 0, 0);
  SetActiveWindow(Window());
  ResetAutoScrollCounters();
  const int top = world_->m_nMapTop;
  HWND other = world_->m_lpChip->GetHwnd();
  // A point 100 pixels right of the view, given in the other window's
  // coordinates so that its messages go there.
  auto beyond = [&] {
    POINT p{world_->m_nViewWidth + 100, top + 40};
    ClientToScreen(Window(), &p);
    ScreenToClient(other, &p);
    return p;
  };
  harness::MouseDown(Window(), 2 * 32 + 5, top + 32 + 5, true);
  world_->OnIdle();  // the press is seen inside the view
  ASSERT_EQ(g_WorldMapEditState.m_bDragging, 1);
  const POINT out = beyond();
  harness::MoveMouse(other, out.x, out.y);
  for (int i = 0; i < 3; ++i) world_->OnIdle();
  EXPECT_EQ(world_->m_nScrollX, 3);  // far beyond the edge: one column a step
  EXPECT_EQ(g_WorldMapEditState.m_bDragging, 1);
  harness::MouseUp(other, out.x, out.y, true);
  world_->OnIdle();
  EXPECT_EQ(g_WorldMapEditState.m_bDragging, 0);
  // From column 2 to the last column shown, row 1 only.
  const int lastShown = 3 + (world_->m_nViewWidth - 1) / 32;
  EXPECT_EQ(g_WorldMapEditState.m_nPatternWidth, lastShown - 2 + 1);
  EXPECT_EQ(g_WorldMapEditState.m_nPatternHeight, 1);
}

TEST_F(DlgWorldMapTest, PopupCommandsWorkOnTheSavedCell) {
  g_WorldMap.m_vEvent.clear();
  cWorldEvent event;
  event.m_strName = "城";
  g_WorldMap.PutEventAt(event, 1, 1);
  PopupAt(1, 1);
  Command(IDM_WM_POPUP_COPY);
  EXPECT_EQ(g_WorldMapEditState.m_bClipboard, 1);
  EXPECT_EQ(g_MapCursor.Count(), 1);

  PopupAt(3, 2);
  Command(IDM_WM_POPUP_PASTE);
  ASSERT_NE(g_WorldMap.FindEventAt(3, 2), nullptr);
  EXPECT_EQ(g_WorldMap.FindEventAt(3, 2)->m_strName, "城");

  PopupAt(1, 1);
  Command(IDM_WM_POPUP_CUT);
  EXPECT_EQ(g_WorldMap.HasEventAt(1, 1), 0);

  PopupAt(3, 2);
  Command(IDM_WM_POPUP_DELETE);
  EXPECT_TRUE(g_WorldMap.m_vEvent.empty());
  EXPECT_EQ(g_WorldMapEditState.m_lUndoCells.size(), 3u);

  harness::PressButtonWhenIdle(1007);  // the new event's editor cancelled
  WorldMapChanged() = 0;
  PopupAt(5, 4);
  Command(IDM_WM_POPUP_NEW);
  EXPECT_EQ(g_WorldMap.HasEventAt(5, 4), 0);
  EXPECT_EQ(WorldMapChanged(), 1);
  EXPECT_EQ(g_MapCursor.Count(), 1);
}

TEST_F(DlgWorldMapTest, SettingsOkResizesNormalisesAndEmptiesTheHistory) {
  g_WorldMap.m_nStartX = 150;
  world_->PushUndo();
  harness::OnIdle([] {
    HWND dialog = GetActiveWindow();
    SetDlgItemTextA(dialog, 1210, "33");
    SetDlgItemTextA(dialog, 1211, "8");
    harness::ClickControl(dialog, 1006);
  });
  Command(IDM_WM_SETTINGS);
  EXPECT_EQ(g_WorldMap.m_nWidth, 33);
  EXPECT_EQ(g_WorldMap.m_nHeight, 8);
  EXPECT_EQ(g_WorldMap.m_nRowStride, 64);
  EXPECT_EQ(g_WorldMap.m_nStartX, 32);
  EXPECT_TRUE(g_WorldMapEditState.m_lUndoCells.empty());
  EXPECT_EQ(WorldMapChanged(), 1);
  EXPECT_TRUE(IsWindowVisible(Window()));
  EXPECT_TRUE(IsWindowEnabled(Window()));
}

}  // namespace
