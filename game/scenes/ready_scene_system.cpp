#include "game/scenes/ready_scene.h"

void cReadyScene::PhaseSave(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }

void cReadyScene::PhaseConfig(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }

void cReadyScene::PhaseHelp(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }

void cReadyScene::PhaseGameEnd(cScene* scene) { static_cast<cReadyScene*>(scene)->BackToMainMenu(); }
