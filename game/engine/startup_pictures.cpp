/*
 * Starts the drawing engine at 640 x 480 on the game's surface table g_Surfaces and image table
 * g_ImageTable, then loads the pictures listed in g_aStartupImageSlots. StartDrawing must run
 * first, because loading fills the surfaces the engine set up. After loading, the window picture
 * is tinted with the system's starting window colour, brightness and alpha, and the grey map
 * character sheet is made.
 */
#include "game/engine/startup_pictures.h"

#include "datamodel/system.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_surface.h"
#include "game/engine/image_table.h"
#include "game/engine/window_tint.h"

namespace {

WindowTint StartingWindowTint() {
  return WindowTint{static_cast<WORD>(g_System.m_sInitWindowColor), static_cast<WORD>(g_System.m_sInitWindowBright),
                    static_cast<BYTE>(g_System.m_sInitWindowAlpha)};
}

}  // namespace

bool StartDrawing(HWND hwnd, int colorBits, int vsync, int windowed) {
  if (!DDInit(1, hwnd, 640, 480, colorBits, vsync, windowed, 1, 60, vsync, g_Surfaces, g_ImageTable.data(),
              kImageSlotCount))
    return false;
  DDSetTextureFailureText("テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。");
  // Starting at IMG_CHARACTER + 1 and stepping by 2 below IMG_WORLDMAPCHIP, each of these slots is
  // set as an alias of the slot before it, so draws from it use that slot's picture.
  for (int slot = IMG_CHARACTER + 1; slot < IMG_WORLDMAPCHIP; slot += 2)
    DDSetAlias(&g_Surfaces[slot], &g_Surfaces[slot - 1]);
  return true;
}

bool LoadStartupPictures() {
  // The count comes from the array's size, so adding a slot to the table needs no change here.
  const int count = static_cast<int>(sizeof g_aStartupImageSlots / sizeof g_aStartupImageSlots[0]);
  if (!DDLoadImage(g_Surfaces, g_aStartupImageSlots, count)) return false;
  TintWindowPictureAll(StartingWindowTint());
  MakeGreyMapChara(&g_Surfaces[IMG_MAPCHARA_GREY]);
  return true;
}
