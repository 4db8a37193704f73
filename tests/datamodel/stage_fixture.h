// Shared pieces of the stage, event and world-map tests: a small world of
// tables (terrain, enemies, allies, database counts) and byte builders for
// the records of stage files. Every global touched is put back afterwards.
#pragma once

#include <string>
#include <vector>

#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"
#include "tests/datamodel/model_fixture.h"

class StageTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    MakeWorld(2, 3);
    world_.outer.nBacks = 4;
    world_.outer.nBgms = 4;
    world_.outer.nSounds = 4;
    world_.outer.nPictures = 4;
    world_.outer.nPartyVars = 4;
    world_.outer.nElements = 2;
    savedStage_ = g_Stage;
    savedLands_ = g_LandTable;
    savedEnemies_ = g_EnemyTable;
    savedWorld_ = g_WorldMap;
    g_LandTable.assign(3, cLand());
    g_EnemyTable.resize(3);
    g_FriendTable.resize(3);
    g_Stage.Reset();
  }
  void TearDown() override {
    g_Stage = savedStage_;
    g_LandTable = savedLands_;
    g_EnemyTable = savedEnemies_;
    g_WorldMap = savedWorld_;
    ModelTest::TearDown();
  }

 private:
  cStage savedStage_;
  VECTOR_CLASS<cLand> savedLands_;
  VECTOR_CLASS<cEnemy> savedEnemies_;
  cWorldMap savedWorld_;
};

// An event action as a file of `version` stores it.
inline std::string ActBytes(DWORD version, int kind, const std::vector<int>& ints,
                            const std::vector<std::string>& texts = {}) {
  Bytes b;
  b.I32(kind).I32(static_cast<int>(ints.size()));
  for (int v : ints) b.I32(v);
  b.I32(static_cast<int>(texts.size()));
  for (const std::string& t : texts) b.Text(t);
  if (version < 55) b.I32(0);  // the old shop list
  return b.str();
}

// The fields of an event page that the tests set.
struct PageFields {
  int graphic = 0;
  int turnA = 0;
  int friendIndex = 0;
  int groupPos = 0;
  int enemyGroup = 0;
  int chain = 0;
  std::vector<std::string> acts;  // ActBytes of the same version
};

// An event page as a file of `version` stores it.
inline std::string PageBytes(DWORD version, const PageFields& p) {
  Bytes b;
  b.I32(p.graphic);
  if (version >= 27) b.I32(1);  // m_bTurnA
  b.I32(p.turnA);
  if (version >= 27) b.I32(2).I32(1).I32(3).I32(4);    // step, B on, from, to
  b.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0);  // event value .. first try
  b.I32(0).I32(0).I32(0);                              // character condition
  if (version >= 42) b.I32(p.friendIndex);
  b.I32(p.groupPos);
  if (version >= 114) b.I32(1).I32(p.enemyGroup).I32(0).I32(0);
  b.I32(0).Text("");  // trigger, command
  if (version >= 75) b.I32(p.chain);
  b.I32(static_cast<int>(p.acts.size()));
  for (const std::string& a : p.acts) b.Raw(a);
  return b.str();
}

// An event at (x, y) with the given pages.
inline std::string EventBytes(int x, int y, const std::string& name, const std::vector<std::string>& pages,
                              int variable = 0) {
  Bytes b;
  b.I32(x).I32(y).I32(0).I32(0).I32(variable).I32(0).Text(name).I32(static_cast<int>(pages.size()));
  for (const std::string& p : pages) b.Raw(p);
  return b.str();
}

// A placed enemy without movement AI, or with one entry whose goal is
// `goal` (the layout of cMoveAI at version 44 or later).
inline std::string PutEnemyBytes(DWORD version, int enemy, int x, int y, int group, int goal = -1) {
  Bytes b;
  b.I32(enemy).I32(x).I32(y);
  if (version >= 46) b.I32(group != 0 ? 1 : 0);
  b.I32(group);
  if (version >= 52) b.I32(0).I32(0);
  if (goal < 0) return b.I32(0).str();
  b.I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(goal);
  if (version >= 113) b.I32(0);
  for (int i = 0; i < 11; ++i) b.I32(i == 8 ? 1 : 0);
  if (version >= 51) b.I32(0);
  if (version >= 112) b.I32(0);
  b.I32(0);  // m_bHeld (version 45 or later)
  return b.str();
}

inline std::string GroupBytes(int cx, int cy, const std::string& name, const std::vector<GridPoint>& cells) {
  Bytes b;
  b.I32(cx).I32(cy).Text(name).I32(static_cast<int>(cells.size()));
  for (const GridPoint& p : cells) b.I32(p.x).I32(p.y);
  return b.str();
}

inline std::string EndCondBytes(int target, int group, int x, int y, int shown, const std::string& text) {
  return Bytes().I32(target).I32(0).I32(group).I32(x).I32(y).I32(shown).Text(text).str();
}

// A list: count, then the elements.
inline std::string ListBytes(const std::vector<std::string>& items) {
  Bytes b;
  b.I32(static_cast<int>(items.size()));
  for (const std::string& i : items) b.Raw(i);
  return b.str();
}

// A stage body as a file of `version` stores it, field by field.
struct StageBytes {
  DWORD version = 230;
  int width = 20, height = 15, stride = 32, shift = 5;
  int startGroup = 0;
  std::vector<int> cells;  // empty: stride x height zeros, unless !fillCells
  bool fillCells = true;
  std::vector<std::string> groups, enemies, events, oldEvents, win, lose, other;
  int back = 2;
  int bgm = 3;

  std::string Build() const {
    Bytes b;
    b.I32(width).I32(height).I32(stride).I32(shift).I32(startGroup);
    if (version >= 87) b.I32(2);  // m_nRewardVal
    b.I32(500);                   // m_nReward
    if (version >= 118) b.I32(7);
    if (version >= 127) b.I32(0);
    b.I32(40).I32(90).I32(30);  // repeat, experience rates
    if (version >= 87) b.I32(80).I32(20);
    b.Text("草原");
    if (version >= 66) b.I32(back);
    b.I32(bgm);
    if (version >= 47) b.I32(0);
    if (version >= 84) b.I32(0).I32(1);
    std::vector<int> c = cells;
    if (c.empty() && fillCells) c.assign(static_cast<size_t>(stride) * height, 0);
    b.I32(static_cast<int>(c.size()));
    for (int v : c) b.I32(v);
    if (version >= 68) {
      b.Raw(ListBytes(groups)).Raw(ListBytes(enemies));
      if (version < 108) b.Raw(ListBytes(oldEvents));
      b.Raw(ListBytes(events));
    } else {
      b.Raw(ListBytes(enemies)).Raw(ListBytes(events)).Raw(ListBytes(oldEvents)).Raw(ListBytes(groups));
    }
    b.Raw(ListBytes(win)).Raw(ListBytes(lose)).Raw(ListBytes(other));
    return b.str();
  }
};

// Writes a data file: the version header, then the body.
inline void WriteDataFile(const std::string& name, DWORD version, const std::string& body) {
  TempFolder::Write(name, Bytes().U32(version).Raw(body).str());
}
