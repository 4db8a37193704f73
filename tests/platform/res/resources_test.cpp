/*
 * Checks that resources compiled from the sample script load through the Win32-style calls.
 * Dialogs are built by id, and also from a copy of the template whose bytes are compared with a
 * block built by hand. Menus, accelerators, string tables (also read straight from the program
 * file), the framework's dialog templates and icons are checked too, along with how icons are
 * sized, shared, destroyed and attached to window classes and windows. Each fixture test resets
 * the harness before and after, and the last test feeds damaged blocks to the dialog decoder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/res/resource_formats.h"
#include "platform/ui/harness.h"
#include "platform/ui/icon_table.h"
#include "tests/platform/res/sample_ids.h"

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps windows and state from one test out of the next.
  void SetUp() override { harness::Reset(); }
  void TearDown() override { harness::Reset(); }
};

// Returns TRUE only for WM_INITDIALOG and handles nothing else, so only the template shapes the
// dialog.
INT_PTR CALLBACK QuietDlgProc(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG ? TRUE : FALSE; }

std::string ClassOf(HWND w) {
  char name[64] = "";
  GetClassNameA(w, name, sizeof name);
  return name;
}

TEST_F(ResourcesTest, DialogFromTheScriptCreatesItsControls) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), RT_DIALOG);
  ASSERT_NE(r, nullptr);
  EXPECT_GT(SizeofResource(nullptr, r), 0u);
  HWND d = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), nullptr, QuietDlgProc, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(harness::WindowText(d), "サンプル");
  EXPECT_EQ(harness::ControlText(d, IDOK), "OK");
  EXPECT_EQ(harness::ControlText(d, IDCANCEL), "ｷｬﾝｾﾙ");
  EXPECT_EQ(ClassOf(GetDlgItem(d, 1002)), "msctls_trackbar32");
  // Control 1003 is the check box, whose style in the template has no WS_TABSTOP, while the edit
  // box IDC_NAME has it.
  EXPECT_FALSE(GetWindowLongA(GetDlgItem(d, 1003), GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(d, IDC_NAME), GWL_STYLE) & WS_TABSTOP);
  RECT rc;
  GetClientRect(d, &rc);
  // The template's 200×100 dialog units become 350×150 pixels, which means base units 7 pixels
  // wide and 12 high (width / 4, height / 8).
  EXPECT_EQ(rc.right, 200 * 7 / 4);
  EXPECT_EQ(rc.bottom, 100 * 12 / 8);
  DestroyWindow(d);
}

// Little-endian bytes of a resource block, built by hand.
class Block {
 public:
  // Each writer appends little-endian bytes through Put and returns the block, so calls chain.
  Block& U8(uint8_t v) { return Put(v, 1); }
  Block& U16(uint16_t v) { return Put(v, 2); }
  Block& I16(int16_t v) { return Put(static_cast<uint16_t>(v), 2); }
  Block& U32(uint32_t v) { return Put(v, 4); }
  Block& Raw(const char* s) {
    bytes_.append(s);
    return *this;
  }
  // A text is a 16-bit byte count followed by the bytes, with no terminator.
  Block& Text(const std::string& s) {
    U16(static_cast<uint16_t>(s.size()));
    bytes_ += s;
    return *this;
  }
  // Fills in the total size at its place after the magic.
  std::string Done() {
    std::string out = bytes_;
    // Writes the final length, little-endian, into bytes 4..7, where the U32(0) after the 4-byte
    // magic was placed; a 300-byte block gets 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((out.size() >> (8 * i)) & 0xFF);
    return out;
  }

 private:
  Block& Put(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_ += static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
  std::string bytes_;
};

// The sample dialog as the documented layout stores it; styles are the Win32
// numbers, written out so a wrong constant in our headers shows.
std::string SampleDialogBytes() {
  constexpr uint32_t kChild = 0x40000000, kVisible = 0x10000000, kGroup = 0x00020000, kTabStop = 0x00010000;
  constexpr uint32_t kBorder = 0x00800000;
  Block b;
  b.Raw("CVDT").U32(0);
  b.U32(0x80000000 | 0x00C00000 | 0x00080000 | 0x80 | 0x40).U32(0);  // popup, caption, system menu, modal, font
  // The dialog's rectangle in dialog units; 200 and 100 are the size the first test converts to
  // pixels.
  b.I16(10).I16(20).I16(200).I16(100);
  b.U16(9).U16(400).U8(0).U8(0x80);
  b.Text("").Text("").Text("\x83\x54\x83\x93\x83\x76\x83\x8B");  // no menu, no class, "サンプル"
  b.Text("\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E");  // "ＭＳ Ｐゴシック"
  // The item count, which must match the six item calls below.
  b.U16(6);
  auto item = [&](uint32_t style, int16_t x, int16_t y, int16_t cx, int16_t cy, uint32_t id, const char* cls,
                  const std::string& text) {
    // Each item is its style with child and visible added, a zero extended style, its rectangle, a
    // 32-bit id, then class and text.
    b.U32(kChild | kVisible | style).U32(0).I16(x).I16(y).I16(cx).I16(cy).U32(id).Text(cls).Text(text);
  };
  item(kGroup, 7, 9, 30, 8, 0xFFFFFFFF, "STATIC", "\x96\xBC\x91\x4F");  // "名前"
  item(kBorder | kTabStop | 0x80, 40, 7, 100, 12, 1001, "EDIT", "");    // auto horizontal scroll
  item(kTabStop | 0x1, 7, 30, 100, 15, 1002, "msctls_trackbar32", "");  // automatic ticks
  item(0x3, 7, 50, 60, 10, 1003, "BUTTON", "\x97\x4C\x8C\xF8");          // auto check box, "有効"
  item(kTabStop | 0x1, 90, 80, 50, 14, 1, "BUTTON", "OK");                 // default push button
  item(kTabStop, 143, 80, 50, 14, 2, "BUTTON", "\xB7\xAC\xDD\xBE\xD9");     // "ｷｬﾝｾﾙ"
  return b.Done();
}

// The compiled template holds the script's values in the documented layout,
// and a copy of it builds the same dialog.
TEST_F(ResourcesTest, CopiedTemplateWorksWithCreateDialogIndirect) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), RT_DIALOG);
  ASSERT_NE(r, nullptr);
  DWORD size = SizeofResource(nullptr, r);
  std::vector<unsigned char> copy(size);
  std::memcpy(copy.data(), LockResource(LoadResource(nullptr, r)), size);
  // The compiled resource must equal the hand-built layout byte for byte.
  EXPECT_EQ(std::string(copy.begin(), copy.end()), SampleDialogBytes());
  // The dialog is built from the copy, not from the resource memory.
  HWND d = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), nullptr,
                                      QuietDlgProc, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_NE(GetDlgItem(d, IDC_NAME), nullptr);
  EXPECT_EQ(harness::ControlText(d, 1003), "\x97\x4C\x8C\xF8");
  DestroyWindow(d);
}

TEST_F(ResourcesTest, MenuFromTheScriptLoads) {
  HMENU m = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_SAMPLE));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetMenuItemCount(m), 2);
  HMENU edit = GetSubMenu(m, 0);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetMenuItemCount(edit), 3);
  char text[64];
  GetMenuStringA(edit, 40027, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "切り取り\tCtrl+X");
  // A lookup by command on the top menu finds 40025 inside its submenu.
  EXPECT_TRUE(GetMenuState(m, 40025, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(edit, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(m, 1), 40090u);
  // Deleting through the top menu removes the item from the submenu, which drops its count from 3
  // to 2.
  EXPECT_TRUE(DeleteMenu(m, 40027, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(edit), 2);
  DestroyMenu(m);
}

TEST_F(ResourcesTest, AcceleratorsFromTheScriptLoad) {
  HACCEL a = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDA_SAMPLE));
  ASSERT_NE(a, nullptr);
  ACCEL e[4];
  // Returns the 3 entries copied, not the buffer's capacity of 4.
  ASSERT_EQ(CopyAcceleratorTableA(a, e, 4), 3);
  EXPECT_EQ(e[0].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(e[0].key, 'X');
  EXPECT_EQ(e[0].cmd, 40030);
  EXPECT_EQ(e[1].key, VK_DELETE);
  EXPECT_EQ(e[2].fVirt, 0);
  EXPECT_EQ(e[2].key, 3);  // "^C": Ctrl+C as a character
  DestroyAcceleratorTable(a);
}

TEST_F(ResourcesTest, StringTableLoadsAndCutsAtTheBuffer) {
  char buf[64];
  // The result is the length in bytes without the terminator: 20 for ten double-byte characters.
  EXPECT_EQ(LoadStringA(nullptr, IDS_TITLE, buf, sizeof buf), 20);
  EXPECT_STREQ(buf, "戦略シミュレーション");
  // A 6-byte buffer leaves room for 5 bytes, but the third character would be split, so only 4
  // bytes (two characters) are kept.
  EXPECT_EQ(LoadStringA(nullptr, IDS_TITLE, buf, 6), 4);  // 5 bytes fit, but not half a character
  EXPECT_STREQ(buf, "戦略");
  // The escapes \" and \n in the script become single characters, 9 bytes in all.
  EXPECT_EQ(LoadStringA(nullptr, 8, buf, sizeof buf), 9);
  EXPECT_STREQ(buf, "say \"hi\"\n");
  // A missing id gives 0 and leaves the buffer empty.
  EXPECT_EQ(LoadStringA(nullptr, 999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(ResourcesTest, StringTableIsReadableFromTheProgramFileAsData) {
  std::string text;
  // Reads the table from the executable's file through /proc/self/exe; a missing id or a missing
  // file gives false.
  ASSERT_TRUE(res::LoadStringFromProgramFile("/proc/self/exe", IDS_TITLE, text));
  EXPECT_EQ(text, "戦略シミュレーション");
  EXPECT_FALSE(res::LoadStringFromProgramFile("/proc/self/exe", 999, text));
  EXPECT_FALSE(res::LoadStringFromProgramFile("/nonexistent/program", IDS_TITLE, text));
}

TEST_F(ResourcesTest, TheFrameworkTemplatesExist) {
  struct Case {
    int id;
    const char* caption;
    std::vector<int> controls;
  } cases[] = {{122, "値の入力", {1077, 1078, 1006, 1007}},
               {164, "テキストの入力", {1075, 1077, 1006, 1007}},
               {213, "一覧", {1075}}};
  for (const Case& c : cases) {
    HWND d = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(c.id), nullptr, QuietDlgProc, 0);
    ASSERT_NE(d, nullptr) << c.id;
    EXPECT_EQ(harness::WindowText(d), c.caption);
    for (int id : c.controls) EXPECT_NE(GetDlgItem(d, id), nullptr) << c.id << " " << id;
    DestroyWindow(d);
  }
}

// The pixel of an icon at (x, y), 0xAARRGGBB; 1 for a dead icon or a point outside.
uint32_t IconPixel(HICON icon, int x, int y) {
  auto image = ui::IconTable::Get().Find(icon);
  // 1 has alpha 0, so it differs from every corner colour expected below.
  if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return 1;
  // Pixels are stored row by row: (x, y) is at y * width + x.
  return image->pixels[static_cast<size_t>(y) * image->width + x];
}

SIZE IconSize(HICON icon) {
  auto image = ui::IconTable::Get().Find(icon);
  return image ? SIZE{image->width, image->height} : SIZE{0, 0};
}

TEST_F(ResourcesTest, IconsComeFromTheScriptsPicturesAtTheAskedSize) {
  // kClearWhite has alpha 0x80, which shows that partial transparency survives loading.
  constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kClearWhite = 0x80FFFFFF;
  constexpr uint32_t kYellow = 0xFFFFFF00, kCyan = 0xFF00FFFF, kMagenta = 0xFFFF00FF, kBlack = 0xFF000000;
  struct Case {
    const char* what;
    HICON icon;
    SIZE size;
    uint32_t corners[4];  // top left, top right, bottom left, bottom right
  } cases[] = {
      {"LoadIconA png",
       LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE)),
       {32, 32},
       {kRed, kGreen, kBlue, kClearWhite}},
      {"own size png",
       static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE), IMAGE_ICON, 0, 0, 0)),
       {4, 4},
       {kRed, kGreen, kBlue, kClearWhite}},
      {"small bmp",
       static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE_BMP), IMAGE_ICON, 16, 16, 0)),
       {16, 16},
       {kYellow, kCyan, kMagenta, kBlack}},
      {"LoadIconA bmp",
       LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE_BMP)),
       {32, 32},
       {kYellow, kCyan, kMagenta, kBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.icon, nullptr);
    SIZE size = IconSize(c.icon);
    EXPECT_EQ(size.cx, c.size.cx);
    EXPECT_EQ(size.cy, c.size.cy);
    EXPECT_EQ(IconPixel(c.icon, 0, 0), c.corners[0]);
    EXPECT_EQ(IconPixel(c.icon, size.cx - 1, 0), c.corners[1]);
    EXPECT_EQ(IconPixel(c.icon, 0, size.cy - 1), c.corners[2]);
    EXPECT_EQ(IconPixel(c.icon, size.cx - 1, size.cy - 1), c.corners[3]);
  }
}

TEST_F(ResourcesTest, SharedIconsAreMadeOnceAndOthersCanBeDestroyed) {
  HICON shared = LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE));
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE)), shared);
  // Destroying a shared icon reports success, but the icon stays in the table for later loads.
  EXPECT_TRUE(DestroyIcon(shared));
  EXPECT_NE(ui::IconTable::Get().Find(shared), nullptr);  // shared icons stay

  // Without LR_SHARED a new icon is made, so destroying it removes it, and a second destroy fails.
  HICON own = static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE), IMAGE_ICON, 32, 32, 0));
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_TRUE(DestroyIcon(own));
  EXPECT_EQ(ui::IconTable::Get().Find(own), nullptr);
  EXPECT_FALSE(DestroyIcon(own));

  SetLastError(0);
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
  EXPECT_EQ(GetLastError(), 1814u);  // ERROR_RESOURCE_NAME_NOT_FOUND
  // An unsupported image type gives null.
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE), 7, 0, 0, 0), nullptr);
}

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

TEST_F(ResourcesTest, ClassAndWindowIconsReachTheWindow) {
  HICON large = LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE));
  HICON small = static_cast<HICON>(
      LoadImageA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE_BMP), IMAGE_ICON, 16, 16, LR_SHARED));
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PlainProc;
  wc.hIcon = large;
  wc.hIconSm = small;
  wc.lpszClassName = "IconTestFrame";
  ASSERT_NE(RegisterClassExA(&wc), 0);
  HWND w = CreateWindowExA(0, "IconTestFrame", "icons", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(w, GCLP_HICON)), large);
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(w, GCLP_HICONSM)), small);
  // The window has no big icon of its own yet, so WM_GETICON returns 0 even though WindowIcon
  // falls back to the class icon.
  EXPECT_EQ(SendMessageA(w, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_EQ(ui::WindowIcon(w), large);  // the class icon until the window has its own

  HICON own = LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_SAMPLE_BMP));
  // WM_SETICON returns the icon it replaces, 0 here because none was set.
  EXPECT_EQ(SendMessageA(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
  EXPECT_EQ(SendMessageA(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(own)), 0);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_SMALL, 0)), small);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_BIG, 0)), own);
  EXPECT_EQ(ui::WindowIcon(w), own);
  EXPECT_EQ(IconPixel(ui::WindowIcon(w), 0, 0), 0xFFFFFF00u);  // the BMP picture's top-left yellow
  // Setting the big icon to 0 returns the one removed, and the window falls back to the class
  // icon.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(w, WM_SETICON, ICON_BIG, 0)), own);
  EXPECT_EQ(ui::WindowIcon(w), large);
  DestroyWindow(w);
  UnregisterClassA("IconTestFrame", nullptr);
}

TEST(ResourceFormatsTest, DamagedBlocksAreRefused) {
  res::DialogTemplateData d;
  d.caption = "x";
  res::DialogItem it;
  it.className = "BUTTON";
  d.items.push_back(it);
  // Encoding and then decoding must succeed before the damaged copies mean anything.
  std::vector<uint8_t> good = res::EncodeDialog(d);
  res::DialogTemplateData out;
  ASSERT_TRUE(res::DecodeDialog(good.data(), good.size(), out));
  // Dropping the last 3 bytes cuts into the one item.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  EXPECT_FALSE(res::DecodeDialog(truncated.data(), truncated.size(), out));
  std::vector<uint8_t> countPastEnd = good;
  // Counted from the end, the one item takes style 4, extended style 4, rectangle 8, id 4,
  // "BUTTON" with its 2-byte length (8) and an empty text (2); the 2-byte count sits just before
  // those bytes, and 9 claims more items than remain.
  size_t countAt = good.size() - (4 + 4 + 8 + 4 + 2 + 6 + 2 + 0) - 2;  // the item count before the one item
  countPastEnd[countAt] = 9;
  EXPECT_FALSE(res::DecodeDialog(countPastEnd.data(), countPastEnd.size(), out));
  std::vector<uint8_t> wrongMagic = good;
  // Changing the first magic byte must be enough for the block to be refused.
  wrongMagic[0] = 'X';
  EXPECT_FALSE(res::DecodeDialog(wrongMagic.data(), wrongMagic.size(), out));
}

}  // namespace
