/*
 * Starts other programs with posix_spawnp and handles requests to show a folder in the file
 * manager, which a headless session only records. The recorded folders sit in a function-local
 * static vector guarded by a function-local mutex. OpenFolderInFileManager appends to it under
 * that lock, and the headless accessors copy or clear it under the same lock. Each started child
 * gets a detached thread that waits on it, so no child is left behind as a zombie.
 */
#include "platform/core/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/host_path.h"

// Passed to posix_spawnp so the child gets this process's current environment.
extern char** environ;

namespace {

std::mutex& OpenedLock() {
  static std::mutex lock;
  return lock;
}
std::vector<std::string>& Opened() {
  static std::vector<std::string> folders;
  return folders;
}

// A variable that is set but empty counts as unset, so DISPLAY= still makes the session headless.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

bool IsHeadlessSession() {
  const char* display = std::getenv("CV_DISPLAY");
  // CV_DISPLAY=headless wins even when DISPLAY or WAYLAND_DISPLAY is set.
  if (display && std::strcmp(display, "headless") == 0) return true;
  return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
}

bool StartProgram(const std::vector<std::string>& argv, const std::string& workDir) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The started program gets none of our descriptors beyond the standard three.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // The child changes folder before exec, and this process's own folder is left as it was.
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = 0;
  // posix_spawnp returns the error number itself rather than -1 with errno set.
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  // The exit status is thrown away; the thread only reaps the child.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool OpenFolderInFileManager(const char* folder) {
  std::string host;
  // A null folder gives false, and an empty one is mapped as the current folder ".".
  if (!folder || !MapToHostPath(*folder ? folder : ".", host)) return false;
  if (IsHeadlessSession()) {
    std::lock_guard<std::mutex> hold(OpenedLock());
    Opened().push_back(host);
    return true;
  }
  return StartProgram({"xdg-open", host}, "");
}

namespace headless {

std::vector<std::string> OpenedFolders() {
  std::lock_guard<std::mutex> hold(OpenedLock());
  // Returns a copy, so the caller reads it without holding the lock.
  return Opened();
}

void ClearOpenedFolders() {
  std::lock_guard<std::mutex> hold(OpenedLock());
  Opened().clear();
}

}  // namespace headless
