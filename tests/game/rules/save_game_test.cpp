/*
 * Exercises saving, loading and slot scanning of the party against a frozen test clock and the
 * rules world's party variables. SaveBytes builds a save by hand, with its fields gated by
 * version, so a test can drop a file into a slot and then call LoadFile, LoadGame or ScanSaveSlots
 * and compare fields. SaveGameTest freezes local time in SetUp and puts back the clock and the
 * program kind in TearDown, so a test that switches to the game program leaves no trace for the
 * next one. Slot index n maps to file SaveData(n+1), and tests that write fixture files by name
 * rely on that.
 */
#include "game/rules/save_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "datamodel/program_profile.h"
#include "datamodel/tables.h"
#include "game/rules/save_data.h"
#include "platform/core/clock.h"
#include "platform/core/program.h"
#include "platform/core/whole_file.h"
#include "tests/datamodel/data_fixture.h"
#include "tests/datamodel/run_datdump.h"
#include "tests/game/rules/rules_world.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/sparse_file.h"

namespace {

class SaveGameTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    // Fields follow SYSTEMTIME order (year, month, day of week, day, hour, minute, second,
    // milliseconds); SaveGame stamps this time, which is what lets the tests check the saved year.
    SYSTEMTIME t{2025, 3, 1, 4, 5, 6, 7, 8};
    SetLocalTimeForTest(&t);
    // Read before any test changes it, so TearDown can restore it.
    kind_ = GetProgramKind();
  }
  void TearDown() override {
    SetLocalTimeForTest(nullptr);
    SetProgramKind(kind_);
  }
  // The default only matters until SetUp reads the real kind.
  ProgramKind kind_ = PROGRAM_EDITOR;
};

// What a hand-made save holds besides its layout.
struct Fixture {
  // Written as the first field; every later gate in SaveBytes compares against it.
  int version = 230;
  // Only this count is written; SaveBytes always writes 1000 values after it, so any other count
  // gives a file whose count and body disagree.
  int commonCount = 1000;
  // 64 gives a readable file; the damaged-file test uses 63 and expects the slot to be rejected.
  int rosterCount = 64;
  // When set, string 4 declares 50 bytes but only 3 follow, so the file ends in the middle of a
  // string.
  bool truncateText = false;
};

// A save file by hand: the party in the layout of its version, then the
// roster count and (for the scan, which reads no character) filler bytes.
std::string SaveBytes(const Fixture& f) {
  const int v = f.version;
  Bytes b;
  b.I32(v);
  b.I32(1).I32(1).I32(0).I32(77).I32(2).I32(0).I32(0).I32(0).I32(0).I32(1);
  // From version 61 the file stores the icon flag as 0; the version test expects 1 for version 60
  // and below, where nothing is stored.
  if (v >= 61) b.I32(0);   // skill icon
  // Stored only from version 110; the version test expects the flag to be 0 below that.
  if (v >= 110) b.I32(1);  // HP bar
  if (v >= 63) b.I32(10).I32(20).I32(77);
  b.I32(0).I32(0).I32(0).I32(0).I32(5);
  b.I32(5).I32(1).I32(2).I32(3).I32(4).I32(5);  // music
  b.I32(0).I32(0).I32(0).I32(0);                // candidates, fallen, stock, goods
  b.I32(1).I32(1);                              // cleared flags
  b.I32(f.commonCount);
  // All 1000 values are written whatever commonCount says; slot 3 holds 42, which the load and
  // scan tests read back.
  for (int i = 0; i < 1000; ++i) b.I32(i == 3 ? 42 : 0);
  if (v >= 103) {
    b.I32(11);
    for (int i = 0; i < 11; ++i) {
      // Returns at once, so nothing after the cut string is written: no roster count and no
      // filler.
      if (f.truncateText && i == 4) return b.I32(50).Raw("abc", 3).str();
      // Index 4 holds "x"; the version test reads it back as the STRVAR_CHARA string from version
      // 103 on.
      b.Text(i == 4 ? "x" : "");
    }
  }
  if (v >= 104) b.I32(0);
  b.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0);  // training
  // Eight 16-bit fields in SYSTEMTIME order make the save time; versions below 32 have none, so
  // their loaded year is 0.
  if (v >= 32) b.I16(2024).I16(5).I16(0).I16(6).I16(7).I16(8).I16(9).I16(0);
  // The scan finds this count right after the party, and it must match the roster size for the
  // slot to count as existing.
  b.I32(f.rosterCount);
  return b.Raw(std::string(64, '\0')).str();
}

TEST_F(SaveGameTest, SlotNamesRunFrom01To99) {
  // Slot indexes are zero-based and file numbers one-based with two digits: 0 gives 01 and 98
  // gives 99.
  EXPECT_EQ(MakeSaveFileName(0), "user_data\\SaveData01.dat");
  EXPECT_EQ(MakeSaveFileName(8), "user_data\\SaveData09.dat");
  EXPECT_EQ(MakeSaveFileName(98), "user_data\\SaveData99.dat");
}

TEST_F(SaveGameTest, RoundTripWritesTheSameBytes) {
  g_Party.m_vCommon[3] = 55;
  g_Party.m_vStrVar[STRVAR_CHARA] = "名前";
  g_Party.m_nWorldEvent = 4;
  g_Party.AddStockCount(0, 2, 7);
  g_Party.AddToStock(cHasSkill(1, 1, 1), kUnlimitedCount);
  g_Party.m_Training.m_nWins = 3;
  g_Roster[2].m_nClass = 1;
  g_Roster[2].m_strName = "アルス";
  g_Roster[2].m_nLevel = 4;
  cFriend fallen;
  fallen.m_strName = "F";
  g_Party.m_vFallen.push_back(fallen);
  // Fills the party, the stock, the fallen list and a roster entry so the bytes written cover
  // every section.
  ASSERT_EQ(SaveGame(0), 1);
  EXPECT_EQ(g_SaveFileInfo[0].m_bExists, 1);
  EXPECT_EQ(g_SaveFileInfo[0].m_Time.wYear, 2025);
  // Clearing the party and roster first shows that the values checked below come from the file.
  g_Party.Reset();
  ResetRoster();
  ASSERT_EQ(LoadGame(0), 1);
  EXPECT_EQ(g_Party.m_vCommon[3], 55);
  EXPECT_EQ(g_Party.m_nWorldEvent, -1);  // the entry is not stored
  EXPECT_EQ(g_Roster[2].m_strName, "アルス");
  // Saving the loaded state to slot 98 and comparing bytes proves that loading restores everything
  // that is written; the frozen clock keeps the time fields equal.
  ASSERT_EQ(SaveGame(98), 1);
  ASSERT_TRUE(TempFolder::Exists("user_data/SaveData99.dat"));
  EXPECT_EQ(TempFolder::Read("user_data/SaveData01.dat"), TempFolder::Read("user_data/SaveData99.dat"));
}

TEST_F(SaveGameTest, VersionGatesOfTheParty) {
  struct Case {
    int version, icon, alpha, hpBar;
    const char* chara;
    int year;
  } cases[] = {
      {31, 1, 160, 0, "", 0},     {60, 1, 160, 0, "", 2024},  {61, 0, 160, 0, "", 2024},
      {62, 0, 160, 0, "", 2024},  {102, 0, 77, 0, "", 2024},  {103, 0, 77, 0, "x", 2024},
      {109, 0, 77, 0, "x", 2024}, {110, 0, 77, 1, "x", 2024},
  };
  // Each case overwrites the same file, slot index 4, and reads it both through LoadFile and
  // through the scan.
  for (const Case& c : cases) {
    Fixture f;
    f.version = c.version;
    TempFolder::Write("user_data/SaveData05.dat", SaveBytes(f));
    cParty party;
    ASSERT_EQ(party.LoadFile("user_data\\SaveData05.dat"), 1) << c.version;
    EXPECT_EQ(party.m_bSkillIcon, c.icon) << c.version;
    EXPECT_EQ(party.m_nWindowAlpha, c.alpha) << c.version;
    EXPECT_EQ(party.m_bHpBar, c.hpBar) << c.version;
    EXPECT_EQ(party.m_vStrVar.size(), 11u) << c.version;
    EXPECT_EQ(party.m_vStrVar[STRVAR_CHARA], c.chara) << c.version;
    EXPECT_EQ(party.m_SaveTime.m_wYear, c.year) << c.version;
    EXPECT_EQ(party.m_vCommon[3], 42) << c.version;
    EXPECT_EQ(party.m_nWorldEntryStored, 0) << c.version;
    // The scan reads the party and finds the roster count right behind it.
    ScanSaveSlots(g_SaveFileInfo);
    // Index 4 is SaveData05, the file written above.
    EXPECT_EQ(g_SaveFileInfo[4].m_bExists, 1) << c.version;
    EXPECT_EQ(g_SaveFileInfo[4].m_vCommon[3], 42) << c.version;
  }
}

TEST_F(SaveGameTest, SlotLineOfAnOldSaveShowsZeroTime) {
  // Both variables appear in the slot line: variable 1 reads common 3, variable 2 reads common 4.
  g_Database.m_vPtVal[1].m_bShowInSave = 1;  // money, bound 100
  g_Database.m_vPtVal[2].m_bShowInSave = 1;  // bound 50, common 4
  // A lower maximum does not change the shown value, which is 0 in the file.
  g_Database.m_vPtVal[2].m_nMax = 5;
  g_Database.m_vPtVal[2].m_strUnit = "人";
  Fixture f;
  f.version = 31;
  TempFolder::Write("user_data/SaveData01.dat", SaveBytes(f));
  ScanSaveSlots(g_SaveFileInfo);
  ASSERT_EQ(g_SaveFileInfo[0].m_bExists, 1);
  // A version-31 save has no time, so the time part is all zeros; 42 is common 3 of the file with
  // money's unit, and common 4 is 0.
  EXPECT_EQ(g_SaveFileInfo[0].LineText(), "0000/00/00 00:00  42G 0人");
  EXPECT_EQ(g_SaveFileInfo[1].m_bExists, 0);
  // Slot index 1 has no file, so it is not marked as existing and its line is empty.
  EXPECT_EQ(g_SaveFileInfo[1].LineText(), "");
}

TEST_F(SaveGameTest, DamagedFilesAreEmptySlotsAndChangeNothing) {
  struct Case {
    const char* defect;
    Fixture f;
  } cases[] = {
      {"truncated_text", {230, 1000, 64, true}},
      {"huge_count", {230, 0x7fffffff, 64, false}},
      {"wrong_roster_count", {230, 1000, 63, false}},
      {"newer_version", {231, 1000, 64, false}},
  };
  for (const Case& c : cases) {
    TempFolder::Write("user_data/SaveData03.dat", SaveBytes(c.f));
    // A marker value: if a failed load touched the live party, it would no longer be 9.
    g_Party.m_vCommon[3] = 9;
    ScanSaveSlots(g_SaveFileInfo);
    EXPECT_EQ(g_SaveFileInfo[2].m_bExists, 0) << c.defect;
    EXPECT_EQ(LoadGame(2), 0) << c.defect;
    EXPECT_EQ(g_Party.m_vCommon[3], 9) << c.defect;
  }
  // Slot index 40 was never written.
  EXPECT_EQ(LoadGame(40), 0);  // missing
}

// The slot list reads only the start of each save: slots of just under the
// bound of a data file (the rest zeros, as a sparse file) are listed from
// their headers without any file being held whole.
TEST_F(SaveGameTest, TheSlotListReadsOnlyTheStartOfEachSave) {
  // Only the header bytes; the rest of each file stays sparse zeros.
  const std::string header = SaveBytes(Fixture{});
  for (int slot : {0, 1, 98}) {
    const std::string host = "user_data/SaveData" +
                             std::string(slot == 98 ? "99"
                                         : slot     ? "02"
                                                    : "01") +
                             ".dat";
    // One byte under the data file bound, so each file is as large as a save may be.
    ASSERT_TRUE(MakeSparseFile(host, whole_file::kDataBytes - 1));
    // Opening with in|out does not truncate, so only the start of the sparse file is overwritten.
    std::fstream(host, std::ios::in | std::ios::out | std::ios::binary).write(header.data(), header.size());
  }
  // Started after setup, so only the scan's allocations count toward the peak.
  AllocationWatch watch;
  ScanSaveSlots(g_SaveFileInfo);
  for (int slot : {0, 1, 98}) {
    EXPECT_EQ(g_SaveFileInfo[slot].m_bExists, 1) << slot;
    EXPECT_EQ(g_SaveFileInfo[slot].m_vCommon.size(), 1000u) << slot;
    EXPECT_EQ(g_SaveFileInfo[slot].m_vCommon[3], 42) << slot;
  }
  // SaveData03 was never created.
  EXPECT_EQ(g_SaveFileInfo[2].m_bExists, 0);
  if (AllocationWatch::Available()) {
    // A peak under two chunks shows that no file of nearly kDataBytes was read whole.
    EXPECT_LT(watch.PeakBytes(), static_cast<long long>(2 * whole_file::kChunkBytes));
  }
}

TEST_F(SaveGameTest, ScanAfterLoadLeavesTheLivePartyVariables) {
  g_Party.m_vCommon[3] = 30;
  ASSERT_EQ(SaveGame(0), 1);
  ScanSaveSlots(g_SaveFileInfo);
  // Money is variable 1 on common 3, so adding 5 to 30 gives 35 in the live party while the
  // scanned header keeps its own copy of 30.
  g_Party.AddMoney(5);
  EXPECT_EQ(g_Party.m_vCommon[3], 35);
  EXPECT_EQ(g_SaveFileInfo[0].m_vCommon[3], 30);
}

TEST_F(SaveGameTest, AllyIdPastTheTableKeepsTheStoredCharacter) {
  // Id 5 lies past the ally table of one entry that the game program gets below.
  g_Roster[0].m_nClass = 1;
  g_Roster[0].m_nId = 5;
  g_Roster[0].m_strName = "Z";
  g_Roster[0].m_nLevel = 3;
  ASSERT_EQ(SaveGame(0), 1);
  // In the game program with the ally table marked ready, the load consults the table, yet the
  // stored name and level must survive.
  SetProgramKind(PROGRAM_GAME);
  g_FriendTable.resize(1);
  PlayState().bAllyTableReady = 1;
  ResetRoster();
  ASSERT_EQ(LoadGame(0), 1);
  EXPECT_EQ(g_Roster[0].m_nId, 5);
  EXPECT_EQ(g_Roster[0].m_strName, "Z");
  EXPECT_EQ(g_Roster[0].m_nLevel, 3);
}

TEST_F(SaveGameTest, FailedSaveReportsAndKeepsTheHeader) {
  ASSERT_EQ(SaveGame(0), 1);
  // A copy of slot 0's header, so the test can see whether the failed save leaves it alone.
  g_SaveFileInfo[1] = g_SaveFileInfo[0];
  // A folder where the file should go: the rename over it fails.
  std::filesystem::create_directory("user_data/SaveData02.dat");
  SYSTEMTIME later{2030, 1, 0, 1, 0, 0, 0, 0};
  // A later year on the clock: if the failed save had stamped the header, the year check below
  // would fail.
  SetLocalTimeForTest(&later);
  EXPECT_EQ(SaveGame(1), 0);
  EXPECT_EQ(g_SaveFileInfo[1].m_bExists, 1);
  EXPECT_EQ(g_SaveFileInfo[1].m_Time.wYear, 2025);
  EXPECT_TRUE(std::filesystem::is_directory("user_data/SaveData02.dat"));
  // Only SaveData01.dat and the blocking folder remain.
  EXPECT_EQ(TempFolder::CountEntries("user_data"), 2);  // no temporary left
}

TEST_F(SaveGameTest, DatdumpPrintsASave) {
  g_Roster[1].m_nClass = 1;
  g_Roster[1].m_strName = "Dump";
  // Slot index 6 writes SaveData07.dat, the file handed to the dump tool.
  ASSERT_EQ(SaveGame(6), 1);
  // The tool writes to out.txt and err.txt; the error text is shown when it fails.
  ASSERT_EQ(RunDatdump({"user_data/SaveData07.dat"}), 0) << TempFolder::Read("err.txt");
  std::string out = TempFolder::Read("out.txt");
  EXPECT_NE(out.find("\"version\": 230"), std::string::npos) << out.substr(0, 200);
  EXPECT_NE(out.find("\"m_vCommon\""), std::string::npos);
  EXPECT_NE(out.find("\"wYear\": 2025"), std::string::npos);
  EXPECT_NE(out.find("\"Dump\""), std::string::npos);
}

}  // namespace
