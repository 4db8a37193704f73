// Skill use on the map: which learned skills and stock items may heal, whom
// a skill may be aimed at, and the heal itself. Only healing skills have an
// effect outside battle.
#include <algorithm>
#include <cstdint>

#include "datamodel/chara_class.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/skill_list.h"
#include "game/map/map_scene.h"
#include "game/rules/battle_formulas.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/value_helpers.h"

namespace {

// Skill kind that marks a heal; only this kind changes stats on the map.
constexpr int kKindHeal = 2;

// An empty slot (skill 0) gives null without a lookup.
const cSkill* SkillOfSlot(const cAcqSkill& slot) {
  return slot.m_nSkill != 0 ? FindSkill(slot.m_nList, slot.m_nSkill) : nullptr;
}

// With fixed set, the user's stat is left out and only the skill's own values feed
// RecoveryFormula.
int HpHealAmount(const cChara& user, const cSkill& skill, int fixed) {
  const int magic = fixed ? 0 : user.m_aParam[4].m_nCurrent;
  return RecoveryFormula(magic, skill.m_nEffectValue, skill.m_nDamageRate, skill.m_aSubA[STAT_HP]);
}

// An unknown class or element falls back to 100, the full amount.
int ClassElementRate(const cChara& chara, int element) {
  auto& classes = Limits().Classes();
  if (chara.m_nClass < 0 || chara.m_nClass >= static_cast<int>(classes.size())) return 100;
  const auto& rates = classes[static_cast<size_t>(chara.m_nClass)].m_aElemResist;
  return element >= 0 && element < static_cast<int>(rates.size()) ? rates[static_cast<size_t>(element)] : 100;
}

// Nonzero when the stock's skill list is flagged so that using the stock requires that the user
// could learn the skill.
int StockUseNeedsLearning(int list) {
  auto& lists = Limits().SkillLists();
  return list >= 0 && list < static_cast<int>(lists.size()) &&
         lists[static_cast<size_t>(list)].m_bStockLikeLearning;
}

}  // namespace

// Needs a heal skill marked for map use; IsSlotUsable then judges the cost against the user's
// current SP.
int cMapScene::CanHealWithSkill(const cChara& user, const cAcqSkill& slot) {
  const cSkill* s = SkillOfSlot(slot);
  if (!s || s->m_nKind != kKindHeal || !s->m_bMapSkill) return 0;
  return IsSlotUsable(slot, user.m_aParam[STAT_SP].m_nCurrent);
}

// Needs a nonzero count, a heal skill marked for map stock use, and an item that is set.
int cMapScene::CanHealWithStock(cChara& user, const cHasSkill& item) {
  if (item.m_nSkill == 0 || item.m_nCount == 0) return 0;
  const cSkill* s = FindSkill(item.m_nType, item.m_nSkill);
  if (!s || s->m_nKind != kKindHeal || !s->m_bMapStock || !item.IsSet()) return 0;
  if (StockUseNeedsLearning(item.m_nType) && !user.CanLearnSkill(item.m_nType, item.m_nSkill, 1)) return 0;
  return 1;
}

// Subject 0 aims at the user's own side and 1 at the other side; any other subject has no map
// target. A heal also needs something to restore. Example: a target at full SP and 30 of 50 HP,
// with an HP amount of 0 and an SP gain of 5, gives 0.
int cMapScene::IsSkillTarget(const MapUnit* target, const MapUnit& user, const cSkill& skill) {
  if (!IsActiveUnit(target)) return 0;
  if (skill.m_nSubject == 0) {
    if (target->IsEnemySide() != user.IsEnemySide()) return 0;
  } else if (skill.m_nSubject == 1) {
    if (target->IsEnemySide() == user.IsEnemySide()) return 0;
  } else {
    return 0;
  }
  if (skill.m_nKind != kKindHeal) return 1;
  if (!target->m_lpChara || !user.m_lpChara) return 0;
  const cParam* p = target->m_lpChara->m_aParam;
  const int hp = HpHealAmount(*user.m_lpChara, skill, 0);
  if (hp > 0 && p[STAT_HP].m_nCurrent < p[STAT_HP].m_nValue) return 1;
  return skill.m_aSubA[STAT_SP] > 0 && p[STAT_SP].m_nCurrent < p[STAT_SP].m_nValue ? 1 : 0;
}

int cMapScene::CanSkillTargetLearned(const MapUnit* target, const MapUnit& user, const cAcqSkill& record) {
  const cSkill* s = FindSkill(record.m_nList, record.m_nSkill);
  return s ? IsSkillTarget(target, user, *s) : 0;
}

// All checks come before any cost. Non-heal skills pass the checks and return 1 with no cost and
// no effect. The cost is paid before ApplyHeal rolls, so a missed heal still uses the SP or the
// item.
int cMapScene::UseSkillOnMap(MapUnit* target, MapUnit& user, const cSkill& skill, cAcqSkill* learned,
                             const cHasSkill* stock) {
  if (!user.m_lpChara) return 0;
  cChara& c = *user.m_lpChara;
  if (learned && !CanHealWithSkill(c, *learned)) return 0;
  if (stock && !CanHealWithStock(c, *stock)) return 0;
  if (!IsSkillTarget(target, user, skill)) return 0;
  if (skill.m_nKind != kKindHeal) return 1;
  if (learned) ConsumeSlotResource(*learned, c.m_aParam[STAT_SP]);
  if (stock) stock->ConsumeOne(g_Party.m_vStock);
  const int hp = HpHealAmount(c, skill, skill.m_bNoStatEffect);
  ApplyHeal(*target->m_lpChara, hp, skill.m_aSubA[STAT_SP], skill.m_nHitRate, skill.m_nCritRate,
            skill.m_nElement);
  return 1;
}

int cMapScene::UseLearnedSkillOnMap(MapUnit* target, MapUnit& user, cAcqSkill& learned) {
  const cSkill* s = FindSkill(learned.m_nList, learned.m_nSkill);
  return s ? UseSkillOnMap(target, user, *s, &learned, nullptr) : 0;
}

int cMapScene::UseStockOnMap(MapUnit* target, MapUnit& user, const cHasSkill& item) {
  const cSkill* s = FindSkill(item.m_nType, item.m_nSkill);
  return s ? UseSkillOnMap(target, user, *s, nullptr, &item) : 0;
}

// success is the hit chance in percent and twice is the chance to double the HP amount; a miss
// changes nothing and returns 0.
int cMapScene::ApplyHeal(cChara& chara, int hp, int sp, int success, int twice, int element) {
  if (!ChancePercent(success)) return 0;
  if (element != 0) {
    const int rate = ClassElementRate(chara, element);
    // The product is taken in 64 bits so large amounts cannot overflow. Example: 40 HP at rate 150
    // gives 60.
    hp = static_cast<int>(static_cast<int64_t>(hp) * rate / 100);
    sp = static_cast<int>(static_cast<int64_t>(sp) * rate / 100);
  }
  if (ChancePercent(twice)) hp = static_cast<int>(static_cast<uint32_t>(hp) * 2u);
  cParam* p = chara.m_aParam;
  // HP ends between 1 and its maximum, so even a negative amount leaves the target at 1 HP or
  // more; SP ends between 0 and its maximum.
  p[STAT_HP].m_nCurrent = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(p[STAT_HP].m_nCurrent) + hp, 1, std::max(p[STAT_HP].m_nValue, 1)));
  p[STAT_SP].m_nCurrent = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(p[STAT_SP].m_nCurrent) + sp, 0, std::max(p[STAT_SP].m_nValue, 0)));
  return 1;
}
