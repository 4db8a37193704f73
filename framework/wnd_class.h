// Base of every window object: the window's handles, its frame arithmetic
// (client size, tool bar, status bar, scroll-bar controls, minimum and
// maximum size), placement, the mouse as the window sees it, popup menu and
// accelerators; window messages become one virtual operation each.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "framework/image/dib_image.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/winuser.h"

class cWndPosInfo;

class CTRL_CLASS;
class PROP_CLASS;
class WindowList;

// A rectangle of which only the sizes are used.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  void Set(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void Copy(const Rect& other) { *this = other; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The mouse as one window sees it. Press edges come from process-wide
// latches, so a press is reported to the first window that updates.
struct MouseState {
  int x = 0, y = 0;  // client position less the view origin
  int nMode = 7;
  int bLeftDown = 0, bRightDown = 0;
  int bLeftPressed = 0, bRightPressed = 0;
  int bLeftReleased = 0, bRightReleased = 0;
  // mode: 1 button states, 2 press edges, 4 release edges. Always 1.
  int Update(int mode);
  // The button states only, with no release edge: a release seen here
  // was made where the window does not count it.
  void Follow();
  void Clear() { *this = MouseState{}; }
};
// Clears the process-wide latches and previous-button values (tests).
void ResetMouseLatches();

// A saved palette position in the editor's settings.
struct WindowPos {
  int bValid = 0;
  int x = 0, y = 0, width = 0, height = 0;
  void Set(int px, int py, int w, int h) { bValid = 1, x = px, y = py, width = w, height = h; }
};

// A tool-bar button and its tooltip text.
struct ToolbarButton {
  TBBUTTON button;
  const char* lpTip;
};

class WND_CLASS {
 public:
  WND_CLASS();
  WND_CLASS(CTRL_CLASS* anchor, int centre);
  virtual ~WND_CLASS();
  WND_CLASS(const WND_CLASS&) = delete;
  WND_CLASS& operator=(const WND_CLASS&) = delete;

  // The editor's idle step calls this for every registered window.
  virtual void OnIdle() {}
  virtual void OnCommand(WPARAM, LPARAM) {}
  virtual void OnMouseMove(WPARAM, LPARAM) {}
  virtual void OnLButtonDown(WPARAM, LPARAM) {}
  virtual void OnRButtonDown(WPARAM, LPARAM) {}
  virtual void OnLButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnRButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnLButtonUp(WPARAM, LPARAM) {}
  virtual void OnRButtonUp(WPARAM, LPARAM) {}
  // Concrete dialogs override it and call WndProc first.
  virtual INT_PTR DlgProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
  // The message router.
  virtual LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Nothing here; the dialog base redraws its lists.
  virtual void RedrawList() {}
  virtual void OnPaint() {}

  // Closes the window still open and leaves the window list before the
  // object goes (the dialog base does it).
  virtual void CloseBeforeDelete() {}

  // Clears handles, layout, bars, menus, accelerators and flags.
  void ResetState();
  // Binds the resource id, parent and window list; the instance comes from
  // the main window.
  void Init(int resourceId, HWND parent, WindowList* list);
  // Client size, view limits, style, bars and scroll-bar controls (bit 0
  // horizontal, bit 1 vertical).
  void SetLayout(int clientWidth, int clientHeight, int minViewWidth, int minViewHeight, int maxViewWidth,
                 int maxViewHeight, DWORD style, int hasMenu, int hasToolbar, int hasStatusBar, int spare,
                 int scrollBars);

  // Frame metrics and view size from the style and the bars.
  void CalcFrame();
  void RefreshStyle();
  void AddStyle(DWORD bits);
  void RemoveStyle(DWORD bits);
  // Enables or disables through WS_DISABLED in the style.
  void EnableByStyle(int enable);
  void SetClientSize(int x, int y, int width, int height);
  void Resize(int width, int height);
  void MoveTo(int x, int y);
  void OnGetMinMaxInfo(LPARAM info);
  int GetToolbarHeight();
  int GetStatusBarHeight();
  int GetMaxClientWidth() const { return m_rcMaxView.Width() + m_nExtraWidth; }
  int GetMaxClientHeight() const { return m_rcMaxView.Height() + m_nExtraHeight; }
  void GetWindowPos(POINT* point);
  void GetClientRect(RECT* rect);
  int IsOverlapped();
  void Show(int show);
  // Places the window at its anchor or saved position, inside the work area.
  void PlaceWindow();
  // Opens where place says (with its client size when withSize), else
  // beside the parent: dx right of its right edge, dy below its top.
  void PlaceBeside(const cWndPosInfo& place, HWND parent, int dx, int dy, int withSize);
  // Keeps the window's place and its client size less the extra size.
  static void StorePlaceIn(cWndPosInfo& place, HWND hwnd, int extraWidth, int extraHeight);
  // Copies the back-buffer image to the client area.
  void BltBackBuffer();

  // Reads the cursor into the mouse state; 0 when the cursor is outside the
  // view and always is 0: the position then stays, but the buttons are
  // still followed (a release there is no click over the view).
  int UpdateMouse(int always, int mode);
  // 1 once for each release of the right button over this (focused)
  // window's view: never again for the same release, never for one made
  // elsewhere.
  int IsRightClicked();
  void ShowPopupMenu(HMENU menu);
  void AddToolbarButtons(ToolbarButton* buttons, int count);
  void AddToolbarBitmapButtons(ToolbarButton* buttons, int count, const char* file);
  void AddToolbarTip(const ToolbarButton& button, int index);
  void AddAccelerators(HWND target, int tableId);

  HWND GetHwnd() const { return m_hWnd; }
  HWND GetSheetHwnd() const { return m_hSheet; }
  int GetKind() const { return m_nKind; }
  int FrameLeft() const { return m_nFrameLeft; }
  int FrameTop() const { return m_nFrameTop; }
  int IsReady() const { return m_bReady; }

  // One accelerator table and the window it serves.
  struct AccelEntry {
    HACCEL hAccel;
    HWND hTarget;
  };

  int m_nKind = 0;  // 0 view, 1 dialog, 2 property-sheet page
  HWND m_hWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  int m_nResourceId = 0;
  HWND m_hParent = nullptr;
  HWND m_hSheet = nullptr;
  DLGPROC m_lpStaticProc = nullptr;
  void* m_lpListKey = nullptr;
  WindowList* m_lpWindowList = nullptr;
  DibImage m_Image;
  DibImage m_BackBuffer;
  int m_nPosX = 0, m_nPosY = 0;
  int m_nViewX = 0, m_nViewY = 0;
  int m_nViewWidth = 0, m_nViewHeight = 0;
  MouseState m_Mouse;
  int m_nCursorX = 0, m_nCursorY = 0;
  MouseState m_PrevMouse;
  int m_bRightArmed = 0;
  int m_bMouseOver = 0;  // the cursor was over the view at the last update
  Rect m_rcInitClient, m_rcClient, m_rcMinView, m_rcMaxView, m_rcWindow;
  DWORD m_dwStyle = 0;
  int m_bHasMenu = 0, m_bHasToolbar = 0, m_bHasStatusBar = 0, m_nScrollBars = 0;
  int m_nSpare = 0;
  HWND m_hToolbar = nullptr, m_hStatusBar = nullptr;
  int m_nFrameWidth = 0, m_nFrameHeight = 0, m_nFrameLeft = 0, m_nFrameRight = 0, m_nFrameTop = 0,
      m_nFrameBottom = 0, m_nExtraWidth = 0, m_nExtraHeight = 0, m_nExtraLeft = 0, m_nExtraRight = 0,
      m_nExtraTop = 0, m_nExtraBottom = 0;
  HMENU m_hPopupMenu = nullptr;
  std::vector<AccelEntry> m_Accels;
  int m_bReady = 0;
  int m_bLayoutDone = 0;
  int m_bCommandBusy = 0;
  // Running procedures of the object and whether DeleteDialog waits for them.
  int m_nProcedures = 0;
  int m_bDeleteWhenReturned = 0;
  std::string m_strName;
  int m_bTrace = 0;
  int m_nSavedX = -1000, m_nSavedY = -1000;
  CTRL_CLASS* m_lpAnchor = nullptr;
  int m_bCentre = 0;
  std::vector<HBITMAP> m_ToolbarStrips;  // bitmaps the tool bar draws from
};

// The editor's top window: WM_CREATE also runs OnInitDialog.
class VIEW_CLASS;

// While a procedure of window runs: closes its window, marks it to be
// deleted when the last returns, and says 1; else 0 (delete it now).
int DeleteWhenReturned(WND_CLASS* window);

// Deletes the object through its owner's pointer variable and clears the
// variable; 0 when it was already null. A window object whose procedure is
// running (a box, popup or modal dialog opened there) is closed now and
// deleted when the procedure returns.
template <typename T>
int DeleteDialog(T*& pointer) {
  static_assert(sizeof(T) > 0, "the class must be complete, or its destructor is skipped");
  if (!pointer) return 0;
  if constexpr (std::is_base_of_v<WND_CLASS, T>) {
    if (DeleteWhenReturned(pointer)) {
      pointer = nullptr;
      return 1;
    }
  }
  delete pointer;
  pointer = nullptr;
  return 1;
}

// Marks a window procedure (or a window's idle step) as running while it
// lives. A modal loop opened there (a popup menu, a box, a modal dialog)
// dispatches other messages; work that deletes windows waits while any
// procedure runs, so no object is deleted under its own procedure.
class ProcedureScope {
 public:
  ProcedureScope();
  // The procedure of window: DeleteDialog waits for it to return.
  explicit ProcedureScope(WND_CLASS* window);
  ~ProcedureScope();
  ProcedureScope(const ProcedureScope&) = delete;
  ProcedureScope& operator=(const ProcedureScope&) = delete;

 private:
  WND_CLASS* m_lpWindow = nullptr;
};
// How many procedures are running (nested scopes each count).
int ProceduresRunning();
// Posts the message once no procedure runs: at once when none does.
void PostWhenProceduresReturn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Small functions used across the framework.
void DoNothing1(int x);
// Called at the head of command handlers; always 1.
int ReturnTrue(WPARAM x);
// "WM_..." for the standard messages, else the decimal number.
const char* GetMessageName(UINT message);
