/*
 * Sets up the headless back end by installing the classic colours and the in-memory window
 * surfaces.
 */
#include "platform/display/headless_display.h"

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/window_surfaces.h"

namespace display {

HeadlessDisplay::HeadlessDisplay() {
  theme::InstallClassicColours();
  ui::InstallWindowSurfaces();
}

}  // namespace display
