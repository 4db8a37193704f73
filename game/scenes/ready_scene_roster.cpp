#include "game/scenes/ready_scene.h"

void cReadyScene::PhaseLeader(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }

void cReadyScene::PhaseScout(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }

void cReadyScene::PhaseRevive(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }

void cReadyScene::PhaseRelease(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }
