/*
 * Loads a picture-table image into a surface, sizes it by a percent scale, applies its alpha and
 * can pin it beside a message window. SetPicture stores the values and loads the image; afterwards
 * DrawPicture draws it each frame at the position that m_Place computes from the drawn size and
 * the view. Each Load, and the destructor, releases the surface that was held before.
 */
#include "game/map/picture_layer.h"

#include <algorithm>

#include "datamodel/database.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_surface.h"
#include "game/engine/screen_effects.h"
#include "reportlog/report_log.h"

// The 64-bit product keeps size times scale from overflowing. Half of the divisor is added away
// from zero before the truncating division: 33 x 150 = 4950 + 50 gives 50, and -33 x 150 gives
// -50.
int ScaledSize(int size, int scale) {
  const long long product = static_cast<long long>(size) * scale;
  const long long half = product >= 0 ? 50 : -50;
  return static_cast<int>((product + half) / 100);
}

cPictureLayer::~cPictureLayer() { DDReleaseSurface(&m_sdSurface); }

void cPictureLayer::SetPicture(const PictureParams& params, EventMessage* owner, int viewX, int viewY) {
  // Only the low 16 bits of the picture number are used, so the index is never negative.
  m_nPicture = params.nPicture & 0xFFFF;
  m_Place = LayerPlacement{};
  m_Place.nPlacement = params.nPlacement;
  m_Place.nCellX = params.nCellX;
  m_Place.nCellY = params.nCellY;
  m_Place.nOffsetX = params.nOffsetX;
  m_Place.nOffsetY = params.nOffsetY;
  m_Place.bKeepOnScreen = params.bKeepOnScreen;
  m_Place.bFollowScreen = params.bFollowScreen;
  m_nScale = params.nScale;
  m_bFlipH = params.bFlipH;
  m_bFlipV = params.bFlipV;
  // Any scale other than 100 or any flip sends drawing through DDDrawTexture instead of a plain
  // blit.
  m_bTransformed = m_nScale != 100 || m_bFlipH || m_bFlipV;
  m_nAlpha = std::clamp(params.nAlpha, 0, 255);
  m_nDisplayMode = params.nDisplayMode;
  m_nTimer = params.nTimer;
  m_bHasId = params.bHasId;
  m_nId = params.nId;
  // The hide-with-toggle flag is kept only for pictures that stay until the end of the stage.
  m_bHideWithToggle = m_nDisplayMode == EVDISP_UNTIL_STAGE_END ? params.bHideWithToggle : 0;
  m_lpOwner = owner;
  // When loading fails, the function returns before sizing, applying alpha or placing.
  if (!Load()) return;
  m_nDrawnW = ScaledSize(m_sdSurface.nWidth, m_nScale);
  m_nDrawnH = ScaledSize(m_sdSurface.nHeight, m_nScale);
  // Any alpha below 255 is applied once to the whole loaded surface through DDShiftHsv.
  if (m_nAlpha != 255)
    DDShiftHsv(&m_sdSurface, 0, 0, m_sdSurface.nWidth, m_sdSurface.nHeight, 0, 0, 0, m_nAlpha);
  if (owner) PlaceBeside(*owner, params.nBeside, viewX, viewY);
}

bool cPictureLayer::Load() {
  const auto& table = g_Database.m_vPicture;
  const std::string file =
      m_nPicture < static_cast<int>(table.size()) ? table[static_cast<size_t>(m_nPicture)].m_strPath : "";
  DDReleaseSurface(&m_sdSurface);
  const int depth = lpDTCon ? lpDTCon->nColorDepth : 32;
  // Only the result DD_OK_FILE counts as loaded; any other result releases the surface and writes
  // the path to the log.
  if (DDCreateSurfaceFromFile(&m_sdSurface, file.c_str(), 1, depth, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0,
                              0) == DD_OK_FILE)
    return true;
  DDReleaseSurface(&m_sdSurface);
  LogPrintfBox("%s 読み込み失敗！", file.c_str());
  return false;
}

// The owner's position when the picture is set up decides where it goes;
// it then stays there on the screen.
void cPictureLayer::PlaceBeside(EventMessage& owner, int beside, int viewX, int viewY) {
  int l = 0, t = 0;
  owner.GetPosition(viewX, viewY, &l, &t);
  // c is the owner's horizontal centre.
  const int W = owner.m_nWidth, H = owner.m_nHeight, c = l + W / 2;
  const int w = m_nDrawnW, h = m_nDrawnH;
  int x = 0, y = 0;
  // Values 0 to 2 go above the owner and 3 to 5 below it, each group in the order centred,
  // quarter, three-quarter; 6 goes to the left and 7 to the right. For case 1 with l 100, W 400
  // and w 60, x becomes 170, held between l and the centred 270.
  switch (beside) {
    case 0:
    case 3:
      x = c - w / 2;
      break;
    case 1:
    case 4:
      x = std::min(std::max(l + W / 4 - w / 2, l), c - w / 2);
      break;
    case 2:
    case 5:
      x = l + 3 * (W / 4) - w / 2;
      // A three-quarter picture that would pass the owner's right edge is pulled back inside it,
      // but never left of the centred position.
      if (x + w > l + W) x = l + W - w;
      x = std::max(x, c - w / 2);
      break;
    case 6:
      x = l - w;
      break;
    case 7:
      x = l + W;
      break;
    default:
      break;
  }
  if (beside >= 0 && beside <= 2) y = t - h;
  if (beside >= 3 && beside <= 5) y = t + H;
  if (beside == 6 || beside == 7) y = t + H / 2 - h / 2;
  // Any other value leaves x and y at 0. The computed spot is added to the offsets from the
  // parameters, and the picture becomes a screen placement that stays on screen.
  m_Place.nPlacement = EVPLACE_SCREEN;
  m_Place.nCellX = m_Place.nCellY = 0;
  m_Place.nOffsetX += x;
  m_Place.nOffsetY += y;
  m_Place.bKeepOnScreen = 1;
  m_Place.bFollowScreen = 1;
  m_Place.bPositionFixed = 0;
}

void cPictureLayer::DrawPicture(SurfaceDesc* screen, int viewX, int viewY, int infoOn) {
  // Hidden when the toggle hides it while info is off, or when there is no image.
  if ((m_bHideWithToggle && !infoOn) || !m_sdSurface.lpDT) return;
  int x = 0, y = 0;
  GetPosition(viewX, viewY, &x, &y);
  const int w = m_sdSurface.nWidth, h = m_sdSurface.nHeight;
  if (!m_bTransformed) {
    DDBlt(screen, x, y, m_nDrawnW, m_nDrawnH, &m_sdSurface, 0, 0, 1);
    return;
  }
  // A flip starts the source rectangle at the far edge with a negative extent: a horizontally
  // flipped 64-wide image reads from x 64 with width -64.
  DDDrawTexture(screen, x, y, m_nDrawnW, m_nDrawnH, &m_sdSurface, m_bFlipH ? w : 0, m_bFlipV ? h : 0,
                m_bFlipH ? -w : w, m_bFlipV ? -h : h, 1);
}
