// The money action's dialog: its new value, Cancel, and the clamp of the
// typed change.
#include "editor/events/dlg_eact_creasesalt.h"

#include "tests/editor/events/kind_dialog_fixture.h"

namespace {

using namespace kind_dialog;

class DlgEactCreaseSaltTest : public KindDialogTest {};

TEST_F(DlgEactCreaseSaltTest, EndsWithTheTypedChangeClampedOrUnchanged) {
  struct Case {
    const char* name;
    int isNew;
    std::vector<int> start;
    const char* typed;  // null: nothing typed
    int end;
    std::vector<int> want;
  };
  // The single int is the signed change of money. A new action gets 0, and typed values are held
  // in -999999..999999. A null typed value skips the Type step, so the new-action case just
  // presses OK.
  const Case cases[] = {
      {"new action", 1, {}, nullptr, 1006, {0}},
      {"cancel keeps the stored change", 0, {-50}, "123", 1007, {-50}},
      {"typed change", 0, {-50}, "-250", 1006, {-250}},
      {"above the range", 0, {0}, "12345678", 1006, {999999}},
      {"below the range", 0, {0}, "-12345678", 1006, {-999999}},
  };
  for (const Case& c : cases) {
    cEventAct act = Act(c.isNew ? 0 : 17, c.start);
    INT_PTR result = RunKind(17, act, c.isNew, 0, {[&](HWND dialog) {
                               if (c.typed) Type(dialog, 1299, c.typed);
                               Press(dialog, c.end);
                             }});
    EXPECT_EQ(result, c.end == 1006 ? 1 : 0) << c.name;
    // Even the new action, which starts as kind 0, ends as kind 17.
    EXPECT_EQ(act.m_nKind, 17) << c.name;
    EXPECT_EQ(Ints(act), c.want) << c.name;
  }
}

}  // namespace
