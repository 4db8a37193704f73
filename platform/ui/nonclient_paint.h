// The non-client area of windows in the classic look: frames and borders,
// the caption with its buttons (active and inactive), the menu bar and the
// client edges; and where a screen point falls in it.
#pragma once

#include "platform/ui/winuser.h"

// Non-client hit-test codes beyond winuser.h's.
#ifndef HTSYSMENU
#define HTSYSMENU 3
#define HTMENU 5
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20
#endif

namespace ui {

// True when the window has a frame, caption, menu bar or edge to paint.
bool HasNonClientArea(HWND window);
// Paints the window's non-client area into its window DC; active picks the
// caption colours. Does nothing without a drawing back end.
void PaintNonClient(HWND window, bool active);

// Which part of the window a screen point is on (HTCLIENT, HTCAPTION,
// HTCLOSE, HTMINBUTTON, HTMAXBUTTON, HTMENU, HTLEFT ... HTBOTTOMRIGHT for a
// sizing frame, HTBORDER, HTNOWHERE outside).
int NonClientHitTest(HWND window, POINT screen);

// The menu-bar item under a screen point (its position), or -1.
int MenuBarItemAt(HWND window, POINT screen);
// The screen rectangle of a menu-bar item; false when there is none.
bool MenuBarItemRect(HWND window, int position, RECT* rect);
// Lights a menu-bar item (-1: none) in the highlight colours and repaints
// the bar; the lit item, or -1.
void SetMenuBarLit(HWND window, int position);
int MenuBarLit(HWND window);

// The caption font: the dialog font in bold (shared, never deleted).
HFONT CaptionFont();

}  // namespace ui
