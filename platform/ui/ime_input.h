// The input method: per-window composition text and how committed text
// reaches the window (WM_IME_COMPOSITION, WM_IME_CHAR, then WM_CHAR bytes).
#pragma once

#include <string>

#include "platform/ui/winuser.h"

namespace ui {

// Sets the text being composed in the window (empty: no composition) and
// sends WM_IME_STARTCOMPOSITION / WM_IME_COMPOSITION(GCS_COMPSTR).
void ImeSetComposition(HWND window, const std::string& text);
// Commits the window's composition: WM_IME_COMPOSITION(GCS_RESULTSTR),
// WM_IME_ENDCOMPOSITION; the default handling then posts the characters.
void ImeCommit(HWND window);
// A key taken from the queue while the focus window composes: Enter commits
// the composition and reaches the window as VK_PROCESSKEY.
void ImeFilterKey(MSG* msg);
// DefWindowProcA's handling of WM_IME_COMPOSITION and WM_IME_CHAR.
LRESULT DefaultImeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ui
