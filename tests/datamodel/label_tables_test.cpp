// The word lists: row counts, closing texts and the per-program path table.
#include "datamodel/label_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "platform/core/program.h"

namespace {

// The std::size checks pin each table's row count, including closing rows such as g_aTriggerArea's
// empty fifth entry.
TEST(LabelTablesTest, RowsAndClosingTexts) {
  EXPECT_EQ(std::size(g_aTriggerArea), 5u);
  EXPECT_STREQ(g_aTriggerArea[4], "");
  EXPECT_EQ(std::size(g_aEventTrigger), 24u);
  EXPECT_EQ(std::size(g_aMoveAITarget), 12u);
  EXPECT_STREQ(g_aMoveAITarget[10], "最も近い目的地");
  EXPECT_EQ(std::size(g_aFontName), 123u);
  EXPECT_STREQ(g_aFontName[60], "ＭＳ Ｐゴシック");
  EXPECT_EQ(std::size(g_aCsvKind), 5u);
  EXPECT_STREQ(g_aCsvKind[4], "地形");
  EXPECT_STREQ(g_aCalcOp[2], "\x81\x7C");  // "－" in CP932
  // The loop runs over g_aMsgPos's length, so g_aPicturePos must have at least that many rows with
  // equal texts. The next check shows they are still two separate arrays.
  for (size_t i = 0; i < std::size(g_aMsgPos); ++i) EXPECT_STREQ(g_aPicturePos[i], g_aMsgPos[i]);
  EXPECT_NE(static_cast<const void*>(g_aPicturePos), static_cast<const void*>(g_aMsgPos));
}

TEST(LabelTablesTest, EventActions) {
  EXPECT_STREQ(g_aEventActInfo[26].name, "引き返す");
  // The sum being 0 checks the integer count, text count and world-map flag of action 26 together.
  EXPECT_EQ(g_aEventActInfo[26].nInt + g_aEventActInfo[26].nText + g_aEventActInfo[26].bWorldMap, 0);
  EXPECT_EQ(g_aEventActInfo[1].nInt, 26);
  EXPECT_EQ(g_aEventActInfo[1].nText, 1);
  EXPECT_EQ(g_aEventActInfo[11].bWorldMap, 1);
  EXPECT_STREQ(g_aEventActInfo[0].name, "");
}

// DataPath and DataPathCount follow the current program kind. The same file sits at index 26 for
// the editor but 25 for the game, and index 36, one past the game's count, returns an empty text.
TEST(LabelTablesTest, EachProgramHasItsPathTable) {
  ProgramKind saved = GetProgramKind();
  SetProgramKind(PROGRAM_EDITOR);
  EXPECT_EQ(DataPathCount(), 37);
  EXPECT_STREQ(DataPath(26), "data\\database\\System.dat");
  EXPECT_STREQ(DataPath(2), "data\\stg\\Default.stg2");
  SetProgramKind(PROGRAM_GAME);
  EXPECT_EQ(DataPathCount(), 36);
  EXPECT_STREQ(DataPath(25), "data\\database\\System.dat");
  EXPECT_STREQ(DataPath(35), "user_data\\Option.dat");
  EXPECT_STREQ(DataPath(36), "");
  // Only EXPECTs come before this line, so the saved kind is always restored. The globals checked
  // after it do not depend on the kind.
  SetProgramKind(saved);
  EXPECT_STREQ(g_strSaveFileBase, "user_data\\SaveData");
  EXPECT_STREQ(g_aFileExt[0], "stg2");
}

}  // namespace
