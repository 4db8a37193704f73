// The sound-effect action (kind 14): one combo of the database's sound
// effects; choosing a row plays it.
#pragma once

#include <string>

#include "editor/events/dlg_eact_shared.h"

class DLG_EACT_PLAYSOUND : public DLG_EACT_SHARED<DLG_EACT_PLAYSOUND> {
 public:
  // A new action opens on sound entry 1.
  DLG_EACT_PLAYSOUND(int resourceId, DLG_EVENTACT* chooser);
  // Plays the sound chosen in the combo; OK and Cancel as the base.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Sound entries 1 .. count - 1.
  VECTOR_CLASS<std::string> m_vSoundNames;
};
