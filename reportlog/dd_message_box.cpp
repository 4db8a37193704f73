/*
 * Keeps the drawing engine's hooks in one atomic pointer. DDMesBox brackets a message box with the
 * engine's dialog-box mode so the box can show over a full-screen device.
 */
#include "reportlog/dd_message_box.h"

#include <atomic>

#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"
#include "platform/core/services.h"

namespace {
std::atomic<DrawingEngineHooks*> g_hooks{nullptr};
}  // namespace

void SetDrawingEngineHooks(DrawingEngineHooks* hooks) { g_hooks.store(hooks); }

DrawingEngineHooks* GetDrawingEngineHooks() { return g_hooks.load(); }

int SetDialogBoxMode(int on) {
  DrawingEngineHooks* hooks = g_hooks.load();
  // With no engine or in window mode, this gives 1, so DDMesBox shows a plain box.
  if (!hooks || !hooks->IsFullScreen()) return 1;
  return hooks->SetDialogBoxMode(on);
}

void DDEndSceneIfOpen() {
  if (DrawingEngineHooks* hooks = g_hooks.load()) hooks->EndSceneIfOpen();
}

int DDMesBox(const char* text, const char* caption, UINT type) {
  // When the switch fails, it is logged and no box is shown.
  if (!SetDialogBoxMode(1)) {
    ECSP("DDMesBox 失敗! %s, %s", text, caption);
    return 0;
  }
  DrawingEngineHooks* hooks = g_hooks.load();
  MessageBoxA(hooks ? hooks->DisplayWindow() : nullptr, text, caption, type);
  SetDialogBoxMode(0);
  return 1;
}

namespace {
// A process reset clears the hooks.
const ProcessResetPart kResetHooks(RESET_REPORTLOG, [] { g_hooks.store(nullptr); });
}  // namespace
