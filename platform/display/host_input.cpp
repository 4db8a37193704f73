#include "platform/display/host_input.h"

#include "platform/ui/focus_state.h"
#include "platform/ui/ime_input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_table.h"

namespace display::host_input {

namespace {

HWND KeyTarget() {
  HWND f = GetFocus();
  return f ? f : GetActiveWindow();
}

}  // namespace

bool KeyGivesCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

void Text(const std::string& cp932) {
  HWND target = KeyTarget();
  if (!target || ui::IsInputBlocked(target) || cp932.empty()) return;
  ui::InputOrderScope inOrder;  // the text comes after the keys typed before it
  auto w = ui::PeekWindowRecord(target);
  bool composing = w && !w->ime.composition.empty();
  bool wide = false;
  for (unsigned char c : cp932) wide = wide || c >= 0x80;
  if (composing || wide) {
    ui::ImeSetComposition(target, cp932);
    ui::ImeCommit(target);
    return;
  }
  for (unsigned char c : cp932) {
    if (!KeyGivesCharacter(c)) PostMessageA(target, WM_CHAR, c, 1);
  }
}

void Composition(const std::string& cp932) {
  HWND target = KeyTarget();
  if (!target) return;
  ui::InputOrderScope inOrder;
  auto w = ui::PeekWindowRecord(target);
  if (!w || (cp932.empty() && w->ime.composition.empty())) return;
  ui::ImeSetComposition(target, cp932);
}

void HostActivated(HWND topLevel) {
  ui::LeaveBackground();
  HWND root = ui::RootOf(topLevel);
  // A window a modal dialog keeps from input hands the activation to the
  // dialog: the program never stays with no active window while the host
  // gives one of its windows the keys.
  if (root && ui::IsInputBlocked(root)) root = ui::PopupToActivate(root);
  if (root) SetActiveWindow(root);
}

void HostDeactivated() { ui::DeactivateApp(); }

}  // namespace display::host_input
