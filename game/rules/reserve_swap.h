// Exchanges that involve a character's reserve: a slot with a reserve entry,
// and two reserve entries. Like SwapSkillSlots, each skill must fit the
// other entry's definition (duplicates allowed) and each entry keeps its
// own definition.
#pragma once

#include "datamodel/chara.h"

// Exchanges slot `slot` with reserve entry `reserve` of list; 0 when an
// index is out of range or a skill does not fit the other entry.
int SwapSlotWithReserve(cChara& chara, int list, int slot, int reserve);
// Exchanges reserve entries a and b of list; 0 as above.
int SwapReserveEntries(cChara& chara, int list, int a, int b);
