// Creating and running dialogs from templates; the dialog procedure's default.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/res/resource_formats.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/menu_paint.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// Converts horizontal dialog units to pixels as a quarter of kDialogBaseUnitX per unit,
// truncating. With a base of 8, 10 units give 10*8/4 = 20 pixels.
int MapX(int du) { return du * kDialogBaseUnitX / 4; }
// Vertical units are an eighth of kDialogBaseUnitY each. With a base of 16, 14 units give 14*16/8
// = 28 pixels.
int MapY(int du) { return du * kDialogBaseUnitY / 8; }

// The template's size is measured from the block itself. A size of 0 fails before any decoding is
// tried.
bool ReadTemplate(const void* block, res::DialogTemplateData& out) {
  uint32_t size = res::DialogBlockSize(block);
  return size && res::DecodeDialog(block, size, out);
}

// Looks up an RT_DIALOG resource by name or integer id in the module and decodes it with the
// resource's own size. Returns false when the resource is missing or does not decode.
bool FindTemplate(HINSTANCE instance, LPCSTR name, res::DialogTemplateData& out) {
  HRSRC r = FindResourceA(instance, name, RT_DIALOG);
  if (!r) return false;
  return res::DecodeDialog(LockResource(LoadResource(instance, r)), SizeofResource(instance, r), out);
}

// Returns the screen position of the outer frame. width and height already include the frame.
// Child dialogs keep their template position. DS_CENTER ignores the template position. Other
// popups are placed relative to the owner's client area.
POINT DialogOrigin(const res::DialogTemplateData& d, HWND owner, int width, int height) {
  POINT p{MapX(d.x), MapY(d.y)};
  if (d.style & WS_CHILD) return p;
  if (d.style & DS_CENTER) {
    // In the work area of the owner's monitor (the primary's for an owner
    // on none).
    RECT work, o;
    // The primary work area is the default. It is replaced by the work area of the monitor under
    // the owner's root window. For example, a work area spanning 0..1920 and a width of 400 give a
    // left edge of (1920-400)/2 = 760.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (owner && GetWindowRect(GetAncestor(owner, GA_ROOT), &o)) work = ui::MonitorOf(o, false).work;
    return POINT{work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2};
  }
  // Without an owner, or with DS_ABSALIGN, the template coordinates are used as screen
  // coordinates.
  if (owner && !(d.style & DS_ABSALIGN)) ClientToScreen(owner, &p);
  return p;
}

// Creates the controls in template order, each with its template id as the child id, and forces
// WS_CHILD. A control that fails to create aborts the whole dialog unless DS_NOFAILCREATE is set;
// with that style the control is skipped.
bool CreateItems(HWND dialog, HINSTANCE instance, const res::DialogTemplateData& d) {
  for (auto& it : d.items) {
    HWND c = CreateWindowExA(it.exStyle | WS_EX_NOPARENTNOTIFY, it.className.c_str(), it.text.c_str(),
                             it.style | WS_CHILD, MapX(it.x), MapY(it.y), MapX(it.cx), MapY(it.cy), dialog,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(it.id)), instance, nullptr);
    if (!c && !(d.style & DS_NOFAILCREATE)) return false;
  }
  return true;
}

// The steps run in a fixed order: menu, then frame size, origin, a hidden window, dialog state,
// extra bytes, controls, procedure, WM_INITDIALOG, and finally show and focus. Because the
// procedure is stored only after the controls exist, messages during control creation reach only
// DialogDefault.
HWND CreateFromData(HINSTANCE instance, const res::DialogTemplateData& d, HWND owner, DLGPROC proc,
                    LPARAM param, bool modal) {
  EnsureSystemClasses();
  HMENU menu = nullptr;
  // Child dialogs get no menu bar. A name that strtol consumes completely is an integer id, so
  // "105" loads MAKEINTRESOURCE(105). Any other text, such as "MAINMENU", is loaded by name.
  if (!d.menu.empty() && !(d.style & WS_CHILD)) {
    char* end = nullptr;
    long id = std::strtol(d.menu.c_str(), &end, 10);
    menu = (*end == '\0') ? LoadMenuA(instance, MAKEINTRESOURCEA(id)) : LoadMenuA(instance, d.menu.c_str());
  }
  RECT r{0, 0, MapX(d.cx), MapY(d.cy)};
  // The insets depend on whether a menu bar is present, so the menu must be loaded before the size
  // is computed.
  RECT in = FrameInsets(d.style, d.exStyle, menu != nullptr);
  int width = r.right + in.left + in.right;
  int height = r.bottom + in.top + in.bottom;
  POINT origin = DialogOrigin(d, owner, width, height);
  const char* cls = d.className.empty() ? "#32770" : d.className.c_str();
  // WS_VISIBLE is stripped so the dialog stays hidden while its controls are created and
  // WM_INITDIALOG runs.
  HWND dlg = CreateWindowExA(d.exStyle, cls, d.caption.c_str(), d.style & ~WS_VISIBLE, origin.x, origin.y,
                             width, height, owner, menu, instance, nullptr);
  if (!dlg) return nullptr;
  auto w = PeekWindowRecord(dlg);
  w->dialog = std::make_shared<DialogState>();
  w->dialog->modal = modal;
  // Guarantees the DWLP_ slots exist even when the class reserved fewer extra bytes. DefDlgProcA
  // checks this size before it reads the procedure.
  if (w->extra.size() < DLGWINDOWEXTRA) w->extra.resize(DLGWINDOWEXTRA, 0);
  if (!CreateItems(dlg, instance, d)) {
    DestroyWindow(dlg);
    return nullptr;
  }
  SetWindowLongPtrA(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  // A nonzero return means the procedure wants the first tab stop (sent as wParam) focused. Zero
  // means the procedure set focus itself.
  LRESULT setFocus = SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The procedure may destroy the dialog inside WM_INITDIALOG. Creation then reports null.
  if (!IsWindow(dlg)) return nullptr;
  // Remembered so that the first WM_ACTIVATE in DialogDefault restores focus to this control.
  if (setFocus && first) w->dialog->savedFocus = first;
  // A dialog whose procedure already called EndDialog in WM_INITDIALOG is never shown.
  if ((d.style & WS_VISIBLE) && !w->dialog->ended) ShowWindow(dlg, SW_SHOWNORMAL);
  if (setFocus && first && IsWindowVisible(dlg)) SetFocus(first);
  return dlg;
}

// The modal loops running on this thread, innermost last.
thread_local std::vector<HWND> t_modals;

// Gives back the windows the modal dialog disabled.
void EnableDisabled(DialogState* st) {
  if (!st) return;
  // The list is moved out, so a second call (EndDialog followed by the end of RunModal) finds it
  // empty and re-enables nothing twice.
  std::vector<HWND> windows = std::move(st->disabled);
  st->disabled.clear();
  for (HWND h : windows) {
    if (IsWindow(h)) EnableWindow(h, TRUE);
  }
}

// A modal dialog disables every other top-level window of its thread, not
// only its owner: a palette's modal must not leave the editor's menus live.
void DisableOthers(HWND dlg, DialogState* st) {
  DWORD thread = GetCurrentThreadId();
  for (auto& t : WindowTable::Get().TopLevel()) {
    // Windows the program had already disabled are skipped, so ending the dialog does not wrongly
    // enable them.
    if (t->handle == dlg || t->destroying || t->thread != thread || (t->style & WS_DISABLED)) continue;
    st->disabled.push_back(t->handle);
  }
  for (HWND h : st->disabled) EnableWindow(h, FALSE);
}

// Atomic so they can be read outside the dialog's thread. Started counts after the other windows
// are disabled; ended counts after the dialog is destroyed.
std::atomic<unsigned> g_modalLoopsStarted{0};
std::atomic<unsigned> g_modalLoopsEnded{0};

// What a dispatch may destroy (the dialog, its owner, the whole program's
// windows at the session's end) is looked up again after it; the state is
// held so that reading its result never touches freed memory.
INT_PTR RunModal(HWND dlg, HWND /*owner*/) {
  WindowPtr w = PeekWindowRecord(dlg);
  std::shared_ptr<DialogState> st = w ? w->dialog : nullptr;
  // Only the state is held, so the loop does not keep the window record alive. The shared state
  // outlives DestroyWindow so the result can still be read at the end.
  w.reset();
  if (!st) return 0;
  ReleaseCapture();  // a press that opened the dialog loses its release to the loop
  // An open menu (a popup the dialog was started under, the session's end
  // served by its loop) closes first: it would stay over the dialog.
  EndMenus();
  DisableOthers(dlg, st.get());
  t_modals.push_back(dlg);
  g_modalLoopsStarted.fetch_add(1);
  // Callers strip WS_VISIBLE, so the dialog is shown here. If EndDialog ran during WM_INITDIALOG,
  // it stays hidden and the loop exits at once.
  if (!st->ended && !IsWindowVisible(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);
  while (IsWindow(dlg) && !st->ended) {
    MSG m;
    // A null hwnd takes messages for every window of the thread. Disabled windows still get their
    // paints and timers.
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      // The sends it served may have ended the dialog: no wait then.
      if (IsWindow(dlg) && !st->ended) IdleWait();
      continue;
    }
    if (m.message == WM_QUIT) {
      // The exit code is re-posted so the enclosing message loop ends as well.
      PostQuitMessage(static_cast<int>(m.wParam));  // the outer loop sees it too
      break;
    }
    // The program's own pre-translation never runs here, only the dialog's keys.
    if (!IsWindow(dlg) || !IsDialogMessageA(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  t_modals.erase(std::find(t_modals.begin(), t_modals.end(), dlg));
  // Windows are re-enabled before the dialog is destroyed. The list is already empty when
  // EndDialog did this step.
  EnableDisabled(st.get());
  if (IsWindow(dlg)) DestroyWindow(dlg);
  g_modalLoopsEnded.fetch_add(1);
  // Holds EndDialog's result. It stays 0 when the loop ended through WM_QUIT or destruction
  // without EndDialog.
  return st->result;
}

}  // namespace

namespace ui {

unsigned ModalLoopsStarted() { return g_modalLoopsStarted.load(); }
unsigned ModalLoopsEnded() { return g_modalLoopsEnded.load(); }

// Searches newest first and skips dialogs that EndDialog has marked but whose loop has not yet
// unwound.
HWND InnermostModal() {
  for (auto it = t_modals.rbegin(); it != t_modals.rend(); ++it) {
    DialogState* st = FindDialogState(*it);
    if (st && !st->ended) return *it;
  }
  return nullptr;
}

DialogState* FindDialogState(HWND dialog) {
  auto w = PeekWindowRecord(dialog);
  return w && w->dialog ? w->dialog.get() : nullptr;
}

// Runs after the procedure returns FALSE, and directly for dialogs without a procedure.
LRESULT DialogDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* st = FindDialogState(dialog);
  switch (message) {
    case WM_CLOSE: {
      // WM_CLOSE becomes a posted Cancel click, so the procedure handles it as IDCANCEL. If a
      // disabled Cancel button exists, closing does nothing. With no Cancel button, lParam is
      // null.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel))
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, kBnClicked), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ACTIVATE:
      if (!st) return 0;
      // On deactivation, remembers the focused control if it is inside the dialog. On activation,
      // restores it; failing that, focuses the first tab stop.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(dialog, f)) st->savedFocus = f;
      } else {
        HWND f = IsWindow(st->savedFocus) && IsChild(dialog, st->savedFocus)
                     ? st->savedFocus
                     : GetNextDlgTabItem(dialog, nullptr, FALSE);
        // A dialog without a control to take it keeps the focus itself.
        SetFocus(f ? f : dialog);
      }
      return 0;
    case WM_SETFOCUS: {
      HWND f = st && IsWindow(st->savedFocus) ? st->savedFocus : GetNextDlgTabItem(dialog, nullptr, FALSE);
      // Skipping the dialog itself avoids a SetFocus that would send WM_SETFOCUS here again.
      if (f && f != dialog) SetFocus(f);
      return 0;
    }
    case DM_GETDEFID: {
      if (!st || st->ended) return 0;
      // An id set by DM_SETDEFID wins. Otherwise the first child, in child order, whose dialog
      // code reports a default push button supplies the id. Returns 0 when there is none or the
      // dialog has ended.
      if (st->defId) return MAKELONG(st->defId, DC_HASDEFID);
      for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
          return MAKELONG(static_cast<DWORD>(GetDlgCtrlID(c)), DC_HASDEFID);
      }
      return 0;
    }
    case DM_SETDEFID:
      // A wParam of 0 restores the search for a default push button.
      if (st) st->defId = static_cast<UINT>(wParam);
      return TRUE;
    case WM_NEXTDLGCTL: {
      // A nonzero lParam means wParam is the control's handle. Otherwise a nonzero wParam means
      // the previous tab stop rather than the next.
      HWND target =
          lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (target) SetFocus(target);
      return 0;
    }
    // Returning 0 gives no special dialog code and no brush, so controls keep their own defaults.
    case WM_GETDLGCODE:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return 0;
    default:
      return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

}  // namespace ui

// A TRUE return from the procedure means the message was handled, and the answer is read from
// DWLP_MSGRESULT except for the messages listed below. A window of the dialog class made directly
// through CreateWindowEx gets its state created here on first use.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto w = PeekWindowRecord(dialog);
  if (!w) return 0;
  if (!w->dialog)
    w->dialog = std::make_shared<DialogState>();  // a dialog-class window made by CreateWindowEx
  DLGPROC proc = w->extra.size() >= DLGWINDOWEXTRA
                     ? reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC))
                     : nullptr;
  if (proc) {
    // Cleared first so a handled message without an explicit result answers 0 rather than an
    // earlier message's value.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
    INT_PTR handled = proc(dialog, message, wParam, lParam);
    // The procedure may have destroyed the dialog, so its record is not touched again.
    if (!IsWindow(dialog)) return handled;
    if (handled) {
      switch (message) {
        // These answer with the procedure's own result, not DWLP_MSGRESULT.
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
          return handled;
        default:
          return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
      }
    }
    // An unhandled WM_INITDIALOG answers 0, so CreateFromData focuses nothing.
    if (message == WM_INITDIALOG) return 0;
  }
  return DialogDefault(dialog, message, wParam, lParam);
}

// Creates a modeless dialog, shown only if the template has WS_VISIBLE.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  res::DialogTemplateData d;
  if (!FindTemplate(instance, templateName, d)) return nullptr;
  return CreateFromData(instance, d, owner, proc, param, false);
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param) {
  res::DialogTemplateData d;
  if (!ReadTemplate(dialogTemplate, d)) {
    // Only this indirect path sets ERROR_INVALID_PARAMETER. A failed template lookup in the other
    // variants leaves the last error to the resource calls.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateFromData(instance, d, owner, proc, param, false);
}

// Returns -1 when the template is missing or creation fails, otherwise the value passed to
// EndDialog.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  res::DialogTemplateData d;
  if (!FindTemplate(instance, templateName, d)) return -1;
  d.style &= ~WS_VISIBLE;  // shown by the modal loop, after WM_INITDIALOG
  HWND dlg = CreateFromData(instance, d, owner, proc, param, true);
  if (!dlg) return -1;
  return RunModal(dlg, owner);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param) {
  res::DialogTemplateData d;
  if (!ReadTemplate(dialogTemplate, d)) return -1;
  d.style &= ~WS_VISIBLE;
  HWND dlg = CreateFromData(instance, d, owner, proc, param, true);
  if (!dlg) return -1;
  return RunModal(dlg, owner);
}

// Only sets flags; for modal dialogs the loop destroys the window. For a modeless dialog nothing
// here hides or destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* st = FindDialogState(dialog);
  if (!st) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  st->ended = true;
  st->result = result;
  if (st->modal) {
    // Win32 gives the owner back before the dialog disappears, so activation returns to it.
    EnableDisabled(st);
    ShowWindow(dialog, SW_HIDE);
    // A posted message gives the idle wait something to return for, so the loop rechecks the ended
    // flag.
    PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the modal loop
  }
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  auto w = FindWindowRecord(dialog);
  if (!w) return nullptr;
  std::vector<HWND> children;
  {
    // The child list is copied under the table lock and the records are looked up outside it. With
    // duplicate ids, the first match in child order wins. Only direct children are searched.
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    children = w->children;
  }
  for (HWND c : children) {
    auto cw = PeekWindowRecord(c);
    if (cw && static_cast<int>(cw->id) == id) return c;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  auto w = FindWindowRecord(window);
  // Top-level windows report 0.
  if (!w || !(w->style & WS_CHILD)) return 0;
  return static_cast<int>(w->id);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int max) {
  // The buffer is emptied first, so a missing control still leaves the caller an empty string.
  if (buffer && max > 0) buffer[0] = '\0';
  HWND c = GetDlgItem(dialog, id);
  if (!c) return 0;
  return static_cast<UINT>(GetWindowTextA(c, buffer, max));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // 16 bytes hold the longest results, "-2147483648" and "4294967295", plus the NUL.
  char text[16];
  if (isSigned) {
    // A signed value reinterprets the bits, so 0xFFFFFFFF is shown as "-1".
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof text, "%u", value);
  }
  return SetDlgItemTextA(dialog, id, text);
}

// Parses surrounding blanks, one sign and decimal digits. Signed "  -42 " sets translated and
// returns 0u-42, which is -42 as an int. Unsigned "-42" fails at the digit check and returns 0
// untranslated.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  char text[64];
  // A return of 0 also means empty text. The second lookup separates a missing control from an
  // empty one, and empty text then fails the digit check.
  if (!GetDlgItemTextA(dialog, id, text, sizeof text) && !GetDlgItem(dialog, id)) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' && isSigned) {
    negative = true;
    ++p;
  } else if (*p == '+') {
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  uint64_t v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + static_cast<uint64_t>(*p - '0');
    // Checking after every digit keeps v below 0xFFFFFFFF*10+9, which fits in 64 bits.
    if (v > 0xFFFFFFFFull) return 0;  // out of range: not translated
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return 0;
  // Signed input must lie in -2147483648..2147483647.
  if (isSigned && (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  uint32_t u = static_cast<uint32_t>(v);
  return negative ? static_cast<UINT>(0u - u) : u;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessageA(c, kBmSetCheck, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(SendMessageA(c, kBmGetCheck, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // Every id in the range is set, and missing ids are skipped. A checkId outside the range
  // unchecks them all. Always returns TRUE.
  for (int id = firstId; id <= lastId; ++id) {
    HWND c = GetDlgItem(dialog, id);
    if (c) SendMessageA(c, kBmSetCheck, id == checkId ? 1 : 0, 0);
  }
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessageA(c, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect || !IsWindow(dialog)) return FALSE;
  // Uses the fixed base units rather than the dialog's font. The dialog is only checked for
  // existence.
  rect->left = MapX(rect->left);
  rect->right = MapX(rect->right);
  rect->top = MapY(rect->top);
  rect->bottom = MapY(rect->bottom);
  return TRUE;
}

// X is in the low word and Y in the high word.
LONG GetDialogBaseUnits() { return MAKELONG(kDialogBaseUnitX, kDialogBaseUnitY); }
