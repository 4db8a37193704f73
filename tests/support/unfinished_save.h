// The two ways the tests leave an interrupted database save that cannot be
// finished, and the cause each start or save names for it.
#pragma once

#include <string>

struct UnfinishedSave {
  const char* what;
  bool planted;     // a record replaced by one naming a path out of its folder
  const char* why;  // else the folder cannot be written
};

inline constexpr UnfinishedSave kUnfinishedSaves[] = {
    {"the folder cannot be written", false, "書き込みが許可されていません。"},
    {"a record not followed", true, "記録の内容が正しくないため、実行しませんでした。"},
};

// A record that names target's temporary by a path leaving the folder.
inline std::string PlantedRecordFor(const char* target) {
  return std::string("CVCOMMIT 1\n1\n/x") + '\0' + target + '\0';
}
