// gamegen: writes the bundled game folder (and optionally a contact sheet
// of its pictures). Usage: gamegen <folder> [contact-sheet.png]
#include <cstdio>
#include <string>

#include "platform/core/files.h"
#include "tools/gamegen/game_folder.h"
#include "tools/gamegen/output_files.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gamegen <folder> [contact-sheet.png]\n");
    return 2;
  }
  // The contact sheet path is a host path, taken before entering the folder.
  std::string contact = argc > 2 ? argv[2] : "";
  MakeFolder(argv[1]);
  if (!SetCurrentDirectoryA(argv[1])) {
    std::fprintf(stderr, "gamegen: cannot enter %s\n", argv[1]);
    return 1;
  }
  std::string failed;
  if (!WriteGameFolder(&failed)) {
    std::fprintf(stderr, "gamegen: cannot write %s\n", failed.c_str());
    return 1;
  }
  if (!contact.empty() && !WriteContactSheet(contact)) {
    std::fprintf(stderr, "gamegen: cannot write %s\n", contact.c_str());
    return 1;
  }
  return 0;
}
