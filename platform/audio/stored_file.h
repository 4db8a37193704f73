// Whole-file reads through the core's path mapping.
#pragma once

#include <cstdint>
#include <vector>

// Reads the file at a stored path (CP932, backslashes, relative to the
// working folder). False when it is missing or unreadable, or larger than
// any sound (whole_file::kSoundBytes).
bool ReadStoredFile(const char* path, std::vector<uint8_t>& bytes);
