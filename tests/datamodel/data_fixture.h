// Shared pieces of the data-layer tests: a byte builder for hand-made file
// fixtures and a fixture that runs each test in a temporary working folder
// with the data-layer globals and headless services restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "datamodel/serial.h"
#include "datamodel/test_record.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "tests/support/temp_folder.h"

// Little-endian bytes, built field by field.
class Bytes {
 public:
  Bytes& I32(int32_t v) { return Raw(&v, 4); }
  Bytes& U32(uint32_t v) { return Raw(&v, 4); }
  Bytes& I16(int16_t v) { return Raw(&v, 2); }
  Bytes& U8(uint8_t v) { return Raw(&v, 1); }
  Bytes& F64(double v) { return Raw(&v, 8); }
  // A text field as the writer stores it.
  Bytes& Text(const std::string& s) {
    I32(static_cast<int32_t>(s.size() + 1));
    if (!s.empty()) Raw(s.c_str(), s.size() + 1);
    return *this;
  }
  Bytes& Raw(const void* p, size_t n) {
    out_.append(static_cast<const char*>(p), n);
    return *this;
  }
  Bytes& Raw(const std::string& s) { return Raw(s.data(), s.size()); }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {DATA_VERSION, g_ReadVersion, g_bNewerFile, g_bNormalizeOnLoad, GetProgramKind()};
    DATA_VERSION = 230;
    g_bNewerFile = 0;
    g_bNormalizeOnLoad = 0;
    SetProgramKind(PROGRAM_EDITOR);
    headless::ResetServices();
  }
  void TearDown() override {
    DATA_VERSION = saved_.version;
    g_ReadVersion = saved_.readVersion;
    g_bNewerFile = saved_.newer;
    g_bNormalizeOnLoad = saved_.normalize;
    SetProgramKind(saved_.kind);
    headless::ResetServices();
  }

  TempFolder folder_;

 private:
  struct Saved {
    DWORD version, readVersion;
    int newer, normalize;
    ProgramKind kind;
  } saved_{};
};

// A test record with every field set to something other than its default.
inline cTestRecord FilledRecord() {
  cTestRecord r;
  r.m_nId = 12;
  r.m_sSmall = -3;
  r.m_cFlag = 0xF0;
  r.m_dRate = 1.25;
  r.m_aStat[0] = 1;
  r.m_aStat[1] = -2;
  r.m_aStat[2] = 3;
  r.m_strName = "勇者\r\nA";
  r.m_Inner.m_nValue = 5;
  r.m_Inner.m_strNote = "note";
  r.m_Inner.m_vNum = {7, 8};
  cTestInner a;
  a.m_nValue = 9;
  a.m_strNote = "in\r";
  a.m_vNum = {1};
  r.m_vInner = {a, cTestInner()};
  r.m_vNum = {4, 5, 6};
  r.m_vText = {"", "表"};
  r.m_vGrid = {VECTOR_CLASS<int>{1, 2}, VECTOR_CLASS<int>{}};
  r.m_vPoint = {GridPoint{3, 4}};
  r.m_nLate = 42;
  return r;
}

// The body of FilledRecord() as the writer stores it at version 230, built
// by hand.
inline std::string FilledRecordBody() {
  Bytes b;
  b.I32(12).I16(-3).U8(0xF0).F64(1.25).I32(1).I32(-2).I32(3).Text("勇者\r\nA");
  b.I32(5).Text("note").I32(2).I32(7).I32(8);                         // m_Inner
  b.I32(2).I32(9).Text("in\r").I32(1).I32(1).I32(0).Text("").I32(0);  // m_vInner
  b.I32(3).I32(4).I32(5).I32(6);                                      // m_vNum
  b.I32(2).Text("").Text("表");                                       // m_vText
  b.I32(2).I32(2).I32(1).I32(2).I32(0);                               // m_vGrid
  b.I32(1).I32(3).I32(4);                                             // m_vPoint
  b.I32(42);                                                          // m_nLate
  return b.str();
}
