/*
 * Tests of the report log and the error-context log, each run in a fresh LogFolder. CreateLogFile
 * empties or creates a log, and LogPrintf, LogPrintfEc and LogPrintfBox append formatted lines
 * ending in CRLF, returning 1 when the line is kept and 0 when it is lost. SetEcLogFile switches
 * the error-context log on or off, and EcLogWrite, ECSP and ECMSP write to it. Message boxes are
 * not shown but recorded, and headless::MessageBoxCalls reads them back.
 */
#include "reportlog/report_log.h"

#include <thread>
#include <vector>

#include "log_fixture.h"
#include "platform/core/cp932.h"
#include "platform/core/files.h"
#include "platform/core/program.h"

namespace {

using ReportLog = LogFolder;

// Creation empties an existing file, and each "\n" inside a text ends a line of its own, so
// "two\nlines" gives two CRLF lines.
TEST_F(ReportLog, CreatedEmptyThenLinesEndWithCrLf) {
  std::ofstream("Report_Game.txt") << "old contents";
  ASSERT_EQ(CreateLogFile("Report_Game.txt"), 1);
  EXPECT_EQ(Read("Report_Game.txt"), "");
  EXPECT_EQ(LogPrintf("App : ver %s", "230"), 1);
  EXPECT_EQ(LogPrintf("two\nlines"), 1);
  EXPECT_EQ(Read("Report_Game.txt"), "App : ver 230\r\ntwo\r\nlines\r\n");
}

// With no log open, later lines return 0 as well.
TEST_F(ReportLog, CreationFailsInAMissingFolder) {
  EXPECT_EQ(CreateLogFile("no_folder\\Report_Game.txt"), 0);
  EXPECT_EQ(LogPrintf("lost"), 0);
}

// A lost line neither recreates the file nor raises a box.
TEST_F(ReportLog, DeletedLogLosesLaterLinesSilently) {
  ASSERT_EQ(CreateLogFile("Report_Game.txt"), 1);
  std::filesystem::remove("Report_Game.txt");
  EXPECT_EQ(LogPrintf("lost"), 0);
  EXPECT_EQ(LogPrintfEc("lost"), 0);
  EXPECT_FALSE(Exists("Report_Game.txt"));
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

// The disk full from the start: the log is created empty and keeps no
// line; stderr says once that its lines are lost, and carries each of them.
TEST_F(ReportLog, LinesLostToAFullDiskAreToldOnStderr) {
  ASSERT_EQ(CreateLogFile("Report_Game.txt"), 1);
  // A limit of 0 makes every write fail from the first; -1 lifts it again before the checks.
  SimulateWriteFailureAfter(0);
  testing::internal::CaptureStderr();
  const int first = LogPrintf("App : ver %s", "230");
  const int second = LogPrintf("データ");
  const std::string err = testing::internal::GetCapturedStderr();
  SimulateWriteFailureAfter(-1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Read("Report_Game.txt"), "");
  // The notice comes once, before the first lost line; stderr lines end in "\n", and the second is
  // passed through cp932::ToUtf8.
  EXPECT_EQ(err,
            "The report log Report_Game.txt cannot be written (the disk is full): its lines are lost; they "
            "follow here.\nApp : ver 230\n" +
                cp932::ToUtf8("データ") + "\n");
}

// The file name is an argument, so its "%d%s" is copied as it stands into both the log and the
// box, never formatted again.
TEST_F(ReportLog, PercentInAFileNameStaysInLogAndBox) {
  ASSERT_EQ(CreateLogFile("Report_Editor.txt"), 1);
  EXPECT_EQ(LogPrintfBox("%sの読み込みに失敗しました", "data\\100%d%s.dat"), 1);
  const std::string text = "data\\100%d%s.datの読み込みに失敗しました";
  EXPECT_EQ(Read("Report_Editor.txt"), text + "\r\n");
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, text);
  EXPECT_EQ(boxes[0].caption, "エラー");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
}

// The box is shown even though the line could not be written.
TEST_F(ReportLog, BoxIsShownEvenWhenTheLineIsLost) {
  ASSERT_EQ(CreateLogFile("Report_Editor.txt"), 1);
  std::filesystem::remove("Report_Editor.txt");
  EXPECT_EQ(LogPrintfBox("load failed %s", "x"), 0);
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "load failed x");
}

// 2000 'a' are cut to 1023 bytes. With two-byte characters, 511 of them fill 1022 bytes, and a
// 512th would need bytes 1023 and 1024, so it is dropped whole.
TEST_F(ReportLog, EcTextsAreCutTo1023BytesWithoutSplittingACharacter) {
  ASSERT_EQ(CreateLogFile("Report_Game.txt"), 1);
  std::string ascii(2000, 'a');
  EXPECT_EQ(LogPrintfEc("%s", ascii.c_str()), 1);
  std::string kana;
  for (int i = 0; i < 600; ++i) kana += "ア";
  EXPECT_EQ(LogPrintfEc("%s", kana.c_str()), 1);
  std::string expected = std::string(1023, 'a') + "\r\n" + kana.substr(0, 1022) + "\r\n";
  EXPECT_EQ(Read("Report_Game.txt"), expected);
}

// %d (0 to 3) and %02d always give one and two digits, so every line is 17 + 100 + 2 = 119 bytes;
// 100 lines must total 11900 bytes with no line split or mixed.
TEST_F(ReportLog, LinesFromSeveralThreadsStayWhole) {
  ASSERT_EQ(CreateLogFile("Report_Game.txt"), 1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) LogPrintf("thread %d line %02d %s", t, i, std::string(100, 'x').c_str());
    });
  for (auto& th : threads) th.join();
  std::string all = Read("Report_Game.txt");
  size_t lines = 0;
  for (size_t pos = 0; (pos = all.find("\r\n", pos)) != std::string::npos; pos += 2) ++lines;
  EXPECT_EQ(lines, 100u);
  EXPECT_EQ(all.size(), 100u * (std::string("thread 0 line 00 ").size() + 100 + 2));
}

// A first argument of 0 switches the context log off: nothing is created, and ECMSP shows no box
// either.
TEST_F(ReportLog, ErrorContextSwitchedOffCreatesAndShowsNothing) {
  SetEcLogFile(0, "EC_Editor.txt");
  EcLogWrite("text");
  ECSP("value %d", 5);
  ECMSP("box %s", "x");
  EXPECT_FALSE(Exists("EC_Editor.txt"));
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

// The old contents are dropped once, at the switch-on, and later lines append. ECMSP shows its box
// but adds nothing to the file.
TEST_F(ReportLog, ErrorContextSwitchedOnEmptiesOnceThenAppends) {
  std::ofstream("EC_Game.txt") << "old";
  SetEcLogFile(1, "EC_Game.txt");
  EcLogWrite("first");
  ECSP("second %d", 2);
  EXPECT_EQ(Read("EC_Game.txt"), "first\r\nsecond 2\r\n");
  ECMSP("shown %s", "only");
  EXPECT_EQ(Read("EC_Game.txt"), "first\r\nsecond 2\r\n");
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "shown only");
}

// Too long a text keeps its first 4195 bytes, followed by a fixed line naming ECSP.
TEST_F(ReportLog, ErrorContextLongTextGetsTheShortageLine) {
  SetEcLogFile(1, "EC_Game.txt");
  std::string longText(5000, 'b');
  ECSP("%s", longText.c_str());
  EXPECT_EQ(Read("EC_Game.txt"), std::string(4195, 'b') + "\r\nバッファ不足で表示失敗 ECSP()\r\n");
}

// The same line goes to both the report log and the context log.
TEST_F(ReportLog, LogPrintfEcPassesTheTextToTheContextLog) {
  ASSERT_EQ(CreateLogFile("Report_Game.txt"), 1);
  SetEcLogFile(1, "EC_Game.txt");
  EXPECT_EQ(LogPrintfEc("err V[%d] ( %d , %d )", 3, 2, 64), 1);
  EXPECT_EQ(Read("Report_Game.txt"), "err V[3] ( 2 , 64 )\r\n");
  EXPECT_EQ(Read("EC_Game.txt"), "err V[3] ( 2 , 64 )\r\n");
}

}  // namespace
