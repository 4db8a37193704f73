// Small user-interface helpers shared by both programs.
#pragma once

#include <string>

#include "platform/core/win32.h"

// Asks whether to quit (Yes/No); english selects the English texts. 1 on Yes.
int ConfirmExit(HWND owner, int english);
// The hourglass and the arrow cursor.
void SetWaitCursor();
void SetArrowCursor();

// Bytes of the buffer GetDlgItemTextStd reads through.
inline constexpr int kDlgItemTextBuffer = 4196;
// Sets the text of a dialog item; FALSE when there is no such item.
BOOL SetDlgItemTextStd(HWND dialog, int id, const std::string& text);
// Reads the text of a dialog item into *text, at most maximum - 1 bytes
// (maximum is capped at kDlgItemTextBuffer). Returns the bytes read; an
// absent item gives an empty text.
UINT GetDlgItemTextStd(HWND dialog, int id, std::string* text, int maximum);
