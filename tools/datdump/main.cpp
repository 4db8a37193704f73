// datdump: prints a data file field by field as JSON.
//
//   datdump FILE              the kind is taken from the file name
//   datdump --kind NAME FILE  any file read as the named kind
//   datdump --list            the known kinds
#include <cstdio>
#include <cstring>
#include <string>

#include "datamodel/record_kinds.h"
#include "platform/core/cp932.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: datdump [--kind NAME] FILE | datdump --list\n");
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

}  // namespace

int main(int argc, char** argv) {
  std::string kindName, path;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--list")) return List();
    if (!std::strcmp(argv[i], "--kind") && i + 1 < argc) {
      kindName = argv[++i];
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
  std::string json, error;
  if (!DumpDataFile(*kind, stored.c_str(), json, error)) {
    std::fprintf(stderr, "datdump: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}
