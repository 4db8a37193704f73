/*
 * Keeps two draw queues in one function-local state: fills, and textured draws. While a batch is
 * open, the blit code queues commands instead of drawing. A flush first swaps the queue out and
 * closes the batch. For the draw batch, it can then stable-sort by key. It cuts the queue into
 * runs: fills by destination, draws by destination, source, colour, factor, mode and stage, at
 * most kMaxRun each. Each run gets fresh vertex and index buffers and one indexed draw per quad. A
 * RESET_DRAWING reset restores the empty state.
 */
#include "game/engine/dd_batch.h"

#include <algorithm>
#include <vector>

#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_quad.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

namespace {

// 16-bit indices reach 65535: at most this many quads per buffer.
constexpr size_t kMaxRun = 16383;

// The Open flags are set by Begin and cleared by Flush. queued hands out draw keys. ordered
// chooses whether a flush sorts. lastRuns records the last sorted flush.
struct Batches {
  bool fillOpen = false;
  std::vector<FillCmd> fills;
  bool sortedOpen = false;
  bool ordered = false;
  int queued = 0;
  std::vector<DrawCmd> draws;
  int lastRuns = 0;
};

Batches& State() {
  static Batches batches;
  return batches;
}

bool SameRun(const DrawCmd& a, const DrawCmd& b) {
  return a.lpDest == b.lpDest && a.lpSrc == b.lpSrc && a.dwDrawColor == b.dwDrawColor &&
         a.dwTextureFactor == b.dwTextureFactor && a.nMode == b.nMode && a.stage == b.stage;
}

bool SameFillRun(const FillCmd& a, const FillCmd& b) { return a.lpDest == b.lpDest; }

// Fills quads into a new buffer pair and draws them on dest; false when the
// buffers cannot be made (the caller drops the first command).
template <class MakeQuad, class Prepare>
int DrawRun(size_t count, SurfaceDesc* dest, MakeQuad makeQuad, Prepare prepare) {
  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  // Buffers are sized for count quads of four vertices each.
  if (!DDMakeQuadBuffers(static_cast<UINT>(count), &vertices, &indices)) {
    LogPrintf("CreateVertexBuffer Err");
    return -1;
  }
  void* data = nullptr;
  if (SUCCEEDED(vertices->Lock(0, 0, &data, 0))) {
    auto* quads = static_cast<DDVertex*>(data);
    // Quad i goes to vertices 4i to 4i + 3.
    for (size_t i = 0; i < count; ++i) makeQuad(i, quads + 4 * i);
    vertices->Unlock();
    // A failed lock or scene draws nothing but still counts as drawn (returns 1).
    if (DDBeginScene() && DDSetRenderTarget(dest)) {
      prepare();
      lpDevice->SetStreamSource(0, vertices, 0, sizeof(DDVertex));
      lpDevice->SetIndices(indices);
      lpDevice->SetFVF(kDDVertexFvf);
      // Each quad is its own two-triangle strip starting at vertex 4j.
      for (size_t j = 0; j < count; ++j)
        lpDevice->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, static_cast<UINT>(4 * j), 4,
                                       static_cast<UINT>(4 * j), 2);
      // Unbinding drops the device's references, so the Release calls free the buffers.
      lpDevice->SetStreamSource(0, nullptr, 0, 0);
      lpDevice->SetIndices(nullptr);
      DDRestoreRenderTarget();
    }
  }
  vertices->Release();
  indices->Release();
  return 1;
}

// Cuts the queue into runs of equal state and draws each; a run whose
// buffers fail loses its first command and the rest is tried again.
template <class Cmd, class Same, class Draw>
int DrawRuns(const std::vector<Cmd>& queue, Same same, Draw draw) {
  int runs = 0;
  size_t at = 0;
  while (at < queue.size()) {
    size_t end = at + 1;
    while (end < queue.size() && end - at < kMaxRun && same(queue[at], queue[end])) ++end;
    // On failure the same run is retried one command shorter, from at + 1.
    if (draw(at, end) < 0) {
      ++at;
      continue;
    }
    ++runs;
    at = end;
  }
  return runs;
}

void ResetBatches() { State() = Batches{}; }

}  // namespace

void DDBeginBatch() {
  State().fills.clear();
  State().fillOpen = true;
}

void DDFlushBatch() {
  Batches& b = State();
  std::vector<FillCmd> queue;
  // Swapping empties and closes the batch before drawing. Without a device the queue is simply
  // dropped.
  queue.swap(b.fills);
  b.fillOpen = false;
  if (!lpDevice) return;
  DrawRuns(queue, SameFillRun, [&](size_t at, size_t end) {
    SurfaceDesc* dest = queue[at].lpDest;
    return DrawRun(
        end - at, dest,
        [&](size_t i, DDVertex* quad) {
          const FillCmd& c = queue[at + i];
          DDMakeQuad(quad, c.x, c.y, c.w, c.h, nullptr, 0, 0, 0, 0, c.dwColor);
        },
        [] {
          // The colour comes from the vertex diffuse, so the bound work texture does not tint
          // fills.
          lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
          lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
          lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
          SurfaceDesc& work = lpDTCon->workSD;
          lpDevice->SetTexture(0, work.lpDT ? work.lpDT->lpTexture : nullptr);
        });
  });
}

void DDBeginSortedBatch(int ordered) {
  Batches& b = State();
  b.draws.clear();
  b.queued = 0;
  b.ordered = ordered != 0;
  b.sortedOpen = true;
}

void DDFlushSortedBatch() {
  Batches& b = State();
  std::vector<DrawCmd> queue;
  queue.swap(b.draws);
  // stable_sort keeps commands with equal keys in queue order.
  auto byKey = [](const DrawCmd& x, const DrawCmd& y) { return x.nKey < y.nKey; };
  // Keys are handed out in queue order, so the queue is nearly always sorted.
  if (b.ordered && !std::is_sorted(queue.begin(), queue.end(), byKey))
    std::stable_sort(queue.begin(), queue.end(), byKey);
  b.sortedOpen = false;
  b.queued = 0;
  b.lastRuns = 0;
  if (!lpDevice) return;
  b.lastRuns = DrawRuns(queue, SameRun, [&](size_t at, size_t end) {
    const DrawCmd& first = queue[at];
    return DrawRun(
        end - at, first.lpDest,
        [&](size_t i, DDVertex* quad) {
          const DrawCmd& c = queue[at + i];
          DDMakeQuad(quad, c.dx, c.dy, c.dw, c.dh, c.lpSrc, c.sx, c.sy, c.sw, c.sh, c.dwDrawColor);
        },
        [&] {
          // For mode 0 with a colour-keyed source, every destination rectangle of the run is first
          // cleared to the key, as the immediate path does.
          if (first.nMode == 0 && first.lpSrc->lpDT->bColorKey) {
            DWORD key = DDKeyValueOf(first.lpDest);
            for (size_t i = at; i < end; ++i) {
              const DrawCmd& c = queue[i];
              D3DRECT r{c.dx, c.dy, c.dx + c.dw, c.dy + c.dh};
              lpDevice->Clear(1, &r, D3DCLEAR_TARGET, key, 1.0f, 0);
            }
          }
          // The run uses its first command's stage, which SameRun made equal for all of them.
          DDSetStageStates(first.stage);
          DDApplyStageStates(lpDTCon->stageStates, lpDTCon->dwTextureFactor, first.lpSrc);
        });
  });
}

bool DDFillBatchOpen() { return State().fillOpen; }
bool DDSortedBatchOpen() { return State().sortedOpen; }

void DDQueueFill(const FillCmd& cmd) { State().fills.push_back(cmd); }

void DDQueueDraw(DrawCmd cmd) {
  Batches& b = State();
  // Keys count up from 0 from the last DDBeginSortedBatch.
  cmd.nKey = b.queued++;
  b.draws.push_back(cmd);
}

int DDLastSortedRunCount() { return State().lastRuns; }

namespace {
// RESET_DRAWING parts return the batches to their default, closed and empty.
const ProcessResetPart kResetBatches(RESET_DRAWING, &ResetBatches);
}  // namespace
