/*
 * Backs the window-system tests with a window class whose procedure appends every message it gets
 * to one process-wide log before default handling, plus helpers that filter that log and build
 * dialog templates in memory. MakeRecorder registers the class before each creation, so tests need
 * no setup call, but nothing here empties the log, so each test clears it itself.
 */
#include "tests/platform/ui/ui_test_support.h"

namespace uitest {

std::vector<Seen>& Log() {
  // Allocated once and never deleted, so the vector is never destroyed during static teardown.
  static std::vector<Seen>* log = new std::vector<Seen>();
  return *log;
}

namespace {

LRESULT CALLBACK RecorderProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // Logged before DefWindowProcA runs, so any message it sends in turn appears after this one.
  Log().push_back(Seen{w, m, wp, lp});
  return DefWindowProcA(w, m, wp, lp);
}

}  // namespace

void RegisterRecorder() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecorderProc;
  wc.lpszClassName = "Recorder";
  RegisterClassA(&wc);  // a second registration fails harmlessly
}

HWND MakeRecorder(HWND parent, DWORD style, int id) {
  RegisterRecorder();
  return CreateWindowExA(0, "Recorder", "rec", style, 10, 10, 200, 100, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

std::vector<Seen> Only(UINT message) {
  std::vector<Seen> out;
  for (auto& s : Log()) {
    if (s.message == message) out.push_back(s);
  }
  return out;
}

res::DialogItem Item(const char* cls, const char* text, uint32_t id, uint32_t style, int x, int y, int cx,
                     int cy) {
  res::DialogItem it;
  it.className = cls;
  it.text = text;
  it.id = id;
  // Callers pass only the control's own style bits; every item comes out as a visible child.
  it.style = style | WS_CHILD | WS_VISIBLE;
  it.x = static_cast<int16_t>(x);
  it.y = static_cast<int16_t>(y);
  it.cx = static_cast<int16_t>(cx);
  it.cy = static_cast<int16_t>(cy);
  return it;
}

std::vector<uint8_t> Template(const std::vector<res::DialogItem>& items, uint32_t style) {
  res::DialogTemplateData d;
  d.style = style;
  d.cx = 160;
  d.cy = 80;
  d.caption = "test";
  d.items = items;
  return res::EncodeDialog(d);
}

}  // namespace uitest
