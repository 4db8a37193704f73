// The program's global tables of this part of the data model. They are
// empty vectors until the program loads them, in this order: skill lists,
// classes, allies, enemies (a record's load clamps against the tables
// loaded before it), then the common-variable names and the templates.
#pragma once

#include "datamodel/ai.h"
#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/containers.h"
#include "datamodel/g_val_info.h"
#include "datamodel/skill_list.h"
#include "datamodel/test_play.h"

extern VECTOR_CLASS<cSkillList> g_SkillListTable;
extern VECTOR_CLASS<cClass> g_ClassTable;
extern VECTOR_CLASS<cFriend> g_FriendTable;
extern VECTOR_CLASS<cEnemy> g_EnemyTable;
extern VECTOR_CLASS<cGValInfo> g_GValInfoTable;
// The editor's movement-AI templates.
extern VECTOR_CLASS<cMoveAITemplate> g_MoveAITemplates;

// The test-play settings (made on first use).
cTestPlay& TestPlaySettings();

// Empties every table, in the reverse of the load order.
void ClearDataTables();

// The game's step after loading its ally table: every ally gets its index as
// number and its class stats; from then on every ally record the game loads
// is a party character, regenerated from this table.
void PrepareAllyTableForGame();
