// What the contents of a stage (position groups, end conditions, event pages
// and actions, placed enemies) are clamped against: a map size and a number
// of position groups. Normally g_Stage; while a stage is read or written,
// that stage; while a palette file is read or written, the largest stage the
// editor makes with group indexes left alone (they are clamped against the
// real stage when a template is put into it).
#pragma once

#include <climits>

#include "datamodel/clamp_limits.h"

class cStage;

// The largest stage that the stage settings allow.
constexpr int kMaxStageWidth = 64;
constexpr int kMaxStageHeight = 64;
// A group count that leaves every non-negative group index alone.
constexpr int kFreeGroups = INT_MAX;

// The map in force for clamps.
struct StageExtent {
  int nWidth = 0;
  int nHeight = 0;
  int nGroups = 0;
};

// The extent of the innermost scope on this thread, else that of g_Stage
// (an empty map while g_Stage is not yet built).
StageExtent CurrentStageExtent();

// While alive, clamps test against a stage (its live values: a stage that is
// being read is clamped against as far as it has been read), or against the
// palettes' extent. Scopes nest. Also installs StageGroupLimits.
class ClampStageScope {
 public:
  // Against `stage`; with freeGroups, group indexes are left alone.
  explicit ClampStageScope(const cStage& stage, int freeGroups = 0);
  // The palettes' extent: 64 x 64, group indexes left alone.
  ClampStageScope();
  ~ClampStageScope();
  ClampStageScope(const ClampStageScope&) = delete;
  ClampStageScope& operator=(const ClampStageScope&) = delete;

  StageExtent Extent() const;

 private:
  class Limits;
  const cStage* stage_;
  int freeGroups_;
  const ClampStageScope* outer_;
  Limits* limits_;
};

// While alive, the limits in force give the movement-AI clamps
// (OuterLimits::nStageGroups) the group count of CurrentStageExtent();
// everything else comes from the limits that were in force before.
class StageGroupLimits : public FixtureLimits {
 public:
  StageGroupLimits() : StageGroupLimits(::Limits()) {}
  VECTOR_CLASS<cSkillList>& SkillLists() override { return previous_.SkillLists(); }
  VECTOR_CLASS<cClass>& Classes() override { return previous_.Classes(); }
  const OuterLimits& Outer() override;

 private:
  explicit StageGroupLimits(ClampLimits& previous) : previous_(previous) {}
  ClampLimits& previous_;
  OuterLimits outer_;
};

// *field := fallback when it is not below count (unsigned: negatives are out
// of range), or 0 when the fallback itself is out of range. 1 when changed.
int FitIndex(int* field, int count, int fallback);
// 1 when 0 <= x < width and 0 <= y < height.
int InsideMap(int x, int y, int width, int height);
