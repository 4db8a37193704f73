// The random-skill action's dialog: its defaults, Cancel, the ranges of
// its three numbers and its lists.
#include "editor/events/dlg_eact_getrandomskill.h"

#include "tests/editor/events/kind_dialog_support.h"

namespace {

using namespace kind_test;

constexpr int kKind = 21;

class DlgEactGetRandomSkillTest : public KindDialogTest {};

TEST_F(DlgEactGetRandomSkillTest, StoresListRanksDestinationAndCount) {
  // One step sets every field: list row 2, ranks 7 and 3, destination row 1 and count 12.
  auto everything = [](HWND d) {
    Choose(d, 1127, 2);
    TypeInto(d, 1167, "7");
    TypeInto(d, 1169, "3");
    Choose(d, 1645, 1);
    TypeInto(d, 1643, "12");
  };
  // A new action gets list 0, ranks 0 and 0, destination 0 and count 1. Both ranks are capped at
  // 999. The count is held in 1..999, so "5000" becomes 999 and "0" becomes 1.
  const Case cases[] = {
      {"a new action: list 0, ranks 0 to 0, into the stock, once", 1, {}, nullptr, 1006, {0, 0, 0, 0, 1}},
      {"cancel keeps everything", 0, {1, 2, 4, 0, 5}, everything, 1007, {1, 2, 4, 0, 5}},
      // The lowest rank may lie above the highest.
      {"ok stores as entered", 0, {1, 2, 4, 0, 5}, everything, 1006, {2, 7, 3, 1, 12}},
      {"above the ranges",
       0,
       {0, 0, 0, 0, 1},
       [](HWND d) {
         TypeInto(d, 1167, "1500");
         TypeInto(d, 1169, "1000");
         TypeInto(d, 1643, "5000");
       },
       1006,
       {0, 999, 999, 0, 999}},
      {"below the count's range",
       0,
       {0, 0, 0, 0, 8},
       [](HWND d) { TypeInto(d, 1643, "0"); },
       1006,
       {0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) Check<DLG_EACT_GETRANDOMSKILL>(kKind, c);
}

// The action opens with list 1 and destination 1, so both combos should select row 1. The
// skill-list rows carry two-digit numbers starting at 01.
TEST_F(DlgEactGetRandomSkillTest, ListsTheSkillListsAndDestinations) {
  cEventAct action;
  action.m_nKind = kKind;
  action.m_vInt = {1, 0, 0, 1, 1};
  std::vector<std::string> lists, destinations;
  int listSel = -1, destSel = -1;
  Inspect<DLG_EACT_GETRANDOMSKILL>(action, 0, [&](HWND d) {
    lists = ComboRows(d, 1127);
    destinations = ComboRows(d, 1645);
    listSel = ComboSel(d, 1127);
    destSel = ComboSel(d, 1645);
  });
  EXPECT_EQ(lists, (std::vector<std::string>{"01 剣", "02 魔法", "03 空"}));
  EXPECT_EQ(destinations, (std::vector<std::string>{"ストックを入手", "在庫を増加"}));
  EXPECT_EQ(listSel, 1);
  EXPECT_EQ(destSel, 1);
}

}  // namespace
