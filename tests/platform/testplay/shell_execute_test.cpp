/*
 * Checks the ShellExecute layer that starts programs from the game folder. It covers the show
 * command reaching the child, Windows-style failure codes and descriptors that are not inherited.
 * It also covers the working folder given to the child and process handles that support wait, exit
 * codes, open and terminate. Most cases start the probe as Game.exe through the fixture's Start
 * and read the outcome from its exit code.
 */
#include "platform/core/shell_execute.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/last_error.h"
#include "platform/core/mutex.h"
#include "testplay_fixture.h"

// Lets posix_spawn pass the test's own environment to the child.
extern char** environ;

namespace {

class ShellExecuteTest : public TestPlayFolder {};

// ShellExecuteA encodes its result in the handle value; values above 32 mean success, smaller ones
// are error codes.
uintptr_t Result(HINSTANCE h) { return reinterpret_cast<uintptr_t>(h); }

TEST_F(ShellExecuteTest, ShowCommandReachesTheProgram) {
  EXPECT_EQ(ExitCodeOf(Start("show", 5)), 5);
  EXPECT_EQ(ExitCodeOf(Start("show", 1)), 1);
  // Empty parameters make the probe fall back to show mode, so it returns the show command 0.
  EXPECT_EQ(ExitCodeOf(Start("", 0)), 0);
}

TEST_F(ShellExecuteTest, ProgramStartedByHandGetsShowNormal) {
  // StartupShowCommand reads the variable and removes it from the environment.
  setenv("CV_SHOW_CMD", "5", 1);
  EXPECT_EQ(StartupShowCommand(), 5);
  EXPECT_EQ(std::getenv("CV_SHOW_CMD"), nullptr);  // never passed on by accident

  char program[] = "./Game.exe";
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  // Spawned directly, so no show command is passed, and the variable set above has already been
  // removed.
  ASSERT_EQ(posix_spawn(&pid, program, nullptr, nullptr, argv, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // 1 is SW_SHOWNORMAL, the value a program gets when nothing passed it a show command.
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(ShellExecuteTest, FailuresGiveWindowsCodes) {
  TempFolder::Write("readme.txt", "text");
  TempFolder::Write("garbage.exe", "MZ not a program here");
  chmod("garbage.exe", 0755);
  std::filesystem::create_directory("sub");
  // Missing file gives SE_ERR_FNF. A missing folder, in the path or as the directory, gives
  // SE_ERR_PNF. Plain text gives access denied, an unrunnable file or directory gives
  // ERROR_BAD_FORMAT, and an unknown verb gives SE_ERR_NOASSOC.
  struct Case {
    const char* verb;
    const char* file;
    const char* directory;
    uintptr_t code;
  } cases[] = {
      {"open", "missing.exe", nullptr, SE_ERR_FNF},
      {"open", "nofolder\\Game.exe", nullptr, SE_ERR_PNF},
      {"open", "Game.exe", "nofolder", SE_ERR_PNF},
      {"open", "readme.txt", nullptr, SE_ERR_ACCESSDENIED},
      {"open", "garbage.exe", nullptr, ERROR_BAD_FORMAT},
      {"open", "sub", nullptr, ERROR_BAD_FORMAT},
      {"print", "Game.exe", nullptr, SE_ERR_NOASSOC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Result(ShellExecuteA(nullptr, c.verb, c.file, nullptr, c.directory, 5)), c.code);
  }
  // A null verb acts as open, and Game.exe is found in the current folder even though the
  // directory is sub.
  EXPECT_GT(Result(ShellExecuteA(nullptr, nullptr, "Game.exe", "show", "sub", 5)), 32u);
}

TEST_F(ShellExecuteTest, ExFailureSetsResultAndLastError) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpFile = "missing.exe";
  // Failure shows three ways: false, the code in hInstApp and the last error. hProcess stays null
  // even though SEE_MASK_NOCLOSEPROCESS was asked for.
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(Result(info.hInstApp), static_cast<uintptr_t>(SE_ERR_FNF));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(info.hProcess, nullptr);
}

TEST_F(ShellExecuteTest, StartedProgramHoldsNoDescriptorOfTheStarter) {
  int plain = open("/dev/null", O_RDONLY);  // inheritable on purpose
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // The probe counts descriptors above 2 other than its own directory handle, so 0 means neither
  // the file nor the pipe ends reached it.
  EXPECT_EQ(ExitCodeOf(Start("fds")), 0);
  close(plain);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

TEST_F(ShellExecuteTest, ProgramRunsInTheGivenFolder) {
  std::filesystem::create_directory("sub");
  HANDLE probe = Start("hold InSub", 1, "sub");
  // Mutex names are scoped by working folder, so the test moves into sub to see the name the probe
  // made there.
  std::filesystem::current_path("sub");
  bool seen = Eventually([] {
    HANDLE h = CreateMutexA(nullptr, FALSE, "InSub");
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(h);
    return existed;
  });
  // Tear-down forgets only the scope of the current folder, so sub's scope is removed before
  // moving back.
  ForgetScope();
  std::filesystem::current_path(folder_.path());
  EXPECT_TRUE(seen);
  TerminateProcess(probe, 0);
}

TEST_F(ShellExecuteTest, StarterLearnsWhenTheProgramEnds) {
  HANDLE running = Start("hold Running");
  // A 50 ms wait times out because the probe pauses forever in hold mode.
  EXPECT_EQ(WaitForSingleObject(running, 50), WAIT_TIMEOUT);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(running, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  ASSERT_TRUE(TerminateProcess(running, 42));
  // The code given to TerminateProcess is the exit code the starter reads.
  EXPECT_EQ(ExitCodeOf(running), 42);

  EXPECT_EQ(ExitCodeOf(Start("show", 3)), 3);
  // An aborted program reports ABORT_EXIT_CODE rather than a signal.
  EXPECT_EQ(ExitCodeOf(Start("crash")), static_cast<long>(ABORT_EXIT_CODE));
}

TEST_F(ShellExecuteTest, ProcessHandleChecks) {
  // A null handle fails the wait with ERROR_INVALID_HANDLE, and a mutex handle is not waitable
  // here either.
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_FAILED);
  CloseHandle(mutex);
  // Process 1 is not a child of this test, so opening it is refused.
  EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, 1), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE probe = Start("hold Reach");
  HANDLE again = OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetProcessId(probe));  // our own child
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(TerminateProcess(again, 9));
  // Ending the process through the second handle is seen through the first.
  EXPECT_EQ(ExitCodeOf(probe), 9);
  CloseHandle(again);
}

}  // namespace
