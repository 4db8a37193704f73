// The skill-acquisition action's dialog: its defaults, Cancel, the skill
// combo that follows the chosen list, and lookups past shrunk tables.
#include "editor/events/dlg_eact_acquireskill.h"

#include "tests/editor/events/kind_dialog_support.h"

namespace {

using namespace kind_test;

constexpr int kKind = 18;

class DlgEactAcquireSkillTest : public KindDialogTest {};

TEST_F(DlgEactAcquireSkillTest, StoresTheListAndTheSkill) {
  const Case cases[] = {
      {"a new action: list 0, skill 1", 1, {}, nullptr, 1006, {0, 1}},
      {"cancel keeps both",
       0,
       {0, 3},
       [](HWND d) {
         Choose(d, 1127, 1);
         Choose(d, 1423, 1);
       },
       1007,
       {0, 3}},
      {"ok stores both",
       0,
       {0, 3},
       [](HWND d) {
         Choose(d, 1127, 1);
         Choose(d, 1423, 1);
       },
       1006,
       {1, 2}},
      // Skill 3 is past "魔法" (skills 1-2): back to its first skill.
      {"a skill the new list lacks", 0, {0, 3}, [](HWND d) { Choose(d, 1127, 1); }, 1006, {1, 1}},
      {"a skill the new list has", 0, {0, 2}, [](HWND d) { Choose(d, 1127, 1); }, 1006, {1, 2}},
  };
  for (const Case& c : cases) Check<DLG_EACT_ACQUIRESKILL>(kKind, c);
}

TEST_F(DlgEactAcquireSkillTest, SkillRowsFollowTheChosenList) {
  cEventAct action;
  action.m_nKind = kKind;
  action.m_vInt = {0, 2};
  std::vector<std::string> lists, before, after, empty;
  int selBefore = -1;
  Inspect<DLG_EACT_ACQUIRESKILL>(action, 0, [&](HWND d) {
    lists = ComboRows(d, 1127);
    before = ComboRows(d, 1423);
    selBefore = ComboSel(d, 1423);
    Choose(d, 1127, 1);
    after = ComboRows(d, 1423);
    Choose(d, 1127, 2);
    empty = ComboRows(d, 1423);
  });
  EXPECT_EQ(lists, (std::vector<std::string>{"01 剣", "02 魔法", "03 空"}));
  // A category past the list's table shows the placeholder.
  EXPECT_EQ(before, (std::vector<std::string>{"001 斬-Slash", "002 突-Thrust", "003 ？-Odd"}));
  EXPECT_EQ(selBefore, 1);
  EXPECT_EQ(after, (std::vector<std::string>{"001 炎-Fire", "002 炎-Blaze"}));
  EXPECT_TRUE(empty.empty());
}

// A list index past a shrunk table opens with no skill rows; Cancel keeps
// the action as it was.
TEST_F(DlgEactAcquireSkillTest, ListPastTheTableOpensWithoutSkills) {
  cEventAct action;
  action.m_nKind = kKind;
  action.m_vInt = {7, 4};
  std::vector<std::string> skills = {"x"};
  Inspect<DLG_EACT_ACQUIRESKILL>(action, 0, [&](HWND d) { skills = ComboRows(d, 1423); });
  EXPECT_TRUE(skills.empty());
  EXPECT_EQ(Ints(action), (std::vector<int>{7, 4}));
}

}  // namespace
