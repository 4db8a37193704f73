/*
 * Emulates an input method for each window through its record's ime fields. ImeSetComposition
 * stores the text being composed and sends the start and composition messages. ImeCommit moves it
 * to the result and sends the result and end messages. DefaultImeMessage turns a result into
 * posted WM_IME_CHAR, and each of those into WM_CHAR bytes. The Imm functions use the window
 * handle as the context and read or change the same fields.
 */
#include "platform/ui/ime_input.h"

#include <cstring>

#include "platform/core/cp932.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// An input context is the window handle itself: one context per window.
WindowPtr ContextWindow(HIMC context) { return PeekWindowRecord(reinterpret_cast<HWND>(context)); }

// A lead byte L followed by a trail byte T becomes one WM_IME_CHAR with the value (L << 8) | T. A
// lead byte at the very end is sent alone.
void PostChars(HWND window, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (_ismbblead(c) && i + 1 < text.size()) {
      WPARAM pair = static_cast<WPARAM>((c << 8) | static_cast<unsigned char>(text[i + 1]));
      PostMessageA(window, WM_IME_CHAR, pair, 1);
      ++i;
    } else {
      PostMessageA(window, WM_IME_CHAR, c, 1);
    }
  }
}

}  // namespace

namespace ui {

void ImeSetComposition(HWND window, const std::string& text) {
  auto w = PeekWindowRecord(window);
  if (!w) return;
  // Start is sent only when going from empty to non-empty. Setting empty text sends only
  // WM_IME_COMPOSITION, with no end message.
  bool starting = w->ime.composition.empty() && !text.empty();
  w->ime.composition = text;
  if (starting) SendMessageA(window, WM_IME_STARTCOMPOSITION, 0, 0);
  SendMessageA(window, WM_IME_COMPOSITION, 0, GCS_COMPSTR);
}

void ImeCommit(HWND window) {
  auto w = PeekWindowRecord(window);
  if (!w || w->ime.composition.empty()) return;
  w->ime.result = w->ime.composition;
  w->ime.composition.clear();
  // wParam carries the first character, with a double-byte pair combined. The result stays in
  // ime.result for ImmGetCompositionStringA until the next commit.
  unsigned char first = static_cast<unsigned char>(w->ime.result[0]);
  WPARAM ch = first;
  if (_ismbblead(first) && w->ime.result.size() > 1)
    ch = static_cast<WPARAM>((first << 8) | static_cast<unsigned char>(w->ime.result[1]));
  SendMessageA(window, WM_IME_COMPOSITION, ch, GCS_RESULTSTR);
  SendMessageA(window, WM_IME_ENDCOMPOSITION, 0, 0);
}

// Enter while composing commits the text, and the key becomes VK_PROCESSKEY so the window does not
// act on Enter. Other keys, and Enter with nothing composed, pass through unchanged.
void ImeFilterKey(MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) return;
  HWND focus = GetFocus();
  auto w = PeekWindowRecord(focus);
  if (!w || w->ime.composition.empty()) return;
  ImeCommit(focus);
  msg->wParam = VK_PROCESSKEY;
}

LRESULT DefaultImeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto w = PeekWindowRecord(window);
  if (!w) return 0;
  // Every message other than WM_IME_COMPOSITION takes the WM_IME_CHAR path below.
  if (message == WM_IME_COMPOSITION) {
    if (lParam & GCS_RESULTSTR) PostChars(window, w->ime.result);
    return 0;
  }
  // WM_IME_CHAR: an ANSI window gets a double-byte character as two WM_CHAR, lead byte first.
  if (wParam > 0xFF) {
    PostMessageA(window, WM_CHAR, (wParam >> 8) & 0xFF, lParam);
    PostMessageA(window, WM_CHAR, wParam & 0xFF, lParam);
  } else {
    PostMessageA(window, WM_CHAR, wParam, lParam);
  }
  return 0;
}

}  // namespace ui

HIMC ImmGetContext(HWND window) {
  if (!IsWindow(window)) return nullptr;
  return reinterpret_cast<HIMC>(window);
}

// Returns TRUE only when the context is that window's own handle.
BOOL ImmReleaseContext(HWND window, HIMC context) {
  return IsWindow(window) && reinterpret_cast<HWND>(context) == window ? TRUE : FALSE;
}

LONG ImmGetCompositionStringA(HIMC context, DWORD index, LPVOID buffer, DWORD size) {
  auto w = ContextWindow(context);
  if (!w) return IMM_ERROR_GENERAL;
  const std::string* text = nullptr;
  if (index == GCS_COMPSTR || index == GCS_COMPREADSTR) {
    text = &w->ime.composition;
  } else if (index == GCS_RESULTSTR || index == GCS_RESULTREADSTR) {
    text = &w->ime.result;
  } else if (index == GCS_CURSORPOS) {
    // The cursor is reported at the end of the composition, as its length in bytes.
    return static_cast<LONG>(w->ime.composition.size());
  } else {
    return IMM_ERROR_NODATA;
  }
  // A size of 0 or a null buffer returns the length in bytes without copying. Otherwise at most
  // size bytes are copied with no terminator. For example, 6 bytes with a size of 4 copies 4 bytes
  // and returns 4.
  if (size == 0 || !buffer) return static_cast<LONG>(text->size());
  size_t n = text->size() < size ? text->size() : size;
  std::memcpy(buffer, text->data(), n);
  return static_cast<LONG>(n);
}

BOOL ImmGetOpenStatus(HIMC context) {
  auto w = ContextWindow(context);
  return w && w->ime.open ? TRUE : FALSE;
}

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
  auto w = ContextWindow(context);
  if (!w) return FALSE;
  w->ime.open = open != FALSE;
  // Closing discards the composition without sending any message.
  if (!open) w->ime.composition.clear();
  return TRUE;
}

BOOL ImmNotifyIME(HIMC context, DWORD action, DWORD index, DWORD) {
  auto w = ContextWindow(context);
  if (!w || action != NI_COMPOSITIONSTR) return FALSE;
  if (index == CPS_CANCEL) {
    bool had = !w->ime.composition.empty();
    w->ime.composition.clear();
    // The end message is sent only when there was text to cancel.
    if (had) SendMessageA(w->handle, WM_IME_ENDCOMPOSITION, 0, 0);
    return TRUE;
  }
  if (index == CPS_COMPLETE) {
    ImeCommit(w->handle);
    return TRUE;
  }
  return FALSE;
}
