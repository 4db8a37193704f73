// The combo rows of party variables, backgrounds, symbol cells and skills.
#include "datamodel/tables.h"
#include "editor/app/name_list_builders.h"
#include "editor/app/project_load.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

// Returns the shared globals to their empty state after each test: image sheet 22, which the
// symbol-cell test creates, and the skill-list table, which the skill test fills.
class NameListBuildersTest : public EditorTest {
 protected:
  void TearDown() override {
    g_aImageSheet[22].Release();
    g_SkillListTable.clear();
    EditorTest::TearDown();
  }
};

TEST_F(NameListBuildersTest, PartyVariablesFromEntryOne) {
  // Five entries, but entry 0 gets no row, so there are four rows, numbered from 1 with three
  // digits: entry 4 becomes "004 変数4".
  VECTOR_CLASS<cPtVal> table(5);
  for (int i = 0; i < 5; ++i) table[i].m_strName = "変数" + std::to_string(i);
  VECTOR_CLASS<std::string> rows;
  MakePtValNameList(rows, table);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "001 変数1");
  EXPECT_EQ(rows[3], "004 変数4");
}

TEST_F(NameListBuildersTest, BackgroundsAsTheCallersNumberThem) {
  VECTOR_CLASS<cEdBack> table(3);
  table[1].m_strName = "草原";
  table[2].m_strName = "森";
  VECTOR_CLASS<std::string> rows;
  // With no lead row, the rows start at table entry 1 and are numbered. With "なし" and zero
  // numbering, the lead row comes first and names appear without numbers.
  MakeBackNameList(rows, table, nullptr, 1, 1, 3, 0);
  EXPECT_EQ(rows, (VECTOR_CLASS<std::string>{"001 草原", "002 森"}));
  MakeBackNameList(rows, table, "なし", 0, 0, 3, 0);
  EXPECT_EQ(rows, (VECTOR_CLASS<std::string>{"なし", "草原", "森"}));
}

TEST_F(NameListBuildersTest, SymbolCellsCountWholeCells) {
  const struct {
    int width, height;
    size_t rows;
  } cases[] = {{256, 96, 96}, {250, 96, 90}, {15, 160, 0}, {32, 16, 2}};
  for (const auto& c : cases) {
    g_aImageSheet[22].Release();
    ASSERT_TRUE(g_aImageSheet[22].Create(c.width, c.height, 24, 0));
    VECTOR_CLASS<std::string> rows;
    MakeCellNumberList(rows);
    ASSERT_EQ(rows.size(), c.rows) << c.width;
    if (c.rows) {
      // Rows are numbered from 0, so the last row is the count less one.
      EXPECT_EQ(rows.back(), std::to_string(c.rows - 1));
    }
  }
}

TEST_F(NameListBuildersTest, SkillRowsCarryNumberCategoryAndName) {
  g_SkillListTable.resize(2);
  cSkillList& list = g_SkillListTable[1];
  list.m_strName = "魔法";
  list.m_vCateg.resize(2);
  list.m_vCateg[0].m_strName = "炎";
  list.m_vCateg[1].m_strName = "氷";
  // 1001 skills, so entry 1000 exists. Entry 0 gets no row, which leaves 1000 rows. A default
  // category of 0 puts "炎" before "千", and numbers widen past three digits.
  list.m_vSkill.resize(1001);
  list.m_vSkill[1].m_strName = "ファイア";
  list.m_vSkill[2].m_strName = "ブリザド";
  list.m_vSkill[2].m_nCateg = 1;
  list.m_vSkill[1000].m_strName = "千";
  VECTOR_CLASS<std::string> listRows, skillRows;
  ComboList combos;
  FillSkillListCombos(listRows, skillRows, 1, nullptr, combos, 0);
  ASSERT_EQ(listRows.size(), 2u);
  EXPECT_EQ(listRows[1], "02 魔法");
  ASSERT_EQ(skillRows.size(), 1000u);
  EXPECT_EQ(skillRows[0], "001 炎-ファイア");
  EXPECT_EQ(skillRows[1], "002 氷-ブリザド");
  EXPECT_EQ(skillRows[999], "1000 炎-千");
  VECTOR_CLASS<std::string> firstList, want;
  // The expected rows are built straight from list 0's table, so the combo must match them row for
  // row.
  FillSkillCombo(firstList, nullptr, combos, 0, 0);  // no dialog yet: list 0
  MakeSkillRows(want, g_SkillListTable[0]);
  EXPECT_EQ(firstList, want);
}

}  // namespace
