/*
 * Holds the global request for the next battle. Each Setup variant resets the whole struct, sets
 * its two fighters and calls Fill, which marks a training battle, clears the win counters, stores
 * the terrain list and picks a terrain. NextRound changes the attacker and, in training, draws the
 * terrain again. A process reset of the framework restores the defaults.
 */
#include "game/engine/battle_request.h"

#include "platform/core/crt.h"
#include "platform/core/process_reset.h"

BattleRequest g_BattleRequest;

namespace {
const ProcessResetPart kResetBattleRequest(RESET_FRAMEWORK, [] { g_BattleRequest = BattleRequest{}; });
}  // namespace

int BattleRequest::Fill(const VECTOR_CLASS<int>* lands, int index, int series, int attackA) {
  m_bTraining = 1;
  m_anResult[0] = m_anResult[1] = 0;
  m_pLandList = lands;
  m_nSeries = series;
  m_bAttackA = attackA;
  m_nLandIndex = index;
  return PickLand();
}

int BattleRequest::PickLand() {
  // A null list counts as empty and gives terrain 0.
  int size = m_pLandList ? static_cast<int>(m_pLandList->size()) : 0;
  int index = m_nLandIndex;
  // Entry 0 is never drawn; with fewer than two entries there is nothing
  // else to draw, so the first entry serves.
  if (index == 0 && size >= 2) index = crt_rand() % (size - 1) + 1;
  m_nLand = size > 0 ? m_pLandList->At(index) : 0;
  return m_nLand;
}

void BattleRequest::NextRound(int attackA) {
  m_bAttackA = attackA;
  // Only Fill sets m_bTraining, so a request filled elsewhere keeps its terrain between rounds.
  if (m_bTraining) PickLand();
}

int BattleRequest::Setup(cChara* ally, cChara* enemy, const VECTOR_CLASS<int>* lands, int index, int series,
                         int attackA) {
  *this = BattleRequest{};
  m_pAllyA = ally;
  m_pEnemyB = enemy;
  return Fill(lands, index, series, attackA);
}

int BattleRequest::SetupAllyAlly(cChara* first, cChara* second, const VECTOR_CLASS<int>* lands, int index,
                                 int series, int attackA) {
  *this = BattleRequest{};
  m_pAllyA = first;
  m_pAllyB = second;
  return Fill(lands, index, series, attackA);
}

int BattleRequest::SetupEnemyAlly(cChara* enemy, cChara* ally, const VECTOR_CLASS<int>* lands, int index,
                                  int series, int attackA) {
  *this = BattleRequest{};
  m_pEnemyA = enemy;
  m_pAllyB = ally;
  return Fill(lands, index, series, attackA);
}

int BattleRequest::SetupEnemyEnemy(cChara* first, cChara* second, const VECTOR_CLASS<int>* lands, int index,
                                   int series, int attackA) {
  *this = BattleRequest{};
  m_pEnemyA = first;
  m_pEnemyB = second;
  return Fill(lands, index, series, attackA);
}
