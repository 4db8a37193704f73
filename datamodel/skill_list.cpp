/*
 * Builds a skill list with its defaults and reads and writes its fields through one field walk
 * whose order is the file layout. Fields added in later versions are skipped for older files. Load
 * migrates older files after reading. Normalise fits category references after every load and
 * before every save. ClampSkillClassRefs applies the class clamp of each skill across a whole
 * table of lists.
 */
#include "datamodel/skill_list.h"

#include <algorithm>

namespace {

// Clears first, so the list ends holding exactly the given texts, in the given order, whatever it
// held before.
void SetCommands(VECTOR_CLASS<cCmd>& commands, std::initializer_list<const char*> texts) {
  commands.clear();
  for (const char* text : texts) commands.push_back(cCmd(text));
}

}  // namespace

cSkillList::cSkillList() {
  Reset();
  // Normalise runs before any slot, category or skill is pushed below, so it does not touch those
  // defaults.
  Normalise();
  m_nSlotType = SLOT_TYPE_FREE;
  m_nSlotCount = 200;
  m_bReserve = 1;
  m_nReserveSlots = 200;
  m_bSpInHeader = 1;
  m_strStatusLabel = "スキル";
  m_bSeveralOfKind = 1;
  m_bRestoreUses = 1;
  m_bStockLikeLearning = 1;
  m_nTradeVar = 1;
  m_bConfirmLearn = 1;
  m_bConfirmForget = 1;
  m_vSlot.push_back(cSlot());
  m_vCateg.push_back(cCateg());
  // Every one of the kScenePermissionCount (11) scene permissions starts at 1.
  m_vScene.assign(kScenePermissionCount, 1);
  SetCommands(m_vMenuCmd, {"覚える", "リザーブ", "装備", "復元", "売る", "忘れる", "戻る"});
  SetCommands(m_vLearnConfirm, {"習得する", "やっぱりやめる"});
  SetCommands(m_vSellConfirm, {"売る", "やっぱりやめる"});
  SetCommands(m_vForgetConfirm, {"忘れる", "やっぱりやめる"});
  m_vSkill.push_back(cSkill());
  m_vSkill.push_back(cSkill());
}

int cSkillList::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cSkillList;
  // The call order below is the stored order. A gated field is skipped for older versions and
  // keeps the value the object already had.
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nId", &S::m_nId);
  w.Str("m_strName", &S::m_strName);
  w.Int("m_nSlotType", &S::m_nSlotType);
  w.Int("m_nSlotCount", &S::m_nSlotCount);
  w.Int("m_bReserve", &S::m_bReserve);
  w.Int("m_nReserveSlots", &S::m_nReserveSlots);
  w.Int("m_bSpInHeader", &S::m_bSpInHeader);
  w.Int("m_bSenseOnSymbol", &S::m_bSenseOnSymbol);
  w.Int("m_bSenseInStatus", &S::m_bSenseInStatus);
  w.Str("m_strStatusLabel", &S::m_strStatusLabel);
  // The gates do not rise along the layout (70 comes before 7); the line order alone fixes where
  // each field sits.
  if (version >= 70) w.Int("m_nSpare", &S::m_nSpare);
  if (version >= 7) w.Int("m_bSeveralOfKind", &S::m_bSeveralOfKind);
  if (version >= 6) w.Int("m_bRestoreUses", &S::m_bRestoreUses);
  if (version >= 82) w.Int("m_bStockLikeLearning", &S::m_bStockLikeLearning);
  w.Int("m_nTradeVar", &S::m_nTradeVar);
  if (version >= 19) {
    w.Int("m_bForgetOnDeath", &S::m_bForgetOnDeath);
    w.Int("m_bForgetOnRelease", &S::m_bForgetOnRelease);
  }
  if (version >= 41) {
    w.Int("m_bTestLearnAll", &S::m_bTestLearnAll);
    w.Int("m_bTestObtainAll", &S::m_bTestObtainAll);
  }
  w.Int("m_bForgetToStock", &S::m_bForgetToStock);
  w.Int("m_bConfirmLearn", &S::m_bConfirmLearn);
  w.Int("m_bConfirmForget", &S::m_bConfirmForget);
  w.Vec("m_vSlot", &S::m_vSlot);
  w.Vec("m_vCateg", &S::m_vCateg);
  w.Vec("m_vScene", &S::m_vScene);
  w.Vec("m_vMenuCmd", &S::m_vMenuCmd);
  w.Vec("m_vLearnConfirm", &S::m_vLearnConfirm);
  if (version >= 56) w.Vec("m_vSellConfirm", &S::m_vSellConfirm);
  w.Vec("m_vForgetConfirm", &S::m_vForgetConfirm);
  w.Vec("m_vSkill", &S::m_vSkill);
  return w.Result();
}

int cSkillList::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // Every migration step is limited to files older than 230; each inner step also has its own
  // threshold.
  if (g_ReadVersion < 230) {
    if (g_ReadVersion < 41) {
      // Files before 41 have no test flags; both are switched on.
      m_bTestLearnAll = 1;
      m_bTestObtainAll = 1;
    }
    // Files before 56 lose the menu command at index 4.
    if (g_ReadVersion < 56) m_vMenuCmd.EraseAt(4);
    if (g_ReadVersion < 77) {
      // A permission was added at index 2; the old 2 to 9 move up by one.
      m_vScene.resize(kScenePermissionCount, 0);
      // The loop runs downwards, so each entry is copied before it is overwritten; the padding
      // above gives 0. Example: old {a0..a9} becomes {a0, a1, 1, a2, ..., a9}.
      for (int i = 10; i >= 3; --i) m_vScene[i] = m_vScene[i - 1];
      m_vScene[2] = 1;
    }
  }
  // Runs after migration, so migrated data is fitted as well.
  Normalise();
  return result;
}

int cSkillList::Save(HANDLE file) {
  Normalise();
  return cSerial::Save(file);
}

int cSkillList::Normalise() {
  // Valid categories are 0 to categs - 1. With 3 categories, a skill on 5 or -1 goes to 0 and a
  // slot condition on 3 is erased. With none, every skill goes to 0 and every slot condition is
  // erased.
  const int categs = static_cast<int>(m_vCateg.size());
  auto outside = [categs](int categ) { return categ < 0 || categ >= categs; };
  for (cSkill& skill : m_vSkill) {
    if (outside(skill.m_nCateg)) skill.m_nCateg = 0;
  }
  for (cSlot& slot : m_vSlot) {
    std::erase_if(slot.m_vCateg, [&](const cAcqCond& c) { return outside(c.m_nCateg); });
  }
  // The slot count, not whether anything changed.
  return static_cast<int>(m_vSlot.size());
}

void ClampSkillClassRefs(VECTOR_CLASS<cSkillList>& table) {
  for (cSkillList& list : table) {
    for (cSkill& skill : list.m_vSkill) skill.ClampClassRef();
  }
}
