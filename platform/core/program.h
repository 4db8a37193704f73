// Which program is running, and the program's main window.
#pragma once

#include "platform/core/win32.h"

enum ProgramKind { PROGRAM_EDITOR = 0, PROGRAM_GAME = 1 };

ProgramKind GetProgramKind();
void SetProgramKind(ProgramKind kind);

// The program's main window (the editor's top window, the game's window).
extern HWND g_hMainWnd;

enum MainWindowClose {
  MAINWND_DESTROY,     // DestroyWindow: the editor's containers
  MAINWND_POST_CLOSE,  // PostMessage WM_CLOSE: the game, and the editor's own slot tables
};

// Closes g_hMainWnd the given way (through the window-system service), and
// marks the close as forced.
void CloseMainWindow(MainWindowClose how);
// 1 once CloseMainWindow has run: the program must end, so a close handler
// asks no question. Cleared by start-up and by tests.
int MainWindowCloseForced();
void SetMainWindowCloseForced(int forced);
// How the running program's vectors and lists close it after a bad index.
MainWindowClose ProgramMainWindowClose();
