// Shared pieces of the record and character-rule tests: record bodies to and
// from bytes, and a fixture with a small world of its own (limits, play
// state, scripted rand) restored when each test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/clamp_limits.h"
#include "datamodel/program_profile.h"
#include "datamodel/tables.h"
#include "platform/core/crt.h"
#include "platform/core/files.h"
#include "platform/core/memory_file.h"
#include "tests/datamodel/data_fixture.h"

// The body a record's Save writes.
inline std::string SaveBody(cSerial& record) {
  HANDLE file = CreateMemoryFile();
  record.Save(file);
  std::string bytes = GetMemoryFileBytes(file);
  CloseHandle(file);
  return bytes;
}

// Reads a body written at `version` with the record's Load; true when it
// read cleanly and used every byte.
inline bool LoadBody(cSerial& record, const std::string& bytes, DWORD version = 230) {
  g_ReadVersion = version;
  HANDLE file = CreateMemoryFile(bytes);
  record.Load(file);
  bool ok = !FileHasFailed(file) && DataBytesRemaining(file) == 0;
  CloseHandle(file);
  return ok;
}

class ModelTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    saved_play_ = PlayState();
    saved_test_play_ = TestPlaySettings();
    PlayState() = GamePlayState();
    crt_test::ClearRandScript();
    crt_test::ResetRandDraws();
  }
  void TearDown() override {
    PlayState() = saved_play_;
    TestPlaySettings() = saved_test_play_;
    g_FriendTable.clear();
    crt_test::ClearRandScript();
    DataTest::TearDown();
  }

  // A world of `lists` skill lists (slot type 1, two categories, `skills`
  // skills each) and classes 0 and 1 built against it.
  void MakeWorld(int lists = 1, int skills = 3) {
    world_.skillLists.clear();
    for (int i = 0; i < lists; ++i) {
      cSkillList list;
      list.m_vCateg.resize(2);
      list.m_nSlotCount = 2;
      list.m_nReserveSlots = 1;
      list.m_vSkill.resize(skills);
      for (int s = 0; s < skills; ++s) list.m_vSkill[s].m_nIndex = s;
      world_.skillLists.push_back(list);
    }
    world_.classes.clear();
    world_.classes.resize(2);
  }

  FixtureLimits world_;

 private:
  GamePlayState saved_play_;
  cTestPlay saved_test_play_;
};
