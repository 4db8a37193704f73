/*
 * Turns SDL keyboard, mouse, wheel and text events into the window system's host-neutral input.
 * Feed sorts each event by type. Mouse points become screen points by adding the host window's
 * origin, which comes from the callback given at construction. Keys go through the key map to a
 * virtual key. Presses are counted as single or double clicks by the system's double-click time
 * and rectangle, with the last press kept in a mutable field so the const methods can update it.
 * Text and composition strings are converted from UTF-8 to CP932 before being handed on.
 */
#include "platform/display/sdl_input.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/cp932.h"
#include "platform/display/host_input.h"
#include "platform/display/sdl_keymap.h"
#include "platform/ui/input_translation.h"

namespace display {

namespace {

// Only Shift, Ctrl and Alt are carried; KMOD_SHIFT and the others cover both the left and the
// right key, so either side sets the bit.
UINT ModifiersOf(Uint16 mod) {
  UINT m = 0;
  if (mod & KMOD_SHIFT) m |= ui::kShiftHeld;
  if (mod & KMOD_CTRL) m |= ui::kControlHeld;
  if (mod & KMOD_ALT) m |= ui::kAltHeld;
  return m;
}

// Any other SDL button gives false and leaves *button untouched, so the caller drops the event.
bool ButtonOf(Uint8 b, ui::MouseButton* button) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      *button = ui::MouseButton::kLeft;
      return true;
    case SDL_BUTTON_RIGHT:
      *button = ui::MouseButton::kRight;
      return true;
    case SDL_BUTTON_MIDDLE:
      *button = ui::MouseButton::kMiddle;
      return true;
    default:
      return false;
  }
}

}  // namespace

// For example, an origin of (100, 50) and a window point of (10, 20) give (110, 70).
POINT SdlInput::ScreenPoint(uint32_t windowId, int x, int y) const {
  POINT origin = origin_(windowId);
  return POINT{origin.x + x, origin.y + y};
}

// A key the key map gives 0 for is dropped without delivery; a held key's auto-repeat comes as
// further downs with repeat set.
void SdlInput::Key(const SDL_Event& e) const {
  int vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
  if (!vk) return;
  ui::KeyInput k;
  k.virtualKey = vk;
  k.down = e.type == SDL_KEYDOWN;
  k.repeat = e.key.repeat != 0;
  k.extended = IsExtendedSdlKey(e.key.keysym.scancode);
  k.modifiers = ModifiersOf(e.key.keysym.mod);
  ui::DeliverKey(k);
}

// The window is the one holding the capture, else the one under the point, so a second press in
// another window never counts. Each axis allows half the system's rectangle either side: with
// SM_CXDOUBLECLK at 4, a move of 2 pixels still counts and 3 does not. The time difference is
// unsigned, so it stays right across a wrap of the 32-bit millisecond count.
bool SdlInput::SecondClick(uint8_t button, uint32_t time, POINT screen) const {
  HWND window = GetCapture();
  if (!window) window = WindowFromPoint(screen);
  const LastPress first = last_;
  const bool second = first.counts && first.button == button && first.window == window &&
                      time - first.time <= GetDoubleClickTime() &&
                      std::abs(screen.x - first.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(screen.y - first.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // A double click ends the count: a third press starts a new one.
  last_ = LastPress{!second, button, time, screen, window};
  return second;
}

// Mouse events carry no modifiers: the key state that the key events built
// is the one that matches their order.
void SdlInput::Button(uint8_t button, bool down, uint32_t time, POINT screen) const {
  ui::MouseInput in;
  // An unknown button returns before SecondClick, so it never disturbs the double-click record.
  if (!ButtonOf(button, &in.button)) return;
  in.action = down ? ui::MouseAction::kDown : ui::MouseAction::kUp;
  in.screen = screen;
  // Only presses read or change the double-click record; a release keeps the default clicks value.
  if (down) in.clicks = SecondClick(button, time, screen) ? 2 : 1;
  in.modifiers = ui::HeldModifiers();
  ui::DeliverMouse(in);
}

void SdlInput::Move(POINT screen) const {
  ui::MouseInput in;
  in.screen = screen;
  in.modifiers = ui::HeldModifiers();
  ui::DeliverMouse(in);
}

void SdlInput::Wheel(const SDL_Event& e) const {
  // SDL_MOUSEWHEEL_FLIPPED means the direction was reversed, so the sign is undone. Each notch is
  // one WHEEL_DELTA, so y = 2 gives 240, and a scroll with y 0 (horizontal only) is dropped.
  int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
  if (!notches) return;
  ui::MouseInput in;
  in.action = ui::MouseAction::kWheel;
  // The position is the cursor's, read from the screen now, not taken from the event.
  GetCursorPos(&in.screen);
  in.wheelDelta = notches * WHEEL_DELTA;
  in.modifiers = ui::HeldModifiers();
  ui::DeliverMouse(in);
}

bool SdlInput::Feed(const SDL_Event& e) const {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      Move(ScreenPoint(e.motion.windowID, e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Button(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, e.button.timestamp,
             ScreenPoint(e.button.windowID, e.button.x, e.button.y));
      return true;
    case SDL_MOUSEWHEEL:
      Wheel(e);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e);
      return true;
    case SDL_TEXTINPUT:
      // Committed text and the in-progress composition both reach the host input as CP932.
      host_input::Text(cp932::FromUtf8(e.text.text));
      return true;
    case SDL_TEXTEDITING:
      host_input::Composition(cp932::FromUtf8(e.edit.text));
      return true;
    default:
      return false;
  }
}

}  // namespace display
