/*
 * Builds the music-change dialog from two combos. The scene names go to parameter 0, and the
 * database's music, with "なし" first, goes to parameter 1. After the base handles a command, a play
 * click previews the combo's music.
 */
#include "editor/events/dlg_eact_changebgm.h"

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "editor/events/sound_preview.h"
#include "framework/name_lists.h"

namespace {

constexpr int kSceneCombo = 1311;
constexpr int kBgmCombo = 1235;
constexpr int kPlayButton = 1313;

}  // namespace

DLG_EACT_CHANGEBGM::DLG_EACT_CHANGEBGM(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_SHARED(resourceId, chooser) {
  MakeNameList(m_vBgmNames, g_Database.m_vBgm, "なし", 0, 1, 3, 0);
  AddCombo(kSceneCombo, 0, g_aSceneName, nullptr, 0);
  AddCombo(kBgmCombo, 1, nullptr, &m_vBgmNames, 0);
}

void DLG_EACT_CHANGEBGM::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_SHARED::OnCommand(wParam, lParam);
  // The m_hWnd check skips the preview once the base's handling has left no window.
  if (m_hWnd && LOWORD(wParam) == kPlayButton && HIWORD(wParam) == BN_CLICKED)
    PlayBgmPreview(m_vCombo, kBgmCombo);
}
