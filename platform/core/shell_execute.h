// Starting a program the shell's way (ShellExecuteA / ShellExecuteExA with
// "open"), without a shell: the program file is started directly with an
// argument vector, and the show command reaches it as its nCmdShow.
//
// The started program inherits no file descriptor of the starter except
// 0 to 2, and gets the show command in the environment variable
// CV_SHOW_CMD, which its entry point reads with StartupShowCommand.
#pragma once

#include "platform/core/kernel_object.h"
#include "platform/core/win32.h"

// Failure results of ShellExecuteA (values of 32 or less).
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31
#ifndef ERROR_BAD_FORMAT
#define ERROR_BAD_FORMAT 11
#endif
#ifndef ERROR_NO_ASSOCIATION
#define ERROR_NO_ASSOCIATION 1155
#endif

#define SEE_MASK_DEFAULT 0x00000000u
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define SEE_MASK_FLAG_NO_UI 0x00000400u

// The request of ShellExecuteExA.
struct SHELLEXECUTEINFOA {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;  // out: the ShellExecuteA result
  LPVOID lpIDList;
  LPCSTR lpClass;
  void* hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;  // out: with SEE_MASK_NOCLOSEPROCESS, the started process
};
typedef SHELLEXECUTEINFOA* LPSHELLEXECUTEINFOA;

// Starts the program file (a stored path) with the verb "open" (or null):
// parameters split into arguments at blanks ("quoted" parts kept whole),
// in the folder directory (a stored path; null: the caller's working
// folder). A result greater than 32 on success, else SE_ERR_FNF,
// SE_ERR_PNF, SE_ERR_ACCESSDENIED, ERROR_BAD_FORMAT, SE_ERR_OOM or
// SE_ERR_NOASSOC (a verb other than "open").
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int showCommand);
// The same with a request record; TRUE on success. hInstApp gets the
// ShellExecuteA result; hProcess the process handle when asked for (close
// it with CloseHandle). FALSE with the last error set on failure.
BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA info);

// The show command this program was started with: CV_SHOW_CMD when it holds
// a show command (0 to 11), else SW_SHOWNORMAL (1) for a program started by
// hand. The variable is removed so that it never reaches programs started
// later by other means. Call once, at the start of main.
int StartupShowCommand();
