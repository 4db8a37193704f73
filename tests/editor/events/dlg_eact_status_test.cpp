// The status action's dialog: its new values, Cancel, the enable rules of
// both sides, the clamp of typed numbers, the initial event's objections
// and the rename of a common variable from either side.
#include "editor/events/dlg_eact_status.h"

#include "tests/editor/events/kind_dialog_fixture.h"

namespace {

using namespace kind_dialog;

// Control ids the cases choose from, type into or read; the other controls are named by number
// only.
constexpr int kTarget = 1602, kTargetVarKind = 1604, kTargetVar = 1608, kTargetStat = 1607;
constexpr int kOperand = 1610, kOperandVarKind = 1616, kOperandVar = 1618, kPercent = 1035;
constexpr int kTargetRename = 1619;

// Every control whose enabled state the rules decide; reading all of them makes a control that is
// enabled by mistake fail the comparison too.
const std::vector<int> kWatched = {1603, 1607, 1604, 1608, 1619, 1605, 1611, 1613,
                                   1615, 1617, 1616, 1618, 1251, 1035, 1039};

// The 16 parameters a new action gets on OK: index 2 and index 11 are 1, all others 0.
const std::vector<int> kNewInts = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};

// Takes (index, value) pairs over the new values, so {6, 3} sets index 6 to 3; a trailing unpaired
// entry is ignored by the i + 1 bound.
cEventAct Status(std::vector<int> changes) {
  std::vector<int> ints = kNewInts;
  for (size_t i = 0; i + 1 < changes.size(); i += 2) ints[changes[i]] = changes[i + 1];
  return Act(16, ints);
}

class DlgEactStatusTest : public KindDialogTest {};

TEST_F(DlgEactStatusTest, NewActionGetsItsDefaultsAndCancelChangesNothing) {
  cEventAct fresh = Act(0, {});
  std::vector<std::string> stats;
  // The third argument is 1 for the fresh action and 0 for stored ones; OK makes RunKind return 1.
  EXPECT_EQ(RunKind(16, fresh, 1, 0, {[&](HWND d) {
                      stats = {ComboRow(d, kTargetStat, 0), ComboRow(d, kTargetStat, 1)};
                      Press(d, 1006);
                    }}),
            1);
  EXPECT_EQ(Ints(fresh), kNewInts);
  EXPECT_EQ(stats, (std::vector<std::string>{"HP", "SP"}));

  // Several controls are changed before Cancel, so any value written back early would show in the
  // comparison.
  cEventAct stored = Status({0, 1, 2, 7, 5, 3, 6, 1, 8, 5, 9, 9, 15, 77});
  const cEventAct before = stored;
  EXPECT_EQ(RunKind(16, stored, 0, 0, {[](HWND d) {
                      Choose(d, kTarget, 0);
                      Choose(d, kOperand, 0);
                      Type(d, 1605, "12");
                      Toggle(d, kPercent);
                      Press(d, 1007);
                    }}),
            0);
  EXPECT_EQ(Ints(stored), Ints(before));
}

// Mode 1 opens as the initial event; each target and operand choice enables its own controls, and
// 1035 stays on in every case.
TEST_F(DlgEactStatusTest, EnableRulesFollowBothSides) {
  struct Case {
    const char* name;
    int mode;
    cEventAct act;
    Step change;
    std::set<int> on;
  };
  const Case cases[] = {
      {"new values", 0, Status({}), [](HWND) {}, {1603, 1607, 1605, 1035}},
      {"the note in the initial event", 1, Status({}), [](HWND) {}, {1603, 1607, 1605, 1035, 1039}},
      {"common variable changed",
       0,
       Status({}),
       [](HWND d) { Choose(d, kTarget, 1); },
       {1604, 1608, 1619, 1605, 1035}},
      {"event variable changed", 0, Status({0, 1, 1, 1}), [](HWND) {}, {1604, 1605, 1035}},
      {"random operand",
       0,
       Status({}),
       [](HWND d) { Choose(d, kOperand, 1); },
       {1603, 1607, 1611, 1613, 1035}},
      {"status operand", 0, Status({6, 2}), [](HWND) {}, {1603, 1607, 1615, 1617, 1035}},
      {"common variable operand",
       0,
       Status({}),
       [](HWND d) { Choose(d, kOperand, 3); },
       {1603, 1607, 1616, 1618, 1251, 1035}},
      {"event variable operand",
       0,
       Status({6, 3}),
       [](HWND d) { Choose(d, kOperandVarKind, 1); },
       {1603, 1607, 1616, 1035}},
  };
  for (const Case& c : cases) {
    cEventAct act = c.act;
    std::set<int> on;
    // Cancel ends each run, so only the enabled states read after the change count.
    RunKind(16, act, 0, c.mode, {[&](HWND d) {
              c.change(d);
              on = EnabledOf(d, kWatched);
              Press(d, 1007);
            }});
    EXPECT_EQ(on, c.on) << c.name;
  }
}

// Typed bounds are clamped, a reversed random range is kept, and the last
// parameter, which no control shows, keeps its value.
TEST_F(DlgEactStatusTest, OkStoresTypedValuesClamped) {
  // Typed numbers are held to -999999..999999: 12345678 stores 999999 at index 7 and -12345678
  // stores -999999 at index 8.
  struct Case {
    const char* name;
    cEventAct act;
    std::vector<std::pair<int, const char*>> typed;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"constant above the range",
       Status({15, 77}),
       {{1605, "12345678"}},
       {0, 0, 1, 0, 0, 0, 0, 999999, 0, 0, 0, 1, 0, 0, 0, 77}},
      {"random range below and reversed",
       Status({6, 1}),
       {{1611, "-12345678"}, {1613, "-5"}},
       {0, 0, 1, 0, 0, 0, 1, 0, -999999, -5, 0, 1, 0, 0, 0, 0}},
      {"reversed range kept",
       Status({6, 1}),
       {{1611, "50"}, {1613, "10"}},
       {0, 0, 1, 0, 0, 0, 1, 0, 50, 10, 0, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    cEventAct act = c.act;
    RunKind(16, act, 0, 0, {[&](HWND d) {
              for (const auto& [id, text] : c.typed) Type(d, id, text);
              Press(d, 1006);
            }});
    EXPECT_EQ(Ints(act), c.want) << c.name;
  }
}

// In the initial event OK names the first objection and stays open until
// the choices are usable there; elsewhere the same choices are stored.
TEST_F(DlgEactStatusTest, InitialEventRefusesCharacterStatusThenEventVariable) {
  // Status({6, 3, 10, 1}) has target 0 and operand 3 with index 10 set to 1; in mode 1 the first
  // OK objects to the target, the second, after target 1, objects to the operand, and OK after
  // operand 0 stores.
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    // Clears the recorded message boxes so each mode sees only its own.
    headless::ResetServices();
    cEventAct act = Status({6, 3, 10, 1});
    std::vector<Step> steps = {[](HWND d) { Press(d, 1006); }};
    // Stored only by the last OK: the earlier ones left the dialog open.
    if (mode == 1)
      steps = {[](HWND d) {
        Press(d, 1006);
        Choose(d, kTarget, 1);
        Press(d, 1006);
        Choose(d, kOperand, 0);
        Press(d, 1006);
      }};
    INT_PTR result = RunKind(16, act, 0, mode, steps);
    EXPECT_EQ(result, 1);
    std::vector<std::string> texts;
    for (const auto& box : headless::MessageBoxCalls()) texts.push_back(box.text);
    if (mode == 1) {
      EXPECT_EQ(texts, (std::vector<std::string>{"初期イベントではキャラのステータスは利用できません！",
                                                 "初期イベントではイベント変数は利用できません！"}));
      // Target 1 and operand 0 are stored; index 10 keeps its 1 because no step changed it.
      EXPECT_EQ(Ints(act), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
    } else {
      EXPECT_TRUE(texts.empty());
      // Outside the initial event the single OK stores the values as they were, operand 3
      // included.
      EXPECT_EQ(Ints(act), (std::vector<int>{0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
    }
  }
}

// The renamed variable shows at once in its own list, in the other list
// after the next refresh, and stays after Cancel; no file is written.
TEST_F(DlgEactStatusTest, RenameFromTheTargetSide) {
  // Target and operand both use common variables; row 4 of each variable list is variable 5.
  cEventAct act = Status({0, 1, 6, 3});
  std::vector<std::string> rows;
  INT_PTR result = RunKind(16, act, 0, 0,
                           {[](HWND d) {
                              Choose(d, kTargetVar, 4);
                              Press(d, kTargetRename);
                            },
                            [](HWND) { AnswerName("宝の数"); },
                            [&](HWND d) {
                              rows.push_back(ComboRow(d, kTargetVar, 4));
                              rows.push_back(ComboRow(d, kOperandVar, 4));
                              // Toggling the percent box is what makes the dialog refresh the
                              // operand list.
                              Toggle(d, kPercent);
                              rows.push_back(ComboRow(d, kOperandVar, 4));
                              Press(d, 1007);
                            }});
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rows, (std::vector<std::string>{"005 宝の数", "005 変数5", "005 宝の数"}));
  EXPECT_EQ(g_GValInfoTable.At(5).m_strName, "宝の数");
  EXPECT_FALSE(std::filesystem::exists("data/GValInfo.dat"));
}

}  // namespace
