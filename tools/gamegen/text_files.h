// The plain-text files of the folder: "System.ini" and the random-name
// lists.
#pragma once

#include <string>
#include <vector>

// "System.ini" with the default keys: a window, the desktop's colour depth,
// vertical sync on, 60 frames per second, no frame-rate text, Japanese.
std::string SystemIniText();

// One random-name list: its file name under the name folder and the names.
struct NameList {
  std::string fileName;  // "RandomName000_男性.txt"
  std::vector<std::string> names;
};
const std::vector<NameList>& RandomNameLists();
// A list's file text: one name per line, each line ended by a line feed.
std::string NameListText(const NameList& list);
