// The world map: the overworld grid of world chips with its world events
// ("data\database\WorldMap.dat").
#pragma once

#include <cstdint>
#include <string>

#include "datamodel/world_chip.h"
#include "datamodel/world_event.h"

// The largest world map that the settings allow.
constexpr int kMaxWorldWidth = 200;
constexpr int kMaxWorldHeight = 150;

class cWorldMap : public cSerial {
 public:
  cWorldMap() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, checks the geometry (a map outside 1-200 x 1-150, a stride
  // other than CalcPow2Shift's or a cell count other than stride x height
  // fails the load), gives older files the ten standard chips, Normalise.
  int Load(HANDLE file) override;
  // Normalise, then writes.
  int Save(HANDLE file) override;
  // A new 20 x 15 world map named "ワールド" with one template "デフォルト".
  int Reset();
  // New map size; the chips inside both sizes stay at their (x, y).
  void Resize(int width, int height);
  // Start position, chips, events and backmost background back in range.
  void Normalise();
  // Every cell := chip 0.
  void ClearChips();
  // 1 when the stored geometry is one that Resize makes within 200 x 150.
  int GeometryValid() const;
  // Cell (x, y) of m_vCells (checked access).
  int& Cell(int x, int y);
  int Cell(int x, int y) const { return const_cast<cWorldMap*>(this)->Cell(x, y); }

  int HasEventAt(int x, int y) const;
  cWorldEvent* FindEventAt(int x, int y);
  int RemoveEventsAt(int x, int y);
  int RemoveEvent(const cWorldEvent* event);
  // Replaces the events at (x, y) with a copy of event placed there.
  void PutEventAt(cWorldEvent& event, int x, int y);
  // The lowest stage number 1-999 that no stage page of a placed event
  // other than skip uses; 0 when all are taken.
  int NextFreeEventId(const cWorldEvent* skip) const;
  // Every stage page of event gets NextFreeEventId(skip); gives the page
  // count.
  int NumberEventPages(cWorldEvent& event, const cWorldEvent* skip) const;

  int m_nWidth;
  int m_nHeight;
  int m_nRowStride;
  int m_nRowShift;
  VECTOR_CLASS<cWorldChip> m_vChip;            // the world-chip table
  VECTOR_CLASS<int> m_vCells;                  // chip index of every cell
  VECTOR_CLASS<cWorldEvent> m_vEvent;          // placed events, one per cell
  VECTOR_CLASS<cWorldEvent> m_vEventTemplate;  // the event palette's templates
  int m_nStartX;
  int m_nStartY;
  int m_nBackBase;      // database background drawn behind everything
  int m_bUseBackImage;  // draw m_strBackImage in front of it
  std::string m_strName;
  std::string m_strBackImage;
};

// The project's world map.
extern cWorldMap g_WorldMap;

// The world map's row shift and stride for width n: n - 1 halved until 0
// (n = 1 gives shift 0; 20 gives 5, 16 gives 4, 0 gives 1).
void CalcPow2Shift(int* stride, int* shift, int n);

// Bytes one world-map undo snapshot needs: 4 per cell, 64 per event and 24
// per page.
uint64_t CalcWorldSnapshotSize(const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cWorldEvent>& events);
// Empties one list of event snapshots.
void ClearWorldSnapshotList(LIST_CLASS<VECTOR_CLASS<cWorldEvent>>& list);
