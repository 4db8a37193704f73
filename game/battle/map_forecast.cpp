/*
 * Builds two temporary fighters from map characters, as a battle on the given terrain would set
 * them up, and draws the combined battle panel from them; nothing is kept after the call.
 */
#include "game/battle/map_forecast.h"

#include "datamodel/land.h"
#include "game/battle/battle_chara.h"
#include "game/battle/battle_forecast.h"

namespace {

const cLand* LandAt(int land) {
  // An out-of-range index yields null, and MakeFighter then applies no terrain.
  if (land < 0 || land >= static_cast<int>(g_LandTable.size())) return nullptr;
  return &g_LandTable[static_cast<size_t>(land)];
}

void MakeFighter(cBattleChara& f, cChara& chara, FighterSide side, const cLand* land) {
  // The fighter is reset, then given its side, then filled from the character, and only then given
  // terrain.
  f.ResetForBattle();
  f.m_Time.side = side;
  f.SetupFromChara(chara);
  if (land) f.ApplyTerrain(land, nullptr);
}

}  // namespace

void DrawMapBattleForecast(SurfaceDesc* screen, int y, cChara& a, cChara& b, int land) {
  cBattleChara fa, fb;
  MakeFighter(fa, a, FighterSide::kA, LandAt(land));
  MakeFighter(fb, b, FighterSide::kB, LandAt(land));
  DrawBattlePanel(screen, y, fa, fb, land, 1);
}
