/*
 * Keeps the installed sink in a process-wide atomic pointer and gives the default answers for a
 * sink's optional hooks. Current falls back to the headless sink while nothing is installed.
 */
#include "platform/d3d/presentation_sink.h"

#include <atomic>

#include "platform/d3d/headless_present_sink.h"

namespace {

std::atomic<PresentationSink*>& Installed() {
  // Being a function-local static, the pointer is set up on first use, whatever order files
  // initialise in.
  static std::atomic<PresentationSink*> sink{nullptr};
  return sink;
}

}  // namespace

SIZE PresentationSink::ClientSize(HWND) { return SIZE{640, 480}; }

// A desktop at 60 Hz, so the engine keeps vertical sync in window mode.
D3DDISPLAYMODE PresentationSink::DisplayMode() { return D3DDISPLAYMODE{1920, 1080, 60, D3DFMT_X8R8G8B8}; }

void PresentationSink::DeviceWindowMode(HWND, BOOL) {}

PresentationSink& PresentationSink::Current() {
  PresentationSink* sink = Installed().load();
  return sink ? *sink : HeadlessPresentSink::Instance();
}

// Storing null sends Current back to the headless sink.
void PresentationSink::Install(PresentationSink* sink) { Installed() = sink; }
