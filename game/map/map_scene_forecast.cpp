// The map's battle forecast: the checks here, the panel from the battle's
// drawing (the map does not reach the battle's code).
#include "datamodel/system.h"
#include "game/engine/dd_device.h"
#include "game/map/map_scene.h"
#include "platform/core/process_reset.h"

namespace {

cMapScene::ForecastPanel g_pForecastPanel = nullptr;
const ProcessResetPart kResetPanel(RESET_PROGRAMS, [] { g_pForecastPanel = nullptr; });

}  // namespace

void cMapScene::SetForecastPanel(ForecastPanel panel) { g_pForecastPanel = panel; }

void cMapScene::ShowBattleForecast(int y, cChara* a, cChara* b, int land) {
  if (!a || !b || a->m_bEnemy == b->m_bEnemy || !g_System.m_bShowForecast) return;
  if (g_pForecastPanel && lpDTCon) g_pForecastPanel(&lpDTCon->backBuffer, y, *a, *b, land);
}
