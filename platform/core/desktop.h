// The desktop every program sees: one 1024 x 768 screen in 32-bit colour at
// 96 dpi. The window system's metrics and the drawing layer's device
// capabilities both answer from here.
#pragma once

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
// Bits per pixel of the desktop.
inline constexpr int kScreenBitsPerPixel = 32;
// Logical pixels per inch, across and down.
inline constexpr int kScreenDpi = 96;
