// The menus' system sounds, played by the main window.
#pragma once

// System sound numbers the menus use.
enum SystemSoundNumber {
  SE_CURSOR = 0,
  SE_DECIDE = 1,
  SE_CANCEL = 2,
  SE_BUZZER = 3,
};

// Asks the main window to play system sound n (WM_USER+4).
void PlaySystemSound(int n);
