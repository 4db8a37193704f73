// Helpers shared by the control window procedures.
#include <algorithm>
#include <mutex>

#include "platform/core/cp932.h"
#include "platform/core/process_reset.h"
#include "platform/ui/control_internal.h"

namespace controls {

void RegisterStateClass(LPCSTR name, WNDPROC proc, UINT classStyle) {
  WNDCLASSA wc{};
  // CS_GLOBALCLASS makes the class usable from any module of the process; each window gets
  // kStateBytes of extra bytes.
  wc.style = classStyle | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = kStateBytes;
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

// Sends WM_COMMAND to the parent synchronously, with the control ID in the low word, the code in
// the high word and the handle in lParam. The parent has handled it before this returns.
void NotifyCommand(HWND control, int code) {
  SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

// Fills the caller's header in place before WM_NOTIFY, so the structure still carries the sender's
// fields on return.
LRESULT NotifyParent(HWND control, NMHDR* header, UINT code) {
  header->hwndFrom = control;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header->code = code;
  return SendMessageA(GetParent(control), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

void NotifyScroll(HWND control, bool vertical, int code, int pos) {
  SendMessageA(GetParent(control), vertical ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(static_cast<DWORD>(code), static_cast<DWORD>(pos)),
               reinterpret_cast<LPARAM>(control));
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// The high bit of GetKeyState marks the key as down at the time of the message being handled.
bool KeyHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

SIZE ClientSize(HWND hwnd) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Coordinates are signed, so points left of or above the client area come out negative during
// capture.
POINT PointFromLParam(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// A lead byte in the last position counts as one byte, so a cut-off character never reaches past
// the end.
int CharLength(std::string_view text, size_t i) {
  if (i + 1 < text.size() && _ismbblead(static_cast<unsigned char>(text[i]))) return 2;
  return 1;
}

// Longest prefix of at most limit bytes that ends on a character boundary. With a double-byte
// character at offsets 3-4 and a limit of 4, the result is 3.
size_t CutAtCharBoundary(std::string_view text, size_t limit) {
  if (limit >= text.size()) return text.size();
  size_t i = 0;
  while (i < text.size()) {
    size_t next = i + static_cast<size_t>(CharLength(text, i));
    if (next > limit) break;
    i = next;
  }
  return i;
}

int CopyOut(std::string_view text, char* buffer, int max) {
  if (buffer == nullptr || max <= 0) return 0;
  // One byte is kept for the terminator. A max of 1 writes an empty string and returns 0; the
  // count never includes the null.
  size_t n = CutAtCharBoundary(text, static_cast<size_t>(max - 1));
  text.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// Compares bytewise in unsigned order, folding ASCII letters only. A proper prefix sorts first, so
// "ab" comes before "abc", and "abc" before "ABD".
int CompareItemText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Index of an item after another item is erased. The erased item itself becomes -1, later items
// move down by one, and earlier items and -1 stay as they are.
int IndexAfterErase(int index, int erased) {
  if (index == erased) return -1;
  return index > erased ? index - 1 : index;
}

namespace {

// Text shared by every control in the process, separate from the system clipboard; the mutex
// serialises access from different threads.
struct Clipboard {
  std::mutex lock;
  std::string text;
};

Clipboard& TheClipboard() {
  static Clipboard clipboard;
  return clipboard;
}

}  // namespace

std::string ClipboardText() {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.text;
}

void SetClipboardText(std::string_view text) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> guard(c.lock);
  c.text.assign(text);
}

// Validates the update region without drawing, so the window stops receiving WM_PAINT for it.
void ValidatePaint(HWND hwnd) {
  PAINTSTRUCT ps{};
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
}

// Offset from the client top at which list rows begin. Rows sit kListTopInset below the window's
// top edge, so a top border at least that thick needs no extra offset. With an inset of 2 and a
// 1-pixel border, rows start 1 pixel into the client area.
int ListRowsTop(HWND hwnd) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  int border = origin.y - window.top;
  return border >= kListTopInset ? 0 : kListTopInset - border;
}

}  // namespace controls

namespace {
// Empties the shared clipboard when a RESET_WINDOWS process reset runs.
const ProcessResetPart kResetClipboard(RESET_WINDOWS, [] { controls::SetClipboardText(""); });
}  // namespace
