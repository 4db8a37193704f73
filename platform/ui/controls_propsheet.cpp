// Property sheets: a dialog with a tab control, OK, Cancel and Apply, whose
// pages are dialogs created from their templates the first time their tab
// is chosen. A page's WM_INITDIALOG lParam points to the sheet's copy of
// its PROPSHEETPAGEA. The PSN_ notifications come from the sheet window
// with idFrom 0.
//
// Layout (pixels): the tab control at (7, 7) around the largest page, the
// page inside it (TCM_ADJUSTRECT), buttons of 75 x 23 below, right-aligned.
// A sheet larger than the work area is made to fit it: the tabs wrap over
// the narrower width and the page area gets scroll bars that move the
// page's controls, so the buttons stay on the screen. The wheel moves them
// too, and a control the keys put the focus on is scrolled into view.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/res/resource_formats.h"
#include "platform/ui/control_internal.h"
#include "platform/ui/menu_paint.h"

// A page: the copied description, its template and its window.
struct PSP {
  // Kept in max_align_t cells, so the copied PROPSHEETPAGEA is aligned for its fields. Bytes past
  // the struct, up to dwSize, are copied along and reach the page's WM_INITDIALOG and callbacks
  // through the same pointer.
  std::vector<std::max_align_t> storage;  // dwSize bytes of PROPSHEETPAGEA
  std::vector<uint8_t> templateBlock;     // the child-style template the page is made from
  std::string title;
  int cx = 0;
  int cy = 0;
  HWND window = nullptr;
  // Set on the first CreatePage call whether or not it succeeded, so a page whose callback or
  // template failed is never tried again.
  bool created = false;  // creation was tried
  bool changed = false;  // PSM_CHANGED without Apply since
  // In page pixels; ShowScrolled moves the controls by the difference between this and the bars'
  // positions, then stores the new positions here.
  POINT scrolled{};      // how far the page's controls are moved up and left
  PROPSHEETPAGEA* Page() { return reinterpret_cast<PROPSHEETPAGEA*>(storage.data()); }
};

namespace controls {
namespace {

constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// Also the unit of the wheel: a notch moves three of these, 48 pixels.
constexpr int kLine = 16;  // what a scroll arrow moves the page
// Upper bound on a caller's dwSize, which decides how many bytes CreatePropertySheetPageA copies.
constexpr DWORD kMaxPageSize = 64 * 1024;
// Window property that maps the sheet's HWND back to its PropertySheet for the static Proc.
constexpr const char* kSheetProp = "#cv.propsheet";

void OffsetRectBy(RECT& rc, int dx, int dy) {
  rc.left += dx;
  rc.right += dx;
  rc.top += dy;
  rc.bottom += dy;
}

// A non-null text that is not an integer resource is copied as it is; an integer resource is
// loaded from the string table, and an id that does not load gives the zeroed, empty buffer.
// Longer strings are cut to the 512-byte buffer.
std::string TextOrResource(HINSTANCE instance, LPCSTR text) {
  if (text == nullptr) return std::string();
  if (!IS_INTRESOURCE(text)) return text;
  char buffer[512] = {};
  LoadStringA(instance, static_cast<UINT>(reinterpret_cast<UINT_PTR>(text)), buffer, sizeof(buffer));
  return buffer;
}

// Reads the page's template and turns it into a child dialog at (0, 0).
void PrepareTemplate(PSP& page) {
  PROPSHEETPAGEA* psp = page.Page();
  const void* block = nullptr;
  size_t size = 0;
  if (psp->dwFlags & PSP_DLGINDIRECT) {
    block = psp->pResource;
    size = block ? res::DialogBlockSize(block) : 0;
  } else {
    HRSRC found = FindResourceA(psp->hInstance, psp->pszTemplate, RT_DIALOG);
    block = found ? LockResource(LoadResource(psp->hInstance, found)) : nullptr;
    size = found ? SizeofResource(psp->hInstance, found) : 0;
  }
  res::DialogTemplateData d;
  // A missing or undecodable template leaves templateBlock empty, and CreatePage then refuses the
  // page; its tab still shows, with an empty title unless PSP_USETITLE supplied one.
  if (block == nullptr || !res::DecodeDialog(block, size, d)) return;
  // Frame, popup and visibility styles would make a top-level, visible window. The page must be a
  // hidden child placed inside the tab area, with DS_CONTROL and WS_EX_CONTROLPARENT so the
  // sheet's tab order steps into its controls.
  d.style &= ~static_cast<uint32_t>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE |
                                    WS_DISABLED | DS_MODALFRAME);
  d.style |= WS_CHILD | DS_CONTROL;
  d.exStyle |= WS_EX_CONTROLPARENT;
  d.x = d.y = 0;
  page.cx = d.cx * kDialogBaseUnitX / 4;
  page.cy = d.cy * kDialogBaseUnitY / 8;
  page.title = (psp->dwFlags & PSP_USETITLE) ? TextOrResource(psp->hInstance, psp->pszTitle) : d.caption;
  page.templateBlock = res::EncodeDialog(d);
}

// Ends a page's life: PSPCB_RELEASE goes out first while the copy is still valid, then the PSP is
// freed. The window is not destroyed here, so callers destroy it first.
void ReleasePage(PSP* page) {
  if (page == nullptr) return;
  PROPSHEETPAGEA* psp = page->Page();
  // pfnCallback was already cleared at creation when PSP_USECALLBACK was off, so the flag and the
  // pointer agree here.
  if ((psp->dwFlags & PSP_USECALLBACK) && psp->pfnCallback) psp->pfnCallback(nullptr, PSPCB_RELEASE, psp);
  delete page;
}

class PropertySheet {
 public:
  PropertySheet(const PROPSHEETHEADERA& header, std::vector<PSP*> pages)
      : header_(header), pages_(std::move(pages)) {}
  ~PropertySheet();
  HWND Create();
  INT_PTR RunModal();
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  int Count() const { return static_cast<int>(pages_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Layout();
  void AddTab(int index);
  int StartPage() const;
  bool CreatePage(int index);
  LRESULT Notify(HWND page, UINT code, LPARAM lParam = 0);
  bool KillActive();
  bool Activate(int index);
  bool SetCurSel(int index, HPROPSHEETPAGE page);
  int IndexOfWindow(HWND page) const;
  bool Apply(bool ok);
  void PressOk();
  void PressCancel();
  void PressApply();
  void End(INT_PTR result);
  void UpdateApply();
  LRESULT IsDialogMessage(MSG* msg);
  LRESULT AddPage(HPROPSHEETPAGE page);
  LRESULT RemovePage(int index, HPROPSHEETPAGE page);
  void PlaceScrollBars(int pageWidth, int pageHeight);
  void ShowScrolled(int index);
  void Scroll(int bar, WPARAM wp);
  void ScrollTo(int bar, int pos);
  void Wheel(int delta);
  void ShowFocus();
  void WatchKeys(bool on);
  static LRESULT CALLBACK KeyHook(int code, WPARAM wp, LPARAM lp);

  PROPSHEETHEADERA header_;
  std::vector<PSP*> pages_;
  HWND sheet_ = nullptr;
  HWND tab_ = nullptr;
  // The dialog manager's window procedure, captured when Proc subclasses the sheet. Unhandled
  // messages go on to it, and it is put back on WM_NCDESTROY.
  WNDPROC dialogProc_ = nullptr;
  // Index of the shown page, or -1 before the first activation and right after the shown page is
  // removed.
  int current_ = -1;
  // Set by End or by the window's destruction; once it is set, page changes, button presses and
  // dialog-key handling are all refused.
  bool ended_ = false;
  // Remembers a successful Apply, so a later Cancel still ends with 1 rather than 0.
  bool applied_ = false;
  INT_PTR result_ = 0;
  // The tab control's display area in sheet client coordinates: where the pages and, along its
  // right and bottom, the scroll bars go.
  RECT display_{};
  RECT view_{};        // the part of display_ the pages fill (less the scroll bars)
  HWND bars_[2] = {};  // SB_HORZ and SB_VERT; null when the pages fit
  SIZE pageSize_{};
  int wheelRest_ = 0;          // a part of a notch not yet scrolled
  HWND focusShown_ = nullptr;  // the control last brought into view

 public:
  // Decides who deletes the object: for a modal sheet PropertySheetA does it after RunModal, for a
  // modeless one Proc does it at WM_NCDESTROY.
  bool modal_ = false;
  // Handle frames running: a modeless sheet destroyed under them (a box its
  // page opened, the end of the session inside it) is deleted once they return.
  int running_ = 0;
  // Set when WM_NCDESTROY came while Handle frames were still running; the last frame to return
  // then deletes the sheet.
  bool released_ = false;
};

PropertySheet::~PropertySheet() {
  // The window may already be gone and the sheet already unlisted, in which case this only drops
  // dead windows and perhaps the hook.
  WatchKeys(false);
  for (PSP* page : pages_) ReleasePage(page);
}

// The fitted sheets of this thread, told after each key to show the focus,
// and the one keyboard hook that tells them.
struct KeyWatch {
  std::vector<HWND> sheets;
  HHOOK hook = nullptr;
};

KeyWatch& Watch() {
  // Thread-local because keyboard hooks and the sheets' windows belong to one thread's queue.
  thread_local KeyWatch watch;
  return watch;
}

UINT ShowFocusMessage() {
  // RegisterWindowMessageA returns 0 on failure, which Handle guards against before matching it.
  static const UINT message = RegisterWindowMessageA("#cv.propsheet.showfocus");
  return message;
}

// A key taken from the queue: once it is served (posted messages come
// before the next input), each fitted sheet shows where the focus went.
LRESULT CALLBACK PropertySheet::KeyHook(int code, WPARAM wp, LPARAM lp) {
  // Bit 31 of lp is the transition state, so only key-down and repeat calls post; releases don't.
  // The message is posted rather than handled here, so the focus has already moved by the time
  // ShowFocus reads it.
  if (code == HC_ACTION && !(lp & 0x80000000))
    for (HWND sheet : Watch().sheets)
      if (IsWindow(sheet)) PostMessageA(sheet, ShowFocusMessage(), 0, 0);
  return CallNextHookEx(Watch().hook, code, wp, lp);
}

// Removes this sheet and any destroyed windows first, so repeated calls never list a sheet twice.
// The hook is dropped once no sheet remains, and with on true the sheet is added back, or stays
// unlisted when the hook cannot be set.
void PropertySheet::WatchKeys(bool on) {
  KeyWatch& watch = Watch();
  std::vector<HWND>& sheets = watch.sheets;
  sheets.erase(
      std::remove_if(sheets.begin(), sheets.end(), [&](HWND s) { return s == sheet_ || !IsWindow(s); }),
      sheets.end());
  if (sheets.empty() && watch.hook) {
    UnhookWindowsHookEx(watch.hook);
    watch.hook = nullptr;
  }
  if (!on || !sheet_) return;
  if (!watch.hook) watch.hook = SetWindowsHookExA(WH_KEYBOARD, &PropertySheet::KeyHook, nullptr, 0);
  if (watch.hook) sheets.push_back(sheet_);
}

// Returning FALSE for everything leaves all dialog behaviour to the dialog manager. The sheet's
// own handling comes from the Proc subclass installed in Create.
INT_PTR CALLBACK SheetDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Creates the sheet dialog, subclasses it, lays out tabs, scroll bars and buttons, then activates
// the start page and shows the window; returns null, with nothing else done, if the dialog cannot
// be made.
HWND PropertySheet::Create() {
  res::DialogTemplateData d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_CONTEXTHELP | DS_SETFONT;
  d.exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_CONTEXTHELP;
  d.caption = TextOrResource(header_.hInstance, header_.pszCaption);
  // PSH_PROPTITLE adds a fixed suffix, but only to a caption that isn't empty.
  if ((header_.dwFlags & PSH_PROPTITLE) && !d.caption.empty()) d.caption += "のプロパティ";
  std::vector<uint8_t> block = res::EncodeDialog(d);
  if ((header_.dwFlags & PSH_USECALLBACK) && header_.pfnCallback) {
    // PSCB_PRECREATE gets the encoded template bytes before CreateDialogIndirectParamA reads them,
    // so the callback can still change what is created.
    header_.pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(block.data()));
  }
  sheet_ = CreateDialogIndirectParamA(header_.hInstance, reinterpret_cast<LPCDLGTEMPLATEA>(block.data()),
                                      header_.hwndParent, SheetDialogProc, 0);
  if (sheet_ == nullptr) return nullptr;
  // The property is set before the subclass, so the first message Proc sees can already find the
  // object.
  SetPropA(sheet_, kSheetProp, this);
  dialogProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(sheet_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PropertySheet::Proc)));
  Layout();
  if ((header_.dwFlags & PSH_USECALLBACK) && header_.pfnCallback) {
    header_.pfnCallback(sheet_, PSCB_INITIALIZED, 0);
  }
  // With no pages nothing is activated and current_ stays -1; SetCurSel also sends PSN_SETACTIVE
  // to the start page.
  if (Count() > 0) SetCurSel(StartPage(), nullptr);
  ShowWindow(sheet_, SW_SHOW);
  return sheet_;
}

// Order matters: the tab items must exist before their wrapped rows can be measured, and display_
// must be final before PlaceScrollBars and CreatePage use it.
void PropertySheet::Layout() {
  int width = 0, height = 0;
  for (PSP* page : pages_) {
    width = std::max(width, page->cx);
    height = std::max(height, page->cy);
  }
  // The tabs wrap into rows over the pages' width; the rows they need
  // decide the control's height.
  tab_ = CreateWindowExA(0, WC_TABCONTROLA, "",
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_MULTILINE, kMargin,
                         kMargin, 0, 0, sheet_, reinterpret_cast<HMENU>(ID_PSTABCONTROL), nullptr, nullptr);
  for (int i = 0; i < Count(); ++i) AddTab(i);
  // The room the work area leaves for the client area.
  RECT work{}, insets{0, 0, 0, 0};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  AdjustWindowRectEx(&insets, StyleOf(sheet_), FALSE,
                     static_cast<DWORD>(GetWindowLongA(sheet_, GWL_EXSTYLE)));
  // The largest client area that fits the work area once the frame's borders and caption are taken
  // off.
  const int roomWidth = (work.right - work.left) - (insets.right - insets.left);
  const int roomHeight = (work.bottom - work.top) - (insets.bottom - insets.top);
  const int below = kMargin + kButtonHeight + kMargin;  // under the tab control
  RECT probe{0, 0, width, height};
  SendMessageA(tab_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&probe));
  // TCM_ADJUSTRECT with TRUE grows a display rectangle to the control's outer size, so this is the
  // tab control's left plus right borders around a page.
  const int sides = probe.right - probe.left - width;
  // Above and below the page: the rows the tabs need at a width.
  auto tabsAndEdge = [&](int shownWidth) {
    RECT r{0, 0, shownWidth, 0};
    SendMessageA(tab_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return static_cast<int>(r.bottom - r.top);
  };
  // widest is the most page width that fits beside the margins and borders; tallest is the room
  // for the whole tab control above the buttons.
  const int widest = roomWidth - 2 * kMargin - sides, tallest = roomHeight - kMargin - below;
  // Never below two scroll-bar widths, so a very small work area still leaves room for the bars.
  int shownWidth = std::max(std::min(width, widest), 2 * kScrollBarSize);
  int shownHeight = std::max(std::min(height, tallest - tabsAndEdge(shownWidth)), 2 * kScrollBarSize);
  // A side that scrolls takes its bar's room from the other, which grows
  // by it where the work area allows.
  if (shownHeight < height) {
    shownWidth = std::max(std::min(width + kScrollBarSize, widest), 2 * kScrollBarSize);
    shownHeight = std::max(std::min(height, tallest - tabsAndEdge(shownWidth)), 2 * kScrollBarSize);
  }
  // If even the widened width is short of the page plus any vertical bar, a horizontal bar will be
  // placed, and the height grows by its size where there is room.
  if (shownWidth < width + (shownHeight < height ? kScrollBarSize : 0))
    shownHeight =
        std::max(std::min(height + kScrollBarSize, tallest - tabsAndEdge(shownWidth)), 2 * kScrollBarSize);
  const int tabWidth = shownWidth + sides, tabHeight = shownHeight + tabsAndEdge(shownWidth);
  SetWindowPos(tab_, nullptr, kMargin, kMargin, tabWidth, tabHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  display_ = RECT{0, 0, tabWidth, tabHeight};
  // The final display area inside the tab control, moved into sheet coordinates by the margin
  // offset that follows.
  SendMessageA(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display_));
  OffsetRectBy(display_, kMargin, kMargin);
  PlaceScrollBars(width, height);

  bool apply = !(header_.dwFlags & PSH_NOAPPLYNOW);
  int clientWidth = tabWidth + 2 * kMargin;
  int y = kMargin + tabHeight + kMargin;
  struct ButtonSpec {
    int id;
    const char* text;
    DWORD style;
  };
  std::vector<ButtonSpec> buttons{{IDOK, "OK", BS_DEFPUSHBUTTON}, {IDCANCEL, "キャンセル", BS_PUSHBUTTON}};
  if (apply) buttons.push_back({ID_APPLY_NOW, "適用(&A)", BS_PUSHBUTTON});
  // Right-aligns the row. With Apply, x = clientWidth - 7 - 3*81 + 6 = clientWidth - 244, and the
  // third button's right edge is x + 2*81 + 75 = clientWidth - 7, one margin from the edge.
  int x = clientWidth - kMargin - static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) + kButtonGap;
  for (const ButtonSpec& b : buttons) {
    // Apply starts disabled; UpdateApply enables it once any page reports PSM_CHANGED.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.style | (b.id == ID_APPLY_NOW ? WS_DISABLED : 0);
    CreateWindowExA(0, WC_BUTTONA, b.text, style, x, y, kButtonWidth, kButtonHeight, sheet_,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), nullptr, nullptr);
    x += kButtonWidth + kButtonGap;
  }
  // The sheet's frame size comes from the client size the buttons need; SWP_NOMOVE keeps the
  // position the dialog was created at.
  RECT frame{0, 0, clientWidth, y + kButtonHeight + kMargin};
  AdjustWindowRectEx(&frame, StyleOf(sheet_), FALSE, static_cast<DWORD>(GetWindowLongA(sheet_, GWL_EXSTYLE)));
  SetWindowPos(sheet_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Scroll bars along the right and bottom of the page area for the sides
// the pages do not fit.
void PropertySheet::PlaceScrollBars(int pageWidth, int pageHeight) {
  // pageSize_ holds the largest page's size, which is what both bars' ranges are built from.
  pageSize_ = SIZE{pageWidth, pageHeight};
  view_ = display_;
  const int shownWidth = display_.right - display_.left, shownHeight = display_.bottom - display_.top;
  bool across = pageWidth > shownWidth, down = pageHeight > shownHeight;
  // One bar uses up room on the other side, so each side is checked again against the smaller
  // room. For example, with a page 300 tall in a 310-tall area and a horizontal bar, 310 -
  // kScrollBarSize may be less than 300, and a vertical bar is needed too.
  if (across && !down) down = pageHeight > shownHeight - kScrollBarSize;
  if (down && !across) across = pageWidth > shownWidth - kScrollBarSize;
  if (down) view_.right -= kScrollBarSize;
  if (across) view_.bottom -= kScrollBarSize;
  const struct {
    int bar;
    bool on;
    RECT r;
    int page, range;
  } sides[] = {{SB_HORZ, across, RECT{view_.left, view_.bottom, view_.right, display_.bottom},
                view_.right - view_.left, pageWidth},
               {SB_VERT, down, RECT{view_.right, view_.top, display_.right, view_.bottom},
                view_.bottom - view_.top, pageHeight}};
  for (const auto& side : sides) {
    if (!side.on) continue;
    HWND bar = CreateWindowExA(0, WC_SCROLLBARA, "",
                               WS_CHILD | WS_VISIBLE | (side.bar == SB_VERT ? SBS_VERT : SBS_HORZ),
                               side.r.left, side.r.top, side.r.right - side.r.left,
                               side.r.bottom - side.r.top, sheet_, nullptr, nullptr, nullptr);
    if (!bar) continue;
    // Raised to the top of the z-order so the bars sit above the page windows, which CreatePage
    // also places at HWND_TOP.
    SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Range 0 to size-1 with a page of the shown size. For a 600-pixel page in 400 pixels, nMax is
    // 599, and ScrollTo allows positions 0 to 200.
    info.nMax = side.range - 1;
    info.nPage = static_cast<UINT>(side.page);
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    bars_[side.bar] = bar;
  }
  // Only a sheet that actually scrolls is registered for focus tracking; one that fits is removed,
  // or never added.
  WatchKeys(bars_[SB_HORZ] || bars_[SB_VERT]);
}

// Moves the page's controls to the bars' positions.
void PropertySheet::ShowScrolled(int index) {
  PSP* page = pages_[static_cast<size_t>(index)];
  if (!page->window) return;
  const POINT wanted{bars_[SB_HORZ] ? GetScrollPos(bars_[SB_HORZ], SB_CTL) : 0,
                     bars_[SB_VERT] ? GetScrollPos(bars_[SB_VERT], SB_CTL) : 0};
  // Positive values move the controls down and right. For example, going from 0 to position 30
  // gives dy = -30, which lifts every control by 30 pixels.
  const int dx = page->scrolled.x - wanted.x, dy = page->scrolled.y - wanted.y;
  if (dx == 0 && dy == 0) return;
  page->scrolled = wanted;
  for (HWND c = GetWindow(page->window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    // Child positions are read in screen coordinates and turned into page-client coordinates
    // before they are shifted by dx and dy.
    MapWindowPoints(nullptr, page->window, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(c, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Erases the whole page, since moving controls leaves their old areas painted.
  InvalidateRect(page->window, nullptr, TRUE);
}

void PropertySheet::Scroll(int bar, WPARAM wp) {
  HWND control = bars_[bar];
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(control, SB_CTL, &info);
  const int page = static_cast<int>(info.nPage);
  int pos = info.nPos;
  switch (LOWORD(wp)) {
    case SB_LINEUP:
      pos -= kLine;
      break;
    case SB_LINEDOWN:
      pos += kLine;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // nTrackPos is only filled because fMask is SIF_ALL; both thumb codes follow the thumb while
      // it is being dragged.
      pos = info.nTrackPos;
      break;
    case SB_TOP:
      pos = info.nMin;
      break;
    case SB_BOTTOM:
      pos = info.nMax;
      break;
    default:
      // Other codes, such as SB_ENDSCROLL, change nothing.
      return;
  }
  ScrollTo(bar, pos);
}

void PropertySheet::ScrollTo(int bar, int pos) {
  HWND control = bars_[bar];
  if (!control) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(control, SB_CTL, &info);
  // Clamps to [nMin, nMax - nPage + 1], the last position at which a full view still fits; the
  // max() keeps the bound valid when the page is larger than the range.
  pos = std::clamp(pos, info.nMin, std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1));
  SetScrollPos(control, SB_CTL, pos, TRUE);
  // Only the shown page moves now; the others are moved when Activate shows them.
  if (Valid(current_)) ShowScrolled(current_);
}

// The wheel moves the page up and down (across when it only scrolls
// across), three lines a notch.
void PropertySheet::Wheel(int delta) {
  const int bar = bars_[SB_VERT] ? SB_VERT : SB_HORZ;
  if (!bars_[bar]) return;
  constexpr int kLines = 3;
  // Parts of a notch add up until they make whole ones. Truncating division keeps the sign of what
  // is left: two deltas of 60 make one notch, and -60 stays pending as -60.
  wheelRest_ += delta;
  const int notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  // A positive delta, moving the wheel away from the user, lowers the position: one notch of 120
  // moves 3 * 16 = 48 pixels toward the top.
  ScrollTo(bar, GetScrollPos(bars_[bar], SB_CTL) - notches * kLines * kLine);
}

// A control of the page that took the focus is shown whole with the least
// scrolling (its top-left part when it is larger than the view); the keys
// it then gets leave the page where the person put it.
void PropertySheet::ShowFocus() {
  if (!Valid(current_)) return;
  HWND page = pages_[static_cast<size_t>(current_)]->window;
  HWND control = GetFocus();
  if (!page || !control || !IsChild(page, control)) return;
  while (GetParent(control) != page) control = GetParent(control);
  // Skipping the control already shown leaves the view alone while the same control gets more
  // keys, even if the person scrolled away from it.
  if (control == focusShown_) return;
  focusShown_ = control;
  RECT r{}, shown{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
  GetClientRect(page, &shown);
  const struct {
    int bar, low, high, size;
  } sides[] = {{SB_HORZ, r.left, r.right, shown.right}, {SB_VERT, r.top, r.bottom, shown.bottom}};
  for (const auto& side : sides) {
    if (!bars_[side.bar]) continue;
    int move = 0;
    // move is in page pixels. For a control spanning 450..500 in a 300-high view, move = 200
    // brings its bottom to the edge; if that would push its top above 0, move = top keeps the
    // top-left visible instead.
    if (side.high > side.size) move = side.high - side.size;
    if (side.low - move < 0) move = side.low;
    if (move != 0) ScrollTo(side.bar, GetScrollPos(bars_[side.bar], SB_CTL) + move);
  }
}

void PropertySheet::AddTab(int index) {
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = pages_[static_cast<size_t>(index)]->title.data();
  // lParam holds the index at insertion; nothing shown reads it back, and it is not renumbered
  // after RemovePage.
  item.lParam = index;
  SendMessageA(tab_, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// With PSH_USEPSTARTPAGE the page is found by exact title match, and 0 is used when none matches.
// Otherwise nStartPage is used, and 0 when it is out of range.
int PropertySheet::StartPage() const {
  if (header_.dwFlags & PSH_USEPSTARTPAGE) {
    std::string wanted = TextOrResource(header_.hInstance, header_.pStartPage);
    for (int i = 0; i < Count(); ++i) {
      if (pages_[static_cast<size_t>(i)]->title == wanted) return i;
    }
    return 0;
  }
  return Valid(static_cast<int>(header_.nStartPage)) ? static_cast<int>(header_.nStartPage) : 0;
}

bool PropertySheet::CreatePage(int index) {
  PSP* page = pages_[static_cast<size_t>(index)];
  // Later calls report the outcome of the first attempt, without calling PSPCB_CREATE again.
  if (page->created) return page->window != nullptr;
  page->created = true;
  PROPSHEETPAGEA* psp = page->Page();
  if ((psp->dwFlags & PSP_USECALLBACK) && psp->pfnCallback &&
      psp->pfnCallback(nullptr, PSPCB_CREATE, psp) == 0) {
    return false;
  }
  if (page->templateBlock.empty()) return false;
  page->window = CreateDialogIndirectParamA(psp->hInstance,
                                            reinterpret_cast<LPCDLGTEMPLATEA>(page->templateBlock.data()),
                                            sheet_, psp->pfnDlgProc, reinterpret_cast<LPARAM>(psp));
  if (page->window == nullptr) return false;
  // Kept hidden until Activate shows it, so only one page is visible at a time.
  ShowWindow(page->window, SW_HIDE);
  // Fills the view, not the whole display area, so the scroll bars stay uncovered.
  SetWindowPos(page->window, HWND_TOP, view_.left, view_.top, view_.right - view_.left,
               view_.bottom - view_.top, SWP_NOACTIVATE);
  return true;
}

LRESULT PropertySheet::Notify(HWND page, UINT code, LPARAM lParam) {
  PSHNOTIFY nm{};
  nm.hdr.hwndFrom = sheet_;
  nm.hdr.idFrom = 0;
  nm.hdr.code = code;
  nm.lParam = lParam;
  // Returns the page's answer to the notification; the callers read nonzero as "keep the page" or
  // "refuse", or as a PSNRET_ code for PSN_APPLY.
  return SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

// True when the current page lets itself be left.
bool PropertySheet::KillActive() {
  // Nothing to ask when no page is shown or the shown one has no window.
  if (!Valid(current_) || pages_[static_cast<size_t>(current_)]->window == nullptr) return true;
  return Notify(pages_[static_cast<size_t>(current_)]->window, PSN_KILLACTIVE) == 0;
}

// On failure the tab control's selection is put back to the current page, since TCN_SELCHANGE has
// already moved it. PSN_SETACTIVE is sent before the old page is hidden, and its result is
// ignored.
bool PropertySheet::Activate(int index) {
  if (!Valid(index) || !CreatePage(index)) {
    if (Valid(current_)) SendMessageA(tab_, TCM_SETCURSEL, static_cast<WPARAM>(current_), 0);
    return false;
  }
  HWND page = pages_[static_cast<size_t>(index)]->window;
  Notify(page, PSN_SETACTIVE);
  if (Valid(current_) && current_ != index && pages_[static_cast<size_t>(current_)]->window) {
    ShowWindow(pages_[static_cast<size_t>(current_)]->window, SW_HIDE);
  }
  current_ = index;
  // Needed when activation comes from code rather than a click, so the tab matches the shown page.
  SendMessageA(tab_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  // Each page keeps where it was scrolled to.
  const POINT at = pages_[static_cast<size_t>(index)]->scrolled;
  // The bars are set first, then the page is shown; its controls were already left at its own
  // scrolled offsets, so nothing moves here.
  if (bars_[SB_HORZ]) SetScrollPos(bars_[SB_HORZ], SB_CTL, at.x, TRUE);
  if (bars_[SB_VERT]) SetScrollPos(bars_[SB_VERT], SB_CTL, at.y, TRUE);
  ShowWindow(page, SW_SHOW);
  return true;
}

bool PropertySheet::SetCurSel(int index, HPROPSHEETPAGE page) {
  if (page != nullptr) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return false;
    index = static_cast<int>(it - pages_.begin());
  }
  if (!Valid(index) || ended_) return false;
  // Reselecting the current page skips PSN_KILLACTIVE but still sends PSN_SETACTIVE again.
  if (index != current_ && !KillActive()) return false;
  return Activate(index);
}

int PropertySheet::IndexOfWindow(HWND page) const {
  for (int i = 0; i < Count(); ++i) {
    // The null check keeps a null wParam from matching pages that were never created.
    if (pages_[static_cast<size_t>(i)]->window == page && page != nullptr) return i;
  }
  return -1;
}

// PSN_APPLY to every page that has a window, in tab order.
bool PropertySheet::Apply(bool ok) {
  // The current page must first agree to be left; a refusal stops the apply before any page gets
  // PSN_APPLY.
  if (!KillActive()) return false;
  for (int i = 0; i < Count(); ++i) {
    HWND page = pages_[static_cast<size_t>(i)]->window;
    if (page == nullptr) continue;
    // lParam is TRUE for OK and FALSE for Apply. Pages never opened have no window and are
    // skipped, so they are never asked.
    LRESULT r = Notify(page, PSN_APPLY, ok ? TRUE : FALSE);
    // Destroyed meanwhile (a page's box was open when the session ended).
    if (sheet_ == nullptr) return false;
    // PSNRET_INVALID_NOCHANGEPAGE stops without switching pages, while PSNRET_INVALID also brings
    // the failing page forward.
    if (r == PSNRET_INVALID_NOCHANGEPAGE) return false;
    if (r == PSNRET_INVALID) {
      SetCurSel(i, nullptr);
      return false;
    }
  }
  // Only a complete pass clears the changed flags and disables Apply again.
  for (PSP* page : pages_) page->changed = false;
  applied_ = true;
  UpdateApply();
  return true;
}

void PropertySheet::PressOk() {
  // The sheet ends only when every page accepted PSN_APPLY.
  if (!ended_ && Apply(true)) End(1);
}

void PropertySheet::PressApply() {
  HWND button = GetDlgItem(sheet_, ID_APPLY_NOW);
  // A disabled Apply button ignores both clicks and PSM_PRESSBUTTON.
  if (!ended_ && button && IsWindowEnabled(button)) Apply(false);
}

void PropertySheet::PressCancel() {
  if (ended_) return;
  if (Valid(current_) && pages_[static_cast<size_t>(current_)]->window &&
      Notify(pages_[static_cast<size_t>(current_)]->window, PSN_QUERYCANCEL) != 0) {
    return;
  }
  for (PSP* page : pages_) {
    if (page->window) Notify(page->window, PSN_RESET);
  }
  End(applied_ ? 1 : 0);
}

// The sheet stays until its owner destroys it (modeless) or the modal loop ends.
void PropertySheet::End(INT_PTR result) {
  // Only marks the end and its result: RunModal's loop sees ended_ and destroys the window, while
  // a modeless owner has to destroy it itself.
  ended_ = true;
  result_ = result;
}

void PropertySheet::UpdateApply() {
  // Apply stays enabled while any page has unapplied changes.
  bool any = std::any_of(pages_.begin(), pages_.end(), [](const PSP* p) { return p->changed; });
  HWND button = GetDlgItem(sheet_, ID_APPLY_NOW);
  if (button) EnableWindow(button, any);
}

// Returns TRUE when the message was used here. Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and
// Ctrl+PageUp cycle through the pages; everything else goes to the dialog manager for the sheet.
LRESULT PropertySheet::IsDialogMessage(MSG* msg) {
  if (msg == nullptr || ended_) return FALSE;
  if (msg->hwnd != sheet_ && !IsChild(sheet_, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN && KeyHeld(VK_CONTROL) && Count() > 0) {
    int step = 0;
    if (msg->wParam == VK_TAB) step = KeyHeld(VK_SHIFT) ? -1 : 1;
    if (msg->wParam == VK_NEXT) step = 1;
    if (msg->wParam == VK_PRIOR) step = -1;
    if (step != 0) {
      // Wraps around the ends: from page 0 with step -1 in 3 pages, (0 - 1 + 3) % 3 = 2.
      SetCurSel((current_ + step + Count()) % Count(), nullptr);
      return TRUE;
    }
  }
  return IsDialogMessageA(sheet_, msg);
}

LRESULT PropertySheet::AddPage(HPROPSHEETPAGE page) {
  if (page == nullptr) return FALSE;
  // The sheet takes over the handle; its window is only made when the tab is first chosen, and the
  // handle is released with the sheet or on removal.
  pages_.push_back(page);
  AddTab(Count() - 1);
  return TRUE;
}

// The handle, when given, takes precedence over the index. The page's window is destroyed and the
// page released without PSN_KILLACTIVE.
LRESULT PropertySheet::RemovePage(int index, HPROPSHEETPAGE page) {
  if (page != nullptr) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    index = it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
  }
  if (!Valid(index)) return FALSE;
  PSP* removed = pages_[static_cast<size_t>(index)];
  pages_.erase(pages_.begin() + index);
  SendMessageA(tab_, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
  if (removed->window) DestroyWindow(removed->window);
  ReleasePage(removed);
  // Removing the shown page activates the one that moved into its place, or the new last page;
  // removing an earlier page only moves the index down by one.
  if (current_ == index) {
    current_ = -1;
    if (Count() > 0) Activate(std::min(index, Count() - 1));
  } else if (current_ > index) {
    --current_;
  }
  return TRUE;
}

LRESULT PropertySheet::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDOK:
          PressOk();
          return 0;
        case IDCANCEL:
          PressCancel();
          return 0;
        case ID_APPLY_NOW:
          PressApply();
          return 0;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      PressCancel();
      return 0;
    case WM_MOUSEWHEEL:
      // Without bars the wheel goes on to the dialog's default handling.
      if (!bars_[SB_HORZ] && !bars_[SB_VERT]) break;
      Wheel(GET_WHEEL_DELTA_WPARAM(wp));
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const int bar = msg == WM_HSCROLL ? SB_HORZ : SB_VERT;
      // Only the sheet's own bar is scrolled; scroll messages from any other control go on to the
      // dialog procedure.
      if (lp == 0 || reinterpret_cast<HWND>(lp) != bars_[bar]) break;
      Scroll(bar, wp);
      return 0;
    }
    case WM_NOTIFY: {
      const NMHDR* nm = reinterpret_cast<const NMHDR*>(lp);
      if (nm == nullptr || nm->hwndFrom != tab_) break;
      // Returning TRUE to TCN_SELCHANGING keeps the tab control on the current page.
      if (nm->code == TCN_SELCHANGING) return KillActive() ? FALSE : TRUE;
      if (nm->code == TCN_SELCHANGE) {
        Activate(static_cast<int>(SendMessageA(tab_, TCM_GETCURSEL, 0, 0)));
        return 0;
      }
      break;
    }
    case PSM_SETCURSEL:
      return SetCurSel(static_cast<int>(wp), reinterpret_cast<HPROPSHEETPAGE>(lp));
    case PSM_ADDPAGE:
      return AddPage(reinterpret_cast<HPROPSHEETPAGE>(lp));
    case PSM_REMOVEPAGE:
      return RemovePage(static_cast<int>(wp), reinterpret_cast<HPROPSHEETPAGE>(lp));
    case PSM_CHANGED:
    case PSM_UNCHANGED: {
      int i = IndexOfWindow(reinterpret_cast<HWND>(wp));
      // An unknown wParam leaves every flag as it was, but the Apply button is still recomputed.
      if (i >= 0) pages_[static_cast<size_t>(i)]->changed = msg == PSM_CHANGED;
      UpdateApply();
      return 0;
    }
    case PSM_APPLY:
      return Apply(false);
    case PSM_PRESSBUTTON:
      if (wp == PSBTN_OK) PressOk();
      if (wp == PSBTN_CANCEL) PressCancel();
      if (wp == PSBTN_APPLYNOW) PressApply();
      return 0;
    case PSM_SETTITLEA:
      SetWindowTextA(sheet_, TextOrResource(header_.hInstance, reinterpret_cast<LPCSTR>(lp)).c_str());
      return 0;
    case PSM_GETTABCONTROL:
      return reinterpret_cast<LRESULT>(tab_);
    case PSM_ISDIALOGMESSAGE:
      return IsDialogMessage(reinterpret_cast<MSG*>(lp));
    case PSM_GETCURRENTPAGEHWND:
      if (ended_ || !Valid(current_)) return 0;
      return reinterpret_cast<LRESULT>(pages_[static_cast<size_t>(current_)]->window);
    // Accepted and answered with 0, with no other effect.
    case PSM_CANCELTOCLOSE:
    case PSM_QUERYSIBLINGS:
    case PSM_RESTARTWINDOWS:
    case PSM_REBOOTSYSTEM:
      return 0;
    default:
      // The guard on msg != 0 keeps a failed registration from matching message 0.
      if (msg == ShowFocusMessage() && msg != 0) {
        ShowFocus();
        return 0;
      }
      break;
  }
  return CallWindowProcA(dialogProc_, sheet_, msg, wp, lp);
}

LRESULT CALLBACK PropertySheet::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* sheet = static_cast<PropertySheet*>(GetPropA(hwnd, kSheetProp));
  // Messages before SetPropA, or after the property is removed, get plain dialog handling.
  if (sheet == nullptr) return DefDlgProcA(hwnd, msg, wp, lp);
  if (msg != WM_NCDESTROY) {
    // Counting running frames lets a nested destroy leave the object alive until the outermost
    // Handle returns.
    ++sheet->running_;
    LRESULT r = sheet->Handle(msg, wp, lp);
    if (--sheet->running_ == 0 && sheet->released_) delete sheet;
    return r;
  }
  // Unhooks and restores the original procedure before passing WM_NCDESTROY on, so the dialog
  // manager's own cleanup runs last and the property no longer points here.
  sheet->WatchKeys(false);
  WNDPROC original = sheet->dialogProc_;
  RemovePropA(hwnd, kSheetProp);
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  LRESULT r = CallWindowProcA(original, hwnd, msg, wp, lp);
  // Later code still holding the object, such as Apply or RunModal, sees a null sheet_ and ended_
  // set.
  sheet->sheet_ = nullptr;
  sheet->ended_ = true;
  // A modal sheet is deleted by PropertySheetA after RunModal returns, so it is left alive here.
  if (sheet->modal_) return r;
  if (sheet->running_ > 0) {
    sheet->released_ = true;
  } else {
    delete sheet;
  }
  return r;
}

// The owner is disabled while the sheet runs; WM_QUIT ends the loop and is
// posted again for the caller's loop.
INT_PTR PropertySheet::RunModal() {
  HWND owner = header_.hwndParent;
  // Menus are closed before the loop starts.
  ui::EndMenus();  // as a modal dialog closes them
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  MSG msg{};
  while (!ended_) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The quit message is taken off the queue by GetMessageA, so it is posted again with its
      // exit code for the loop that called the sheet.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // -1 from GetMessageA is an error and also ends the loop.
    if (got < 0) break;
    // sheet_ is null after the window was destroyed inside a dispatch, and messages are then only
    // dispatched.
    if (sheet_ && IsDialogMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The owner is enabled again before the sheet is destroyed, so activation can return to it.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (sheet_) DestroyWindow(sheet_);
  return result_;
}

}  // namespace
}  // namespace controls

using controls::PropertySheet;

HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA page) {
  // The caller's struct must be at least the full PROPSHEETPAGEA and at most kMaxPageSize bytes;
  // anything else fails with ERROR_INVALID_PARAMETER.
  if (page == nullptr || page->dwSize < sizeof(PROPSHEETPAGEA) || page->dwSize > controls::kMaxPageSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* psp = new PSP();
  // Rounds dwSize up to whole cells: with 16-byte cells, 100 bytes need 7 cells, 112 bytes, and
  // the 12 bytes past dwSize stay zero.
  size_t cells = (page->dwSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  psp->storage.resize(cells);
  std::memcpy(psp->storage.data(), page, page->dwSize);
  PROPSHEETPAGEA* copy = psp->Page();
  // Clearing the pointer lets later code test the callback alone; only the copy is changed, never
  // the caller's struct.
  if (!(copy->dwFlags & PSP_USECALLBACK)) copy->pfnCallback = nullptr;
  controls::PrepareTemplate(*psp);
  // PSPCB_ADDREF comes after the template is prepared, so it sees the finished copy.
  if (copy->pfnCallback) copy->pfnCallback(nullptr, PSPCB_ADDREF, copy);
  return psp;
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
  if (page == nullptr) return FALSE;
  // Destroys any page window, then sends PSPCB_RELEASE and frees the handle.
  if (page->window) DestroyWindow(page->window);
  controls::ReleasePage(page);
  return TRUE;
}

INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header) {
  bool modeless = header && (header->dwFlags & PSH_MODELESS);
  // Failure is 0 for a modeless sheet, which otherwise returns its HWND, and -1 for a modal one.
  INT_PTR failure = modeless ? 0 : -1;
  if (header == nullptr || header->dwSize < sizeof(PROPSHEETHEADERA)) return failure;
  std::vector<PSP*> pages;
  const auto* bytes = reinterpret_cast<const uint8_t*>(header->ppsp);
  for (UINT i = 0; i < header->nPages; ++i) {
    if (!(header->dwFlags & PSH_PROPSHEETPAGE)) {
      // Null handles in phpage are skipped, so the sheet can have fewer pages than nPages.
      if (header->phpage && header->phpage[i]) pages.push_back(header->phpage[i]);
      continue;
    }
    const auto* psp = reinterpret_cast<const PROPSHEETPAGEA*>(bytes);
    // Entries in ppsp follow each other at steps of their own dwSize; a null pointer or a
    // too-short entry stops the walk, and the later entries are dropped.
    if (psp == nullptr || psp->dwSize < sizeof(PROPSHEETPAGEA)) break;
    // An entry CreatePropertySheetPageA rejects is left out, but the walk still steps past it.
    if (HPROPSHEETPAGE made = CreatePropertySheetPageA(psp)) pages.push_back(made);
    bytes += psp->dwSize;
  }
  auto* sheet = new PropertySheet(*header, std::move(pages));
  sheet->modal_ = !modeless;
  HWND window = sheet->Create();
  if (window == nullptr) {
    // Deleting the sheet also releases every page it was given, including handles from phpage.
    delete sheet;
    return failure;
  }
  if (modeless) return reinterpret_cast<INT_PTR>(window);
  INT_PTR result = sheet->RunModal();
  // The modal sheet's window is already destroyed by RunModal, so this frees the object and
  // releases its pages.
  delete sheet;
  return result;
}
