// A PCM WAV file read through the mmio functions (as the game reads its
// sound effects): format and sample data.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/pcm_voice.h"

// False for a missing file, a non-PCM format or damaged chunks.
bool LoadPcmWaveFile(const char* path, PcmFormat& format, std::vector<uint8_t>& samples);
