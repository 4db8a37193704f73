// Windows of other programs: the top-level windows of programs of the same
// user working in the same game folder can be found (FindWindowA), their
// owner's process id read (GetWindowThreadProcessId), and WM_COPYDATA, WM_CLOSE,
// WM_QUERYENDSESSION, WM_ENDSESSION, WM_NULL and WM_USER-range value messages
// sent or posted to them.
//
// Each publishing program listens on a Unix-domain socket in the scope
// folder (platform/core/scope_folder.h). A message that arrives there is
// handed to the window's thread as a message sent from another thread: it
// wakes WaitMessage and is served by every message function and modal loop,
// and the window procedure's result goes back to the sender. Windows of
// other programs appear here as stand-in handles that the window functions
// above recognise.
#pragma once

#include "platform/ui/winuser.h"

// Makes this program's top-level windows findable by the other programs in
// its scope (the user and the current working folder), and lets OpenProcess
// reach those programs. Called again after the working folder changed, it
// moves to the new scope. FALSE when no scope folder or socket can be made.
BOOL PublishWindowsToOtherPrograms();

// How long SendMessageA waits for another program's window before it gives
// up with 0 (milliseconds; 5000 by default).
void SetOtherProgramSendTimeout(DWORD milliseconds);

// Ends the program that owns the window (process: its handle from
// OpenProcess) as the end of its session does: asks whether it may end
// (WM_QUERYENDSESSION) and, when it may, tells it to (WM_ENDSESSION, TRUE)
// and waits for it to end; each step waits up to graceMilliseconds. Only
// then is it terminated, with 500 ms more to end. TRUE when the process has
// ended.
BOOL EndRunningCopy(HWND window, HANDLE process, DWORD graceMilliseconds);

namespace ui {

// What the window functions call for handles that are not windows of this
// program.

// True for a stand-in handle of another program's window.
bool IsForeignWindow(HWND window);
// The first window of another program in scope with the class and title
// (either may be null: any), or null.
HWND FindForeignWindow(LPCSTR className, LPCSTR windowName);
// True while the other program's window exists.
bool IsForeignWindowAlive(HWND window);
// The owner's thread id (as that program counts them) and process id; 0
// when the window is gone.
DWORD ForeignWindowThreadProcessId(HWND window, LPDWORD processId);
// Sends and waits up to timeout ms for the result. False when nothing was
// delivered: a gone window, a message that cannot cross programs
// (ERROR_INVALID_PARAMETER) or no answer in time (ERROR_TIMEOUT).
bool SendToForeignWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeout,
                         LRESULT* result);
// The default timeout of SendMessageA to another program's window.
DWORD ForeignSendTimeout();
// Queues the message for the window; FALSE when it cannot be delivered.
BOOL PostToForeignWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Tests: while set, no thread can be started to serve a connection, as when
// the user's thread limit is reached.
void SetServingThreadStartFailsForTests(bool fail);

// The first top-level window of this program with the class and title
// (FindWindowA without other programs).
HWND FindLocalWindow(LPCSTR className, LPCSTR windowName);

}  // namespace ui
