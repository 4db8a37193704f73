/*
 * Converts and splits CP932 paths that use backslash separators, skipping the trail byte of each
 * double-byte character. Each char* form reads at most MAX_PATH bytes and runs the std::string
 * form. It copies the result back only when that fits a MAX_PATH buffer. Relative paths are built
 * against the working folder by comparing components, with ASCII letters ignoring case.
 */
#include "framework/base/paths.h"

#include <cstring>

#include "platform/core/cp932.h"
#include "platform/core/files.h"
#include "platform/core/find_files.h"

namespace {

bool IsLead(char c) { return _ismbblead(static_cast<unsigned char>(c)) != 0; }

// Index of the last separator in path[0, end), npos when there is none.
size_t LastSeparator(const std::string& path, size_t end) {
  size_t found = std::string::npos;
  for (size_t i = 0; i < end && i < path.size(); ++i) {
    // A lead byte takes the next byte with it, because a CP932 trail byte can equal a backslash.
    if (IsLead(path[i]) && i + 1 < path.size()) {
      ++i;
    } else if (path[i] == '\\') {
      found = i;
    }
  }
  return found;
}

// Index of the "." that starts the last component's extension, or npos.
size_t ExtensionDot(const std::string& path) {
  size_t sep = LastSeparator(path, path.size());
  size_t start = sep == std::string::npos ? 0 : sep + 1;
  // A dot counts only inside the last component, so "a.b\c" has no extension.
  size_t dot = path.rfind('.');
  return dot != std::string::npos && dot >= start ? dot : std::string::npos;
}

// Copies into a MAX_PATH buffer; false (buffer untouched) when it does not fit.
bool CopyOut(const std::string& text, char* buffer) {
  // A size of MAX_PATH or more fails, because the NUL also needs room.
  if (text.size() >= MAX_PATH) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

// strnlen stops reading after MAX_PATH bytes when no NUL appears before then.
std::string Bounded(const char* text) { return std::string(text, strnlen(text, MAX_PATH)); }

bool IsAbsolute(const std::string& path) {
  // A leading backslash or a drive colon in the second byte counts as absolute.
  return (!path.empty() && path[0] == '\\') || (path.size() >= 2 && path[1] == ':');
}

bool WorkingFolder(std::string& cwd) {
  DWORD need = GetCurrentDirectoryA(0, nullptr);
  if (!need) return false;
  cwd.assign(need, '\0');
  DWORD got = GetCurrentDirectoryA(need, cwd.data());
  // The first call returns the size needed, NUL included. A second result of that size or more
  // fails rather than truncating.
  if (!got || got >= need) return false;
  cwd.resize(got);
  return true;
}

bool FullPath(const std::string& path, std::string& full) {
  DWORD need = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (!need) return false;
  full.assign(need, '\0');
  DWORD got = GetFullPathNameA(path.c_str(), need, full.data(), nullptr);
  if (!got || got >= need) return false;
  full.resize(got);
  return true;
}

// Components of an absolute stored path.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i < path.size(); ++i) {
    // Double-byte pairs stay whole. Empty components from leading or doubled separators are
    // dropped.
    if (IsLead(path[i]) && i + 1 < path.size()) {
      part += path[i];
      part += path[++i];
    } else if (path[i] == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += path[i];
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Component names compare as Windows does: ASCII letters ignoring case.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (IsLead(a[i]) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    char x = a[i], y = b[i];
    // Only A to Z are folded; double-byte pairs compare byte for byte.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int MakeRelativePathStd(std::string& path) {
  if (!IsAbsolute(path)) return 1;
  // A drive-letter path returns 0 and is left unchanged.
  if (path.size() >= 2 && path[1] == ':') return 0;  // no drives here: nothing to be relative to
  std::string cwd, full;
  if (!WorkingFolder(cwd) || !FullPath(path, full)) return 0;
  std::vector<std::string> from = Components(cwd), to = Components(full);
  size_t common = 0;
  while (common < from.size() && common < to.size() && SameName(from[common], to[common])) ++common;
  // All target components match, so the target is the working folder or one of its ancestors.
  if (common == to.size()) return 0;  // the working folder itself or one above it: not a file path
  // With working folder \game\a and target \game\b\c.txt, one component is shared, giving
  // "..\b\c.txt". A target inside the working folder, such as \game\data\x from \game, gives
  // ".\data\x". Each further unshared level of the working folder adds one "\..".
  std::string rel = common == from.size() ? "." : "..";
  for (size_t i = common + 1; i < from.size(); ++i) rel += "\\..";
  for (size_t i = common; i < to.size(); ++i) rel += "\\" + to[i];
  path = rel;
  return 1;
}

int MakeRelativePath(char* path) {
  if (!path) return 0;
  std::string text = Bounded(path);
  if (!MakeRelativePathStd(text)) return 0;
  // When the result does not fit, the caller's buffer keeps its old text and 0 is returned.
  return CopyOut(text, path) ? 1 : 0;
}

int PathToRelativeInPlace(std::string& path) { return MakeRelativePathStd(path); }

int MakeAbsolutePathStd(std::string& path) {
  if (IsAbsolute(path)) return 1;
  std::string full;
  // An empty path resolves as ".", the working folder.
  if (!FullPath(path.empty() ? "." : path, full)) return 0;
  path = full;
  return 1;
}

int MakeAbsolutePath(char* path) {
  if (!path) return 0;
  std::string text = Bounded(path);
  if (!MakeAbsolutePathStd(text)) return 0;
  return CopyOut(text, path) ? 1 : 0;
}

void StripFolderStd(std::string& path) {
  if (path.size() < 2) return;
  // The search stops before the last byte, so a trailing separator stays: "a\b\" becomes "b\".
  // Paths under two bytes are unchanged.
  size_t sep = LastSeparator(path, path.size() - 1);
  if (sep != std::string::npos) path.erase(0, sep + 1);
}

void StripFolder(char* path) {
  if (!path) return;
  std::string text = Bounded(path);
  StripFolderStd(text);
  CopyOut(text, path);
}

void StripFileNameStd(std::string& path) {
  size_t sep = LastSeparator(path, path.size());
  // The trailing separator is kept: "a\b.txt" becomes "a\", and a path without a separator becomes
  // empty.
  path.resize(sep == std::string::npos ? 0 : sep + 1);
}

void StripFileName(char* path) {
  if (!path) return;
  std::string text = Bounded(path);
  StripFileNameStd(text);
  CopyOut(text, path);
}

int ChangeExtensionStd(std::string& destination, const std::string& source, const char* extension) {
  destination = source;
  size_t dot = ExtensionDot(source);
  if (dot == std::string::npos) return 0;
  // A null extension drops the dot as well. Otherwise "a.txt" with "bmp" becomes "a.bmp".
  destination.resize(extension ? dot + 1 : dot);
  if (extension) destination += extension;
  return 1;
}

int ChangeExtension(char* destination, const char* source, const char* extension) {
  if (!destination || !source) return 0;
  std::string result;
  std::string from = Bounded(source);
  int ok = ChangeExtensionStd(result, from, extension);
  if (ok && CopyOut(result, destination)) return 1;
  // On failure the destination receives the source, if it fits, and 0 is returned.
  CopyOut(from, destination);
  return 0;
}

int RemoveExtensionStd(std::string& path) {
  size_t dot = ExtensionDot(path);
  // Without an extension the path stays as it is and 0 is returned.
  if (dot == std::string::npos) return 0;
  path.resize(dot);
  return 1;
}

int RemoveExtension(char* path) {
  if (!path) return 0;
  std::string text = Bounded(path);
  if (!RemoveExtensionStd(text)) return 0;
  CopyOut(text, path);
  return 1;
}

int GetExtensionStd(std::string& destination, const std::string& path) {
  size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return 0;
  destination = path.substr(dot + 1);
  return 1;
}

int GetExtension(char* destination, const char* path) {
  if (!destination || !path) return 0;
  std::string ext;
  if (!GetExtensionStd(ext, Bounded(path))) return 0;
  return CopyOut(ext, destination) ? 1 : 0;
}

int HasExtension(const char* path, const char* extension) {
  std::string ext;
  if (!path || !extension || !GetExtensionStd(ext, Bounded(path))) return 0;
  // The comparison is case-sensitive, so "BMP" does not match "bmp".
  return ext == extension ? 1 : 0;
}

int ListFiles(std::vector<std::string>& list, const char* folder, const char* extension) {
  if (!folder || !extension) return 0;
  std::string pattern = std::string(folder) + "\\*." + extension;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  // Returns 0 when FindFirstFileA finds no match, and the list is then unchanged.
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    // The list is appended to, not cleared, and each entry carries the folder prefix.
    list.push_back(std::string(folder) + "\\" + data.cFileName);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return 1;
}
