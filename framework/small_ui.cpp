#include "framework/small_ui.h"

#include "platform/core/services.h"

int ConfirmExit(HWND owner, int english) {
  const char* text = english ? "Would you like to quit?\n" : "終了しますか？\n";
  const char* caption = english ? "End confirmation" : "終了確認";
  return MessageBoxA(owner, text, caption, MB_YESNO) == IDYES ? 1 : 0;
}

void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void SetArrowCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }
