// Named mutexes as single-instance locks (CreateMutexA / ReleaseMutex).
//
// A name exists while any handle to it is open, in any process of the same
// user working in the same game folder; a second CreateMutexA then sets
// ERROR_ALREADY_EXISTS. The lock is a file lock, so it is gone as soon as
// its holders end (also when they are killed), and it is never inherited by
// a started program. Ownership is kept per process only (enough for
// programs that create their mutex not owned).
#pragma once

#include "platform/core/files.h"
#include "platform/core/kernel_object.h"
#include "platform/core/win32.h"

#ifndef ERROR_NOT_OWNER
#define ERROR_NOT_OWNER 288
#endif

// Creates or opens the named mutex. Afterwards GetLastError is
// ERROR_ALREADY_EXISTS when it existed, else ERROR_SUCCESS. A null name
// gives an unnamed mutex. Null with the last error set on failure.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);
// Gives up ownership; FALSE with ERROR_NOT_OWNER when the calling thread
// does not own the mutex.
BOOL ReleaseMutex(HANDLE mutex);
