/*
 * Holds the single cursor stack g_Cursor, which RESET_PROGRAMS resets. Move steps the top entry
 * around a grid and wraps it at the edges. MovePaged scrolls a window over a list: the caller's
 * *first is read and written on each call, and an optional marker entry is placed on the same
 * list. Pixel positions are always recomputed from the cells after a move.
 */
#include "game/engine/cursor_class.h"

#include <algorithm>

#include "game/engine/input.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

CURSOR_CLASS g_Cursor;

namespace {

const ProcessResetPart kResetCursor(RESET_PROGRAMS, [] { g_Cursor.Reset(); });

// Wraps a coordinate into [0, count).
int Wrap(int v, int count) {
  // Only the two ends come back: -1 (or anything lower) becomes count - 1, and count (or anything
  // higher) becomes 0.
  if (v < 0) return count - 1;
  if (v >= count) return 0;
  return v;
}

}  // namespace

CursorEntry* CURSOR_CLASS::GetMemory(int n) {
  if (n < 0 || Count() <= n) {
    ECSP("CURSOR_CLASS::GetMemory Err %d", n);
    return nullptr;
  }
  // Entries are stored bottom first, so n = 0 is the last element.
  return &m_vEntries[m_vEntries.size() - 1 - static_cast<size_t>(n)];
}

void CURSOR_CLASS::Move(const Input& input, int originX, int originY, int stepX, int stepY, int columns,
                        int rows) {
  // Negative sizes leave the entry untouched.
  if (columns < 0 || rows < 0) return;
  CursorEntry& top = Top();
  // Left wins over right and up over down. A diagonal moves both axes.
  if (input.m_wDir & kDirLeft) {
    --top.nCellX;
  } else if (input.m_wDir & kDirRight) {
    ++top.nCellX;
  }
  if (input.m_wDir & kDirUp) {
    --top.nCellY;
  } else if (input.m_wDir & kDirDown) {
    ++top.nCellY;
  }
  top.nCellY = Wrap(top.nCellY, rows);
  top.nCellX = Wrap(top.nCellX, columns);
  top.nPixelX = originX + stepX * top.nCellX;
  top.nPixelY = originY + stepY * top.nCellY;
}

void CURSOR_CLASS::MovePaged(const Input& input, int vertical, int* first, int origin, int step, int other,
                             int visible, int total, int pageKeys, CursorEntry* marker) {
  CursorEntry& top = Top();
  int& pos = vertical ? top.nCellY : top.nCellX;
  if (input.m_wDir & kDirUp) {
    // Stepping above the first visible entry scrolls the window up with the cursor, and the mirror
    // case below scrolls it down.
    if (pos - *first <= 0) --*first;
    --pos;
  } else if (input.m_wDir & kDirDown) {
    if (pos - *first >= visible - 1) ++*first;
    ++pos;
  }
  if (pageKeys && (input.m_wDir & kDirRight)) {
    // On the last page, the key jumps to the final entry. Otherwise window and cursor both advance
    // visible - 1, so one entry stays in view. With visible 10 and total 25, first 0 and pos 3
    // become 9 and 12.
    if (*first == total - visible) {
      pos = total - 1;
    } else {
      *first += visible - 1;
      pos += visible - 1;
    }
  } else if (pageKeys && (input.m_wDir & kDirLeft)) {
    if (*first != 0) {
      *first -= visible - 1;
      pos -= visible - 1;
    } else {
      pos = 0;
    }
  }
  // Clamps pos to [0, total - 1] and first to [0, total - visible], each floored at 0 for short
  // lists.
  pos = std::clamp(pos, 0, std::max(0, total - 1));
  *first = std::clamp(*first, 0, std::max(0, total - visible));
  int along = origin + step * (pos - *first);
  (vertical ? top.nPixelY : top.nPixelX) = along;
  (vertical ? top.nPixelX : top.nPixelY) = other;
  if (!marker) return;
  int markerPos = vertical ? marker->nCellY : marker->nCellX;
  // A marker outside the window gets -9999 on the list axis, which puts it off-screen.
  bool shown = markerPos >= *first && markerPos < *first + visible;
  (vertical ? marker->nPixelY : marker->nPixelX) = shown ? origin + step * (markerPos - *first) : -9999;
  (vertical ? marker->nPixelX : marker->nPixelY) = other;
}

void CURSOR_CLASS::PushAt(int column, int row) {
  Push(0);
  Top().nCellX = column;
  Top().nCellY = row;
}

void CURSOR_CLASS::ResetKeepTop() {
  // The top is copied before Reset replaces the entries.
  CursorEntry kept = Top();
  Reset();
  Top() = kept;
}
