// Making the SDL back end without exposing SDL (its code stays in
// sdl_display.cpp).
#pragma once

#include <memory>

#include "platform/display/display_backend.h"

namespace display {

// Initialises SDL video and returns the SDL back end; null when no display
// can be opened.
std::unique_ptr<DisplayBackend> MakeSdlDisplay();

}  // namespace display
