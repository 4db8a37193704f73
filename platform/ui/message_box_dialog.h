// The real message box: a modal dialog with the icon, the text and the
// buttons of the box type (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL,
// MB_RETRYCANCEL, MB_ABORTRETRYIGNORE), built by the dialog manager. The
// display back end installs it as the MessageBoxService when a person
// answers the boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/winuser.h"

namespace ui {

class MessageBoxDialog : public MessageBoxService {
 public:
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
};

// The buttons of a box type, in order (IDOK, IDCANCEL, IDYES, ...).
std::vector<int> MessageBoxButtons(UINT type);
// The answer of a box closed with Escape or its close box: IDCANCEL when it
// has a Cancel button, IDOK for MB_OK, 0 (not closable) otherwise.
int MessageBoxEscapeAnswer(UINT type);
// The dialog control id of the box's text (its icon is kMessageBoxIconId).
inline constexpr int kMessageBoxTextId = 0xFFFF;
inline constexpr int kMessageBoxIconId = 0x0014;

}  // namespace ui
