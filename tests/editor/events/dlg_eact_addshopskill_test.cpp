// The shop-goods action's dialog: its defaults, Cancel, the stock edit that
// only a limited stock enables, the stock's range and the skill combo.
#include "editor/events/dlg_eact_addshopskill.h"

#include "tests/editor/events/kind_dialog_support.h"

namespace {

using namespace kind_test;

// Kind 20 is the shop-goods action. Its ints read list, skill, unlimited flag (1 means unlimited)
// and stock, as the first case's name shows against {0, 1, 1, 1}.
constexpr int kKind = 20;

class DlgEactAddShopSkillTest : public KindDialogTest {};

TEST_F(DlgEactAddShopSkillTest, StoresSkillUnlimitedFlagAndStock) {
  // In each case, 1006 closes the dialog with OK and 1007 with Cancel, as the case names show. The
  // last ints are what the action must hold afterwards.
  const Case cases[] = {
      {"a new action: list 0, skill 1, unlimited, stock 1", 1, {}, nullptr, 1006, {0, 1, 1, 1}},
      {"cancel keeps everything",
       0,
       {0, 2, 0, 5},
       [](HWND d) {
         Choose(d, 1127, 1);
         Toggle(d, 1569);
         TypeInto(d, 1570, "40");
       },
       1007,
       {0, 2, 0, 5}},
      // The stock is stored even while its edit is disabled.
      {"ok stores everything",
       0,
       {0, 2, 0, 5},
       [](HWND d) {
         Choose(d, 1127, 1);
         // The stock is typed while the flag is still 0, so its edit is enabled. The toggle after
         // it sets the flag to 1 and disables the edit.
         TypeInto(d, 1570, "40");
         Toggle(d, 1569);
       },
       1006,
       {1, 2, 1, 40}},
      {"a skill the new list lacks", 0, {0, 3, 1, 5}, [](HWND d) { Choose(d, 1127, 1); }, 1006, {1, 1, 1, 5}},
      {"above the stock's range",
       0,
       {0, 1, 0, 5},
       [](HWND d) { TypeInto(d, 1570, "150"); },
       1006,
       {0, 1, 0, 99}},
      {"below the stock's range",
       0,
       {0, 1, 0, 5},
       [](HWND d) { TypeInto(d, 1570, "0"); },
       1006,
       {0, 1, 0, 1}},
  };
  // Across the cases the stock is held in 1..99: 150 stores 99 and 0 stores 1. Moving to list 1
  // turns skill 3 back into skill 1.
  for (const Case& c : cases) Check<DLG_EACT_ADDSHOPSKILL>(kKind, c);
}

TEST_F(DlgEactAddShopSkillTest, StockEditOnlyForALimitedStock) {
  // A new action opens unlimited. Each toggle is one click on checkbox 1569, so an even count
  // restores the state the dialog opened with.
  const struct {
    const char* name;
    int isNew;
    int unlimited;  // of an existing action
    int toggles;
    bool stockEnabled;
  } cases[] = {
      {"a new action is unlimited", 1, 0, 0, false}, {"cleared on a new action", 1, 0, 1, true},
      {"an existing limited stock", 0, 0, 0, true},  {"an existing unlimited stock", 0, 1, 0, false},
      {"set and cleared again", 0, 0, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cEventAct action;
    if (!c.isNew) {
      action.m_nKind = kKind;
      action.m_vInt = {0, 1, c.unlimited, 5};
    }
    // Both flags start opposite to the expected value, so a step that never runs fails both checks
    // instead of passing by default.
    bool enabled = !c.stockEnabled, spinEnabled = !c.stockEnabled;
    // The chooser runs the dialog for kind 20. The step reads whether the stock edit 1570 and its
    // spin 1571 are enabled, then cancels.
    RunChooser(action, kKind, c.isNew, {[&] {
                 HWND d = Wnd<DLG_EACT_ADDSHOPSKILL>();
                 ASSERT_NE(d, nullptr);
                 for (int i = 0; i < c.toggles; ++i) Toggle(d, 1569);
                 enabled = Enabled(d, 1570);
                 spinEnabled = Enabled(d, 1571);
                 Press(d, 1007);
               }});
    EXPECT_EQ(enabled, c.stockEnabled);
    EXPECT_EQ(spinEnabled, c.stockEnabled);
  }
}

}  // namespace
