// Running one action kind's dialog headless through the action chooser, as
// the author reaches it: a new action through the kind's button, an
// existing one through the chooser's own press. A small database world for
// the kinds that list sounds, music, skills and allies.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/event_act.h"
#include "datamodel/skill_list.h"
#include "datamodel/tables.h"
#include "editor/events/dlg_eventact.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"

namespace kind_test {

// What the author does in the kind dialog before it ends.
using Edit = std::function<void(HWND dialog)>;

// One run of a kind dialog: on a new action (start ignored) or on an
// existing one with the start ints, ended by OK (1006) or Cancel (1007).
struct Case {
  const char* name;
  int isNew;
  std::vector<int> start;
  Edit edit;
  int end;
  std::vector<int> want;
};

inline HWND Chooser() { return DLG_EVENTACT::Instance::s_lpInstance.Dialog()->GetHwnd(); }

// The open dialog of class D.
template <class D>
HWND Wnd() {
  DLG_CLASS* dialog = D::Instance::s_lpInstance.Dialog();
  return dialog ? dialog->GetHwnd() : nullptr;
}

// A button press as the dialog receives it.
inline void Press(HWND dialog, int id) {
  HWND button = harness::Control(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A click on a check box: its state flips, then the dialog hears of it.
inline void Toggle(HWND dialog, int id) {
  HWND box = harness::Control(dialog, id);
  SendMessageA(box, BM_SETCHECK, SendMessageA(box, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
  Press(dialog, id);
}

// A row picked from a combo box's drop-down list.
inline void Choose(HWND dialog, int id, int row) {
  HWND combo = harness::Control(dialog, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Replaces an edit's text by typing.
inline void TypeInto(HWND dialog, int id, const std::string& text) {
  HWND edit = harness::Control(dialog, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  harness::TypeText(text);
}

inline std::vector<std::string> ComboRows(HWND dialog, int id) {
  HWND combo = harness::Control(dialog, id);
  std::vector<std::string> rows;
  int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

inline int ComboSel(HWND dialog, int id) {
  return static_cast<int>(SendMessageA(harness::Control(dialog, id), CB_GETCURSEL, 0, 0));
}

inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(harness::Control(dialog, id)); }

inline std::vector<int> Ints(const cEventAct& action) { return {action.m_vInt.begin(), action.m_vInt.end()}; }

// Runs the chooser on action (mode 0); a new action first gets the kind's
// button. The steps run one per idle moment, in the kind dialog.
inline INT_PTR RunChooser(cEventAct& action, int kind, int isNew, std::vector<std::function<void()>> steps) {
  if (isNew) steps.insert(steps.begin(), [kind] { Press(Chooser(), DLG_EVENTACT::ButtonOfKind(kind)); });
  for (auto& step : steps) harness::OnIdle(step);
  return DLG_EVENTACT::RunModal(0, nullptr, nullptr, nullptr, &action, isNew, 0);
}

// Runs one case on dialog class D of kind and checks the action after it
// and the result (1 for OK, 0 for Cancel).
template <class D>
void Check(int kind, const Case& c) {
  SCOPED_TRACE(c.name);
  cEventAct action;
  if (!c.isNew) {
    action.m_nKind = kind;
    action.m_vInt.assign(c.start.begin(), c.start.end());
  }
  bool opened = false;
  INT_PTR result = RunChooser(action, kind, c.isNew, {[&] {
                                HWND dialog = Wnd<D>();
                                opened = dialog != nullptr;
                                if (!opened) return;
                                if (c.edit) c.edit(dialog);
                                Press(dialog, c.end);
                              }});
  ASSERT_TRUE(opened);
  EXPECT_EQ(result, c.end == 1006 ? 1 : 0);
  EXPECT_EQ(action.m_nKind, kind);
  EXPECT_EQ(Ints(action), c.want);
  EXPECT_EQ(Wnd<D>(), nullptr);
}

// Looks at the kind dialog of D while it is open on action, then cancels.
template <class D>
void Inspect(cEventAct& action, int isNew, const Edit& look) {
  RunChooser(action, action.m_nKind, isNew, {[&] {
               HWND dialog = Wnd<D>();
               ASSERT_NE(dialog, nullptr);
               look(dialog);
               Press(dialog, 1007);
             }});
}

inline cSkillList SkillList(const char* name, std::vector<const char*> categs,
                            std::vector<std::pair<int, const char*>> skills) {
  cSkillList list;
  list.m_strName = name;
  list.m_vCateg.resize(categs.size());
  for (size_t i = 0; i < categs.size(); ++i) list.m_vCateg[i].m_strName = categs[i];
  list.m_vSkill.resize(skills.size());
  for (size_t i = 0; i < skills.size(); ++i) {
    list.m_vSkill[i].m_nCateg = skills[i].first;
    list.m_vSkill[i].m_strName = skills[i].second;
  }
  return list;
}

// Three skill lists: "剣" with skills 1-3 (skill 3 of a category past the
// list's table), "魔法" with skills 1-2, "空" with skill 0 only; three
// allies (entry 0 unlisted).
inline void BuildWorld() {
  g_SkillListTable.clear();
  g_SkillListTable.push_back(
      SkillList("剣", {"斬", "突"}, {{0, ""}, {0, "Slash"}, {1, "Thrust"}, {5, "Odd"}}));
  g_SkillListTable.push_back(SkillList("魔法", {"炎"}, {{0, ""}, {0, "Fire"}, {0, "Blaze"}}));
  g_SkillListTable.push_back(SkillList("空", {}, {{0, ""}}));
  g_FriendTable.clear();
  g_FriendTable.resize(3);
  g_FriendTable[1].m_strName = "Al";
  g_FriendTable[2].m_strName = "Bo";
}

class KindDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    BuildWorld();
  }
  void TearDown() override { harness::Reset(); }
};

}  // namespace kind_test
