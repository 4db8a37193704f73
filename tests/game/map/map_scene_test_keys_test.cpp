/*
 * Tests the F6 test key on the map scene: TestRestoreAllies asks a yes/no message box, and a
 * queued answer decides whether allied roster characters get HP and SP current values raised to
 * their m_nValue.
 */
#include <gtest/gtest.h>

#include "game/map/map_scene.h"
#include "platform/core/services.h"
#include "tests/game/map/map_world.h"

namespace {

class MapSceneTestKeysTest : public MapWorld {};

// Both roster characters are allies on the map, worn down; the answer
// decides.
TEST_F(MapSceneTestKeysTest, F6RestoresEveryAllyInUseAfterYes) {
  cMapScene* scene = Enter();
  scene->m_vAlly = {&scene->m_aRosterUnit[0], &scene->m_aRosterUnit[1]};
  // IDNO runs first, so the yes pass starts from the same worn-down stats and the no pass proves
  // nothing changed.
  for (int answer : {IDNO, IDYES}) {
    for (int i = 0; i < 2; ++i) {
      g_Roster[i].m_aParam[STAT_HP].m_nValue = 40;
      g_Roster[i].m_aParam[STAT_HP].m_nCurrent = 3;
      g_Roster[i].m_aParam[STAT_SP].m_nValue = 20;
      g_Roster[i].m_aParam[STAT_SP].m_nCurrent = 1;
    }
    // Counting earlier boxes lets the size check prove each call shows exactly one box.
    const size_t boxes = headless::MessageBoxCalls().size();
    headless::QueueMessageBoxAnswer(answer);
    EXPECT_EQ(scene->TestRestoreAllies(), answer == IDYES ? 1 : 0);
    const auto calls = headless::MessageBoxCalls();
    ASSERT_EQ(calls.size(), boxes + 1);
    EXPECT_EQ(calls.back().text, "味方全員を全回復させますか？");
    EXPECT_EQ(calls.back().caption, "テストコマンド");
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(g_Roster[i].m_aParam[STAT_HP].m_nCurrent, answer == IDYES ? 40 : 3) << i;
      EXPECT_EQ(g_Roster[i].m_aParam[STAT_SP].m_nCurrent, answer == IDYES ? 20 : 1) << i;
    }
  }
}

TEST_F(MapSceneTestKeysTest, F6LeavesAnAllyNotInUse) {
  cMapScene* scene = Enter();
  scene->m_vAlly = {&scene->m_aRosterUnit[1]};
  // With m_nClass 0 the character is skipped even after yes, though the call still returns 1.
  g_Roster[1].m_nClass = 0;
  g_Roster[1].m_aParam[STAT_HP].m_nValue = 40;
  g_Roster[1].m_aParam[STAT_HP].m_nCurrent = 3;
  headless::QueueMessageBoxAnswer(IDYES);
  EXPECT_EQ(scene->TestRestoreAllies(), 1);
  EXPECT_EQ(g_Roster[1].m_aParam[STAT_HP].m_nCurrent, 3);
}

}  // namespace
