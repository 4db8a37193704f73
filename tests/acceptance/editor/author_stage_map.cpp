// The author's stage: a new stage sized and named in its settings, painted
// with each tool from chips picked on the palette, the allies' start group
// placed cell by cell, the condition texts written, saved under a new name.
#include <functional>
#include <string>

#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_chip.h"
#include "editor/app/dlg_endcond.h"
#include "editor/app/dlg_grouppos.h"
#include "editor/app/dlg_grouppos_set.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_stage.h"
#include "editor/app/editor_state.h"
#include "platform/core/services.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"
#include "tests/acceptance/editor/author.h"
#include "tests/acceptance/editor/author_steps.h"

namespace author {
namespace {

using namespace road_project;

constexpr int kCell = 32;

// The bundled game's lands the stage is painted with (all can be walked on).
constexpr int kGrass = 0, kFlowers = 1, kForest = 2, kSand = 7, kRoad = 8, kSnow = 14;

// The chip palette's tools.
constexpr int kPenTool = 40041, kLineTool = 40047, kRectTool = 40042, kFillTool = 40043;

// Dialog controls.
constexpr int kOk = 1006, kCancel = 1007;
constexpr int kNameEdit = 1044, kWidthEdit = 1210, kHeightEdit = 1211, kStartGroup = 1234;
constexpr int kWinList = 1222, kWinInsert = 1219, kLoseList = 1226, kLoseInsert = 1223;
constexpr int kCondText = 1223, kCondTarget = 1226, kCondGroup = 1227, kCondShown = 1225;
constexpr int kGroupList = 1233, kGroupEdit = 1226;
constexpr int kGroupName = 1044, kGroupX = 1227, kGroupY = 1229;

constexpr const char* kAllyGroupName = "味方";
constexpr const char* kWinText = "敵を全て倒す";
constexpr const char* kLoseText = "味方が全滅する";
constexpr int kTargetGroup = 3;

HWND Main() { return g_lpMainDlg->GetHwnd(); }

// When the modal Dialog waits, script acts in it and ends it; a script cut
// short by a failure leaves it cancelled, so the road stops instead of waiting.
template <class Dialog>
void WhenOpen(const std::function<void(HWND)>& script) {
  harness::OnIdle([script] {
    Dialog* dialog = Dialog::Instance::s_lpInstance;
    ASSERT_NE(dialog, nullptr);
    HWND hwnd = dialog->GetHwnd();
    script(hwnd);
    // An ended dialog is hidden until its loop lets it go.
    if (!IsWindow(hwnd) || !IsWindowVisible(hwnd)) return;
    ADD_FAILURE() << harness::WindowText(hwnd) << " stayed open";
    SendMessageA(hwnd, WM_COMMAND, kCancel, 0);
  });
}

// Runs a command of the stage editor's menu bar that opens the modal Dialog.
template <class Dialog>
void ChooseWithDialog(int command, const std::function<void(HWND)>& script) {
  WhenOpen<Dialog>(script);
  ASSERT_TRUE(harness::ChooseMenuItem(Main(), static_cast<UINT>(command))) << command;
  ASSERT_EQ(Dialog::Instance::s_lpInstance, nullptr);
}

// Replaces an edit control's text by typing, as after selecting it all.
void TypeInto(HWND dialog, int id, const std::string& text) {
  HWND edit = harness::Control(dialog, id);
  ASSERT_NE(edit, nullptr) << id;
  harness::Click(edit, 4, 4);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  harness::TypeText(text);
  EXPECT_EQ(harness::ControlText(dialog, id), text) << id;
}

// Picks a combo box row as the user's choice (the dialogs follow CBN_SELCHANGE).
void ChooseRow(HWND dialog, int id, int row) {
  HWND combo = harness::Control(dialog, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

std::string ComboText(HWND dialog, int id) {
  HWND combo = harness::Control(dialog, id);
  const int row = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  char text[256] = {};
  if (row >= 0) SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

// ---- The stage editor's map and the chip palette ----

DLG_CHIP* Palette() { return DLG_CHIP::Instance::s_lpInstance; }

void PickChip(int chip) {
  ASSERT_FALSE(g_LandTable[static_cast<size_t>(chip)].m_bNoEntry) << chip;
  HWND palette = Palette()->GetHwnd();
  harness::Click(palette, chip % 8 * kCell + kCell / 2,
                 Palette()->GetToolbarHeight() + chip / 8 * kCell + kCell / 2);
  ASSERT_EQ(g_StageEditState.m_nSelEntry, chip);
}

void ChooseTool(int command, int tool) {
  HWND bar = Palette()->m_hToolbar;
  RECT button{};
  ASSERT_TRUE(SendMessageA(bar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&button)));
  harness::Click(bar, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_EQ(g_StageEditState.m_nTool, tool);
}

// The main window's client point at the centre of map cell (x, y).
POINT CellPoint(int x, int y) {
  const DLG_MAIN& main = *g_lpMainDlg;
  const MapViewport view = main.MapView();
  const int px = (x - view.nFirstX) * kCell + kCell / 2, py = (y - view.nFirstY) * kCell + kCell / 2;
  EXPECT_TRUE(px < view.nWidth && py < view.nHeight) << "cell (" << x << "," << y << ") is out of view";
  return POINT{main.m_nMapLeft + px, main.m_nMapTop + py};
}

void ClickCell(int x, int y) {
  const POINT p = CellPoint(x, y);
  harness::Click(Main(), p.x, p.y);
}

// Presses on the first cell, moves over the others, releases on the last.
void DragCells(std::initializer_list<POINT> cells) {
  const POINT* first = cells.begin();
  const POINT start = CellPoint(first->x, first->y);
  harness::MouseDown(Main(), start.x, start.y);
  POINT at = start;
  for (const POINT* c = first + 1; c != cells.end(); ++c) {
    at = CellPoint(c->x, c->y);
    harness::MoveMouse(Main(), at.x, at.y);
  }
  harness::MouseUp(Main(), at.x, at.y);
}

// ---- The steps ----

void NewStage() {
  if (g_StageEditState.m_bStageOpen)
    headless::QueueMessageBoxAnswer(g_StageEditState.m_bStageChanged ? IDNO : IDYES);
  ASSERT_TRUE(harness::ChooseMenuItem(Main(), IDM_NEW));
  ASSERT_TRUE(g_StageEditState.m_bStageOpen);
  ASSERT_TRUE(g_StageEditState.m_strStagePath.empty());
  ChooseWithDialog<DLG_STAGE>(IDM_STAGE_SETTINGS, [](HWND stage) {
    TypeInto(stage, kNameEdit, kStageName);
    TypeInto(stage, kWidthEdit, std::to_string(kStageWidth));
    TypeInto(stage, kHeightEdit, std::to_string(kStageHeight));
    harness::ClickControl(stage, kOk);
  });
  ASSERT_EQ(g_Stage.m_nWidth, kStageWidth);
  ASSERT_EQ(g_Stage.m_nHeight, kStageHeight);
  ASSERT_EQ(g_Stage.m_strName, kStageName);
}

void Paint() {
  ASSERT_TRUE(harness::ChooseMenuItem(Main(), IDM_PALETTE_CHIP));
  ASSERT_NE(Palette(), nullptr);
  // A forest block, then a road across the field and a sand diagonal.
  ChooseTool(kRectTool, 2);
  PickChip(kForest);
  DragCells({{12, 2}, {14, 4}, {16, 5}});
  ChooseTool(kLineTool, 1);
  PickChip(kRoad);
  DragCells({{1, 7}, {11, 7}});
  PickChip(kSand);
  DragCells({{13, 8}, {16, 11}});
  // Flowers: two single cells and a short stroke.
  ChooseTool(kPenTool, 0);
  PickChip(kFlowers);
  ClickCell(5, 5);
  ClickCell(5, 9);
  DragCells({{2, 11}, {3, 11}, {4, 11}});
  // The forest block turns to snow.
  ChooseTool(kFillTool, 3);
  PickChip(kSnow);
  ClickCell(14, 3);
}

void PlaceAllyGroup() {
  ChooseWithDialog<DLG_GROUPPOS>(IDM_GROUP_SETTINGS, [](HWND groups) {
    harness::Click(harness::Control(groups, kGroupList), 20, 2 + 5);  // group 1
    WhenOpen<DLG_GROUPPOS_SET>([](HWND cells) {
      for (const auto& c : kAllyCells)
        harness::Click(cells, c[0] * kCell + kCell / 2, c[1] * kCell + kCell / 2);
      TypeInto(cells, kGroupName, kAllyGroupName);
      TypeInto(cells, kGroupX, std::to_string(kAllyCells[1][0]));
      TypeInto(cells, kGroupY, std::to_string(kAllyCells[1][1]));
      harness::ClickControl(cells, kOk);
    });
    harness::ClickControl(groups, kGroupEdit);
    harness::ClickControl(groups, kOk);
  });
  ASSERT_EQ(g_Stage.m_vGroupPos.size(), 2u);
  ASSERT_EQ(g_Stage.m_vGroupPos[1].m_strName, kAllyGroupName);
}

// The allies start on group 1; the victory and defeat texts, the defeat
// one showing the allies' group.
void WriteConditions() {
  std::string startShown;
  ChooseWithDialog<DLG_STAGE>(IDM_STAGE_SETTINGS, [&](HWND stage) {
    ChooseRow(stage, kStartGroup, 0);
    startShown = ComboText(stage, kStartGroup);
    harness::Click(harness::Control(stage, kWinList), 20, 2 + 5);
    WhenOpen<DLG_ENDCOND>([](HWND entry) {
      TypeInto(entry, kCondText, kWinText);
      harness::ClickControl(entry, kOk);
    });
    harness::ClickControl(stage, kWinInsert);
    harness::Click(harness::Control(stage, kLoseList), 20, 2 + 5);
    WhenOpen<DLG_ENDCOND>([](HWND entry) {
      TypeInto(entry, kCondText, kLoseText);
      ChooseRow(entry, kCondTarget, kTargetGroup);
      ChooseRow(entry, kCondGroup, 0);
      ChooseRow(entry, kCondShown, 1);
      harness::ClickControl(entry, kOk);
    });
    harness::ClickControl(stage, kLoseInsert);
    harness::ClickControl(stage, kOk);
  });
  EXPECT_EQ(startShown, std::string("01 ") + kAllyGroupName);
}

void SaveAs() {
  headless::FileChooserAnswer answer;
  answer.ok = TRUE;
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  answer.folder = std::string(current) + "\\data\\stg";
  answer.names = {"Road.stg2"};
  headless::QueueFileChooserAnswer(answer);
  ASSERT_TRUE(harness::ChooseMenuItem(Main(), IDM_SAVE_AS));
  ASSERT_EQ(g_StageEditState.m_bStageChanged, 0) << "not saved";
  EXPECT_EQ(g_StageEditState.m_strStagePath, std::string(".\\") + kStageFile);
}

// ---- What the saved file holds ----

void ExpectCells(const cStage& stage, const char* tool, int chip, std::initializer_list<POINT> cells) {
  for (const POINT& c : cells)
    EXPECT_EQ(stage.m_vCells[static_cast<size_t>(c.x + (c.y << stage.m_nRowShift))], chip)
        << tool << " at (" << c.x << "," << c.y << ")";
}

void CheckSavedStage() {
  cStage saved;
  ASSERT_TRUE(saved.LoadFile(kStageFile));
  EXPECT_EQ(saved.m_nWidth, kStageWidth);
  EXPECT_EQ(saved.m_nHeight, kStageHeight);
  EXPECT_EQ(saved.m_strName, kStageName);
  // The rectangle's corners and middle went to snow with the fill; its
  // surroundings kept the grass.
  ExpectCells(saved, "fill", kSnow, {{12, 2}, {16, 2}, {12, 5}, {16, 5}, {14, 3}});
  ExpectCells(saved, "fill's border", kGrass, {{11, 2}, {17, 5}, {12, 1}, {16, 6}, {11, 6}});
  ExpectCells(saved, "line", kRoad, {{1, 7}, {6, 7}, {11, 7}});
  ExpectCells(saved, "line's ends", kGrass, {{0, 7}, {12, 7}});
  ExpectCells(saved, "diagonal line", kSand, {{13, 8}, {14, 9}, {16, 11}});
  ExpectCells(saved, "beside the diagonal", kGrass, {{14, 8}, {13, 9}});
  ExpectCells(saved, "pen", kFlowers, {{5, 5}, {5, 9}, {2, 11}, {3, 11}, {4, 11}});
  ExpectCells(saved, "beside the pen", kGrass, {{5, 11}, {1, 11}, {5, 6}});
  // The field between the allies and the enemies can be walked on.
  for (int y = 5; y <= 9; ++y)
    for (int x = 2; x <= 8; ++x) {
      const int chip = saved.m_vCells[static_cast<size_t>(x + (y << saved.m_nRowShift))];
      ASSERT_TRUE(chip >= 0 && chip < static_cast<int>(g_LandTable.size()));
      EXPECT_FALSE(g_LandTable[static_cast<size_t>(chip)].m_bNoEntry) << x << "," << y;
    }

  ASSERT_EQ(saved.m_vGroupPos.size(), 2u);
  const cGroupPos& allies = saved.m_vGroupPos[1];
  EXPECT_EQ(saved.m_nStartGroup, 1);
  EXPECT_EQ(allies.m_strName, kAllyGroupName);
  ASSERT_EQ(allies.m_vPos.size(), std::size(kAllyCells));
  for (size_t i = 0; i < allies.m_vPos.size(); ++i) {
    EXPECT_EQ(allies.m_vPos[i].x, kAllyCells[i][0]) << i;
    EXPECT_EQ(allies.m_vPos[i].y, kAllyCells[i][1]) << i;
  }
  EXPECT_EQ(allies.m_nCenterX, kAllyCells[1][0]);
  EXPECT_EQ(allies.m_nCenterY, kAllyCells[1][1]);

  ASSERT_EQ(saved.m_vWinCond.size(), 1u);
  EXPECT_EQ(saved.m_vWinCond[0].m_strText, kWinText);
  EXPECT_EQ(saved.m_vWinCond[0].m_nTarget, 0);
  ASSERT_EQ(saved.m_vLoseCond.size(), 1u);
  EXPECT_EQ(saved.m_vLoseCond[0].m_strText, kLoseText);
  EXPECT_EQ(saved.m_vLoseCond[0].m_nTarget, kTargetGroup);
  EXPECT_EQ(saved.m_vLoseCond[0].m_nGroupPos, 1);
  EXPECT_EQ(saved.m_vLoseCond[0].m_nShowGroupPosNum, 1);
  EXPECT_TRUE(saved.m_vOtherCond.empty());
  EXPECT_TRUE(saved.m_vPutEnemy.empty());
}

}  // namespace

void MakeStageMap() {
  ASSERT_NE(g_lpMainDlg, nullptr);
  ASSERT_NO_FATAL_FAILURE(NewStage());
  ASSERT_NO_FATAL_FAILURE(Paint());
  ASSERT_NO_FATAL_FAILURE(PlaceAllyGroup());
  ASSERT_NO_FATAL_FAILURE(WriteConditions());
  ASSERT_NO_FATAL_FAILURE(SaveAs());
  ASSERT_NO_FATAL_FAILURE(CheckSavedStage());
}

}  // namespace author
