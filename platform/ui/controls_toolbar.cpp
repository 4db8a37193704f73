// ToolbarWindow32: a row of buttons and separators at the top of its
// parent. Buttons are kToolButtonWidth x kToolButtonHeight from (0,
// kToolTop), separators kToolSeparatorWidth wide (or iBitmap when given).
// A click sends WM_COMMAND(MAKEWPARAM(idCommand, BN_CLICKED), tool bar) to
// the parent; check buttons toggle, check-group buttons check themselves
// and clear the rest of their group.
#include <algorithm>
#include <vector>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"
#include "platform/ui/toolbar_images.h"

namespace controls {
namespace {

// Images added by TB_ADDBITMAP: images first .. first + count - 1 come from
// a bitmap strip (ours when owned).
struct ImageStrip {
  // Holds a tool bar's buttons as TBBUTTON records and its images as ranges of bitmap strips, and
  // turns mouse input into button state changes and WM_COMMAND notifications. Layout is not
  // cached. ItemRect walks the visible buttons from the left on each call, and HitTest and Paint
  // build on it. A press records pressed_ and captures the mouse; the release clicks only over the
  // same button, and Click updates check state before notifying parent_, or the window's parent
  // when none was set. Strips the bar created itself are deleted with it.
  int first = 0;
  int count = 0;
  // Null when no bitmap came with the add; PaintImage then draws nothing for images in that range.
  HBITMAP bitmap = nullptr;
  // Set only for the strip from CreateStandardToolbarStrip; the destructor deletes only those.
  bool owned = false;
};

class Toolbar {
 public:
  // parent_ stays null until TB_SETPARENT, and until then notifications go to the window's parent.
  explicit Toolbar(HWND hwnd) : hwnd_(hwnd), parent_(nullptr) {}
  ~Toolbar();
  // Not copyable, since a copy would delete the owned strips a second time.
  Toolbar(const Toolbar&) = delete;
  Toolbar& operator=(const Toolbar&) = delete;
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  int Count() const { return static_cast<int>(buttons_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  int IndexOf(int id) const;
  bool ItemRect(int index, RECT* rc) const;
  int HitTest(POINT pt) const;
  void AutoSize();
  LRESULT AddBitmap(int count, const TBADDBITMAP* add);
  LRESULT Insert(int index, const TBBUTTON* button);
  void SetState(int index, BYTE state);
  void CheckInGroup(int index);
  void Click(int index);
  LRESULT ChangeState(int id, BYTE bit, bool on);
  void PaintButton(HDC dc, const TBBUTTON& b, const RECT& r);
  void PaintImage(HDC dc, int image, int x, int y, bool enabled);

  HWND hwnd_;
  HWND parent_;
  // Only stored and returned; TB_SETTOOLTIPS and TB_GETTOOLTIPS are its sole users here.
  HWND tooltips_ = nullptr;
  std::vector<TBBUTTON> buttons_;
  // Running image count; the next strip's first image is this value.
  int images_ = 0;
  int buttonWidth_ = kToolButtonWidth;
  int buttonHeight_ = kToolButtonHeight;
  // Button under a press awaiting release, -1 when none.
  int pressed_ = -1;
  bool sizing_ = false;
  std::vector<ImageStrip> strips_;
  // Size of one image; a strip holds its images side by side at multiples of this width.
  int imageWidth_ = kToolImageWidth;
  int imageHeight_ = kToolImageHeight;
};

Toolbar::~Toolbar() {
  for (const ImageStrip& strip : strips_)
    if (strip.owned) DeleteObject(strip.bitmap);
}

int Toolbar::IndexOf(int id) const {
  for (int i = 0; i < Count(); ++i) {
    // Matches command IDs, not indexes; the first match wins.
    if (buttons_[i].idCommand == id) return i;
  }
  return -1;
}

bool Toolbar::ItemRect(int index, RECT* rc) const {
  // Hidden buttons have no rectangle and take no space in the row.
  if (!Valid(index) || (buttons_[index].fsState & TBSTATE_HIDDEN)) return false;
  int x = 0;
  for (int i = 0; i <= index; ++i) {
    const TBBUTTON& b = buttons_[i];
    if (b.fsState & TBSTATE_HIDDEN) continue;
    // A separator with positive iBitmap uses it as its width. If buttonWidth_ were 24 and
    // kToolSeparatorWidth 8, the buttons [A, separator, B] would put B at x 32.
    int width = (b.fsStyle & TBSTYLE_SEP) ? (b.iBitmap > 0 ? b.iBitmap : kToolSeparatorWidth) : buttonWidth_;
    if (i == index) *rc = RECT{x, kToolTop, x + width, kToolTop + buttonHeight_};
    x += width;
  }
  return true;
}

int Toolbar::HitTest(POINT pt) const {
  for (int i = 0; i < Count(); ++i) {
    RECT rc{};
    if (ItemRect(i, &rc) && pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
      return i;
  }
  return -1;
}

// Spans the parent's client width at its top (unless CCS_NORESIZE).
void Toolbar::AutoSize() {
  DWORD style = StyleOf(hwnd_);
  HWND parent = GetParent(hwnd_);
  // With CCS_NORESIZE or CCS_NOPARENTALIGN the caller places the bar.
  if ((style & (CCS_NORESIZE | CCS_NOPARENTALIGN)) || parent == nullptr) return;
  SIZE size = ClientSize(parent);
  // Keeps the default bar's margin below the buttons, so the bar is buttonHeight_ + kToolBarHeight
  // - kToolButtonHeight tall and grows with TB_SETBUTTONSIZE heights.
  int height = buttonHeight_ + kToolTop + (kToolBarHeight - kToolButtonHeight - kToolTop);
  // Only the full CCS_BOTTOM value docks at the bottom.
  int y = (style & CCS_BOTTOM) == CCS_BOTTOM ? size.cy - height : 0;
  SetWindowPos(hwnd_, nullptr, 0, y, size.cx, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Our standard strips count their images; a bitmap adds count images.
LRESULT Toolbar::AddBitmap(int count, const TBADDBITMAP* add) {
  if (add == nullptr) return -1;
  int added = count;
  // Images from HINST_COMMCTRL take their count from the ID and ignore wParam; unknown IDs are
  // refused with -1.
  if (add->hInst == HINST_COMMCTRL) {
    if (add->nID == IDB_STD_SMALL_COLOR || add->nID == IDB_STD_LARGE_COLOR) {
      added = kStdImageCount;
    } else if (add->nID == IDB_VIEW_SMALL_COLOR || add->nID == IDB_VIEW_LARGE_COLOR) {
      added = 12;
    } else {
      return -1;
    }
  }
  int first = images_;
  // Negative counts add no images but still record a strip.
  images_ += std::max(0, added);
  ImageStrip strip{first, std::max(0, added), nullptr, false};
  // Only the standard strip gets a bitmap the bar creates; with a null hInst, nID carries the
  // caller's bitmap handle, which the bar does not own.
  if (add->hInst == HINST_COMMCTRL && added == kStdImageCount) {
    strip.bitmap = CreateStandardToolbarStrip();
    strip.owned = true;
  } else if (add->hInst == nullptr) {
    strip.bitmap = reinterpret_cast<HBITMAP>(add->nID);
  }
  strips_.push_back(strip);
  // Index of the strip's first image, for use as a button's iBitmap.
  return first;
}

void Toolbar::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  theme::FillSys(dc, scope.client(), COLOR_BTNFACE);
  for (int i = 0; i < Count(); ++i) {
    RECT r{};
    if (ItemRect(i, &r)) PaintButton(dc, buttons_[i], r);
  }
}

// Flat tool bars show a bevel only on pressed and checked buttons; checked
// buttons sit sunken on a dotted face.
void Toolbar::PaintButton(HDC dc, const TBBUTTON& b, const RECT& r) {
  bool flat = (StyleOf(hwnd_) & TBSTYLE_FLAT) != 0;
  if (b.fsStyle & TBSTYLE_SEP) {
    if (!flat) return;
    // A flat separator is a 2-pixel etched line centred in its slot; non-flat separators draw
    // nothing.
    int x = (r.left + r.right) / 2 - 1;
    RECT line{x, r.top + 1, x + 2, r.bottom - 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
    return;
  }
  bool enabled = (b.fsState & TBSTATE_ENABLED) != 0;
  bool pressed = (b.fsState & TBSTATE_PRESSED) != 0;
  bool checked = (b.fsState & TBSTATE_CHECKED) != 0;
  RECT face = r;
  // The sunken edge is drawn with BF_ADJUST, so face shrinks to the area inside it.
  if (pressed || checked) {
    DrawEdge(dc, &face, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  } else if (!flat) {
    DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
  }
  if (checked && !pressed) {
    COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    // Highlight checkerboard: each pixel is lit when x + y is even, so lit pixels shift one step
    // on each row.
    for (int y = face.top; y < face.bottom; ++y)
      for (int x = face.left + ((y + face.left) & 1); x < face.right; x += 2) SetPixelV(dc, x, y, light);
  }
  // Pressed or checked images move one pixel right and down to match the sunken face.
  int shift = pressed || checked ? 1 : 0;
  int x = r.left + (r.right - r.left - imageWidth_) / 2 + shift;
  int y = r.top + (r.bottom - r.top - imageHeight_) / 2 + shift;
  // Indeterminate buttons draw their image etched, like disabled ones.
  PaintImage(dc, b.iBitmap, x, y, enabled && !(b.fsState & TBSTATE_INDETERMINATE));
}

// Copies one image without its transparent grey; disabled images are
// etched: their dark pixels in white one pixel down-right, then in shadow.
void Toolbar::PaintImage(HDC dc, int image, int x, int y, bool enabled) {
  const ImageStrip* strip = nullptr;
  for (const ImageStrip& s : strips_)
    if (image >= s.first && image < s.first + s.count) strip = &s;
  if (!strip || GetObjectType(strip->bitmap) != OBJ_BITMAP) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, strip->bitmap);
  // Image 3 of a strip that starts at image 0 begins at x = 3 * imageWidth_.
  int sx = (image - strip->first) * imageWidth_;
  // Enabled images take a single pass (pass 1) that copies pixels; disabled ones take two: pass 0
  // in highlight, offset, and pass 1 in shadow.
  for (int pass = enabled ? 1 : 0; pass < 2; ++pass) {
    for (int j = 0; j < imageHeight_; ++j) {
      for (int i = 0; i < imageWidth_; ++i) {
        COLORREF c = GetPixel(mem, sx + i, j);
        // Pixels outside the bitmap and pixels of the key colour stay transparent.
        if (c == CLR_INVALID || c == kToolImageKey) continue;
        if (enabled) {
          SetPixelV(dc, x + i, y + j, c);
          continue;
        }
        // Disabled images keep only darker pixels: channels summing to 3 * 192 or more, such as
        // light grey (192,192,192), are skipped.
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 192) continue;
        SetPixelV(dc, x + i + (pass == 0 ? 1 : 0), y + j + (pass == 0 ? 1 : 0),
                  GetSysColor(pass == 0 ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW));
      }
    }
  }
  SelectObject(mem, old);
  DeleteDC(mem);
}

LRESULT Toolbar::Insert(int index, const TBBUTTON* button) {
  // index may equal Count(), which appends.
  if (button == nullptr || index < 0 || index > Count()) return FALSE;
  buttons_.insert(buttons_.begin() + index, *button);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

void Toolbar::SetState(int index, BYTE state) {
  // Replaces the whole state byte; callers must check index first.
  buttons_[index].fsState = state;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// A group is the run of neighbouring buttons with TBSTYLE_GROUP.
void Toolbar::CheckInGroup(int index) {
  // Finds the group's start by walking left while neighbours are grouped, then clears CHECKED on
  // the rest of the run up to the first ungrouped button.
  auto grouped = [&](int i) { return Valid(i) && (buttons_[i].fsStyle & TBSTYLE_GROUP); };
  int first = index;
  while (grouped(first - 1)) --first;
  for (int i = first; grouped(i); ++i) {
    if (i != index) buttons_[i].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
  }
  buttons_[index].fsState |= TBSTATE_CHECKED;
}

void Toolbar::Click(int index) {
  TBBUTTON& b = buttons_[index];
  // All bits of TBSTYLE_CHECKGROUP must be set; a button with only part of them is handled as a
  // plain check button or not toggled.
  if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
    CheckInGroup(index);
  } else if (b.fsStyle & TBSTYLE_CHECK) {
    b.fsState ^= TBSTATE_CHECKED;
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  // Check state changes before WM_COMMAND is sent, so the receiver sees the new state.
  HWND target = parent_ ? parent_ : GetParent(hwnd_);
  SendMessageA(target, WM_COMMAND, MAKEWPARAM(static_cast<DWORD>(b.idCommand), BN_CLICKED),
               reinterpret_cast<LPARAM>(hwnd_));
}

LRESULT Toolbar::ChangeState(int id, BYTE bit, bool on) {
  int index = IndexOf(id);
  if (index < 0) return FALSE;
  // Checking a grouped button unchecks the rest of its group; other changes just set or clear the
  // bit.
  if (bit == TBSTATE_CHECKED && on && (buttons_[index].fsStyle & TBSTYLE_GROUP)) {
    CheckInGroup(index);
  } else {
    BYTE state = buttons_[index].fsState;
    SetState(index, on ? static_cast<BYTE>(state | bit) : static_cast<BYTE>(state & ~bit));
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT Toolbar::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // wParam is an index for some messages and a command ID for others; both are read as a signed
  // int.
  int index = static_cast<int>(static_cast<INT_PTR>(wp));
  switch (msg) {
    case WM_CREATE:
      AutoSize();
      return 0;
    // The parent forwards its WM_SIZE: follow its width.
    case WM_SIZE:
      // sizing_ stops the WM_SIZE from AutoSize's own SetWindowPos from recursing.
      if (!sizing_) {
        sizing_ = true;
        AutoSize();
        sizing_ = false;
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int hit = HitTest(PointFromLParam(lp));
      // Separators, disabled buttons and presses off any button are ignored and capture nothing.
      if (!Valid(hit) || (buttons_[hit].fsStyle & TBSTYLE_SEP) || !(buttons_[hit].fsState & TBSTATE_ENABLED))
        return 0;
      pressed_ = hit;
      buttons_[hit].fsState |= TBSTATE_PRESSED;
      SetCapture(hwnd_);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (!Valid(pressed_)) return 0;
      int was = pressed_;
      // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED it triggers finds no pressed
      // button to undo.
      pressed_ = -1;
      buttons_[was].fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
      ReleaseCapture();
      // Releasing off the pressed button cancels the click.
      if (HitTest(PointFromLParam(lp)) == was) Click(was);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing capture mid-press removes the pressed look without a click.
      if (Valid(pressed_)) buttons_[pressed_].fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
      pressed_ = -1;
      return 0;
    case TB_ADDBITMAP:
      return AddBitmap(index, reinterpret_cast<const TBADDBITMAP*>(lp));
    case TB_ADDBUTTONSA: {
      const TBBUTTON* list = reinterpret_cast<const TBBUTTON*>(lp);
      // wParam is the button count; the buttons are appended in order.
      for (int i = 0; list && i < index; ++i) Insert(Count(), &list[i]);
      return list != nullptr;
    }
    case TB_INSERTBUTTONA:
      // -1 appends.
      return Insert(index == -1 ? Count() : index, reinterpret_cast<const TBBUTTON*>(lp));
    case TB_DELETEBUTTON:
      if (!Valid(index)) return FALSE;
      buttons_.erase(buttons_.begin() + index);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    case TB_GETBUTTON:
      if (!Valid(index) || lp == 0) return FALSE;
      *reinterpret_cast<TBBUTTON*>(lp) = buttons_[index];
      return TRUE;
    case TB_BUTTONCOUNT:
      return Count();
    case TB_COMMANDTOINDEX:
      // Here wParam is a command ID, and the result is its index or -1.
      return IndexOf(index);
    case TB_GETITEMRECT:
      // TB_GETITEMRECT takes an index, TB_GETRECT a command ID; hidden or unknown buttons give
      // FALSE.
      return lp != 0 && ItemRect(index, reinterpret_cast<RECT*>(lp));
    case TB_GETRECT:
      return lp != 0 && ItemRect(IndexOf(index), reinterpret_cast<RECT*>(lp));
    case TB_SETSTATE: {
      int i = IndexOf(index);
      if (i < 0) return FALSE;
      SetState(i, static_cast<BYTE>(LOWORD(lp)));
      return TRUE;
    }
    case TB_GETSTATE: {
      int i = IndexOf(index);
      // The state byte, or -1 for an unknown command ID.
      return i < 0 ? -1 : buttons_[i].fsState;
    }
    case TB_CHECKBUTTON:
      return ChangeState(index, TBSTATE_CHECKED, LOWORD(lp) != 0);
    case TB_ENABLEBUTTON:
      return ChangeState(index, TBSTATE_ENABLED, LOWORD(lp) != 0);
    case TB_PRESSBUTTON:
      return ChangeState(index, TBSTATE_PRESSED, LOWORD(lp) != 0);
    case TB_HIDEBUTTON:
      return ChangeState(index, TBSTATE_HIDDEN, LOWORD(lp) != 0);
    case TB_INDETERMINATE:
      return ChangeState(index, TBSTATE_INDETERMINATE, LOWORD(lp) != 0);
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED:
    case TB_ISBUTTONHIDDEN: {
      int i = IndexOf(index);
      if (i < 0) return -1;
      BYTE bit = msg == TB_ISBUTTONENABLED   ? TBSTATE_ENABLED
                 : msg == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                 : msg == TB_ISBUTTONPRESSED ? TBSTATE_PRESSED
                                             : TBSTATE_HIDDEN;
      return (buttons_[i].fsState & bit) ? 1 : 0;
    }
    case TB_BUTTONSTRUCTSIZE:
      return 0;
    case TB_SETBUTTONSIZE:
      buttonWidth_ = LOWORD(lp);
      buttonHeight_ = HIWORD(lp);
      return TRUE;
    case TB_SETBITMAPSIZE:
      imageWidth_ = LOWORD(lp);
      imageHeight_ = HIWORD(lp);
      // Setting the image size also makes the buttons 7 pixels larger each way: 16x15 images give
      // 23x22 buttons.
      buttonWidth_ = LOWORD(lp) + 7;
      buttonHeight_ = HIWORD(lp) + 7;
      return TRUE;
    case TB_AUTOSIZE:
      AutoSize();
      return 0;
    case TB_SETTOOLTIPS:
      tooltips_ = reinterpret_cast<HWND>(wp);
      return 0;
    case TB_GETTOOLTIPS:
      return reinterpret_cast<LRESULT>(tooltips_);
    case TB_SETPARENT: {
      // Returns the previous target: the window's parent when none had been set.
      HWND old = parent_ ? parent_ : GetParent(hwnd_);
      parent_ = reinterpret_cast<HWND>(wp);
      return reinterpret_cast<LRESULT>(old);
    }
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<Toolbar>);

}  // namespace

void RegisterToolbarClass() { RegisterStateClass(TOOLBARCLASSNAMEA, StateProc<Toolbar>, CS_DBLCLKS); }

}  // namespace controls
