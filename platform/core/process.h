// Starting other programs, always with an argument vector (never a shell).
#pragma once

#include <string>
#include <vector>

// True when no real display is to be used: CV_DISPLAY=headless, or neither
// DISPLAY nor WAYLAND_DISPLAY is set.
bool IsHeadlessSession();

// Starts argv[0] (searched in PATH) with the arguments in workDir (host
// paths, UTF-8; empty = the current folder). Does not wait; the child is
// reaped in the background. False when it could not be started.
bool StartProgram(const std::vector<std::string>& argv, const std::string& workDir);

// Opens a folder (a stored path) in the desktop's file manager. Headless:
// records the request and starts nothing. False when the folder cannot be
// mapped or the file manager cannot be started.
bool OpenFolderInFileManager(const char* folder);

namespace headless {
// Folders (host paths) that OpenFolderInFileManager was asked to show.
std::vector<std::string> OpenedFolders();
void ClearOpenedFolders();
}  // namespace headless
