// The ally-shop action's dialog: its defaults, Cancel, the number's range
// and the ally list.
#include "editor/events/dlg_eact_changefriendshop.h"

#include "tests/editor/events/kind_dialog_support.h"

namespace {

using namespace kind_test;

// Kind 22 is the ally-shop action. Its ints are the ally and the number, and ally row 0 stores 1.
constexpr int kKind = 22;

class DlgEactChangeFriendShopTest : public KindDialogTest {};

TEST_F(DlgEactChangeFriendShopTest, StoresTheAllyAndTheNumber) {
  // The number is held in -99..99: 150 stores 99 and -150 stores -99. Choosing row 0 with OK turns
  // ally 2 into ally 1.
  const Case cases[] = {
      {"a new action: ally 1, number 0", 1, {}, nullptr, 1006, {1, 0}},
      {"cancel keeps everything",
       0,
       {2, -7},
       [](HWND d) {
         Choose(d, 1310, 0);
         TypeInto(d, 1307, "12");
       },
       1007,
       {2, -7}},
      {"ok stores the choice",
       0,
       {2, -7},
       [](HWND d) {
         Choose(d, 1310, 0);
         TypeInto(d, 1307, "12");
       },
       1006,
       {1, 12}},
      {"above the range", 0, {1, 0}, [](HWND d) { TypeInto(d, 1307, "150"); }, 1006, {1, 99}},
      {"below the range", 0, {1, 0}, [](HWND d) { TypeInto(d, 1307, "-150"); }, 1006, {1, -99}},
  };
  for (const Case& c : cases) Check<DLG_EACT_CHANGEFRIENDSHOP>(kKind, c);
}

TEST_F(DlgEactChangeFriendShopTest, ListsTheAlliesFromOne) {
  cEventAct action;
  action.m_nKind = kKind;
  action.m_vInt = {2, 3};
  std::vector<std::string> rows;
  int sel = -1;
  Inspect<DLG_EACT_CHANGEFRIENDSHOP>(action, 0, [&](HWND d) {
    rows = ComboRows(d, 1310);
    sel = ComboSel(d, 1310);
  });
  // Rows are numbered from 001, and ally 2 selects row 1.
  EXPECT_EQ(rows, (std::vector<std::string>{"001 Al", "002 Bo"}));
  EXPECT_EQ(sel, 1);
  // With a one-entry ally table the list opens with no rows, even though the action still names
  // ally 2.
  g_FriendTable.resize(1);
  Inspect<DLG_EACT_CHANGEFRIENDSHOP>(action, 0, [&](HWND d) { rows = ComboRows(d, 1310); });
  EXPECT_TRUE(rows.empty());
}

}  // namespace
