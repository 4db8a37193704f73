// A text window of the message action on the map: the source text with its
// codes expanded, rendered once into a surface of its own and blitted at its
// placement every frame, with an optional picture beside it.
#pragma once

#include <span>
#include <string>

#include "datamodel/containers.h"
#include "game/engine/surface_desc.h"

class cPictureLayer;

// Display modes of messages and pictures.
enum { EVDISP_UNTIL_KEY = 0, EVDISP_UNTIL_STAGE_END = 1, EVDISP_TIMED = 2 };
// Placements 0 to 8 centre on an anchor; 9 and 10 give the top left.
enum { EVPLACE_SCREEN = 9, EVPLACE_STAGE = 10 };

// Fixed width mode: four lines of the message font.
constexpr int kMessageFixedWidth = 482;
constexpr int kMessageFixedHeight = 66;

// Width and height of a text in the message font (cells of the font).
void MeasureMessageText(const std::string& text, int* width, int* height);
// The window size: width mode 1 is fixed, mode 0 fits the text plus 2.
void MeasureMessageWindow(int widthMode, const std::string& text, int* width, int* height);

// The top left of a window or picture of size w x h by placement, before
// the stored position and the clamp.
void PlacementTopLeft(int placement, int cellX, int cellY, int offsetX, int offsetY, int w, int h, int viewX,
                      int viewY, int* x, int* y);

// The position rules shared by messages and pictures: remembered on the
// screen (placement 10 following the screen) or on the stage (any other
// placement not following it), then kept on screen.
struct LayerPlacement {
  int nPlacement = 0;
  int nCellX = 0, nCellY = 0;
  int nOffsetX = 0, nOffsetY = 0;
  int bKeepOnScreen = 1;
  int bFollowScreen = 0;
  int bPositionFixed = 0;
  int nStoredX = 0, nStoredY = 0;
  // The top left for a w x h layer with the view at (viewX, viewY) cells.
  void Position(int w, int h, int viewX, int viewY, int* x, int* y);
};

class EventMessage {
 public:
  EventMessage() = default;
  // Releases the surface.
  ~EventMessage();
  EventMessage(const EventMessage&) = delete;
  EventMessage& operator=(const EventMessage&) = delete;

  // Takes the message action's text and parameters (26 ints); timer in
  // frames. Without reuse a new surface of the measured size is made.
  void Set(const std::string& source, std::span<const int> p, int timer, int reuse);
  // Draws the window at its position (every frame); infoOn is the map's
  // info display switch.
  void Draw(SurfaceDesc* screen, int viewX, int viewY, int infoOn);
  // The window's top left.
  void GetPosition(int viewX, int viewY, int* x, int* y);
  // Clears the surface to transparent and draws the text (boxed or not).
  void Render();
  // Makes the surface at the measured size.
  bool CreateSurface();
  // True while the layer is hidden by the info display switch.
  bool HiddenBy(int infoOn) const { return m_bHideWithToggle && !infoOn; }

  SurfaceDesc m_sdSurface;
  std::string m_strText;    // expanded, as last rendered
  std::string m_strSource;  // as the action stores it
  int m_bAutoUpdate = 0;
  int m_bShowWindow = 0;
  LayerPlacement m_Place;
  int m_nWidthMode = 0;
  int m_nWidth = 0, m_nHeight = 0;
  int m_nDisplayMode = EVDISP_UNTIL_KEY;
  int m_bHasId = 0, m_nId = 0;
  int m_bHideWithToggle = 0;
  int m_nTimer = 0;
  cPictureLayer* m_lpFace = nullptr;
};
