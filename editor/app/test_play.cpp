/*
 * Finds the game program, either from the configured path or by a "GAME" string among the current
 * folder's program files, and starts it through the shell. The process handle is kept with a
 * polling timer on the owner window, so a test play still ends when the game never reports back.
 */
#include "editor/app/test_play.h"

#include <cstdio>

#include "datamodel/tables.h"
#include "platform/core/find_files.h"
#include "platform/core/process_handles.h"
#include "platform/core/shell_execute.h"
#include "platform/res/program_files.h"

namespace {

// Poll period in milliseconds for kGameWatchTimer.
constexpr UINT kWatchInterval = 500;

HANDLE g_hGameProcess = nullptr;

}  // namespace

int ListExeFiles(std::vector<std::string>& names) {
  names = ListProgramFiles("");
  return names.empty() ? 0 : 1;
}

int FindGameExe(char* path) {
  std::vector<std::string> names;
  if (!ListExeFiles(names)) return 0;
  for (const std::string& name : names) {
    std::string marker;
    // The first program in listing order whose string 1 equals GAME wins.
    if (LoadStringFromProgram(name.c_str(), 1, marker) && marker == "GAME") {
      snprintf(path, MAX_PATH, "%s", name.c_str());
      return 1;
    }
  }
  return 0;
}

int GetGameExePath(char* path) {
  path[0] = '\0';
  const cTestPlay& settings = TestPlaySettings();
  if (settings.m_bAutoFind) return FindGameExe(path);
  snprintf(path, MAX_PATH, "%s", settings.m_strGamePath.c_str());
  WIN32_FIND_DATAA found;
  // The configured path is only checked for existence.
  HANDLE search = FindFirstFileA(path, &found);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    return 1;
  }
  path[0] = '\0';
  return 0;
}

int StartGameProcess(HWND owner, const char* path) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.hwnd = owner;
  info.lpVerb = "open";
  info.lpFile = path;
  info.nShow = SW_SHOW;
  // An hInstApp above 32 is the shell's sign of success.
  if (!ShellExecuteExA(&info) || reinterpret_cast<INT_PTR>(info.hInstApp) <= 32) return 0;
  // A handle and timer left from an earlier start are released first.
  ForgetGameProcess(owner);
  g_hGameProcess = info.hProcess;
  // A game that is killed never sends its end message: the process is
  // watched so that the test play still ends.
  if (g_hGameProcess) SetTimer(owner, kGameWatchTimer, kWatchInterval, nullptr);
  return 1;
}

int GameProcessEnded() {
  // A zero wait only polls the process state.
  return g_hGameProcess && WaitForSingleObject(g_hGameProcess, 0) == WAIT_OBJECT_0 ? 1 : 0;
}

HANDLE GameProcess() { return g_hGameProcess; }

void ForgetGameProcess(HWND owner) {
  if (owner) KillTimer(owner, kGameWatchTimer);
  if (g_hGameProcess) CloseHandle(g_hGameProcess);
  g_hGameProcess = nullptr;
}
