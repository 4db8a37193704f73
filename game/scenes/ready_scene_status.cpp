#include "game/scenes/ready_scene.h"

void cReadyScene::PhaseStatus(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }
