/*
 * Fades the frame to or from black with a full-screen black quad whose alpha follows the sine of a
 * per-fade angle. Each call draws one step and then advances that fade's angle, so the caller
 * repeats it every frame until it returns true.
 */
#include "game/engine/fade.h"

#include <cmath>

#include "game/engine/dd_device.h"
#include "game/engine/dd_quad.h"
#include "platform/core/process_reset.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double g_dFadeOutAngle = 90.0;
double g_dFadeInAngle = 0.0;

void ResetFadeAngles() {
  g_dFadeOutAngle = 90.0;
  g_dFadeInAngle = 0.0;
}

const ProcessResetPart kReset(RESET_PROGRAMS, ResetFadeAngles);

// The overlay quad over the whole screen through the back buffer's own
// vertex buffer; false when the scene or the target cannot be set.
bool DrawOverlay(DWORD color) {
  if (!lpDevice || !lpDTCon) return false;
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  if (!screen->lpDT) return false;
  DDVertex quad[4];
  DDMakeQuad(quad, 0, 0, screen->nWidth, screen->nHeight, nullptr, 0, 0, 0, 0, color);
  if (!DDWriteQuad(screen->lpDT->lpVertexBuffer, quad)) return true;
  // Stage 0 outputs the vertex colour and alpha alone, so a texture still bound from earlier
  // drawing does not tint the overlay.
  lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  if (!DDBeginScene() || !DDSetRenderTarget(screen)) return false;
  lpDevice->SetStreamSource(0, screen->lpDT->lpVertexBuffer, 0, sizeof(DDVertex));
  lpDevice->SetFVF(kDDVertexFvf);
  lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  DDRestoreRenderTarget();
  return true;
}

}  // namespace

DWORD FadeOverlayColor(double angle) {
  // Angle 90 gives f = 255 and alpha 0, and angle 0 gives alpha 255; angle 30 gives trunc(127.5) =
  // 127, so alpha is 128.
  const int f = static_cast<int>(std::sin(angle * kPi / 180.0) * 255.0);
  return static_cast<DWORD>(255 - f) << 24;
}

bool DDFadeOut(int speed) {
  if (!DrawOverlay(FadeOverlayColor(g_dFadeOutAngle))) return false;
  // With speed 30 the calls draw 90, 60, 30 and then 0, and only that fourth call returns true; a
  // failed draw leaves the angle as it was.
  if (g_dFadeOutAngle <= 0.0) {
    g_dFadeOutAngle = 90.0;
    return true;
  }
  g_dFadeOutAngle -= speed;
  if (g_dFadeOutAngle < 0.0) g_dFadeOutAngle = 0.0;
  return false;
}

bool DDFadeIn(int speed) {
  if (!DrawOverlay(FadeOverlayColor(g_dFadeInAngle))) return false;
  if (g_dFadeInAngle >= 90.0) {
    g_dFadeInAngle = 0.0;
    return true;
  }
  g_dFadeInAngle += speed;
  if (g_dFadeInAngle > 90.0) g_dFadeInAngle = 90.0;
  return false;
}
