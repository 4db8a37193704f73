// Small user-interface helpers shared by both programs.
#pragma once

#include "platform/core/win32.h"

// Asks whether to quit (Yes/No); english selects the English texts. 1 on Yes.
int ConfirmExit(HWND owner, int english);
// The hourglass and the arrow cursor.
void SetWaitCursor();
void SetArrowCursor();
