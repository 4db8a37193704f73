// The programs a test starts (X servers, window managers, the programs it
// drives): each runs in a process group of its own, which also holds what
// it starts in turn, and is killed when the thread that started it ends
// (the test program killed from outside, as a test runner's time limit
// does), so nothing a test started outlives it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// Starts args[0] with exactly env; its output goes to outFd and its errors
// to errFd (each left as this process's when -1). A child in a session of
// its own (newSession) keeps away from this process's terminal. -1 when it
// cannot start.
pid_t StartChild(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd = -1,
                 int errFd = -1, bool newSession = false);

// Kills a started child's process group (the child and what it started
// there). It stays known until Reaped.
void EndChild(pid_t pid);

// The started child has been waited for: what is left of its group is
// killed, and it is forgotten.
void Reaped(pid_t pid);

// Kills the groups of every started child not yet waited for. Safe in a
// signal handler.
void EndEveryChild();

}  // namespace testsupport
