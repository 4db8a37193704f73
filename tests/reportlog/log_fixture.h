// A temporary working folder with the log state and services reset.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "reportlog/dd_message_box.h"
#include "reportlog/report_log.h"
#include "platform/core/services.h"
#include "tests/support/temp_folder.h"

class LogFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
  }
  // The raw bytes of a file in the folder ("" when missing).
  static std::string Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool Exists(const char* name) { return std::filesystem::exists(name); }

  TempFolder folder_;
};
