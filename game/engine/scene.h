// The base of the game's scenes: one Update per frame for the current scene,
// Init once, then a table of phase handlers whose first entry fades in and
// whose last entry fades out.
#pragma once

#include <vector>

class cScene;
// A phase handler.
typedef void (*ScenePhase)(cScene* scene);

class cScene {
 public:
  cScene() = default;
  virtual ~cScene() = default;
  // One frame: input repeat and latch, Init on the first frame, then the
  // handler of the current phase. The stage map has its own.
  virtual void Update();
  // Loads what the scene needs; runs on the first Update.
  virtual void Init() = 0;
  // One step of the fade-in and fade-out.
  virtual void FadeIn() = 0;
  virtual void FadeOut() = 0;

  int m_nPhase = -1;  // -1: Init has not run
  int m_nStep = 0;    // free for the phase handlers
  std::vector<ScenePhase> m_vPhase;
};

// The first and last entries of every phase table.
void CallSceneFadeIn(cScene* scene);
void CallSceneFadeOut(cScene* scene);
