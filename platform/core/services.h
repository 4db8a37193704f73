// User-facing services that the programs reach through Win32 names: message
// boxes, the beep, the open and save file choosers, cursors and closing the
// main window.
//
// Each service is an interface with a headless implementation that records
// every call and answers from a script. The headless ones are installed by
// default; the window system replaces them with real dialogs through the
// Set...Service functions (one place chooses: whoever sets up the display).
#pragma once

#include <string>
#include <vector>

#include "platform/core/message_box.h"
#include "platform/core/program.h"
#include "platform/core/win32.h"

#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif

#ifndef IDC_ARROW
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#endif

#ifndef OFN_READONLY
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_EXPLORER 0x00080000
#endif

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// The common file dialog's parameter block (ANSI form).
struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of NUL-terminated texts, ended by an empty one
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;  // in: initial name; out: the chosen path(s)
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
typedef OPENFILENAMEA* LPOPENFILENAMEA;

// Win32 entry points, served by the installed services.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
int ShowCursor(BOOL show);

// Message boxes and the beep.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows a modal box and returns the button pressed (IDOK, IDYES, ...).
  virtual int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;
  virtual BOOL Beep(UINT) { return TRUE; }
};

// The open and save file choosers.
class FileChooserService {
 public:
  virtual ~FileChooserService() = default;
  // Runs the chooser; fills ofn.lpstrFile as Win32 does. FALSE on cancel.
  virtual BOOL Choose(OPENFILENAMEA& ofn, bool save) = 0;
};

// Cursor shapes and the cursor's display count.
class CursorService {
 public:
  virtual ~CursorService() = default;
  virtual HCURSOR Load(HINSTANCE instance, LPCSTR name) = 0;
  // Sets the shape; returns the previous one.
  virtual HCURSOR Set(HCURSOR cursor) = 0;
  // Raises or lowers the display count; returns the new count.
  virtual int Show(BOOL show) = 0;
};

// What the lower layers need of the window system.
class WindowService {
 public:
  virtual ~WindowService() = default;
  // The active window of the calling thread (owner of error boxes).
  virtual HWND ActiveWindow() { return nullptr; }
  // Destroys the window, or posts WM_CLOSE to it.
  virtual void CloseMainWindow(HWND window, MainWindowClose how) = 0;
};

// The installed services. Passing null puts the headless one back.
MessageBoxService& GetMessageBoxService();
void SetMessageBoxService(MessageBoxService* service);
FileChooserService& GetFileChooserService();
void SetFileChooserService(FileChooserService* service);
CursorService& GetCursorService();
void SetCursorService(CursorService* service);
WindowService& GetWindowService();
void SetWindowService(WindowService* service);

// Harness of the headless services: scripted answers and call logs. Every
// function is thread-safe.
namespace headless {

struct MessageBoxCall {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  int answer;
};

// A scripted chooser answer. One name gives "folder\name" (or the name
// alone with no folder); several give the multi-select form: the folder,
// then each name, each NUL-terminated, then a second NUL.
struct FileChooserAnswer {
  BOOL ok = FALSE;
  std::string folder;
  std::vector<std::string> names;
};

struct FileChooserCall {
  bool save;
  HWND owner;
  std::string initialDir;
  std::string title;
  std::string defExt;
  std::string filter;  // with its NUL separators, up to the final empty text
  DWORD flags;
  std::string initialFile;
  BOOL result;
};

struct CloseRequest {
  HWND window;
  MainWindowClose how;
};

// The next boxes answer these in order; an unscripted box answers its
// default button (MB_DEFBUTTONn of its button set).
void QueueMessageBoxAnswer(int answer);
std::vector<MessageBoxCall> MessageBoxCalls();
std::vector<UINT> Beeps();

// The next choosers answer these in order; an unscripted one is cancelled.
void QueueFileChooserAnswer(const FileChooserAnswer& answer);
std::vector<FileChooserCall> FileChooserCalls();

// The cursor last set (null before any) and the display count.
HCURSOR CurrentCursor();
int CursorDisplayCount();

std::vector<CloseRequest> CloseRequests();

// The active window the headless window service reports.
void SetHeadlessActiveWindow(HWND window);

// Puts the headless services back and clears every script, log and count.
void ResetServices();

}  // namespace headless
