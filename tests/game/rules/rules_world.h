// A small world for the party and save tests: one temporary game folder,
// two skill lists in the limits in force, three party variables and the
// data-file globals of the game. Process state is reset after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "datamodel/clamp_limits.h"
#include "datamodel/database.h"
#include "datamodel/serial.h"
#include "datamodel/system.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "tests/support/temp_folder.h"

// A skill with a maximum held count and an optional shop sort number.
inline cSkill MakeSkill(int id, int stockMax, int shopSort = -1) {
  cSkill s;
  s.m_nIndex = id;
  s.m_nStockMax = stockMax;
  if (shopSort >= 0) {
    s.m_bShopSort = 1;
    s.m_dShopSort = shopSort;
  }
  return s;
}

class RulesWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    DATA_VERSION = 230;
    g_bNormalizeOnLoad = 0;
    std::filesystem::create_directory("user_data");
    // List 0: skills 1..3 held up to 3, 99, 2; list 1: skills 1..2.
    cSkillList a;
    a.m_vSkill = {MakeSkill(0, 0), MakeSkill(1, 3), MakeSkill(2, 99), MakeSkill(3, 2)};
    a.m_vScene.assign(11, 0);
    cSkillList b;
    b.m_vSkill = {MakeSkill(0, 0), MakeSkill(1, 5), MakeSkill(2, 5)};
    b.m_vScene.assign(11, 0);
    limits_.skillLists = {a, b};
    // Party variables: 0 reserved, 1 money (common 3, 0..100), 2 scout
    // power (common 4, 0..50).
    cPtVal money;
    money.m_nGVal = 3;
    money.m_nMin = 0;
    money.m_nMax = 100;
    money.m_strUnit = "G";
    cPtVal scout;
    scout.m_nGVal = 4;
    scout.m_nMin = 0;
    scout.m_nMax = 50;
    g_Database.m_vPtVal = {cPtVal(), money, scout};
    g_System.m_nMoneyVal = 1;
    g_System.m_nScoutPowerVal = 2;
    ResetRoster();
    g_Party.Reset();
    g_Party.ShapeStock();
  }

  TempFolder folder_;
  FixtureLimits limits_;
};
