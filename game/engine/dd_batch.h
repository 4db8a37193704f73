// The two draw batches: fills, and textured draws kept in queue order.
// While a batch is open its kind of draw is queued; Flush draws one vertex
// buffer and one indexed draw per run of equal state.
#pragma once

#include "game/engine/dd_state.h"

// A queued textured draw (rectangles after clipping, state at queuing).
struct DrawCmd {
  int nKey = 0;  // position in the queue
  SurfaceDesc* lpDest = nullptr;
  SurfaceDesc* lpSrc = nullptr;
  int dx = 0, dy = 0, dw = 0, dh = 0;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  int nMode = 0;
  DWORD dwDrawColor = 0xFFFFFFFF;
  DWORD dwTextureFactor = 0xFFFFFFFF;
  TexStageState stage;
};

// A queued fill.
struct FillCmd {
  SurfaceDesc* lpDest = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  DWORD dwColor = 0;
};

// Opens the fill batch (emptied).
void DDBeginBatch();
// Draws the queued fills and closes the batch.
void DDFlushBatch();
// Opens the textured-draw batch (emptied).
void DDBeginSortedBatch(int ordered);
// Draws the queued draws in queue order and closes the batch.
void DDFlushSortedBatch();

// Used by the draws: true while the batch of that kind is open.
bool DDFillBatchOpen();
bool DDSortedBatchOpen();
void DDQueueFill(const FillCmd& cmd);
void DDQueueDraw(DrawCmd cmd);
// The runs the last sorted flush drew (tests and diagnostics).
int DDLastSortedRunCount();
