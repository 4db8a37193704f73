/*
 * Binds the sound action's p[0] to combo 1096, which lists the database's sound entries, and plays
 * the chosen sound whenever the user changes the selection.
 */
#include "editor/events/dlg_eact_playsound.h"

#include "datamodel/database.h"
#include "editor/events/sound_preview.h"
#include "framework/name_lists.h"

namespace {

constexpr int kSoundCombo = 1096;

}  // namespace

DLG_EACT_PLAYSOUND::DLG_EACT_PLAYSOUND(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_SHARED(resourceId, chooser) {
  if (m_bNewAction) Param(0) = 1;
  MakeNameList(m_vSoundNames, g_Database.m_vSound, nullptr, 1, 1, 3, 0);
  AddCombo(kSoundCombo, 0, nullptr, &m_vSoundNames, 1);
}

void DLG_EACT_PLAYSOUND::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_SHARED::OnCommand(wParam, lParam);
  // The base runs first; the preview waits until the dialog is ready and still has its window.
  if (m_bReady && m_hWnd && LOWORD(wParam) == kSoundCombo && HIWORD(wParam) == CBN_SELCHANGE)
    PlaySoundPreview(m_vCombo, kSoundCombo);
}
