/*
 * Replaces the battle-forecast panel with RecordPanel, so ShowBattleForecast's calls are recorded
 * instead of drawn. SetUp installs the hook, turns the forecast on and marks enemy_ as an enemy.
 * TearDown removes the hook again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/map/map_scene.h"
#include "tests/game/map/map_world.h"

namespace {

struct PanelCall {
  int y;
  cChara* a;
  cChara* b;
  int land;
};
// The hook is a free function, so it records into this file-level vector. The vector is cleared
// before each case.
std::vector<PanelCall> g_calls;

// Also checks that the panel is asked to draw on the back buffer.
void RecordPanel(SurfaceDesc* screen, int y, cChara& a, cChara& b, int land) {
  EXPECT_EQ(screen, &lpDTCon->backBuffer);
  g_calls.push_back({y, &a, &b, land});
}

class MapSceneForecastTest : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    g_calls.clear();
    cMapScene::SetForecastPanel(RecordPanel);
    g_System.m_bShowForecast = 1;
    scene_ = Enter();
    // ally_ and other_ally_ stay default characters; only enemy_ is flagged as an enemy.
    enemy_.m_bEnemy = 1;
  }
  void TearDown() override {
    cMapScene::SetForecastPanel(nullptr);
    MapWorld::TearDown();
  }
  cMapScene* scene_ = nullptr;
  cChara ally_, other_ally_;
  cEnemy enemy_;
};

TEST_F(MapSceneForecastTest, OnlyAnAllyAgainstAnEnemyWithTheForecastOn) {
  struct Case {
    cChara* a;
    cChara* b;
    int show;
    size_t calls;
  } cases[] = {
      {&ally_, &enemy_, 1, 1}, {&enemy_, &ally_, 1, 1}, {&ally_, &other_ally_, 1, 0},
      {nullptr, &enemy_, 1, 0}, {&ally_, nullptr, 1, 0}, {&ally_, &enemy_, 0, 0},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    g_System.m_bShowForecast = c.show;
    scene_->ShowBattleForecast(300, c.a, c.b, 2);
    ASSERT_EQ(g_calls.size(), c.calls);
    if (!c.calls) continue;
    EXPECT_EQ(g_calls[0].y, 300);
    EXPECT_EQ(g_calls[0].a, c.a);
    EXPECT_EQ(g_calls[0].b, c.b);
    EXPECT_EQ(g_calls[0].land, 2);
  }
}

}  // namespace
