// The preparation scene until the real one is built: shows where the game
// is and goes back to the title on the cancel key.
#pragma once

#include "game/engine/scene.h"

class cStandInReadyScene : public cScene {
 public:
  cStandInReadyScene();
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;

 private:
  static void Main(cScene* scene);
};
