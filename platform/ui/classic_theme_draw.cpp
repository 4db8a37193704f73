// Drawing helpers of the classic look.
#include "platform/ui/classic_theme_draw.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/ui/control_internal.h"
#include "platform/ui/window_internal.h"

namespace theme {
namespace {

// Adapter of GetSysColor handed to SetGdiSysColorSource, so GDI's system-colour lookups read the
// classic table.
COLORREF SysColourSource(int index) { return GetSysColor(index); }

}  // namespace

// A control's font, kept as window data.
struct FontSlot {
  // The font is only referenced; nothing here deletes it.
  HFONT font = nullptr;
};

void InstallClassicColours() { SetGdiSysColorSource(&SysColourSource); }

void FillSys(HDC hdc, const RECT& rect, int colourIndex) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  // Passes the index plus one in place of a brush, the Win32 convention for system-colour brushes;
  // empty or inverted rectangles are skipped.
  FillRect(hdc, &rect, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colourIndex + 1)));
}

void FillColour(HDC hdc, const RECT& rect, COLORREF colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  // A brush is made and deleted on every call, so nothing is cached.
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

// Four one-pixel strips; the corners are painted twice.
void FrameSys(HDC hdc, const RECT& rect, int colourIndex) {
  FillSys(hdc, {rect.left, rect.top, rect.right, rect.top + 1}, colourIndex);
  FillSys(hdc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colourIndex);
  FillSys(hdc, {rect.left, rect.top, rect.left + 1, rect.bottom}, colourIndex);
  FillSys(hdc, {rect.right - 1, rect.top, rect.right, rect.bottom}, colourIndex);
}

// A negative d grows the rectangle.
RECT Inset(const RECT& rect, int d) { return {rect.left + d, rect.top + d, rect.right - d, rect.bottom - d}; }

void DrawArrow(HDC hdc, const RECT& rect, Arrow direction, COLORREF colour) {
  int w = rect.right - rect.left;
  int h = rect.bottom - rect.top;
  // The size scales with the shorter side: 16 x 16 gives k = (16 - 4) / 4 = 3, an arrow four
  // pixels long with a seven-pixel base. k is never below 1.
  int k = std::max(1, (std::min(w, h) - 4) / 4);
  bool vertical = direction == Arrow::kUp || direction == Arrow::kDown;
  // Along: the arrow's length (k + 1 pixels); across: its base (2k + 1).
  int baseX = rect.left + (vertical ? (w - 1) / 2 - k : (w - (k + 1)) / 2);
  int baseY = rect.top + (vertical ? (h - (k + 1)) / 2 : (h - 1) / 2 - k);
  for (int i = 0; i <= k; ++i) {
    // Row i from the tip has 2i + 1 pixels.
    int along = (direction == Arrow::kUp || direction == Arrow::kLeft) ? i : k - i;
    RECT line = vertical ? RECT{baseX + k - i, baseY + along, baseX + k + i + 1, baseY + along + 1}
                         : RECT{baseX + along, baseY + k - i, baseX + along + 1, baseY + k + i + 1};
    FillColour(hdc, line, colour);
  }
}

void DrawArrowState(HDC hdc, const RECT& rect, Arrow direction, bool enabled) {
  if (enabled) {
    DrawArrow(hdc, rect, direction, GetSysColor(COLOR_BTNTEXT));
    return;
  }
  // The disabled look is a highlight copy one pixel down-right under a grey copy.
  RECT shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
  DrawArrow(hdc, shadow, direction, GetSysColor(COLOR_3DHIGHLIGHT));
  DrawArrow(hdc, rect, direction, GetSysColor(COLOR_GRAYTEXT));
}

void DrawPattern(HDC hdc, int x, int y, const char* const* rows, int rowCount, std::string_view keys,
                 const COLORREF* colours) {
  for (int row = 0; row < rowCount; ++row) {
    for (int col = 0; rows[row][col] != '\0'; ++col) {
      // The character's position in keys picks its colour. Characters not in keys leave the pixel
      // untouched, and rows may differ in length.
      size_t k = keys.find(rows[row][col]);
      if (k != std::string_view::npos) SetPixelV(hdc, x + col, y + row, colours[k]);
    }
  }
}

void DrawLabel(HDC hdc, std::string_view text, RECT rect, UINT format, bool enabled, COLORREF colour) {
  // Copied for the terminated string DrawTextA needs. The background mode is restored, but the
  // text colour stays changed.
  std::string s(text);
  int old = SetBkMode(hdc, TRANSPARENT);
  if (!enabled) {
    RECT shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    SetTextColor(hdc, GetSysColor(COLOR_3DHIGHLIGHT));
    DrawTextA(hdc, s.c_str(), static_cast<int>(s.size()), &shadow, format);
    colour = GetSysColor(COLOR_GRAYTEXT);
  }
  SetTextColor(hdc, colour);
  DrawTextA(hdc, s.c_str(), static_cast<int>(s.size()), &rect, format);
  SetBkMode(hdc, old);
}

void ScrollThumb(int length, const SCROLLINFO& info, int* start, int* size) {
  // Each arrow takes kScrollBarSize or half the length, whichever is smaller; the track is what
  // lies between.
  int arrow = std::min(kScrollBarSize, length / 2);
  int track = std::max(0, length - 2 * arrow);
  int64_t span = static_cast<int64_t>(info.nMax) - info.nMin + 1;
  int thumb = std::min(track, arrow);
  // Without a page the thumb is arrow-sized. With one, it is proportional to page/span, at least 8
  // and at most the track. 64-bit arithmetic keeps ranges near INT_MAX from overflowing.
  if (info.nPage != 0) {
    thumb = static_cast<int>(static_cast<int64_t>(track) * info.nPage / std::max<int64_t>(span, 1));
    thumb = std::min(track, std::max(thumb, 8));
  }
  int room = std::max(0, track - thumb);
  int64_t highest = std::max<int64_t>(
      static_cast<int64_t>(info.nMax) - std::max<int64_t>(static_cast<int64_t>(info.nPage) - 1, 0),
      info.nMin);
  // Positions run from nMin to nMax - (nPage - 1). With arrows of 16 on length 100 and range
  // 0..99, page 10: track 68, thumb 6 raised to 8, room 60, steps 90, so nPos 45 starts at 16 + 60
  // * 45 / 90 = 46.
  int64_t steps = highest - info.nMin;
  *size = thumb;
  *start = steps <= 0
               ? arrow
               : arrow + static_cast<int>(room * (static_cast<int64_t>(info.nPos) - info.nMin) / steps);
}

// The classic track: face and highlight pixels in a checkerboard.
void DrawTrack(HDC hdc, const RECT& r) {
  FillSys(hdc, r, COLOR_3DHIGHLIGHT);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The start offset makes face pixels fall where x + y is even in absolute coordinates, so
  // adjacent tracks keep one pattern.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left + ((y + r.left) & 1); x < r.right; x += 2) SetPixelV(hdc, x, y, face);
}

void DrawScrollBar(HDC hdc, const RECT& rect, bool vertical, const SCROLLINFO& info, bool enabled,
                   int pressedPart) {
  int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  int arrow = std::min(kScrollBarSize, length / 2);
  // The thumb can move only when enabled, with a non-empty range, and when the page does not cover
  // the whole range. Otherwise both arrows draw inactive and no thumb is drawn.
  bool movable = enabled && info.nMax > info.nMin &&
                 static_cast<int64_t>(info.nMax) - info.nMin + 1 > static_cast<int64_t>(info.nPage);
  auto span = [&](int from, int to) {
    return vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                    : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
  };
  UINT inactive = movable ? 0 : DFCS_INACTIVE;
  RECT first = span(0, arrow);
  RECT second = span(length - arrow, length);
  DrawFrameControl(
      hdc, &first, DFC_SCROLL,
      (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive | (pressedPart == 1 ? DFCS_PUSHED : 0));
  DrawFrameControl(
      hdc, &second, DFC_SCROLL,
      (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive | (pressedPart == 2 ? DFCS_PUSHED : 0));
  DrawTrack(hdc, span(arrow, length - arrow));
  if (!movable) return;
  int start = 0;
  int size = 0;
  ScrollThumb(length, info, &start, &size);
  if (size <= 0) return;
  RECT thumb = span(start, start + size);
  DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
}

void PaintWindowScrollBars(HWND window) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  if (!(style & (WS_VSCROLL | WS_HSCROLL))) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  InstallClassicColours();
  RECT outer{};
  GetWindowRect(window, &outer);
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // The client rectangle is moved into window-DC coordinates: the client origin on screen minus
  // the window's screen origin.
  int left = origin.x - outer.left;
  int top = origin.y - outer.top;
  RECT c{left, top, left + client.right, top + client.bottom};
  bool enabled = IsWindowEnabled(window) != FALSE;
  bool both = (style & WS_VSCROLL) && (style & WS_HSCROLL);
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
    // Preset to range 0..100 so a failed GetScrollInfo still leaves usable values.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0};
    GetScrollInfo(window, bar, &si);
    RECT r = bar == SB_VERT ? RECT{c.right, c.top, c.right + kScrollBarSize, c.bottom}
                            : RECT{c.left, c.bottom, c.right, c.bottom + kScrollBarSize};
    DrawScrollBar(dc, r, bar == SB_VERT, si, enabled);
  }
  // With both bars, the square where they meet is filled with face colour.
  if (both)
    FillSys(dc, {c.right, c.bottom, c.right + kScrollBarSize, c.bottom + kScrollBarSize}, COLOR_BTNFACE);
  ReleaseDC(window, dc);
}

HFONT ControlFont(HWND hwnd) {
  auto* slot = ui::GetWindowExtensionAs<FontSlot>(hwnd, ui::kExtFont);
  // Falls back to the stock GUI font when none is set or the stored handle is no longer a font.
  if (slot && slot->font && GetObjectType(slot->font) == OBJ_FONT) return slot->font;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void SetControlFont(HWND hwnd, HFONT font) {
  // Replaces the slot on every call.
  auto slot = std::make_shared<FontSlot>();
  slot->font = font;
  ui::SetWindowExtension(hwnd, ui::kExtFont, slot);
}

// A memory DC holding the control's font, deleted by the destructor; Width gives 0 and Height
// gives 12 when it could not be made.
TextMeasure::TextMeasure(HWND control) : dc_(CreateCompatibleDC(nullptr)) {
  if (dc_) SelectObject(dc_, ControlFont(control));
}

TextMeasure::~TextMeasure() {
  if (dc_) DeleteDC(dc_);
}

int TextMeasure::Width(std::string_view text) const {
  SIZE size{0, 0};
  if (!dc_ || text.empty()) return 0;
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int TextMeasure::Height() const {
  TEXTMETRICA tm{};
  if (!dc_ || !GetTextMetricsA(dc_, &tm)) return 12;
  return tm.tmHeight;
}

HBRUSH ControlColours(HWND hwnd, HDC hdc, UINT message, int colourIndex) {
  // Text and background colours are set before the parent is asked, so a parent that returns a
  // brush sees them already set. A non-zero reply wins over the system brush.
  SetTextColor(hdc, GetSysColor(colourIndex == COLOR_WINDOW ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(hdc, GetSysColor(colourIndex));
  HWND parent = GetParent(hwnd);
  LRESULT brush =
      parent ? SendMessageA(parent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd))
             : 0;
  if (brush != 0) return reinterpret_cast<HBRUSH>(brush);
  return GetSysColorBrush(colourIndex);
}

// Paints between BeginPaint here and EndPaint in the destructor. SaveDC lets the destructor undo
// the font, mode and colour set here. With no DC the setup is skipped, but EndPaint still runs.
PaintScope::PaintScope(HWND hwnd) : hwnd_(hwnd) {
  BeginPaint(hwnd_, &ps_);
  GetClientRect(hwnd_, &client_);
  if (!ps_.hdc) return;
  InstallClassicColours();
  saved_ = SaveDC(ps_.hdc);
  SelectObject(ps_.hdc, ControlFont(hwnd_));
  SetBkMode(ps_.hdc, TRANSPARENT);
  SetTextColor(ps_.hdc, GetSysColor(COLOR_BTNTEXT));
}

PaintScope::~PaintScope() {
  if (ps_.hdc && saved_ > 0) RestoreDC(ps_.hdc, saved_);
  EndPaint(hwnd_, &ps_);
}

}  // namespace theme

namespace controls {

LRESULT HandleFontMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_GETFONT returns the stored handle even if it no longer names a font, and null when none was
  // set. Every other message is handled as WM_SETFONT.
  if (msg == WM_GETFONT) {
    auto* slot = ui::GetWindowExtensionAs<theme::FontSlot>(hwnd, ui::kExtFont);
    return slot ? reinterpret_cast<LRESULT>(slot->font) : 0;
  }
  theme::SetControlFont(hwnd, reinterpret_cast<HFONT>(wp));
  // A non-zero low word of lp asks for a repaint.
  if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

}  // namespace controls
