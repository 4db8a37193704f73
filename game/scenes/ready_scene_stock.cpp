#include "game/scenes/ready_scene.h"

void cReadyScene::PhaseStock(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }

void cReadyScene::PhaseShop(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }
