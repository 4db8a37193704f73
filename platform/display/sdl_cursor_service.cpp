/*
 * Maps cursor handles to SDL system cursors, creating each SDL cursor on first use and caching it
 * by kind. A display count decides whether the cursor is shown. Load returns the resource number
 * itself as the handle. Set swaps the current cursor and hides it for null, Show moves the count,
 * and Release frees the cache.
 */
#include "platform/display/sdl_cursor_service.h"

#include <SDL.h>

namespace display {

namespace {

SDL_SystemCursor SystemCursorFor(HCURSOR cursor) {
  // The handle is read back as the number Load stored; any number not listed gives the arrow.
  switch (static_cast<int>(reinterpret_cast<uintptr_t>(cursor))) {
    case 32513:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514:
      return SDL_SYSTEM_CURSOR_WAIT;
    case 32515:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32646:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648:
      return SDL_SYSTEM_CURSOR_NO;
    case 32649:
      return SDL_SYSTEM_CURSOR_HAND;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

HCURSOR SdlCursorService::Load(HINSTANCE, LPCSTR name) {
  // Named (string) cursors are not loaded and all get the arrow's handle.
  if (name && IS_INTRESOURCE(name)) return reinterpret_cast<HCURSOR>(const_cast<LPSTR>(name));
  return reinterpret_cast<HCURSOR>(IDC_ARROW);
}

HCURSOR SdlCursorService::Set(HCURSOR cursor) {
  HCURSOR previous = current_;
  current_ = cursor;
  if (!cursor) {
    SDL_ShowCursor(SDL_DISABLE);
    return previous;
  }
  SDL_SystemCursor kind = SystemCursorFor(cursor);
  if (!cursors_[kind]) cursors_[kind] = SDL_CreateSystemCursor(kind);
  if (cursors_[kind]) SDL_SetCursor(static_cast<SDL_Cursor*>(cursors_[kind]));
  // A negative display count keeps the new cursor hidden.
  if (count_ >= 0) SDL_ShowCursor(SDL_ENABLE);
  return previous;
}

int SdlCursorService::Show(BOOL show) {
  count_ += show ? 1 : -1;
  SDL_ShowCursor(count_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return count_;
}

void SdlCursorService::Release() {
  for (void*& c : cursors_) {
    if (c) SDL_FreeCursor(static_cast<SDL_Cursor*>(c));
    c = nullptr;
  }
}

}  // namespace display
