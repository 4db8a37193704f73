#include <string>

#include "tests/platform/ui/controls_test_support.h"

using ctltest::CountReports;
using ctltest::Reports;

namespace {

class EditTest : public ctltest::ControlTest {
 protected:
  HWND MakeEdit(DWORD style = ES_AUTOHSCROLL) { return Make(WC_EDITA, style, 10, 10, 120, 20); }
  static std::string Text(HWND edit) {
    char buffer[256] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
  }
  static void Type(HWND edit, const std::string& bytes) {
    for (unsigned char c : bytes) SendMessageA(edit, WM_CHAR, c, 1);
  }
  static std::pair<DWORD, DWORD> Sel(HWND edit) {
    DWORD s = 0, e = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {s, e};
  }
};

// The text the parent could read while each notification arrived.
std::vector<std::string>& SeenTexts() {
  static std::vector<std::string> texts;
  return texts;
}

LRESULT CALLBACK ReadingParent(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND && (HIWORD(wp) == EN_UPDATE || HIWORD(wp) == EN_CHANGE)) {
    char buffer[64] = {};
    GetWindowTextA(reinterpret_cast<HWND>(lp), buffer, sizeof buffer);
    SeenTexts().push_back(std::to_string(HIWORD(wp)) + ":" + buffer);
  }
  return ctltest::ParentProc(w, m, wp, lp);
}

TEST_F(EditTest, SetWindowTextSendsOneUpdateAndOneChangeWithTheNewTextReadable) {
  SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReadingParent));
  SeenTexts().clear();
  HWND edit = MakeEdit();
  Reports().clear();
  SeenTexts().clear();

  SetWindowTextA(edit, "新しい");

  EXPECT_EQ(CountReports(WM_COMMAND, EN_UPDATE), 1);
  EXPECT_EQ(CountReports(WM_COMMAND, EN_CHANGE), 1);
  ASSERT_EQ(SeenTexts().size(), 2u);
  EXPECT_EQ(SeenTexts()[0], std::to_string(EN_UPDATE) + ":新しい");
  EXPECT_EQ(SeenTexts()[1], std::to_string(EN_CHANGE) + ":新しい");
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{0}, DWORD{0}));
}

TEST_F(EditTest, TypedDoubleByteCharactersAreNeverSplitByTheLimit) {
  HWND edit = MakeEdit();
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  Type(edit, "a");
  Type(edit, "あ");  // 82 A0: fits exactly
  EXPECT_EQ(Text(edit), "aあ");
  Reports().clear();

  Type(edit, "い");  // two more bytes would pass the limit: refused whole
  EXPECT_EQ(Text(edit), "aあ");
  EXPECT_EQ(CountReports(WM_COMMAND, EN_MAXTEXT), 1);
  EXPECT_EQ(CountReports(WM_COMMAND, EN_CHANGE), 0);

  SendMessageA(edit, EM_LIMITTEXT, 4, 0);
  Type(edit, "b");
  EXPECT_EQ(Text(edit), "aあb");
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{4}, DWORD{4}));
}

TEST_F(EditTest, PastedTextIsCutAtACharacterBoundaryUnderTheLimit) {
  HWND edit = MakeEdit();
  SetWindowTextA(edit, "あいう");
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, 0x03, 1);  // Ctrl+C
  SetWindowTextA(edit, "");
  SendMessageA(edit, EM_LIMITTEXT, 5, 0);
  SendMessageA(edit, WM_CHAR, 0x16, 1);  // Ctrl+V
  EXPECT_EQ(Text(edit), "あい");
}

TEST_F(EditTest, BackspaceAndArrowsMoveByWholeCharactersInBytes) {
  HWND edit = MakeEdit();
  SetWindowTextA(edit, "aあb");
  SendMessageA(edit, EM_SETSEL, 4, 4);
  SendMessageA(edit, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{3}, DWORD{3}));
  SendMessageA(edit, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{1}, DWORD{1}));
  SendMessageA(edit, EM_SETSEL, 3, 3);
  SendMessageA(edit, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(Text(edit), "ab");
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{1}, DWORD{1}));
}

TEST_F(EditTest, MultiLineCountsCrLfLinesAndEnterBreaksTheLine) {
  HWND edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
  SetWindowTextA(edit, "ab\r\ncde\r\n");
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 1, 0), 4);
  EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 5, 0), 3);
  char line[8] = {};
  *reinterpret_cast<WORD*>(line) = sizeof line;
  EXPECT_EQ(SendMessageA(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
  EXPECT_EQ(std::string(line, 3), "cde");
  SendMessageA(edit, EM_SETSEL, 1, 1);
  SendMessageA(edit, WM_CHAR, '\r', 1);
  EXPECT_EQ(Text(edit), "a\r\nb\r\ncde\r\n");
  SendMessageA(edit, WM_CHAR, VK_BACK, 1);  // the line break goes as one
  EXPECT_EQ(Text(edit), "ab\r\ncde\r\n");
}

TEST_F(EditTest, ReadOnlyAndNumberStylesFilterTyping) {
  HWND number = MakeEdit(ES_NUMBER);
  Type(number, "1a2");
  EXPECT_EQ(Text(number), "12");
  SendMessageA(number, EM_SETREADONLY, TRUE, 0);
  Type(number, "3");
  EXPECT_EQ(Text(number), "12");
  EXPECT_NE(GetWindowLongA(number, GWL_STYLE) & ES_READONLY, 0);
}

TEST_F(EditTest, FocusChangesAreReported) {
  HWND edit = MakeEdit();
  HWND other = MakeEdit();
  SetFocus(edit);
  SetFocus(other);
  EXPECT_GE(CountReports(WM_COMMAND, EN_SETFOCUS), 1);
  EXPECT_EQ(CountReports(WM_COMMAND, EN_KILLFOCUS), 1);
}

}  // namespace
