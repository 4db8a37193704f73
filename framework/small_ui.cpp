/*
 * Small wrappers for the quit prompt, the cursors and dialog item text; the text is read through a
 * fixed stack buffer.
 */
#include "framework/small_ui.h"

#include "platform/core/services.h"
#include "platform/ui/winuser.h"

int ConfirmExit(HWND owner, int english) {
  const char* text = english ? "Would you like to quit?\n" : "終了しますか？\n";
  const char* caption = english ? "End confirmation" : "終了確認";
  return MessageBoxA(owner, text, caption, MB_YESNO) == IDYES ? 1 : 0;
}

void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void SetArrowCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }

BOOL SetDlgItemTextStd(HWND dialog, int id, const std::string& text) {
  return SetDlgItemTextA(dialog, id, text.c_str());
}

UINT GetDlgItemTextStd(HWND dialog, int id, std::string* text, int maximum) {
  char buffer[kDlgItemTextBuffer];
  buffer[0] = '\0';
  // The read is capped at the buffer size. A maximum of zero or less reads nothing and gives an
  // empty text.
  int size = maximum < kDlgItemTextBuffer ? maximum : kDlgItemTextBuffer;
  UINT n = size > 0 ? GetDlgItemTextA(dialog, id, buffer, size) : 0;
  if (text) text->assign(buffer, n);
  return n;
}
