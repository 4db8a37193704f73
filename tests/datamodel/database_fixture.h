// A fixture for tests of the database tables and the system settings: a
// temporary folder with "data\database\", a report log, and g_Database,
// g_System and the program's outer limits put back when each test ends.
#pragma once

#include <filesystem>
#include <string>

#include "datamodel/clamp_limits.h"
#include "datamodel/database.h"
#include "datamodel/system.h"
#include "framework/log/report_log.h"
#include "tests/datamodel/model_fixture.h"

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
