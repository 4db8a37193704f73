/*
 * Builds the event editor window; for command 1006 in mode 0 only, it records an undo snapshot
 * before the modal handling runs.
 */
#include "editor/app/dlg_event_set.h"

#include "editor/app/dlg_main.h"

namespace {

constexpr int kEventEditor = 167;

}  // namespace

DLG_EVENT_SET::DLG_EVENT_SET(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kEventEditor, parent, 1, list) {}

void DLG_EVENT_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 1006 && m_nEventEditMode == 0) PushUndoSnapshot();
  ModalOnCommand(wParam, lParam);
}
