// Cursors on an SDL display: the standard shapes (IDC_ARROW, IDC_WAIT, ...)
// as SDL system cursors, and the cursor's display count.
#pragma once

#include "platform/ui/winuser.h"

namespace display {

class SdlCursorService : public CursorService {
 public:
  // A standard cursor's handle is its resource number; others get the arrow.
  HCURSOR Load(HINSTANCE instance, LPCSTR name) override;
  HCURSOR Set(HCURSOR cursor) override;
  int Show(BOOL show) override;
  // Frees the SDL cursors (before SDL video stops).
  void Release();

 private:
  HCURSOR current_ = nullptr;
  int count_ = 0;
  void* cursors_[12] = {};  // SDL_Cursor* by SDL_SystemCursor
};

}  // namespace display
