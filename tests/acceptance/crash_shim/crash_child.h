// Child runs of the current test program with the crash library preloaded,
// and the files they leave behind, for the crash-safety tests of the
// whole programs. A child runs one disabled test of this same program
// (--gtest_also_run_disabled_tests); that test does its work only when
// CV_CRASH_CHILD names the folder to work in.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

extern char** environ;

namespace crash {

// Where a child is to die: the at-th write, rename, fsync or unlink whose
// path contains match (at 0: it runs to its end).
struct KillPoint {
  std::string name;
  std::string match;
  int at = 0;
};

// Test names print the kill point by its name.
inline void PrintTo(const KillPoint& point, std::ostream* out) { *out << point.name; }

// How a child ended.
struct ChildEnd {
  bool killed = false;  // by SIGKILL, the crash library's doing
  int exitCode = -1;    // when it exited by itself
};

// Relative path -> bytes of every regular file under root.
using Tree = std::map<std::string, std::string>;

// The folder a child works in; empty in a normal run.
inline std::string ChildFolder() {
  const char* folder = getenv("CV_CRASH_CHILD");
  return folder ? folder : "";
}

// The crash library, built beside this program's folder.
inline std::string LibraryPath() {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "crash_shim" / "libcrash_shim.so").string();
}

inline bool OwnVariable(const std::string& entry) {
  for (const char* name : {"CV_CRASH_", "LD_PRELOAD=", "ASAN_OPTIONS="})
    if (entry.rfind(name, 0) == 0) return true;
  return false;
}

// Runs the disabled test named by filter in a child of this program working
// in folder, killed at point; waits at most limitMs for it.
inline ChildEnd RunChild(const std::string& filter, const std::string& folder, const KillPoint& point,
                         int limitMs = 300000) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!OwnVariable(*e)) env.push_back(*e);
  env.push_back("CV_CRASH_CHILD=" + folder);
  env.push_back("LD_PRELOAD=" + LibraryPath());
  env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
  if (point.at > 0) {
    env.push_back("CV_CRASH_MATCH=" + point.match);
    env.push_back("CV_CRASH_AT=" + std::to_string(point.at));
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> args{self, "--gtest_also_run_disabled_tests", "--gtest_filter=" + filter};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ChildEnd end;
  if (rc != 0) return end;
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) != pid; waited += 20) {
    if (waited >= limitMs) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return end;
    }
    poll(nullptr, 0, 20);
  }
  end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  return end;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Tree ReadTree(const std::filesystem::path& root) {
  Tree tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file()) tree[e.path().lexically_relative(root).string()] = ReadBytes(e.path());
  return tree;
}

// A safe save's temporary, left beside its target by a save cut short.
inline bool IsSaveTemporary(const std::string& path) {
  return std::filesystem::path(path).filename().string().rfind(".cvsave-", 0) == 0;
}

// The first file of after that is neither as in before nor as in made
// (a missing file counts as a state of its own), with why; "" when none.
inline std::string FirstMixedFile(const Tree& before, const Tree& made, const Tree& after) {
  std::map<std::string, int> paths;
  for (const Tree* tree : {&before, &made, &after})
    for (const auto& [path, bytes] : *tree) paths[path] = 0;
  auto state = [](const Tree& tree, const std::string& path) {
    auto it = tree.find(path);
    return it == tree.end() ? std::string("\x01missing") : it->second;
  };
  for (const auto& [path, unused] : paths) {
    if (IsSaveTemporary(path)) continue;
    const std::string now = state(after, path);
    if (now != state(before, path) && now != state(made, path))
      return path + " is neither the old nor the new file (" + std::to_string(now.size()) + " bytes)";
  }
  return "";
}

// Which save the files of after are of, where before and made differ:
// "old", "new", or what mixes them.
inline std::string WhichSave(const Tree& before, const Tree& made, const Tree& after) {
  std::string oldOne, newOne;
  for (const auto& [path, bytes] : made) {
    auto was = before.find(path), now = after.find(path);
    if (IsSaveTemporary(path) || was == before.end() || was->second == bytes || now == after.end()) continue;
    if (now->second == was->second && oldOne.empty()) oldOne = path;
    if (now->second == bytes && newOne.empty()) newOne = path;
  }
  if (!oldOne.empty() && !newOne.empty()) return "mixed: " + oldOne + " is old, " + newOne + " is new";
  return newOne.empty() ? "old" : "new";
}

// The save temporaries under a tree.
inline std::vector<std::string> SaveTemporaries(const Tree& tree) {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : tree)
    if (IsSaveTemporary(path)) found.push_back(path);
  return found;
}

}  // namespace crash
