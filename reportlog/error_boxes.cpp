/*
 * Error and message boxes go through DDMesBox when the engine is full screen, and through a plain
 * MessageBoxA otherwise. The exit helpers show a box and then ask the main window to close.
 */
#include <cstdarg>
#include <cstdio>
#include <string>

#include "reportlog/dd_message_box.h"
#include "reportlog/report_log.h"
#include "platform/core/program.h"
#include "platform/core/services.h"

namespace {

bool EngineFullScreen() {
  DrawingEngineHooks* hooks = GetDrawingEngineHooks();
  return hooks && hooks->IsFullScreen();
}

}  // namespace

int ErrorBox(const char* text, const char* caption, UINT type) {
  // In full screen, the result is DDMesBox's 1 or 0, not the button that was pressed.
  if (EngineFullScreen()) return DDMesBox(text, caption, type);
  // With no engine, the box is owned by the window service's active window.
  return MessageBoxA(GetWindowService().ActiveWindow(), text, caption, type);
}

int ShowMessage(HWND owner, const char* text, const char* caption, UINT type) {
  if (EngineFullScreen()) return DDMesBox(text, caption, type);
  return MessageBoxA(owner, text, caption, type);
}

int ErrorBoxText(const char* text) { return ErrorBox(text, "エラー", MB_OK); }

int ErrorBoxPrintf(const char* format, ...) {
  // vsnprintf cuts longer text to 4195 bytes plus the terminator.
  char buffer[4196];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  return ErrorBox(buffer, "エラー", MB_OK);
}

void OutOfMemoryExit() {
  ErrorBoxText("メモリが不足しています！");
  CloseMainWindow(MAINWND_POST_CLOSE);
}

void ResourceShortageExit() {
  ECMSP("システムリソース不足です！");
  // Shown in a real box too: the error-context log above is switched off.
  ErrorBoxText("システムリソース不足です！");
  MessageBeep(MB_OK);
  CloseMainWindow(MAINWND_POST_CLOSE);
}
