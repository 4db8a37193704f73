/*
 * Plays a menu sound by sending its number as the WPARAM of WM_USER+4 to the main window.
 */
#include "game/scenes/system_sound.h"

#include "platform/core/program.h"
#include "platform/ui/winuser.h"

void PlaySystemSound(int n) { SendMessageA(g_hMainWnd, WM_USER + 4, static_cast<WPARAM>(n), 0); }
