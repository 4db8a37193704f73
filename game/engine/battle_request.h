// What the next battle is: fighter A on the left and fighter B on the right
// (each an ally or an enemy), who attacks, the terrain and, for training,
// the series and its win counters. The stage map fills it for map battles;
// the preparation scene's training uses the set-up operations here.
#pragma once

#include "datamodel/containers.h"

class cChara;

struct BattleRequest {
  int m_bTraining = 0;
  cChara* m_pAllyA = nullptr;
  cChara* m_pAllyB = nullptr;
  cChara* m_pEnemyA = nullptr;
  cChara* m_pEnemyB = nullptr;
  int m_nLand = 0;       // the terrain of the fight
  int m_nLandIndex = 0;  // training: entry of the list, 0 at random
  const VECTOR_CLASS<int>* m_pLandList = nullptr;
  int m_nSeries = 0;   // training: wins that end the series, 0 for one battle
  int m_bAttackA = 0;  // 1 when side A is the attacking side
  int m_anResult[2] = {};  // training wins of sides A and B

  // A training battle, ally A against enemy B; the terrain. The three
  // others differ only in which two fighters they set.
  int Setup(cChara* ally, cChara* enemy, const VECTOR_CLASS<int>* lands, int index, int series, int attackA);
  int SetupAllyAlly(cChara* first, cChara* second, const VECTOR_CLASS<int>* lands, int index, int series,
                    int attackA);
  int SetupEnemyAlly(cChara* enemy, cChara* ally, const VECTOR_CLASS<int>* lands, int index, int series,
                     int attackA);
  int SetupEnemyEnemy(cChara* first, cChara* second, const VECTOR_CLASS<int>* lands, int index, int series,
                      int attackA);
  // The next battle of a series: the attacking side and, in training, the
  // terrain drawn again from the list.
  void NextRound(int attackA);

  // The character of each side (an ally wins over the enemy entry).
  cChara* FighterA() const { return m_pAllyA ? m_pAllyA : m_pEnemyA; }
  cChara* FighterB() const { return m_pAllyB ? m_pAllyB : m_pEnemyB; }

 private:
  int Fill(const VECTOR_CLASS<int>* lands, int index, int series, int attackA);
  int PickLand();
};

extern BattleRequest g_BattleRequest;
