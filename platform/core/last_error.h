// The calling thread's last-error code, as GetLastError and SetLastError.
#pragma once

#include "platform/core/win32.h"

// The last error code set on this thread (0 at thread start).
DWORD GetLastError();
// Sets this thread's last error code.
void SetLastError(DWORD code);
// The Win32 error code for a POSIX errno value.
DWORD ErrorFromErrno(int err);
