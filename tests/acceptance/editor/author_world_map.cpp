#include <string>

#include "datamodel/world_map.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_state.h"
#include "editor/app/message_loop.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/winuser.h"
#include "tests/acceptance/editor/author.h"
#include "tests/acceptance/editor/author_steps.h"

namespace author {

namespace {

constexpr const char* kWorldMapFile = "data\\database\\WorldMap.dat";
constexpr int kCell = 32;

// The world-event editor's controls.
enum {
  kOk = 1006,
  kGraphic = 1032,
  kName = 1044,
  kStageNo = 1245,
  kStageName = 1255,
  kStageFile = 1247,
};

cWorldMap SavedWorldMap() {
  cWorldMap map;
  EXPECT_TRUE(map.LoadFile(kWorldMapFile));
  return map;
}

// The right button as the host reports it, without dispatching: the
// editor's loop is waiting for input.
void HostMouse(HWND window, int x, int y, ui::MouseAction action) {
  ui::MouseInput in;
  in.action = action;
  in.button = ui::MouseButton::kRight;
  in.screen = POINT{x, y};
  ClientToScreen(window, &in.screen);
  in.fallback = window;
  ui::DeliverMouse(in);
}

// One pass of the editor's loop when input arrives: the wait ends, the
// windows' idle work runs (the world map reads the mouse buttons there,
// before the message), then the input is dispatched.
void EditorLoopPass() {
  IdleProc();
  harness::Pump();
}

// Replaces the text of the dialog's edit control by typing, as the author
// does after selecting what it holds.
void TypeInto(HWND dialog, int id, const std::string& text) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  harness::TypeText(text);
}

// The new point's editor, as the author fills it in.
void FillPoint(HWND dialog) {
  TypeInto(dialog, kName, road_project::kPointName);
  TypeInto(dialog, kStageName, road_project::kStageName);
  TypeInto(dialog, kStageFile, road_project::kStageFile);
  TypeInto(dialog, kStageNo, std::to_string(road_project::kPointStageNo));
  SetFocus(GetDlgItem(dialog, kGraphic));
  harness::PressKey(VK_DOWN);  // the second point graphic
  harness::ClickControl(dialog, kOk);
}

// Checks the new point as the world map holds it.
void ExpectPoint(cWorldMap& map) {
  const cWorldEvent* point = map.FindEventAt(road_project::kPointX, road_project::kPointY);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->m_strName, road_project::kPointName);
  ASSERT_EQ(point->m_vPage.size(), 1u);
  const cWorldEventPage& page = point->m_vPage[0];
  EXPECT_EQ(page.m_nType, 0);
  EXPECT_EQ(page.m_strStageFile, road_project::kStageFile);
  EXPECT_EQ(page.m_strStageName, road_project::kStageName);
  EXPECT_EQ(page.m_nStageNo, road_project::kPointStageNo);
  EXPECT_EQ(page.m_nNeedStage, 0);
  EXPECT_EQ(page.m_nGraphic, 1);
}

}  // namespace

void PlaceStageOnWorldMap() {
  const cWorldMap before = SavedWorldMap();
  ASSERT_FALSE(before.HasEventAt(road_project::kPointX, road_project::kPointY));

  HWND stage = g_lpMainDlg->GetHwnd();
  ASSERT_TRUE(harness::ChooseMenuItem(stage, IDM_WORLDMAP));
  DLG_WORLDMAP* world = DLG_WORLDMAP::Instance::s_lpInstance;
  ASSERT_NE(world, nullptr);
  HWND window = world->GetHwnd();
  ASSERT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsWindowVisible(stage));
  ASSERT_TRUE(harness::ChooseMenuItem(window, IDM_WM_PALETTE_EVENT));

  // A right click on the cell, then "new" from the map's popup menu.
  const int x = (road_project::kPointX - world->m_nScrollX) * kCell + kCell / 2;
  const int y = world->m_nMapTop + (road_project::kPointY - world->m_nScrollY) * kCell + kCell / 2;
  const int popups = harness::PopupMenusShown();
  HostMouse(window, x, y, ui::MouseAction::kDown);
  EditorLoopPass();
  harness::QueuePopupMenuChoice(IDM_WM_POPUP_NEW);
  harness::OnIdle([] { FillPoint(GetActiveWindow()); });
  HostMouse(window, x, y, ui::MouseAction::kUp);
  EditorLoopPass();
  ASSERT_EQ(harness::PopupMenusShown(), popups + 1);
  ASSERT_NO_FATAL_FAILURE(ExpectPoint(g_WorldMap));

  const size_t boxes = headless::MessageBoxCalls().size();
  ASSERT_TRUE(harness::ChooseMenuItem(window, IDM_WM_SAVE));
  ASSERT_TRUE(harness::ChooseMenuItem(window, IDM_WM_CLOSE));
  EXPECT_EQ(headless::MessageBoxCalls().size(), boxes);  // saved: no question
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(stage));
  EXPECT_TRUE(IsWindowEnabled(stage));

  cWorldMap saved = SavedWorldMap();
  ASSERT_NO_FATAL_FAILURE(ExpectPoint(saved));
  ASSERT_EQ(saved.m_vEvent.size(), before.m_vEvent.size() + 1);
  for (const cWorldEvent& old : before.m_vEvent) {
    const cWorldEvent* kept = saved.FindEventAt(old.m_nX, old.m_nY);
    ASSERT_NE(kept, nullptr) << old.m_strName;
    EXPECT_TRUE(Equal(*kept, old)) << old.m_strName;
  }
  EXPECT_EQ(saved.m_vCells, before.m_vCells);
  EXPECT_TRUE(saved.m_vEventTemplate.EqualAll(before.m_vEventTemplate));
}

}  // namespace author
