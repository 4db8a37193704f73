// A window's 保存確認 boxes (はい, いいえ, キャンセル) that the session's end
// does not ask again: when the end comes while one of them runs, the end
// brings that box to the front, waits for its answer and acts on it, and
// the command that asked goes no further.
#pragma once

#include "platform/ui/winuser.h"

class SaveQuestion {
 public:
  // What Ask returns when the session's end took the box's answer.
  static constexpr int kAnswerTaken = -1;

  // Asks text over owner as the open question (which, nonzero, tells the
  // asker's questions apart); the box's answer, or kAnswerTaken.
  int Ask(HWND owner, int which, const char* text);
  // The question whose box runs, 0 none.
  int Open() const { return m_nOpen; }
  // For the session's end, inside the open box's loop: the box's answer
  // once given (IDCANCEL when the box is not the innermost loop, so the end
  // cannot wait for it).
  int TakeAnswer();

 private:
  HWND m_hOwner = nullptr;
  int m_nOpen = 0;
  int m_bTaken = 0;
};
