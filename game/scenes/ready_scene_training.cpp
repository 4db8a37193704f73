#include "game/scenes/ready_scene.h"

void cReadyScene::PhaseTraining(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }
