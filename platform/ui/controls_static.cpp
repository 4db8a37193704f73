// STATIC: text, frames, group-box-like rectangles and picture controls
// whose window DC the program draws into.
#include <string>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

class Static {
 public:
  explicit Static(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  bool Notifies() const { return (StyleOf(hwnd_) & SS_NOTIFY) != 0; }
  void PaintText(HDC dc, const RECT& r);
  void PaintBitmap(HDC dc, const RECT& r);

  HWND hwnd_;
  // Holds the handle from STM_SETIMAGE or STM_SETICON; the control gives back the previous one and
  // does not free it.
  HANDLE image_ = nullptr;
};

// Text statics wrap words unless told otherwise.
UINT TextFormat(DWORD style) {
  // Tabs are always expanded. SS_SIMPLE draws one line and SS_LEFTNOWORDWRAP never wraps.
  UINT format = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      format |= DT_CENTER | DT_WORDBREAK;
      break;
    case SS_RIGHT:
      format |= DT_RIGHT | DT_WORDBREAK;
      break;
    case SS_SIMPLE:
      format |= DT_SINGLELINE;
      break;
    case SS_LEFTNOWORDWRAP:
      break;
    default:
      format |= DT_WORDBREAK;
      break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_EDITCONTROL) format |= DT_EDITCONTROL;  // a word wider than the line is broken
  if (style & SS_CENTERIMAGE)
    format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
  return format;
}

void Static::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  RECT r = scope.client();
  DWORD style = StyleOf(hwnd_);
  // Rectangles, frames, etched lines and bitmaps return early, so only text types get the sunken
  // edge.
  switch (style & SS_TYPEMASK) {
    case SS_BLACKRECT:
      return theme::FillSys(dc, r, COLOR_WINDOWFRAME);
    case SS_GRAYRECT:
      return theme::FillSys(dc, r, COLOR_3DSHADOW);
    case SS_WHITERECT:
      return theme::FillSys(dc, r, COLOR_3DHIGHLIGHT);
    case SS_BLACKFRAME:
      return theme::FrameSys(dc, r, COLOR_WINDOWFRAME);
    case SS_GRAYFRAME:
      return theme::FrameSys(dc, r, COLOR_3DSHADOW);
    case SS_WHITEFRAME:
      return theme::FrameSys(dc, r, COLOR_3DHIGHLIGHT);
    case SS_ETCHEDHORZ:
      DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
      return;
    case SS_ETCHEDVERT:
      DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
      return;
    case SS_ETCHEDFRAME:
      DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
      return;
    case SS_BITMAP:
      return PaintBitmap(dc, r);
    case SS_ICON:
    case SS_OWNERDRAW:
      return;  // the program draws these
    default:
      PaintText(dc, r);
      break;
  }
  // The edge is drawn after the text, so it lies on top.
  if (style & SS_SUNKEN) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
}

void Static::PaintText(HDC dc, const RECT& r) {
  int length = GetWindowTextLengthA(hwnd_);
  // Without text the control is a place the program draws into: keep it.
  if (length <= 0) return;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  // Shrinks to the count actually copied, dropping the terminating null.
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd_, text.data(), length + 1)));
  HBRUSH brush = theme::ControlColours(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  // The background is filled only when there is text, so an empty control keeps what the program
  // drew.
  FillRect(dc, &r, brush);
  // The text colour is read from the DC after ControlColours ran, so any colour that call set on
  // the DC is used.
  theme::DrawLabel(dc, text, r, TextFormat(StyleOf(hwnd_)), IsWindowEnabled(hwnd_) != FALSE,
                   GetTextColor(dc));
}

void Static::PaintBitmap(HDC dc, const RECT& r) {
  // A handle that is not a bitmap, such as an icon or null, draws nothing.
  if (GetObjectType(image_) != OBJ_BITMAP) return;
  BITMAP bm{};
  GetObjectA(image_, sizeof(bm), &bm);
  int x = r.left;
  int y = r.top;
  if (StyleOf(hwnd_) & SS_CENTERIMAGE) {
    // A bitmap larger than the client area gets a negative offset and is clipped evenly on both
    // sides.
    x += (r.right - r.left - bm.bmWidth) / 2;
    y += (r.bottom - r.top - bm.bmHeight) / 2;
  }
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, image_);
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  // The old object is selected back before the DC is deleted, so the bitmap is not left selected
  // into it.
  SelectObject(mem, old);
  DeleteDC(mem);
}

LRESULT Static::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCHITTEST:
      // Without SS_NOTIFY, HTTRANSPARENT passes the mouse to the window underneath, so clicks
      // arrive only with SS_NOTIFY.
      return Notifies() ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      if (Notifies()) NotifyCommand(hwnd_, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Notifies()) NotifyCommand(hwnd_, STN_DBLCLK);
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(hwnd_, msg, wp, lp);
      // A text change repaints with erase, so old text does not show through.
      InvalidateRect(hwnd_, nullptr, TRUE);
      return r;
    }
    case STM_SETIMAGE:
    case STM_SETICON: {
      HANDLE old = image_;
      // STM_SETICON carries the handle in wp and STM_SETIMAGE in lp; both share one slot, and the
      // image type in wp is not checked.
      image_ = reinterpret_cast<HANDLE>(msg == STM_SETICON ? static_cast<LPARAM>(wp) : lp);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(image_);
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<Static>);

}  // namespace

// CS_DBLCLKS is needed for STN_DBLCLK to be sent.
void RegisterStaticClass() { RegisterStateClass(WC_STATICA, StateProc<Static>, CS_DBLCLKS); }

}  // namespace controls
