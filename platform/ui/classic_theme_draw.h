// Drawing helpers shared by the classic look of the controls and frames (not
// part of the API).
#pragma once

#include <string_view>

#include "platform/gdi/wingdi.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/winuser.h"

namespace theme {

// Registers the system colours with the drawing layer so that
// (HBRUSH)(COLOR_xxx + 1) brushes resolve. Safe to call often.
void InstallClassicColours();

// Fills rect with a system colour.
void FillSys(HDC hdc, const RECT& rect, int colourIndex);
// Fills rect with a colour.
void FillColour(HDC hdc, const RECT& rect, COLORREF colour);
// A one-pixel frame of a system colour along the inside of rect.
void FrameSys(HDC hdc, const RECT& rect, int colourIndex);
// rect shrunk by d on every side.
RECT Inset(const RECT& rect, int d);

// Arrow directions of DrawArrow.
enum class Arrow { kUp, kDown, kLeft, kRight };
// A filled triangle centred in rect, sized to it.
void DrawArrow(HDC hdc, const RECT& rect, Arrow direction, COLORREF colour);
// DrawArrow in the greyed look (a white copy one pixel down-right, then grey).
void DrawArrowState(HDC hdc, const RECT& rect, Arrow direction, bool enabled);

// Draws a small picture given as rows of characters; each character that is
// a key of palette (keys[i]) gets colours[i], other characters stay.
void DrawPattern(HDC hdc, int x, int y, const char* const* rows, int rowCount, std::string_view keys,
                 const COLORREF* colours);

// Where the thumb of a scroll bar lies along its length (arrows included);
// the SCROLLBAR control hit-tests with the same rule.
void ScrollThumb(int length, const SCROLLINFO& info, int* start, int* size);
// A whole scroll bar: arrows, dotted track, thumb sized to the page.
// Without room to move (or disabled) the arrows are greyed and no thumb
// shows. pressedPart: 0 none, 1 first arrow, 2 second arrow.
void DrawScrollBar(HDC hdc, const RECT& rect, bool vertical, const SCROLLINFO& info, bool enabled,
                   int pressedPart = 0);
// Paints a window's own WS_VSCROLL / WS_HSCROLL bars (and the corner
// between them) into its window DC.
void PaintWindowScrollBars(HWND window);

// Draws text with DrawTextA in the current font: in `colour` when enabled,
// otherwise in the greyed look (white shadow, then COLOR_GRAYTEXT).
void DrawLabel(HDC hdc, std::string_view text, RECT rect, UINT format, bool enabled, COLORREF colour);

// The font a control draws with: the one given by WM_SETFONT, or the
// default dialog font (9-point IPAPGothic).
HFONT ControlFont(HWND hwnd);
// Remembers a control's WM_SETFONT font (null: back to the default).
void SetControlFont(HWND hwnd, HFONT font);

// Measures text in a control's font without drawing (a memory DC of its
// own, so it works with or without a drawing back end).
class TextMeasure {
 public:
  explicit TextMeasure(HWND control);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;
  // Width in pixels of CP932 text.
  int Width(std::string_view text) const;
  // The font's cell height.
  int Height() const;

 private:
  HDC dc_;
};

// Asks the parent for a control's colours (WM_CTLCOLORxxx) after setting the
// defaults on hdc; returns the parent's brush, or the default brush of
// colourIndex when the parent gives none.
HBRUSH ControlColours(HWND hwnd, HDC hdc, UINT message, int colourIndex);

// BeginPaint/EndPaint around a control's painting, with its font selected,
// transparent text and the default text colour. dc() is null when no drawing
// back end is installed: the update region is still validated.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return ps_.hdc; }
  // The control's client rectangle.
  const RECT& client() const { return client_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  RECT client_{};
  int saved_ = 0;
};

}  // namespace theme
