/*
 * Implements the shared window object: frame and view arithmetic, placement on a monitor, a back
 * buffer, tool bar buttons with tips, accelerators, and mouse polling that turns the async key
 * state into down, pressed and released flags. WndProc runs for every message. It drops nested
 * WM_COMMANDs, finishes the layout once the wanted bars exist, polls the mouse, then dispatches to
 * virtual handlers. ProcedureScope counts the procedures running on the thread. Messages meant for
 * that time wait and are posted when the outermost scope ends, and a window marked by
 * DeleteWhenReturned is deleted when its last scope ends.
 */
#include "framework/wnd_class.h"

#include <cstdio>

#include "datamodel/edit_config.h"
#include "framework/ctrl_class.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"
#include "framework/prop_class.h"
#include "framework/window_list.h"
#include "platform/core/program.h"

namespace {

// Process-wide: one latch per button, and the button states before the
// last update of any window.
struct MouseLatches {
  // A latch stays set while its button is held, so PressEdge reports each press once.
  int left = 0, right = 0;
  int prevLeft = 0, prevRight = 0;
};
MouseLatches& Latches() {
  static MouseLatches latches;
  return latches;
}

// The high bit of GetAsyncKeyState means the key is down now.
int Down(int key) { return (GetAsyncKeyState(key) & 0x8000) ? 1 : 0; }

// Gives 1 only on the first poll that finds the key down after it was up. Example: polls up, down,
// down, up, down give 0, 1, 0, 0, 1.
int PressEdge(int key, int& latch) {
  if (!Down(key)) {
    latch = 0;
    return 0;
  }
  if (latch) return 0;
  latch = 1;
  return 1;
}

// The procedures running on the UI thread and the messages waiting for
// them to return.
struct RunningProcedures {
  int depth = 0;
  std::vector<MSG> waiting;
};
RunningProcedures& Running() {
  // thread_local: each thread keeps its own depth and waiting list.
  static thread_local RunningProcedures running;
  return running;
}

void ResetRunningProcedures() { Running() = RunningProcedures{}; }

}  // namespace

void ResetMouseLatches() { Latches() = MouseLatches{}; }

int MouseState::Update(int mode) {
  MouseLatches& l = Latches();
  // The previous states are saved before mode bit 1 refreshes them. Without that bit the states do
  // not change, so no release is seen.
  l.prevLeft = bLeftDown;
  l.prevRight = bRightDown;
  // Mode bits: 1 takes the down states, 2 the press edges, 4 the releases. WndProc passes 7 for
  // all three.
  if (mode & 1) {
    bLeftDown = Down(VK_LBUTTON);
    bRightDown = Down(VK_RBUTTON);
  }
  if (mode & 2) {
    bLeftPressed = PressEdge(VK_LBUTTON, l.left);
    bRightPressed = PressEdge(VK_RBUTTON, l.right);
  }
  if (mode & 4) {
    bLeftReleased = (l.prevLeft == 1 && bLeftDown == 0) ? 1 : 0;
    bRightReleased = (l.prevRight == 1 && bRightDown == 0) ? 1 : 0;
  }
  return 1;
}

// Keeps the down states current and clears both release flags, leaving the press latches alone.
void MouseState::Follow() {
  bLeftDown = Down(VK_LBUTTON);
  bRightDown = Down(VK_RBUTTON);
  bLeftReleased = bRightReleased = 0;
}

WND_CLASS::WND_CLASS() { ResetState(); }

// Delegates first, so ResetState has run before the anchor is set.
WND_CLASS::WND_CLASS(CTRL_CLASS* anchor, int centre) : WND_CLASS() {
  m_lpAnchor = anchor;
  m_bCentre = centre;
}

WND_CLASS::~WND_CLASS() {
  ResetState();
  m_Image.Release();
  m_BackBuffer.Release();
  for (HBITMAP strip : m_ToolbarStrips) DeleteObject(strip);
}

void WND_CLASS::ResetState() {
  m_hWnd = nullptr;
  m_hInstance = nullptr;
  m_hParent = nullptr;
  m_hSheet = nullptr;
  m_lpStaticProc = nullptr;
  m_lpListKey = nullptr;
  m_lpWindowList = nullptr;
  m_nViewX = m_nViewY = m_nViewWidth = m_nViewHeight = 0;
  m_hToolbar = m_hStatusBar = nullptr;
  m_hPopupMenu = nullptr;
  // Tables loaded by AddAccelerators are destroyed here, so each ResetState frees them.
  for (const AccelEntry& e : m_Accels) DestroyAcceleratorTable(e.hAccel);
  m_Accels.clear();
  m_bReady = m_bLayoutDone = m_bCommandBusy = m_bTrace = 0;
  m_lpAnchor = nullptr;
  m_bCentre = 0;
  // -1000 means no saved place. Without an anchor, PlaceWindow then leaves the window where it is.
  m_nSavedX = m_nSavedY = -1000;
}

void WND_CLASS::Init(int resourceId, HWND parent, WindowList* list) {
  m_nResourceId = resourceId;
  m_hParent = parent;
  m_lpWindowList = list;
  // The module handle comes from the main window, not from parent.
  m_hInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(g_hMainWnd, GWLP_HINSTANCE));
}

void WND_CLASS::SetLayout(int clientWidth, int clientHeight, int minViewWidth, int minViewHeight,
                          int maxViewWidth, int maxViewHeight, DWORD style, int hasMenu, int hasToolbar,
                          int hasStatusBar, int spare, int scrollBars) {
  m_dwStyle = style;
  m_bHasMenu = hasMenu;
  m_bHasToolbar = hasToolbar;
  m_bHasStatusBar = hasStatusBar;
  m_nSpare = spare;
  m_nScrollBars = scrollBars;
  m_nExtraLeft = m_nExtraRight = m_nExtraTop = m_nExtraBottom = 0;
  // Extras are bars inside the client area that the view excludes. scrollBars bit 1 reserves a
  // horizontal scroll bar's height at the bottom, bit 2 a vertical one's width at the right.
  if (scrollBars & 1) m_nExtraBottom += GetSystemMetrics(SM_CYHSCROLL);
  if (scrollBars & 2) m_nExtraRight += GetSystemMetrics(SM_CXVSCROLL);
  if (hasStatusBar) m_nExtraBottom += GetStatusBarHeight();
  if (hasToolbar) m_nExtraTop += GetToolbarHeight();
  m_nExtraWidth = m_nExtraLeft + m_nExtraRight;
  m_nExtraHeight = m_nExtraTop + m_nExtraBottom;
  m_rcClient.Set(0, 0, clientWidth, clientHeight);
  m_rcInitClient.Set(0, 0, clientWidth, clientHeight);
  m_nViewX = 0;
  // The view starts below the tool bar; while the tool bar does not exist, its height counts as 0.
  m_nViewY = GetToolbarHeight();
  m_rcMinView.Set(0, 0, minViewWidth, minViewHeight);
  m_rcMaxView.Set(0, 0, maxViewWidth, maxViewHeight);
  // Only kind 0 computes its frame here; other kinds get it from later CalcFrame calls.
  if (m_nKind == 0) CalcFrame();
}

void WND_CLASS::CalcFrame() {
  // The frame is the decoration outside the client (caption, borders, the window's own scroll
  // bars, menu). The extras are recomputed alongside it.
  m_rcWindow.Copy(m_rcClient);
  int left = 0, right = 0, top = 0, bottom = 0;
  m_nExtraLeft = m_nExtraRight = m_nExtraTop = m_nExtraBottom = 0;
  if (m_dwStyle & WS_CAPTION) top += GetSystemMetrics(SM_CYCAPTION);
  if (m_dwStyle & WS_THICKFRAME) {
    left += GetSystemMetrics(SM_CXFRAME), right += GetSystemMetrics(SM_CXFRAME);
    top += GetSystemMetrics(SM_CYFRAME), bottom += GetSystemMetrics(SM_CYFRAME);
  } else if (m_dwStyle & WS_DLGFRAME) {
    left += GetSystemMetrics(SM_CXDLGFRAME), right += GetSystemMetrics(SM_CXDLGFRAME);
    top += GetSystemMetrics(SM_CYDLGFRAME), bottom += GetSystemMetrics(SM_CYDLGFRAME);
  }
  if (m_dwStyle & WS_HSCROLL) bottom += GetSystemMetrics(SM_CYHSCROLL);
  if (m_nScrollBars & 1) m_nExtraBottom += GetSystemMetrics(SM_CYHSCROLL);
  if (m_dwStyle & WS_VSCROLL) right += GetSystemMetrics(SM_CXVSCROLL);
  if (m_nScrollBars & 2) m_nExtraRight += GetSystemMetrics(SM_CXVSCROLL);
  if (m_bHasStatusBar) m_nExtraBottom += GetStatusBarHeight();
  if (m_bHasToolbar) m_nExtraTop += GetToolbarHeight();
  if (m_bHasMenu) {
    // Kind 0 adds one menu line. Other kinds measure the live window: the window-to-client height
    // gap minus caption and both frames. Example: window 500, client 430, caption 23, frame 4
    // gives 70 - 23 - 8 = 39.
    if (m_nKind == 0) {
      top += GetSystemMetrics(SM_CYMENU);
    } else {
      RECT window{}, client{};
      ::GetWindowRect(m_hWnd, &window);
      ::GetClientRect(m_hWnd, &client);
      int frame = (m_dwStyle & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
                  : (m_dwStyle & WS_DLGFRAME) ? GetSystemMetrics(SM_CXDLGFRAME)
                                              : 0;
      top += ((window.bottom - window.top) - (client.bottom - client.top)) - GetSystemMetrics(SM_CYCAPTION) -
             2 * frame;
    }
  }
  m_nFrameLeft = left, m_nFrameRight = right, m_nFrameTop = top, m_nFrameBottom = bottom;
  // Example: a 640 x 480 client with caption 23 and dialog frame 3 gives a 646 x 509 window.
  m_rcWindow.Set(0, 0, m_rcClient.Width() + left + right, m_rcClient.Height() + top + bottom);
  m_nFrameWidth = left + right;
  m_nFrameHeight = top + bottom;
  m_nExtraWidth = m_nExtraLeft + m_nExtraRight;
  m_nExtraHeight = m_nExtraTop + m_nExtraBottom;
  m_nViewX = 0;
  m_nViewY = GetToolbarHeight();
  // The view is the client less the extras.
  m_nViewWidth = m_rcClient.Width() - m_nExtraWidth;
  m_nViewHeight = m_rcClient.Height() - m_nExtraHeight;
}

void WND_CLASS::RefreshStyle() {
  // The style and client size are re-read from the live window, so the frame follows any style
  // change.
  m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
  RECT client{};
  // If GetClientRect fails, the old client rectangle stays.
  if (::GetClientRect(m_hWnd, &client)) m_rcClient.Set(0, 0, client.right, client.bottom);
  CalcFrame();
}

void WND_CLASS::AddStyle(DWORD bits) {
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(GetWindowLongA(m_hWnd, GWL_STYLE) | bits));
  RefreshStyle();
}

void WND_CLASS::RemoveStyle(DWORD bits) {
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(GetWindowLongA(m_hWnd, GWL_STYLE) & ~bits));
  RefreshStyle();
}

void WND_CLASS::EnableByStyle(int enable) {
  // Works through the WS_DISABLED style bit, and the frame data is refreshed with it.
  if (enable) {
    RemoveStyle(WS_DISABLED);
  } else {
    AddStyle(WS_DISABLED);
  }
}

void WND_CLASS::SetClientSize(int x, int y, int width, int height) {
  // width and height are the view's. Extras give the client, and the frame gives the window.
  // Example: view 300 x 200, tool bar 26, frame 6 x 29: client 300 x 226, window 306 x 255.
  m_rcClient.Set(0, 0, width + m_nExtraWidth, height + m_nExtraHeight);
  SetWindowPos(m_hWnd, nullptr, x, y, m_rcClient.Width() + m_nFrameWidth,
               m_rcClient.Height() + m_nFrameHeight, SWP_NOZORDER);
  CalcFrame();
}

void WND_CLASS::Resize(int width, int height) {
  POINT p{};
  // Keeps the window's current top-left corner.
  GetWindowPos(&p);
  SetClientSize(p.x, p.y, width, height);
}

void WND_CLASS::MoveTo(int x, int y) {
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Cached so WndProc's one-time layout can move back to it.
  m_nPosX = x;
  m_nPosY = y;
  CalcFrame();
}

void WND_CLASS::OnGetMinMaxInfo(LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  // A window whose layout never set its view limits keeps the system's.
  if (!info || m_rcMaxView.Width() <= 0 || m_rcMaxView.Height() <= 0) return;
  // Frame and extras are added, so the limits hold for the view itself.
  info->ptMinTrackSize.x = m_rcMinView.Width() + m_nFrameWidth + m_nExtraWidth;
  info->ptMinTrackSize.y = m_rcMinView.Height() + m_nFrameHeight + m_nExtraHeight;
  info->ptMaxTrackSize.x = m_rcMaxView.Width() + m_nFrameWidth + m_nExtraWidth;
  info->ptMaxTrackSize.y = m_rcMaxView.Height() + m_nFrameHeight + m_nExtraHeight;
}

int WND_CLASS::GetToolbarHeight() {
  RECT r{};
  // 0 while the bar does not exist or cannot be measured.
  return (m_hToolbar && GetWindowRect(m_hToolbar, &r)) ? r.bottom - r.top : 0;
}

int WND_CLASS::GetStatusBarHeight() {
  RECT r{};
  return (m_hStatusBar && GetWindowRect(m_hStatusBar, &r)) ? r.bottom - r.top : 0;
}

void WND_CLASS::GetWindowPos(POINT* point) {
  RECT r{};
  GetWindowRect(m_hWnd, &r);
  point->x = r.left;
  point->y = r.top;
}

void WND_CLASS::GetClientRect(RECT* rect) {
  if (m_hWnd && IsWindow(m_hWnd)) ::GetClientRect(m_hWnd, rect);
}

// 1 when the window is neither a child nor a popup.
int WND_CLASS::IsOverlapped() { return (m_dwStyle & (WS_CHILD | WS_POPUP)) == 0 ? 1 : 0; }

void WND_CLASS::Show(int show) { ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }

void WND_CLASS::PlaceWindow() {
  int x, y;
  bool saved = false;
  // An anchor wins over a saved place. Without m_bCentre the window takes the anchor's top-left.
  // With it, the window is centred on the anchor's client area. Example: anchor at (100, 100) with
  // a 200 x 100 client and an 80 x 40 window client give (160, 130).
  if (m_lpAnchor) {
    RECT anchor{};
    GetWindowRect(m_lpAnchor->Window(), &anchor);
    x = anchor.left;
    y = anchor.top;
    if (m_bCentre) {
      RECT anchorClient{};
      ::GetClientRect(m_lpAnchor->Window(), &anchorClient);
      x = anchor.left + anchorClient.right / 2 - m_rcClient.Width() / 2;
      y = anchor.top + anchorClient.bottom / 2 - m_rcClient.Height() / 2;
    }
  } else {
    // With no anchor and no saved place, the window stays where the system put it.
    if (m_nSavedX == -1000 || m_nSavedY == -1000) return;
    x = m_nSavedX;
    y = m_nSavedY;
    saved = true;
  }
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  int width = window.right - window.left, height = window.bottom - window.top;
  // Held to the monitor the place lies on (the nearest one), inside its
  // work area's far edges.
  const RECT placed{x, y, x + width, y + height};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // Without monitor information, the work area of the primary display is used, with the monitor
  // taken from the origin to its far corner.
  if (!GetMonitorInfoA(MonitorFromRect(&placed, MONITOR_DEFAULTTONEAREST), &monitor)) {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    monitor.rcMonitor = RECT{0, 0, monitor.rcWork.right, monitor.rcWork.bottom};
  }
  const RECT& work = monitor.rcWork;
  // Left and top edges are held to the monitor, right and bottom to the work area. Example: work
  // right 1920, width 400, x 1700: 2100 >= 1920, so x becomes 1520.
  if (x < monitor.rcMonitor.left) {
    x = monitor.rcMonitor.left;
  } else if (x + width >= work.right) {
    x = work.right - width;
  }
  if (y < monitor.rcMonitor.top) {
    y = monitor.rcMonitor.top;
  } else if (y + height >= work.bottom) {
    y = work.bottom - height;
  }
  // A saved place is written back as clamped, so the next placement starts on screen.
  if (saved) {
    m_nSavedX = x;
    m_nSavedY = y;
  }
  MoveTo(x, y);
}

void WND_CLASS::BltBackBuffer() {
  // Nothing is drawn before the window or the buffer exists.
  if (!m_hWnd || !m_BackBuffer.Exists()) return;
  HDC dc = GetDC(m_hWnd);
  if (!dc) return;
  // The buffer goes to the view origin, below the tool bar.
  BitBlt(dc, m_nViewX, m_nViewY, m_BackBuffer.Width(), m_BackBuffer.Height(), m_BackBuffer.Dc(), 0, 0,
         SRCCOPY);
  ReleaseDC(m_hWnd, dc);
}

int WND_CLASS::UpdateMouse(int always, int mode) {
  POINT p{};
  if (!GetCursorPos(&p)) {
    ECSP("GetCursorPos失敗！");
    return 0;
  }
  ScreenToClient(m_hWnd, &p);
  // Client coordinates become view coordinates by removing the view offset.
  p.x -= m_nViewX;
  p.y -= m_nViewY;
  const bool over = p.x >= 0 && p.x < m_nViewWidth && p.y >= 0 && p.y < m_nViewHeight;
  HWND active = GetActiveWindow();
  // For a page in a sheet, its sheet being active counts as focus.
  const bool focused = active && (active == m_hWnd || active == m_hSheet);
  m_bMouseOver = over && focused;
  if (!always && !over) {
    // The buttons go on being followed, or a release made out there would
    // show as one over the view when the cursor comes back.
    m_Mouse.Follow();
    return 0;
  }
  m_Mouse.x = p.x;
  m_Mouse.y = p.y;
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  // The screen point at which ShowPopupMenu opens its menu.
  m_nCursorX = window.left + p.x;
  m_nCursorY = window.top + p.y + m_nExtraTop + m_nFrameTop;
  if (focused) {
    // Only a focused window advances the shared latches; the others only follow the buttons.
    m_Mouse.Update(mode);
  } else {
    m_Mouse.Follow();
  }
  return 1;
}

int WND_CLASS::IsRightClicked() {
  if (!m_bReady) return 0;
  // After the window becomes ready, the right button must be seen up once before a release counts.
  // A release carried in from before therefore opens no menu.
  if (!m_bRightArmed) {
    if (!m_Mouse.bRightDown) m_bRightArmed = 1;
    return 0;
  }
  // Needs the cursor over the view, the left button up and a right release on this poll.
  if (!m_bMouseOver || m_Mouse.bLeftDown || !m_Mouse.bRightReleased) return 0;
  bool focused;
  // A kind 2 window must also be the current page of the active sheet.
  if (m_nKind == 2) {
    focused = GetActiveWindow() == m_hSheet &&
              reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == m_hWnd;
  } else {
    focused = GetActiveWindow() == m_hWnd;
  }
  if (!focused) return 0;
  // Disarmed: the next call re-arms only once the right button is seen up.
  m_bRightArmed = 0;
  // The release is used up: the messages the popup sends find none.
  m_Mouse.bRightReleased = 0;
  return 1;
}

void WND_CLASS::ShowPopupMenu(HMENU menu) {
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, m_nCursorX, m_nCursorY, 0, m_hWnd, nullptr);
}

void WND_CLASS::AddToolbarButtons(ToolbarButton* buttons, int count) {
  TBADDBITMAP standard{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  // The standard small colour images are added. Their first index offsets each button's image
  // index.
  int first =
      static_cast<int>(SendMessageA(m_hToolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard)));
  for (int i = 0; i < count; ++i) {
    // Separators keep their iBitmap unchanged.
    if (!(buttons[i].button.fsStyle & TBSTYLE_SEP)) buttons[i].button.iBitmap += first;
    SendMessageA(m_hToolbar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&buttons[i].button));
    // -1 gives the tip to the button just added.
    AddToolbarTip(buttons[i], -1);
  }
}

void WND_CLASS::PlaceBeside(const cWndPosInfo& place, HWND parent, int dx, int dy, int withSize) {
  // A valid stored place wins, with its size taken only when withSize is set and both sides are
  // positive. Otherwise the window goes beside the parent's right edge, offset by dx and dy.
  if (place.m_bValid) {
    m_nSavedX = place.m_nX;
    m_nSavedY = place.m_nY;
    if (withSize && place.m_nWidth > 0 && place.m_nHeight > 0)
      m_rcInitClient.Set(0, 0, place.m_nWidth, place.m_nHeight);
  } else if (parent) {
    RECT frame{};
    // If the parent cannot be measured, nothing changes.
    if (!GetWindowRect(parent, &frame)) return;
    m_nSavedX = frame.right + dx;
    m_nSavedY = frame.top + dy;
  }
}

void WND_CLASS::StorePlaceIn(cWndPosInfo& place, HWND hwnd, int extraWidth, int extraHeight) {
  RECT frame{}, client{};
  if (!hwnd || !GetWindowRect(hwnd, &frame)) return;
  ::GetClientRect(hwnd, &client);
  place.m_bValid = 1;
  place.m_nX = frame.left;
  place.m_nY = frame.top;
  // The client less the extras is stored, which is the measure Resize takes back.
  place.m_nWidth = client.right - extraWidth;
  place.m_nHeight = client.bottom - extraHeight;
}

namespace {

// The tool bar selects a strip into a DC of its own to draw it, which a
// bitmap still selected into its image's DC refuses: it gets a copy.
HBITMAP CopyOfStrip(const DibImage& image) {
  HBITMAP copy = CreateCompatibleBitmap(image.Dc(), image.Width(), image.Height());
  if (!copy) return nullptr;
  HDC dc = CreateCompatibleDC(image.Dc());
  HGDIOBJ old = SelectObject(dc, copy);
  BitBlt(dc, 0, 0, image.Width(), image.Height(), image.Dc(), 0, 0, SRCCOPY);
  SelectObject(dc, old);
  DeleteDC(dc);
  return copy;
}

}  // namespace

void WND_CLASS::AddToolbarBitmapButtons(ToolbarButton* buttons, int count, const char* file) {
  // Tool-bar strips load through the BMP reader; a missing file leaves the
  // tool bar without these buttons.
  HBITMAP bitmap = nullptr;
  {
    DibImage strip;
    // The strip is loaded with 24 bits. A failed load returns before any button is added.
    if (!strip.Load(file, 24, 0, 0, 0)) return;
    bitmap = CopyOfStrip(strip);
  }
  // The strip image is already released here, at the end of the block; only the copy remains.
  if (!bitmap) return;
  TBADDBITMAP added{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
  // count is the number of images in the strip, one per button; the tool bar returns the first
  // one's index.
  int first =
      static_cast<int>(SendMessageA(m_hToolbar, TB_ADDBITMAP, count, reinterpret_cast<LPARAM>(&added)));
  // The tool bar keeps drawing from the strip for the life of the window.
  m_ToolbarStrips.push_back(bitmap);
  // All indexes are offset before any button is added.
  for (int i = 0; i < count; ++i) buttons[i].button.iBitmap += first;
  for (int i = 0; i < count; ++i) {
    SendMessageA(m_hToolbar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&buttons[i].button));
    AddToolbarTip(buttons[i], -1);
  }
}

void WND_CLASS::AddToolbarTip(const ToolbarButton& button, int index) {
  // Each button gets its own tooltip window, owned by this window.
  HWND tip = CreateWindowExA(0, "tooltips_class32", nullptr, TTS_ALWAYSTIP, 0, 0, 0, 0, m_hWnd, nullptr,
                             m_hInstance, nullptr);
  if (!tip) return;
  // -1 picks the last button, which is the one just added.
  if (index == -1) index = static_cast<int>(SendMessageA(m_hToolbar, TB_BUTTONCOUNT, 0, 0)) - 1;
  TTTOOLINFOA info{};
  info.cbSize = sizeof(info);
  // TTF_SUBCLASS lets the tooltip watch the tool bar's mouse messages itself.
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = m_hToolbar;
  // The tip text's address serves as the tool id.
  info.uId = reinterpret_cast<UINT_PTR>(button.lpTip);
  // The tool rectangle is the button's rectangle as it is now.
  SendMessageA(m_hToolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info.rect));
  info.lpszText = const_cast<LPSTR>(button.lpTip);
  SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void WND_CLASS::AddAccelerators(HWND target, int tableId) {
  HACCEL table = LoadAcceleratorsA(m_hInstance, MAKEINTRESOURCEA(tableId));
  // A failed load still adds an entry, with a null table, which TranslateAccelerators skips.
  m_Accels.push_back(AccelEntry{table, target});
}

LRESULT WND_CLASS::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Taken from every message, so m_hWnd is set from the first message the window gets.
  m_hWnd = hwnd;
  if (message == WM_COMMAND) {
    // While a WM_COMMAND is handled, nested ones are dropped with 0. The WM_COMMAND case clears
    // the flag after OnCommand.
    if (m_bCommandBusy) return 0;
    m_bCommandBusy = 1;
  }
  // WM_GETTEXT is left out of the trace.
  if (m_bTrace && message != WM_GETTEXT) {
    ECSP("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strName.c_str(), GetMessageName(message),
         static_cast<unsigned>(wParam), HIWORD(wParam), LOWORD(wParam), static_cast<int>(lParam),
         HIWORD(lParam), LOWORD(lParam));
  }
  // Runs once, on the first message after every wanted bar exists. It recomputes the frame with
  // the bars' heights, moves the window to its cached position and resizes it to the initial
  // client, if one was set.
  if (!m_bLayoutDone && (m_hToolbar || !m_bHasToolbar) && (m_hStatusBar || !m_bHasStatusBar)) {
    m_bLayoutDone = 1;
    if (m_bHasToolbar || m_bHasStatusBar) {
      CalcFrame();
      MoveTo(m_nPosX, m_nPosY);
      if (m_rcInitClient.Width() != 0) Resize(m_rcInitClient.Width(), m_rcInitClient.Height());
    }
  }
  // The mouse is polled on every message, with all three mode bits.
  UpdateMouse(0, 7);
  switch (message) {
    case WM_DESTROY:
      // Cleared so that later calls see no window.
      m_hWnd = nullptr;
      return 1;
    case WM_MOVE: {
      POINT p{};
      GetWindowPos(&p);
      m_nPosX = p.x;
      m_nPosY = p.y;
      return 1;
    }
    case WM_SIZE:
      RefreshStyle();
      SendMessageA(m_hToolbar, WM_SIZE, wParam, lParam);
      if (m_hStatusBar) {
        int height = GetStatusBarHeight();
        // The status bar is kept at the bottom of the client and made as wide as the view.
        SetWindowPos(m_hStatusBar, nullptr, 0, m_rcClient.Height() - height, m_nViewWidth, height,
                     SWP_NOZORDER);
        SendMessageA(m_hStatusBar, WM_SIZE, wParam, lParam);
      }
      return 1;
    case WM_ACTIVATEAPP:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint and EndPaint validate the update region around OnPaint.
      BeginPaint(hwnd, &paint);
      OnPaint();
      EndPaint(hwnd, &paint);
      return 1;
    }
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(lParam);
      return 1;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      // Cleared so that the next command is taken.
      m_bCommandBusy = 0;
      return 1;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, lParam);
      return 1;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, lParam);
      return 1;
    case WM_RBUTTONDOWN:
      OnRButtonDown(wParam, lParam);
      return 1;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(wParam, lParam);
      return 1;
    case WM_RBUTTONDBLCLK:
      OnRButtonDblClk(wParam, lParam);
      return 1;
    case WM_LBUTTONUP:
      OnLButtonUp(wParam, lParam);
      return 1;
    case WM_RBUTTONUP:
      OnRButtonUp(wParam, lParam);
      return 1;
    default:
      return 0;
  }
}

ProcedureScope::ProcedureScope() { ++Running().depth; }

ProcedureScope::ProcedureScope(WND_CLASS* window) : m_lpWindow(window) {
  ++Running().depth;
  if (window) ++window->m_nProcedures;
}

ProcedureScope::~ProcedureScope() {
  // A window marked by DeleteWhenReturned is deleted when the last scope on it ends; it must not
  // be touched after.
  if (m_lpWindow && --m_lpWindow->m_nProcedures == 0 && m_lpWindow->m_bDeleteWhenReturned) delete m_lpWindow;
  RunningProcedures& running = Running();
  // Only the outermost scope posts the waiting messages.
  if (--running.depth > 0) return;
  std::vector<MSG> waiting;
  // Swapping empties the list before the messages are posted, in the order they were queued.
  waiting.swap(running.waiting);
  for (const MSG& m : waiting) PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
}

int ProceduresRunning() { return Running().depth; }

int DeleteWhenReturned(WND_CLASS* window) {
  // 0 when no procedure runs on the window, so the caller deletes it. 1 when the deletion is
  // deferred, and a second call does not close it again.
  if (window->m_nProcedures == 0) return 0;
  if (window->m_bDeleteWhenReturned) return 1;
  window->m_bDeleteWhenReturned = 1;
  window->CloseBeforeDelete();
  return 1;
}

void PostWhenProceduresReturn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // With no procedure running, the message is posted at once.
  if (Running().depth == 0) {
    PostMessageA(window, message, wParam, lParam);
    return;
  }
  MSG m{};
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  Running().waiting.push_back(m);
}

void DoNothing1(int) {}

int ReturnTrue(WPARAM) { return 1; }

const char* GetMessageName(UINT message) {
  struct Name {
    UINT id;
    const char* name;
  };
  static const Name kNames[] = {
      {0x0000, "WM_NULL"},
      {0x0001, "WM_CREATE"},
      {0x0002, "WM_DESTROY"},
      {0x0003, "WM_MOVE"},
      {0x0005, "WM_SIZE"},
      {0x0006, "WM_ACTIVATE"},
      {0x0007, "WM_SETFOCUS"},
      {0x0008, "WM_KILLFOCUS"},
      {0x000A, "WM_ENABLE"},
      {0x000B, "WM_SETREDRAW"},
      {0x000C, "WM_SETTEXT"},
      {0x000D, "WM_GETTEXT"},
      {0x000E, "WM_GETTEXTLENGTH"},
      {0x000F, "WM_PAINT"},
      {0x0010, "WM_CLOSE"},
      {0x0012, "WM_QUIT"},
      {0x0014, "WM_ERASEBKGND"},
      {0x0018, "WM_SHOWWINDOW"},
      {0x001C, "WM_ACTIVATEAPP"},
      {0x0020, "WM_SETCURSOR"},
      {0x0021, "WM_MOUSEACTIVATE"},
      {0x0024, "WM_GETMINMAXINFO"},
      {0x0046, "WM_WINDOWPOSCHANGING"},
      {0x0047, "WM_WINDOWPOSCHANGED"},
      {0x004E, "WM_NOTIFY"},
      {0x0081, "WM_NCCREATE"},
      {0x0082, "WM_NCDESTROY"},
      {0x0083, "WM_NCCALCSIZE"},
      {0x0084, "WM_NCHITTEST"},
      {0x0086, "WM_NCACTIVATE"},
      {0x0087, "WM_GETDLGCODE"},
      {0x0100, "WM_KEYDOWN"},
      {0x0101, "WM_KEYUP"},
      {0x0102, "WM_CHAR"},
      {0x0104, "WM_SYSKEYDOWN"},
      {0x0105, "WM_SYSKEYUP"},
      {0x0110, "WM_INITDIALOG"},
      {0x0111, "WM_COMMAND"},
      {0x0112, "WM_SYSCOMMAND"},
      {0x0113, "WM_TIMER"},
      {0x0114, "WM_HSCROLL"},
      {0x0115, "WM_VSCROLL"},
      {0x0116, "WM_INITMENU"},
      {0x0117, "WM_INITMENUPOPUP"},
      {0x011F, "WM_MENUSELECT"},
      {0x0121, "WM_ENTERIDLE"},
      {0x0133, "WM_CTLCOLOREDIT"},
      {0x0134, "WM_CTLCOLORLISTBOX"},
      {0x0135, "WM_CTLCOLORBTN"},
      {0x0136, "WM_CTLCOLORDLG"},
      {0x0137, "WM_CTLCOLORSCROLLBAR"},
      {0x0138, "WM_CTLCOLORSTATIC"},
      {0x0200, "WM_MOUSEMOVE"},
      {0x0201, "WM_LBUTTONDOWN"},
      {0x0202, "WM_LBUTTONUP"},
      {0x0203, "WM_LBUTTONDBLCLK"},
      {0x0204, "WM_RBUTTONDOWN"},
      {0x0205, "WM_RBUTTONUP"},
      {0x0206, "WM_RBUTTONDBLCLK"},
      {0x020A, "WM_MOUSEWHEEL"},
      {0x0210, "WM_PARENTNOTIFY"},
      {0x0211, "WM_ENTERMENULOOP"},
      {0x0212, "WM_EXITMENULOOP"},
      {0x0215, "WM_CAPTURECHANGED"},
      {0x0231, "WM_ENTERSIZEMOVE"},
      {0x0232, "WM_EXITSIZEMOVE"},
      {0x010D, "WM_IME_STARTCOMPOSITION"},
      {0x010E, "WM_IME_ENDCOMPOSITION"},
      {0x010F, "WM_IME_COMPOSITION"},
      {0x0281, "WM_IME_SETCONTEXT"},
      {0x0282, "WM_IME_NOTIFY"},
      {0x0400, "WM_USER"},
  };
  for (const Name& n : kNames)
    if (n.id == message) return n.name;
  // An unknown message comes back as its decimal number, in a static buffer that the next unknown
  // call overwrites.
  static char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%u", message);
  return buffer;
}

namespace {
// A framework reset clears the latches and the calling thread's procedure record.
const ProcessResetPart kResetLatches(RESET_FRAMEWORK, &ResetMouseLatches);
const ProcessResetPart kResetProcedures(RESET_FRAMEWORK, &ResetRunningProcedures);
}  // namespace
