// The game's own settings files: the window placement, the options and the raw key
// configuration block, as datdump shows them.
#include <gtest/gtest.h>

#include "datamodel/key_config.h"
#include "datamodel/option.h"
#include "datamodel/record_kinds.h"
#include "datamodel/window_info.h"
#include "platform/core/file_wrappers.h"
#include "tests/datamodel/data_fixture.h"

namespace {

class GameSettingsFiles : public DataTest {};

// Writes the file through the same platform wrappers the loaders use. An ASSERT_TRUE failure
// inside this void helper returns only from the helper, but gtest still marks the test as failed.
void WriteBytes(const char* path, const std::string& bytes) {
  HANDLE file = INVALID_HANDLE_VALUE;
  ASSERT_TRUE(CreateFileTruncate(&file, path));
  // The leading :: selects the global WriteBytes. Unqualified, the name would find this helper in
  // the anonymous namespace, which hides the global one.
  ASSERT_TRUE(::WriteBytes(file, bytes.data(), static_cast<DWORD>(bytes.size())));
  ASSERT_TRUE(CloseFile(&file));
}

// Encodes v as four bytes, lowest byte first. For example, -50 becomes 0xFFFFFFCE, which is stored
// as CE FF FF FF. The cast to uint32_t keeps the shifts well defined for negative values.
std::string Int32(int v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

TEST_F(GameSettingsFiles, WindowPlacementIsFiveIntsAfterTheHeader) {
  // The layout is the header value 230, then x -50, y 5000, width 646, height 505 and the
  // maximized flag 1. The dump checks below confirm that order through m_nX and m_nHeight.
  WriteBytes("Window.dat", Int32(230) + Int32(-50) + Int32(5000) + Int32(646) + Int32(505) + Int32(1));
  cWindowInfo info;
  ASSERT_EQ(info.LoadFile("Window.dat"), 1);
  EXPECT_EQ(info.m_nWidth, 646);
  EXPECT_EQ(info.m_bMaximized, 1);
  // Against 1024 and 740, the stored x of -50 is raised to 0 and the y of 5000 is lowered to 740.
  info.ClampPosition(1024, 740);
  EXPECT_EQ(info.m_nX, 0);
  EXPECT_EQ(info.m_nY, 740);
  std::string json, error;
  // The kind is found from the user_data path while the bytes come from the local file. The dump
  // reads the file itself, so it still shows -50, not the clamped value held in memory.
  ASSERT_EQ(DumpDataFile(*FindRecordKindForFile("user_data\\Window.dat"), "Window.dat", json, error), 1) << error;
  EXPECT_NE(json.find("\"m_nX\": -50"), std::string::npos) << json;
  EXPECT_NE(json.find("\"m_nHeight\": 505"), std::string::npos) << json;
}

TEST_F(GameSettingsFiles, OptionsAreTwoIntsAfterTheHeader) {
  cOption option;
  EXPECT_EQ(option.LoadFile("Option.dat"), 0);  // missing: the defaults stay
  EXPECT_EQ(option.m_bMusic, 1);
  EXPECT_EQ(option.m_nSoundVolume, 7);
  // Header 230, then music off (0) and volume 3.
  WriteBytes("Option.dat", Int32(230) + Int32(0) + Int32(3));
  ASSERT_EQ(option.LoadFile("Option.dat"), 1);
  EXPECT_EQ(option.m_bMusic, 0);
  EXPECT_EQ(option.VolumeStep(), 3);
  std::string json, error;
  ASSERT_EQ(DumpDataFile(*FindRecordKindForFile("user_data\\Option.dat"), "Option.dat", json, error), 1) << error;
  EXPECT_NE(json.find("\"m_nSoundVolume\": 3"), std::string::npos) << json;

  // The earlier load set music to 0. A short file must leave that value in place rather than read
  // partial fields.
  WriteBytes("Option.dat", Int32(230) + Int32(1));  // truncated: nothing taken
  EXPECT_EQ(option.LoadFile("Option.dat"), 0);
  EXPECT_EQ(option.m_bMusic, 0);
  // Both -1 and 11 make VolumeStep return 7, the same as the default volume, while the stored 3
  // above came back unchanged.
  for (int stored : {-1, 11}) {
    option.m_nSoundVolume = stored;
    EXPECT_EQ(option.VolumeStep(), 7) << stored;
  }
}

TEST_F(GameSettingsFiles, KeyConfigDumpsWithoutAHeader) {
  std::string block;
  // Each binding is two ints, the second being 65+i, so binding 11 gives the 76 the dump is
  // checked for.
  for (int i = 0; i < kKeyBindCount; ++i) block += Int32(8) + Int32(65 + i);
  // Three trailing ints follow the bindings. One of these 1s is what the dump shows as
  // m_bUseTable.
  block += Int32(12) + Int32(1) + Int32(1);
  WriteBytes("KeyConfig.dat", block);
  const RecordKind* kind = FindRecordKindForFile("user_data\\KeyConfig.dat");
  ASSERT_NE(kind, nullptr);
  // Headerless means the block starts directly with binding data. The check below that no
  // "version" key appears depends on this.
  EXPECT_TRUE(kind->headerless);
  std::string json, error;
  ASSERT_EQ(DumpDataFile(*kind, "KeyConfig.dat", json, error), 1) << error;
  EXPECT_EQ(json.find("\"version\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"m_wCode\": 76"), std::string::npos) << json;
  EXPECT_NE(json.find("\"m_bUseTable\": 1"), std::string::npos) << json;

  // A 50-byte cut-off falls short of the full block and fails. One extra byte also fails, with the
  // count of leftover bytes in the error, so the size is enforced in both directions.
  WriteBytes("KeyConfig.dat", block.substr(0, 50));
  EXPECT_EQ(DumpDataFile(*kind, "KeyConfig.dat", json, error), 0);
  WriteBytes("KeyConfig.dat", block + "x");
  EXPECT_EQ(DumpDataFile(*kind, "KeyConfig.dat", json, error), 0);
  EXPECT_EQ(error, "1 bytes left after the KeyConfig data");
}

}  // namespace
