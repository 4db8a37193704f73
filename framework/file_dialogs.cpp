/*
 * Fills OPENFILENAMEA for the common open and save choosers and turns a multi-select result into
 * full paths. ShowInExplorer opens a file's folder through the platform services. Both choosers
 * leave the current directory unchanged and hide the read-only box.
 */
#include "framework/file_dialogs.h"

#include <cstring>

#include "framework/base/paths.h"
#include "platform/core/process.h"
#include "platform/core/services.h"

namespace {

// The caller's buffer receives the chosen name; any field not set here stays zero from the
// value-initialisation.
OPENFILENAMEA BaseParameters(HWND owner, char* buffer, DWORD size, const char* initialFolder,
                             const char* title, const char* filter, const char* defaultExtension) {
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = size;
  ofn.nMaxFileTitle = MAX_PATH;
  ofn.lpstrInitialDir = initialFolder;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = defaultExtension;
  return ofn;
}

// The multi-select result: folder, NUL, names each ending with NUL, NUL.
void AppendChosen(const char* buffer, DWORD size, std::vector<std::string>& list) {
  // A single choice leaves one full path with a NUL after it; several choices leave the folder and
  // then the names. With "C:\d", NUL, "a.txt", NUL, "b.txt", NUL, NUL, the list gains C:\d\a.txt
  // and C:\d\b.txt. The size checks keep every read inside the buffer.
  size_t first = strnlen(buffer, size);
  if (first + 1 >= size || buffer[first + 1] == '\0') {
    list.emplace_back(buffer, first);
    return;
  }
  std::string folder(buffer, first);
  for (size_t at = first + 1; at < size && buffer[at] != '\0';) {
    size_t n = strnlen(buffer + at, size - at);
    list.push_back(folder + "\\" + std::string(buffer + at, n));
    at += n + 1;
  }
}

}  // namespace

int ChooseOpenFile(HWND owner, char* buffer, DWORD bufferSize, const char* initialFolder, const char* title,
                   const char* filter, const char* defaultExtension, int multiple,
                   std::vector<std::string>* list) {
  // Clearing the whole buffer first gives the double-NUL ending that AppendChosen relies on.
  if (!buffer || bufferSize == 0) return 0;
  std::memset(buffer, 0, bufferSize);
  OPENFILENAMEA ofn =
      BaseParameters(owner, buffer, bufferSize, initialFolder, title, filter, defaultExtension);
  ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_NONETWORKBUTTON;
  if (multiple) ofn.Flags |= OFN_ALLOWMULTISELECT;
  if (!GetOpenFileNameA(&ofn)) return 0;
  if (list) AppendChosen(buffer, bufferSize, *list);
  return 1;
}

int ChooseSaveFile(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keepName) {
  if (!buffer) return 0;
  // With keepName set, the buffer's current text is offered as the suggested name.
  if (!keepName) std::memset(buffer, 0, MAX_PATH);
  OPENFILENAMEA ofn = BaseParameters(owner, buffer, MAX_PATH, initialFolder, title, filter, defaultExtension);
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ALLOWMULTISELECT |
              OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_NONETWORKBUTTON;
  return GetSaveFileNameA(&ofn) ? 1 : 0;
}

int ShowInExplorer(const char* path, HWND) {
  if (!path) return 0;
  // The file managers cannot be told which file to select, so the folder
  // is shown.
  std::string folder = path;
  StripFileNameStd(folder);
  // An empty folder part opens the current folder instead.
  if (folder.empty()) folder = ".";
  return OpenFolderInFileManager(folder.c_str()) ? 1 : 0;
}
