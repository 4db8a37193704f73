/*
 * At most one display back end runs at a time. It is chosen from the environment and arguments or
 * given as a kind, and a failed SDL start falls back to headless. Each fresh start installs the
 * window service. The running back end sits in a process-lifetime holder that StopDisplay empties,
 * and a process reset stops it unless it is headless.
 */
#include "platform/display/display.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/process_reset.h"
#include "platform/display/headless_display.h"
#include "platform/display/sdl_display_factory.h"
#include "platform/ui/window_service.h"

namespace display {

namespace {

std::unique_ptr<DisplayBackend>& Running() {
  // The holder is allocated and never freed, so it is never destroyed at exit.
  static std::unique_ptr<DisplayBackend>* running = new std::unique_ptr<DisplayBackend>();
  return *running;
}

bool& FellBack() {
  static bool fellBack = false;
  return fellBack;
}

// A variable that is set but empty counts as absent.
bool Named(const char* value) { return value && *value; }

}  // namespace

BackendKind ChooseBackendKind(const char* cvDisplay, const char* x11Display, const char* waylandDisplay,
                              bool headlessSwitch) {
  // The switch wins even over CV_DISPLAY set to "sdl".
  if (headlessSwitch) return BackendKind::kHeadless;
  if (cvDisplay && std::strcmp(cvDisplay, "headless") == 0) return BackendKind::kHeadless;
  if (cvDisplay && std::strcmp(cvDisplay, "sdl") == 0) return BackendKind::kSdl;
  // Example: nothing set except WAYLAND_DISPLAY gives SDL; nothing set at all gives headless.
  return Named(x11Display) || Named(waylandDisplay) ? BackendKind::kSdl : BackendKind::kHeadless;
}

bool HasHeadlessSwitch(int argc, char** argv) {
  // Index 0, the program name, is skipped, and a null argv gives false.
  for (int i = 1; i < argc && argv; ++i) {
    if (argv[i] && (std::strcmp(argv[i], "--headless") == 0 || std::strcmp(argv[i], "-headless") == 0))
      return true;
  }
  return false;
}

DisplayBackend& StartDisplay(int argc, char** argv) {
  // Once started, later calls return the running back end without reading the environment again.
  if (Running()) return *Running();
  return StartDisplay(ChooseBackendKind(std::getenv("CV_DISPLAY"), std::getenv("DISPLAY"),
                                        std::getenv("WAYLAND_DISPLAY"), HasHeadlessSwitch(argc, argv)));
}

DisplayBackend& StartDisplay(BackendKind kind) {
  if (Running()) return *Running();
  FellBack() = false;
  if (kind == BackendKind::kSdl) {
    Running() = MakeSdlDisplay();
    // Only an SDL start that returned null counts as falling back.
    FellBack() = !Running();
  }
  if (!Running()) Running() = std::make_unique<HeadlessDisplay>();
  // Error boxes are owned by the active window; a close of the main window
  // reaches it.
  ui::InstallWindowService();
  return *Running();
}

DisplayBackend* CurrentDisplay() { return Running().get(); }

// After StopDisplay this is false even if the flag was left set.
bool FellBackToHeadless() { return Running() && FellBack(); }

void StopDisplay() {
  if (!Running()) return;
  // Stop runs before reset so the back end can undo its installs while it still exists.
  Running()->Stop();
  Running().reset();
}

}  // namespace display

namespace {
// The headless back end stays: it holds nothing a test could leave behind.
const ProcessResetPart kResetDisplay(RESET_DISPLAY, [] {
  // With no back end running the cast yields null and StopDisplay returns at once.
  if (!dynamic_cast<display::HeadlessDisplay*>(display::CurrentDisplay())) display::StopDisplay();
});
}  // namespace
