// The map-chip action's dialog: the new action's values and enabled lists,
// the area and scope rules, the terrain rows numbered from 001, OK and
// Cancel.
#include "editor/events/dlg_eact_changemapchip.h"

#include <gtest/gtest.h>

#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

// These are the dialog's area, scope, old-chip, new-chip and group combos.
constexpr int kArea = 1325, kScope = 1602, kOldChip = 1326, kNewChip = 1327, kGroup = 1317;
// The order matters, because the enabled ids come back in this order and are compared as whole
// vectors.
const std::vector<int> kAll = {kArea, kScope, kOldChip, kNewChip, kGroup};

class DlgEactChangeMapChipTest : public ::testing::Test {
 protected:
  // Three terrains fill both chip lists. The group table has two entries, with entry 1 named "橋".
  void SetUp() override {
    harness::Reset();
    g_LandTable.resize(3);
    g_LandTable[0].m_strName = "草原";
    g_LandTable[1].m_strName = "森";
    g_LandTable[2].m_strName = "水";
    g_Stage.m_vGroupPos.resize(2);
    g_Stage.m_vGroupPos[1].m_strName = "橋";
  }
  void TearDown() override { harness::Reset(); }
};

TEST_F(DlgEactChangeMapChipTest, NewActionChangesTheWholeMapWithGroupAndOldChipOff) {
  std::vector<int> on;
  std::vector<std::string> oldRows, newRows;
  cEventAct act;
  act.m_nKind = 12;
  RunKind(act, 1, {[&](HWND d) {
            on = EnabledOf(d, kAll);
            oldRows = ComboRows(d, kOldChip);
            newRows = ComboRows(d, kNewChip);
            Press(d, 1006);
          }});
  // Ints read area, scope, old chip, new chip, group. A new action covers the whole map with group
  // 1.
  EXPECT_EQ(Ints(act), (std::vector<int>{0, 0, 0, 0, 1}));
  // For a new action the old-chip and group lists start disabled.
  EXPECT_EQ(on, (std::vector<int>{kArea, kScope, kNewChip}));
  const std::vector<std::string> terrains = {"001 草原", "002 森", "003 水"};
  EXPECT_EQ(oldRows, terrains);
  EXPECT_EQ(newRows, terrains);
}

TEST_F(DlgEactChangeMapChipTest, AreaAndScopeEnableTheirLists) {
  struct Case {
    int area, scope;
    std::vector<int> enabled;
  };
  // Area 6 enables the group list and scope 1 enables the old-chip list. Areas 0 and 5 leave the
  // group list off.
  const Case cases[] = {
      {0, 0, {kArea, kScope, kNewChip}},
      {6, 0, {kArea, kScope, kNewChip, kGroup}},
      {5, 1, {kArea, kScope, kOldChip, kNewChip}},
      {6, 1, {kArea, kScope, kOldChip, kNewChip, kGroup}},
  };
  for (const Case& c : cases) {
    // Opened on the other state of both rules, then chosen over.
    cEventAct act = Act(12, {c.area == 6 ? 0 : 6, 1 - c.scope, 0, 0, 1});
    std::vector<int> on;
    EditAndEnd(
        act,
        [&](HWND d) {
          Choose(d, kArea, c.area);
          Choose(d, kScope, c.scope);
          on = EnabledOf(d, kAll);
        },
        1007);
    EXPECT_EQ(on, c.enabled) << c.area << " " << c.scope;
  }
}

TEST_F(DlgEactChangeMapChipTest, ChoicesReachTheActionOnlyThroughOk) {
  struct Case {
    const char* name;
    int end;
    INT_PTR result;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"ok", 1006, 1, {6, 1, 2, 1, 1}},
      {"cancel", 1007, 0, {1, 0, 0, 2, 1}},
  };
  for (const Case& c : cases) {
    cEventAct act = Act(12, {1, 0, 0, 2, 1});
    INT_PTR result = EditAndEnd(
        act,
        [](HWND d) {
          Choose(d, kArea, 6);
          Choose(d, kScope, 1);
          Choose(d, kOldChip, 2);
          Choose(d, kNewChip, 1);
          Choose(d, kGroup, 0);
        },
        c.end);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(Ints(act), c.want) << c.name;
  }
}

TEST_F(DlgEactChangeMapChipTest, ChipsPastAShrunkTableShowThePlaceholder) {
  // Old chip 4 is past the three-entry table. Placeholder rows then pad the list through "005", so
  // the stored index still has a row.
  cEventAct act = Act(12, {0, 1, 4, 1, 1});
  std::vector<std::string> oldRows, newRows;
  EditAndEnd(
      act,
      [&](HWND d) {
        oldRows = ComboRows(d, kOldChip);
        newRows = ComboRows(d, kNewChip);
      },
      1006);
  EXPECT_EQ(oldRows, (std::vector<std::string>{"001 草原", "002 森", "003 水", "004 ？", "005 ？"}));
  EXPECT_EQ(newRows.size(), 3u);
  // OK without a change keeps the chip that has no terrain.
  EXPECT_EQ(Ints(act), (std::vector<int>{0, 1, 4, 1, 1}));
}

}  // namespace
