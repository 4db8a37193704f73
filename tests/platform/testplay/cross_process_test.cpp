#include "platform/ui/cross_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/mutex.h"
#include "testplay_fixture.h"

extern char** environ;

namespace {

constexpr char kClass[] = "Corvane2_Editor";
constexpr char kTitle[] = "Corvane2";

// What the test's window procedure saw of WM_COPYDATA.
struct Received {
  int count = 0;
  ULONG_PTR data = 0;
  DWORD size = 0;
  int32_t value = 0;
  BOOL inSend = FALSE;
};
Received g_received;

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    ++g_received.count;
    g_received.data = copy->dwData;
    g_received.size = copy->cbData;
    if (copy->cbData == 4) std::memcpy(&g_received.value, copy->lpData, 4);
    g_received.inSend = InSendMessage();
    return 0x2A;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Programs started by hand, ended and reaped however the test leaves
// (a failed assertion included).
class HandStarted {
 public:
  ~HandStarted() {
    for (pid_t pid : pids_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  pid_t Start(const char* mode) {
    char program[] = "./Game.exe";
    std::string m = mode;
    char name[] = "Corvane2";
    char title[] = "Game";
    char* argv[] = {program, m.data(), name, title, nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program, nullptr, nullptr, argv, environ), 0);
    if (pid > 0) pids_.push_back(pid);
    return pid;
  }
  // Waits for one to end by itself; its exit status.
  int Wait(pid_t pid) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    pids_.erase(std::remove(pids_.begin(), pids_.end(), pid), pids_.end());
    return status;
  }

 private:
  std::vector<pid_t> pids_;
};

// The socket path a program with the id publishes under.
std::string SocketOf(DWORD pid) {
  std::string scope;
  EXPECT_TRUE(GetScopeFolder(scope));
  return scope + "/" + std::to_string(pid) + ".sock";
}

// A socket bound at the path that never listens (connections are refused).
class RefusingSocket {
 public:
  explicit RefusingSocket(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }
  ~RefusingSocket() { close(fd_); }

 private:
  int fd_;
};

// A connection to a socket of the scope that speaks the frames by hand.
class RawPeer {
 public:
  explicit RawPeer(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    timeval tv{30, 0};  // a reply that never comes fails the test instead of hanging it
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~RawPeer() { close(fd_); }
  bool Connected() const { return connected_; }
  int Fd() const { return fd_; }

  void U32(uint32_t v) { Put(&v, sizeof v); }
  void U64(uint64_t v) { Put(&v, sizeof v); }
  // Sends what was built, with its length first.
  bool SendFrame() {
    uint32_t n = static_cast<uint32_t>(body_.size());
    std::vector<char> frame(reinterpret_cast<char*>(&n), reinterpret_cast<char*>(&n) + sizeof n);
    frame.insert(frame.end(), body_.begin(), body_.end());
    body_.clear();
    return send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size());
  }
  // True when a reply came back before the other side closed.
  bool Replied() {
    char c;
    return recv(fd_, &c, 1, 0) == 1;
  }

 private:
  void Put(const void* p, size_t n) {
    const char* c = static_cast<const char*>(p);
    body_.insert(body_.end(), c, c + n);
  }
  int fd_;
  bool connected_ = false;
  std::vector<char> body_;
};

constexpr uint32_t kFrameMagic = 0x31575643;
constexpr uint32_t kAliveOp = 2;
constexpr uint32_t kPostOp = 4;

long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

class CrossProcessTest : public TestPlayFolder {
 protected:
  void SetUp() override {
    TestPlayFolder::SetUp();
    g_received = Received{};
    ASSERT_TRUE(PublishWindowsToOtherPrograms());
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
    UnregisterClassA(kClass, nullptr);
    SetOtherProgramSendTimeout(5000);
    TestPlayFolder::TearDown();
  }

  void MakeTarget() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TargetProc;
    wc.lpszClassName = kClass;
    ASSERT_TRUE(RegisterClassA(&wc));
    window_ = CreateWindowExA(0, kClass, kTitle, 0, 9999, 9999, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }

  // Waits in WaitMessage, as the editor does during a test play, until the
  // process has ended; its exit code. A timer wakes the wait now and then
  // to look at the process.
  long PumpUntilEnded(HANDLE process) {
    UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
    long deadline = NowMs() + 10000;
    while (WaitForSingleObject(process, 0) != WAIT_OBJECT_0 && NowMs() < deadline) {
      WaitMessage();
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    KillTimer(nullptr, timer);
    return ExitCodeOf(process, 0);
  }

  // Finds a window of a started probe (it needs a moment to appear).
  static HWND FindProbeWindow(const char* cls, const char* title) {
    HWND found = nullptr;
    Eventually([&] { return (found = FindWindowA(cls, title)) != nullptr; });
    return found;
  }

  // Runs the call on a thread of its own; true when it returned within a
  // generous bound. A call that did not return is freed by ending the peer
  // (which closes its sockets), so the thread can always be joined.
  template <class F>
  static bool ReturnsWhileThePeerStalls(F call, HANDLE peer) {
    std::atomic<bool> done{false};
    std::thread caller([&] {
      call();
      done = true;
    });
    bool returned = Eventually([&] { return done.load(); }, 60000);
    if (!returned) TerminateProcess(peer, 0);
    caller.join();
    return returned;
  }

  HWND window_ = nullptr;
};

TEST_F(CrossProcessTest, CopyDataFromAnotherProgramReachesTheWindowProcedure) {
  MakeTarget();
  struct Case {
    const char* title;
    const char* data;
    const char* value;
    int32_t expected;
  } cases[] = {
      {kTitle, "1", "1", 1},
      {"-", "0", "0x80000001", INT32_MIN + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    g_received = Received{};
    HANDLE probe = Start(std::string("send ") + kClass + " " + c.title + " " + c.data + " " + c.value);
    EXPECT_EQ(PumpUntilEnded(probe), 0x2A);  // the procedure's result went back
    EXPECT_EQ(g_received.count, 1);
    EXPECT_EQ(g_received.data, std::strtoul(c.data, nullptr, 0));
    EXPECT_EQ(g_received.size, 4u);
    EXPECT_EQ(g_received.value, c.expected);
    EXPECT_TRUE(g_received.inSend);
  }
}

TEST_F(CrossProcessTest, CopyDataEndsWaitMessage) {
  MakeTarget();
  DWORD me = GetCurrentThreadId();
  std::atomic<bool> woken{false};
  std::thread watchdog([me, &woken] {  // ends a wait that the message failed to end
    for (int i = 0; i < 500 && !woken; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!woken) PostThreadMessageA(me, WM_NULL, 0, 0);
  });
  HANDLE probe = Start(std::string("send ") + kClass + " " + kTitle + " 0 1");
  WaitMessage();
  woken = true;
  EXPECT_EQ(g_received.count, 1);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // woken by the send, not the watchdog
  EXPECT_EQ(ExitCodeOf(probe), 0x2A);
  watchdog.join();
}

TEST_F(CrossProcessTest, NothingHappensWhenNoWindowMatches) {
  MakeTarget();
  EXPECT_EQ(PumpUntilEnded(Start(std::string("send ") + kClass + " Other 1 1")), 100);
  EXPECT_EQ(PumpUntilEnded(Start("send NoSuchClass - 1 1")), 100);
  EXPECT_EQ(g_received.count, 0);
}

TEST_F(CrossProcessTest, FindsAnotherProgramsWindowAndItsProcess) {
  HANDLE probe = Start("window Corvane2 Title");
  HWND found = FindProbeWindow("Corvane2", nullptr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(FindWindowA("Corvane2", "Title"), found);
  EXPECT_EQ(FindWindowA("Corvane2", "Other"), nullptr);
  EXPECT_TRUE(IsWindow(found));
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(found, &pid), 0u);
  EXPECT_EQ(pid, GetProcessId(probe));
}

TEST_F(CrossProcessTest, WindowsOfAnotherGameFolderStayHidden) {
  std::filesystem::create_directory("other");
  Start("window Corvane2 Title", 1, "other");
  std::filesystem::current_path("other");
  bool seenThere = FindProbeWindow("Corvane2", nullptr) != nullptr;
  for (HANDLE h : started_) {
    TerminateProcess(h, 0);
    WaitForSingleObject(h, 2000);
  }
  ForgetScope();
  std::filesystem::current_path(folder_.path());
  EXPECT_TRUE(seenThere);
  EXPECT_EQ(FindWindowA("Corvane2", nullptr), nullptr);
}

TEST_F(CrossProcessTest, SendToFrozenProgramGivesUp) {
  Start("frozen Corvane2 Title");
  HWND found = FindProbeWindow("Corvane2", "Title");
  ASSERT_NE(found, nullptr);
  int32_t value = 1;
  COPYDATASTRUCT copy{0, 4, &value};
  DWORD_PTR result = 123;
  long start = NowMs();
  EXPECT_EQ(
      SendMessageTimeoutA(found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, 300, &result),
      0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_EQ(result, 123u);
  SetOtherProgramSendTimeout(300);
  EXPECT_EQ(SendMessageA(found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)), 0);
  EXPECT_LT(NowMs() - start, 3000);
}

TEST_F(CrossProcessTest, MessagesWithPointersOtherThanCopyDataDoNotCross) {
  Start("window Corvane2 Title");
  HWND found = FindProbeWindow("Corvane2", nullptr);
  ASSERT_NE(found, nullptr);
  DWORD_PTR result = 0;
  EXPECT_EQ(SendMessageTimeoutA(found, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"), 0, 1000, &result), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The running copy ends its session itself (never asked to close, which
// may ask its user a question); one that does not answer is ended.
TEST_F(CrossProcessTest, RunningCopyEndsItsSessionBeforeItIsEnded) {
  struct Case {
    const char* mode;
    long exitCode;  // 8: ended itself on WM_ENDSESSION; 0: ended by us
    DWORD wait;     // a copy that answers ends long before a loaded machine's wait runs out
  } cases[] = {{"window", 8, 10000}, {"frozen", 0, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HANDLE probe = Start(std::string(c.mode) + " Corvane2 Game");
    HWND found = FindProbeWindow("Corvane2", nullptr);
    ASSERT_NE(found, nullptr);
    DWORD pid = 0;
    GetWindowThreadProcessId(found, &pid);
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(EndRunningCopy(found, process, c.wait));
    EXPECT_EQ(ExitCodeOf(probe), c.exitCode);
    CloseHandle(process);
  }
}

// A copy started by hand (not by this program): only its published window
// makes it reachable.
TEST_F(CrossProcessTest, OpenProcessReachesOnlyProgramsPublishingInTheSameFolder) {
  HandStarted byHand;
  pid_t hidden = byHand.Start("hold");  // holds a mutex named "Corvane2", no window
  pid_t shown = byHand.Start("window");
  HWND found = FindProbeWindow("Corvane2", "Game");
  ASSERT_NE(found, nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(found, &pid);
  EXPECT_EQ(pid, static_cast<DWORD>(shown));

  EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(hidden)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(EndRunningCopy(found, process, 3000));
  EXPECT_EQ(WEXITSTATUS(byHand.Wait(shown)), 8);  // it ended itself when asked
  CloseHandle(process);
}

}  // namespace

namespace {

// A program that has bound its socket but not yet listened must stay
// findable; only the socket of a program that has ended is cleared away.
TEST_F(CrossProcessTest, RefusingSocketIsRemovedOnlyWhenItsProgramHasEnded) {
  struct Case {
    const char* mode;
    bool running;
  } cases[] = {{"hold", true}, {"show", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HandStarted byHand;
    pid_t pid = byHand.Start(c.mode);
    ASSERT_GT(pid, 0);
    if (!c.running) byHand.Wait(pid);
    std::string path = SocketOf(static_cast<DWORD>(pid));
    RefusingSocket refusing(path);
    EXPECT_EQ(FindWindowA("Corvane2", nullptr), nullptr);
    EXPECT_EQ(std::filesystem::exists(path), c.running);
    std::filesystem::remove(path);
  }
}

}  // namespace

namespace {

// A posted WM_COPYDATA would reach the procedure after its data is gone.
TEST_F(CrossProcessTest, PostedCopyDataFromAnotherProgramIsRefused) {
  MakeTarget();
  RawPeer peer(SocketOf(GetCurrentProcessId()));
  ASSERT_TRUE(peer.Connected());
  peer.U32(kFrameMagic);
  peer.U32(kPostOp);
  peer.U64(reinterpret_cast<uintptr_t>(window_));
  peer.U32(WM_COPYDATA);
  peer.U64(0);  // wParam
  peer.U64(0);  // lParam
  peer.U64(5);  // dwData
  peer.U32(4);
  peer.U32(1);
  ASSERT_TRUE(peer.SendFrame());
  ASSERT_FALSE(peer.Replied());
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(g_received.count, 0);
}

}  // namespace

namespace {

// A peer that sends the length of a reply and never the rest.
TEST_F(CrossProcessTest, LookupGivesUpOnAReplyThatNeverEnds) {
  HANDLE peer = Start("stall 0");
  std::string path = SocketOf(GetProcessId(peer));
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(path); }));
  HWND found = reinterpret_cast<HWND>(1);
  EXPECT_TRUE(ReturnsWhileThePeerStalls([&] { found = FindWindowA("Corvane2", nullptr); }, peer));
  EXPECT_EQ(found, nullptr);
}

TEST_F(CrossProcessTest, SendGivesUpOnAReplyThatNeverEnds) {
  HANDLE peer = Start("stall 1");
  HWND found = FindProbeWindow("Corvane2", nullptr);
  ASSERT_NE(found, nullptr);
  SetOtherProgramSendTimeout(300);
  LRESULT result = 1;
  EXPECT_TRUE(ReturnsWhileThePeerStalls([&] { result = SendMessageA(found, WM_USER, 0, 0); }, peer));
  EXPECT_EQ(result, 0);
  BOOL alive = TRUE;
  EXPECT_TRUE(ReturnsWhileThePeerStalls([&] { alive = IsWindow(found); }, peer));
  EXPECT_FALSE(alive);
}

}  // namespace

namespace {

// The threads this process runs now.
int ThreadCount() {
  std::ifstream status("/proc/self/status");
  std::string word;
  int count = 0;
  while (status >> word)
    if (word == "Threads:" && status >> count) break;
  return count;
}

// True when the other side has closed the connection.
bool ClosedByPeer(int fd) {
  char c;
  return recv(fd, &c, 1, MSG_DONTWAIT) == 0;
}

TEST_F(CrossProcessTest, PeerSendingAFrameByteByByteIsCutOff) {
  RawPeer peer(SocketOf(GetCurrentProcessId()));
  ASSERT_TRUE(peer.Connected());
  uint32_t length = 1000;
  ASSERT_EQ(send(peer.Fd(), &length, sizeof length, MSG_NOSIGNAL), 4);
  int tick = 0;
  EXPECT_TRUE(Eventually(
      [&] {
        if (++tick % 20 == 0) send(peer.Fd(), "x", 1, MSG_NOSIGNAL);  // never a whole frame in time
        return ClosedByPeer(peer.Fd());
      },
      60000));
}

// No thread to serve a connection (the user's thread limit): the connection
// is closed unanswered, and the receiver answers the next one.
TEST_F(CrossProcessTest, ConnectionWithoutAServingThreadIsClosedAndTheReceiverGoesOn) {
  auto askAlive = [](RawPeer& peer) {
    peer.U32(kFrameMagic);
    peer.U32(kAliveOp);
    peer.U64(0);
    peer.SendFrame();  // may fail: the receiver can close before the frame is sent
  };
  ui::SetServingThreadStartFailsForTests(true);
  RawPeer refused(SocketOf(GetCurrentProcessId()));
  ASSERT_TRUE(refused.Connected());
  askAlive(refused);
  EXPECT_FALSE(refused.Replied());
  EXPECT_TRUE(ClosedByPeer(refused.Fd()));

  ui::SetServingThreadStartFailsForTests(false);
  RawPeer served(SocketOf(GetCurrentProcessId()));
  ASSERT_TRUE(served.Connected());
  askAlive(served);
  EXPECT_TRUE(served.Replied());
}

TEST_F(CrossProcessTest, IdleConnectionsBeyondTheCapAreNotServed) {
  constexpr int kConnections = 100;
  int before = ThreadCount();
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int i = 0; i < kConnections; ++i) {
    peers.push_back(std::make_unique<RawPeer>(SocketOf(GetCurrentProcessId())));
    ASSERT_TRUE(peers.back()->Connected());
  }
  int most = 0;
  bool turnedAway = Eventually([&] {
    most = std::max(most, ThreadCount());
    int closed = 0;
    for (auto& p : peers) closed += ClosedByPeer(p->Fd()) ? 1 : 0;
    return closed >= kConnections / 2;
  });
  EXPECT_TRUE(turnedAway);
  EXPECT_LT(most - before, kConnections / 2);
}

}  // namespace
