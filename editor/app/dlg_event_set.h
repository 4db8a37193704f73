// The event editor (resource 167): OK and Cancel only until the editor with
// its pages and actions is built. It edits g_StageEditState.m_lpEditEvent.
#pragma once

#include "framework/dlg_base.h"

class DLG_EVENT_SET : public DLG_BASE<DLG_EVENT_SET> {
 public:
  DLG_EVENT_SET(DLG_CLASS* parent, WindowList* list);
  // OK of a stage event takes an undo snapshot first.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // 0 a stage event or a palette template, 1 the initial event.
  int m_nEventEditMode = 0;
};
