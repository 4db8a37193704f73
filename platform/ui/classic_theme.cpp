// System colours, edges, frame controls and focus rectangles of the classic
// look.
#include "platform/ui/classic_theme.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/ui/classic_theme_draw.h"

namespace {

// One slot per index from 0 to COLOR_MENUBAR inclusive, 31 in all, so slot 25, which has no name,
// is counted too.
constexpr int kColourCount = COLOR_MENUBAR + 1;

// The classic ("Windows Standard") scheme.
constexpr std::array<COLORREF, kColourCount> kClassicColours = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // (unused slot 25)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

// Shared guard of GetSysColor and GetSysColorBrush.
bool ValidIndex(int index) { return index >= 0 && index < kColourCount; }

// One bevel: the top and left sides in one colour, bottom and right in
// another; the bottom-left and top-right corners belong to the second.
void Bevel(HDC hdc, const RECT& r, UINT flags, int topLeft, int bottomRight) {
  // Top stops at right - 1 and left at bottom - 1. On {0,0,4,4}, pixel (3,0) comes only from the
  // right stroke and (0,3) only from the bottom stroke.
  if (flags & BF_TOP) theme::FillSys(hdc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  if (flags & BF_LEFT) theme::FillSys(hdc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  if (flags & BF_BOTTOM) theme::FillSys(hdc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (flags & BF_RIGHT) theme::FillSys(hdc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// Moves in by one pixel only the sides that were just bevelled, so a second bevel lands inside the
// first.
RECT Shrink(const RECT& r, UINT flags) {
  RECT s = r;
  if (flags & BF_LEFT) ++s.left;
  if (flags & BF_TOP) ++s.top;
  if (flags & BF_RIGHT) --s.right;
  if (flags & BF_BOTTOM) --s.bottom;
  return s;
}

// Colours of an outer and an inner bevel (raised or sunken).
void EdgeColours(UINT edge, bool soft, int outer[2], int inner[2]) {
  // A raised bit gives a light top-left and a dark bottom-right; without it the colours are those
  // of a sunken edge. EDGE_SUNKEN without soft gives outer {3DSHADOW, 3DHIGHLIGHT} and inner
  // {3DDKSHADOW, 3DLIGHT}.
  outer[0] = (edge & BDR_RAISEDOUTER) ? (soft ? COLOR_3DHIGHLIGHT : COLOR_3DLIGHT) : COLOR_3DSHADOW;
  outer[1] = (edge & BDR_RAISEDOUTER) ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT;
  inner[0] = (edge & BDR_RAISEDINNER) ? (soft ? COLOR_3DLIGHT : COLOR_3DHIGHLIGHT) : COLOR_3DDKSHADOW;
  inner[1] = (edge & BDR_RAISEDINNER) ? COLOR_3DSHADOW : COLOR_3DLIGHT;
  // Soft sunken edges use the darker colour on the top-left.
  if (edge & BDR_SUNKENOUTER && soft) outer[0] = COLOR_3DDKSHADOW;
  if (edge & BDR_SUNKENINNER && soft) inner[0] = COLOR_3DSHADOW;
}

// ---- Frame-control pictures -------------------------------------------------

// Check mark, 7 x 7.
const char* const kCheckMark[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};
// Radio button, 12 x 12: outer ring o, inner ring i, inside w; the ring's
// colour depends on the side (see DrawRadio).
const char* const kRadio[] = {
    "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwwwwwwio", "oiwwwwwwwwio",
    "oiwwwwwwwwio", "oiwwwwwwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo....",
};
// Drawn at offset 4, 4, which centres it in the 12 x 12 radio picture.
const char* const kRadioDot[] = {".##.", "####", "####", ".##."};
// Caption pictures, 9 wide.
const char* const kCloseGlyph[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
const char* const kMinGlyph[] = {"######", "######"};
const char* const kMaxGlyph[] = {
    "#########", "#########", "#.......#", "#.......#", "#.......#",
    "#.......#", "#.......#", "#.......#", "#########",
};
const char* const kRestoreGlyph[] = {
    "..######", "..######", "..#....#", "######.#", "######.#",
    "#....###", "#....#..", "#....#..", "######..",
};
const char* const kHelpGlyph[] = {
    ".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##..",
};
const char* const kBullet[] = {".##.", "####", "####", ".##."};

// Centres the 12 x 12 picture in r. The inside is button face when pushed or inactive, otherwise
// the window colour.
void DrawRadio(HDC hdc, const RECT& r, UINT state) {
  int x = r.left + (r.right - r.left - 12) / 2;
  int y = r.top + (r.bottom - r.top - 12) / 2;
  bool inactive = (state & DFCS_INACTIVE) != 0;
  COLORREF inside = GetSysColor((state & DFCS_PUSHED) || inactive ? COLOR_BTNFACE : COLOR_WINDOW);
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 12; ++col) {
      char c = kRadio[row][col];
      if (c == '.') continue;
      // Splits the ring along the anti-diagonal: row 0, col 4 sums to 4 and takes the shadow
      // colours; row 11, col 4 sums to 15 and takes the highlight colours.
      bool topLeft = row + col <= 10;
      int index = c == 'o'   ? (topLeft ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT)
                  : c == 'i' ? (topLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT)
                             : -1;
      SetPixelV(hdc, x + col, y + row, index < 0 ? inside : GetSysColor(index));
    }
  }
  if (state & DFCS_CHECKED) {
    const COLORREF dot = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    theme::DrawPattern(hdc, x + 4, y + 4, kRadioDot, 4, "#", &dot);
  }
}

// A 13 x 13 box centred in r. The sunken edge takes two pixels, so the fill starts at inset 2, and
// the 7 x 7 mark at +3 is centred (3 + 7 + 3 = 13).
void DrawCheckBox(HDC hdc, const RECT& r, UINT state) {
  int x = r.left + (r.right - r.left - 13) / 2;
  int y = r.top + (r.bottom - r.top - 13) / 2;
  RECT box{x, y, x + 13, y + 13};
  bool inactive = (state & DFCS_INACTIVE) != 0;
  // A checked three-state box shows the grey face with a grey mark.
  bool grey = (state & DFCS_PUSHED) || inactive || ((state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED));
  DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT);
  theme::FillSys(hdc, theme::Inset(box, 2), grey ? COLOR_BTNFACE : COLOR_WINDOW);
  if (state & DFCS_CHECKED) {
    const COLORREF mark =
        GetSysColor(inactive || (state & DFCS_BUTTON3STATE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    theme::DrawPattern(hdc, x + 3, y + 3, kCheckMark, 7, "#", &mark);
  }
}

// Pressed: two flat frames, dark shadow then shadow. Otherwise a soft raised edge that BF_ADJUST
// moves in by two pixels. Either way the face rectangle is written back only under
// DFCS_ADJUSTRECT.
void DrawPushButton(HDC hdc, LPRECT r, UINT state) {
  RECT face = *r;
  if (state & DFCS_PUSHED) {
    theme::FrameSys(hdc, face, COLOR_3DDKSHADOW);
    theme::FrameSys(hdc, theme::Inset(face, 1), COLOR_3DSHADOW);
    face = theme::Inset(face, 2);
  } else {
    DrawEdge(hdc, &face, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
  }
  theme::FillSys(hdc, face, COLOR_BTNFACE);
  if (state & DFCS_ADJUSTRECT) *r = face;
}

BOOL DrawButtonPart(HDC hdc, LPRECT r, UINT state) {
  // The push flag wins over the others; with none of the radio bits set the result is a check box,
  // since DFCS_BUTTONCHECK is 0.
  if (state & DFCS_BUTTONPUSH) {
    DrawPushButton(hdc, r, state);
  } else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
    DrawRadio(hdc, *r, state);
  } else {
    DrawCheckBox(hdc, *r, state);
  }
  return TRUE;
}

// A push-button face with a picture centred in it (pressed: one pixel
// down-right; inactive: greyed).
void DrawButtonWithGlyph(HDC hdc, RECT r, UINT state, const char* const* rows, int n) {
  // ADJUSTRECT is masked off so r keeps its full size and the picture is centred on the whole
  // button, not on the face.
  DrawPushButton(hdc, &r, state & ~DFCS_ADJUSTRECT);
  int width = 0;
  while (rows[0][width] != '\0') ++width;
  int shift = (state & DFCS_PUSHED) ? 1 : 0;
  int x = r.left + (r.right - r.left - width) / 2 + shift;
  int y = r.top + (r.bottom - r.top - n) / 2 + shift;
  // The inactive look is a highlight copy one pixel down-right with the grey copy drawn over it.
  if (state & DFCS_INACTIVE) {
    const COLORREF white = GetSysColor(COLOR_3DHIGHLIGHT);
    theme::DrawPattern(hdc, x + 1, y + 1, rows, n, "#", &white);
  }
  const COLORREF ink = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  theme::DrawPattern(hdc, x, y, rows, n, "#", &ink);
}

BOOL DrawCaptionPart(HDC hdc, LPRECT r, UINT state) {
  // The kind sits in the low byte; DFCS_CAPTIONCLOSE is 0, so a state with a zero low byte draws
  // the close button.
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE:
      DrawButtonWithGlyph(hdc, *r, state, kCloseGlyph, 7);
      return TRUE;
    case DFCS_CAPTIONMIN:
      DrawButtonWithGlyph(hdc, *r, state, kMinGlyph, 2);
      return TRUE;
    case DFCS_CAPTIONMAX:
      DrawButtonWithGlyph(hdc, *r, state, kMaxGlyph, 9);
      return TRUE;
    case DFCS_CAPTIONRESTORE:
      DrawButtonWithGlyph(hdc, *r, state, kRestoreGlyph, 9);
      return TRUE;
    case DFCS_CAPTIONHELP:
      DrawButtonWithGlyph(hdc, *r, state, kHelpGlyph, 9);
      return TRUE;
    default:
      return FALSE;
  }
}

// Diagonal stripes in the bottom-right corner: from the corner out, a gap,
// two shadow lines and a highlight line, repeated.
void DrawSizeGrip(HDC hdc, const RECT& r) {
  theme::FillSys(hdc, r, COLOR_BTNFACE);
  // The grip is a square of the shorter side anchored at the bottom-right corner. dx + dy is the
  // diagonal's distance from the corner, and the loop bound keeps only diagonals 0 to size - 2.
  // With size 12, diagonals 0, 4 and 8 stay face colour, 3 and 7 are highlight, and the rest are
  // shadow.
  int size = std::min(r.right - r.left, r.bottom - r.top);
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx + dy < size - 1; ++dx) {
      int phase = (dx + dy) % 4;
      if (phase == 0) continue;
      SetPixelV(hdc, r.right - 1 - dx, r.bottom - 1 - dy,
                GetSysColor(phase == 3 ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW));
    }
  }
}

BOOL DrawScrollPart(HDC hdc, LPRECT r, UINT state) {
  UINT kind = state & 0xFF;
  if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    DrawSizeGrip(hdc, *r);
    return TRUE;
  }
  RECT face = *r;
  // Only the pushed bit is passed on, so every other state draws the plain face. face is a local
  // copy, so r itself keeps its size.
  DrawPushButton(hdc, &face, (state & DFCS_PUSHED) | DFCS_ADJUSTRECT);
  if (state & DFCS_FLAT) theme::FrameSys(hdc, *r, COLOR_3DSHADOW);
  // Down is the fallback for DFCS_SCROLLDOWN and for any other kind, such as DFCS_SCROLLCOMBOBOX.
  theme::Arrow arrow = theme::Arrow::kDown;
  switch (kind) {
    case DFCS_SCROLLUP:
      arrow = theme::Arrow::kUp;
      break;
    case DFCS_SCROLLLEFT:
      arrow = theme::Arrow::kLeft;
      break;
    case DFCS_SCROLLRIGHT:
      arrow = theme::Arrow::kRight;
      break;
    default:
      break;
  }
  RECT glyph = *r;
  // A pressed arrow moves one pixel down-right, like the caption pictures.
  if (state & DFCS_PUSHED) glyph = {glyph.left + 1, glyph.top + 1, glyph.right + 1, glyph.bottom + 1};
  theme::DrawArrowState(hdc, glyph, arrow, !(state & DFCS_INACTIVE));
  return TRUE;
}

BOOL DrawMenuPart(HDC hdc, LPRECT r, UINT state) {
  // Menu marks are drawn in black on white, centred on the rectangle's midpoint, ignoring the
  // system colours.
  theme::FillColour(hdc, *r, RGB(255, 255, 255));
  const COLORREF black = RGB(0, 0, 0);
  int cx = (r->left + r->right) / 2;
  int cy = (r->top + r->bottom) / 2;
  switch (state & 0xFF) {
    case DFCS_MENUCHECK:
      theme::DrawPattern(hdc, cx - 3, cy - 3, kCheckMark, 7, "#", &black);
      return TRUE;
    case DFCS_MENUBULLET:
      theme::DrawPattern(hdc, cx - 2, cy - 2, kBullet, 4, "#", &black);
      return TRUE;
    case DFCS_MENUARROW:
    case DFCS_MENUARROWRIGHT:
      // DFCS_MENUARROW points right and DFCS_MENUARROWRIGHT points left.
      theme::DrawArrow(hdc, *r, (state & 0xFF) == DFCS_MENUARROW ? theme::Arrow::kRight : theme::Arrow::kLeft,
                       black);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// Fixed values of the classic table; no index is settable. Out-of-range indices give 0.
DWORD GetSysColor(int index) { return ValidIndex(index) ? kClassicColours[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  if (!ValidIndex(index)) return nullptr;
  // Installed before the brush is made, so GDI resolves system colours from this table.
  theme::InstallClassicColours();
  static std::mutex lock;
  static std::array<HBRUSH, kColourCount> brushes{};
  std::lock_guard<std::mutex> guard(lock);
  // Made once; made again should a program have deleted one.
  if (!brushes[index] || GetObjectType(brushes[index]) != OBJ_BRUSH)
    brushes[index] = CreateSolidBrush(kClassicColours[index]);
  return brushes[index];
}

// Each bevel is one pixel wide, and the outer one is drawn before the rectangle shrinks for the
// inner. EDGE_SUNKEN with BF_RECT | BF_ADJUST on {0,0,10,10} leaves {2,2,8,8}. BF_MIDDLE fills
// what remains after both bevels.
BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!hdc || !rect) return FALSE;
  theme::InstallClassicColours();
  RECT r = *rect;
  // Flat and mono draw one colour per bevel on all sides: the outer in shadow (mono: window
  // frame), the inner in face (mono: window).
  if (flags & (BF_FLAT | BF_MONO)) {
    int index = (flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_3DSHADOW;
    if (edge & BDR_OUTER) {
      Bevel(hdc, r, flags, index, index);
      r = Shrink(r, flags);
    }
    if (edge & BDR_INNER) {
      Bevel(hdc, r, flags, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE,
            (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
      r = Shrink(r, flags);
    }
  } else {
    int outer[2], inner[2];
    EdgeColours(edge, (flags & BF_SOFT) != 0, outer, inner);
    if (edge & BDR_OUTER) {
      Bevel(hdc, r, flags, outer[0], outer[1]);
      r = Shrink(r, flags);
    }
    if (edge & BDR_INNER) {
      Bevel(hdc, r, flags, inner[0], inner[1]);
      r = Shrink(r, flags);
    }
  }
  if (flags & BF_MIDDLE) theme::FillSys(hdc, r, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

// FALSE also comes back from the part functions for a state they do not draw.
BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  if (!hdc || !rect) return FALSE;
  theme::InstallClassicColours();
  switch (type) {
    case DFC_BUTTON:
      return DrawButtonPart(hdc, rect, state);
    case DFC_CAPTION:
      return DrawCaptionPart(hdc, rect, state);
    case DFC_SCROLL:
      return DrawScrollPart(hdc, rect, state);
    case DFC_MENU:
    case DFC_POPUPMENU:
      return DrawMenuPart(hdc, rect, state);
    default:
      return FALSE;
  }
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!hdc || !rect) return FALSE;
  const RECT& r = *rect;
  // An empty rectangle draws nothing but still succeeds.
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // Walk round the border once so the dots keep their rhythm at corners.
  int step = 0;
  auto dot = [hdc, &step](int x, int y) {
    // The step counter runs on across the sides, clockwise from the top-left. Every visited pixel
    // advances it, even one whose GetPixel fails, so the alternation holds.
    if (step++ % 2 != 0) return;
    COLORREF c = GetPixel(hdc, x, y);
    // XOR with white inverts the pixel; a second pass visits the same pixels and restores them.
    if (c != CLR_INVALID) SetPixelV(hdc, x, y, c ^ 0x00FFFFFFu);
  };
  for (int x = r.left; x < r.right; ++x) dot(x, r.top);
  for (int y = r.top + 1; y < r.bottom; ++y) dot(r.right - 1, y);
  // A one-row rectangle would revisit the top row, and a one-column one the right column, which
  // would undo inverted dots.
  if (r.bottom - 1 > r.top)
    for (int x = r.right - 2; x >= r.left; --x) dot(x, r.bottom - 1);
  if (r.right - 1 > r.left)
    for (int y = r.bottom - 2; y > r.top; --y) dot(r.left, y);
  return TRUE;
}
