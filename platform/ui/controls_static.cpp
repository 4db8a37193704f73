// STATIC: text, frames, group-box-like rectangles and picture controls
// whose window DC the program draws into.
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

class Static {
 public:
  explicit Static(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

 private:
  bool Notifies() const { return (StyleOf(hwnd_) & SS_NOTIFY) != 0; }
  // Nothing is drawn yet; a picture control keeps what the program drew.
  void Paint() { ValidatePaint(hwnd_); }

  HWND hwnd_;
  HANDLE image_ = nullptr;
};

LRESULT Static::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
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
      InvalidateRect(hwnd_, nullptr, TRUE);
      return r;
    }
    case STM_SETIMAGE:
    case STM_SETICON: {
      HANDLE old = image_;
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

}  // namespace

void RegisterStaticClass() { RegisterStateClass(WC_STATICA, StateProc<Static>, CS_DBLCLKS); }

}  // namespace controls
