// A fixture for tests of the database tables and the system settings: a
// temporary folder with "data\database\", a report log, and g_Database,
// g_System and the program's outer limits put back when each test ends.
#pragma once

#include <filesystem>
#include <string>

#include "datamodel/clamp_limits.h"
#include "datamodel/database.h"
#include "datamodel/system.h"
#include "reportlog/report_log.h"
#include "tests/datamodel/model_fixture.h"

// Every table of a equals the same table of b.
inline void ExpectSameTables(const cDatabase& a, const cDatabase& b) {
  EXPECT_TRUE(a.m_vCompatiType.EqualAll(b.m_vCompatiType));
  EXPECT_TRUE(a.m_vPtVal.EqualAll(b.m_vPtVal));
  EXPECT_TRUE(a.m_vCharaAnim.EqualAll(b.m_vCharaAnim));
  EXPECT_TRUE(a.m_vEffectAnim.EqualAll(b.m_vEffectAnim));
  EXPECT_TRUE(a.m_vPicture.EqualAll(b.m_vPicture));
  EXPECT_TRUE(a.m_vBack.EqualAll(b.m_vBack));
  EXPECT_TRUE(a.m_vSound.EqualAll(b.m_vSound));
  EXPECT_TRUE(a.m_vBgm.EqualAll(b.m_vBgm));
  EXPECT_TRUE(a.m_vHelp.EqualAll(b.m_vHelp));
}

class DatabaseTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    saved_outer_ = ProgramLimits().Outer();
    std::filesystem::create_directories("data/database");
    ASSERT_EQ(CreateLogFile("Report.txt"), 1);
  }
  void TearDown() override {
    g_Database.SetDefaults();
    g_System.SetDefaults();
    SetOuterLimits(saved_outer_);
    ModelTest::TearDown();
  }

  static std::string ReportLog() { return TempFolder::Read("Report.txt"); }

 private:
  OuterLimits saved_outer_;
};
