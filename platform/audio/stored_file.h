// Whole-file reads through the core's path mapping.
#pragma once

#include <cstdint>
#include <vector>

// Reads the file at a stored path (CP932, backslashes, relative to the
// working folder). False when it is missing or unreadable.
bool ReadStoredFile(const char* path, std::vector<uint8_t>& bytes);
