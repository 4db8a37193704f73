// The option scene: the music switch and the sound-effect volume, written
// to the options file as the scene is left; it always returns to the title.
#pragma once

#include "datamodel/containers.h"
#include "game/engine/scene.h"
#include "game/engine/surface_desc.h"

class cOptionScene : public cScene {
 public:
  cOptionScene();
  ~cOptionScene() override;
  // The common update, with only decide and cancel as single presses.
  void Update() override;
  // Music, rows, the default window look and the work surface.
  void Init() override;
  void FadeIn() override;
  // Fades out, then applies the music switch.
  void FadeOut() override;
  // Draws the whole option window into the work surface.
  void RenderOptionWindow();
  // Phase 1: choosing a row (sub-step 1), editing its value (2) and the
  // notice of a failed save (3).
  static void PhaseOptions(cScene* scene);

  VECTOR_CLASS<int> m_vRowKind;  // command index per row, in screen order
  int m_nRowKind = 0;            // kind of the row being edited
  int m_nSaved = 0;              // the value before editing
  int* m_pValue = nullptr;       // the value being edited
  int m_nMin = 0;
  int m_nMax = 0;
  int m_bMusicAtStart = 1;
  SurfaceDesc m_sdWork;

 private:
  void DrawFrame();
  void ChooseRow();
  void EditValue();
  // Saves the options and goes to the title with sound, or tells the failure.
  void Leave(int sound);
  void GoToTitle();
  void SaveFailedStep();
};

// Row kinds of the option scene (indices of the option commands).
enum OptionRow {
  OPTION_MUSIC = 0,
  OPTION_VOLUME = 1,
  OPTION_BACK = 2,
};

// Sets every sound-effect buffer to the volume of step (0..10).
void ApplySoundVolume(int step);
// Starts or shuts down the game's music as the switch says; then the next
// music request plays again. Nothing when the music already agrees.
void ApplyMusicSwitch(int musicWasOn);
