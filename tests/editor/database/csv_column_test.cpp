/*
 * Checks three helpers of the CSV columns: full-width digits, minus and point turned into ASCII; a
 * text prefix counted in characters; and the range text that a column builds from its limits.
 */
#include "editor/database/csv_column.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvColumnTest, FullWidthDigitsSignAndPointBecomeAscii) {
  // The full-width plus is left as it is; only the minus among the signs is converted.
  const std::pair<const char*, const char*> cases[] = {
      {"０１２３４５６７８９", "0123456789"},
      {"－５", "-5"},
      {"１２．５", "12.5"},
      {"12", "12"},
      {"１ア２", "1ア2"},
      {"＋１", "＋1"},
      {"≠O", "≠O"},  // bytes 82 4F across two characters are no "０"
  };
  for (const auto& [in, out] : cases) {
    std::string text = in;
    ZenkakuDigitsToAscii(&text);
    EXPECT_EQ(text, out) << in;
  }
}

TEST(CsvColumnTest, PrefixCountsAsMessageTextDoes) {
  struct Case {
    const char* text;
    int count;
    const char* prefix;
  };
  // Single- and double-byte characters each count as one, and so does a whole #P12. code, which a
  // prefix keeps or drops entire.
  const Case cases[] = {
      {"ABCDEFGHIJ", 8, "ABCDEFGH"},
      {"あいうえおかきくけこ", 8, "あいうえおかきく"},
      {"aあbい", 3, "aあb"},
      {"#P12.ABCDEFGH", 8, "#P12.ABCDEFG"},
      {"ABCDEFG#P12.X", 8, "ABCDEFG#P12."},
      {"ABCDEFGH#P12.", 8, "ABCDEFGH"},
      {"short", 8, "short"},
      {"", 8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MbTextPrefix(c.text, c.count), c.prefix) << c.text;
}

TEST(CsvColumnTest, RangeTextsFollowTheLimits) {
  EXPECT_EQ(CsvColumn("n", "", &cSkill::m_strName, 8).m_strRange, "8文字まで");
  EXPECT_EQ(CsvColumn("n", "", &cSkill::m_nPrice, -5, 10).m_strRange, "-5～10");
  EXPECT_EQ(CsvColumn("n", "", &cSkill::m_dShopSort, 0.0, 999.99, 2).m_strRange, "0.00～999.99");
  EXPECT_EQ(CsvColumn::Memo("n", "h").m_strRange, "");
}

}  // namespace
