// Loading and saving a whole generated project against read() and write()
// of the same bytes, in one process, round after round.
//
//   data_file_bench [--small] [--acts N] [--rounds N]
//
// The default shape is the largest legal project (999 classes, allies and
// enemies, 1,000 skills, 20 stages of 64 x 64 with 1,024 events each, six
// pages of 32 actions per event: about 280 MB).
// The write() peer writes each file, fsyncs and closes it: the disk work
// that any safe save has to do. A second peer for the load copies the loaded
// records in memory: the cost of building those records at all, without a
// file. Prints min / median of each side and the ratios.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_timer.h"
#include "tests/datamodel/large_project.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::string bytes;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[1 << 16];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  close(fd);
  return bytes;
}

// The read() peer: every file read into memory.
size_t PeerRead(const std::vector<std::string>& files) {
  size_t total = 0;
  for (const std::string& f : files) {
    int fd = open(f.c_str(), O_RDONLY | O_CLOEXEC);
    off_t size = lseek(fd, 0, SEEK_END);
    lseek(fd, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    for (size_t done = 0; done < bytes.size();) {
      ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(fd);
    total += bytes.size();
  }
  return total;
}

// The write() peer: each file's bytes written, flushed to the disk, closed.
void PeerWrite(const std::vector<std::string>& contents) {
  for (size_t i = 0; i < contents.size(); ++i) {
    std::string name = "peer" + std::to_string(i);
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (size_t done = 0; done < contents[i].size();) {
      ssize_t n = write(fd, contents[i].data() + done, contents[i].size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    fsync(fd);
    close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  LargeProjectShape shape;
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--small")) shape = {100, 100, 100, 2, 128, 6, 32};
    if (!std::strcmp(argv[i], "--acts") && i + 1 < argc) shape.actsPerPage = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::atoi(argv[++i]);
  }
  char folder[] = "/tmp/cvbench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::filesystem::current_path(folder);

  std::vector<std::string> files = LargeProjectFiles(shape, "p_");
  {
    LargeProject project = MakeLargeProject(shape);
    if (!SaveLargeProject(project, files)) return std::fprintf(stderr, "first save failed\n"), 1;
  }
  std::vector<std::string> contents;
  size_t bytes = 0;
  for (const std::string& f : files) bytes += (contents.emplace_back(ReadAll(f))).size();
  std::printf("project: %zu files, %.1f MB\n", files.size(), bytes / 1e6);

  Samples load, save, peerRead, peerWrite, peerCopy;
  LargeProject project;
  for (int r = 0; r < rounds; ++r) {
    peerRead.Time([&] { PeerRead(files); });
    // Into fresh records, as a program's start does; the old ones go after the clock.
    LargeProject fresh;
    load.Time([&] {
      if (!LoadLargeProject(fresh, files)) std::fprintf(stderr, "load failed\n");
    });
    std::swap(project, fresh);
    peerWrite.Time([&] { PeerWrite(contents); });
    save.Time([&] {
      if (!SaveLargeProject(project, files)) std::fprintf(stderr, "save failed\n");
    });
  }
  // After the other rounds, so that its memory use leaves theirs as it was.
  for (int r = 0; r < rounds; ++r) {
    LargeProject copy;
    peerCopy.Time([&] { copy = project; });
  }
  for (size_t i = 0; i < files.size(); ++i)
    if (ReadAll(files[i]) != contents[i]) std::fprintf(stderr, "round trip changed %s\n", files[i].c_str());

  load.Print("load project");
  peerRead.Print("read() peer");
  peerCopy.Print("copy of the records");
  save.Print("save project");
  peerWrite.Print("write() peer");
  PrintRatio("load / read()", load, peerRead);
  PrintRatio("load / copy", load, peerCopy);
  PrintRatio("save / write()", save, peerWrite);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  return 0;
}
