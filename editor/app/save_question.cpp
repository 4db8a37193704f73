#include "editor/app/save_question.h"

#include "platform/display/host_quit.h"
#include "platform/ui/dialog_state.h"
#include "reportlog/report_log.h"

int SaveQuestion::Ask(HWND owner, int which, const char* text) {
  m_hOwner = owner;
  m_nOpen = which;
  m_bTaken = 0;
  const int answer = ShowMessage(owner, text, "保存確認", MB_YESNOCANCEL);
  m_nOpen = 0;
  if (!m_bTaken) return answer;
  m_bTaken = 0;
  return kAnswerTaken;
}

int SaveQuestion::TakeAnswer() {
  // The end runs inside the box's loop: the box is the innermost one (when
  // it is not, the end cannot wait for it and is refused).
  HWND box = ui::InnermostModal();
  if (!m_nOpen || !box || GetWindow(box, GW_OWNER) != m_hOwner) return IDCANCEL;
  m_bTaken = 1;
  SetForegroundWindow(box);
  ui::DialogState* state = nullptr;
  while ((state = ui::FindDialogState(box)) && !state->ended) {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (!IsDialogMessageA(box, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  state = ui::FindDialogState(box);
  if (!state || !state->ended || state->result <= 0) return IDCANCEL;
  // Answered: a signal now waits for what the answer starts (a save).
  display::CountTakenAnswer();
  return static_cast<int>(state->result);
}
