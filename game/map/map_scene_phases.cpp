// Phases whose handlers belong to other parts of the map: the preparation
// menus, the player's turn with its unit and map menus, the battle start,
// the enemies' turn, the test commands, stage clear and game over. Until
// they are built each of them only shows the map, so the scene stays
// where it is.
#include "game/map/map_scene.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

void PlayMapSound(int n) { SendMessageA(g_hMainWnd, WM_USER + 4, static_cast<WPARAM>(n), 0); }

void cMapScene::PhasePending(cScene* scene) { static_cast<cMapScene*>(scene)->DrawMapDefault(); }

// Phases 31 to 33 are never entered (31 is the event thread's body).
void cMapScene::PhaseNothing(cScene* scene) { (void)scene; }
