// datdump: prints a data file field by field as JSON.
//
//   datdump FILE              the kind is taken from the file name
//   datdump --kind NAME FILE  any file read as the named kind
//   datdump --list            the known kinds
//
// A file inside a project is read after the project's tables, so that its
// references show what the file stores; --no-project reads it alone.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datamodel/record_kinds.h"
#include "platform/core/cp932.h"
#include "tools/datdump/game_kinds.h"
#include "tools/datdump/project_tables.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: datdump [--no-project] [--kind NAME] FILE | datdump --list\n");
  return 2;
}

int List() {
  for (const RecordKind& k : RecordKinds()) {
    std::printf("%s%s", k.name.c_str(), k.isTable ? " (table)" : "");
    for (const std::string& p : k.patterns) std::printf(" %s", p.c_str());
    std::printf("\n");
  }
  return 0;
}

// Loads the tables of the project around the file, if any. A table that
// cannot be read is named; its references then fall back.
void LoadProjectOf(const std::string& path) {
  std::string dataFolder = FindDataFolder(path);
  if (dataFolder.empty()) return;
  std::vector<std::string> unread;
  LoadProjectTables(dataFolder, unread);
  for (const std::string& p : unread)
    std::fprintf(stderr, "datdump: %s: %s not read\n", dataFolder.c_str(), cp932::ToUtf8(p).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  RegisterGameRecordKinds();
  std::string kindName, path;
  bool project = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--list")) return List();
    if (!std::strcmp(argv[i], "--kind") && i + 1 < argc) {
      kindName = argv[++i];
    } else if (!std::strcmp(argv[i], "--no-project")) {
      project = false;
    } else if (path.empty()) {
      path = argv[i];
    } else {
      return Usage();
    }
  }
  if (path.empty()) return Usage();
  const RecordKind* kind = kindName.empty() ? FindRecordKindForFile(path) : FindRecordKind(kindName);
  if (!kind) {
    std::fprintf(stderr, "datdump: %s: unknown record kind (use --kind NAME; --list shows them)\n",
                 path.c_str());
    return 1;
  }
  // The host's UTF-8 name becomes the stored CP932 form (an absolute host
  // path passes through the mapping).
  std::string stored;
  if (!cp932::FromUtf8(path, stored)) {
    std::fprintf(stderr, "datdump: %s: file name has no CP932 form\n", path.c_str());
    return 1;
  }
  if (project) LoadProjectOf(path);
  std::string json, error;
  if (!DumpDataFile(*kind, stored.c_str(), json, error)) {
    std::fprintf(stderr, "datdump: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}
