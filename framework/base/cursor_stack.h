// A small stack of cursor entries: the top entry is the live cursor, the
// entry below it the one saved when a popup menu opened.
#pragma once

#include "datamodel/containers.h"

// One entry: the cell under the mouse and the pixel position of its corner.
struct CursorEntry {
  int nCellX = 0;
  int nCellY = 0;
  int nPixelX = 0;
  int nPixelY = 0;
};

class CursorStack {
 public:
  // One entry of zeros, nothing below it.
  CursorStack();

  // Appends an entry; mode 1 copies the previous top into it.
  void Push(int mode);
  // With two entries or more, removes the top; mode 0 then clears the new
  // top, mode 2 copies the removed entry into it. One entry stays as it is.
  void Pop(int mode);
  // Back to one entry of zeros.
  void Reset();

  // The top entry (always present).
  CursorEntry& Top();
  // The entry below the top; null while fewer than two entries exist.
  CursorEntry* Below();
  int Count() const { return static_cast<int>(m_vEntries.size()); }

 protected:
  // Positions rather than pointers: growing the vector moves its entries.
  VECTOR_CLASS<CursorEntry> m_vEntries;
};

// The editor's map cursor: the stage editor, the world-map editor and the
// position-group dialog track the cell under the mouse in it.
extern CursorStack g_MapCursor;

// Resets the editor's map cursor stack (one entry of zeros).
void ResetCursorCells(CursorStack& stack);
