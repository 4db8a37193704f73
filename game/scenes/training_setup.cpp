/*
 * Holds one training set-up for the whole run and turns the party's stored training record into
 * fighter pointers. Rebuild must run before Resolve, Enter or FillRequest, because it fills the
 * opponent list with set-up copies of the pickable enemies. Stored enemy indexes count into that
 * list, not into the enemy table. Resolve checks both entries and keeps them apart where it can.
 * FillRequest then passes the pair and the terrain choices to the global battle request.
 */
#include "game/scenes/training_setup.h"

#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/engine/battle_request.h"
#include "game/engine/shell_state.h"
#include "game/rules/chara_setup.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "platform/core/process_reset.h"

namespace {

// When the program-level reset runs, the singleton is replaced by a default set-up, which drops
// its pointers and lists.
const ProcessResetPart kResetTraining(RESET_PROGRAMS, [] { Training() = TrainingSetup{}; });

// The enemy's training setting.
enum { kAfterDefeat = 0, kAlways = 1, kNever = 2 };
// The test-play training setting that opens every enemy.
constexpr int kTestAllEnemies = 2;
constexpr int kStepLimit = 999;

// Returns null for an index outside the roster or for a slot not in use.
cFriend* RosterCharaAt(int index) {
  if (index < 0 || index >= static_cast<int>(g_Roster.size())) return nullptr;
  cFriend* c = &g_Roster[static_cast<size_t>(index)];
  return IsRosterSlotInUse(*c) ? c : nullptr;
}

}  // namespace

TrainingSetup& Training() {
  static TrainingSetup setup;
  return setup;
}

int IsTrainingOpponent(const cEnemy& enemy, int index) {
  if (g_bTestPlay && TestPlaySettings().m_nTraining == kTestAllEnemies) return 1;
  switch (enemy.m_nTraining) {
    // The enemy is open once the party's defeat record has a nonzero flag at the enemy's table
    // index. An index past the end of the record counts as undefeated.
    case kAfterDefeat: {
      const VECTOR_CLASS<int>& defeated = g_Party.m_vDefeated;
      return index < static_cast<int>(defeated.size()) && defeated[static_cast<size_t>(index)] ? 1 : 0;
    }
    case kAlways:
      return 1;
    default:
      return 0;
  }
}

void TrainingSetup::ClearEntries() {
  for (int s = 0; s < 2; ++s) {
    fighter[s] = nullptr;
    ally[s] = nullptr;
    enemy[s] = nullptr;
  }
  allyCandidate = nullptr;
  enemyCandidate = nullptr;
  viewed = nullptr;
  fromEntryMenu = 0;
}

void TrainingSetup::Rebuild() {
  // Entries point into the opponent list, so they are cleared before the list is rebuilt;
  // otherwise they would dangle.
  ClearEntries();
  enemies.clear();
  // Table row 0 is never offered.
  for (size_t i = 1; i < g_EnemyTable.size(); ++i) {
    if (!IsTrainingOpponent(g_EnemyTable[i], static_cast<int>(i))) continue;
    enemies.push_back(g_EnemyTable[i]);
    SetupChara(enemies.back());
  }
  // Choice 0 is -1, the random pick. Training marks on lands 2 and 5, for example, give {-1, 2,
  // 5}.
  terrains.assign(1, -1);
  for (size_t i = 0; i < g_LandTable.size(); ++i)
    if (g_LandTable[i].m_bTraining) terrains.push_back(static_cast<int>(i));
}

void TrainingSetup::SetAlly(int s, cFriend* chara) {
  ally[s] = chara;
  enemy[s] = nullptr;
  fighter[s] = chara;
}

void TrainingSetup::SetEnemy(int s, cEnemy* chara) {
  ally[s] = nullptr;
  enemy[s] = chara;
  fighter[s] = chara;
}

void TrainingSetup::ResolveSide(cTraining& training, int s) {
  const int index = training.m_anEntry[s];
  // An enemy index outside the opponent list turns the side into an ally on roster slot 0. A
  // class-0 opponent leaves the side empty.
  if (training.m_abEnemy[s]) {
    if (index >= 0 && index < static_cast<int>(enemies.size())) {
      cEnemy* e = &enemies[static_cast<size_t>(index)];
      SetEnemy(s, e->m_nClass != 0 ? e : nullptr);
      return;
    }
    training.m_abEnemy[s] = 0;
    training.m_anEntry[s] = 0;
  }
  SetAlly(s, RosterCharaAt(training.m_anEntry[s]));
}

// Walks forward from entry 2's slot with wrap-around, skipping unused slots and entry 1's ally.
// For example, start 3 in a roster of 5 tries 4, 0, 1, 2 and 3, then stops.
int TrainingSetup::StepSecondAlly(cTraining& training) {
  const int start = training.m_anEntry[1];
  int index = start;
  for (int k = 0; k < kStepLimit; ++k) {
    index = index + 1 >= kRosterSize ? 0 : index + 1;
    cFriend* c = RosterCharaAt(index);
    if (c && c != ally[0]) {
      training.m_anEntry[1] = index;
      SetAlly(1, c);
      return 1;
    }
    if (index == start) break;
  }
  return 0;
}

int TrainingSetup::StepSecondEnemy(cTraining& training) {
  const int size = static_cast<int>(enemies.size());
  const int start = training.m_anEntry[1];
  int index = start;
  for (int k = 0; k < kStepLimit && size > 0; ++k) {
    index = index + 1 >= size ? 0 : index + 1;
    cEnemy* e = &enemies[static_cast<size_t>(index)];
    if (e->m_nClass != 0 && e != enemy[0]) {
      training.m_anEntry[1] = index;
      SetEnemy(1, e);
      return 1;
    }
    if (index == start) break;
  }
  return 0;
}

void TrainingSetup::MoveSecondEntry(cTraining& training) {
  // Two empty sides compare equal, so they also trigger the step.
  if (fighter[0] != fighter[1]) return;
  const int moved = training.m_abEnemy[1] ? StepSecondEnemy(training) : StepSecondAlly(training);
  // If no other pick of the same kind exists and entry 1 is an ally, entry 2 becomes the first
  // opponent, provided it has a class.
  if (moved || training.m_abEnemy[0] || enemies.empty() || enemies[0].m_nClass == 0) return;
  training.m_abEnemy[1] = 1;
  training.m_anEntry[1] = 0;
  SetEnemy(1, &enemies[0]);
}

void TrainingSetup::Resolve(cTraining& training) {
  ResolveSide(training, 0);
  ResolveSide(training, 1);
  // This comes after both sides are resolved, since it compares the two fighters.
  MoveSecondEntry(training);
  if (training.m_nTerrain < 0 || training.m_nTerrain >= static_cast<int>(terrains.size()))
    training.m_nTerrain = 0;
}

void TrainingSetup::Enter(cTraining& training, int s, int index) {
  // An ally candidate wins over an enemy candidate. With neither candidate, the side becomes a
  // null enemy.
  if (allyCandidate) {
    SetAlly(s, allyCandidate);
    training.m_abEnemy[s] = 0;
  } else {
    SetEnemy(s, enemyCandidate);
    training.m_abEnemy[s] = 1;
  }
  training.m_anEntry[s] = index;
}

int TrainingSetup::FillRequest(const cTraining& training, int attackA) const {
  // Entry 0 is the random pick, which needs a terrain to pick from.
  if (!Ready() || terrains.size() < 2) return 0;
  BattleRequest& r = g_BattleRequest;
  const int land = training.m_nTerrain;
  const int wins = training.m_nWins;
  if (ally[0] && ally[1]) {
    r.SetupAllyAlly(fighter[0], fighter[1], &terrains, land, wins, attackA);
  } else if (ally[0]) {
    r.Setup(fighter[0], fighter[1], &terrains, land, wins, attackA);
  } else if (ally[1]) {
    r.SetupEnemyAlly(fighter[0], fighter[1], &terrains, land, wins, attackA);
  } else {
    r.SetupEnemyEnemy(fighter[0], fighter[1], &terrains, land, wins, attackA);
  }
  return 1;
}

std::string TrainingSetup::TerrainText(int index) const {
  constexpr int kRandomText = 24;
  const int land =
      index >= 0 && index < static_cast<int>(terrains.size()) ? terrains[static_cast<size_t>(index)] : -1;
  // Choice 0, and any index or land outside the tables, shows system text 24.
  if (land < 0 || land >= static_cast<int>(g_LandTable.size())) return g_System.m_vText.At(kRandomText);
  return g_LandTable[static_cast<size_t>(land)].m_strName;
}

std::string TrainingSetup::WinsText(int wins) {
  if (wins == 0) return " -";
  return " " + std::to_string(wins);
}
