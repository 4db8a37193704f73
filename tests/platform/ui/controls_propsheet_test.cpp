/*
 * Drives property sheets built from encoded dialog templates through tab clicks, buttons, keys,
 * scrolling and different screen sizes, and checks which pages get created and which notifications
 * each one sees. PageProc logs each page's init, notifications and destroy into the shared Events
 * list as "<page>:<event>", naming pages by the 1-based lParam that OpenSheet gives them.
 * SheetCallback records the sheet handle at PSCB_INITIALIZED. SetUp fills templates_ before each
 * test, and OpenSheet points every page at those bytes, so a test that rewrites templates_ must do
 * so before opening a sheet. Tests that change the host screen set it back to empty when they
 * finish.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/host_screen.h"
#include "platform/res/resource_formats.h"
#include "platform/ui/input_translation.h"
#include "tests/platform/ui/controls_test_support.h"

namespace {

// What the pages saw: "<page>:<event>".
std::vector<std::string>& Events() {
  // Built on the first call and never deleted, so the same list is shared by every test, which
  // clears it itself.
  static std::vector<std::string>* events = new std::vector<std::string>();
  return *events;
}

// DWLP_USER holds the page's lParam, stored at WM_INITDIALOG, so pages are named "1", "2" and so
// on in the order OpenSheet made them.
std::string PageName(HWND page) {
  return std::to_string(static_cast<int>(GetWindowLongPtrA(page, DWLP_USER)));
}

// A sheet the next PSN_APPLY destroys, as the session's end does when it
// comes inside a box the page's Apply opened.
HWND g_destroyOnApply = nullptr;

// Logs what each page receives. It answers every notification with a result of 0, so no page
// refuses a page change, an apply or a cancel.
INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      // For a property page, the WM_INITDIALOG lParam points to the page's PROPSHEETPAGEA, whose
      // lParam OpenSheet set to the page number.
      const auto* psp = reinterpret_cast<const PROPSHEETPAGEA*>(lp);
      SetWindowLongPtrA(page, DWLP_USER, psp->lParam);
      Events().push_back(PageName(page) + ":init");
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* nm = reinterpret_cast<const NMHDR*>(lp);
      const char* name = nm->code == PSN_SETACTIVE     ? "setactive"
                         : nm->code == PSN_KILLACTIVE  ? "killactive"
                         : nm->code == PSN_APPLY       ? "apply"
                         : nm->code == PSN_RESET       ? "reset"
                         : nm->code == PSN_QUERYCANCEL ? "querycancel"
                                                       : "other";
      Events().push_back(PageName(page) + ":" + name);
      // A dialog procedure returns its notification result through DWLP_MSGRESULT. Here 0 means
      // leaving the page is allowed, the apply succeeded, and cancelling may go ahead.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
      // PSN_APPLY is a negative int constant, so it is cast to compare with the UINT code.
      if (nm->code == static_cast<UINT>(PSN_APPLY) && g_destroyOnApply) {
        HWND sheet = g_destroyOnApply;
        // The global is cleared before the destroy, so only the first PSN_APPLY after it is set
        // destroys the sheet, and a later page's apply finds nothing to destroy.
        g_destroyOnApply = nullptr;
        DestroyWindow(sheet);
      }
      return TRUE;
    }
    case WM_DESTROY:
      Events().push_back(PageName(page) + ":destroy");
      return TRUE;
    default:
      return FALSE;
  }
}

// The sheet handle SheetCallback saw. SetUp resets it so each test sees only its own sheet.
HWND g_initialized = nullptr;

int CALLBACK SheetCallback(HWND sheet, UINT msg, LPARAM) {
  if (msg == PSCB_INITIALIZED) {
    g_initialized = sheet;
    // Removes the context-help button's extended style while the sheet is being initialized; the
    // first test checks that the bit is gone.
    SetWindowLongA(sheet, GWL_EXSTYLE, GetWindowLongA(sheet, GWL_EXSTYLE) & ~WS_EX_CONTEXTHELP);
  }
  return 0;
}

class PropertySheetTest : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Events().clear();
    g_initialized = nullptr;
    for (int i = 0; i < 2; ++i) {
      res::DialogTemplateData d;
      // The pages are child dialogs with one 50 x 12 edit control, id 1000. Only their captions
      // differ.
      d.style = WS_CHILD | WS_CAPTION | WS_DISABLED;
      d.cx = 200;
      d.cy = 100;
      d.caption = i == 0 ? "一般" : "詳細";
      res::DialogItem edit;
      edit.className = "EDIT";
      edit.id = 1000;
      edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
      edit.cx = 50;
      edit.cy = 12;
      d.items.push_back(edit);
      templates_[i] = res::EncodeDialog(d);
    }
  }

  // Page i uses template i % 2, so templates alternate when there are more than two pages, and
  // gets lParam i + 1. With PSH_MODELESS, PropertySheetA returns the sheet window, which the test
  // must destroy. PSP_DLGINDIRECT makes each page read its template from templates_.
  HWND OpenSheet(DWORD flags = PSH_MODELESS | PSH_USECALLBACK, int count = 2) {
    std::vector<HPROPSHEETPAGE> pages(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      PROPSHEETPAGEA psp{};
      psp.dwSize = sizeof psp;
      psp.dwFlags = PSP_DLGINDIRECT;
      psp.pResource = reinterpret_cast<LPCDLGTEMPLATE>(templates_[i % 2].data());
      psp.pfnDlgProc = PageProc;
      psp.lParam = i + 1;
      pages[static_cast<size_t>(i)] = CreatePropertySheetPageA(&psp);
    }
    PROPSHEETHEADERA h{};
    h.dwSize = sizeof h;
    h.dwFlags = flags;
    h.hwndParent = parent_;
    h.nPages = static_cast<UINT>(count);
    h.phpage = pages.data();
    h.pfnCallback = SheetCallback;
    return reinterpret_cast<HWND>(PropertySheetA(&h));
  }

  // Tab rectangles are in the tab control's client coordinates, so the click lands 4 pixels inside
  // the top-left corner of the given tab.
  void ClickTab(HWND sheet, int index) {
    HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    RECT rc{};
    SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
    harness::Click(tab, rc.left + 4, rc.top + 4);
  }

  std::vector<uint8_t> templates_[2];
};

// Only page 1 is made when the sheet opens. Choosing tab 1 deactivates page 1, then initializes
// and activates page 2, and hides page 1.
TEST_F(PropertySheetTest, SecondPageIsCreatedOnlyWhenItsTabIsChosen) {
  HWND sheet = OpenSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(g_initialized, sheet);
  EXPECT_EQ(GetWindowLongA(sheet, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"1:init", "1:setactive"}));
  HWND first = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  EXPECT_TRUE(IsChild(sheet, first));

  Events().clear();
  ClickTab(sheet, 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"1:killactive", "2:init", "2:setactive"}));
  HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 1);
  HWND second = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  EXPECT_NE(second, first);
  EXPECT_FALSE(IsWindowVisible(first));
  EXPECT_TRUE(IsWindowVisible(second));
  DestroyWindow(sheet);
}

// More tabs than one row holds wrap into rows inside the control; the
// pages sit below the last row and every tab can be clicked.
TEST_F(PropertySheetTest, ManyTabsWrapIntoRowsAboveThePage) {
  constexpr int kPages = 14;
  HWND sheet = OpenSheet(PSH_MODELESS | PSH_USECALLBACK, kPages);
  ASSERT_NE(sheet, nullptr);
  HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  RECT client{};
  GetClientRect(tab, &client);
  RECT first{}, last{};
  SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageA(tab, TCM_GETITEMRECT, kPages - 1, reinterpret_cast<LPARAM>(&last));
  EXPECT_GT(last.top, first.top);
  for (int i = 0; i < kPages; ++i) {
    RECT rc{};
    SendMessageA(tab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
    EXPECT_LE(rc.right, client.right) << i;
  }
  ClickTab(sheet, kPages - 1);
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), kPages - 1);
  HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  RECT pageRect{}, tabRect{};
  GetWindowRect(page, &pageRect);
  GetWindowRect(tab, &tabRect);
  // last.bottom is in the tab control's client coordinates. Adding the tab's screen top gives the
  // bottom of the last row on screen, which the page must not start above.
  EXPECT_GE(pageRect.top, tabRect.top + last.bottom);
  EXPECT_LE(pageRect.bottom, tabRect.bottom);
  DestroyWindow(sheet);
}

// A sheet larger than the work area is made to fit it with its buttons and
// every tab on the screen; scroll bars along the page area bring the far
// corner of a page into view.
TEST_F(PropertySheetTest, ASheetLargerThanTheWorkAreaFitsItAndScrollsItsPages) {
  // The work area is 30 pixels shorter than each screen. With 560 x 422 dialog-unit pages, an 800
  // x 600 screen needs both bars, 1280 x 700 only the vertical one, and 1600 x 1200 neither.
  const struct {
    int width, height;
    bool across, down;  // the scroll bars wanted
  } screens[] = {{800, 600, true, true}, {1280, 700, false, true}, {1600, 1200, false, false}};
  for (int i = 0; i < 2; ++i) {  // the size of the editor's largest pages
    res::DialogTemplateData d;
    d.style = WS_CHILD | WS_CAPTION | WS_DISABLED;
    d.cx = 560;
    d.cy = 422;
    d.caption = "ページ" + std::to_string(i);
    res::DialogItem edit;
    edit.className = "EDIT";
    edit.id = 1000;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // Puts the edit in the page's far bottom-right corner, so it can only be seen after scrolling
    // to both ends.
    edit.x = 500;
    edit.y = 404;
    edit.cx = 50;
    edit.cy = 12;
    d.items.push_back(edit);
    templates_[i] = res::EncodeDialog(d);
  }
  constexpr int kPages = 14;
  auto inside = [](const RECT& in, const RECT& r) {
    return in.left <= r.left && r.right <= in.right && in.top <= r.top && r.bottom <= in.bottom;
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    const RECT work{0, 0, screen.width, screen.height - 30};
    SetHostScreen({0, 0, screen.width, screen.height}, {work.left, work.top, work.right, work.bottom});
    HWND sheet = OpenSheet(PSH_MODELESS | PSH_USECALLBACK, kPages);
    ASSERT_NE(sheet, nullptr);
    RECT frame{};
    GetWindowRect(sheet, &frame);
    EXPECT_LE(frame.right - frame.left, work.right - work.left);
    EXPECT_LE(frame.bottom - frame.top, work.bottom - work.top);
    // Moves the sheet to the screen origin, which is also the work area's origin here, so the
    // containment checks below use screen coordinates.
    SetWindowPos(sheet, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(sheet, &client);
    // Converts the client rectangle's two corners to screen coordinates, to compare with the
    // buttons' window rectangles.
    MapWindowPoints(sheet, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
      RECT button{};
      GetWindowRect(GetDlgItem(sheet, id), &button);
      EXPECT_TRUE(inside(client, button) && inside(work, button)) << id;
    }
    ClickTab(sheet, kPages - 1);
    HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), kPages - 1);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND bars[2] = {};
    // Looks only at the sheet's direct children. A bar with SBS_VERT goes in slot 1, any other in
    // slot 0.
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassNameA(c, cls, sizeof cls);
      if (std::string(cls) == "ScrollBar") bars[(GetWindowLongA(c, GWL_STYLE) & SBS_VERT) ? 1 : 0] = c;
    }
    EXPECT_EQ(bars[0] != nullptr, screen.across);
    EXPECT_EQ(bars[1] != nullptr, screen.down);
    // SB_BOTTOM with the bar's handle as lParam asks the sheet to scroll that bar to its far end.
    if (bars[0]) SendMessageA(sheet, WM_HSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bars[0]));
    if (bars[1]) SendMessageA(sheet, WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bars[1]));
    RECT shown{}, far{};
    // The page's client rectangle in screen coordinates is the part of the page in view.
    GetClientRect(page, &shown);
    MapWindowPoints(page, nullptr, reinterpret_cast<POINT*>(&shown), 2);
    GetWindowRect(GetDlgItem(page, 1000), &far);
    EXPECT_TRUE(inside(shown, far)) << far.left << "," << far.top << " in " << shown.right << ","
                                    << shown.bottom;
    EXPECT_TRUE(inside(work, shown));
    DestroyWindow(sheet);
  }
  SetHostScreen({}, {});
}

// A sheet made to fit 800 x 600: its page moves under the vertical bar's
// thumb dragged (or released where no move went), under the wheel, and to
// bring a control the keys put the focus on into view.
TEST_F(PropertySheetTest, AFittedSheetsPageFollowsTheThumbTheWheelAndTheFocus) {
  // Both pages use one template, with edit 1000 near the top-left and edit 1001 in the far corner.
  // The id is chosen from the y coordinate.
  res::DialogTemplateData d;
  d.style = WS_CHILD | WS_CAPTION | WS_DISABLED;
  d.cx = 560;
  d.cy = 422;
  d.caption = "ページ";
  for (const POINT& at : {POINT{10, 10}, POINT{500, 404}}) {
    res::DialogItem edit;
    edit.className = "EDIT";
    edit.id = static_cast<uint32_t>(at.y == 10 ? 1000 : 1001);
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    edit.x = static_cast<int16_t>(at.x);
    edit.y = static_cast<int16_t>(at.y);
    edit.cx = 50;
    edit.cy = 12;
    d.items.push_back(edit);
  }
  templates_[0] = templates_[1] = res::EncodeDialog(d);
  SetHostScreen({0, 0, 800, 600}, {0, 0, 800, 570});
  auto inside = [](const RECT& in, const RECT& r) {
    return in.left <= r.left && r.right <= in.right && in.top <= r.top && r.bottom <= in.bottom;
  };
  const struct {
    const char* what;
    std::function<void(HWND bar, HWND page)> act;
  } cases[] = {
      {"the thumb dragged down",
       [](HWND bar, HWND) {
         // The position is 0, so the thumb sits just past the top arrow, and the press lands on
         // it.
         harness::MouseDown(bar, 8, kScrollBarSize + 2);
         harness::MoveMouse(bar, 8, kScrollBarSize + 40, MK_LBUTTON);
         harness::MoveMouse(bar, 8, kScrollBarSize + 80, MK_LBUTTON);
         harness::MouseUp(bar, 8, kScrollBarSize + 80);
       }},
      {"the thumb released lower where no move went",
       [](HWND bar, HWND) {
         // No mouse move comes between the press and the release, so the release point alone must
         // decide the new position.
         harness::MouseDown(bar, 8, kScrollBarSize + 2);
         harness::MouseUp(bar, 8, kScrollBarSize + 80);
       }},
      {"the wheel turned toward the user over the page",
       [](HWND, HWND page) {
         SetFocus(GetDlgItem(page, 1000));
         // A negative delta turns the wheel toward the user, which must scroll the page down.
         harness::TurnWheel(page, 100, 100, -WHEEL_DELTA);
       }},
      {"Tab to a control below the view",
       [](HWND, HWND page) {
         // As the editor's loop takes a key: the page, a modeless dialog of
         // its own, first.
         SetFocus(GetDlgItem(page, 1000));
         // Sends a Tab key down and key up through the input path, then pumps the queue, giving
         // the page's IsDialogMessageA the first look at each message.
         for (bool down : {true, false}) ui::DeliverKey(ui::KeyInput{VK_TAB, down});
         for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) {
           if (IsDialogMessageA(page, &m)) continue;
           TranslateMessage(&m);
           DispatchMessageA(&m);
         }
         EXPECT_EQ(GetFocus(), GetDlgItem(page, 1001));
       }},
  };
  // Each case opens a new two-page sheet on the 800 x 600 screen, whose vertical bar must exist
  // and start at position 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND sheet = OpenSheet(PSH_MODELESS | PSH_USECALLBACK, 2);
    ASSERT_NE(sheet, nullptr);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND bar = nullptr;
    for (HWND w = GetWindow(sheet, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassNameA(w, cls, sizeof cls);
      if (std::string(cls) == "ScrollBar" && (GetWindowLongA(w, GWL_STYLE) & SBS_VERT)) bar = w;
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetScrollPos(bar, SB_CTL), 0);
    RECT before{};
    GetWindowRect(GetDlgItem(page, 1000), &before);
    c.act(bar, page);
    harness::Pump();
    const int pos = GetScrollPos(bar, SB_CTL);
    EXPECT_GT(pos, 0) << "the page did not move";
    RECT after{};
    GetWindowRect(GetDlgItem(page, 1000), &after);
    // The page's controls must move up by exactly the bar's position, in pixels.
    EXPECT_EQ(after.top, before.top - pos) << "the controls do not follow the bar";
    // Only when the focus ended on the far edit must that edit also be fully in view.
    if (GetFocus() == GetDlgItem(page, 1001)) {
      RECT shown{}, far{};
      GetClientRect(page, &shown);
      MapWindowPoints(page, nullptr, reinterpret_cast<POINT*>(&shown), 2);
      GetWindowRect(GetDlgItem(page, 1001), &far);
      EXPECT_TRUE(inside(shown, far)) << "the focused control is not in view";
    }
    DestroyWindow(sheet);
  }
  SetHostScreen({}, {});
}

// OK deactivates and applies only page 1, because page 2 was never created. The sheet leaves no
// current page, but it stays a window.
TEST_F(PropertySheetTest, OkAppliesCreatedPagesAndLeavesNoCurrentPage) {
  HWND sheet = OpenSheet();
  Events().clear();
  SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"1:killactive", "1:apply"}));  // page 2 never made
  EXPECT_EQ(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0), 0);
  EXPECT_TRUE(IsWindow(sheet));  // the owner destroys a modeless sheet

  Events().clear();
  DestroyWindow(sheet);
  EXPECT_EQ(Events(), (std::vector<std::string>{"1:destroy"}));
}

// Apply starts disabled and is enabled by PSM_CHANGED. Pressing it deactivates the current page 2,
// applies pages 1 and 2 in order, disables Apply again and keeps page 2 current.
TEST_F(PropertySheetTest, ApplyFollowsChangedAndSendsNoSetActiveAfterwards) {
  HWND sheet = OpenSheet();
  ClickTab(sheet, 1);
  HWND apply = GetDlgItem(sheet, ID_APPLY_NOW);
  ASSERT_NE(apply, nullptr);
  EXPECT_FALSE(IsWindowEnabled(apply));
  HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
  EXPECT_TRUE(IsWindowEnabled(apply));
  Events().clear();
  harness::ClickControl(sheet, ID_APPLY_NOW);
  EXPECT_EQ(Events(), (std::vector<std::string>{"2:killactive", "1:apply", "2:apply"}));
  EXPECT_FALSE(IsWindowEnabled(apply));
  EXPECT_EQ(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0), reinterpret_cast<LRESULT>(page));

  Events().clear();
  DestroyWindow(sheet);
  EXPECT_EQ(Events().size(), 2u);  // both pages get WM_DESTROY
}

// The sheet destroyed under its own Apply, from a page's PSN_APPLY, with
// the Apply button's click still running: Apply stops there, and neither
// the sheet's state nor the button's is read after it went.
TEST_F(PropertySheetTest, ASheetDestroyedUnderItsOwnApplyStopsThere) {
  // Page 1's PSN_APPLY destroys the sheet. Page 2 gets no apply, and both pages then receive
  // WM_DESTROY, page 2 first.
  HWND sheet = OpenSheet();
  ClickTab(sheet, 1);
  HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
  Events().clear();
  g_destroyOnApply = sheet;
  harness::ClickControl(sheet, ID_APPLY_NOW);
  // Cleared in case no apply consumed it, so later tests do not destroy their own sheets.
  g_destroyOnApply = nullptr;
  EXPECT_FALSE(IsWindow(sheet));
  EXPECT_EQ(Events(), (std::vector<std::string>{"2:killactive", "1:apply", "2:destroy", "1:destroy"}));
}

TEST_F(PropertySheetTest, CancelResetsAndEndsTheSheet) {
  // PSH_USECALLBACK is not passed, so SheetCallback does not run for this sheet. PSH_NOAPPLYNOW
  // leaves it with no Apply button.
  HWND sheet = OpenSheet(PSH_MODELESS | PSH_NOAPPLYNOW);
  EXPECT_EQ(GetDlgItem(sheet, ID_APPLY_NOW), nullptr);
  Events().clear();
  harness::ClickControl(sheet, IDCANCEL);
  EXPECT_EQ(Events(), (std::vector<std::string>{"1:querycancel", "1:reset"}));
  EXPECT_EQ(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0), 0);
  DestroyWindow(sheet);
}

// A program's loop asks each page, as one of its modeless dialogs, first:
// Enter on a page control that does not want it presses the sheet's OK,
// Escape its Cancel.
TEST_F(PropertySheetTest, EnterAndEscapeOnAPageControlPressTheSheetsButtons) {
  const struct {
    WPARAM key;
    std::vector<std::string> events;
  } cases[] = {{VK_RETURN, {"1:killactive", "1:apply"}}, {VK_ESCAPE, {"1:querycancel", "1:reset"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    HWND sheet = OpenSheet();
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND edit = GetDlgItem(page, 1000);
    SetFocus(edit);
    Events().clear();
    // A key press addressed to the page's edit, handed straight to the page's IsDialogMessageA,
    // which must take it.
    MSG key{edit, WM_KEYDOWN, c.key, 0x00010001, 0, {0, 0}};
    EXPECT_TRUE(IsDialogMessageA(page, &key));
    // Runs the button press that the dialog message handling started, so the page events and the
    // cleared current page can be checked.
    harness::Pump();
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0), 0);
    DestroyWindow(sheet);
  }
}

}  // namespace
