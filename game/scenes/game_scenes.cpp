/*
 * Binds each scene id to a function that builds that scene type, and gives the map scene the
 * battle forecast drawer.
 */
#include "game/scenes/game_scenes.h"

#include <new>

#include "game/battle/battle_scene.h"
#include "game/battle/map_forecast.h"
#include "game/engine/scene_manager.h"
#include "game/map/map_scene.h"
#include "game/scenes/option_scene.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/title_scene.h"
#include "game/scenes/world_map_scene.h"

namespace {

template <class Scene>
cScene* Make() {
  // The nothrow form of new gives null on allocation failure instead of throwing.
  return new (std::nothrow) Scene;
}

}  // namespace

void RegisterGameScenes() {
  SetSceneFactory(SCENE_TITLE, Make<cTitleScene>);
  SetSceneFactory(SCENE_READY, Make<cReadyScene>);
  SetSceneFactory(SCENE_WORLDMAP, Make<cWorldMapScene>);
  SetSceneFactory(SCENE_MAP, Make<cMapScene>);
  SetSceneFactory(SCENE_OPTION, Make<cOptionScene>);
  SetSceneFactory(SCENE_BATTLE, Make<cBattleScene>);
  cMapScene::SetForecastPanel(DrawMapBattleForecast);
}
