#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/res/resource_formats.h"
#include "platform/ui/harness.h"
#include "tests/platform/res/sample_ids.h"

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::Reset(); }
  void TearDown() override { harness::Reset(); }
};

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
  EXPECT_FALSE(GetWindowLongA(GetDlgItem(d, 1003), GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(d, IDC_NAME), GWL_STYLE) & WS_TABSTOP);
  RECT rc;
  GetClientRect(d, &rc);
  EXPECT_EQ(rc.right, 200 * 7 / 4);
  EXPECT_EQ(rc.bottom, 100 * 12 / 8);
  DestroyWindow(d);
}

TEST_F(ResourcesTest, CopiedTemplateWorksWithCreateDialogIndirect) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), RT_DIALOG);
  DWORD size = SizeofResource(nullptr, r);
  std::vector<unsigned char> copy(size);
  std::memcpy(copy.data(), LockResource(LoadResource(nullptr, r)), size);
  HWND d = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), nullptr,
                                      QuietDlgProc, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_NE(GetDlgItem(d, IDC_NAME), nullptr);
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
  EXPECT_TRUE(GetMenuState(m, 40025, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(edit, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(m, 1), 40090u);
  EXPECT_TRUE(DeleteMenu(m, 40027, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(edit), 2);
  DestroyMenu(m);
}

TEST_F(ResourcesTest, AcceleratorsFromTheScriptLoad) {
  HACCEL a = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDA_SAMPLE));
  ASSERT_NE(a, nullptr);
  ACCEL e[4];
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
  EXPECT_EQ(LoadStringA(nullptr, IDS_TITLE, buf, sizeof buf), 20);
  EXPECT_STREQ(buf, "戦略シミュレーション");
  EXPECT_EQ(LoadStringA(nullptr, IDS_TITLE, buf, 6), 4);  // 5 bytes fit, but not half a character
  EXPECT_STREQ(buf, "戦略");
  EXPECT_EQ(LoadStringA(nullptr, 8, buf, sizeof buf), 9);
  EXPECT_STREQ(buf, "say \"hi\"\n");
  EXPECT_EQ(LoadStringA(nullptr, 999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(ResourcesTest, StringTableIsReadableFromTheProgramFileAsData) {
  std::string text;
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

TEST(ResourceFormatsTest, DamagedBlocksAreRefused) {
  res::DialogTemplateData d;
  d.caption = "x";
  res::DialogItem it;
  it.className = "BUTTON";
  d.items.push_back(it);
  std::vector<uint8_t> good = res::EncodeDialog(d);
  res::DialogTemplateData out;
  ASSERT_TRUE(res::DecodeDialog(good.data(), good.size(), out));
  std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  EXPECT_FALSE(res::DecodeDialog(truncated.data(), truncated.size(), out));
  std::vector<uint8_t> countPastEnd = good;
  size_t countAt = good.size() - (4 + 4 + 8 + 4 + 2 + 6 + 2 + 0) - 2;  // the item count before the one item
  countPastEnd[countAt] = 9;
  EXPECT_FALSE(res::DecodeDialog(countPastEnd.data(), countPastEnd.size(), out));
  std::vector<uint8_t> wrongMagic = good;
  wrongMagic[0] = 'X';
  EXPECT_FALSE(res::DecodeDialog(wrongMagic.data(), wrongMagic.size(), out));
}

}  // namespace
