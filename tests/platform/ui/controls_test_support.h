// A parent window for control tests that records what its controls report.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"

namespace ctltest {

// One report from a control: the message, the notification code (high word
// of a WM_COMMAND wParam, NMHDR code of a WM_NOTIFY, low word of a scroll
// wParam), the id or position word, and the sender.
struct Report {
  UINT message;
  int code;
  int word;
  HWND from;
  int delta;  // NMUPDOWN iDelta
};

inline std::vector<Report>& Reports() {
  static std::vector<Report>* reports = new std::vector<Report>();
  return *reports;
}

// What the parent answers to WM_NOTIFY.
inline LRESULT& NotifyAnswer() {
  static LRESULT answer = 0;
  return answer;
}

inline LRESULT CALLBACK ParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_COMMAND:
      Reports().push_back({m, HIWORD(wp), LOWORD(wp), reinterpret_cast<HWND>(lp), 0});
      return 0;
    case WM_NOTIFY: {
      const NMHDR* nm = reinterpret_cast<const NMHDR*>(lp);
      int delta = nm->code == UDN_DELTAPOS ? reinterpret_cast<const NMUPDOWN*>(lp)->iDelta : 0;
      Reports().push_back({m, static_cast<int>(nm->code), static_cast<int>(nm->idFrom), nm->hwndFrom, delta});
      return NotifyAnswer();
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      Reports().push_back({m, LOWORD(wp), static_cast<short>(HIWORD(wp)), reinterpret_cast<HWND>(lp), 0});
      return 0;
    case WM_CONTEXTMENU:
      Reports().push_back({m, 0, 0, reinterpret_cast<HWND>(wp), 0});
      return 0;
    default:
      return DefWindowProcA(w, m, wp, lp);
  }
}

// Reports of one message kind with one code.
inline int CountReports(UINT message, int code) {
  int n = 0;
  for (const Report& r : Reports()) n += r.message == message && r.code == code;
  return n;
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    Reports().clear();
    NotifyAnswer() = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "CtlTestParent";
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, "CtlTestParent", "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override { harness::Reset(); }

  HWND Make(const char* cls, DWORD style, int x, int y, int cx, int cy, int id = 100, const char* text = "") {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  HWND parent_ = nullptr;
};

}  // namespace ctltest
