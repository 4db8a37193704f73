// The ally-placement action's dialog: the new action's values and enabled
// controls, the two enabling rules, the ally rows, and what OK (cells held
// in range) and Cancel leave in the action.
#include "editor/events/dlg_eact_putfriend.h"

#include <gtest/gtest.h>

#include "datamodel/tables.h"
#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

constexpr int kFriend = 1632, kFromParty = 1634, kAtEvent = 1542, kJoin = 1633, kX = 1318, kY = 1320;
// EnabledOf returns IDs in this order, and every expected list is written in it.
const std::vector<int> kAll = {kFriend, kFromParty, kAtEvent, kX, kY, kJoin};

class DlgEactPutFriendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    // Entry 0 is blank and is not listed, so the rows begin with アレン as 001.
    SetAllies({"", "アレン", "ベス"});
  }
  void TearDown() override { harness::Reset(); }

  // Resizes the ally table to the given names and sets each entry's name in order.
  static void SetAllies(const std::vector<const char*>& names) {
    g_FriendTable.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) g_FriendTable[i].m_strName = names[i];
  }
};

TEST_F(DlgEactPutFriendTest, NewActionPlacesAllyOneFromThePartyOnThisEvent) {
  std::vector<int> on;
  std::vector<std::string> rows;
  cEventAct act;
  act.m_nKind = 8;
  RunKind(act, 1, {[&](HWND d) {
            on = EnabledOf(d, kAll);
            rows = ComboRows(d, kFriend);
            Press(d, 1006);
          }});
  // A new kind-8 action is ally 1, from the party, at this event, cell 0,0 and not joining. Only
  // the ally list and the two checks start enabled.
  EXPECT_EQ(Ints(act), (std::vector<int>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(on, (std::vector<int>{kFriend, kFromParty, kAtEvent}));
  EXPECT_EQ(rows, (std::vector<std::string>{"001 アレン", "002 ベス"}));
}

TEST_F(DlgEactPutFriendTest, ChecksEnableTheCellAndTheJoining) {
  struct Case {
    int fromParty, atEvent;
    std::vector<int> enabled;
  };
  // Unchecking "from the party" enables the joining check. Unchecking "at this event" enables the
  // X and Y cells.
  const Case cases[] = {
      {1, 1, {kFriend, kFromParty, kAtEvent}},
      {0, 1, {kFriend, kFromParty, kAtEvent, kJoin}},
      {1, 0, {kFriend, kFromParty, kAtEvent, kX, kY}},
      {0, 0, {kFriend, kFromParty, kAtEvent, kX, kY, kJoin}},
  };
  for (const Case& c : cases) {
    // Opened on the other state of both checks, then clicked over.
    cEventAct act = Act(8, {1, !c.fromParty, !c.atEvent, 0, 0, 0});
    std::vector<int> on;
    EditAndEnd(
        act,
        [&](HWND d) {
          Toggle(d, kFromParty);
          Toggle(d, kAtEvent);
          on = EnabledOf(d, kAll);
        },
        1007);
    EXPECT_EQ(on, c.enabled) << c.fromParty << c.atEvent;
  }
}

TEST_F(DlgEactPutFriendTest, OkStoresClampedValuesCancelKeepsTheAction) {
  struct Case {
    const char* name;
    int end;
    INT_PTR result;
    std::vector<int> want;
  };
  // OK stores ally row 1 as 2, clears both checks, holds X 80 to 64, keeps Y at 12 and sets
  // joining. Cancel returns 0 and keeps the starting ints.
  const Case cases[] = {
      {"ok", 1006, 1, {2, 0, 0, 64, 12, 1}},
      {"cancel", 1007, 0, {1, 1, 1, 3, 4, 0}},
  };
  for (const Case& c : cases) {
    cEventAct act = Act(8, {1, 1, 1, 3, 4, 0});
    INT_PTR result = EditAndEnd(
        act,
        [](HWND d) {
          Choose(d, kFriend, 1);
          Toggle(d, kFromParty);
          Toggle(d, kAtEvent);
          Type(d, kX, "80");
          Type(d, kY, "12");
          Toggle(d, kJoin);
        },
        c.end);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(Ints(act), c.want) << c.name;
  }
}

TEST_F(DlgEactPutFriendTest, AllyRowsFollowTheTable) {
  struct Case {
    const char* name;
    std::vector<const char*> allies;
    int stored;
    std::vector<std::string> rows;
  };
  // An ally without a table entry is listed as "？". A stored ally past the table grows the list up
  // to it, and OK keeps the stored number.
  const Case cases[] = {
      {"only entry 0", {""}, 1, {"001 ？"}},
      {"an ally past a shrunk table", {"", "アレン"}, 3, {"001 アレン", "002 ？", "003 ？"}},
  };
  for (const Case& c : cases) {
    SetAllies(c.allies);
    cEventAct act = Act(8, {c.stored, 1, 1, 0, 0, 0});
    std::vector<std::string> rows;
    EditAndEnd(
        act, [&](HWND d) { rows = ComboRows(d, kFriend); }, 1006);
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(act.m_vInt[0], c.stored) << c.name;
  }
  // A new action in a database with only entry 0 offers nothing.
  SetAllies({""});
  // The rows start non-empty, so only a step that read an empty list can pass.
  std::vector<std::string> rows = {"x"};
  cEventAct act;
  act.m_nKind = 8;
  RunKind(act, 1, {[&](HWND d) {
            rows = ComboRows(d, kFriend);
            Press(d, 1007);
          }});
  EXPECT_TRUE(rows.empty());
}

}  // namespace
