#include "game/map/string_vars.h"

#include <gtest/gtest.h>

#include <string>

#include "game/rules/party.h"

namespace {

class StringVarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Party.Reset();
    g_Party.m_vCommon[1] = 7;
    g_Party.m_vCommon[2] = -7;
    g_Party.m_vCommon[12] = 1234;
    g_Party.m_vCommon[999] = 5;
    g_Party.m_vStrVar[STRVAR_TURN] = "3";
    g_Party.m_vStrVar[STRVAR_LEADER] = "アルス";
    g_Party.m_vStrVar[STRVAR_TARGET] = "#C1.と#TURN.";
  }
};

TEST_F(StringVarsTest, CodesExpandAsTheTableSays) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      // Common variables: padding, zero fill, plus sign, the sign of negatives.
      {"#C1_3z.", "007"},
      {"#C1_3.", "  7"},
      {"#C1_3zp.", "+007"},
      {"#C2_3z.", "-007"},
      {"#C2.", "-7"},
      {"#C1_p.", "+7"},
      {"#C1_2_4z.", "0007"},  // the last digit wins
      {"#C1_3xZ.", "007"},    // other letters are ignored
      {"[#C12]", "[1234]"},   // ended by another character, kept after it
      {"n=#C12", "n=1234"},   // the very end of the text
      {"#c999.", "5"},
      // Numbers outside 1..999 stay.
      {"#C0.", "#C0."},
      {"#C1000.", "#C1000."},
      // Keywords, ignoring case; the full stop belongs to the code.
      {"#turn.", "3"},
      {"#TURN ターン", "3 ターン"},
      {"#Leader.様", "アルス様"},
      {"#NOSUCH.", "#NOSUCH."},
      {"#AFTER.x", "x"},  // empty string variable: removed
      {"#", "#"},
      {"#.", "#."},
      // Symbols are left for the font.
      {"#P12アイテム", "#P12アイテム"},
      // Inserted text is not expanded again.
      {"<#TARGET.>", "<#C1.と#TURN.>"},
      // A double-byte character ends a code; its bytes are never read as one.
      {"#TURNあ", "3あ"},
      {"\x81#TURN.", "\x81#TURN."},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    ExpandMessageText(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST_F(StringVarsTest, KeywordsAreFoundByIndexIgnoringCase) {
  EXPECT_EQ(FindStringVarKeyword("before"), STRVAR_BEFORE);
  EXPECT_EQ(FindStringVarKeyword("BtlEnemy"), STRVAR_BTLENEMY);
  EXPECT_EQ(FindStringVarKeyword("TURN"), STRVAR_TURN);
  EXPECT_EQ(FindStringVarKeyword(""), -1);
  EXPECT_EQ(FindStringVarKeyword("TURNS"), -1);
}

}  // namespace
