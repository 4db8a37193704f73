// The stock action's dialog: its defaults, Cancel, the change's range and
// the skill combo that follows the chosen list.
#include "editor/events/dlg_eact_creasestock.h"

#include "tests/editor/events/kind_dialog_support.h"

namespace {

using namespace kind_test;

constexpr int kKind = 19;

class DlgEactCreaseStockTest : public KindDialogTest {};

TEST_F(DlgEactCreaseStockTest, StoresTheSkillAndTheChange) {
  // One step that changes all three fields: list row 1, skill row 1 and a change of -8. After OK
  // these are stored as {1, 2, -8}, so the list is stored by row and the skill by row plus one.
  auto everything = [](HWND d) {
    Choose(d, 1127, 1);
    Choose(d, 1423, 1);
    TypeInto(d, 1307, "-8");
  };
  // Choosing another list rebuilds the skill combo. The stored skill 3 is not in the new list, so
  // OK stores skill 1. The change is held in -99..99.
  const Case cases[] = {
      {"a new action: list 0, skill 1, change 1", 1, {}, nullptr, 1006, {0, 1, 1}},
      {"cancel keeps everything", 0, {0, 3, 5}, everything, 1007, {0, 3, 5}},
      {"ok stores everything", 0, {0, 3, 5}, everything, 1006, {1, 2, -8}},
      {"a skill the new list lacks", 0, {0, 3, 5}, [](HWND d) { Choose(d, 1127, 1); }, 1006, {1, 1, 5}},
      {"above the range", 0, {0, 1, 0}, [](HWND d) { TypeInto(d, 1307, "100"); }, 1006, {0, 1, 99}},
      {"below the range", 0, {0, 1, 0}, [](HWND d) { TypeInto(d, 1307, "-100"); }, 1006, {0, 1, -99}},
  };
  for (const Case& c : cases) Check<DLG_EACT_CREASESTOCK>(kKind, c);
}

}  // namespace
