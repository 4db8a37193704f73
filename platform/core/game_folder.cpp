#include "platform/core/game_folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/core/cp932.h"

namespace game_folder {

namespace {

// The kernel's own bound on the links one resolution may follow.
constexpr int kMaxLinks = 40;

std::atomic<bool> g_simulateNoOpenat2{false};
// Learnt at the first call that the kernel refused.
std::atomic<bool> g_noOpenat2{false};

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The components of a path; empty ones and "." dropped.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, size_t from) {
  std::string path;
  for (size_t i = from; i < parts.size(); ++i) path += (path.empty() ? "" : "/") + parts[i];
  return path;
}

std::string WorkingFolder() {
  std::vector<char> cwd(4096);
  while (!getcwd(cwd.data(), cwd.size())) {
    if (errno != ERANGE) return "";
    cwd.resize(cwd.size() * 2);
  }
  return cwd.data();
}

// Whether host lies in the game folder by its words alone (links are not
// read here); *rel gets its path from the folder ("" for the folder).
bool InGameFolder(const std::string& host, std::string* rel) {
  if (host.empty()) return false;
  if (host[0] != '/') {
    int depth = 0;
    for (const std::string& part : Split(host))
      if ((depth += part == ".." ? -1 : 1) < 0) return false;
    *rel = host;
    return true;
  }
  const std::string cwd = WorkingFolder();
  if (cwd.empty()) return false;
  std::vector<std::string> parts;
  for (const std::string& part : Split(host)) {
    if (part != "..") {
      parts.push_back(part);
    } else if (!parts.empty()) {
      parts.pop_back();
    }
  }
  const std::vector<std::string> base = Split(cwd);
  if (parts.size() < base.size() || !std::equal(base.begin(), base.end(), parts.begin())) return false;
  *rel = Join(parts, base.size());
  return true;
}

bool ReadLinkAt(int dir, const std::string& name, std::string* text) {
  std::vector<char> buffer(256);
  for (;;) {
    ssize_t n = readlinkat(dir, name.c_str(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < buffer.size()) {
      text->assign(buffer.data(), static_cast<size_t>(n));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The same resolution as openat2's RESOLVE_BENEATH, one component at a
// time: every folder entered is opened without following a link, every
// link is read and its words resolved in its place. The folders entered
// are held, so that ".." goes back the way it came.
int WalkBeneath(int root, const std::string& rel) {
  std::vector<std::string> todo = Split(rel);
  std::reverse(todo.begin(), todo.end());
  std::vector<int> held;
  auto fail = [&held](int error) {
    for (int fd : held) close(fd);
    errno = error;
    return -1;
  };
  int links = 0;
  while (!todo.empty()) {
    const std::string part = todo.back();
    todo.pop_back();
    const int here = held.empty() ? root : held.back();
    if (part == "..") {
      if (held.empty()) return fail(kLeadsOut);
      close(held.back());
      held.pop_back();
      continue;
    }
    struct stat st;
    if (fstatat(here, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(errno);
    if (S_ISLNK(st.st_mode)) {
      std::string text;
      if (++links > kMaxLinks) return fail(ELOOP);
      if (!ReadLinkAt(here, part, &text)) return fail(errno);
      if (!text.empty() && text[0] == '/') return fail(kLeadsOut);
      std::vector<std::string> words = Split(text);
      todo.insert(todo.end(), words.rbegin(), words.rend());
      continue;
    }
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
    int fd = openat(here, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct stat opened;
    if (fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
      close(fd);
      return fail(ENOTDIR);  // replaced meanwhile
    }
    held.push_back(fd);
  }
  if (held.empty()) return fcntl(root, F_DUPFD_CLOEXEC, 0);
  const int found = held.back();
  held.pop_back();
  for (int fd : held) close(fd);
  return found;
}

// The folder at rel, opened beneath root; -1 with errno set.
int OpenBeneath(int root, const std::string& rel) {
  const std::string path = rel.empty() ? "." : rel;
  if (!g_simulateNoOpenat2 && !g_noOpenat2) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int tries = 0; tries < 8; ++tries) {
      long fd = syscall(SYS_openat2, root, path.c_str(), &how, sizeof how);
      if (fd >= 0) return static_cast<int>(fd);
      // EAGAIN: a rename raced the check of a ".."; worth another try.
      if (errno != EAGAIN) break;
    }
    // ENOSYS: an older kernel; EPERM: a filter that refuses the call.
    if (errno != ENOSYS && errno != EPERM) return -1;
    g_noOpenat2 = true;
  }
  return WalkBeneath(root, path);
}

std::string FolderPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string NamePart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A path outside the game folder: its folder opened as it is named, a link
// followed wherever it leads.
int ReachOutside(const std::string& host, bool followLink, Place* place) {
  std::string target = host;
  struct stat st;
  if (followLink && lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(host.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  place->folder = Folder(fd);
  place->name = NamePart(target);
  place->path = target;
  place->inside = false;
  return 0;
}

}  // namespace

Folder::Folder(int fd)
    : fd_(new int(fd), [](const int* held) {
        if (*held >= 0) close(*held);
        delete held;
      }) {}

int Reach(const std::string& host, bool followLink, Place* place) {
  const std::string named = WithoutTrailingSlashes(host);
  std::string rel;
  if (!InGameFolder(named, &rel)) return ReachOutside(named, followLink, place);
  Fd root(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0) return errno;
  // Named as the caller named it: from the working folder, or from the root.
  const std::string prefix = named[0] == '/' ? WorkingFolder() + "/" : "";
  for (int links = 0;; ++links) {
    const std::string folderPart = FolderPart(rel), name = NamePart(rel);
    if (name.empty() || name == "." || name == "..") return EISDIR;
    const int fd = OpenBeneath(root.get(), folderPart);
    if (fd < 0) return errno;
    Folder folder(fd);
    struct stat st;
    if (followLink && fstatat(folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode)) {
      std::string text;
      if (links >= kMaxLinks) return ELOOP;
      if (!ReadLinkAt(folder.fd(), name, &text)) return errno;
      if (!text.empty() && text[0] == '/') return kLeadsOut;
      rel = WithoutTrailingSlashes(folderPart.empty() ? text : folderPart + "/" + text);
      continue;
    }
    place->folder = folder;
    place->name = name;
    place->path = prefix + rel;
    place->inside = true;
    return 0;
  }
}

int ReachFolder(const std::string& host, Folder* folder) {
  const std::string named = WithoutTrailingSlashes(host);
  std::string rel;
  if (!InGameFolder(named, &rel)) {
    int fd = open(named.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    *folder = Folder(fd);
    return 0;
  }
  Fd root(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0) return errno;
  int fd = OpenBeneath(root.get(), rel);
  if (fd < 0) return errno;
  *folder = Folder(fd);
  return 0;
}

bool InsideByItsWords(const std::string& host) {
  std::string rel;
  return InGameFolder(WithoutTrailingSlashes(host), &rel);
}

FolderName GameFolderName() {
  const std::string cwd = WorkingFolder();
  if (cwd.find('\\') != std::string::npos) return FolderName::kHoldsBackslash;
  std::string stored, back;
  if (!cp932::FromUtf8(cwd, stored)) return FolderName::kReadsBack;
  if (!cp932::ToUtf8(stored, back) || back != cwd) return FolderName::kChangesInStoredForm;
  return FolderName::kReadsBack;
}

void SimulateKernelWithoutOpenat2(bool without) { g_simulateNoOpenat2 = without; }

}  // namespace game_folder
