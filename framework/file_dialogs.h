// The editor's open and save file choosers, and showing a file's folder.
#pragma once

#include <string>
#include <vector>

#include "platform/core/win32.h"

// Runs the open chooser into buffer (cleared first). 1 when a file was
// chosen; then, when list is given, one full path per chosen file is
// appended ("folder\name" for each of several files).
int ChooseOpenFile(HWND owner, char* buffer, DWORD bufferSize, const char* initialFolder, const char* title,
                   const char* filter, const char* defaultExtension, int multiple,
                   std::vector<std::string>* list);
// Runs the save chooser into a MAX_PATH buffer (cleared unless keepName is
// set). 1 when a name was chosen.
int ChooseSaveFile(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keepName);
// Opens the folder of path in the desktop's file manager (nothing when
// headless). Nonzero when the file manager was started or nothing was to be shown.
int ShowInExplorer(const char* path, HWND owner);
