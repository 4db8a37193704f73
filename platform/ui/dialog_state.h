// What the dialog manager keeps for each dialog window.
#pragma once

#include <vector>

#include "platform/ui/winuser.h"

namespace ui {

struct DialogState {
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HWND savedFocus = nullptr;
  UINT defId = 0;              // set by DM_SETDEFID; 0: look for a default push button
  std::vector<HWND> disabled;  // the windows a running modal dialog disabled
};

// The modal dialog whose loop runs innermost on the calling thread, or null.
HWND InnermostModal();

// How many modal dialog loops (boxes, choosers, dialogs) have started and
// ended in the process (an end: a question answered). Safe to read in a
// signal's context.
unsigned ModalLoopsStarted();
unsigned ModalLoopsEnded();

// The dialog state of a dialog window, or null.
DialogState* FindDialogState(HWND dialog);

// Control messages the dialog manager sends (values of commctrl.h).
inline constexpr UINT kBmGetCheck = 0x00F0;
inline constexpr UINT kBmSetCheck = 0x00F1;
inline constexpr UINT kBmClick = 0x00F5;
inline constexpr UINT kEmSetSel = 0x00B1;
inline constexpr UINT kBnClicked = 0;

}  // namespace ui
