/*
 * Holds the global stage and the life of a cStage. It reads and writes a layout that changes with
 * the file version. Load starts from a new stage, rejects bad geometry and fits references. Resize
 * keeps the chips on a grid whose row stride is a power of two, and the event helpers work by
 * cell. ClampStageScope objects are held around loading, saving, Normalise and event placement. A
 * process reset replaces g_Stage with a new stage.
 */
#include "datamodel/stage.h"

#include <algorithm>
#include <utility>

#include "datamodel/clamp_limits.h"
#include "datamodel/clamp_stage.h"
#include "datamodel/land.h"
#include "datamodel/map_grid.h"
#include "platform/core/process_reset.h"

cStage g_Stage;

namespace {

// Set only by g_Stage's own constructor and cleared by its destructor; copies and temporaries
// leave it alone.
constinit int g_bStageReady = 0;

// Events of the second list of older files: read and dropped.
void ReadOldEvents(FieldWalk<cStage>& w) {
  // Only on reading from an intact file; writing emits nothing, so saved files lack this list.
  if (w.mode() != SERIAL_READ || !DataFileIntact(w.file())) return;
  VECTOR_CLASS<cEvent> dropped;
  dropped.ReadAll(w.file());
}

}  // namespace

int GlobalStageReady() { return g_bStageReady; }

int StageRowShift(int width) {
  int shift = 0;
  // Counts halvings: width 20 goes 20, 10, 5, 2, 1, giving 5. Width 1 gives 1, and 0 or less gives
  // 0.
  for (int w = width; w > 0; w /= 2) ++shift;
  return shift;
}

cStage::cStage() {
  Reset();
  if (this == &g_Stage) g_bStageReady = 1;
}

cStage::~cStage() {
  if (this == &g_Stage) g_bStageReady = 0;
}

int cStage::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cStage;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nWidth", &S::m_nWidth);
  w.Int("m_nHeight", &S::m_nHeight);
  // Stride and shift are read as stored; Load rejects them through GeometryValid when they
  // disagree with the width.
  w.Int("m_nRowStride", &S::m_nRowStride);
  w.Int("m_nRowShift", &S::m_nRowShift);
  w.Int("m_nStartGroup", &S::m_nStartGroup);
  if (version >= 87) w.Int("m_nRewardVal", &S::m_nRewardVal);
  w.Int("m_nReward", &S::m_nReward);
  if (version >= 118) w.Int("m_nRewardDec", &S::m_nRewardDec);
  if (version >= 127) w.Int("m_bRewardDecPercent", &S::m_bRewardDecPercent);
  w.Int("m_nRepeatRate", &S::m_nRepeatRate);
  w.Int("m_nExRate", &S::m_nExRate);
  w.Int("m_nExRateCleared", &S::m_nExRateCleared);
  if (version >= 87) {
    w.Int("m_nMoneyRate", &S::m_nMoneyRate);
    w.Int("m_nMoneyRateCleared", &S::m_nMoneyRateCleared);
  }
  w.Str("m_strName", &S::m_strName);
  if (version >= 66) w.Int("m_nBack", &S::m_nBack);
  w.Int("m_nBgm", &S::m_nBgm);
  if (version >= 47) w.Int("m_bAllGroupsAtStart", &S::m_bAllGroupsAtStart);
  if (version >= 84) {
    w.Int("m_bShowClear", &S::m_bShowClear);
    w.Int("m_bShowGameOver", &S::m_bShowGameOver);
  }
  WalkLists(w);
  return w.Result();
}

void cStage::WalkLists(FieldWalk<cStage>& w) {
  using S = cStage;
  w.Vec("m_vCells", &S::m_vCells);
  // From 68 the groups precede enemies and events; before 108 an old event list between them is
  // read and dropped.
  if (w.version() >= 68) {
    w.Vec("m_vGroupPos", &S::m_vGroupPos);
    w.Vec("m_vPutEnemy", &S::m_vPutEnemy);
    if (w.version() < 108) ReadOldEvents(w);
    w.Vec("m_vEvent", &S::m_vEvent);
  } else {
    // The groups follow: group indexes are left alone while the enemies and
    // events are read, and clamped against this stage's groups afterwards.
    ClampStageScope freeGroups(*this, 1);
    w.Vec("m_vPutEnemy", &S::m_vPutEnemy);
    w.Vec("m_vEvent", &S::m_vEvent);
    // In the layout before 68, the dropped list follows the events.
    ReadOldEvents(w);
    w.Vec("m_vGroupPos", &S::m_vGroupPos);
  }
  w.Vec("m_vWinCond", &S::m_vWinCond);
  w.Vec("m_vLoseCond", &S::m_vLoseCond);
  w.Vec("m_vOtherCond", &S::m_vOtherCond);
}

int cStage::Load(HANDLE file) {
  // A new stage first: fields an older file lacks get a new stage's values.
  Reset();
  // The scope is held across the whole read, so clamps made while reading see this stage.
  ClampStageScope scope(*this);
  int result = cSerial::Load(file);
  // A bad geometry marks the file failed and returns 0 before Normalise; the stage keeps what was
  // read.
  if (!GeometryValid()) {
    SetFileFailed(file);
    return 0;
  }
  if (g_ReadVersion < 68)
    for (cEvent& event : m_vEvent) event.ClampRefs();
  // Records whether Normalise had to change anything.
  m_bLoadNormalised = Normalise();
  return result;
}

int cStage::Save(HANDLE file) {
  ClampStageScope scope(*this);
  Normalise();
  return cSerial::Save(file);
}

int cStage::Reset() {
  int result = cSerial::Reset();
  m_strName = "ステージ";
  m_nCurStartGroup = 0;
  m_bLoadNormalised = 0;
  Resize(20, 15);
  m_vPutEnemy.clear();
  m_vEvent.clear();
  // A new stage has two default position groups.
  m_vGroupPos.assign(2, cGroupPos());
  m_vWinCond.clear();
  m_vLoseCond.clear();
  m_vOtherCond.clear();
  m_nReward = 0;
  m_nRewardDec = 0;
  m_nRewardVal = 1;
  m_bRewardDecPercent = 1;
  m_nRepeatRate = 50;
  m_nExRate = 100;
  m_nExRateCleared = 50;
  m_nMoneyRate = 100;
  m_nMoneyRateCleared = 50;
  m_nBack = 1;
  m_bAllGroupsAtStart = 1;
  m_bShowClear = 1;
  m_bShowGameOver = 1;
  return result;
}

void cStage::Resize(int width, int height) {
  // The old geometry is captured before the fields change, because ResizeGrid needs it to find the
  // old cells.
  GridSize from{m_nWidth, m_nHeight, m_nRowStride};
  m_nWidth = width;
  m_nHeight = height;
  m_nRowShift = StageRowShift(width);
  // Example: width 20 gives shift 5 and stride 32, so 15 rows take 480 cells.
  m_nRowStride = 1 << m_nRowShift;
  ResizeGrid(m_vCells, from, GridSize{width, height, m_nRowStride});
}

int cStage::GeometryValid() const {
  if (m_nWidth < 1 || m_nWidth > kMaxStageWidth || m_nHeight < 1 || m_nHeight > kMaxStageHeight) return 0;
  if (m_nRowShift != StageRowShift(m_nWidth) || m_nRowStride != 1 << m_nRowShift) return 0;
  return m_vCells.size() == static_cast<size_t>(m_nRowStride) * m_nHeight ? 1 : 0;
}

int& cStage::Cell(int x, int y) { return GridCell(m_vCells, m_nRowShift, x, y); }

int cStage::Normalise() {
  // Events are only ever removed here, so they stay out of the copy that
  // tells whether anything changed; their count tells the rest.
  VECTOR_CLASS<cEvent> events = std::move(m_vEvent);
  cStage before(*this);
  m_vEvent = std::move(events);
  size_t eventCount = m_vEvent.size();
  ClampStageScope scope(*this);
  FitIndex(&m_nStartGroup, static_cast<int>(m_vGroupPos.size()), 0);
  FitIndex(&m_nRewardVal, Limits().Outer().nPartyVars, 1);
  int lands = static_cast<int>(g_LandTable.size());
  // A shift outside 0 to 30 skips the cell loop, so the shift below cannot overflow.
  int rows = m_nRowShift >= 0 && m_nRowShift < 31 ? m_nHeight : 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < m_nWidth; ++x) {
      size_t i = static_cast<size_t>(x) + (static_cast<size_t>(y) << m_nRowShift);
      // The size check covers a cell vector shorter than stride times height.
      if (i < m_vCells.size()) FitIndex(&m_vCells[i], lands, 0);
    }
  }
  for (cPutEnemy& enemy : m_vPutEnemy) {
    enemy.ClampRefs();
    // An enemy placed off the map goes to (-1, -1) and stays in the list.
    if (enemy.IsPlaced() && !InsideMap(enemy.m_nX, enemy.m_nY, m_nWidth, m_nHeight)) {
      enemy.m_nX = -1;
      enemy.m_nY = -1;
    }
  }
  // Events off the map are erased; this is the only change to the event list, as the count check
  // needs.
  std::erase_if(m_vEvent, [&](const cEvent& e) { return !InsideMap(e.m_nX, e.m_nY, m_nWidth, m_nHeight); });
  for (cGroupPos& group : m_vGroupPos) group.ClampRefs();
  for (VECTOR_CLASS<cEndCond>* list : {&m_vWinCond, &m_vLoseCond, &m_vOtherCond})
    for (cEndCond& cond : *list) cond.ClampRefs();
  FitIndex(&m_nBack, Limits().Outer().nBacks, 1);
  FitIndex(&m_nBgm, Limits().Outer().nBgms, 0);
  events = std::move(m_vEvent);
  // Events are moved out again so Equal compares the stage as it compared the copy.
  int same = Equal(before, *this) && events.size() == eventCount;
  m_vEvent = std::move(events);
  return same ? 0 : 1;
}

void cStage::ClearChips() { m_vCells.SetAll(0); }

int cStage::HasEventAt(int x, int y) const { return EventAtCell(m_vEvent, x, y) != nullptr ? 1 : 0; }

cEvent* cStage::FindEventAt(int x, int y) { return EventAtCell(m_vEvent, x, y); }

int cStage::RemoveEventsAt(int x, int y) { return EraseEventsAtCell(m_vEvent, x, y); }

int cStage::RemoveEvent(const cEvent* event) { return m_vEvent.Remove(event); }

void cStage::PutEventAt(cEvent& event, int x, int y) {
  // Clearing the cell first keeps at most one event per cell.
  RemoveEventsAt(x, y);
  event.m_nX = x;
  event.m_nY = y;
  m_vEvent.push_back(event);
  ClampStageScope scope(*this);
  // Only the stored copy is clamped, inside this stage's scope; the caller's event gets just the
  // position.
  m_vEvent.back().ClampRefs();
}

namespace {
// The temporary is not g_Stage, so building and destroying it leaves the ready flag set.
const ProcessResetPart kResetStage(RESET_DATAMODEL, [] { g_Stage = cStage(); });
}  // namespace
