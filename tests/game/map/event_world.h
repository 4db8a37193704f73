// The map world of map_world.h with a stage entered, on the virtual clock,
// the game window active, and small builders for events, pages and actions
// that the tests put on the stage before they run a trigger.
#pragma once

#include <string>
#include <vector>

#include "datamodel/event.h"
#include "datamodel/tables.h"
#include "game/engine/shell_state.h"
#include "platform/core/clock.h"
#include "platform/core/services.h"
#include "tests/game/map/map_world.h"

namespace eventworld {

inline cEventAct Act(int kind, std::vector<int> ints = {}) {
  cEventAct a;
  a.m_nKind = kind;
  a.m_vInt.assign(ints.begin(), ints.end());
  return a;
}

inline cEventPage Page(int trigger, std::vector<cEventAct> acts = {}) {
  cEventPage p;
  p.m_nTrigger = trigger;
  p.m_nCharaWhere = 0;
  p.m_vAct.assign(acts.begin(), acts.end());
  return p;
}

inline cEvent Event(int x, int y, std::vector<cEventPage> pages) {
  cEvent e;
  e.m_nX = x;
  e.m_nY = y;
  e.m_vPage.assign(pages.begin(), pages.end());
  return e;
}

// Common variable n + 1 (a trace of which pages ran, in order).
inline cEventAct Count(int n) { return Act(11, {n, 1, 1}); }

inline std::string StrVar(int index) {
  g_Party.EnsureStringVars();
  return g_Party.m_vStrVar[static_cast<size_t>(index)];
}

inline std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& call : headless::MessageBoxCalls()) texts.push_back(call.text);
  return texts;
}

}  // namespace eventworld

class EventWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    saved_active_ = bActive;
    saved_test_play_ = g_bTestPlay;
    bActive = 1;
    g_bTestPlay = 0;
    scene_ = Enter();
    ASSERT_NE(scene_, nullptr);
    g_Party.m_vCommon.assign(kCommonVarCount, 0);
  }
  void TearDown() override {
    bActive = saved_active_;
    g_bTestPlay = saved_test_play_;
    g_FriendTable.clear();
    MapWorld::TearDown();
  }

  // The stage's events become these; held ones bind to the units on
  // their cells.
  void SetEvents(std::vector<cEvent> events) {
    g_Stage.m_vEvent.assign(events.begin(), events.end());
    scene_->BindHeldEvents();
  }
  // Roster character i on the map at (x, y), in the allies list.
  MapUnit& PutAlly(int i, int x, int y) {
    MapUnit& u = scene_->m_aRosterUnit[i];
    u.m_bOnMap = 1;
    scene_->m_Grid.PlaceUnit(u, x, y);
    scene_->m_vAlly.push_back(&u);
    return u;
  }
  int Common(int n) const { return g_Party.m_vCommon[static_cast<size_t>(n)]; }

  ScopedVirtualClock clock_{5000};
  cMapScene* scene_ = nullptr;
  int saved_active_ = 0;
  int saved_test_play_ = 0;
};
