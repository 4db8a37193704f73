/*
 * Builds and runs a modal message box. BuildTemplate encodes an in-memory dialog holding an
 * optional icon control, a static for the text and one push button per answer, and Show runs it
 * through DialogBoxIndirectParamA with a BoxRequest as the init parameter. On WM_INITDIALOG,
 * BoxProc stores that request in DWLP_USER, fills the text and passes the icon kind to the icon
 * window through GWLP_USERDATA. LayOut then sizes and places every control in pixels, replacing
 * the template's placeholder geometry. A button ends the dialog with its own id, and Escape or a
 * failed dialog maps through MessageBoxEscapeAnswer.
 */
#include "platform/ui/message_box_dialog.h"

#include <algorithm>
#include <mutex>

#include "platform/gdi/wingdi.h"
#include "platform/res/resource_formats.h"
#include "platform/ui/classic_theme.h"
#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/window_table.h"

namespace ui {

namespace {

// All sizes below are in pixels.
constexpr char kIconClass[] = "CvMessageBoxIcon";
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMaxTextWidth = 420;

struct BoxRequest {
  std::string text;
  UINT type = 0;
};

// Labels mark their mnemonic letter with &, except OK and cancel.
const char* ButtonText(int id) {
  switch (id) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "キャンセル";
    case IDABORT:
      return "中止(&A)";
    case IDRETRY:
      return "再試行(&R)";
    case IDIGNORE:
      return "無視(&I)";
    case IDYES:
      return "はい(&Y)";
    case IDNO:
      return "いいえ(&N)";
    default:
      return "";
  }
}

// ---- The icon ----------------------------------------------------------------

void Disc(HDC dc, COLORREF fill, COLORREF outline) {
  // The centre 15.5 makes the circle symmetric over pixels 0 to 31. Pixels with a squared distance
  // between 182.25 and 210.25 form the outline ring: (15,2) gives 0.25 + 182.25 = 182.5, which is
  // outline, while (15,1) gives 210.5 and stays unpainted.
  const double c = 15.5, r = 14.5;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      double dx = x - c, dy = y - c, d2 = dx * dx + dy * dy;
      if (d2 <= (r - 1) * (r - 1)) {
        SetPixelV(dc, x, y, fill);
      } else if (d2 <= r * r) {
        SetPixelV(dc, x, y, outline);
      }
    }
  }
}

void Triangle(HDC dc, COLORREF fill, COLORREF outline) {
  for (int y = 2; y < 30; ++y) {
    // The half-width grows from 0 on row 2 to 27 * 15 / 28 = 14 on row 29. The two outermost
    // pixels on each side and the whole bottom row are drawn as outline.
    int half = (y - 2) * 15 / 28;
    for (int x = 16 - half - 1; x <= 16 + half; ++x) {
      bool edge = x <= 16 - half || x >= 16 + half - 1 || y == 29;
      SetPixelV(dc, x, y, edge ? outline : fill);
    }
  }
}

void Glyph(HDC dc, const char* text, COLORREF colour, int top) {
  // The font is created once and kept for every later icon.
  static HFONT font = CreateFontA(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, VARIABLE_PITCH,
                                  "ＭＳ Ｐゴシック");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT r{0, top, kIconSize, kIconSize};
  DrawTextA(dc, text, -1, &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
}

void Cross(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 10, 10, nullptr);
  LineTo(dc, 21, 21);
  MoveToEx(dc, 21, 10, nullptr);
  LineTo(dc, 10, 21);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Any icon value other than these four paints nothing, leaving the background.
void PaintIcon(HDC dc, UINT icon) {
  switch (icon) {
    case MB_ICONHAND:
      Disc(dc, RGB(255, 0, 0), RGB(128, 0, 0));
      Cross(dc);
      break;
    case MB_ICONQUESTION:
      Disc(dc, RGB(255, 255, 255), RGB(0, 0, 0));
      Glyph(dc, "?", RGB(0, 0, 255), 4);
      break;
    case MB_ICONEXCLAMATION:
      Triangle(dc, RGB(255, 255, 0), RGB(0, 0, 0));
      Glyph(dc, "!", RGB(0, 0, 0), 6);
      break;
    case MB_ICONASTERISK:
      Disc(dc, RGB(255, 255, 255), RGB(0, 0, 0));
      Glyph(dc, "i", RGB(0, 0, 255), 4);
      break;
    default:
      break;
  }
}

LRESULT CALLBACK IconProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // The icon kind comes from GWLP_USERDATA, set by BoxProc at WM_INITDIALOG.
    if (dc) PaintIcon(dc, static_cast<UINT>(GetWindowLongPtrA(window, GWLP_USERDATA)));
    EndPaint(window, &ps);
    return 0;
  }
  // HTTRANSPARENT passes mouse hits through to the dialog beneath.
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterIconClass() {
  static std::once_flag once;
  // call_once registers the class a single time, even when boxes are opened from several threads.
  // COLOR_BTNFACE + 1 is the Win32 way to name a system-colour brush.
  std::call_once(once, [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = IconProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kIconClass;
    RegisterClassA(&wc);
  });
}

// ---- The dialog ----------------------------------------------------------------

std::vector<uint8_t> BuildTemplate(const std::string& caption, UINT type) {
  // The size and the unset item positions are placeholders, because LayOut places everything in
  // pixels. An empty caption gets a fixed default.
  res::DialogTemplateData d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 100;
  d.cy = 50;
  d.fontSize = 9;
  d.fontFace = "ＭＳ Ｐゴシック";
  d.caption = caption.empty() ? "エラー" : caption;
  if (type & MB_ICONMASK) {
    res::DialogItem icon;
    icon.className = kIconClass;
    icon.style = WS_VISIBLE;
    icon.id = kMessageBoxIconId;
    d.items.push_back(icon);
  }
  res::DialogItem text;
  text.className = "STATIC";
  text.style = WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL;
  text.id = kMessageBoxTextId;
  d.items.push_back(text);
  auto buttons = MessageBoxButtons(type);
  // Shifting MB_DEFMASK right by 8 gives the button index, so MB_DEFBUTTON2 (0x100) gives 1. It is
  // clamped to the last button, so MB_DEFBUTTON3 with two buttons also gives 1. MessageBoxButtons
  // is never empty, so size() - 1 cannot wrap.
  size_t def = std::min<size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
  for (size_t i = 0; i < buttons.size(); ++i) {
    res::DialogItem b;
    b.className = "BUTTON";
    b.style =
        WS_VISIBLE | WS_TABSTOP | (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
    b.id = static_cast<uint32_t>(buttons[i]);
    b.text = ButtonText(buttons[i]);
    d.items.push_back(b);
  }
  return res::EncodeDialog(d);
}

// The text broken into lines no wider than maxWidth (a word wider than that,
// a long path, broken where it must be), as its static draws it.
SIZE MeasureText(const std::string& text, int maxWidth) {
  // On failure the size is 0 by 0. DT_CALCRECT writes back the width and height the wrapped text
  // really uses.
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return SIZE{0, 0};
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, maxWidth, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  DeleteDC(dc);
  return SIZE{r.right, r.bottom};
}

void Place(HWND dialog, int id, int x, int y, int width, int height) {
  HWND c = GetDlgItem(dialog, id);
  // A missing control, such as the icon when none was asked for, is skipped.
  if (c) MoveWindow(c, x, y, width, height, TRUE);
}

// Sizes the box to its text and buttons, inside the work area it goes on,
// and centres it.
void LayOut(HWND dialog, const BoxRequest& box) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE));
  // Over an owner a person can see (shown, its middle on the work area of
  // a monitor); else in the middle of the primary work area: an owner
  // hidden or kept off the screen (a window manager may leave a corner of
  // it on) would put the box in a corner.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // The full-screen rectangle stays only if the work area cannot be read.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  RECT work = area;
  HWND owner = GetWindow(dialog, GW_OWNER);
  RECT o{};
  // Only an owner whose middle lies on some monitor's work area replaces both the centring
  // rectangle (its own frame) and the clamp bounds (that monitor's work area).
  if (owner && IsWindowVisible(owner) && !IsIconic(owner) && GetWindowRect(owner, &o)) {
    const POINT middle{(o.left + o.right) / 2, (o.top + o.bottom) / 2};
    const RECT its = MonitorOf(RECT{middle.x, middle.y, middle.x + 1, middle.y + 1}).work;
    if (middle.x >= its.left && middle.x < its.right && middle.y >= its.top && middle.y < its.bottom)
      area = o, work = its;
  }
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  bool icon = (box.type & MB_ICONMASK) != 0;
  int textX = kMargin + (icon ? kIconSize + kMargin : 0);
  // room is the width left for the text after the frame, the left margin or icon, and the right
  // margin. With a 1024-wide work area, a 6-pixel frame and an icon, that is 1024 - 6 - 56 - 12 =
  // 950, so the 420 cap wins. The floor of kIconSize keeps a tiny work area from giving no width
  // at all.
  const int room = (work.right - work.left) - (frame.right - frame.left) - textX - kMargin;
  SIZE text = MeasureText(box.text, std::max(kIconSize, std::min(kMaxTextWidth, room)));
  // Text shorter than the icon is centred against it: a height of 14 gives 12 + 9 = 21.
  int textY = kMargin + (icon && text.cy < kIconSize ? (kIconSize - text.cy) / 2 : 0);
  int contentBottom = std::max<int>(textY + text.cy, icon ? kMargin + kIconSize : 0);
  auto buttons = MessageBoxButtons(box.type);
  int n = static_cast<int>(buttons.size());
  int buttonsWidth = n * kButtonWidth + (n - 1) * kButtonGap;
  // Three buttons need 3 * 75 + 2 * 6 = 237 pixels, so the box is at least 261 wide. 120 is the
  // smallest width allowed.
  int width = std::max<int>({textX + text.cx + kMargin, buttonsWidth + 2 * kMargin, 120});
  int buttonY = contentBottom + kMargin;
  int height = buttonY + kButtonHeight + kMargin;
  if (icon) Place(dialog, kMessageBoxIconId, kMargin, kMargin, kIconSize, kIconSize);
  Place(dialog, kMessageBoxTextId, textX, textY, text.cx + 1, text.cy);
  int x = (width - buttonsWidth) / 2;
  for (int id : buttons) {
    Place(dialog, id, x, buttonY, kButtonWidth, kButtonHeight);
    x += kButtonWidth + kButtonGap;
  }
  RECT r{0, 0, width, height};
  // The client size becomes the window size using the same frame as above.
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  int w = r.right - r.left, h = r.bottom - r.top;
  // Wholly on the work area where it fits (an owner near its edge).
  int left = area.left + (area.right - area.left - w) / 2;
  int top = area.top + (area.bottom - area.top - h) / 2;
  // When the box is larger than the work area, max wins, so its top-left corner stays on the work
  // area.
  left = std::max<int>(work.left, std::min<int>(left, work.right - w));
  top = std::max<int>(work.top, std::min<int>(top, work.bottom - h));
  SetWindowPos(dialog, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // box stays null until WM_INITDIALOG stores it, so earlier messages get the default handling.
  auto* box = reinterpret_cast<BoxRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<BoxRequest*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetDlgItemTextA(dialog, kMessageBoxTextId, box->text.c_str());
      SetWindowLongPtrA(GetDlgItem(dialog, kMessageBoxIconId), GWLP_USERDATA,
                        static_cast<LONG_PTR>(box->type & MB_ICONMASK));
      LayOut(dialog, *box);
      auto buttons = MessageBoxButtons(box->type);
      size_t def = std::min<size_t>((box->type & MB_DEFMASK) >> 8, buttons.size() - 1);
      SetFocus(GetDlgItem(dialog, buttons[def]));
      // FALSE tells the dialog manager that focus was already set, here on the default button.
      return FALSE;
    }
    case WM_COMMAND: {
      if (!box) return FALSE;
      int id = LOWORD(wParam);
      auto buttons = MessageBoxButtons(box->type);
      // Escape or the close box sends IDCANCEL even without a Cancel button. MB_OK maps it to OK,
      // while other types without Cancel get 0 and the box stays open.
      if (id == IDCANCEL && std::find(buttons.begin(), buttons.end(), IDCANCEL) == buttons.end()) {
        id = MessageBoxEscapeAnswer(box->type);
        if (id == 0) return TRUE;
      }
      // Ids that are not this box's buttons are ignored.
      if (std::find(buttons.begin(), buttons.end(), id) != buttons.end()) EndDialog(dialog, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

// The list is never empty, and any unknown type falls back to OK alone.
std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int MessageBoxEscapeAnswer(UINT type) {
  auto buttons = MessageBoxButtons(type);
  if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
  // MB_YESNO and MB_ABORTRETRYIGNORE have no escape answer and give 0.
  return (type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

int MessageBoxDialog::Show(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  RegisterIconClass();
  theme::InstallClassicColours();
  // box lives on this stack frame. BoxProc's pointer to it stays valid because the modal call
  // returns only after the dialog has ended.
  BoxRequest box{text, type};
  auto block = BuildTemplate(caption, type);
  INT_PTR r = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(block.data()), owner,
                                      BoxProc, reinterpret_cast<LPARAM>(&box));
  // A result of 0 or less means no button was chosen, so the escape answer stands in: 0 for
  // MB_YESNO, IDCANCEL for MB_OKCANCEL.
  return r > 0 ? static_cast<int>(r) : MessageBoxEscapeAnswer(type);
}

}  // namespace ui
