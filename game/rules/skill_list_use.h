// The menus in which a skill list is usable (its eleven use flags) and the
// routines that pick the skill list a menu shows.
#pragma once

#include "datamodel/chara.h"
#include "game/rules/has_skill.h"

// Index of a skill list's use flag, by menu.
enum SkillUseFlag {
  USE_PREP_ALL = 0,
  USE_PREP_STOCK = 1,
  USE_PREP_SHOP = 2,
  USE_UNNAMED = 3,
  USE_MAP_ALL = 4,
  USE_AUTO_BATTLE_MAP = 5,
  USE_MAP_SKILL = 6,
  USE_MAP_STOCK = 7,
  USE_BATTLE_SKILL = 8,
  USE_BATTLE_QUICK = 9,
  USE_BATTLE_STOCK = 10,
};

// 1 when skill list `list` exists and has the use flag set.
int SkillListHasFlag(int list, int flag);
// Number of skill lists with the flag.
int CountSkillTypesWith(int flag);
// Steps *list to the next list with the flag, wrapping; 0 (list unchanged)
// when no list has it.
int NextSkillListWith(int* list, int flag);
// NextSkillListWith; when the list changed, *position := 0 and *selection
// := -1 (none).
int StepSkillList(int* list, int* selection, int* position, int flag);
// *out := start when it has the flag, else the next list with it.
int SelectSkillListWith(int* out, int start, int flag);
// Keeps *list when it exists and has the flag, else the next list with it.
int EnsureSkillListWith(int* list, int flag);
// First list with the flag in which the character has a skill in a slot.
int FirstSkillListWithSkill(int* out, int flag, const cChara& chara);
// First list with the flag in which the table holds some skill.
int SelectSkillListWithStock(int* out, int flag, const HeldSkillTable& table);
// The list a character's skill menu opens on (battle mode 1: the list of
// the selected battle skill).
int FirstSkillListForChara(int* out, int flag, const cChara& chara);
