// What the next battle is: the two fighters, the terrain and the series.
// The preparation scene's training sets it up here; the stage map fills it
// for map battles itself.
#pragma once

#include "datamodel/containers.h"

class cChara;

struct BattleRequest {
  int m_bTraining = 0;
  cChara* m_pAttackAlly = nullptr;
  cChara* m_pDefendAlly = nullptr;
  cChara* m_pAttackEnemy = nullptr;
  cChara* m_pDefendEnemy = nullptr;
  int m_nLand = 0;       // the terrain id shown
  int m_nLandIndex = 0;  // requested index into the list, 0 at random
  const VECTOR_CLASS<int>* m_pLandList = nullptr;
  int m_nSeries = 0;
  int m_bSwap = 0;  // the fighters change places
  int m_anResult[2] = {};

  // A training battle, ally against enemy; the terrain id. The three others
  // differ only in which two fighters they set.
  int Setup(cChara* ally, cChara* enemy, const VECTOR_CLASS<int>* lands, int index, int series, int swap);
  int SetupAllyAlly(cChara* first, cChara* second, const VECTOR_CLASS<int>* lands, int index, int series,
                    int swap);
  int SetupEnemyAlly(cChara* enemy, cChara* ally, const VECTOR_CLASS<int>* lands, int index, int series,
                     int swap);
  int SetupEnemyEnemy(cChara* first, cChara* second, const VECTOR_CLASS<int>* lands, int index, int series,
                      int swap);

 private:
  int Fill(const VECTOR_CLASS<int>* lands, int index, int series, int swap);
};

extern BattleRequest g_BattleRequest;
