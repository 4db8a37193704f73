// The terrain's information text with and without its header.
#include "game/battle/terrain_info.h"

#include "tests/game/battle/battle_world.h"

namespace {

class TerrainInfoTest : public BattleWorld {};

TEST_F(TerrainInfoTest, HeaderTellsMoveCostOrNoEntry) {
  // The vector is resized so that indexes 50 and 51 exist for the two labels.
  g_System.m_vText.resize(55);
  g_System.m_vText[50] = "移動コスト";
  g_System.m_vText[51] = "移動不可";
  cLand land;
  land.m_strName = "草原";
  land.m_strHelp = "見晴らしが良い";
  land.m_nMoveCost = 2;
  struct Case {
    int noEntry, header;
    const char* text;
  };
  // The header is the name, three spaces, then either the cost label with m_nMoveCost or the
  // no-entry label, and then a newline. Without the header only the help text remains.
  const Case cases[] = {
      {0, 1, "草原   移動コスト 2\n見晴らしが良い"},
      {1, 1, "草原   移動不可\n見晴らしが良い"},
      {1, 0, "見晴らしが良い"},
  };
  for (const Case& c : cases) {
    land.m_bNoEntry = c.noEntry;
    EXPECT_EQ(TerrainInfoText(land, c.header), c.text);
  }
}

}  // namespace
