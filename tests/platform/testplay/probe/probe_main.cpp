// The program the test-play tests start. The first argument picks what it
// does; the exit code reports the result:
//   show                         the show command it was started with
//   fds                          how many descriptors beyond 0-2 it holds
//   hold NAME                    holds the named mutex until killed (2: it existed)
//   send CLASS TITLE DATA VALUE  WM_COPYDATA (VALUE as a 32-bit int) to the
//                                window found ("-" title: any); the result & 0x7F,
//                                100 when not found, 101 for a wrong owner id
//   window CLASS TITLE           a window that closes on WM_CLOSE (exit 7) and
//                                on the end of its session (exit 8)
//   frozen CLASS TITLE           a window whose thread never takes a message
//   stall N                      a hand-made window socket: answers N queries
//                                with a found window, then sends only the
//                                length of each reply and never the rest
//   crash                        aborts
#include <dirent.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/mutex.h"
#include "platform/core/scope_folder.h"
#include "platform/core/shell_execute.h"
#include "platform/ui/cross_process.h"
#include "platform/ui/winuser.h"

namespace {

constexpr int kClosedExit = 7;
constexpr int kSessionEndedExit = 8;
int g_exitCode = kClosedExit;

int OpenDescriptors() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return 99;
  int own = dirfd(dir), count = 0;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    int fd = std::atoi(e->d_name);
    if (fd > 2 && fd != own) ++count;
  }
  closedir(dir);
  return count;
}

int HoldMutex(const char* name) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  if (!mutex) return 3;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return 2;
  for (;;) pause();
}

int Send(const char* cls, const char* title, const char* data, const char* value) {
  HWND target = FindWindowA(cls, std::strcmp(title, "-") == 0 ? nullptr : title);
  if (!target) return 100;
  DWORD pid = 0;
  GetWindowThreadProcessId(target, &pid);
  if (pid != static_cast<DWORD>(getppid())) return 101;
  int32_t payload = static_cast<int32_t>(std::strtol(value, nullptr, 0));
  COPYDATASTRUCT copy{static_cast<ULONG_PTR>(std::strtoul(data, nullptr, 0)), sizeof payload, &payload};
  LRESULT r = SendMessageA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
  return static_cast<int>(r & 0x7F);
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENDSESSION && wParam) {
    g_exitCode = kSessionEndedExit;
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(g_exitCode);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(const char* cls, const char* title) {
  if (!PublishWindowsToOtherPrograms()) return nullptr;
  WNDCLASSA wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.lpszClassName = cls;
  if (!RegisterClassA(&wc)) return nullptr;
  return CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                         nullptr);
}

int RunWindow(const char* cls, const char* title) {
  if (!MakeWindow(cls, title)) return 4;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return static_cast<int>(msg.wParam);
}

int Freeze(const char* cls, const char* title) {
  if (!MakeWindow(cls, title)) return 4;
  for (;;) pause();
}

bool ReadRequest(int fd) {
  uint32_t n = 0;
  if (recv(fd, &n, sizeof n, MSG_WAITALL) != sizeof n || n > 4096) return false;
  std::vector<char> body(n);
  return recv(fd, body.data(), n, MSG_WAITALL) == static_cast<ssize_t>(n);
}

int Stall(int answers) {
  std::string scope;
  if (!GetScopeFolder(scope)) return 4;
  std::string path = scope + "/" + std::to_string(getpid()) + ".sock";
  std::string pending = path + ".new";
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, pending.c_str(), sizeof addr.sun_path - 1);
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 16) != 0 ||
      rename(pending.c_str(), path.c_str()) != 0)
    return 5;
  std::vector<int> held;
  for (;;) {
    int fd = accept(listener, nullptr, nullptr);
    if (fd < 0 || !ReadRequest(fd)) continue;
    struct {
      uint32_t length = 12;
      uint64_t handle = 1;
      uint32_t thread = 1;
    } __attribute__((packed)) found;
    if (answers-- > 0) {
      send(fd, &found, sizeof found, MSG_NOSIGNAL);
      close(fd);
    } else {
      send(fd, &found.length, sizeof found.length, MSG_NOSIGNAL);
      held.push_back(fd);
    }
  }
}

int Crash() {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  int show = StartupShowCommand();
  std::string mode = argc > 1 ? argv[1] : "show";
  if (mode == "show") return show;
  if (mode == "fds") return OpenDescriptors();
  if (mode == "hold" && argc > 2) return HoldMutex(argv[2]);
  if (mode == "send" && argc > 5) return Send(argv[2], argv[3], argv[4], argv[5]);
  if (mode == "window" && argc > 3) return RunWindow(argv[2], argv[3]);
  if (mode == "frozen" && argc > 3) return Freeze(argv[2], argv[3]);
  if (mode == "stall" && argc > 2) return Stall(std::atoi(argv[2]));
  if (mode == "crash") return Crash();
  return 90;
}
