/*
 * Builds shared parts of the map windows. Button and Separator fill TBBUTTON records.
 * EnableMenuCommand greys or enables a menu item by command id. AttachMapView makes sure the view
 * picture and both scroll bars exist, creating any the template lacks. It then attaches the
 * window's view wrapper, and each scroll wrapper that is not already in the window's control list.
 */
#include "editor/app/map_window_parts.h"

#include <algorithm>

namespace map_window {
namespace {

// The dialog's control, made when its template has none.
HWND EnsureChild(HWND dialog, int id, const char* cls, DWORD style) {
  // A control already in the dialog template is reused.
  if (HWND found = GetDlgItem(dialog, id)) return found;
  // The new control is a visible 1 by 1 child at the origin, with id as its control id.
  return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 1, 1, dialog,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

}  // namespace

TBBUTTON Button(int image, int command, BYTE style) {
  TBBUTTON button{};
  button.iBitmap = image;
  button.idCommand = command;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = style;
  return button;
}

// A separator has image 0 and command 0.
TBBUTTON Separator() { return Button(0, 0, TBSTYLE_SEP); }

void EnableMenuCommand(HMENU menu, int id, int enable) {
  EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void AttachMapView(DLG_CLASS& window) {
  HWND hwnd = window.GetHwnd();
  EnsureChild(hwnd, kMapPicture, WC_STATICA, SS_BLACKFRAME);
  EnsureChild(hwnd, kMapHScroll, WC_SCROLLBARA, SBS_HORZ);
  EnsureChild(hwnd, kMapVScroll, WC_SCROLLBARA, SBS_VERT);
  window.m_View.Attach(&window, PictureSetup{kMapPicture, 0, 0, -1, -1});
  window.AddCtrl(&window.m_View);
  const auto attached = [&window](const CTRL_CLASS* c) {
    return std::find(window.Ctrls().begin(), window.Ctrls().end(), c) != window.Ctrls().end();
  };
  // Skipped when the base has already attached this bar, so it is never added to the control list
  // twice.
  if (!attached(&window.m_HScroll)) {
    window.m_HScrollSetup.nId = kMapHScroll;
    window.m_HScroll.Attach(&window, window.m_HScrollSetup);
    window.AddCtrl(&window.m_HScroll);
  }
  if (!attached(&window.m_VScroll)) {
    window.m_VScrollSetup.nId = kMapVScroll;
    window.m_VScroll.Attach(&window, window.m_VScrollSetup);
    window.AddCtrl(&window.m_VScroll);
  }
}

}  // namespace map_window
