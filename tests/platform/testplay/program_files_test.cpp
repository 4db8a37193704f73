/*
 * Checks that executable program files in a folder are listed, and that string resources are read
 * back from them. Listing keeps executable regular files named with an .exe extension in any case,
 * or with no extension. It leaves out directories, non-executable files and other extensions, and
 * sorts without regard to case. Reading string id 1 gives each program's own marker. Damaged or
 * foreign files give false.
 */
#include "platform/res/program_files.h"

#include <fstream>

#include "testplay_fixture.h"

namespace {

class ProgramFilesTest : public TestPlayFolder {
 protected:
  // The copied probe is a valid program, so each damaged case below is cut or altered from real
  // bytes.
  static std::string ProbeBytes() { return TempFolder::Read("Game.exe"); }
  static void WriteProgram(const std::string& name, const std::string& bytes) {
    TempFolder::Write(name, bytes);
    // Made executable so that a false result comes from the content alone, not from permissions.
    chmod(name.c_str(), 0755);
  }
};

TEST_F(ProgramFilesTest, ListsExecutableProgramNamesIgnoringCase) {
  CopyProgram(CV_OTHER_PROGRAM, "aaa");
  CopyProgram(CV_OTHER_PROGRAM, "Zeta.EXE");
  CopyProgram(CV_OTHER_PROGRAM, "beta.exe");
  // Left out because it is not executable, even though its name fits.
  CopyProgram(CV_OTHER_PROGRAM, "noexec.exe", false);
  // Executable but not listed, because only .exe or no extension counts.
  CopyProgram(CV_OTHER_PROGRAM, "script.sh");
  std::filesystem::create_directory("folder.exe");
  // Compared without case, Game.exe sorts between beta.exe and Zeta.EXE.
  std::vector<std::string> expected{"aaa", "beta.exe", "Game.exe", "Zeta.EXE"};
  EXPECT_EQ(ListProgramFiles(""), expected);

  std::filesystem::create_directory("sub");
  CopyProgram(CV_OTHER_PROGRAM, "sub/b");
  CopyProgram(CV_OTHER_PROGRAM, "sub/A.exe");
  EXPECT_EQ(ListProgramFiles("sub"), (std::vector<std::string>{"A.exe", "b"}));
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(ListProgramFiles("missing").empty());
}

TEST_F(ProgramFilesTest, MarkerIsReadOnlyFromTheProgramThatCarriesIt) {
  CopyProgram(CV_OTHER_PROGRAM, "Editor.exe");
  std::string text;
  EXPECT_TRUE(LoadStringFromProgram("Game.exe", 1, text));
  EXPECT_EQ(text, "GAME");
  EXPECT_TRUE(LoadStringFromProgram(".\\game.exe", 1, text));  // the same path mapping as a start
  EXPECT_EQ(text, "GAME");
  // The probe carries no string with id 2.
  EXPECT_FALSE(LoadStringFromProgram("Game.exe", 2, text));
  EXPECT_TRUE(LoadStringFromProgram("Editor.exe", 1, text));
  EXPECT_EQ(text, "EDIT");
  EXPECT_FALSE(LoadStringFromProgram("missing.exe", 1, text));
  EXPECT_FALSE(LoadStringFromProgram(nullptr, 1, text));
}

TEST_F(ProgramFilesTest, DamagedProgramFilesGiveNothing) {
  std::string probe = ProbeBytes();
  // 64 bytes is the size of an ELF64 header, so the section table lies wholly outside this file.
  std::string elfHeaderOnly = probe.substr(0, 64);
  std::string sectionsPastEnd = probe;
  // e_shoff (offset 40) far beyond the file.
  for (int i = 0; i < 8; ++i) sectionsPastEnd[40 + i] = static_cast<char>(0x7F);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated_header", probe.substr(0, 16)},
      {"elf_header_only", elfHeaderOnly},
      {"truncated_half", probe.substr(0, probe.size() / 2)},
      {"truncated_last_byte", probe.substr(0, probe.size() - 1)},
      {"section_table_past_end", sectionsPastEnd},
      {"garbage", std::string(4096, '\xA5')},
      {"text", "GAME GAME GAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProgram(c.name, c.bytes);
    std::string text = "unchanged";
    // Every case must be rejected, from an empty file to plain text that contains the marker word.
    EXPECT_FALSE(LoadStringFromProgram(c.name, 1, text));
  }
}

}  // namespace
