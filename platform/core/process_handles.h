// Process handles: the started program's handle (ShellExecuteExA), and
// OpenProcess on a process id, for waiting on a process, reading its exit
// code and ending it.
//
// OpenProcess reaches only this program's own children and the processes
// that the installed reach check admits (the window system admits the
// programs whose windows are findable in the same user's same game folder).
#pragma once

#include <sys/types.h>

#include "platform/core/kernel_object.h"
#include "platform/core/win32.h"

#define PROCESS_TERMINATE 0x0001u
#define PROCESS_QUERY_INFORMATION 0x0400u
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000u
#define SYNCHRONIZE 0x00100000u
#define PROCESS_ALL_ACCESS 0x001FFFFFu

#define STILL_ACTIVE 259u
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0u
#define WAIT_TIMEOUT 258u
#define WAIT_FAILED 0xFFFFFFFFu

// Exit codes reported for a program that ended by a signal.
#define STATUS_ACCESS_VIOLATION 0xC0000005u
#define STATUS_ILLEGAL_INSTRUCTION 0xC000001Du
#define STATUS_INTEGER_DIVIDE_BY_ZERO 0xC0000094u
#define STATUS_CONTROL_C_EXIT 0xC000013Au
#define ABORT_EXIT_CODE 3u

// This process's id.
DWORD GetCurrentProcessId();
// A handle on a running process. Null with ERROR_INVALID_PARAMETER when no
// such process runs, ERROR_ACCESS_DENIED when it is out of reach.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// Ends the process at once; its exit code becomes exitCode.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// Waits until the process has ended: WAIT_OBJECT_0, WAIT_TIMEOUT after
// milliseconds of real time (INFINITE waits for ever), WAIT_FAILED with
// ERROR_INVALID_HANDLE for a handle that is not a process.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// STILL_ACTIVE while the process runs; then its exit status (a signal gives
// the matching Windows status, abort gives 3). A process that is not this
// program's child reports the code given to TerminateProcess, else 0.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// The id of the handle's process; 0 for a bad handle.
DWORD GetProcessId(HANDLE process);

// Watches a child that this program has just started: it is reaped when it
// ends, and its end is seen through the returned handle (null when
// wantHandle is false).
HANDLE WatchChildProcess(pid_t pid, bool wantHandle);

// Which other processes OpenProcess may reach (null: only own children).
typedef bool (*ProcessReachCheck)(DWORD processId);
void SetProcessReachCheck(ProcessReachCheck check);
