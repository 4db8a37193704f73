// Frame animations of the database (character and effect animations) and
// AnimPlayer, the stepper through which both programs play them.
#pragma once

#include <string>

#include "datamodel/containers.h"

// One frame of a character animation.
class cCharaAnim : public cSerial {
 public:
  cCharaAnim() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then the defaults of a new frame.
  int Reset();

  int m_nCell = 0;
  int m_nTime = 0;  // display time in 1/60 s
  int m_bEffectStart = 0;
  int m_nMoveX = 0;
  int m_nMoveY = 0;
  int m_bInstantMove = 0;
};

// One frame of an effect animation.
class cEffectAnim : public cSerial {
 public:
  cEffectAnim() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads; frames of files before the instant-move switch move at once.
  int Load(HANDLE file) override;
  // Clear, then the defaults of a new frame.
  int Reset();

  int m_nCell = 0;
  int m_nTime = 0;
  int m_nMoveX = 0;
  int m_nMoveY = 0;
  int m_bInstantMove = 0;
};

// One character animation ("data\database\CharaAnim.dat").
class cCharaAnimPat : public cSerial {
 public:
  cCharaAnimPat() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then one default frame.
  int Reset();

  std::string m_strName;
  short m_nPreview = 0;  // graphic the editor previews with
  VECTOR_CLASS<cCharaAnim> m_vFrame;
};

// One effect animation ("data\database\EffectAnim.dat").
class cEffectAnimPat : public cSerial {
 public:
  cEffectAnimPat() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then one default frame.
  int Reset();

  std::string m_strName;
  short m_nPreview = 0;
  VECTOR_CLASS<cEffectAnim> m_vFrame;
};

// 1 when a frame's displacement is applied at once when it starts: the
// frame says so, or it has no display time to spread the move over.
int FrameMovesInstantly(int displayTime, int instantMove);
// Dots per 1/60 s that a frame moves: the displacement divided by the
// display time, cut toward zero; the whole displacement for an instant move.
int FrameMoveSpeed(int distance, int displayTime, int instantMove);

// Step codes of AnimStep::value (any other negative value is handed back
// like a cell).
enum AnimCode { ANIM_HOLD = -1, ANIM_RESTART = -2, ANIM_JUMP = -3 };

// One step of a pattern.
struct AnimStep {
  int value = 0;   // a cell, or an AnimCode
  int frames = 0;  // ticks; for ANIM_JUMP the pattern to jump to
  int lock = 0;    // non-zero: an unforced Start is refused on this step
};

using AnimPattern = VECTOR_CLASS<AnimStep>;

// The animation stepper: a table of patterns, advanced one tick at a time.
class AnimPlayer {
 public:
  // Replaces the patterns and goes to step 0 of pattern 0.
  void SetPatterns(const VECTOR_CLASS<AnimPattern>& patterns);
  // Goes to step 0 of pattern `pattern`; unless forced, refused (0) while the
  // current step is locked. The index is not checked here.
  int Start(int pattern, int force);
  // One tick; gives the value of the then current step (0 with no patterns).
  int Advance();
  // The value of the current step, without a tick.
  int Current();
  // Pattern i through the checked access (a bad index is reported, the main
  // window is sent WM_CLOSE and a scratch pattern is given).
  AnimPattern& PatternAt(int i);

  int pattern() const { return pattern_; }
  int step() const { return step_; }
  int tick() const { return tick_; }

 private:
  AnimStep& CurrentStep();

  VECTOR_CLASS<AnimPattern> patterns_;
  int pattern_ = 0;
  int step_ = 0;
  int tick_ = 0;
};

// The editor's looping preview of an animation: a step per frame (display
// time as ticks) and a closing restart.
template <class Pat>
VECTOR_CLASS<AnimPattern> PreviewPatterns(const Pat& anim) {
  AnimPattern steps;
  for (const auto& frame : anim.m_vFrame) steps.push_back(AnimStep{frame.m_nCell, frame.m_nTime, 0});
  steps.push_back(AnimStep{ANIM_RESTART, 0, 0});
  return VECTOR_CLASS<AnimPattern>{steps};
}
