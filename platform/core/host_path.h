// Mapping of stored paths to host paths.
//
// Paths are kept as the data files keep them: CP932 bytes, backslashes,
// relative to the game folder (the working folder). Every file access maps
// them here: backslashes become slashes, a leading ".\" is dropped, CP932
// becomes UTF-8, and when the exact name is missing each component is
// matched case-insensitively.
#pragma once

#include <string>

// Host path (UTF-8) for a stored path. For a path that is to be created, the
// last component need not exist (its folder is still matched). Returns false
// for a null, over-long or unconvertible path.
bool MapToHostPath(const char* path, std::string& host, bool forCreate = false);
