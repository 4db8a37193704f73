// Small maps drawn as text for the grid tests. Terrain: '.' cost 1, '2'..'9'
// that cost, '#' impassable. Units (a second drawing of the same size, or
// none): 'A' ally, 'E' enemy, 'a' and 'e' the same defeated, '.' no unit.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "game/map/map_grid.h"

using Drawing = std::vector<std::string>;

class GridWorld {
 public:
  // Terrain 0 costs 1, 2..9 cost their number, 10 is impassable.
  explicit GridWorld(const Drawing& terrain, const Drawing& units = {}) : grid_(stage_, lands_) {
    lands_.resize(11);
    for (int i = 2; i <= 9; ++i) lands_[i].m_nMoveCost = i;
    lands_[0].m_nMoveCost = 1;
    lands_[1].m_nMoveCost = 1;
    lands_[10].m_nMoveCost = 1;
    lands_[10].m_bNoEntry = 1;
    const int w = static_cast<int>(terrain[0].size()), h = static_cast<int>(terrain.size());
    stage_.Resize(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const char c = terrain[y][x];
        stage_.Cell(x, y) = c == '#' ? 10 : (c >= '2' && c <= '9') ? c - '0' : 0;
      }
    }
    grid_.Setup();
    for (int y = 0; y < static_cast<int>(units.size()); ++y) {
      for (int x = 0; x < w; ++x) {
        if (units[y][x] != '.') AddUnit(units[y][x], x, y);
      }
    }
  }

  // A unit of kind 'A', 'E', 'a' or 'e' placed on (x, y).
  MapUnit& AddUnit(char kind, int x, int y, int move = 0) {
    MapUnit& u = units_.emplace_back();
    u.m_nSide = (kind == 'E' || kind == 'e') ? 1 : 0;
    u.m_bOnMap = 1;
    u.m_bDefeated = (kind == 'a' || kind == 'e');
    u.m_nMove = move;
    grid_.PlaceUnit(u, x, y);
    return u;
  }

  // The grid as text: '.' for 0, the digit for 1..9, '+' above.
  Drawing Draw(const CellGrid& g) const {
    Drawing out;
    for (int y = 0; y < stage_.m_nHeight; ++y) {
      std::string row;
      for (int x = 0; x < stage_.m_nWidth; ++x) {
        const int v = g[grid_.GridIndex(x, y)];
        row += v == 0 ? '.' : (v >= 1 && v <= 9) ? static_cast<char>('0' + v) : '+';
      }
      out.push_back(row);
    }
    return out;
  }

  cStage stage_;
  VECTOR_CLASS<cLand> lands_;
  MapGrid grid_;
  std::deque<MapUnit> units_;  // stable addresses
};
