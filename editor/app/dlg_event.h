// The event palette (resource 166): a plain window with no template chosen
// until the palette with its template list is built.
#pragma once

#include "datamodel/containers.h"
#include "datamodel/event.h"
#include "framework/dlg_base.h"

class DLG_EVENT : public DLG_BASE<DLG_EVENT> {
 public:
  // Leaves no palette template chosen (PltNum -1).
  DLG_EVENT(DLG_CLASS* parent, WindowList* list);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The template list's clipboard; the stage editor's cut and copy fill it too.
  VECTOR_CLASS<cEvent> m_vListClip;
};

// 1 when the event palette has a template chosen to place.
int EventTemplateChosen();
