/*
 * Maps SDL key and scan codes to Windows virtual keys. VirtualKeyFromSdl tries the key code's
 * letter, digit and F1 to F12 ranges first. It then tries the scan code for the keypad digits and
 * the Japanese keyboard's keys, and last a linear search of a key-code table; 0 means no match.
 * IsExtendedSdlKey is a separate linear search of the scan codes a PC keyboard sends with the
 * extended prefix.
 */
#include "platform/display/sdl_keymap.h"

#include <SDL.h>

#include "platform/ui/winuser.h"

namespace display {

namespace {

// One row of the key-code table; several rows may share a vk, as Enter and keypad Enter both give
// VK_RETURN.
struct KeyPair {
  SDL_Keycode key;
  int vk;
};

// Keys whose SDL key code names them whatever the layout.
constexpr KeyPair kByKeycode[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_LSHIFT, VK_LSHIFT},
    {SDLK_RSHIFT, VK_RSHIFT},
    {SDLK_LCTRL, VK_LCONTROL},
    {SDLK_RCTRL, VK_RCONTROL},
    {SDLK_LALT, VK_LMENU},
    {SDLK_RALT, VK_RMENU},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_COLON, VK_OEM_1},
    {SDLK_AT, VK_OEM_3},
    {SDLK_CARET, VK_OEM_7},
};

// Keys whose make code has the extended prefix on a PC keyboard.
constexpr SDL_Scancode kExtended[] = {
    SDL_SCANCODE_INSERT,   SDL_SCANCODE_DELETE,    SDL_SCANCODE_HOME,         SDL_SCANCODE_END,
    SDL_SCANCODE_PAGEUP,   SDL_SCANCODE_PAGEDOWN,  SDL_SCANCODE_LEFT,         SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_UP,       SDL_SCANCODE_DOWN,      SDL_SCANCODE_RCTRL,        SDL_SCANCODE_RALT,
    SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_PRINTSCREEN,
    SDL_SCANCODE_LGUI,     SDL_SCANCODE_RGUI,      SDL_SCANCODE_APPLICATION,
};

// Keys told by position rather than key code. KP_1 to KP_9 map by offset, so SDL_SCANCODE_KP_4
// gives VK_NUMPAD1 + 3, which is VK_NUMPAD4. KP_0 is tested on its own because it lies outside
// that range.
int FromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return VK_NUMPAD1 + scancode - SDL_SCANCODE_KP_1;
  if (scancode == SDL_SCANCODE_KP_0) return VK_NUMPAD0;
  if (scancode == SDL_SCANCODE_INTERNATIONAL1) return VK_OEM_102;  // the Japanese "ro" key
  if (scancode == SDL_SCANCODE_INTERNATIONAL3) return VK_OEM_5;    // the yen key
  if (scancode == SDL_SCANCODE_INTERNATIONAL2) return VK_KANA;
  if (scancode == SDL_SCANCODE_INTERNATIONAL4) return VK_CONVERT;
  if (scancode == SDL_SCANCODE_INTERNATIONAL5) return VK_NONCONVERT;
  return 0;
}

}  // namespace

// Order matters: the letter, digit and function ranges are checked before the scan code is
// consulted, so a scan-code match only applies to other keys. SDLK_c gives 'A' + 2 = 'C' whether
// or not Shift is held, and SDLK_F5 gives VK_F1 + 4. Only F1 to F12 are covered.
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode) {
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return '0' + (sdlKeycode - SDLK_0);
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return VK_F1 + (sdlKeycode - SDLK_F1);
  int keypad = FromScancode(sdlScancode);
  if (keypad) return keypad;
  // The first matching row wins, so a key code listed twice would take its earlier row.
  for (const KeyPair& p : kByKeycode) {
    if (p.key == sdlKeycode) return p.vk;
  }
  return 0;
}

// Only the scan code is compared, so the flag follows the key's position, not the layout's key
// code.
bool IsExtendedSdlKey(int sdlScancode) {
  for (SDL_Scancode c : kExtended) {
    if (c == sdlScancode) return true;
  }
  return false;
}

}  // namespace display
