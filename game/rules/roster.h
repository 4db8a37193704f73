// The 64-slot character roster of the running game. A slot is in use when
// its character's class number is not 0.
#pragma once

#include <string>

#include "datamodel/chara.h"
#include "datamodel/containers.h"

constexpr int kRosterSize = 64;

// The roster (64 empty characters until a game starts or loads).
extern VECTOR_CLASS<cFriend> g_Roster;

// 64 empty characters.
void ResetRoster();
// 1 when the character occupies its slot.
inline int IsRosterSlotInUse(const cChara& chara) { return chara.m_nClass != 0 ? 1 : 0; }
// Index of the first free slot, or -1.
int FindFreeRosterSlot(const VECTOR_CLASS<cFriend>& roster);
// Slots in use.
int CountUsedRosterSlots(const VECTOR_CLASS<cFriend>& roster);
// Copies the character into the first free slot; its name goes to nameOut.
// 0 when all slots are in use.
int AddFriendToRoster(const cFriend& chara, std::string* nameOut = nullptr);
