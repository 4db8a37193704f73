/*
 * Builds the event palette window, clearing the shared palette selection when it is constructed,
 * and reports whether a template is selected.
 */
#include "editor/app/dlg_event.h"

#include "datamodel/stage_edit_state.h"

namespace {

constexpr int kEventPalette = 166;

}  // namespace

DLG_EVENT::DLG_EVENT(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kEventPalette, parent, 1, list) {
  g_StageEditState.m_nSelEntry = -1;
}

void DLG_EVENT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_bReady = 1;
}

int EventTemplateChosen() { return g_StageEditState.m_nSelEntry != -1 ? 1 : 0; }
