/*
 * Checks named mutexes across handles and processes. A name reports ERROR_ALREADY_EXISTS while any
 * handle to it is open, whether held here or by a probe child started through the fixture. The
 * name disappears once every handle is closed or the holder process is killed. Initial ownership
 * goes only to the creator, and names are scoped to the working folder.
 */
#include "platform/core/mutex.h"

#include <unistd.h>

#include "testplay_fixture.h"

namespace {

class MutexTest : public TestPlayFolder {};

// Opens the name and closes it again; true when it already existed.
bool Exists(const char* name) {
  // Creating the mutex is itself the probe, so the check adds a handle for a moment; closing it at
  // once keeps the check from keeping the name alive.
  HANDLE h = CreateMutexA(nullptr, FALSE, name);
  bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  if (h) CloseHandle(h);
  return existed;
}

TEST_F(MutexTest, SecondHolderSeesAlreadyExistsUntilEveryHandleIsClosed) {
  HANDLE first = CreateMutexA(nullptr, FALSE, "Tessaly2_Game");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE second = CreateMutexA(nullptr, FALSE, "Tessaly2_Game");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(Exists("Tessaly2_Editor"));

  // Closing the creating handle first shows that the name does not depend on which handle made it.
  CloseHandle(first);
  EXPECT_TRUE(Exists("Tessaly2_Game"));  // the second handle keeps it
  CloseHandle(second);
  EXPECT_FALSE(Exists("Tessaly2_Game"));
}

TEST_F(MutexTest, OwnershipIsReleasedOnlyByItsOwner) {
  HANDLE owned = CreateMutexA(nullptr, TRUE, "owned");
  HANDLE opened = CreateMutexA(nullptr, TRUE, "owned");  // existed: not owned
  EXPECT_TRUE(ReleaseMutex(owned));
  // The one ownership taken at creation was already given back, so a second release fails.
  EXPECT_FALSE(ReleaseMutex(owned));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  // This handle asked for ownership while the name already existed, so it never got it and cannot
  // release.
  EXPECT_FALSE(ReleaseMutex(opened));
  CloseHandle(owned);
  CloseHandle(opened);
}

TEST_F(MutexTest, LockOfAnotherProgramIsGoneAfterItIsKilled) {
  // Waiting with Eventually covers the time the child needs to start and create the name.
  HANDLE holder = Start("hold Tessaly2_Game");
  ASSERT_TRUE(Eventually([] { return Exists("Tessaly2_Game"); }));
  ASSERT_TRUE(TerminateProcess(holder, 0));
  // Checking only after the process has fully ended makes sure its handles are gone.
  ASSERT_EQ(WaitForSingleObject(holder, 5000), WAIT_OBJECT_0);
  EXPECT_FALSE(Exists("Tessaly2_Game"));
}

TEST_F(MutexTest, SecondProgramSeesTheLockButDoesNotInheritIt) {
  HANDLE mine = CreateMutexA(nullptr, FALSE, "Tessaly2_Editor");
  // The probe exits with 2 when the name already exists, here because this test holds it.
  EXPECT_EQ(ExitCodeOf(Start("hold Tessaly2_Editor")), 2);
  Start("hold Tessaly2_Game");  // runs on while we let go of ours
  ASSERT_TRUE(Eventually([] { return Exists("Tessaly2_Game"); }));
  CloseHandle(mine);
  EXPECT_FALSE(Exists("Tessaly2_Editor"));
}

TEST_F(MutexTest, NamesAreSeparatePerGameFolder) {
  HANDLE here = CreateMutexA(nullptr, FALSE, "Tessaly2_Game");
  TempFolder other;  // now the working folder
  EXPECT_FALSE(Exists("Tessaly2_Game"));
  // Runs while the other folder is current, so it removes that folder's scope before the folder
  // goes away.
  ForgetScope();
  CloseHandle(here);
}

}  // namespace
