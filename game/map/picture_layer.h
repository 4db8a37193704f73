// A picture of the database's picture table shown on the map by the picture
// action, or beside a message as its face picture.
#pragma once

#include "game/engine/surface_desc.h"
#include "game/map/event_message.h"

// What a picture is set up with.
struct PictureParams {
  int nPicture = 0;  // index into the picture table
  int nPlacement = 0;
  int nCellX = 0, nCellY = 0;
  int nOffsetX = 0, nOffsetY = 0;
  int bKeepOnScreen = 1;
  int bFollowScreen = 0;
  int nScale = 100;  // percent
  int bFlipH = 0, bFlipV = 0;
  int nAlpha = 255;
  int nDisplayMode = EVDISP_UNTIL_KEY;
  int nTimer = 0;  // frames
  int bHasId = 0, nId = 0;
  int bHideWithToggle = 0;
  int nBeside = 0;  // beside the owner message: 0 above ... 8 by coordinates
};

class cPictureLayer {
 public:
  cPictureLayer() = default;
  // Releases the surface.
  ~cPictureLayer();
  cPictureLayer(const cPictureLayer&) = delete;
  cPictureLayer& operator=(const cPictureLayer&) = delete;

  // Stores the values and loads the picture; with an owner the picture is
  // placed beside it (the owner's position with the view given). A missing
  // file is reported and leaves the layer without an image.
  void SetPicture(const PictureParams& params, EventMessage* owner, int viewX, int viewY);
  // Draws the picture at its position (every frame).
  void DrawPicture(SurfaceDesc* screen, int viewX, int viewY, int infoOn);
  // The top left of the drawn picture.
  void GetPosition(int viewX, int viewY, int* x, int* y) {
    m_Place.Position(m_nDrawnW, m_nDrawnH, viewX, viewY, x, y);
  }

  SurfaceDesc m_sdSurface;
  int m_nPicture = 0;
  LayerPlacement m_Place;
  int m_nDrawnW = 0, m_nDrawnH = 0;
  int m_bTransformed = 0;
  int m_nScale = 100;
  int m_bFlipH = 0, m_bFlipV = 0;
  int m_nAlpha = 255;
  int m_nDisplayMode = EVDISP_UNTIL_KEY;
  int m_nTimer = 0;
  int m_bHasId = 0, m_nId = 0;
  int m_bHideWithToggle = 0;
  EventMessage* m_lpOwner = nullptr;

 private:
  bool Load();
  void PlaceBeside(EventMessage& owner, int beside, int viewX, int viewY);
};

// Size x scale / 100, rounded half away from zero.
int ScaledSize(int size, int scale);
