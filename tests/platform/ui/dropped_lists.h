// Every drop-down list of a dialog driven as a person drives it, the input
// fed as the SDL back end feeds it (ui::DeliverKey, ui::DeliverMouse):
// dropped by a click, an arrow and Return choose the item beside and close
// the list only; dropped again, Escape closes it and keeps the choice. The
// dialog stays open throughout.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/input_translation.h"

namespace dropped_lists {

using Pump = std::function<void()>;

inline void Key(int key, const Pump& pump) {
  for (bool down : {true, false}) {
    ui::KeyInput input;
    input.virtualKey = key;
    input.down = down;
    input.extended = ui::IsExtendedKey(key);
    input.modifiers = ui::HeldModifiers(key, down);
    ui::DeliverKey(input);
    pump();
  }
}

inline void Click(HWND window, int x, int y, const Pump& pump) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  for (ui::MouseAction action : {ui::MouseAction::kDown, ui::MouseAction::kUp}) {
    ui::MouseInput input;
    input.action = action;
    input.screen = at;
    ui::DeliverMouse(input);
    pump();
  }
}

// The drop-down lists of window and of the dialogs inside it, in order.
inline void Collect(HWND window, std::vector<HWND>& lists) {
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(c, name, sizeof name);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
    if (std::string(name) == "ComboBox" && (style & 3) == CBS_DROPDOWNLIST) lists.push_back(c);
    Collect(c, lists);
  }
}

// "" when every shown list of dialog behaved, else what went wrong, by
// control id; count gets the lists tried.
inline std::string Check(HWND dialog, const Pump& pump, int* count = nullptr) {
  std::vector<HWND> lists;
  Collect(dialog, lists);
  std::string wrong;
  auto open = [&] { return IsWindow(dialog) && IsWindowVisible(dialog); };
  auto dropped = [](HWND list) { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0; };
  for (HWND list : lists) {
    const LRESULT items = SendMessageA(list, CB_GETCOUNT, 0, 0);
    if (!IsWindowVisible(list) || !IsWindowEnabled(list) || items < 1) continue;
    if (count) ++*count;
    const std::string name = "list " + std::to_string(GetDlgCtrlID(list)) + ": ";
    // Down, or Up from the last item: another item whenever there is one.
    const LRESULT from = SendMessageA(list, CB_GETCURSEL, 0, 0);
    const bool down = from + 1 < items;
    const LRESULT next = down ? from + 1 : std::max<LRESULT>(from - 1, 0);
    Click(list, 8, 4, pump);
    if (!dropped(list)) {
      wrong += name + "a click dropped nothing; ";
      continue;
    }
    Key(down ? VK_DOWN : VK_UP, pump);
    Key(VK_RETURN, pump);
    if (!open()) return wrong + name + "Return in the dropped list closed the dialog";
    if (dropped(list)) wrong += name + "Return left it dropped; ";
    if (SendMessageA(list, CB_GETCURSEL, 0, 0) != next) wrong += name + "an arrow and Return chose another item; ";
    Click(list, 8, 4, pump);
    Key(VK_ESCAPE, pump);
    if (!open()) return wrong + name + "Escape in the dropped list closed the dialog";
    if (dropped(list)) wrong += name + "Escape left it dropped; ";
    if (SendMessageA(list, CB_GETCURSEL, 0, 0) != next) wrong += name + "Escape changed the choice; ";
  }
  return wrong;
}

}  // namespace dropped_lists
