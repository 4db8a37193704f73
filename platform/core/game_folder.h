// Where the programs may write. The game folder is the working folder, the
// one stored paths are relative to; a file under it is created, replaced,
// renamed or removed only where it is reached without leaving it. Such a
// path is resolved beneath a descriptor of the folder (the kernel's openat2
// with RESOLVE_BENEATH, or the same check made one component at a time on
// a kernel without it): a symbolic link is followed while it stays inside;
// an absolute link, or one whose ".." climbs above the folder, leads out.
// A path that lies outside the game folder by its own words (a file a
// person picked elsewhere) is taken as it is. Reads follow links freely and
// do not come here.
#pragma once

#include <cerrno>
#include <memory>
#include <string>

namespace game_folder {

// The host error for a path that leads out of the game folder, as the
// kernel gives it for RESOLVE_BENEATH.
constexpr int kLeadsOut = EXDEV;

// A folder held open (O_PATH); copies share it, the last one closes it.
class Folder {
 public:
  Folder() = default;
  // Takes ownership of fd.
  explicit Folder(int fd);
  int fd() const { return fd_ ? *fd_ : -1; }

 private:
  std::shared_ptr<const int> fd_;
};

// A file to be written: its folder, held open, and its name there.
struct Place {
  Folder folder;
  std::string name;
  std::string path;     // the host path it stands for (for naming it)
  bool inside = false;  // under the game folder
};

// The place of the file at host (a host path). With followLink a symbolic
// link there is followed to the file it names. 0, or the host error
// (kLeadsOut for a link out of the game folder; ENOENT when a folder on the
// way is missing).
int Reach(const std::string& host, bool followLink, Place* place);
// The folder at host, reached the same way.
int ReachFolder(const std::string& host, Folder* folder);

// Whether host (a host path) lies in the game folder by its words alone,
// links not read: relative and never climbing above it, or absolute and
// under it.
bool InsideByItsWords(const std::string& host);

// How the game folder's own host name fares in the stored form paths are
// kept in (CP932, backslashes): a backslash in it would be read there as a
// separator, and a character CP932 gives back as another would name
// another folder. Either way a path built from it leads elsewhere. A name
// with no stored form at all builds no path and is no problem here.
enum class FolderName { kReadsBack, kHoldsBackslash, kChangesInStoredForm };
FolderName GameFolderName();

// For tests: resolve as on a kernel without openat2 (true), or as the
// running kernel allows (false).
void SimulateKernelWithoutOpenat2(bool without);

}  // namespace game_folder
