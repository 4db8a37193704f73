/*
 * Init fills both fighters from the request's characters and marks the attacker. It gives each
 * side its initial action value, applies the terrain's bonuses and builds the action-time clock,
 * with the attacker acting first.
 */
#include "game/battle/battle_fight.h"

#include "datamodel/land.h"
#include "datamodel/system.h"
#include "game/engine/battle_request.h"

namespace {

void SetupFighter(cBattleChara& f, cChara* chara, FighterSide side) {
  f.ResetForBattle();
  f.m_Time.side = side;
  // Enemies are tried first, since an enemy is also a character; a null character leaves the
  // fighter reset.
  auto* enemy = dynamic_cast<cEnemy*>(chara);
  if (enemy) {
    f.SetupFromEnemy(*enemy);
  } else if (chara) {
    f.SetupFromChara(*chara);
  }
}

}  // namespace

void cBattleFight::Init(BattleRequest& request) {
  m_pRequest = &request;
  m_bTraining = request.m_bTraining;
  m_bTrainingEnded = 0;
  m_nLand = request.m_nLand;
  SetupFighter(m_A, request.FighterA(), FighterSide::kA);
  SetupFighter(m_B, request.FighterB(), FighterSide::kB);
  cBattleChara& att = request.m_bAttackA ? m_A : m_B;
  cBattleChara& def = request.m_bAttackA ? m_B : m_A;
  att.m_Time.attacker = 1;
  att.m_Time.actionValue = g_System.m_anInitActValue[0];
  def.m_Time.actionValue = g_System.m_anInitActValue[1];
  // A land index outside the table means no terrain.
  const cLand* land = m_nLand >= 0 && m_nLand < static_cast<int>(g_LandTable.size()) ? &g_LandTable[m_nLand]
                                                                                     : nullptr;
  m_A.ApplyTerrain(land, nullptr);
  m_B.ApplyTerrain(land, nullptr);
  m_A.StartAction();
  m_B.StartAction();
  // The clock is built after terrain and StartAction, so it reads agility with its terrain bonus.
  m_pClock = std::make_unique<ActTimeClock>(att.Time(), def.Time());
  m_pClock->Rebuild(m_nLand, 0);
  m_nActing = att.Side();
}
