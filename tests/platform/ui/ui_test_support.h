// Helpers shared by the window-system tests: a recording window class and
// dialog templates built in memory.
#pragma once

#include <string>
#include <vector>

#include "platform/res/resource_formats.h"
#include "platform/ui/harness.h"

namespace uitest {

// Every message a "Recorder" window gets: (window, message, wParam).
struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen>& Log();
// Registers the "Recorder" class once (its procedure logs, then DefWindowProcA).
void RegisterRecorder();
HWND MakeRecorder(HWND parent = nullptr, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int id = 0);
// Messages of one kind from the log, in order.
std::vector<Seen> Only(UINT message);

// A dialog template: caption, size in dialog units, items.
res::DialogItem Item(const char* cls, const char* text, uint32_t id, uint32_t style, int x, int y, int cx,
                     int cy);
std::vector<uint8_t> Template(const std::vector<res::DialogItem>& items,
                              uint32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                               WS_VISIBLE);

}  // namespace uitest
