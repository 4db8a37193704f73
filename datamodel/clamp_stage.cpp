/*
 * Tracks the innermost ClampStageScope of each thread. Each scope remembers the one it covered and
 * puts it back when destroyed, so scopes end in reverse order. Each scope also creates a
 * StageGroupLimits that is installed while the scope lives; it takes everything from the earlier
 * limits except the position group count. CurrentStageExtent falls back to g_Stage once it is
 * ready.
 */
#include "datamodel/clamp_stage.h"

#include <cstdint>

#include "datamodel/stage.h"
#include "platform/core/process_reset.h"

namespace {

thread_local const ClampStageScope* t_scope = nullptr;

StageExtent ExtentOf(const cStage& stage, int freeGroups) {
  StageExtent e;
  e.nWidth = stage.m_nWidth;
  e.nHeight = stage.m_nHeight;
  e.nGroups = freeGroups ? kFreeGroups : static_cast<int>(stage.m_vGroupPos.size());
  return e;
}

}  // namespace

class ClampStageScope::Limits : public StageGroupLimits {};

StageExtent CurrentStageExtent() {
  if (t_scope) return t_scope->Extent();
  if (GlobalStageReady()) return ExtentOf(g_Stage, 0);
  return StageExtent{};
}

ClampStageScope::ClampStageScope(const cStage& stage, int freeGroups)
    : stage_(&stage), freeGroups_(freeGroups), outer_(t_scope) {
  t_scope = this;
  limits_ = new Limits;
}

ClampStageScope::ClampStageScope() : stage_(nullptr), freeGroups_(1), outer_(t_scope) {
  t_scope = this;
  limits_ = new Limits;
}

ClampStageScope::~ClampStageScope() {
  delete limits_;
  t_scope = outer_;
}

StageExtent ClampStageScope::Extent() const {
  if (stage_) return ExtentOf(*stage_, freeGroups_);
  return StageExtent{kMaxStageWidth, kMaxStageHeight, kFreeGroups};
}

const OuterLimits& StageGroupLimits::Outer() {
  outer_ = previous_.Outer();
  outer_.nStageGroups = CurrentStageExtent().nGroups;
  return outer_;
}

// With count 5, a field of 4 stays as it is, while a field of -1 becomes 2 with fallback 2 or 0
// with fallback 7.
int FitIndex(int* field, int count, int fallback) {
  if (static_cast<uint32_t>(*field) < static_cast<uint32_t>(count)) return 0;
  *field = static_cast<uint32_t>(fallback) < static_cast<uint32_t>(count) ? fallback : 0;
  return 1;
}

int InsideMap(int x, int y, int width, int height) {
  return x >= 0 && y >= 0 && x < width && y < height ? 1 : 0;
}

namespace {
const ProcessResetPart kResetStageScope(RESET_DATAMODEL, [] { t_scope = nullptr; });
}  // namespace
