// The game's rules of play over the data model's characters: the selected
// battle skill, which slot skills may be used where, values taken from
// equipped weapons and armour, the per-stage resets, experience and prices.
// The data model keeps the shared rules (generation, levels, slots).
//
// Other names in use: cSkill::IsBattleSkillUsable is cSkill::IsCommandSkill;
// cAcqSkill::IsUsable is IsSlotUsable, cAcqSkill::ConsumeResource is
// ConsumeSlotResource; cChara::GetParameter is IsSlotUsable,
// cLearnSkill::Describe is ConsumeSlotResource, cChara::GetRateForSkill is
// ElementResist and cChara::GetMoveOrRange is AttackElement.
#pragma once

#include "datamodel/chara.h"

// Play-state entries of a character: the three per-stage flags (the first
// is "placed on the map") and the dead flag.
constexpr int kPlayStageFlags[3] = {0, 1, 4};
constexpr int kPlayPlaced = 0;
constexpr int kPlayDead = 5;

// Menu contexts of IsGreyedIn.
enum SkillMenuContext {
  kMenuNever = 1,
  kMenuMapSkill,
  kMenuMapStock,
  kMenuBattleSkill,
  kMenuBattleQuick,
  kMenuBattleStock
};

// The skill (list, skill) of the current skill lists, or null when either
// index is out of range.
const cSkill* FindSkill(int list, int skill);

// 1 when the slot's skill can be used now with sp: uses left (or unlimited)
// for a limited-use skill, enough SP for an SP skill.
int IsSlotUsable(const cAcqSkill& slot, int sp);
// Pays for one use of the slot's skill: one use, or its SP cost from sp.
void ConsumeSlotResource(cAcqSkill& slot, cParam& sp);
// 1 when the skill cannot be used in menu context (SkillMenuContext).
int IsGreyedIn(const cSkill& skill, int context);
// Target test by the skill's target mode (non-zero is a match).
int MatchesTarget(const cSkill& skill, int side);
// The shop's buying price of the skill (the system's sell rate).
int GetSellPrice(const cSkill& skill);

// First slot of the list holding the skill, or -1.
int FindSkillSlot(const cChara& c, int list, int skill);
// Makes the slot's skill the selected battle skill (list or slot -1: none).
// 0 when the skill cannot be a battle skill; nothing changes then.
int EquipSkill(cChara& c, int list, int slot);
// Selects the class's attack skill; 0 when the class turns it off.
int EquipClassAttackSkill(cChara& c);
// The selected battle skill's (list, slot): in battle mode 1 the first
// marked slot or (-1, -1); in battle mode 0 always (0, 0).
void GetBattleSkillPos(const cChara& c, int* list, int* slot);
// The selected battle skill's slot record, or null.
const cAcqSkill* GetEquippedBattleSkill(const cChara& c);
// Slots that hold a skill.
int CountLearntSkills(const cChara& c);

// HP and SP to their maxima; uses restored where the list asks for it.
void ResetSkillUses(cChara& c);
// Clears the three per-stage flags.
void ClearStageFlags(cChara& c);
// The reset after a stage: flags, uses, and the dead flag when the system
// revives after a clear.
void ResetForStage(cChara& c);
// The reset at a stage's start: flags and dead flag; in battle mode 1 an
// unusable selected battle skill gives way to the class attack skill.
void ResetForBattleMode(cChara& c);

// Integer mean of the equipped weapons' hit rates (0 without weapons).
int AverageWeaponHit(const cChara& c);
// Sum of the equipped weapons' critical rates.
int SumWeaponCrit(const cChara& c);
// The compatibility type (element) all equipped weapons that have one
// share; 0 when none has one or two differ.
int WeaponCompatiType(const cChara& c);
int WeaponElement(const cChara& c);
// A skill's hit rate, critical rate and element under the weapon rules.
int HitBase(const cChara& c, const cSkill& skill);
int CritBase(const cChara& c, const cSkill& skill);
int AttackElement(const cChara& c, const cSkill& skill);
// Resistance in percent to element e (100 for element 0; class plus armour,
// 0..999).
int ElementResist(const cChara& c, int e);

// Experience for one win over an enemy of enemyLevel at difficulty.
int CalcExperienceGain(const cChara& c, int enemyLevel, int finishingBlow, int fixed, int fixedValue,
                       int difficulty);
// Prices by level (0 for an empty roster slot; the release value is 0 for
// an ally that cannot be released).
int GetHirePrice(const cChara& c);
int GetRevivePrice(const cChara& c);
int GetReleaseValue(const cChara& c);
