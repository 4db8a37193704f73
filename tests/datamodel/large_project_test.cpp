// A large generated project saved to files, loaded back and saved again:
// the files match byte for byte, and each matches what the same records
// write into a memory file.
#include "tests/datamodel/large_project.h"

#include "platform/core/memory_file.h"
#include "tests/datamodel/data_fixture.h"

namespace {

class LargeProjectTest : public DataTest {};

// The bytes a data file of the body holds: the version header, then the body.
std::string WithHeader(const std::string& body) {
  // The four bytes of DATA_VERSION are taken as they lie in memory. A file written by
  // SaveTableFile or SaveFile must start with exactly these bytes.
  DWORD version = DATA_VERSION;
  return std::string(reinterpret_cast<const char*>(&version), 4) + body;
}

// The result is the bytes of SaveVector's output with the header in front. Matching a file against
// this shows that SaveTableFile writes the header and then SaveVector's body, with nothing else.
template <class T>
std::string TableBytes(VECTOR_CLASS<T>& table) {
  HANDLE file = CreateMemoryFile();
  SaveVector(table, file);
  std::string bytes = GetMemoryFileBytes(file);
  CloseHandle(file);
  return WithHeader(bytes);
}

// This is the single-record counterpart of TableBytes, using cSerial::Save in place of SaveVector.
std::string RecordBytes(cSerial& record) {
  HANDLE file = CreateMemoryFile();
  record.Save(file);
  std::string bytes = GetMemoryFileBytes(file);
  CloseHandle(file);
  return WithHeader(bytes);
}

// This shape is smaller than LargeProjectShape's defaults: 200 classes, 200 allies and 200
// enemies, 300 skills, 3 stages, 256 events, 3 pages and 6 acts.
const LargeProjectShape kShape{200, 200, 300, 3, 256, 3, 6};

TEST_F(LargeProjectTest, FilesHoldWhatMemoryFilesHold) {
  LargeProject project = MakeLargeProject(kShape);
  std::vector<std::string> files = LargeProjectFiles(kShape, "a_");
  ASSERT_EQ(SaveLargeProject(project, files), 1);
  EXPECT_EQ(TempFolder::Read(files[0]), TableBytes(project.classes));
  EXPECT_EQ(TempFolder::Read(files[1]), TableBytes(project.friends));
  EXPECT_EQ(TempFolder::Read(files[2]), TableBytes(project.enemies));
  EXPECT_EQ(TempFolder::Read(files[3]), TableBytes(project.skills));
  for (size_t s = 0; s < project.stages.size(); ++s) {
    std::string bytes = TempFolder::Read(files[4 + s]);
    // Each stage holds 256 × 3 × 6 = 4608 acts, which gives a file of over 300000 bytes, so the
    // byte comparison covers a large body.
    EXPECT_GT(bytes.size(), 300000u);
    EXPECT_TRUE(bytes == RecordBytes(project.stages[s])) << files[4 + s];
  }
}

TEST_F(LargeProjectTest, LoadAndSaveRoundTripByteForByte) {
  {
    LargeProject project = MakeLargeProject(kShape);
    ASSERT_EQ(SaveLargeProject(project, LargeProjectFiles(kShape, "a_")), 1);
  }
  LargeProject loaded;
  ASSERT_EQ(LoadLargeProject(loaded, LargeProjectFiles(kShape, "a_")), 1);
  // LoadLargeProject sizes the stage list from the file list: 7 names minus the 4 table files
  // gives 3.
  ASSERT_EQ(loaded.stages.size(), 3u);
  EXPECT_EQ(loaded.stages[2].m_vEvent.size(), 256u);
  ASSERT_EQ(SaveLargeProject(loaded, LargeProjectFiles(kShape, "b_")), 1);
  std::vector<std::string> a = LargeProjectFiles(kShape, "a_"), b = LargeProjectFiles(kShape, "b_");
  // Each file written from loaded records under b_ must equal its a_ counterpart written from the
  // generated ones.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(TempFolder::Read(a[i]) == TempFolder::Read(b[i])) << a[i];
}

TEST_F(LargeProjectTest, TruncatedStageLoadsNothing) {
  LargeProject project = MakeLargeProject(kShape);
  std::vector<std::string> files = LargeProjectFiles(kShape, "a_");
  ASSERT_EQ(SaveLargeProject(project, files), 1);
  std::string bytes = TempFolder::Read(files[4]);
  // Dropping the last 3 bytes leaves the stage body incomplete.
  TempFolder::Write(files[4], bytes.substr(0, bytes.size() - 3));
  cStage stage;
  // The 5×5 size marks the state before loading. A failed load must keep it and keep no events
  // read before the cut.
  stage.Resize(5, 5);
  EXPECT_EQ(stage.LoadFile(files[4].c_str()), 0);
  EXPECT_EQ(stage.m_nWidth, 5);
  EXPECT_TRUE(stage.m_vEvent.empty());
}

}  // namespace
