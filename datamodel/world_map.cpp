/*
 * Holds the project's world map: a grid of chip indices whose rows use a power-of-two stride, the
 * chip table, the placed events and the event templates. Load checks the stored geometry against
 * CalcPow2Shift before the cells are used. Normalise then pulls the start position, cells, events
 * and background back into range, and Save normalises before writing. The event helpers work on
 * m_vEvent. A data-model reset rebuilds g_WorldMap from its constructor.
 */
#include "datamodel/world_map.h"

#include <algorithm>

#include "datamodel/clamp_stage.h"
#include "datamodel/map_grid.h"
#include "platform/core/process_reset.h"

cWorldMap g_WorldMap;

// Counts the halvings of n - 1 down to 0, so the stride is the smallest power of two not below n.
// For example, n = 5 gives rest 4, 2, 1, so shift 3 and stride 8.
void CalcPow2Shift(int* stride, int* shift, int n) {
  int s = 0;
  if (n != 1)
    for (int rest = n - 1; rest != 0; rest /= 2) ++s;
  *shift = s;
  *stride = 1 << s;
}

int cWorldMap::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cWorldMap;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nWidth", &S::m_nWidth);
  w.Int("m_nHeight", &S::m_nHeight);
  w.Int("m_nRowStride", &S::m_nRowStride);
  w.Int("m_nRowShift", &S::m_nRowShift);
  w.Int("m_nStartX", &S::m_nStartX);
  w.Int("m_nStartY", &S::m_nStartY);
  // From version 66 on the field is an int. Versions 20 to 65 hold three bytes here, which are
  // read and discarded on load and not written. Earlier files go through Dropped.
  if (version >= 66) {
    w.Int("m_nBackBase", &S::m_nBackBase);
  } else if (version >= 20) {
    if (mode == SERIAL_READ) {
      char dropped[3];
      ReadField(file, dropped, 3);
    }
  } else {
    w.Dropped("m_nBackBase");
  }
  w.Int("m_bUseBackImage", &S::m_bUseBackImage);
  w.Str("m_strName", &S::m_strName);
  w.Str("m_strBackImage", &S::m_strBackImage);
  w.Vec("m_vChip", &S::m_vChip);
  w.Vec("m_vCells", &S::m_vCells);
  w.Vec("m_vEvent", &S::m_vEvent);
  w.Vec("m_vEventTemplate", &S::m_vEventTemplate);
  return w.Result();
}

int cWorldMap::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // A failed check marks the file failed and gives 0, whatever the read gave, before Normalise can
  // walk the cells.
  if (!GeometryValid()) {
    SetFileFailed(file);
    return 0;
  }
  // Files before version 98 have no chip table of their own: chip i gets graphic i, and chips 0 to
  // 4 are no-entry.
  if (g_ReadVersion < 98) {
    m_vChip.assign(10, cWorldChip());
    for (int i = 0; i < 10; ++i) {
      m_vChip[i].m_nGraphic = i;
      m_vChip[i].m_bNoEntry = i < 5 ? 1 : 0;
    }
  }
  // This comes after the chip table is set, so the cells are fitted against the final chip count.
  Normalise();
  return result;
}

int cWorldMap::Save(HANDLE file) {
  Normalise();
  return cSerial::Save(file);
}

int cWorldMap::Reset() {
  int result = cSerial::Reset();
  m_strName = "ワールド";
  m_nStartX = 9;
  m_nStartY = 7;
  m_nBackBase = 1;
  m_bUseBackImage = 0;
  // Resize derives the stride: 20 wide gives stride 32, so 32 x 15 = 480 cells.
  Resize(20, 15);
  m_vEvent.clear();
  m_vEventTemplate.assign(1, cWorldEvent());
  m_vEventTemplate[0].m_strName = "デフォルト";
  return result;
}

void cWorldMap::Resize(int width, int height) {
  GridSize from{m_nWidth, m_nHeight, m_nRowStride};
  m_nWidth = width;
  m_nHeight = height;
  CalcPow2Shift(&m_nRowStride, &m_nRowShift, width);
  ResizeGrid(m_vCells, from, GridSize{width, height, m_nRowStride});
}

int cWorldMap::GeometryValid() const {
  if (m_nWidth < 1 || m_nWidth > kMaxWorldWidth || m_nHeight < 1 || m_nHeight > kMaxWorldHeight) return 0;
  int stride = 0, shift = 0;
  CalcPow2Shift(&stride, &shift, m_nWidth);
  if (m_nRowShift != shift || m_nRowStride != stride) return 0;
  // For example, a 20 x 15 map is valid only with shift 5, stride 32 and 480 cells.
  return m_vCells.size() == static_cast<size_t>(stride) * m_nHeight ? 1 : 0;
}

int& cWorldMap::Cell(int x, int y) { return GridCell(m_vCells, m_nRowShift, x, y); }

void cWorldMap::Normalise() {
  // The max with 0 keeps the upper bound from going negative when the size is 0.
  Clamp(&m_nStartX, 0, std::max(m_nWidth - 1, 0));
  Clamp(&m_nStartY, 0, std::max(m_nHeight - 1, 0));
  int chips = static_cast<int>(m_vChip.size());
  for (int& cell : m_vCells) FitIndex(&cell, chips, 0);
  for (cWorldEvent& e : m_vEvent) e.NormalisePages();
  // Events outside the current width x height are erased, so shrinking the map and then calling
  // Normalise drops the events past the new edge.
  std::erase_if(m_vEvent,
                [&](const cWorldEvent& e) { return !InsideMap(e.m_nX, e.m_nY, m_nWidth, m_nHeight); });
  for (cWorldEvent& e : m_vEventTemplate) e.NormalisePages();
  FitIndex(&m_nBackBase, Limits().Outer().nBacks, 1);
}

void cWorldMap::ClearChips() { m_vCells.SetAll(0); }

int cWorldMap::HasEventAt(int x, int y) const { return EventAtCell(m_vEvent, x, y) != nullptr ? 1 : 0; }

cWorldEvent* cWorldMap::FindEventAt(int x, int y) { return EventAtCell(m_vEvent, x, y); }

int cWorldMap::RemoveEventsAt(int x, int y) { return EraseEventsAtCell(m_vEvent, x, y); }

int cWorldMap::RemoveEvent(const cWorldEvent* event) { return m_vEvent.Remove(event); }

void cWorldMap::PutEventAt(cWorldEvent& event, int x, int y) {
  // The cell's existing events are removed first, so the cell ends up with one event. The caller's
  // event also has its coordinates set.
  RemoveEventsAt(x, y);
  event.m_nX = x;
  event.m_nY = y;
  m_vEvent.push_back(event);
}

int cWorldMap::NextFreeEventId(const cWorldEvent* skip) const {
  // Index 0 is never set. Only stage pages (type 0) numbered 1-999 mark a number, and skip lets an
  // event being renumbered ignore its own pages. For example, with 1, 2 and 4 in use the result is
  // 3.
  bool used[1000] = {};
  for (const cWorldEvent& e : m_vEvent) {
    if (&e == skip) continue;
    for (const cWorldEventPage& p : e.m_vPage)
      if (p.m_nType == 0 && p.m_nStageNo >= 1 && p.m_nStageNo <= 999) used[p.m_nStageNo] = true;
  }
  for (int i = 1; i <= 999; ++i)
    if (!used[i]) return i;
  return 0;
}

int cWorldMap::NumberEventPages(cWorldEvent& event, const cWorldEvent* skip) const {
  int id = NextFreeEventId(skip);
  for (cWorldEventPage& p : event.m_vPage)
    if (p.m_nType == 0) p.m_nStageNo = id;
  return static_cast<int>(event.m_vPage.size());
}

uint64_t CalcWorldSnapshotSize(const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cWorldEvent>& events) {
  uint64_t bytes = 4ull * cells.size();
  // For example, 480 cells and one event with two pages give 1920 + 64 + 48 = 2032 bytes.
  for (const cWorldEvent& e : events) bytes += 64 + 24ull * e.m_vPage.size();
  return bytes;
}

void ClearWorldSnapshotList(LIST_CLASS<VECTOR_CLASS<cWorldEvent>>& list) { list.clear(); }

namespace {
// A fresh map is constructed, so its Reset runs again.
const ProcessResetPart kResetWorldMap(RESET_DATAMODEL, [] { g_WorldMap = cWorldMap(); });
}  // namespace
