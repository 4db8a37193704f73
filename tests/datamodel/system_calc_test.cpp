// The derived values and clamps of the system settings.
#include "datamodel/system_defaults.h"
#include "tests/datamodel/database_fixture.h"

namespace {

// Reuses DatabaseTest for the g_Database and g_System tables these tests resize.
class SystemCalcTest : public DatabaseTest {};

// The record's fields as they stand, without the fix-ups of its Save.
std::string RawBody(cSystem& s) {
  // Serializes straight to a memory file at DATA_VERSION, so a damaged record's wrong list sizes
  // reach the bytes unchanged.
  HANDLE file = CreateMemoryFile();
  s.Serialize(SERIAL_WRITE, nullptr, file, DATA_VERSION);
  std::string bytes = GetMemoryFileBytes(file);
  CloseHandle(file);
  return bytes;
}

// CalcActionCounts fills out[0] and out[1] from the battle time, the two initial values, the two
// rates and the wait flag.
TEST_F(SystemCalcTest, ActionCountsInTimeMode) {
  struct Case {
    int time, initA, initD, rateA, rateD, wait;
    double a, d;
  };
  // Each row gives time, the two initial values, the two rates and the wait flag, then the counts
  // expected for both sides. The last three rows show that a zero rate sum, a zero attacker rate
  // or a negative sum give 0 for both.
  const Case cases[] = {
      {27, 600, 500, 100, 100, 1, 3.3, 2.7},  // the defaults
      {27, 600, 500, 100, 100, 0, 3.3, 3.2},  // equal increments of 100
      {10, 0, 0, 300, 100, 0, 1.5, 0.5},      // increments 150 and 50
      {100, 0, 0, 23, 17, 0, 11.5, 8.5},      // 200 x 230 / 400 = 115, whole
      {100, 0, 0, 29, 171, 1, 2.9, 10.944},   // 29 whole; k = 35, n = 64
      {10, 1000, 0, 100, 100, 1, 2.0, 0.9},   // k = 0: n = T - 1
      {10, 1200, 0, 100, 100, 1, 2.2, 1.0},   // k = -1: n = T
      {10, 600, 500, 0, 0, 1, 0.0, 0.0},      // no divisor
      {10, 600, 500, 0, 100, 1, 0.0, 0.0},    // the attacker never acts
      {10, 600, 500, -100, 50, 0, 0.0, 0.0},  // negative sum
  };
  for (const Case& c : cases) {
    // Starting at -1 makes a call that writes nothing fail the comparison.
    double out[2] = {-1, -1};
    const int init[2] = {c.initA, c.initD};
    const int rate[2] = {c.rateA, c.rateD};
    cSystem::CalcActionCounts(out, c.time, init, rate, c.wait);
    EXPECT_DOUBLE_EQ(out[0], c.a) << c.time << " " << c.rateA << " " << c.wait;
    EXPECT_DOUBLE_EQ(out[1], c.d) << c.time << " " << c.rateA << " " << c.wait;
  }
}

TEST_F(SystemCalcTest, NormaliseDerivesAndClamps) {
  g_Database.m_vBack.resize(3);
  g_Database.m_vBgm.resize(5);
  struct Case {
    int prepBack, expected;
  };
  // With three backgrounds, 3, 7 and -1 fall back to 1, while 0 and 2 are kept.
  for (Case c : {Case{3, 1}, Case{7, 1}, Case{-1, 1}, Case{0, 0}, Case{2, 2}}) {
    cSystem s;
    s.m_nPrepBack = c.prepBack;
    s.Normalise();
    EXPECT_EQ(s.m_nPrepBack, c.expected) << c.prepBack;
  }
  // In turn mode 1 the reference counts are copied from the base counts. With five BGMs, the scene
  // entries 5 and -1 become 0. The digit count follows each maximum: 1000 gives 4 digits and 0
  // gives 1. The maximum damage ends equal to parameter 0's new maximum of 1000.
  cSystem s;
  s.m_nTurnMode = 1;
  s.m_anBaseActCount[0] = 2;
  s.m_anBaseActCount[1] = 3;
  s.m_nBattleTime = 99;
  s.m_vSceneBgm = {5, 4, -1, 0, 1};
  s.m_vParamInfo[0].m_nMax = 1000;
  s.m_vParamInfo[1].m_nMax = 0;
  s.Normalise();
  EXPECT_EQ(s.m_adRefActCount[0], 2.0);
  EXPECT_EQ(s.m_adRefActCount[1], 3.0);
  EXPECT_EQ(s.m_vSceneBgm, (VECTOR_CLASS<int>{0, 4, 0, 0, 1}));
  EXPECT_EQ(s.m_vParamInfo[0].m_nDigits, 4);
  EXPECT_EQ(s.m_vParamInfo[1].m_nDigits, 1);
  EXPECT_EQ(s.m_nMaxDamage, 1000);

  // A background table without entry 1 gives 0.
  g_Database.m_vBack.resize(1);
  s.m_nPrepBack = 1;
  s.Normalise();
  EXPECT_EQ(s.m_nPrepBack, 0);
}

// A current file with short or long fixed lists ends with every list at its
// size; missing entries take the values of a new game.
TEST_F(SystemCalcTest, CurrentFileGetsEveryFixedListAtItsSize) {
  // Each list in this record is the wrong size: too short, too long or empty.
  cSystem damaged;
  damaged.m_vText.resize(50);
  damaged.m_vText[0] = "力";
  damaged.m_vParamInfo.clear();
  damaged.m_vPrepCmd.resize(12);
  damaged.m_vTestCmd.resize(9);
  damaged.m_vIni.resize(2);
  damaged.m_vSoundFile.clear();
  damaged.m_vSceneBgmLoop.resize(2);
  damaged.m_vForecastRow.resize(1);
  cSystem s;
  // The stale value shows that the loaded record takes new-game defaults for missing entries
  // rather than keeping what it held before.
  s.m_vPrepCmd[12].m_strText = "stale";
  ASSERT_TRUE(LoadBody(s, RawBody(damaged)));
  cSystem fresh;
  // The texts are padded from 50 to 55 and keep the stored first entry. The empty parameter list
  // is rebuilt from the defaults, which sets the maximum damage back to 999. The nine test
  // commands are cut to five, and the short scene-loop and forecast lists are filled with ones.
  EXPECT_EQ(s.m_vText.size(), 55u);
  EXPECT_EQ(s.m_vText[0], "力");
  EXPECT_EQ(s.m_vText[54], fresh.m_vText[54]);
  EXPECT_TRUE(s.m_vParamInfo.EqualAll(fresh.m_vParamInfo));
  EXPECT_EQ(s.m_nMaxDamage, 999);
  ASSERT_EQ(s.m_vPrepCmd.size(), 13u);
  EXPECT_EQ(s.m_vPrepCmd[12].m_strText, "ゲーム終了");
  EXPECT_EQ(s.m_vTestCmd.size(), 5u);
  ASSERT_EQ(s.m_vIni.size(), 6u);
  EXPECT_EQ(s.m_vIni[4].m_strKey, "ShowFps");
  EXPECT_EQ(s.m_vSoundFile.size(), 18u);
  EXPECT_EQ(s.m_vSceneBgmLoop, (VECTOR_CLASS<char>{1, 1, 1, 1, 1}));
  EXPECT_EQ(s.m_vForecastRow, (VECTOR_CLASS<int>{1, 1, 1, 1}));
  // Repairing a current file raises no close request.
  EXPECT_TRUE(headless::CloseRequests().empty());
}

// Saving sets the outer element limit to 5. Loading from disk restores it after the in-memory list
// has shrunk to three, together with the battle mode, the stat limit of parameter 2 and the random
// growth maximum.
TEST_F(SystemCalcTest, SavingAndLoadingTheProgramsSettingsUpdateTheOuterLimits) {
  g_System.m_vElem.resize(5);
  g_System.m_nBattleMode = 1;
  g_System.m_vParamInfo[2].m_nMax = 250;
  g_System.m_nRandGrowMax = 33;
  ASSERT_EQ(g_System.SaveFile("data\\database\\System.dat"), 1);
  EXPECT_EQ(ProgramLimits().Outer().nElements, 5);
  g_System.m_vElem.resize(3);
  ASSERT_EQ(LoadSystemSettings(), 1);
  const OuterLimits& outer = ProgramLimits().Outer();
  EXPECT_EQ(outer.nElements, 5);
  EXPECT_EQ(outer.nBattleMode, 1);
  EXPECT_EQ(outer.aStatLimit[2], 250);
  EXPECT_EQ(outer.gen.m_nRandGrowMax, 33);
  EXPECT_EQ(outer.nBacks, 2);
}

}  // namespace
