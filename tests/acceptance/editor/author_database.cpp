// The author opens the database, makes a class, a skill and an ally who is
// of that class and learns that skill, applies and closes the sheet; the
// saved tables are read back against the bundled ones.
#include <string>

#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/containers.h"
#include "datamodel/skill_list.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "editor/database/chara_fields.h"
#include "editor/database/db_list_page.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/dlg_dbfriend.h"
#include "editor/database/dlg_dbskill.h"
#include "editor/database/dlg_dbskilllist.h"
#include "editor/database/dlg_learnskill.h"
#include "editor/database/prop_database.h"
#include "editor/database/prop_dbskill.h"
#include "framework/window_list.h"
#include "platform/core/services.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"
#include "tests/acceptance/editor/author.h"
#include "tests/acceptance/editor/author_steps.h"
#include "tests/editor/database/database_fixture.h"

namespace author {
namespace {

constexpr int kClassTab = 0, kAllyTab = 1;
constexpr int kLearnOk = 1006;
constexpr int kListRowHeight = 12;

// What the author types: the class's look, move and the initial and final
// values of HP, SP, 攻撃 and 魔力.
constexpr int kClassGraphic = 4, kClassMove = 5;
constexpr struct {
  int nInitId, nLastId, nStat, nInit, nLast;
} kClassStats[] = {
    {1036, 1045, 0, 22, 110}, {1037, 1046, 1, 12, 60}, {1038, 1047, 2, 9, 45}, {1040, 1049, 4, 11, 55}};

// The skill: a magic attack (type 1) of the category 魔法 (4) with its
// power, hit rate and SP cost.
constexpr int kSkillKind = 1, kSkillCateg = 4, kSkillPower = 16, kSkillHit = 95, kSkillSp = 3;
constexpr int kSkillPowerId = 1620, kSkillHitId = 1140, kBattleSkillId = 1041, kSkillCategId = 1081;

// The ally's level and the level it learns the skill at.
constexpr int kAllyLevel = 3, kLearnLevel = 1;

// One pass of the editor's own loop: the window list sees every message
// first (it deletes closed sheets and gives the lists their keys).
void EditorPump() { EditorLoopPass(g_WindowList); }

PROP_DATABASE* Sheet() { return dynamic_cast<PROP_DATABASE*>(g_lpDatabaseSheet); }

HWND PageWindow(int tab) { return Sheet()->Page(tab)->Dialog()->GetHwnd(); }

void Click(HWND dialog, int id) {
  ASSERT_TRUE(IsWindowEnabled(harness::Control(dialog, id))) << id;
  ASSERT_TRUE(harness::ClickControl(dialog, id)) << id;
  EditorPump();
}

// Replaces an edit's text by typing, as the author does after a click.
void Type(HWND dialog, int id, const std::string& text) {
  SetFocus(harness::Control(dialog, id));
  SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
  harness::TypeText(text);
}

// A combo chosen from the keyboard: Home, then downs times down.
void Choose(HWND dialog, int id, int downs) {
  SetFocus(harness::Control(dialog, id));
  harness::PressKey(VK_HOME);
  for (int i = 0; i < downs; ++i) harness::PressKey(VK_DOWN);
}

void ChooseLast(HWND dialog, int id) {
  SetFocus(harness::Control(dialog, id));
  harness::PressKey(VK_END);
}

// A click on the tab's caption.
void ShowTab(HWND sheet, int tab) {
  HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  RECT item{};
  ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item)));
  harness::Click(tabs, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  EditorPump();
  ASSERT_EQ(Sheet()->GetCurPage(), tab);
}

// A click on the last row of a list box (the append line).
void ClickLastRow(HWND dialog, int id) {
  HWND box = harness::Control(dialog, id);
  const int rows = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
  harness::Click(box, 20, 2 + (rows - 1) * kListRowHeight + kListRowHeight / 2);
  EditorPump();
}

void MakeClass() {
  ShowTab(Sheet()->m_hSheet, kClassTab);
  HWND page = PageWindow(kClassTab);
  Click(page, IDC_DB_NEW);
  Type(page, IDC_CLASS_NAME, road_project::kClassName);
  Type(page, IDC_CLASS_GRAPHIC, std::to_string(kClassGraphic));
  Type(page, 1033, std::to_string(kClassMove));
  for (const auto& s : kClassStats) {
    Type(page, s.nInitId, std::to_string(s.nInit));
    Type(page, s.nLastId, std::to_string(s.nLast));
  }
}

// On the skill-list page the skill sheet of the first list; a new skill
// there, and the sheet's OK.
void MakeSkill() {
  ShowTab(Sheet()->m_hSheet, PROP_DATABASE::kSkillListTab);
  auto* lists = static_cast<DLG_DBSKILLLIST*>(Sheet()->Page(PROP_DATABASE::kSkillListTab));
  Click(lists->GetHwnd(), IDC_SKILLLIST_SKILLS);
  ASSERT_NE(lists->m_lpSkillSheet, nullptr);
  HWND skillSheet = lists->m_lpSkillSheet->m_hSheet;
  HWND page = static_cast<PROP_DBSKILL*>(lists->m_lpSkillSheet)->Page()->GetHwnd();
  Click(page, IDC_DB_NEW);
  Type(page, IDC_SKILL_NAME, road_project::kSkillName);
  Choose(page, IDC_SKILL_TYPE, kSkillKind);
  Choose(page, kSkillCategId, kSkillCateg);
  Type(page, kSkillPowerId, std::to_string(kSkillPower));
  Type(page, kSkillHitId, std::to_string(kSkillHit));
  Type(page, IDC_SKILL_SP, std::to_string(kSkillSp));
  ASSERT_EQ(IsDlgButtonChecked(page, kBattleSkillId), BST_CHECKED);
  Click(skillSheet, IDOK);
  ASSERT_EQ(lists->m_lpSkillSheet, nullptr);
  ASSERT_TRUE(IsWindowEnabled(Sheet()->m_hSheet));
}

// The class and skill lists of the ally page are the applied tables', so
// the author applies before making the ally.
void MakeAlly() {
  ShowTab(Sheet()->m_hSheet, kAllyTab);
  HWND page = PageWindow(kAllyTab);
  Click(page, IDC_DB_NEW);
  Click(page, IDC_CHARA_RANDOM_NAME);
  Click(page, IDC_FRIEND_RANDOM_SKILL);
  Type(page, IDC_CHARA_NAME, road_project::kAllyName);
  ChooseLast(page, IDC_CHARA_CLASS);
  Type(page, IDC_CHARA_LEVEL, std::to_string(kAllyLevel));
  ClickLastRow(page, IDC_FRIEND_LEARN_LIST);
  int shown = 0;
  harness::OnIdle([&] {
    ++shown;
    HWND learn = GetActiveWindow();
    ChooseLast(learn, IDC_LEARN_SKILL);
    Type(learn, IDC_LEARN_LEVEL, std::to_string(kLearnLevel));
    harness::ClickControl(learn, kLearnOk);
  });
  Click(page, IDC_FRIEND_LEARN_INSERT);
  ASSERT_EQ(shown, 1);
}

void Apply() {
  Click(Sheet()->m_hSheet, ID_APPLY_NOW);
  ASSERT_NE(Sheet(), nullptr);
}

template <class T>
VECTOR_CLASS<T> Table(const char* path) {
  VECTOR_CLASS<T> table;
  EXPECT_TRUE(LoadTableFile(table, path)) << path;
  return table;
}

// The saved tables: the bundled entries as they were, then the new ones.
void CheckSaved() {
  auto bundledClasses = Table<cClass>("default\\database\\Class.dat");
  auto bundledAllies = Table<cFriend>("default\\database\\Friend.dat");
  auto bundledLists = Table<cSkillList>("default\\database\\Skill.dat");
  auto classes = Table<cClass>("data\\database\\Class.dat");
  auto allies = Table<cFriend>("data\\database\\Friend.dat");
  auto lists = Table<cSkillList>("data\\database\\Skill.dat");
  ASSERT_EQ(classes.size(), bundledClasses.size() + 1);
  ASSERT_EQ(allies.size(), bundledAllies.size() + 1);
  ASSERT_EQ(lists.size(), bundledLists.size());
  ASSERT_FALSE(lists.empty());
  ASSERT_EQ(lists[0].m_vSkill.size(), bundledLists[0].m_vSkill.size() + 1);
  // Apply numbers every entry by its place; nothing else of them changes.
  for (size_t i = 0; i < bundledClasses.size(); ++i) {
    bundledClasses[i].m_nId = static_cast<int>(i);
    ASSERT_TRUE(Equal(classes[i], bundledClasses[i])) << i;
  }
  for (size_t i = 0; i < bundledAllies.size(); ++i) {
    bundledAllies[i].m_nId = static_cast<int>(i);
    ASSERT_TRUE(Equal(allies[i], bundledAllies[i])) << i;
  }
  for (size_t i = 0; i < bundledLists[0].m_vSkill.size(); ++i)
    bundledLists[0].m_vSkill[i].m_nIndex = static_cast<int>(i);
  cSkillList firstList = lists[0];
  firstList.m_vSkill.pop_back();
  ASSERT_TRUE(Equal(firstList, bundledLists[0]));
  for (size_t i = 1; i < bundledLists.size(); ++i) ASSERT_TRUE(Equal(lists[i], bundledLists[i])) << i;

  const int classId = static_cast<int>(bundledClasses.size());
  const cClass& made = classes.back();
  ASSERT_EQ(made.m_strName, road_project::kClassName);
  ASSERT_EQ(made.m_nId, classId);
  ASSERT_EQ(made.m_nGraphic, kClassGraphic);
  ASSERT_EQ(made.m_nMove, kClassMove);
  for (const auto& s : kClassStats) {
    ASSERT_EQ(made.m_aInitStat[s.nStat], s.nInit) << s.nStat;
    ASSERT_EQ(made.m_aLastStat[s.nStat], s.nLast) << s.nStat;
  }

  const int skillId = static_cast<int>(bundledLists[0].m_vSkill.size());
  const cSkill& skill = lists[0].m_vSkill.back();
  ASSERT_EQ(skill.m_strName, road_project::kSkillName);
  ASSERT_EQ(skill.m_nIndex, skillId);
  ASSERT_EQ(skill.m_nKind, kSkillKind);
  ASSERT_EQ(skill.m_nSubject, 1);  // a magic attack aims at the other side
  ASSERT_EQ(skill.m_nCateg, kSkillCateg);
  ASSERT_EQ(skill.m_nEffectValue, kSkillPower);
  ASSERT_EQ(skill.m_nHitRate, kSkillHit);
  ASSERT_EQ(skill.m_nCostType, 0);
  ASSERT_EQ(skill.m_nSpCost, kSkillSp);
  ASSERT_TRUE(skill.IsCommandSkill());

  const cFriend& ally = allies.back();
  ASSERT_EQ(ally.m_strName, road_project::kAllyName);
  ASSERT_EQ(ally.m_nClass, classId);
  ASSERT_EQ(ally.m_nLevel, kAllyLevel);
  ASSERT_EQ(ally.m_bRandomName, 0);
  ASSERT_EQ(ally.m_bRandomSkill, 0);
  ASSERT_EQ(ally.m_aLearnSkill.size(), 1u);
  ASSERT_EQ(ally.m_aLearnSkill[0].m_nList, 0);
  ASSERT_EQ(ally.m_aLearnSkill[0].m_nSkill, skillId);
  ASSERT_EQ(ally.m_aLearnSkill[0].m_nLevel, kLearnLevel);
}

}  // namespace

void MakeDatabaseEntries() {
  const size_t boxes = headless::MessageBoxCalls().size();
  ASSERT_TRUE(harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_DATABASE));
  EditorPump();
  ASSERT_NE(Sheet(), nullptr);
  ASSERT_TRUE(IsWindowVisible(Sheet()->m_hSheet));
  ASSERT_NO_FATAL_FAILURE(MakeClass());
  ASSERT_NO_FATAL_FAILURE(MakeSkill());
  ASSERT_NO_FATAL_FAILURE(Apply());
  ASSERT_NO_FATAL_FAILURE(MakeAlly());
  ASSERT_NO_FATAL_FAILURE(Apply());
  Click(Sheet()->m_hSheet, IDOK);
  ASSERT_EQ(g_lpDatabaseSheet, nullptr);
  ASSERT_TRUE(IsWindowVisible(g_lpMainDlg->GetHwnd()));
  ASSERT_TRUE(IsWindowEnabled(g_lpMainDlg->GetHwnd()));
  ASSERT_EQ(headless::MessageBoxCalls().size(), boxes);  // no file failed to save
  CheckSaved();
}

}  // namespace author
