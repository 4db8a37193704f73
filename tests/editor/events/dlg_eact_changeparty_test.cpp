// The party action's dialog: its defaults, Cancel and the number's range.
#include "editor/events/dlg_eact_changeparty.h"

#include "tests/editor/events/kind_dialog_support.h"

namespace {

using namespace kind_test;

// Kind 23 is the party action. Its ints are the ally and the number, and ally row 1 stores 2.
constexpr int kKind = 23;

class DlgEactChangePartyTest : public KindDialogTest {};

TEST_F(DlgEactChangePartyTest, StoresTheAllyAndTheNumber) {
  // A new action holds ally 1 and number 1. The number is held in -99..99: 500 stores 99 and -500
  // stores -99.
  const Case cases[] = {
      {"a new action: ally 1, number 1", 1, {}, nullptr, 1006, {1, 1}},
      {"cancel keeps everything",
       0,
       {1, 4},
       [](HWND d) {
         Choose(d, 1310, 1);
         TypeInto(d, 1307, "-3");
       },
       1007,
       {1, 4}},
      {"ok stores the choice",
       0,
       {1, 4},
       [](HWND d) {
         Choose(d, 1310, 1);
         TypeInto(d, 1307, "-3");
       },
       1006,
       {2, -3}},
      {"above the range", 0, {2, 1}, [](HWND d) { TypeInto(d, 1307, "500"); }, 1006, {2, 99}},
      {"below the range", 0, {2, 1}, [](HWND d) { TypeInto(d, 1307, "-500"); }, 1006, {2, -99}},
  };
  for (const Case& c : cases) Check<DLG_EACT_CHANGEPARTY>(kKind, c);
}

}  // namespace
