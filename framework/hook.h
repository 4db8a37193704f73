// The keyboard hook of the dialogs: copies the keys of the active dialog to
// it before the dialog manager sees them. One hook object per dialog and per
// property sheet; one hook for the user-interface thread.
#pragma once

#include "platform/ui/winuser.h"

// A key copied by the hook that the dialog manager must not see.
#define WM_HOOKKEY (WM_USER + 1000)

class cHook {
 public:
  cHook() = default;
  virtual ~cHook() = default;

  // Marks window with this hook object and installs the thread's hook once;
  // 1 when a hook exists afterwards.
  int Install(HWND window, int modeless, int spare);
  // Keys copied as WM_HOOKKEY: space, the arrows, Delete and F1 to F8.
  static int IsForwardedKey(int virtualKey);
  // 1 while Ctrl is held, as the hook saw it.
  static int IsCtrlHeld();
  // Removes the thread's hook and clears the Ctrl flag (tests).
  static void UninstallForTests();

  HWND m_hWnd = nullptr;
  int m_bModeless = 0;
  int m_nSpare = 0;

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM key, LPARAM lParam);
};
