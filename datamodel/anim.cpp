/*
 * Serializes the frames and patterns of character and effect animations field by field through
 * FieldWalk, with each field gated on the file version, and steps AnimPlayer through its pattern
 * table one tick at a time. Resetting a frame sets its display time to 1, and resetting a pattern
 * leaves it with one frame. Advance counts ticks against the current step's frames, then moves to
 * the next step, wrapping to step 0, and applies the jump, restart or hold code it lands on.
 */
#include "datamodel/anim.h"

int cCharaAnim::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cCharaAnim;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nCell", &S::m_nCell);
  w.Int("m_nTime", &S::m_nTime);
  w.Int("m_bEffectStart", &S::m_bEffectStart);
  if (version >= 28) {
    w.Int("m_nMoveX", &S::m_nMoveX);
    w.Int("m_nMoveY", &S::m_nMoveY);
  }
  if (version >= 120) w.Int("m_bInstantMove", &S::m_bInstantMove);
  return w.Result();
}

int cCharaAnim::Reset() {
  int result = cSerial::Reset();
  m_nTime = 1;
  return result;
}

int cEffectAnim::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEffectAnim;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nCell", &S::m_nCell);
  w.Int("m_nTime", &S::m_nTime);
  if (version >= 29) {
    w.Int("m_nMoveX", &S::m_nMoveX);
    w.Int("m_nMoveY", &S::m_nMoveY);
  }
  if (version >= 201) w.Int("m_bInstantMove", &S::m_bInstantMove);
  return w.Result();
}

int cEffectAnim::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // Files read at version 200 or earlier have no instant-move field (it is read from 201 on), so
  // their frames are set to move at once.
  if (g_ReadVersion <= 200) m_bInstantMove = 1;
  return result;
}

int cEffectAnim::Reset() {
  int result = cSerial::Reset();
  m_nTime = 1;
  return result;
}

int cCharaAnimPat::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cCharaAnimPat;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Short("m_nPreview", &S::m_nPreview);
  w.Vec("m_vFrame", &S::m_vFrame);
  return w.Result();
}

int cCharaAnimPat::Reset() {
  int result = cSerial::Reset();
  m_vFrame.resize(1);
  return result;
}

int cEffectAnimPat::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEffectAnimPat;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Short("m_nPreview", &S::m_nPreview);
  w.Vec("m_vFrame", &S::m_vFrame);
  return w.Result();
}

int cEffectAnimPat::Reset() {
  int result = cSerial::Reset();
  m_vFrame.resize(1);
  return result;
}

int FrameMovesInstantly(int displayTime, int instantMove) { return instantMove || displayTime <= 0 ? 1 : 0; }

int FrameMoveSpeed(int distance, int displayTime, int instantMove) {
  if (FrameMovesInstantly(displayTime, instantMove)) return distance;
  // Integer division cuts toward zero: a distance of 7 over 2 ticks gives 3 per tick. displayTime
  // is above 0 here, because FrameMovesInstantly has already taken 0 and below.
  return distance / displayTime;
}

void AnimPlayer::SetPatterns(const VECTOR_CLASS<AnimPattern>& patterns) {
  patterns_.clear();
  pattern_ = step_ = tick_ = 0;
  patterns_ = patterns;
}

int AnimPlayer::Start(int pattern, int force) {
  // The lock is tested only when patterns exist, because CurrentStep on an empty table would go
  // through the checked access.
  if (!force && !patterns_.empty() && CurrentStep().lock != 0) return 0;
  pattern_ = pattern;
  step_ = 0;
  tick_ = 0;
  return 1;
}

int AnimPlayer::Advance() {
  if (patterns_.empty()) return 0;
  ++tick_;
  // With frames 3, tick runs 1, 2, 3 on a step and the fourth Advance moves on, setting tick back
  // to 1. A step with frames 0 or less moves on at every tick.
  if (tick_ > CurrentStep().frames) {
    tick_ = 1;
    // Past the last step the pattern starts over, so a pattern that holds
    // only a code (or lacks its closing one) never leaves its steps.
    if (++step_ >= static_cast<int>(PatternAt(pattern_).size())) step_ = 0;
    const AnimStep& now = CurrentStep();
    switch (now.value) {
      case ANIM_JUMP:
        Start(now.frames, 1);
        break;
      case ANIM_RESTART:
        step_ = 0;
        break;
      // Stepping back one shows the step before the hold again, and after its frames Advance lands
      // on the hold once more, so that step repeats. A hold at step 0 stays where it is.
      case ANIM_HOLD:
        if (step_ > 0) --step_;
        break;
      default:
        break;
    }
  }
  return CurrentStep().value;
}

int AnimPlayer::Current() { return CurrentStep().value; }

AnimPattern& AnimPlayer::PatternAt(int i) { return patterns_.At(i, MAINWND_POST_CLOSE); }

AnimStep& AnimPlayer::CurrentStep() { return PatternAt(pattern_).At(step_); }
