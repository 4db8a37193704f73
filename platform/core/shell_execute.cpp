/*
 * Starts programs for ShellExecuteA and ShellExecuteExA with posix_spawn. Execute accepts only the
 * open verb, maps the file and working folder to host paths, checks that they exist and chooses a
 * failure code. Spawn then starts the program with the split parameters and the caller's
 * environment, plus the show command in CV_SHOW_CMD. A failure becomes a small result handle and a
 * last error, while a started child's pid goes to WatchChildProcess. In the child,
 * StartupShowCommand reads the show command back and removes the variable.
 */
#include "platform/core/shell_execute.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/host_path.h"
#include "platform/core/last_error.h"
#include "platform/core/process_handles.h"

extern char** environ;

namespace {

constexpr const char* kShowVariable = "CV_SHOW_CMD";
constexpr int kShowNormal = 1;
constexpr int kLastShowCommand = 11;
// Success results are only compared with 32; this is what Windows returns.
constexpr uintptr_t kSuccess = 42;

HINSTANCE ResultHandle(uintptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

// Splits a parameter line the way programs' command lines are split:
// blanks separate, double quotes group (and are removed).
std::vector<std::string> SplitParameters(const char* line) {
  std::vector<std::string> out;
  if (!line) return out;
  std::string current;
  bool quoted = false, inWord = false;
  for (const char* p = line; *p; ++p) {
    // There is no backslash escaping: each quote toggles grouping and marks a word. So `a "b c"
    // ""` gives "a", "b c" and an empty third word.
    if (*p == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((*p == ' ' || *p == '\t') && !quoted) {
      if (inWord) out.push_back(current);
      current.clear();
      inWord = false;
    } else {
      current += *p;
      inWord = true;
    }
  }
  if (inWord) out.push_back(current);
  return out;
}

// A relative path is joined to the current folder, so the program is still found from the caller's
// folder when the child gets another working folder. If getcwd fails, the path is returned
// unchanged.
std::string AbsoluteHostPath(const std::string& host) {
  if (!host.empty() && host[0] == '/') return host;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return host;
  return std::string(cwd) + "/" + host;
}

// The environment of the started program: ours, with the show command.
std::vector<std::string> ChildEnvironment(int showCommand) {
  std::vector<std::string> env;
  size_t nameLength = std::strlen(kShowVariable);
  for (char** e = environ; e && *e; ++e) {
    // An inherited CV_SHOW_CMD is dropped, matched as the whole name followed by '=', so the child
    // sees exactly one value.
    if (std::strncmp(*e, kShowVariable, nameLength) == 0 && (*e)[nameLength] == '=') continue;
    env.push_back(*e);
  }
  env.push_back(std::string(kShowVariable) + "=" + std::to_string(showCommand));
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

uintptr_t CodeForErrno(int err) {
  switch (err) {
    case ENOENT:
      return SE_ERR_FNF;
    case ENOTDIR:
      return SE_ERR_PNF;
    case EACCES:
    case EPERM:
      return SE_ERR_ACCESSDENIED;
    case ENOEXEC:
    case EISDIR:
      return ERROR_BAD_FORMAT;
    default:
      return SE_ERR_OOM;
  }
}

bool IsFolder(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? std::string() : host.substr(0, slash);
}

uintptr_t Spawn(const std::string& program, const std::vector<std::string>& params, const std::string& folder,
                int showCommand, pid_t* pid) {
  std::vector<std::string> args{program};
  args.insert(args.end(), params.begin(), params.end());
  std::vector<std::string> env = ChildEnvironment(showCommand);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors from 3 up are closed in the child, so it inherits only the standard streams.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  int rc = posix_spawn(pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno, so rc is mapped directly.
  return rc == 0 ? 0 : CodeForErrno(rc);
}

// Starts the request; 0 on success, else the failure result.
uintptr_t Execute(LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showCommand,
                  pid_t* pid) {
  if (verb && *verb && std::strcmp(verb, "open") != 0) return SE_ERR_NOASSOC;
  std::string program, folder;
  if (!file || !*file || !MapToHostPath(file, program)) return SE_ERR_FNF;
  program = AbsoluteHostPath(program);
  struct stat st;
  // A missing program gives SE_ERR_FNF when its folder exists and SE_ERR_PNF when it does not.
  // With /a/b present, /a/b/c gives FNF; with /a/b absent, it gives PNF.
  if (stat(program.c_str(), &st) != 0)
    return FolderOf(program).empty() || IsFolder(FolderOf(program)) ? SE_ERR_FNF : SE_ERR_PNF;
  if (S_ISDIR(st.st_mode)) return ERROR_BAD_FORMAT;
  if (directory && *directory) {
    // Checked here: posix_spawn reports a failed change of folder only as a failed start.
    if (!MapToHostPath(directory, folder) || !IsFolder(folder)) return SE_ERR_PNF;
  }
  return Spawn(program, SplitParameters(parameters), folder, showCommand, pid);
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int showCommand) {
  pid_t pid = 0;
  uintptr_t failure = Execute(verb, file, parameters, directory, showCommand, &pid);
  if (failure) {
    // SE_ERR_NOASSOC is stored as ERROR_NO_ASSOCIATION, and every other result code is stored as
    // the last error unchanged.
    SetLastError(static_cast<DWORD>(failure == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : failure));
    return ResultHandle(failure);
  }
  WatchChildProcess(pid, false);
  return ResultHandle(kSuccess);
}

BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA info) {
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Cleared before running, so every failure after the size check leaves hProcess null.
  info->hProcess = nullptr;
  pid_t pid = 0;
  uintptr_t failure =
      Execute(info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory, info->nShow, &pid);
  info->hInstApp = ResultHandle(failure ? failure : kSuccess);
  if (failure) {
    SetLastError(static_cast<DWORD>(failure == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : failure));
    return FALSE;
  }
  // A process handle is requested only with SEE_MASK_NOCLOSEPROCESS; otherwise the pid is watched
  // with no handle, as in ShellExecuteA.
  bool wantHandle = (info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0;
  info->hProcess = WatchChildProcess(pid, wantHandle);
  return TRUE;
}

int StartupShowCommand() {
  const char* value = std::getenv(kShowVariable);
  int show = kShowNormal;
  if (value && *value) {
    char* end = nullptr;
    long n = std::strtol(value, &end, 10);
    // Only a complete decimal number from 0 to kLastShowCommand is accepted: "7" gives 7, while
    // "12", "-1" and "3x" keep kShowNormal.
    if (*end == '\0' && n >= 0 && n <= kLastShowCommand) show = static_cast<int>(n);
  }
  // The variable is removed even when invalid, so later calls in this process get kShowNormal.
  unsetenv(kShowVariable);
  return show;
}
