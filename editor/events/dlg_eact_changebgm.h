// The music-change action (kind 15): the scene and the music it plays from
// then on, "なし" being entry 0; "再生" previews the chosen music and the
// preview goes on after the dialog closes.
#pragma once

#include <string>

#include "editor/events/dlg_eact_shared.h"

class DLG_EACT_CHANGEBGM : public DLG_EACT_SHARED<DLG_EACT_CHANGEBGM> {
 public:
  // A new action keeps its zeros: "タイトル" and "なし".
  DLG_EACT_CHANGEBGM(int resourceId, DLG_EVENTACT* chooser);
  // "再生" plays the chosen music; OK and Cancel as the base.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // "なし", then music entries 1 .. count - 1.
  VECTOR_CLASS<std::string> m_vBgmNames;
};
