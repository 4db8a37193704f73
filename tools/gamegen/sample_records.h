// The records of the sample game, one filler per table or file.
#pragma once

#include "datamodel/ai.h"
#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/containers.h"
#include "datamodel/database.h"
#include "datamodel/event.h"
#include "datamodel/event_act_plt.h"
#include "datamodel/land.h"
#include "datamodel/skill_list.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/world_map.h"

// Sample ids shared by the fillers.
enum SampleAlly {
  kAllyNone,
  kAllyHero,
  kAllyLancer,
  kAllyMage,
  kAllyPriest,
  kAllyArcher,
  kAllyAxe,
  kAllyRogue,
  kAllyCount
};
// The skill lists: the common skills and the arts learned on the way.
enum SampleSkillList { kListSkills, kListArts };
// Skills of the first list, by entry.
enum SampleSkill {
  kSkillNone,
  kSkillSword,
  kSkillSpear,
  kSkillBow,
  kSkillAxe,
  kSkillFire,
  kSkillThunder,
  kSkillHeal,
  kSkillFang,
  kSkillGuard,
  kSkillForest,
  kSkillPotion,
  kSkillBomb,
  kSkillCount
};
// Skills of the second list, by entry.
enum SampleArt {
  kArtNone,
  kArtSmash,
  kArtBlizzard,
  kArtRecover,
  kArtProtect,
  kArtSwamp,
  kArtElixir,
  kArtCount
};
enum SampleEnemy {
  kEnemyNone,
  kEnemyGoblin,
  kEnemySlime,
  kEnemyWolf,
  kEnemyBat,
  kEnemySkeleton,
  kEnemyDragon,
  kEnemyCount
};

void FillSampleDatabase(cDatabase& db);
void FillSampleSystem(cSystem& system);
void FillSampleLands(VECTOR_CLASS<cLand>& lands);
void FillSampleSkillLists(VECTOR_CLASS<cSkillList>& lists);
void FillSampleClasses(VECTOR_CLASS<cClass>& classes);
void FillSampleAllies(VECTOR_CLASS<cFriend>& allies);
void FillSampleEnemies(VECTOR_CLASS<cEnemy>& enemies);
void FillSampleWorldMap(cWorldMap& world);
void FillSampleStartEvent(cEvent& start);
void FillSampleMoveTemplates(VECTOR_CLASS<cMoveAITemplate>& templates);
void FillSampleEventPalette(VECTOR_CLASS<cEvent>& palette);
void FillSampleActionPalette(VECTOR_CLASS<cEventActPlt>& actions);
// The campaign's stages, numbered from 1.
constexpr int kSampleStageCount = 3;
// Stage n: 0 the editor's default stage, 1 to kSampleStageCount the campaign.
void FillSampleStage(cStage& stage, int n);
