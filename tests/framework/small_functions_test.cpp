/*
 * Tests small helpers: ChanceRoll against scripted random draws, StepLineToward, CursorStack and
 * the global map cursor, multibyte text length and picture escapes, frame pacing under a virtual
 * clock, and the exit prompt, cursors and dialog item text through the headless services and the
 * UI harness. Tests that script the random source, set a clock or queue answers clear them again
 * before they end, so later tests start from the defaults.
 */
#include <gtest/gtest.h>

#include "framework/base/chance.h"
#include "framework/base/cursor_stack.h"
#include "framework/base/frame_pacing.h"
#include "framework/base/message_text.h"
#include "framework/small_ui.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"

namespace {

// Traced: 12.5 with one decimal is a hit when draw % 1000 + 1 is at most 125, so draw 124 gives
// 125 and hits, while 125 gives 126 and misses; 99.99 with two decimals works the same way over
// 10000.
TEST(ChanceRoll, EdgesWithScriptedRand) {
  struct Case {
    double percent;
    int decimals;
    int draw;
    int result;
  } cases[] = {
      {100, 0, 99, 1},  // rand() % 100 + 1 = 100: still hit
      {100, 0, 0, 1},      {0, 0, 0, 0},        {-5, 0, 0, 0},     {50, 0, 49, 1},
      {50, 0, 50, 0},      {12.5, 1, 124, 1},   {12.5, 1, 125, 0}, {1, 0, 100, 1},  // 100 % 100 = 0
      {99.99, 2, 9998, 1}, {99.99, 2, 9999, 0},
  };
  for (const Case& c : cases) {
    crt_test::ClearRandScript();
    crt_test::ResetRandDraws();
    crt_test::ScriptRand({c.draw});
    EXPECT_EQ(ChanceRoll(c.percent, c.decimals), c.result) << c.percent << " " << c.draw;
    // A percent of 0 or below must return without drawing; any positive percent draws exactly
    // once.
    EXPECT_EQ(crt_test::RandDraws(), c.percent > 0 ? 1u : 0u);
  }
  crt_test::ClearRandScript();
}

// Unscripted draws: over 200 tries, 100 must always hit and 0 must never hit.
TEST(ChanceRoll, HundredAlwaysZeroNever) {
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(ChanceRoll(100, 0), 1);
    EXPECT_EQ(ChanceRoll(0, 0), 0);
  }
}

TEST(StepLineToward, WalksTheMajorAxisAndArrives) {
  // Straight right, speed 10: each sub-step moves 1 cell.
  double x = 0, y = 0;
  EXPECT_EQ(StepLineToward(&x, &y, 3, 0, 10), 1);
  EXPECT_DOUBLE_EQ(x, 3.0);
  EXPECT_DOUBLE_EQ(y, 0.0);
  // Straight up with y major.
  x = 5, y = 5;
  EXPECT_EQ(StepLineToward(&x, &y, 5, 2, 10), 1);
  EXPECT_DOUBLE_EQ(y, 2.0);
  EXPECT_DOUBLE_EQ(x, 5.0);
  // Diagonal x major: y steps once every other x step.
  x = 0, y = 0;
  EXPECT_EQ(StepLineToward(&x, &y, 4, 2, 10), 1);
  EXPECT_DOUBLE_EQ(x, 4.0);
  EXPECT_DOUBLE_EQ(y, 2.0);
  // Too far for ten sub-steps: the point stays where it got.
  x = 0, y = 0;
  // Thirty units away with room for only ten one-unit sub-steps: 0 is returned and x stops at 10.
  EXPECT_EQ(StepLineToward(&x, &y, 30, 0, 10), 0);
  EXPECT_DOUBLE_EQ(x, 10.0);
  // Leftward and down, slow.
  x = 2.5, y = 0;
  EXPECT_EQ(StepLineToward(&x, &y, 1, 0, 5), 1);
  EXPECT_DOUBLE_EQ(x, 1.5);
}

TEST(CursorStack, PushCopiesPopKeepsAtLeastOne) {
  CursorStack s;
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.Below(), nullptr);
  s.Top() = {1, 2, 32, 64};
  s.Pop(0);  // one entry: unchanged
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.Top().nCellX, 1);
  EXPECT_EQ(s.Top().nPixelY, 64);
  // Push(1) copies the top into the new entry and Push(0) starts it at zero; changing the new top
  // leaves the entry below it unchanged.
  s.Push(1);
  EXPECT_EQ(s.Count(), 2);
  ASSERT_NE(s.Below(), nullptr);
  EXPECT_EQ(s.Top().nCellY, 2);
  s.Top().nCellX = 7;
  EXPECT_EQ(s.Below()->nCellX, 1);
  s.Pop(2);  // the removed top is copied down
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.Top().nCellX, 7);
  s.Push(0);
  EXPECT_EQ(s.Top().nCellX, 0);
  s.Pop(0);  // the new top is cleared
  EXPECT_EQ(s.Top().nCellX, 0);
  EXPECT_EQ(s.Top().nPixelX, 0);
  s.Push(1);
  s.Push(1);
  // From three entries, the reset leaves one and nothing below it.
  ResetCursorCells(s);
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.Below(), nullptr);
}

TEST(CursorStack, MapCursorStartsWithOneZeroEntry) {
  // Nothing in this program moves the editor's cursor: this is its start state.
  EXPECT_EQ(g_MapCursor.Count(), 1);
  EXPECT_EQ(g_MapCursor.Below(), nullptr);
  const CursorEntry& top = g_MapCursor.Top();
  EXPECT_EQ(top.nCellX | top.nCellY | top.nPixelX | top.nPixelY, 0);
}

TEST(MessageText, LengthsAndEscapes) {
  struct Case {
    const char* text;
    int length;
  } cases[] = {
      {"#P12.ab", 3}, {"abc", 3}, {"あい", 2},   {"a\nb", 2},    {"#p3", 1},        {"#P.x", 2},
      {"#Q1", 3},     {"", 0},    {"#P12ab", 3}, {"#P12..a", 3}, {"ア\n#P1.イ", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(MbTextLength(c.text), c.length) << c.text;

  struct Escape {
    const char* text;
    int result;
    const char* digits;
  } escapes[] = {
      {"#P12.ab", 1, "12"}, {"#p7", 1, "7"}, {"#P.3", 1, "3"}, {"#Pあ5x9", 1, "5"},
      {"#Px", 0, ""},       {"P12", 0, ""},  {"#12", 0, ""},   {"#P", 0, ""},
  };
  // A dot or a double-byte character before the digits still gives them ("#P.3" gives 3, "#Pあ5x9"
  // gives 5), while "#Px" gives 0 and empty digits.
  for (const Escape& e : escapes) {
    std::string digits;
    EXPECT_EQ(ParsePictureEscape(e.text, digits), e.result) << e.text;
    EXPECT_EQ(digits, e.digits) << e.text;
  }
  EXPECT_EQ(IsMbChar("あ"), 1);
  EXPECT_EQ(IsMbChar("a"), 0);
  EXPECT_EQ(IsMbChar("\x81"), 0);
}

TEST(FramePacing, LimiterAtMostOncePer50Ms) {
  // The start is 256 ms before the 32-bit tick count wraps, and the limiter must still fire once
  // per 50 ms: 1000 ms gives 20 steps.
  ScopedVirtualClock clock(0xFFFFFF00u);  // crosses the wrap on the way
  ResetFramePacing();
  int steps = 0;
  for (int ms = 0; ms < 1000; ++ms) {
    steps += FrameLimiter(20);
    AdvanceVirtualClock(1);
  }
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(FrameLimiter(0), 1);
  ResetFramePacing();
}

// Thirty frames over 300 ms count for a second not yet finished, so 0 is reported; 700 ms more
// reaches 2000 ms, and that call reports the 30 frames of the second just ended.
TEST(FramePacing, CounterReportsTheLastFullSecond) {
  ScopedVirtualClock clock(1000);
  ResetFramePacing();
  EXPECT_EQ(FrameCounter(0), 0);
  for (int i = 0; i < 30; ++i) {
    FrameCounter(1);
    AdvanceVirtualClock(10);
  }
  EXPECT_EQ(FrameCounter(0), 0);
  AdvanceVirtualClock(700);
  EXPECT_EQ(FrameCounter(1), 30);
  EXPECT_EQ(FrameCounter(0), 30);
  ResetFramePacing();
}

TEST(SmallUi, ConfirmExitAndCursors) {
  // Answers are used in order, YES for the first call and NO for the second; the second argument
  // selects the Japanese or English text, as the recorded boxes show.
  headless::ResetServices();
  headless::QueueMessageBoxAnswer(IDYES);
  headless::QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(ConfirmExit(nullptr, 0), 1);
  EXPECT_EQ(ConfirmExit(nullptr, 1), 0);
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "終了しますか？\n");
  EXPECT_EQ(boxes[0].caption, "終了確認");
  EXPECT_EQ(boxes[1].text, "Would you like to quit?\n");
  EXPECT_EQ(boxes[1].caption, "End confirmation");
  EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_YESNO));
  SetWaitCursor();
  EXPECT_EQ(headless::CurrentCursor(), LoadCursorA(nullptr, IDC_WAIT));
  SetArrowCursor();
  EXPECT_EQ(headless::CurrentCursor(), LoadCursorA(nullptr, IDC_ARROW));
  headless::ResetServices();
}

TEST(SmallUi, DialogItemTextGoesThroughStandardStrings) {
  harness::Reset();
  HWND dialog =
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 50, 10, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(1075)), nullptr, nullptr),
            nullptr);
  // Longer than the buffer, so any maximum at or above kDlgItemTextBuffer reads one byte less than
  // the buffer, leaving room for the terminator; "abcdef" with maximum 4 gives three bytes, and
  // "a名前" with 3 gives only "a", because the next character needs two bytes.
  const std::string longText(5000, 'a');
  struct Case {
    std::string text;
    int maximum;
    std::string read;
  } cases[] = {
      {"名前", 260, "名前"},
      {longText, 10000, std::string(kDlgItemTextBuffer - 1, 'a')},  // never past the buffer
      {longText, kDlgItemTextBuffer, std::string(kDlgItemTextBuffer - 1, 'a')},
      {"abcdef", 4, "abc"},
      {"a名前", 3, "a"},  // never half a double-byte character
      {"", 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maximum);
    EXPECT_TRUE(SetDlgItemTextStd(dialog, 1075, c.text));
    std::string read = "old";
    // The count returned is the number of bytes read, and the old string is replaced even when the
    // new one is shorter.
    EXPECT_EQ(GetDlgItemTextStd(dialog, 1075, &read, c.maximum), c.read.size());
    EXPECT_EQ(read, c.read);
  }
  // There is no item 999: setting fails, and reading returns 0 and clears the string.
  EXPECT_FALSE(SetDlgItemTextStd(dialog, 999, "x"));
  std::string absent = "old";
  EXPECT_EQ(GetDlgItemTextStd(dialog, 999, &absent, 100), 0u);
  EXPECT_EQ(absent, "");
  harness::Reset();
}

}  // namespace
