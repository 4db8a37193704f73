#include "platform/ui/cross_process.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/process_handles.h"
#include "platform/core/process_reset.h"
#include "platform/core/scope_folder.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

constexpr uint32_t kMagic = 0x31575643;   // "CVW1"
constexpr uint32_t kMaxFrame = 1u << 20;  // a WM_COPYDATA payload is a few bytes
constexpr uintptr_t kStandInBase = 0x7E0000000000;
constexpr DWORD kServerReadTimeout = 5000;
constexpr DWORD kQueryTimeout = 2000;
constexpr DWORD kEndWaitAfterTerminate = 500;
constexpr int kMaxServedAtOnce = 32;

enum Op : uint32_t { kFind = 1, kAlive = 2, kSend = 3, kPost = 4 };
enum Status : uint32_t { kDone = 0, kNoWindow = 1 };

std::atomic<DWORD> g_sendTimeout{5000};
std::atomic<int> g_served{0};  // connections being served now
std::atomic<bool> g_servingThreadFails{false};  // tests: no serving thread starts

uint64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

// ---------------------------------------------------------------------------
// Frames: a length, then the body. The body is read with every field
// checked against what remains.

class Writer {
 public:
  void U32(uint32_t v) { Raw(&v, sizeof v); }
  void U64(uint64_t v) { Raw(&v, sizeof v); }
  void Text(LPCSTR s) {
    U32(s ? 1 : 0);
    if (!s) return;
    Bytes(s, std::strlen(s));
  }
  void Bytes(const void* p, size_t n) {
    U32(static_cast<uint32_t>(n));
    Raw(p, n);
  }
  const std::vector<char>& Data() const { return data_; }

 private:
  void Raw(const void* p, size_t n) {
    const char* c = static_cast<const char*>(p);
    data_.insert(data_.end(), c, c + n);
  }
  std::vector<char> data_;
};

class Reader {
 public:
  explicit Reader(const std::vector<char>& data) : data_(data) {}
  bool U32(uint32_t* v) { return Raw(v, sizeof *v); }
  bool U64(uint64_t* v) { return Raw(v, sizeof *v); }
  // A text that may be absent (*present false).
  bool Text(std::string* s, bool* present) {
    uint32_t has = 0;
    if (!U32(&has) || has > 1) return false;
    *present = has == 1;
    return !*present || Bytes(s);
  }
  bool Bytes(std::string* s) {
    uint32_t n = 0;
    if (!U32(&n) || n > data_.size() - pos_) return false;
    s->assign(data_.data() + pos_, n);
    pos_ += n;
    return true;
  }

 private:
  bool Raw(void* p, size_t n) {
    if (n > data_.size() - pos_) return false;
    std::memcpy(p, data_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  const std::vector<char>& data_;
  size_t pos_ = 0;
};

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool WriteFrame(int fd, const std::vector<char>& body) {
  uint32_t n = static_cast<uint32_t>(body.size());
  return WriteAll(fd, reinterpret_cast<const char*>(&n), sizeof n) && WriteAll(fd, body.data(), body.size());
}

void SetTimeout(int fd, int option, DWORD milliseconds) {
  timeval tv{static_cast<time_t>(milliseconds / 1000), static_cast<suseconds_t>(milliseconds % 1000 * 1000)};
  setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

// Waits for bytes to read until the deadline; a waiting thread with a queue
// serves the messages its own program's threads send it meanwhile (as a
// Win32 sender does).
bool WaitReadable(int fd, uint64_t deadline, const QueuePtr& serve) {
  for (;;) {
    if (serve) ServeIncomingSends(serve);
    uint64_t now = MonotonicMs();
    if (now >= deadline) return false;
    pollfd p{fd, POLLIN, 0};
    int slice = static_cast<int>(std::min<uint64_t>(deadline - now, serve ? 10 : 1000));
    int rc = poll(&p, 1, slice);
    if (rc < 0 && errno != EINTR) return false;
    if (rc > 0) return true;
  }
}

bool ReadAllBy(int fd, char* p, size_t n, uint64_t deadline, const QueuePtr& serve) {
  while (n > 0) {
    if (!WaitReadable(fd, deadline, serve)) return false;
    ssize_t r = recv(fd, p, n, MSG_DONTWAIT);
    if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// One whole frame by the deadline, however the peer spreads its bytes.
bool ReadFrameBy(int fd, uint64_t deadline, std::vector<char>* body, const QueuePtr& serve = nullptr) {
  uint32_t n = 0;
  if (!ReadAllBy(fd, reinterpret_cast<char*>(&n), sizeof n, deadline, serve) || n > kMaxFrame) return false;
  body->resize(n);
  return ReadAllBy(fd, body->data(), n, deadline, serve);
}

// ---------------------------------------------------------------------------
// Stand-in handles for other programs' windows.

struct StandIn {
  DWORD pid = 0;
  uint64_t remote = 0;
};

struct StandInTable {
  std::mutex lock;
  std::vector<StandIn> entries;
  std::map<std::pair<DWORD, uint64_t>, size_t> index;
};

StandInTable& StandIns() {
  static StandInTable* table = new StandInTable;  // used by listener threads until the end
  return *table;
}

HWND StandInFor(DWORD pid, uint64_t remote) {
  if (!remote) return nullptr;
  StandInTable& t = StandIns();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.index.find({pid, remote});
  size_t i = it != t.index.end() ? it->second : t.entries.size();
  if (it == t.index.end()) {
    t.entries.push_back(StandIn{pid, remote});
    t.index[{pid, remote}] = i;
  }
  return reinterpret_cast<HWND>(kStandInBase + 4 * i);
}

bool LookupStandIn(HWND window, StandIn* out) {
  uintptr_t v = reinterpret_cast<uintptr_t>(window);
  if (v < kStandInBase || (v - kStandInBase) % 4 != 0) return false;
  StandInTable& t = StandIns();
  std::lock_guard<std::mutex> hold(t.lock);
  size_t i = (v - kStandInBase) / 4;
  if (i >= t.entries.size()) return false;
  *out = t.entries[i];
  return true;
}

// ---------------------------------------------------------------------------
// Sockets of the scope folder: "<pid>.sock" per publishing program.

std::string SocketPath(const std::string& scope, DWORD pid) {
  return scope + "/" + std::to_string(pid) + ".sock";
}

bool FillAddress(const std::string& path, sockaddr_un* addr) {
  if (path.size() >= sizeof addr->sun_path) return false;
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool PeerCredentials(int fd, ucred* cred) {
  socklen_t len = sizeof *cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, cred, &len) == 0 && cred->uid == getuid();
}

// True when no process has the id any more.
bool ProcessGone(DWORD pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Connects to the program's socket and checks that the program listening
// there is that very program of this user. A socket left behind by a program
// that has ended is removed.
int ConnectTo(const std::string& scope, DWORD pid, DWORD timeout = kQueryTimeout) {
  std::string path = SocketPath(scope, pid);
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  SetTimeout(fd, SO_SNDTIMEO, std::max<DWORD>(timeout, 1));  // bounds the connect and the request
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno == ECONNREFUSED && ProcessGone(pid)) unlink(path.c_str());
    close(fd);
    return -1;
  }
  ucred cred;
  if (!PeerCredentials(fd, &cred) || static_cast<DWORD>(cred.pid) != pid) {
    close(fd);
    return -1;
  }
  return fd;
}

// One request to one program; false when it could not be answered in time
// (the timeout covers the whole exchange).
bool Transact(const std::string& scope, DWORD pid, const Writer& request, DWORD timeout,
              std::vector<char>* reply) {
  uint64_t deadline = MonotonicMs() + timeout;
  int fd = ConnectTo(scope, pid, timeout);
  if (fd < 0) return false;
  bool ok = WriteFrame(fd, request.Data()) && ReadFrameBy(fd, deadline, reply, CurrentQueue());
  close(fd);
  return ok;
}

// The programs publishing in the scope, other than this one, by process id.
std::vector<DWORD> PublishedPrograms(const std::string& scope) {
  std::vector<DWORD> pids;
  DIR* dir = opendir(scope.c_str());
  if (!dir) return pids;
  while (dirent* e = readdir(dir)) {
    char* end = nullptr;
    unsigned long pid = std::strtoul(e->d_name, &end, 10);
    if (end == e->d_name || std::strcmp(end, ".sock") != 0 || pid == 0 || pid > 0xFFFFFFFFul) continue;
    if (pid != GetCurrentProcessId()) pids.push_back(static_cast<DWORD>(pid));
  }
  closedir(dir);
  std::sort(pids.begin(), pids.end());
  return pids;
}

Writer Request(Op op) {
  Writer w;
  w.U32(kMagic);
  w.U32(op);
  return w;
}

bool CanCross(UINT message) {
  return message == WM_COPYDATA || message == WM_NULL || message == WM_CLOSE ||
         message == WM_QUERYENDSESSION || message == WM_ENDSESSION || message >= WM_USER;
}

// ---------------------------------------------------------------------------
// The listening side.

// A top-level window of this program, or null.
HWND LocalTopLevel(uint64_t value) {
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
  auto w = PeekWindowRecord(window);
  return w && !(w->style & WS_CHILD) && !w->destroying ? window : nullptr;
}

DWORD ThreadOf(HWND window) {
  auto w = PeekWindowRecord(window);
  return w ? w->thread : 0;
}

bool AnswerFind(Reader& r, Writer& out) {
  std::string cls, title;
  bool hasClass = false, hasTitle = false;
  if (!r.Text(&cls, &hasClass) || !r.Text(&title, &hasTitle)) return false;
  HWND found = FindLocalWindow(hasClass ? cls.c_str() : nullptr, hasTitle ? title.c_str() : nullptr);
  out.U64(reinterpret_cast<uintptr_t>(found));
  out.U32(ThreadOf(found));
  return true;
}

bool AnswerAlive(Reader& r, Writer& out) {
  uint64_t value = 0;
  if (!r.U64(&value)) return false;
  HWND window = LocalTopLevel(value);
  out.U32(window ? 1 : 0);
  out.U32(ThreadOf(window));
  return true;
}

// Hands the message to the window's thread as a cross-thread send and
// waits for it to be served, however long that takes: the copied data
// must stay alive until the window procedure has returned.
bool AnswerSendOrPost(Reader& r, Writer& out, DWORD peer, bool post) {
  uint64_t value = 0, wParam = 0, lParam = 0, dwData = 0;
  uint32_t message = 0;
  std::string data;
  if (!r.U64(&value) || !r.U32(&message) || !r.U64(&wParam) || !r.U64(&lParam) || !r.U64(&dwData) ||
      !r.Bytes(&data) || !CanCross(message))
    return false;
  if (post && message == WM_COPYDATA) return false;  // the copy would be gone before it is read
  HWND window = LocalTopLevel(value);
  if (!window) {
    out.U32(kNoWindow);
    out.U64(0);
    return true;
  }
  COPYDATASTRUCT copy{static_cast<ULONG_PTR>(dwData), static_cast<DWORD>(data.size()),
                      data.empty() ? nullptr : data.data()};
  WPARAM wp = static_cast<WPARAM>(wParam);
  LPARAM lp = static_cast<LPARAM>(lParam);
  if (message == WM_COPYDATA) {
    wp = reinterpret_cast<WPARAM>(StandInFor(peer, wParam));
    lp = reinterpret_cast<LPARAM>(&copy);
  }
  LRESULT result = post ? PostMessageA(window, message, wp, lp) : SendMessageA(window, message, wp, lp);
  out.U32(kDone);
  out.U64(static_cast<uint64_t>(result));
  return true;
}

bool Answer(uint32_t op, Reader& r, Writer& out, DWORD peer) {
  switch (op) {
    case kFind:
      return AnswerFind(r, out);
    case kAlive:
      return AnswerAlive(r, out);
    case kSend:
      return AnswerSendOrPost(r, out, peer, false);
    case kPost:
      return AnswerSendOrPost(r, out, peer, true);
    default:
      return false;
  }
}

void Serve(int fd) {
  SetTimeout(fd, SO_SNDTIMEO, kServerReadTimeout);
  uint64_t deadline = MonotonicMs() + kServerReadTimeout;
  ucred peer;
  std::vector<char> body;
  if (PeerCredentials(fd, &peer) && ReadFrameBy(fd, deadline, &body)) {
    Reader r(body);
    Writer out;
    uint32_t magic = 0, op = 0;
    if (r.U32(&magic) && magic == kMagic && r.U32(&op) && Answer(op, r, out, static_cast<DWORD>(peer.pid)))
      WriteFrame(fd, out.Data());
  }
  close(fd);
}

// Serves the connection on a thread of its own, unless too many are being
// served already or no thread can be started: then it is closed unanswered.
void StartServing(int fd) {
  if (g_served.fetch_add(1) >= kMaxServedAtOnce) {
    --g_served;
    close(fd);
    return;
  }
  try {
    if (g_servingThreadFails) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    std::thread([fd] {
      Serve(fd);
      --g_served;
    }).detach();
  } catch (const std::system_error&) {
    --g_served;
    close(fd);
  }
}

void AcceptLoop(int listener) {
  for (;;) {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      StartServing(fd);
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED) continue;
    break;  // shut down: the program moved to another scope
  }
  close(listener);
}

struct Publication {
  std::mutex lock;
  int listener = -1;
  std::string scope;
  std::string path;
  bool exitHookSet = false;
};

Publication& Published() {
  static Publication* p = new Publication;  // read by the exit hook
  return *p;
}

void RemoveSocketAtExit() {
  Publication& p = Published();
  std::lock_guard<std::mutex> hold(p.lock);
  if (p.path.empty()) return;
  unlink(p.path.c_str());
  rmdir(p.scope.c_str());  // only when nothing else is left there
}

// Listens under a name the lookups skip and only then moves the socket to
// its path, so nobody ever finds it refusing connections.
int Listen(const std::string& path) {
  std::string pending = path + ".new";
  sockaddr_un addr;
  if (!FillAddress(pending, &addr)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  unlink(pending.c_str());  // left by an earlier program with the same id
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0 ||
      rename(pending.c_str(), path.c_str()) != 0) {
    unlink(pending.c_str());
    close(fd);
    return -1;
  }
  return fd;
}

// The scope folder to search; false when there is none.
bool CurrentScope(std::string* scope) { return GetScopeFolder(*scope, false); }

// OpenProcess may reach a program that publishes in this program's scope.
bool ReachableInScope(DWORD pid) {
  std::string scope;
  if (!CurrentScope(&scope)) return false;
  int fd = ConnectTo(scope, pid);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

BOOL PublishWindowsToOtherPrograms() {
  std::string scope;
  if (!GetScopeFolder(scope)) return FALSE;
  Publication& p = Published();
  std::lock_guard<std::mutex> hold(p.lock);
  if (p.listener >= 0 && p.scope == scope) return TRUE;
  std::string path = SocketPath(scope, GetCurrentProcessId());
  int fd = Listen(path);
  if (fd < 0) return FALSE;
  try {
    std::thread(AcceptLoop, fd).detach();
  } catch (const std::system_error&) {
    unlink(path.c_str());
    close(fd);
    return FALSE;
  }
  if (p.listener >= 0) {
    shutdown(p.listener, SHUT_RDWR);  // ends the old accept loop, which closes it
    if (p.path != path) unlink(p.path.c_str());
  }
  p.listener = fd;
  p.scope = scope;
  p.path = path;
  if (!p.exitHookSet) {
    std::atexit(RemoveSocketAtExit);
    p.exitHookSet = true;
  }
  SetProcessReachCheck(ReachableInScope);
  return TRUE;
}

void SetOtherProgramSendTimeout(DWORD milliseconds) { g_sendTimeout = milliseconds; }

BOOL EndRunningCopy(HWND window, HANDLE process, DWORD graceMilliseconds) {
  if (WaitForSingleObject(process, 0) == WAIT_FAILED) return FALSE;
  // The end of its session: it asks nobody a question whose answer would not count.
  DWORD_PTR mayEnd = 0;
  if (SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, graceMilliseconds, &mayEnd) &&
      mayEnd) {
    SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, graceMilliseconds, nullptr);
    if (WaitForSingleObject(process, graceMilliseconds) == WAIT_OBJECT_0) return TRUE;
  }
  TerminateProcess(process, 0);
  return WaitForSingleObject(process, kEndWaitAfterTerminate) == WAIT_OBJECT_0;
}

namespace ui {

bool IsForeignWindow(HWND window) {
  StandIn s;
  return LookupStandIn(window, &s);
}

HWND FindForeignWindow(LPCSTR className, LPCSTR windowName) {
  if (className && IS_INTRESOURCE(className)) return nullptr;  // atoms are this program's own
  std::string scope;
  if (!CurrentScope(&scope)) return nullptr;
  for (DWORD pid : PublishedPrograms(scope)) {
    Writer request = Request(kFind);
    request.Text(className);
    request.Text(windowName);
    std::vector<char> reply;
    if (!Transact(scope, pid, request, kQueryTimeout, &reply)) continue;
    Reader r(reply);
    uint64_t handle = 0;
    uint32_t thread = 0;
    if (r.U64(&handle) && r.U32(&thread) && handle) return StandInFor(pid, handle);
  }
  return nullptr;
}

DWORD ForeignWindowThreadProcessId(HWND window, LPDWORD processId) {
  StandIn s;
  std::string scope;
  if (!LookupStandIn(window, &s) || !CurrentScope(&scope)) return 0;
  Writer request = Request(kAlive);
  request.U64(s.remote);
  std::vector<char> reply;
  uint32_t alive = 0, thread = 0;
  if (!Transact(scope, s.pid, request, kQueryTimeout, &reply)) return 0;
  Reader r(reply);
  if (!r.U32(&alive) || !r.U32(&thread) || !alive) return 0;
  if (processId) *processId = s.pid;
  return thread;
}

bool IsForeignWindowAlive(HWND window) { return ForeignWindowThreadProcessId(window, nullptr) != 0; }

DWORD ForeignSendTimeout() { return g_sendTimeout; }

namespace {

// Sends or posts; false when it was not delivered.
bool Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeout, bool post,
             LRESULT* result) {
  StandIn s;
  std::string scope;
  if (!LookupStandIn(window, &s) || !CurrentScope(&scope)) return false;
  if (!CanCross(message) || (message == WM_COPYDATA && post)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  Writer request = Request(post ? kPost : kSend);
  request.U64(s.remote);
  request.U32(message);
  request.U64(static_cast<uint64_t>(wParam));
  const auto* copy = message == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(lParam) : nullptr;
  request.U64(copy ? 0 : static_cast<uint64_t>(lParam));
  request.U64(copy ? copy->dwData : 0);
  size_t size = copy && copy->lpData ? copy->cbData : 0;
  request.Bytes(size ? copy->lpData : nullptr, size);
  std::vector<char> reply;
  if (!Transact(scope, s.pid, request, timeout, &reply)) {
    SetLastError(ERROR_TIMEOUT);
    return false;
  }
  Reader r(reply);
  uint32_t status = 0;
  uint64_t value = 0;
  if (!r.U32(&status) || !r.U64(&value) || status != kDone) return false;
  *result = static_cast<LRESULT>(value);
  return true;
}

}  // namespace

bool SendToForeignWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeout,
                         LRESULT* result) {
  return Deliver(window, message, wParam, lParam, timeout, false, result);
}

BOOL PostToForeignWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT ok = 0;
  return Deliver(window, message, wParam, lParam, kQueryTimeout, true, &ok) && ok ? TRUE : FALSE;
}

void SetServingThreadStartFailsForTests(bool fail) { g_servingThreadFails = fail; }

}  // namespace ui

namespace {
const ProcessResetPart kResetSendTimeout(RESET_WINDOWS, [] {
  g_sendTimeout = 5000;
  g_servingThreadFails = false;
});
}  // namespace
