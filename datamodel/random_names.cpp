/*
 * Finds the numbered text files of the random-name folder and turns them into either the game's
 * name lists or the editor's labelled file list. Both paths list the folder's txt files and sort
 * them with lstrcmpA. They then take a file's sorted position as its number, so file k must start
 * with RandomName followed by k in three digits. The process reset empties g_RandomNames.
 */
#include "datamodel/random_names.h"

#include <cstring>
#include <utility>

#include "datamodel/value_functions.h"
#include "platform/core/find_files.h"
#include "platform/core/process_reset.h"
#include "platform/core/string_compare.h"
#include "platform/core/text_file.h"

const char* const kRandomNameFolder = "data\\random_name";
VECTOR_CLASS<VECTOR_CLASS<std::string>> g_RandomNames;

namespace {

// Files (not folders) of the folder with the extension "txt", each with the
// folder in front.
VECTOR_CLASS<std::string> ListTextFiles() {
  VECTOR_CLASS<std::string> files;
  std::string pattern;
  StrFormat(pattern, "%s\\*.%s", kRandomNameFolder, "txt");
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return files;
  do {
    // Folders whose names end in .txt are skipped.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string path;
    StrFormat(path, "%s\\%s", kRandomNameFolder, data.cFileName);
    files.push_back(path);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return files;
}

// The simple exchange sort of the list, with the system's string comparison.
void SortNames(VECTOR_CLASS<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      // Each pass leaves the smallest remaining name at position i.
      if (lstrcmpA(names[j].c_str(), names[i].c_str()) < 0) std::swap(names[i], names[j]);
    }
  }
}

// The names of one file's text: a line feed or NUL ends a name; 17 bytes
// without an end are dropped and the rest of the line read as a new name.
void ReadNames(const std::string& text, VECTOR_CLASS<std::string>& names) {
  std::string name;
  for (char c : text) {
    if (c == '\n' || c == '\0') {
      if (!name.empty()) names.push_back(name);
      name.clear();
      continue;
    }
    name += c;
    // A 20-byte line drops its first 17 bytes and keeps the last 3 as a name; text that ends
    // without a line feed never pushes its last name.
    if (name.size() == 17) name.clear();
  }
}

const ProcessResetPart kResetRandomNames(RESET_DATAMODEL, [] { g_RandomNames.clear(); });

}  // namespace

int LoadRandomNames(VECTOR_CLASS<VECTOR_CLASS<std::string>>& lists) {
  lists.clear();
  VECTOR_CLASS<std::string> files = ListTextFiles();
  std::string folderPrefix;
  StrFormat(folderPrefix, "%s\\RandomName", kRandomNameFolder);
  VECTOR_CLASS<std::string> named;
  for (const std::string& f : files) {
    // Only files that begin with the folder path and RandomName take part in the numbering.
    if (f.compare(0, folderPrefix.size(), folderPrefix) == 0) named.push_back(f);
  }
  SortNames(named);
  for (size_t k = 0; k < named.size(); ++k) {
    std::string prefix;
    StrFormat(prefix, "%s\\RandomName%.3d_", kRandomNameFolder, static_cast<int>(k));
    // A file that does not carry its sorted position as its number gets no list, and the next
    // matching file takes the next list index.
    if (named[k].compare(0, prefix.size(), prefix) != 0) continue;
    lists.push_back({});
    std::string text;
    // A file that cannot be read leaves an empty list and ends the loading.
    if (!ReadTextFile(named[k].c_str(), &text)) break;
    ReadNames(text, lists.back());
  }
  return 0;
}

void LoadRandomNameList(VECTOR_CLASS<std::string>& list) {
  list.clear();
  VECTOR_CLASS<std::string> files = ListTextFiles();
  SortNames(files);
  const size_t folderLength = std::strlen(kRandomNameFolder) + 1;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string name = files[i].substr(folderLength);
    std::string prefix;
    StrFormat(prefix, "RandomName%.3d_", static_cast<int>(i));
    // The first file out of sequence ends the list, and so does any file not named RandomName.
    if (name.compare(0, prefix.size(), prefix) != 0) break;
    std::string rest = name.substr(prefix.size());
    size_t dot = rest.rfind('.');
    if (dot != std::string::npos) rest.erase(dot);
    std::string entry;
    // For example RandomName007_Hero.txt at position 7 becomes 007 Hero.
    StrFormat(entry, "%.3d %s", static_cast<int>(i), rest.c_str());
    list.push_back(entry);
  }
  if (list.empty()) list.push_back("！ファイルが不正です");
}
