/*
 * Checks FormatDisplayReport. Without a device the report is just the mode and colour depth. With
 * a device it adds system information and a block per adapter. When the diagnostics provider is
 * overridden, the adapter block stays without system information, and a null provider leaves only
 * mode and depth.
 */
#include "game/engine/display_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/engine/dd_device.h"
#include "platform/d3d/diagnostics_provider.h"

namespace {

// Each search restarts one character after the last match, so overlapping matches are counted too.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class DisplayReportTest : public ::testing::Test {
 protected:
  // The override is reset so that later tests see the default diagnostics provider.
  void TearDown() override {
    DDRelease();
    DiagnosticsProvider::ResetOverride();
  }
};

TEST_F(DisplayReportTest, WithoutADeviceOnlyModeAndDepth) {
  // A first argument of 1 gives "Window" and 0 gives "Fullscreen"; the second is written as Bpp.
  EXPECT_EQ(FormatDisplayReport(1, 32), "Mode : Window\nBpp : 32\n");
  EXPECT_EQ(FormatDisplayReport(0, 16), "Mode : Fullscreen\nBpp : 16\n");
}

TEST_F(DisplayReportTest, DeviceAddsSystemInfoAndOneBlockPerAdapter) {
  ASSERT_EQ(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0), 1);
  std::string report = FormatDisplayReport(1, 32);
  EXPECT_EQ(report.rfind("Mode : Window\nBpp : 32\n", 0), 0u);
  EXPECT_NE(report.find("TextureMem : "), std::string::npos);
  EXPECT_EQ(Count(report, "---デバイス0\nDescription : "), 1);
  EXPECT_EQ(Count(report, "-SU"), 11);
  EXPECT_EQ(Count(report, "-TE"), 11);
  EXPECT_NE(report.find("RE-SU○ RE-TE○ \n"), std::string::npos) << report;
}

TEST_F(DisplayReportTest, MissingSystemInfoKeepsTheAdapters) {
  ASSERT_EQ(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0), 1);
  // An empty container removes the TextureMem line but keeps the adapter block.
  DiagnosticsProvider::OverrideForTest(std::make_shared<DxDiagContainer>());
  std::string report = FormatDisplayReport(1, 32);
  EXPECT_EQ(report.find("TextureMem"), std::string::npos);
  EXPECT_NE(report.find("---デバイス0"), std::string::npos);
  DiagnosticsProvider::OverrideForTest(nullptr);
  EXPECT_EQ(FormatDisplayReport(1, 32), "Mode : Window\nBpp : 32\n");
}

}  // namespace
