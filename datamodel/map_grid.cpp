/*
 * Indexes and resizes stored cell grids whose rows lie a power-of-two stride apart.
 */
#include "datamodel/map_grid.h"

#include <cstdint>

int& GridCell(VECTOR_CLASS<int>& cells, int shift, int x, int y) {
  if (shift < 0 || shift > 31) return cells.At(-1);
  // Unsigned arithmetic keeps the shift defined; for example x 3, y 2 and shift 6 give 131.
  return cells.At(static_cast<int>(static_cast<uint32_t>(x) + (static_cast<uint32_t>(y) << shift)));
}

void ResizeGrid(VECTOR_CLASS<int>& cells, const GridSize& from, const GridSize& to) {
  VECTOR_CLASS<int> old;
  bool keep = !cells.empty();
  if (keep) old = cells;
  cells.assign(static_cast<size_t>(to.stride) * static_cast<size_t>(std::max(to.height, 0)), 0);
  if (!keep) return;
  for (int y = 0; y < std::min(from.height, to.height); ++y) {
    for (int x = 0; x < std::min(from.width, to.width); ++x) {
      size_t at = static_cast<size_t>(x) + static_cast<size_t>(from.stride) * y;
      // Cells beyond the old storage stay 0, and a negative to.height allocates nothing.
      if (at < old.size()) cells[x + static_cast<size_t>(to.stride) * y] = old[at];
    }
  }
}
