/*
 * Answers the core layer's WindowService through the window API: the active window comes from
 * GetActiveWindow, and the main window is closed by DestroyWindow or by posting WM_CLOSE.
 */
#include "platform/ui/window_service.h"

#include "platform/core/services.h"
#include "platform/ui/winuser.h"

namespace {

class UiWindowService : public WindowService {
 public:
  HWND ActiveWindow() override { return GetActiveWindow(); }
  void CloseMainWindow(HWND window, MainWindowClose how) override {
    if (how == MAINWND_DESTROY) {
      DestroyWindow(window);
    } else {
      PostMessageA(window, WM_CLOSE, 0, 0);
    }
  }
};

}  // namespace

void ui::InstallWindowService() {
  static UiWindowService* service = new UiWindowService();
  SetWindowService(service);
}
