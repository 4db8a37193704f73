// Choosing and starting the display back end. Programs call StartDisplay
// once, early, on the thread that will own their windows; they never call
// SDL themselves.
#pragma once

#include <string>

#include "platform/display/display_backend.h"

namespace display {

enum class BackendKind { kHeadless, kSdl };

// The rule: headless when CV_DISPLAY is "headless" or a headless switch was
// given, when CV_DISPLAY is "sdl" the real one; otherwise the real one only
// when a display server is named (DISPLAY or WAYLAND_DISPLAY).
BackendKind ChooseBackendKind(const char* cvDisplay, const char* x11Display, const char* waylandDisplay,
                              bool headlessSwitch);
// True when an argument asks for the headless display ("--headless" or "-headless").
bool HasHeadlessSwitch(int argc, char** argv);

// Chooses from the environment and the arguments, and starts the back end;
// an SDL back end that cannot start falls back to headless. Calling it
// again returns the running back end.
DisplayBackend& StartDisplay(int argc = 0, char** argv = nullptr);
// Starts the given kind (tests force headless this way).
DisplayBackend& StartDisplay(BackendKind kind);
// The running back end, or null.
DisplayBackend* CurrentDisplay();
// True when a real display was asked for (by the rule above or by kind)
// but could not be opened, so the headless one runs instead; the program
// says so in its report log.
bool FellBackToHeadless();
// Stops and forgets the running back end.
void StopDisplay();

}  // namespace display
