// The headless display: every top-level window keeps its pixels in memory
// (read them with snapshot.h); input comes only from the test harness.
#pragma once

#include "platform/display/display_backend.h"

namespace display {

class HeadlessDisplay : public DisplayBackend {
 public:
  // Installs the window surfaces as the paint back end.
  HeadlessDisplay();
  std::string Name() const override { return "headless"; }
};

}  // namespace display
