// A property sheet with two pages, painted on each page and written as
// paint_property_sheet_1.png and paint_property_sheet_2.png.
#include <vector>

#include "platform/res/resource_formats.h"
#include "tests/platform/ui/paint_support.h"

namespace {

using painttest::PaintTest;

// Returns TRUE only for WM_INITDIALOG, since the comparison yields 1, so focus is placed by
// default; every other message returns FALSE and gets default dialog handling.
INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// WS_CHILD | WS_VISIBLE is always added, so callers pass only the class style; positions and sizes
// are in dialog units, narrowed to int16_t.
res::DialogItem Item(const char* cls, const char* text, uint32_t id, uint32_t style, int x, int y, int cx,
                     int cy) {
  res::DialogItem item;
  item.className = cls;
  item.text = text;
  item.id = id;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = static_cast<int16_t>(x);
  item.y = static_cast<int16_t>(y);
  item.cx = static_cast<int16_t>(cx);
  item.cy = static_cast<int16_t>(cy);
  return item;
}

class PaintPropertySheetTest : public PaintTest {
 protected:
  // The owner frame must exist before OpenSheet, which uses it as the sheet's parent. Both pages
  // share one style, size and font: a disabled child with a caption, with DS_SETFONT so the font
  // fields are used.
  void SetUp() override {
    PaintTest::SetUp();
    owner_ = MakeFrame("所有者", 200, 100);
    res::DialogTemplateData first;
    first.style = WS_CHILD | WS_CAPTION | WS_DISABLED | DS_SETFONT;
    first.cx = 200;
    first.cy = 110;
    first.caption = "一般";
    first.fontSize = 9;
    first.fontFace = "ＭＳ Ｐゴシック";
    first.items.push_back(Item("STATIC", "名前:", 1000, SS_LEFT, 7, 9, 30, 8));
    first.items.push_back(Item("EDIT", "勇者", 1001, WS_BORDER | WS_TABSTOP, 40, 7, 100, 12));
    first.items.push_back(Item("BUTTON", "仲間にする", 1002, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 26, 100, 10));
    // Starts as a copy of the first page's style, size and font, then gets its own caption and
    // items.
    res::DialogTemplateData second = first;
    second.caption = "詳細";
    second.items.clear();
    second.items.push_back(Item("BUTTON", "能力", 2000, BS_GROUPBOX, 7, 7, 186, 60));
    second.items.push_back(Item("LISTBOX", "", 2001, WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 14, 19, 80, 44));
    // The encoded bytes stay in templates_, because PSP_DLGINDIRECT pages point at them instead of
    // copying a resource.
    templates_[0] = res::EncodeDialog(first);
    templates_[1] = res::EncodeDialog(second);
  }

  // Call only after SetUp has filled templates_. PSH_MODELESS makes PropertySheetA return the
  // sheet window at once instead of running a modal loop.
  HWND OpenSheet() {
    HPROPSHEETPAGE pages[2];
    for (int i = 0; i < 2; ++i) {
      PROPSHEETPAGEA psp{};
      psp.dwSize = sizeof psp;
      psp.dwFlags = PSP_DLGINDIRECT;
      psp.pResource = reinterpret_cast<LPCDLGTEMPLATE>(templates_[i].data());
      psp.pfnDlgProc = PageProc;
      pages[i] = CreatePropertySheetPageA(&psp);
    }
    PROPSHEETHEADERA h{};
    h.dwSize = sizeof h;
    h.dwFlags = PSH_MODELESS;
    h.hwndParent = owner_;
    h.pszCaption = "キャラクターの設定";
    h.nPages = 2;
    h.phpage = pages;
    // In modeless mode the result is the sheet's window handle; the test asserts it is not null.
    return reinterpret_cast<HWND>(PropertySheetA(&h));
  }

  HWND owner_ = nullptr;
  std::vector<uint8_t> templates_[2];
};

TEST_F(PaintPropertySheetTest, BothPagesPaintInsideTheTabPanel) {
  HWND sheet = OpenSheet();
  ASSERT_NE(sheet, nullptr);
  HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  ASSERT_NE(tab, nullptr);
  HWND ok = GetDlgItem(sheet, IDOK);
  ASSERT_NE(ok, nullptr);

  PaintAll(sheet);
  ASSERT_TRUE(Snapshot(sheet, "paint_property_sheet_1.png"));
  HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  ASSERT_NE(page, nullptr);
  RECT pc{};
  GetClientRect(page, &pc);
  // The page shows the face colour and its controls; the edit is white.
  EXPECT_EQ(Pixel(page, pc.right - 2, pc.bottom - 2), GetSysColor(COLOR_BTNFACE));
  HWND edit = GetDlgItem(page, 1001);
  EXPECT_EQ(Pixel(edit, 2, 1), GetSysColor(COLOR_WINDOW));
  EXPECT_GT(Colours(page, pc), 3);
  // The panel's raised edge: highlight on its left side.
  RECT tc{};
  GetClientRect(tab, &tc);
  // The left column of the tab's client area carries the highlight and the right column the dark
  // shadow, the colours of a raised edge.
  EXPECT_EQ(Pixel(tab, 0, tc.bottom / 2), GetSysColor(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(Pixel(tab, tc.right - 1, tc.bottom / 2), GetSysColor(COLOR_3DDKSHADOW));
  RECT oc{};
  GetClientRect(ok, &oc);
  // Four pixels in from the OK button's left side lies past its bevel, on the face.
  EXPECT_EQ(Pixel(ok, 4, oc.bottom / 2), GetSysColor(COLOR_BTNFACE));

  // Selecting index 1 brings up the second page as a different window, which the next assertion
  // checks.
  SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
  PaintAll(sheet);
  ASSERT_TRUE(Snapshot(sheet, "paint_property_sheet_2.png"));
  HWND second = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  ASSERT_NE(second, page);
  HWND list = GetDlgItem(second, 2001);
  ASSERT_NE(list, nullptr);
  // The empty list box and its scroll bar, whose arrows are greyed.
  EXPECT_EQ(Pixel(list, 3, 3), GetSysColor(COLOR_WINDOW));
  RECT lc{};
  GetClientRect(list, &lc);
  // The client rectangle leaves out the WS_VSCROLL bar, so x = lc.right + 8 lands on the scroll
  // bar; Pixel reads the top-level surface and so can reach it.
  EXPECT_EQ(Pixel(list, lc.right + 8, 7), GetSysColor(COLOR_GRAYTEXT));
}

}  // namespace
