// The menu cursor of the game's scenes: a cursor stack (one entry per menu
// level) moved by the player's input, in a grid or along a scrolling list.
#pragma once

#include "framework/base/cursor_stack.h"

class Input;

class CURSOR_CLASS : public CursorStack {
 public:
  // The n-th entry from the top (0 the top); null when the stack holds n
  // entries or fewer.
  CursorEntry* GetMemory(int n);
  // Moves the top entry one step in a columns x rows grid, wrapping at the
  // edges; pixel = origin + step x cell.
  void Move(const Input& input, int originX, int originY, int stepX, int stepY, int columns, int rows);
  // Moves the top entry along a list of total entries of which visible
  // show from *first on (rows when vertical, else columns); with page keys
  // left and right turn a page. A marker entry's pixel follows the same list
  // (-9999 when it is scrolled out).
  void MovePaged(const Input& input, int vertical, int* first, int origin, int step, int other, int visible,
                 int total, int pageKeys, CursorEntry* marker);
  // Pushes a zeroed entry at (column, row).
  void PushAt(int column, int row);
  // One entry left, keeping the top's values.
  void ResetKeepTop();
};

// The menu cursor the game's scenes share.
extern CURSOR_CLASS g_Cursor;
