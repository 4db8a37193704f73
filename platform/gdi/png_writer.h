// The one PNG writer of the drawing layers: snapshots of bitmaps, window
// surfaces and game frames for tests and tools. Layers above may not
// include libpng themselves.
#pragma once

#include <cstdint>
#include <string>

// Writes width x height pixels (0x00RRGGBB, rows top-down, stride pixels
// apart) as an RGB PNG at a host path. The file appears whole or not at
// all: a temporary file is renamed over the target. False on any failure.
bool WriteRgbPng(const std::string& hostPath, int width, int height, const uint32_t* pixels, int stride);
