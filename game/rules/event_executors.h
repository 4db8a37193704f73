// The event actions that change only party-wide state (common variables,
// music, status, money, stock, goods, random skills, scout candidates,
// party members). Each executor works on the stage map (through the map's
// handlers) and outside a stage (the new game's initial event, through the
// table below). Executors write the string variables "BEFORE", "CHANGE",
// "AFTER", "SKILL" and "CHARA".
//
// Other names in use: ClampCommonVariablesAll is cParty::ClampPartyVars.
#pragma once

#include <string>

#include "datamodel/chara.h"
#include "datamodel/event_act.h"
#include "game/rules/new_game.h"

// Bounds of the variables that actions change.
constexpr int kEventValueMin = -999999;
constexpr int kEventValueMax = 999999;

// Kind 11: common variable p0 := op p1 with operand p2; 1.
int ExecCommonVariable(cEventAct& action);
// Kind 15: the party's music for scene p0 becomes p1; 1.
int ExecBgm(cEventAct& action);
// Kind 16 on one character (or none). eventVar is the running event's
// variable (null outside a stage). 0 when the right-hand side is a status
// and several is set; otherwise 1.
int ExecStatus(cChara* chara, cEventAct& action, int several, int* eventVar);
// Kind 16 outside a stage: no character, no event variable.
int ExecStatusWorld(cEventAct& action);
// Kind 17: money + p0, clamped by its party variable; 1.
int ExecMoney(cEventAct& action);
// Kind 19: p2 more (or fewer) of skill p1 of list p0 in the party stock; 1.
int ExecStock(cEventAct& action);
// Kind 20: skill p1 of list p0 added to the shop's goods (p2 unlimited,
// else p3 of it); 1.
int ExecAddGoods(cEventAct& action);
// Kind 21: p4 random gains from list p0's skills ranked within p1..p2, to
// the stock (p3 = 0) or the goods (p3 = 1); 0 when no skill qualifies.
int ExecRandomSkill(cEventAct& action);
// Kind 22: p1 copies of ally p0 offered for scouting, or |p1| taken away; 1.
int ExecRecruitShop(cEventAct& action);
// Kind 23: p1 copies of ally p0 join the roster, or |p1| leave it; 1.
int ExecParty(cEventAct& action);

// What the map does with a roster character that an event takes out of the
// party (its unit leaves the grid); null when no stage map runs.
using PartyLeaveHook = void (*)(const cChara& chara, void* context);
void SetPartyLeaveHook(PartyLeaveHook hook, void* context);

// The outside-a-stage executors, indexed by action kind (empty entries are
// null).
extern const WorldActionExecutor g_aWorldActionExecutor[kEventActKinds];

// "#P<symbol><name>" of a skill: its category's symbol and its name; empty
// for a missing skill.
std::string SkillSymbolText(int list, int skill);
