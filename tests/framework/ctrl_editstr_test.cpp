// Text edits: line breaking, line counts, refused changes and the stored text.
#include <gtest/gtest.h>

#include "ctrl_test_support.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/control_internal.h"

namespace ctrltest {
namespace {

// Builds the test texts: Repeat("あ", 30) is 30 characters but 60 bytes, which is why the caret
// positions in the cases count each double-byte character twice.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Each test starts from a fresh WrapperDlg over fields; tests that change Multi() or another setup
// do so before Open, and the loops replace dlg for each case.
class EditStrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    dlg = std::make_unique<WrapperDlg>(&fields);
  }
  void TearDown() override {
    dlg.reset();
    ResetAll();
  }
  EditStrSetup& Multi() { return dlg->m_Strs[1].m_Setup; }
  // Puts the caret at pos and types keys.
  void TypeAt(int id, int pos, const std::string& keys) {
    // Focus comes first so the typed keys reach this edit; EM_SETSEL with pos as both ends leaves
    // an empty selection, a plain caret.
    SetFocus(dlg->Item(id));
    SendMessageA(dlg->Item(id), EM_SETSEL, static_cast<WPARAM>(pos), pos);
    dlg->Type(id, keys);
  }
  Fields fields;
  std::unique_ptr<WrapperDlg> dlg;
};

// lines and lineChars limit the edit, messageMode 1 counts characters per line and 0 counts bytes;
// caret and caretAfter are byte offsets.
struct TypeCase {
  const char* name;
  int lines, lineChars, messageMode;
  std::string start;
  int caret;
  std::string keys;
  std::string text;
  int caretAfter;
};

// Worked: 30 "あ" fill the line at byte 60, so "x" goes after a new "\r\n" and the caret ends at
// 60+2+1 = 63; in byte mode with 5 per line, "abcd" plus the 2-byte "あ" makes 6, so "あ" moves
// whole and the caret ends at 4+2+2 = 8.
TEST_F(EditStrTest, TypingKeepsTheLineLimits) {
  const TypeCase cases[] = {
      {"31st character opens a new last line", 29, 30, 1, Repeat("あ", 30), 60, "x",
       Repeat("あ", 30) + "\r\nx", 63},
      {"31st character moves to the next line", 29, 30, 1, Repeat("A", 30) + "\r\nB", 30, "x",
       Repeat("A", 30) + "\r\nxB", 33},
      {"30 double-byte characters fit", 29, 30, 1, Repeat("あ", 29), 58, "い", Repeat("あ", 29) + "い", 60},
      {"byte mode moves a whole double-byte character", 29, 5, 0, "abcd", 4, "あ", "abcd\r\nあ", 8},
      {"a change with too many lines is undone", 1, 30, 1, Repeat("A", 30), 30, "x", Repeat("A", 30), 30},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fields.strText = c.start;
    dlg = std::make_unique<WrapperDlg>(&fields);
    Multi().nLines = c.lines;
    Multi().nLineChars = c.lineChars;
    Multi().bMessageMode = c.messageMode;
    dlg->Open();
    ASSERT_EQ(dlg->Text(kTextEdit), c.start);
    TypeAt(kTextEdit, c.caret, c.keys);
    EXPECT_EQ(dlg->Text(kTextEdit), c.text);
    EXPECT_EQ(dlg->Sel(kTextEdit), std::make_pair(c.caretAfter, c.caretAfter));
    dlg.reset();
  }
}

// A symbol code ("#P12.") is one character wherever it stands in the line:
// the line breaks only past 30 characters, and a code never divides.
TEST_F(EditStrTest, SymbolCodesCountOneWhereverTheyStand) {
  const std::string code = "#P12.";
  const struct {
    const char* name;
    std::string start;
    std::string text;
  } cases[] = {
      {"no code, 30th character", Repeat("A", 29), Repeat("A", 29) + "B"},
      {"no code, 31st character", Repeat("A", 30), Repeat("A", 30) + "\r\nB"},
      {"code at the start, 30th character", code + Repeat("A", 28), code + Repeat("A", 28) + "B"},
      {"code at the start, 31st character", code + Repeat("A", 29), code + Repeat("A", 29) + "\r\nB"},
      {"lower-case code at the start", "#p7" + Repeat("A", 28), "#p7" + Repeat("A", 28) + "B"},
      {"code in the middle, 30th character", "AAAA" + code + Repeat("A", 24),
       "AAAA" + code + Repeat("A", 24) + "B"},
      {"code in the middle, 31st character", "AAAA" + code + Repeat("A", 25),
       "AAAA" + code + Repeat("A", 25) + "\r\nB"},
      {"code at the end, 30th character", Repeat("A", 28) + code, Repeat("A", 28) + code + "B"},
      {"code at the end, 31st character", Repeat("A", 29) + code, Repeat("A", 29) + code + "\r\nB"},
      {"code at the start of a second line", "x\r\n" + code + Repeat("A", 28),
       "x\r\n" + code + Repeat("A", 28) + "B"},
  };
  // B is typed at the end; "#p7" with no closing dot still counts as one character, so 1 + 28 + B
  // makes 30 and fits.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fields.strText = c.start;
    dlg = std::make_unique<WrapperDlg>(&fields);
    dlg->Open();
    ASSERT_EQ(dlg->Text(kTextEdit), c.start);
    TypeAt(kTextEdit, static_cast<int>(c.start.size()), "B");
    EXPECT_EQ(dlg->Text(kTextEdit), c.text);
    dlg.reset();
  }
  // Typed before a full line that ends in a code, the code moves whole.
  fields.strText = Repeat("A", 29) + code;
  // The line is 29 A's and one code, 30 characters; B at the front makes 31, and the last
  // character, the whole code, goes to the new line.
  dlg = std::make_unique<WrapperDlg>(&fields);
  dlg->Open();
  TypeAt(kTextEdit, 0, "B");
  EXPECT_EQ(dlg->Text(kTextEdit), "B" + Repeat("A", 29) + "\r\n" + code);
}

TEST_F(EditStrTest, OneLineEditRefusesThe31stCharacter) {
  fields.strLine = Repeat("A", 30);
  dlg->Open();
  TypeAt(kLineEdit, 30, "B");
  EXPECT_EQ(dlg->Text(kLineEdit), Repeat("A", 30));
  EXPECT_EQ(dlg->Sel(kLineEdit), std::make_pair(30, 30));
}

TEST_F(EditStrTest, PastingThreeLinesIntoTwoIsUndone) {
  fields.strText = "ab";
  Multi().nLines = 2;
  dlg->Open();
  SetFocus(dlg->Item(kTextEdit));
  SendMessageA(dlg->Item(kTextEdit), EM_SETSEL, 2, 2);
  controls::SetClipboardText("1\r\n2\r\n3");
  // Three lines cannot fit the two allowed, so the whole paste is undone and the caret goes back
  // to 2.
  SendMessageA(dlg->Item(kTextEdit), WM_PASTE, 0, 0);
  EXPECT_EQ(dlg->Text(kTextEdit), "ab");
  EXPECT_EQ(dlg->Sel(kTextEdit), std::make_pair(2, 2));
}

TEST_F(EditStrTest, BackspaceDoesNotJoinAFullLine) {
  fields.strText = Repeat("A", 30) + "\r\nB";
  dlg->Open();
  SetFocus(dlg->Item(kTextEdit));
  // Offset 32 is the start of "B" (30 A's plus "\r\n"); joining would make a 31-character line, so
  // Backspace changes nothing.
  SendMessageA(dlg->Item(kTextEdit), EM_SETSEL, 32, 32);
  harness::PressKey(VK_BACK);
  EXPECT_EQ(dlg->Text(kTextEdit), Repeat("A", 30) + "\r\nB");
  // A line with room takes the next one.
  dlg->m_Strs[1].SetText("AB\r\nC");
  // Offset 4 is the start of "C" after "AB\r\n"; 2 + 1 characters fit in one line, so the lines
  // join.
  SendMessageA(dlg->Item(kTextEdit), EM_SETSEL, 4, 4);
  harness::PressKey(VK_BACK);
  EXPECT_EQ(dlg->Text(kTextEdit), "ABC");
}

TEST_F(EditStrTest, SetTextKeepsTheFirstLinesTheEditAllows) {
  Multi().nLines = 2;
  dlg->Open();
  CTRL_EDITSTR_CLASS& edit = dlg->m_Strs[1];
  edit.SetText("ab\r\ncd\r\nef");
  EXPECT_EQ(dlg->Text(kTextEdit), "ab\r\ncd");
  // The excess on a long line is dropped, not wrapped: 35 x's keep 30, "y" is the second line and
  // "z" is cut as a third.
  edit.SetText(Repeat("x", 35) + "\r\ny\r\nz");
  EXPECT_EQ(dlg->Text(kTextEdit), Repeat("x", 30) + "\r\ny");
  // SetText leaves the field alone; OK stores what is shown.
  EXPECT_EQ(fields.strText, "");
  dlg->CtrlToDataAll();
  EXPECT_EQ(fields.strText, Repeat("x", 30) + "\r\ny");
}

TEST_F(EditStrTest, CtrlToDataReadsUpToTheMaximumAndNotWhileFilling) {
  fields.strLine = "name";
  dlg->m_Strs[0].m_Setup.bMessageMode = 0;
  dlg->m_Strs[0].m_Setup.nLineChars = 0;
  dlg->m_Strs[0].m_Setup.nMaxLength = 6;
  dlg->Open();
  // "abcdあ" is 6 bytes; with nMaxLength 6 only 5 are read, which would split "あ", so it is dropped
  // whole.
  SetWindowTextA(dlg->Item(kLineEdit), "abcdあ");
  // While m_bFilling is set, CtrlToData leaves the field as it was.
  dlg->m_bFilling = 1;
  dlg->m_Strs[0].CtrlToData();
  dlg->m_bFilling = 0;
  EXPECT_EQ(fields.strLine, "name");
  dlg->m_Strs[0].CtrlToData();
  EXPECT_EQ(fields.strLine, "abcd");  // 5 bytes at most, never half a character
}

TEST(StrLinesTest, CountAndReverseFind) {
  EXPECT_EQ(StrCountLines(""), 0);
  EXPECT_EQ(StrCountLines("a"), 1);
  EXPECT_EQ(StrCountLines("a\r\nb"), 2);
  // StrRFindFrom returns the last match starting at or before from: in "ab\nab", from 4 finds 3,
  // from 2 finds 0.
  EXPECT_EQ(StrRFindFrom("ab\nab", "ab", 4), 3);
  EXPECT_EQ(StrRFindFrom("ab\nab", "ab", 2), 0);
  // A from of -1, or of 3 in the two-character "ab", gives -1 though "ab" starts at 0; no match at
  // all also gives -1.
  EXPECT_EQ(StrRFindFrom("ab", "ab", -1), -1);
  EXPECT_EQ(StrRFindFrom("ab", "ab", 3), -1);
  EXPECT_EQ(StrRFindFrom("ab", "x", 1), -1);
}

}  // namespace
}  // namespace ctrltest
