// datdump knows every file kind of stages, terrain, events, palettes and the
// world map, and prints their fields.
#include <gtest/gtest.h>

#include <filesystem>

#include "datamodel/palette_files.h"
#include "datamodel/record_kinds.h"
#include "tests/datamodel/stage_fixture.h"

namespace {

class StageDatdumpTest : public StageTest {};

// Each file is saved under a backslash path, then looked up and dumped under the forward-slash
// form of the same path, so both forms must reach the same file and kind.
TEST_F(StageDatdumpTest, EveryKindIsFoundAndPrinted) {
  std::filesystem::create_directories("data/database");
  std::filesystem::create_directories("data/plt");
  std::filesystem::create_directories("data/stg");
  g_Stage.m_strName = "砦";
  ASSERT_EQ(g_Stage.SaveFile("data\\stg\\Fort.stg2"), 1);
  ASSERT_EQ(SaveTableFile(g_LandTable, "data\\database\\Land.dat"), 1);
  VECTOR_CLASS<cEvent> palette(2);
  palette[1].m_strName = "宝箱";
  ASSERT_EQ(SaveTableFile(palette, "data\\EventPlt.dat"), 1);
  // The same two-event table saved as a .plt file must also be recognised as an event palette.
  ASSERT_EQ(SaveTableFile(palette, "data\\plt\\default.plt"), 1);
  VECTOR_CLASS<cEventActPlt> actions(1);
  actions[0].m_vAct.resize(1);
  actions[0].m_vAct[0].m_nKind = 3;
  ASSERT_EQ(SaveTableFile(actions, "data\\EventActionPlt.dat"), 1);
  // StartEvent holds a single event record, which the dump shows under "record" rather than with a
  // count.
  ASSERT_EQ(palette[1].SaveFile("data\\database\\StartEvent.dat"), 1);
  ASSERT_EQ(g_WorldMap.SaveFile("data\\database\\WorldMap.dat"), 1);

  // Each path must map to its kind name, and its JSON must contain every listed fragment.
  const struct {
    const char* path;
    const char* kind;
    std::vector<const char*> parts;
  } cases[] = {
      {"data/stg/Fort.stg2", "Stage", {"\"m_nRowStride\": 32", "\"m_vGroupPos\"", "\xE7\xA0\xA6"}},
      {"data/database/Land.dat", "Land", {"\"count\": 3", "\"m_nMoveCost\": 1", "\"m_vElemRate\""}},
      {"data/EventPlt.dat", "EventPalette", {"\"count\": 2", "\"m_vPage\"", "\"m_lpHolder\": 0"}},
      {"data/plt/default.plt", "EventPalette", {"\"count\": 2"}},
      {"data/EventActionPlt.dat", "ActionPalette", {"\"m_nKind\": 3", "\"m_vInt\""}},
      {"data/database/StartEvent.dat", "StartEvent", {"\"record\"", "\xE5\xAE\x9D\xE7\xAE\xB1"}},
      {"data/database/WorldMap.dat", "WorldMap", {"\"m_vEventTemplate\"", "\"m_nStartX\": 9"}},
  };
  for (const auto& c : cases) {
    const RecordKind* kind = FindRecordKindForFile(c.path);
    ASSERT_NE(kind, nullptr) << c.path;
    EXPECT_EQ(kind->name, c.kind);
    std::string json, error;
    ASSERT_EQ(DumpDataFile(*kind, c.path, json, error), 1) << c.path << ": " << error;
    for (const char* part : c.parts) EXPECT_NE(json.find(part), std::string::npos) << c.path << ": " << part;
  }
}

}  // namespace
