// The title scene until the real one is built: fades in at once and shows
// the game's title until the player quits.
#pragma once

#include "game/engine/scene.h"

class cStandInTitleScene : public cScene {
 public:
  cStandInTitleScene();
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;
  // Frames drawn so far (tests).
  int m_nFrames = 0;

 private:
  static void Draw(cScene* scene);
};
