/*
 * Builds, renders and positions the text windows of the message action. Set copies the action's
 * integer parameters into a LayerPlacement and the display fields, expands the text's codes,
 * measures the window and renders it into an offscreen surface. Draw runs every frame: it
 * re-expands auto-updating text, makes a new surface only when the measured size changes, and then
 * blits the surface at the top left that LayerPlacement::Position gives. Position is shared with
 * pictures. PlacementTopLeft gives a raw top left, a stored position then pins the layer to the
 * screen or to the stage, and a clamp keeps it inside 640x480.
 */
#include "game/map/event_message.h"

#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_surface.h"
#include "game/engine/game_fonts.h"
#include "game/map/string_vars.h"

namespace {

// Pixels per map cell.
constexpr int kCell = 32;
constexpr int kMessageFont = 2;
// Centre anchors for placements 0 to 8: y 240 for 0–2, 360 for 3–5 and 120 for 6–8, with x cycling
// 320, 160, 480.
constexpr int kAnchorX[9] = {320, 160, 480, 320, 160, 480, 320, 160, 480};
constexpr int kAnchorY[9] = {240, 240, 240, 360, 360, 360, 120, 120, 120};

// A parameter past the end of p reads as 0, so a short parameter list leaves the remaining fields
// at 0.
int Param(std::span<const int> p, int i) {
  return i < static_cast<int>(p.size()) ? p[static_cast<size_t>(i)] : 0;
}

}  // namespace

void MeasureMessageText(const std::string& text, int* width, int* height) {
  g_Fonts[kMessageFont].Measure(text.c_str(), width, height);
}

void MeasureMessageWindow(int widthMode, const std::string& text, int* width, int* height) {
  if (widthMode == 1) {
    *width = kMessageFixedWidth;
    *height = kMessageFixedHeight;
    return;
  }
  // The two extra pixels are the one-pixel border that Render leaves by drawing at (1,1).
  MeasureMessageText(text, width, height);
  *width += 2;
  *height += 2;
}

void PlacementTopLeft(int placement, int cellX, int cellY, int offsetX, int offsetY, int w, int h, int viewX,
                      int viewY, int* x, int* y) {
  // Cell position times 32 plus the offset. Placement 10 also subtracts the scroll. Example: cell
  // (5,3), offset (4,0), view (2,1) gives (164,96) for placement 9 and (100,64) for placement 10.
  if (placement == EVPLACE_SCREEN || placement == EVPLACE_STAGE) {
    *x = cellX * kCell + offsetX;
    *y = cellY * kCell + offsetY;
    if (placement == EVPLACE_STAGE) {
      *x -= viewX * kCell;
      *y -= viewY * kCell;
    }
    return;
  }
  // Out-of-range placements use anchor 0, and the layer is centred on its anchor: placement 4 with
  // w 100 and h 40 gives (110,340).
  const int i = placement >= 0 && placement < 9 ? placement : 0;
  *x = kAnchorX[i] + offsetX - (w >> 1);
  *y = kAnchorY[i] + offsetY - (h >> 1);
}

void LayerPlacement::Position(int w, int h, int viewX, int viewY, int* x, int* y) {
  PlacementTopLeft(nPlacement, nCellX, nCellY, nOffsetX, nOffsetY, w, h, viewX, viewY, x, y);
  // A stage placement that follows the screen keeps its first on-screen position, so later
  // scrolling does not move it.
  if (nPlacement == EVPLACE_STAGE && bFollowScreen) {
    if (!bPositionFixed) {
      nStoredX = *x;
      nStoredY = *y;
      bPositionFixed = 1;
    }
    *x = nStoredX;
    *y = nStoredY;
  } else if (nPlacement != EVPLACE_STAGE && !bFollowScreen) {
    if (!bPositionFixed) {
      nStoredX = *x + viewX * kCell;
      nStoredY = *y + viewY * kCell;
      bPositionFixed = 1;
    }
    *x = nStoredX - viewX * kCell;
    *y = nStoredY - viewY * kCell;
  }
  if (!bKeepOnScreen) return;
  // The clamp only runs with bKeepOnScreen. A layer reaching x 639 or y 479 is moved so that its
  // far edge lies at 640 or 480.
  if (*x < 0)
    *x = 0;
  else if (*x + w >= 639)
    *x = 640 - w;
  if (*y < 0)
    *y = 0;
  else if (*y + h >= 479)
    *y = 480 - h;
}

EventMessage::~EventMessage() { DDReleaseSurface(&m_sdSurface); }

// A fresh LayerPlacement drops any stored position, so the first Draw fixes it again. The
// hide-with-toggle flag, from p[9], is only taken in the until-stage-end mode.
void EventMessage::Set(const std::string& source, std::span<const int> p, int timer, int reuse) {
  m_strSource = source;
  m_Place = LayerPlacement{};
  m_Place.nPlacement = Param(p, 0);
  m_Place.nCellX = Param(p, 1);
  m_Place.nCellY = Param(p, 2);
  m_Place.nOffsetX = Param(p, 3);
  m_Place.nOffsetY = Param(p, 4);
  m_Place.bFollowScreen = Param(p, 6);
  m_Place.bKeepOnScreen = 1;
  m_nDisplayMode = Param(p, 7);
  m_bShowWindow = Param(p, 10);
  m_nWidthMode = Param(p, 11);
  m_bAutoUpdate = Param(p, 12);
  m_bHasId = Param(p, 13);
  m_nId = Param(p, 14);
  m_lpFace = nullptr;
  m_strText = source;
  ExpandMessageText(m_strText);
  MeasureMessageWindow(m_nWidthMode, m_strText, &m_nWidth, &m_nHeight);
  m_nTimer = timer;
  m_bHideWithToggle = m_nDisplayMode == EVDISP_UNTIL_STAGE_END ? Param(p, 9) : 0;
  // With reuse the existing surface is kept whatever the newly measured size is.
  if (!reuse) CreateSurface();
  Render();
}

bool EventMessage::CreateSurface() {
  DDReleaseSurface(&m_sdSurface);
  return DDCreateSurface(&m_sdSurface, m_nWidth, m_nHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
}

void EventMessage::Render() {
  if (!m_sdSurface.lpDT || !lpDTCon) return;
  // The fill uses the back buffer's colour key, so untouched pixels stay transparent when blitted.
  DDFillRect(&m_sdSurface, 0, 0, m_nWidth, m_nHeight, lpDTCon->dwBackBufferKey);
  DDFont& font = g_Fonts[kMessageFont];
  if (m_bShowWindow)
    font.DrawWindowText(&m_sdSurface, 1, 1, m_nWidth - 2, m_nHeight - 2, m_strText.c_str(), 0);
  else
    font.DrawText(&m_sdSurface, 1, 1, m_strText.c_str());
  // The content is marked valid, so Draw re-renders only after the device loses it again.
  DDClearContentLost(&m_sdSurface);
}

void EventMessage::GetPosition(int viewX, int viewY, int* x, int* y) {
  m_Place.Position(m_nWidth, m_nHeight, viewX, viewY, x, y);
}

void EventMessage::Draw(SurfaceDesc* screen, int viewX, int viewY, int infoOn) {
  if (HiddenBy(infoOn)) return;
  if (m_bAutoUpdate) {
    std::string text = m_strSource;
    ExpandMessageText(text);
    if (text != m_strText) {
      m_strText = text;
      const int w = m_nWidth, h = m_nHeight;
      MeasureMessageWindow(m_nWidthMode, m_strText, &m_nWidth, &m_nHeight);
      // The surface is recreated only when the text's new measure changes the window size;
      // otherwise the same surface is re-rendered.
      if (w != m_nWidth || h != m_nHeight) CreateSurface();
      Render();
    }
  }
  int x = 0, y = 0;
  // The position is taken before the empty-text return, so a layer's stored position is fixed from
  // its first drawn frame.
  GetPosition(viewX, viewY, &x, &y);
  if (m_strText.empty()) return;
  // Text alone goes straight onto the screen: blended first onto the clear
  // surface, its strokes would keep only part of their cover (the blend
  // squares the alpha) and the map would show through them.
  if (!m_bShowWindow) {
    g_Fonts[kMessageFont].DrawText(screen, x + 1, y + 1, m_strText.c_str());
    return;
  }
  if (DDIsContentLost(&m_sdSurface)) Render();
  DDBlt(screen, x, y, m_nWidth, m_nHeight, &m_sdSurface, 0, 0, 1);
}
