// The standard small tool-bar image strip (cut, copy, paste, undo, redo,
// delete, new, open, save, print preview, properties, help, find, replace,
// print), drawn by our own code.
#pragma once

#include <cstdint>

#include "platform/gdi/wingdi.h"
#include "platform/ui/commctrl.h"

// Size of one tool-bar image.
inline constexpr int kToolImageWidth = 16;
inline constexpr int kToolImageHeight = 15;
// The colour that stays transparent in tool-bar images (the classic light
// grey of 16-colour tool-bar bitmaps).
inline constexpr COLORREF kToolImageKey = RGB(192, 192, 192);

// A new 32-bit bitmap of the kStdImageCount standard images side by side,
// with kToolImageKey where nothing is drawn. The caller deletes it.
HBITMAP CreateStandardToolbarStrip();
