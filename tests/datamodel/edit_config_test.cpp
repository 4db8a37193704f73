// The editor's settings file: new record, byte fixtures of older versions
// with their gates, the stage-extension fix-up, the screen clamp of saved
// window places and the datdump kind.
#include <gtest/gtest.h>

#include "datamodel/edit_config.h"
#include "datamodel/record_kinds.h"
#include "tests/datamodel/data_fixture.h"

namespace {

class EditConfigTest : public DataTest {
 protected:
  void TearDown() override {
    // Reset to INT_MAX so the 1024 by 700 screen set by the clamp test cannot pull the places
    // loaded in later tests.
    SetWindowPlaceLimits(INT_MAX, INT_MAX);
    DataTest::TearDown();
  }
};

// Six ints of one window place.
Bytes& Place(Bytes& b, int valid, int x, int y, int w, int h, int reserved = 1) {
  // A place is six ints in this order: valid flag, x, y, width, height, reserved; the buffer comes
  // back for chaining.
  return b.I32(valid).I32(x).I32(y).I32(w).I32(h).I32(reserved);
}

// A settings file of the given version with each gated field present only
// where that version has it. Window 0 is placed at (x, 40).
std::string ConfigFile(uint32_t version, int x = 30) {
  Bytes b;
  b.U32(version).Text("data\\stg\\Last.stg").I32(2);
  // The ints only some versions carry sit where the loader must skip or read them: 111 and 222
  // below 74, 333 below 77, the spare 77 from 26 on; a misplaced gate would shift every later
  // field.
  if (version < 74) b.I32(111).I32(222);
  b.I32(5).I32(0).I32(1).I32(0).I32(1).I32(0);
  if (version < 77) b.I32(333);
  b.I32(0).Text("old\\game.exe").Text("data\\stg\\New.stg").Text("spare");
  if (version >= 26) b.I32(77);
  Place(b, 1, x, 40, 300, 200, 9);
  // Later windows hold their own index, so the world-event window's width of 6 shows that the list
  // stayed aligned.
  for (int i = 1; i < EDIT_WND_COUNT; ++i) Place(b, 0, i, i, i, i);
  return b.str();
}

TEST_F(EditConfigTest, NewRecordDefaultsAndWrittenLayout) {
  cEditConfig config;
  ASSERT_EQ(config.SaveFile("EditConfig.dat"), 1);
  Bytes want;
  // Written order: empty last stage, palette mode 0, undo depth 3, six ones (the five editing
  // flags and old auto-find), empty old game path, the stg2 default stage, empty spare text, spare
  // int 0.
  want.U32(230).Text("").I32(0).I32(3).I32(1).I32(1).I32(1).I32(1).I32(1).I32(1).Text("")
      .Text("data\\stg\\Default.stg2").Text("").I32(0);
  for (int i = 0; i < EDIT_WND_COUNT; ++i) Place(want, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(TempFolder::Read("EditConfig.dat"), want.str());
}

TEST_F(EditConfigTest, OlderVersionsLoadThroughTheirGates) {
  const struct {
    uint32_t version;
    int spare;              // the last int of the record (absent before 26)
    const char* lastStage;  // paths before 106 get the stage extension
    const char* defaultStage;
  } cases[] = {
      {25, 0, "data\\stg\\Last.stg2", "data\\stg\\New.stg2"},
      {73, 77, "data\\stg\\Last.stg2", "data\\stg\\New.stg2"},
      {76, 77, "data\\stg\\Last.stg2", "data\\stg\\New.stg2"},
      {100, 77, "data\\stg\\Last.stg2", "data\\stg\\New.stg2"},
      {230, 77, "data\\stg\\Last.stg", "data\\stg\\New.stg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    TempFolder::Write("EditConfig.dat", ConfigFile(c.version));
    cEditConfig config;
    // The version-25 file has no spare int, so its expected 0 comes from here and shows that the
    // loader left the field alone.
    config.m_nSpare = 0;
    ASSERT_EQ(config.LoadFile("EditConfig.dat"), 1);
    EXPECT_EQ(config.m_strLastStage, c.lastStage);
    EXPECT_EQ(config.m_strDefaultStage, c.defaultStage);
    EXPECT_EQ(config.m_nPaletteMode, 2);
    EXPECT_EQ(config.m_nUndoDepth, 5);
    EXPECT_EQ(config.m_bEditPlaced, 0);
    EXPECT_EQ(config.m_bEditBeforePut, 1);
    EXPECT_EQ(config.m_bWorldEditPlaced, 0);
    EXPECT_EQ(config.m_bWorldEditBeforePut, 1);
    EXPECT_EQ(config.m_bWorldAutoNumber, 0);
    EXPECT_EQ(config.m_bOldAutoFind, 0);
    EXPECT_EQ(config.m_strOldGamePath, "old\\game.exe");
    EXPECT_EQ(config.m_strSpare, "spare");
    EXPECT_EQ(config.m_nSpare, c.spare);
    const cWndPosInfo& main = config.m_aWndPos[EDIT_WND_MAIN];
    EXPECT_EQ(main.m_bValid, 1);
    EXPECT_EQ(main.m_nX, 30);
    EXPECT_EQ(main.m_nY, 40);
    EXPECT_EQ(main.m_nWidth, 300);
    EXPECT_EQ(main.m_nHeight, 200);
    EXPECT_EQ(main.m_nReserved, 9);
    EXPECT_EQ(config.m_aWndPos[EDIT_WND_WORLD_EVENT].m_nWidth, 6);
  }
}

// Each coordinate is pulled into the range 0 through the limit, inclusive: -200 gives 0, 5000
// gives 1024, 9000 gives 700, and exactly 1024 by 700 stays.
TEST_F(EditConfigTest, SavedPlacesArePulledOntoTheScreen) {
  SetWindowPlaceLimits(1024, 700);
  const struct {
    int x, y, wantX, wantY;
  } cases[] = {{-200, 40, 0, 40}, {5000, -1, 1024, 0}, {1024, 700, 1024, 700}, {100, 9000, 100, 700}};
  for (const auto& c : cases) {
    Bytes b;
    b.U32(230);
    Place(b, 1, c.x, c.y, 10, 10);
    TempFolder::Write("Place.dat", b.str());
    cWndPosInfo place;
    ASSERT_EQ(place.LoadFile("Place.dat"), 1);
    EXPECT_EQ(place.m_nX, c.wantX) << c.x;
    EXPECT_EQ(place.m_nY, c.wantY) << c.y;
  }
}

TEST_F(EditConfigTest, DamagedFileChangesNothing) {
  std::string whole = ConfigFile(230);
  // Four bytes short cuts off the last window's reserved int, so reading fails partway through.
  TempFolder::Write("EditConfig.dat", whole.substr(0, whole.size() - 4));
  cEditConfig config;
  config.m_strLastStage = "keep";
  EXPECT_EQ(config.LoadFile("EditConfig.dat"), 0);
  // Both keep their prior values although the file carried others, so a failed load applies
  // nothing it read.
  EXPECT_EQ(config.m_strLastStage, "keep");
  EXPECT_EQ(config.m_aWndPos[EDIT_WND_MAIN].m_bValid, 0);
}

TEST_F(EditConfigTest, DatdumpKind) {
  cEditConfig config;
  config.m_aWndPos[EDIT_WND_ENEMY].m_nX = 123;
  ASSERT_EQ(config.SaveFile("EditConfig.dat"), 1);
  const RecordKind* kind = FindRecordKindForFile("e_data\\EditConfig.dat");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->name, "EditConfig");
  std::string json, error;
  ASSERT_EQ(DumpDataFile(*kind, "EditConfig.dat", json, error), 1) << error;
  // Undo depth 3 is the new record's default; the enemy window's x shows that window places are
  // dumped as well.
  EXPECT_NE(json.find("\"m_nUndoDepth\": 3"), std::string::npos) << json;
  EXPECT_NE(json.find("\"m_nX\": 123"), std::string::npos) << json;
}

}  // namespace
