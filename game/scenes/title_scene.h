// The title scene: the title picture with the title menu, a new game, the
// list of save slots to continue from, the options and the end of the game.
#pragma once

#include "game/engine/scene.h"
#include "game/engine/surface_desc.h"

class cTitleScene : public cScene {
 public:
  cTitleScene();
  // Releases the title pictures and the menu surface.
  ~cTitleScene() override;
  // Music, pictures, the default window look, the menu and its cursor.
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;
  // The title picture, then the menu surface.
  void Draw();
  // Makes the menu surface anew for the enabled commands and draws it.
  void BuildMenuSurface();
  // Draws the enabled commands into the menu surface.
  void DrawMenu();
  // Phase 1: the title menu; phase 2: the save slots.
  static void PhaseTitleMenu(cScene* scene);
  static void PhaseLoadList(cScene* scene);

  int m_nListTop = 0;   // first visible slot of the load list
  int m_nListRows = 0;  // visible slots
  int m_nMenuX = 0;
  int m_nMenuY = 0;
  SurfaceDesc m_sdMenu;

 private:
  void OnTitleCommand(int command);
  void OnLoadSlot(int slot);
  void DrawSlotList();
};

// Phases of the title scene.
enum TitlePhase {
  TITLE_FADEIN = 0,
  TITLE_MENU = 1,
  TITLE_LOADLIST = 2,
  TITLE_FADEOUT = 3,
};
