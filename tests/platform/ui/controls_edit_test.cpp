/*
 * Checks the edit control's byte-based text and its scrolling. It covers notifications on set
 * text, limits that never split a double-byte character, and caret and Backspace moving by whole
 * characters. It also covers CR LF, lone LF and lone CR as line breaks, style filters, focus
 * reports, and how the view follows the caret. EditTest's helpers read text and selection and feed
 * bytes as WM_CHAR, and ReadingParent logs the text seen at each EN_UPDATE and EN_CHANGE.
 * EditPaintTest counts colours in row rectangles to see which lines are drawn.
 */
#include <string>

#include "tests/platform/ui/controls_test_support.h"
#include "tests/platform/ui/paint_support.h"

using ctltest::CountReports;
using ctltest::Reports;

namespace {

class EditTest : public ctltest::ControlTest {
 protected:
  // ES_AUTOHSCROLL lets single-line text scroll sideways past the 120-pixel width.
  HWND MakeEdit(DWORD style = ES_AUTOHSCROLL) { return Make(WC_EDITA, style, 10, 10, 120, 20); }
  // At most 255 bytes are read; longer text is cut.
  static std::string Text(HWND edit) {
    char buffer[256] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
  }
  static void Type(HWND edit, const std::string& bytes) {
    // Each byte is its own WM_CHAR, so a double-byte character arrives as two messages, lead byte
    // first. lParam 1 is a repeat count of one.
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
  // It is static, so entries live across the handler and the test; each test must clear it.
  static std::vector<std::string> texts;
  return texts;
}

// Logs the notification code, a colon and the edit's current text, then passes every message on to
// ParentProc so the usual report log still fills.
LRESULT CALLBACK ReadingParent(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND && (HIWORD(wp) == EN_UPDATE || HIWORD(wp) == EN_CHANGE)) {
    char buffer[64] = {};
    GetWindowTextA(reinterpret_cast<HWND>(lp), buffer, sizeof buffer);
    SeenTexts().push_back(std::to_string(HIWORD(wp)) + ":" + buffer);
  }
  return ctltest::ParentProc(w, m, wp, lp);
}

TEST_F(EditTest, SetWindowTextSendsOneUpdateAndOneChangeWithTheNewTextReadable) {
  // The procedure is swapped before the edit is made, and both logs are cleared after Make, so
  // only SetWindowTextA is counted.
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
  // Setting text leaves the caret at byte 0.
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{0}, DWORD{0}));
}

TEST_F(EditTest, TypedDoubleByteCharactersAreNeverSplitByTheLimit) {
  HWND edit = MakeEdit();
  // With a limit of 3 bytes, "a" takes one and the double-byte character the other two.
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  Type(edit, "a");
  Type(edit, "あ");  // 82 A0: fits exactly
  EXPECT_EQ(Text(edit), "aあ");
  Reports().clear();

  Type(edit, "い");  // two more bytes would pass the limit: refused whole
  EXPECT_EQ(Text(edit), "aあ");
  EXPECT_EQ(CountReports(WM_COMMAND, EN_MAXTEXT), 1);
  // The refusal reports EN_MAXTEXT and no change.
  EXPECT_EQ(CountReports(WM_COMMAND, EN_CHANGE), 0);

  // Raising the limit to 4 leaves room for one more byte; the caret ends at byte 4, after a, the
  // double-byte character and b.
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
  // The copied six bytes (three double-byte characters) meet a limit of 5, so only two whole
  // characters (4 bytes) go in.
  SendMessageA(edit, EM_LIMITTEXT, 5, 0);
  SendMessageA(edit, WM_CHAR, 0x16, 1);  // Ctrl+V
  EXPECT_EQ(Text(edit), "あい");
}

TEST_F(EditTest, BackspaceAndArrowsMoveByWholeCharactersInBytes) {
  HWND edit = MakeEdit();
  SetWindowTextA(edit, "aあb");
  // Byte 4 is after b. Left goes to 3, and the next Left jumps two bytes to 1 over the double-byte
  // character.
  SendMessageA(edit, EM_SETSEL, 4, 4);
  SendMessageA(edit, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{3}, DWORD{3}));
  SendMessageA(edit, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{1}, DWORD{1}));
  // From byte 3, Backspace removes the double-byte character whole, which leaves the caret at 1.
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
  // EM_GETLINE reads the buffer size from the buffer's first WORD, so it is stored first. The copy
  // has no terminator, so three bytes are compared.
  char line[8] = {};
  *reinterpret_cast<WORD*>(line) = sizeof line;
  EXPECT_EQ(SendMessageA(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
  EXPECT_EQ(std::string(line, 3), "cde");
  SendMessageA(edit, EM_SETSEL, 1, 1);
  // Enter at byte 1 puts CR LF between a and b, and the caret after it, so one Backspace removes
  // both bytes.
  SendMessageA(edit, WM_CHAR, '\r', 1);
  EXPECT_EQ(Text(edit), "a\r\nb\r\ncde\r\n");
  SendMessageA(edit, WM_CHAR, VK_BACK, 1);  // the line break goes as one
  EXPECT_EQ(Text(edit), "ab\r\ncde\r\n");
}

// CR LF, a lone LF and a lone CR each end a line; the text keeps them as
// they came, and a line read back holds no break.
TEST_F(EditTest, MultiLineBreaksAtCrLfALoneLfAndALoneCr) {
  // A break at the very end adds an empty last line, and LF then CR counts as two breaks with an
  // empty line between.
  const struct {
    const char* what;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "ab\r\ncd", {"ab", "cd"}},
      {"a lone LF", "ab\ncd", {"ab", "cd"}},
      {"a lone CR", "ab\rcd", {"ab", "cd"}},
      {"all three, and a break last", "勇者\n城\r\nへ\r\r\n", {"勇者", "城", "へ", "", ""}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND edit = Make(WC_EDITA, ES_MULTILINE, 0, 0, 200, 100);
    SetWindowTextA(edit, c.text);
    EXPECT_EQ(Text(edit), c.text);
    ASSERT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), static_cast<LRESULT>(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i) {
      char line[32] = {};
      *reinterpret_cast<WORD*>(line) = sizeof line;
      // The return is the byte count, and the line string is built from exactly that many bytes.
      const LRESULT n = SendMessageA(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(line));
      EXPECT_EQ(std::string(line, static_cast<size_t>(n)), c.lines[i]) << "line " << i;
      const LRESULT start = SendMessageA(edit, EM_LINEINDEX, i, 0);
      // Each line's start must map back to its own line, and the length at that start must match
      // the bytes EM_GETLINE gave.
      EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(start), 0), static_cast<LRESULT>(i));
      EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0), n);
    }
    DestroyWindow(edit);
  }
  // A lone LF goes with one Backspace, as CR LF does.
  HWND edit = Make(WC_EDITA, ES_MULTILINE, 0, 0, 200, 100);
  SetWindowTextA(edit, "ab\ncd");
  // Byte 3 is just after the LF.
  SendMessageA(edit, EM_SETSEL, 3, 3);
  SendMessageA(edit, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(Text(edit), "abcd");
}

TEST_F(EditTest, ReadOnlyAndNumberStylesFilterTyping) {
  HWND number = MakeEdit(ES_NUMBER);
  // ES_NUMBER drops the letter. Read-only then refuses even a digit, and the style bit shows it.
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
  // The focus moving from edit to other gives the single EN_KILLFOCUS.
  EXPECT_GE(CountReports(WM_COMMAND, EN_SETFOCUS), 1);
  EXPECT_EQ(CountReports(WM_COMMAND, EN_KILLFOCUS), 1);
}

// Lines are 12 pixels apart: a 60-pixel client area shows five of them.
constexpr int kRow = 12;

// Joins count lines of prefix plus index with CR LF, with no break after the last: Lines(3, "r")
// is "r0\r\nr1\r\nr2".
std::string Lines(int count, const std::string& prefix) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + prefix + std::to_string(i);
  return text;
}

POINT Caret() {
  // The (-1, -1) start makes a failed GetCaretPos show as a position no caret takes.
  POINT p{-1, -1};
  GetCaretPos(&p);
  return p;
}

LRESULT FirstVisible(HWND edit) { return SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0); }

TEST_F(EditTest, TypingFortyLinesKeepsTheLastLineAndTheCaretInView) {
  HWND edit = Make(WC_EDITA, ES_MULTILINE | ES_WANTRETURN, 10, 10, 200, 5 * kRow);
  SetFocus(edit);
  std::string expected;
  for (int i = 0; i < 40; ++i) {
    if (i) SendMessageA(edit, WM_CHAR, '\r', 1);
    Type(edit, "L" + std::to_string(i));
    expected += (i ? "\r\n" : "") + ("L" + std::to_string(i));
  }
  EXPECT_EQ(Text(edit), expected);
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 40);
  EXPECT_EQ(FirstVisible(edit), 35);
  EXPECT_EQ(Caret().y, 4 * kRow);

  // A click maps through the scrolled view: the top row is line 35.
  harness::Click(edit, 3, 2);
  // wParam -1 asks for the caret's line.
  EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 35);
  harness::KeyDown(VK_UP);  // above the view: it follows the caret
  EXPECT_EQ(FirstVisible(edit), 34);
  EXPECT_EQ(Caret().y, 0);
  harness::PressKey(VK_HOME, MK_CONTROL);
  EXPECT_EQ(FirstVisible(edit), 0);
  // Text starts at x 2, as in the other caret checks here.
  EXPECT_EQ(Caret().x, 2);
  EXPECT_EQ(Caret().y, 0);
}

TEST_F(EditTest, LineScrollMovesTheFirstVisibleLineWithinTheText) {
  HWND edit = Make(WC_EDITA, ES_MULTILINE, 10, 10, 200, 5 * kRow);
  SetWindowTextA(edit, Lines(40, "row ").c_str());
  struct Step {
    int lines;
    LRESULT first;
  } steps[] = {{10, 10}, {0, 10}, {100, 35}, {-3, 32}, {-100, 0}, {1, 1}};
  for (const Step& s : steps) {
    EXPECT_EQ(SendMessageA(edit, EM_LINESCROLL, 0, s.lines), TRUE) << s.lines;
    EXPECT_EQ(FirstVisible(edit), s.first) << s.lines;
  }
  SetWindowTextA(edit, "short\r\ntext");  // new text starts at the top
  EXPECT_EQ(FirstVisible(edit), 0);
  // Two lines fit in five rows, so the call succeeds but the top stays 0.
  EXPECT_EQ(SendMessageA(edit, EM_LINESCROLL, 0, 5), TRUE);
  EXPECT_EQ(FirstVisible(edit), 0);  // all of it fits

  HWND single = MakeEdit();
  // A single-line edit refuses EM_LINESCROLL.
  EXPECT_EQ(SendMessageA(single, EM_LINESCROLL, 0, 1), FALSE);
  EXPECT_EQ(FirstVisible(single), 0);
}

TEST_F(EditTest, SelectionMovesTheViewOnlyWhenAskedToScrollToTheCaret) {
  HWND edit = Make(WC_EDITA, ES_MULTILINE, 10, 10, 200, 5 * kRow);
  SetWindowTextA(edit, Lines(40, "row ").c_str());
  // The selection at the end (1000 lies past the text) leaves the view alone until EM_SCROLLCARET
  // brings the last line in.
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
  SendMessageA(edit, EM_SETSEL, 1000, 1000);
  EXPECT_EQ(FirstVisible(edit), 0);
  EXPECT_EQ(SendMessageA(edit, EM_SCROLLCARET, 0, 0), TRUE);
  EXPECT_EQ(FirstVisible(edit), 35);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x"));  // a replacement scrolls to its caret
  EXPECT_EQ(FirstVisible(edit), 0);
}

TEST_F(EditTest, ASingleLineEditTypedPastItsWidthKeepsTheCaretVisible) {
  HWND edit = MakeEdit();  // 120 pixels wide
  SetFocus(edit);
  // Sixty W's overflow the width. For a single-line edit, EM_GETFIRSTVISIBLELINE gives the first
  // visible character, here between 1 and 59.
  std::string typed(60, 'W');
  Type(edit, typed);
  EXPECT_EQ(Text(edit), typed);
  POINT caret = Caret();
  EXPECT_GE(caret.x, 0);
  EXPECT_LT(caret.x, 120);
  LRESULT first = FirstVisible(edit);
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 60);

  harness::Click(edit, caret.x, 5);  // the click lands where the caret is shown
  EXPECT_EQ(Sel(edit), std::make_pair(DWORD{60}, DWORD{60}));
  // Home scrolls back to character 0; End scrolls away again and keeps the caret inside the width.
  harness::KeyDown(VK_HOME);
  EXPECT_EQ(FirstVisible(edit), 0);
  EXPECT_EQ(Caret().x, 2);
  EXPECT_EQ(Caret().y, 0);
  harness::KeyDown(VK_END);
  EXPECT_GT(FirstVisible(edit), 0);
  EXPECT_GE(Caret().x, 0);
  EXPECT_LT(Caret().x, 120);
}

TEST_F(EditTest, LongTextsTypedToTheEndReadBackWhole) {
  struct Case {
    const char* what;
    int lines;
    std::string line;
    SIZE size;
  } cases[] = {
      {"message", 29, "勇者は城へ向かった。", {300, 8 * kRow}},
      {"help text", 12, "Press the arrow keys to move the cursor over the map.", {160, 4 * kRow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND edit = Make(WC_EDITA, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0, 0, c.size.cx, c.size.cy);
    SetFocus(edit);
    std::string expected;
    for (int i = 0; i < c.lines; ++i) {
      // Enter goes through TypeText like the text, and the buffer must hold CR LF at each break.
      if (i) harness::TypeText("\r");
      harness::TypeText(c.line);
      expected += (i ? "\r\n" : "") + c.line;
    }
    char buffer[2048] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), c.lines);
    EXPECT_EQ(FirstVisible(edit), c.lines - c.size.cy / kRow);
    POINT caret = Caret();
    EXPECT_GE(caret.x, 0);
    EXPECT_LT(caret.x, c.size.cx);
    EXPECT_EQ(caret.y, (c.size.cy / kRow - 1) * kRow);
    DestroyWindow(edit);
  }
}

class EditPaintTest : public painttest::PaintTest {};

TEST_F(EditPaintTest, PaintingStartsAtTheFirstVisibleLine) {
  HWND frame = MakeFrame("edit", 240, 100);
  HWND edit = Make(frame, WC_EDITA, ES_MULTILINE, 0, 0, 200, 5 * kRow, 100);
  // 39 CR LF pairs, then "WWWW", make 40 lines with ink only on the last. The zero-filled string
  // is overwritten two bytes at a time.
  std::string text(39 * 2, '\0');
  for (size_t i = 0; i < text.size(); i += 2) text.replace(i, 2, "\r\n");
  SetWindowTextA(edit, (text + "WWWW").c_str());  // only the last of 40 lines has ink
  // Both rectangles stop one pixel short of the next row; a count of one colour means only
  // background.
  const RECT topRow{2, 0, 60, kRow - 1};
  const RECT bottomRow{2, 4 * kRow, 60, 5 * kRow - 1};

  PaintAll(frame);
  EXPECT_EQ(Colours(edit, topRow), 1);
  EXPECT_EQ(Colours(edit, bottomRow), 1);

  SendMessageA(edit, EM_LINESCROLL, 0, 35);
  PaintAll(frame);
  EXPECT_EQ(Colours(edit, topRow), 1);
  EXPECT_GT(Colours(edit, bottomRow), 1);  // line 39 is the fifth row shown

  SendMessageA(edit, EM_LINESCROLL, 0, -1);
  PaintAll(frame);
  EXPECT_EQ(Colours(edit, bottomRow), 1);
}

// A lone LF or CR is drawn as a line break: the second line shows on the
// second row and no glyph (a box) is drawn after the first line's text.
TEST_F(EditPaintTest, ALoneLfOrCrBreaksTheLineOnTheScreen) {
  // Each text holds two W's split by one kind of break.
  for (const char* text : {"W\r\nW", "W\nW", "W\rW"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    HWND frame = MakeFrame("edit", 240, 100);
    HWND edit = Make(frame, WC_EDITA, ES_MULTILINE, 0, 0, 200, 5 * kRow, 100);
    SetWindowTextA(edit, text);
    PaintAll(frame);
    EXPECT_GT(Colours(edit, RECT{2, 0, 20, kRow - 1}), 1);  // the first W
    EXPECT_EQ(Colours(edit, RECT{20, 0, 100, kRow - 1}), 1) << "something drawn after the first line";
    EXPECT_GT(Colours(edit, RECT{2, kRow, 20, 2 * kRow - 1}), 1) << "no second line";
    DestroyWindow(frame);
  }
}

}  // namespace
