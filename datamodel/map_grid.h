// The pieces the stage and the world map share: a grid of stored cells with
// a power-of-two row stride (cell (x, y) at x + (y << shift)) and a list of
// events found by their cell. How the stride follows from the width differs
// between the two records and stays with each.
#pragma once

#include <algorithm>

#include "datamodel/containers.h"

// A grid's stored size: width x height cells in rows `stride` cells apart.
struct GridSize {
  int width;
  int height;
  int stride;
};

// Checked access to cell (x, y) of cells whose rows are 1 << shift apart.
int& GridCell(VECTOR_CLASS<int>& cells, int shift, int x, int y);

// Reallocates cells (all chip 0) for `to`; when there were cells, those
// inside both sizes keep their (x, y).
void ResizeGrid(VECTOR_CLASS<int>& cells, const GridSize& from, const GridSize& to);

// The first event of events at (x, y), or null.
template <class List>
auto* EventAtCell(List& events, int x, int y) {
  decltype(&*events.begin()) found = nullptr;
  for (auto& e : events) {
    if (e.m_nX == x && e.m_nY == y) {
      found = &e;
      break;
    }
  }
  return found;
}

// Removes every event of events at (x, y); 1 when one was removed.
template <class List>
int EraseEventsAtCell(List& events, int x, int y) {
  return std::erase_if(events, [&](const auto& e) { return e.m_nX == x && e.m_nY == y; }) ? 1 : 0;
}
