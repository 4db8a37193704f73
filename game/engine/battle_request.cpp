#include "game/engine/battle_request.h"

#include "platform/core/crt.h"
#include "platform/core/process_reset.h"

BattleRequest g_BattleRequest;

namespace {
const ProcessResetPart kResetBattleRequest(RESET_FRAMEWORK, [] { g_BattleRequest = BattleRequest{}; });
}  // namespace

int BattleRequest::Fill(const VECTOR_CLASS<int>* lands, int index, int series, int swap) {
  m_bTraining = 1;
  m_anResult[0] = m_anResult[1] = 0;
  m_pLandList = lands;
  m_nSeries = series;
  m_bSwap = swap;
  int size = lands ? static_cast<int>(lands->size()) : 0;
  // Entry 0 is never drawn; with fewer than two entries there is nothing
  // else to draw, so the first entry serves.
  if (index == 0 && size >= 2) index = crt_rand() % (size - 1) + 1;
  m_nLandIndex = index;
  m_nLand = size > 0 ? lands->At(index) : 0;
  return m_nLand;
}

int BattleRequest::Setup(cChara* ally, cChara* enemy, const VECTOR_CLASS<int>* lands, int index, int series,
                         int swap) {
  *this = BattleRequest{};
  m_pAttackAlly = ally;
  m_pDefendEnemy = enemy;
  return Fill(lands, index, series, swap);
}

int BattleRequest::SetupAllyAlly(cChara* first, cChara* second, const VECTOR_CLASS<int>* lands, int index,
                                 int series, int swap) {
  *this = BattleRequest{};
  m_pAttackAlly = first;
  m_pDefendAlly = second;
  return Fill(lands, index, series, swap);
}

int BattleRequest::SetupEnemyAlly(cChara* enemy, cChara* ally, const VECTOR_CLASS<int>* lands, int index,
                                  int series, int swap) {
  *this = BattleRequest{};
  m_pAttackEnemy = enemy;
  m_pDefendAlly = ally;
  return Fill(lands, index, series, swap);
}

int BattleRequest::SetupEnemyEnemy(cChara* first, cChara* second, const VECTOR_CLASS<int>* lands, int index,
                                   int series, int swap) {
  *this = BattleRequest{};
  m_pAttackEnemy = first;
  m_pDefendEnemy = second;
  return Fill(lands, index, series, swap);
}
