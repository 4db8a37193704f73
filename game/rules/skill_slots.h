// The slot operations on a character's skills: putting in, swapping,
// moving to the reserve, forgetting (into the party stock or not), taking
// from the stock, emptying on death or release, learning all for a test,
// and the remembered cursors of the skill commands. They act on the
// character record of the data model, so they take it as their first
// argument (cChara::SetSlotSkill is SetSlotSkill(chara, ...), and so on).
#pragma once

#include "datamodel/chara.h"

class cParty;

// Results of UnequipSkill.
enum UnequipResult { UNEQUIP_DONE = 0, UNEQUIP_KEPT = 1, UNEQUIP_STOCK_REFUSED = 2 };

// Puts a skill into a slot (a limited-use skill with full uses); 0 for skill
// 0 or a skill that does not fit.
int SetSlotSkill(cChara& chara, int list, int slot, int skill, int refuseDup);
// Exchanges two slots' skills, each keeping its slot definition; 0 when a
// skill does not fit the other slot.
int SwapSkillSlots(cChara& chara, int list, int a, int b);
// Moves a slot's skill into the first empty reserve entry; 0 for an empty
// slot, a list without reserve, an enemy or a full reserve.
int MoveToReserve(cChara& chara, int list, int slot);
// Forgets a slot's skill: 0 done (or an empty slot), 1 the skill cannot be
// forgotten, 2 the stock refused it (or there is no party).
int UnequipSkill(cChara& chara, int list, int slot, int toStock, cParty* party);
// A limited-use skill may be forgotten only with full uses.
int CanForget(const cChara& chara, int list, int slot, int check);
// The preparation scene's command: 0 done, 1 the reserve is full, 2 the
// old skill cannot be forgotten, 3 the stock refused it, 4 the skill does
// not fit.
int EquipSkillFromStock(cChara& chara, int list, int slot, int skill, cParty& party);
// Every slot of the lists that forget on death (or release) goes back to
// the global party's stock; 1 when any skill went.
int ReturnSkillsToStockOnDeath(cChara& chara);
int ReturnSkillsToStockOnRelease(cChara& chara);
// Test key: empty slots, then every usable skill of the lists that allow it.
void LearnAllSkills(cChara& chara);
// Remembered skill cursors, kept while still usable; else (0, 0) and the
// first list with the menu's use flag. 1 when a list was found.
int GetMapSkillCursor(cChara& chara, int* list, int* slot);
int GetBattleSkillCursor(cChara& chara, int* list, int* slot);
int GetQuickSkillCursor(cChara& chara, int* list, int* slot);
