#include "platform/display/close_requests.h"

#include "platform/ui/focus_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_table.h"

namespace display {

CloseRoute RouteCloseRequest(HWND window) {
  HWND root = ui::RootOf(window);
  auto record = ui::PeekWindowRecord(root);
  if (!record || record->destroying) return {};
  if (!ui::IsInputBlocked(root)) return {CloseRoute::kClose, root};
  // The window whose activation a click on the blocked one gives.
  HWND holder = ui::PopupToActivate(root);
  if (!holder) return {};
  return {CloseRoute::kForward, holder};
}

void RequestClose(HWND window, void (*broughtForward)(HWND)) {
  // Served where the thread serves other threads' sends: a request that
  // comes while the first one's question is open is decided inside that
  // question's loop, with the window it blocks.
  ui::QueueCall(ui::CurrentQueue(), [window, broughtForward] {
    const CloseRoute route = RouteCloseRequest(window);
    switch (route.kind) {
      case CloseRoute::kClose:
        SendMessageA(route.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      case CloseRoute::kForward:
        ui::LeaveBackground();  // the desktop brings the program to the front, as a click does
        SetActiveWindow(route.window);
        if (broughtForward) broughtForward(route.window);
        break;
      case CloseRoute::kNothing:
        break;
    }
  });
}

}  // namespace display
