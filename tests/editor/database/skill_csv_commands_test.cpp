/*
 * Tests the skill CSV commands, which ask through message boxes, save the whole database through
 * the target's apply callback, and then write or read the list's file under csv. SetUp gives each
 * test a temporary folder with a csv subfolder, a three-entry skill list and a target on that list
 * with list number 2, so every path is csv\Skill02.csv. Answers to the questions are queued before
 * a command runs, and Shown reads back, in order, the boxes the command showed.
 */
#include "editor/database/skill_csv_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/database/skill_csv.h"
#include "platform/core/services.h"
#include "reportlog/report_log.h"
#include "tests/support/temp_folder.h"

namespace {

// The first question of either command; a Yes to it is what calls apply, as the cancel test shows
// with one apply for Yes then No.
const char kAsk[] =
    "このコマンドを実行するには現在の設定（データベース全体）を保存する必要があります。\n\n保存しますか？";
// The second questions name csv\Skill02.csv and the list name 剣, both taken from the target set in
// SetUp.
const char kSaveAsk[] =
    "剣データをCSV形式のファイル「csv\\Skill02."
    "csv」（相対パス）に保存します。\n\n※CSV形式のファイルはExcelで編集してく"
    "ださい。\n\n「csv\\Skill02.csv」に保存しますか？";
const char kLoadAsk[] =
    "CSV形式のファイル「csv\\Skill02."
    "csv」（相対パス）から剣データを読み込んで更新します。\n\n※CSV形式のファイルはExcelで編"
    "集してください。\n※現在（読み込む前）のデータ数とCSVファイルのデータ数が一致しないと読み込みに失敗します"
    "。\n\n「csv\\Skil"
    "l02.csv」を読み込みますか？";

using Box = std::pair<std::string, std::string>;  // text, caption
using BoxList = std::vector<Box>;

class SkillCsvCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::ResetServices();
    std::filesystem::create_directory("csv");
    skills_.resize(3);
    skills_[1].m_strName = "一閃";
    skills_[2].m_nPrice = 500;
    target_.owner = nullptr;
    target_.listNumber = 2;
    target_.listName = "剣";
    target_.skills = &skills_;
    // Counting the calls lets a test tell whether the command saved the database before it touched
    // the file.
    target_.apply = [this] { ++applied_; };
  }
  void TearDown() override { headless::ResetServices(); }

  // The answers are used by the boxes in queue order, so they are given in the order the questions
  // come.
  static void Answer(std::initializer_list<int> answers) {
    for (int answer : answers) headless::QueueMessageBoxAnswer(answer);
  }
  // Texts and captions of the boxes shown since the last call.
  BoxList Shown() {
    // seen_ marks how many recorded boxes were already returned, so each call yields only the new
    // ones; a call whose result is dropped just clears the boxes of a test's preparation.
    BoxList boxes;
    auto calls = headless::MessageBoxCalls();
    for (size_t i = seen_; i < calls.size(); ++i) boxes.emplace_back(calls[i].text, calls[i].caption);
    seen_ = calls.size();
    return boxes;
  }

  TempFolder folder_;
  VECTOR_CLASS<cSkill> skills_;
  SkillCsvTarget target_;
  int applied_ = 0;
  size_t seen_ = 0;
};

// The first export writes the file and returns SKILL_CSV_DONE; the second asks both questions,
// then finds the file present, shows the already-exists box and returns SKILL_CSV_ENDED with the
// file's write time unchanged.
TEST_F(SkillCsvCommandsTest, ExportWritesOnceAndNeverOverwrites) {
  Answer({IDYES, IDYES});
  EXPECT_EQ(ExportSkillCsvFile(target_), SKILL_CSV_DONE);
  EXPECT_EQ(applied_, 1);
  EXPECT_EQ(Shown(), (BoxList{{kAsk, "CSVファイルの保存"},
                              {kSaveAsk, "CSVファイルの保存"},
                              {"保存完了！", "エラー"}}));
  CsvRows rows;
  bool whole = false;
  // A two-skill file has 11 rows: the 9 rows above the data, then one row per skill, with the type
  // name of list 2 in row 4.
  ASSERT_EQ(ReadCsvFileWithin("csv\\Skill02.csv", SkillCsvBounds(), &rows, &whole), 1);
  ASSERT_TRUE(whole);
  EXPECT_EQ(rows[4], CsvRow{"スキル02"});
  EXPECT_EQ(rows.size(), 11u);
  const auto written = std::filesystem::last_write_time("csv/Skill02.csv");

  Answer({IDYES, IDYES});
  EXPECT_EQ(ExportSkillCsvFile(target_), SKILL_CSV_ENDED);
  const BoxList second = Shown();
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[2].first,
            "保存に失敗しました。\n「csv\\Skill02."
            "csv」は既に存在します。\n新しいCSVファイルを保存するために既存ファイルを削除する"
            "かファイル名を変更してから、再度このコマンドを実行して下さい。");
  EXPECT_EQ(second[2].second, "エラー");
  EXPECT_EQ(std::filesystem::last_write_time("csv/Skill02.csv"), written);
}

TEST_F(SkillCsvCommandsTest, FailedWriteIsReported) {
  ASSERT_EQ(CreateLogFile("Report_Editor.txt"), 1);
  // Without the csv folder the write fails; the box gives the cause, and its first two lines also
  // reach the report log with CRLF line ends.
  std::filesystem::remove("csv");
  Answer({IDYES, IDYES});
  EXPECT_EQ(ExportSkillCsvFile(target_), SKILL_CSV_ENDED);
  const BoxList boxes = Shown();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(
      boxes[2],
      (Box{"「csv\\Skill02.csv」の保存に失敗しました。\nフォルダが見つかりません。\nExcelなどで使用中の可能性があります。",
           "エラー"}));
  EXPECT_NE(TempFolder::Read("Report_Editor.txt")
                .find("「csv\\Skill02.csv」の保存に失敗しました。\r\nフォルダが見つかりません。\r\n"),
            std::string::npos)
      << "not in the report log";
}

// A No to the first question stops before apply; a Yes then a No has applied the database once yet
// still ends with 中止しました。 for both commands, and no file is left.
TEST_F(SkillCsvCommandsTest, NoToEitherQuestionCancels) {
  struct Case {
    int first, second;
    int applied;
  };
  for (const Case& c : {Case{IDNO, 0, 0}, Case{IDYES, IDNO, 1}}) {
    for (auto command : {ExportSkillCsvFile, ImportSkillCsvFile}) {
      applied_ = 0;
      Answer({c.first});
      // A second answer of zero means none is queued, since the command stops at the first
      // question.
      if (c.second) Answer({c.second});
      EXPECT_EQ(command(target_), SKILL_CSV_ENDED);
      EXPECT_EQ(applied_, c.applied);
      EXPECT_EQ(Shown().back().first, "中止しました。");
    }
  }
  EXPECT_FALSE(std::filesystem::exists("csv/Skill02.csv"));
}

// Row 10 is skill 2's data row and column 1 its name; the import then replaces both names with the
// file's, so skill 1's changed name returns to 一閃 and skill 2 keeps its price of 500.
TEST_F(SkillCsvCommandsTest, ImportReadsTheEditedFile) {
  Answer({IDYES, IDYES});
  ASSERT_EQ(ExportSkillCsvFile(target_), SKILL_CSV_DONE);
  CsvRows rows;
  bool whole = false;
  ASSERT_EQ(ReadCsvFileWithin("csv\\Skill02.csv", SkillCsvBounds(), &rows, &whole), 1);
  ASSERT_TRUE(whole);
  rows[10][1] = "新名";
  ASSERT_EQ(WriteCsvFile("csv\\Skill02.csv.new", rows), 1);
  std::filesystem::rename("csv/Skill02.csv.new", "csv/Skill02.csv");
  skills_[1].m_strName = "変更";
  // Drops the export's boxes so that the import's three are the only ones read afterwards.
  Shown();

  Answer({IDYES, IDYES});
  EXPECT_EQ(ImportSkillCsvFile(target_), SKILL_CSV_DONE);
  EXPECT_EQ(skills_[1].m_strName, "一閃");
  EXPECT_EQ(skills_[2].m_strName, "新名");
  EXPECT_EQ(skills_[2].m_nPrice, 500);
  const BoxList boxes = Shown();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1], (Box{kLoadAsk, "CSVファイルの読込"}));
  // The result box carries the file's path as its caption, and its text begins with 読み込み完了！.
  EXPECT_EQ(boxes[2].second, "csv\\Skill02.csv");
  EXPECT_EQ(boxes[2].first.substr(0, std::string("読み込み完了！").size()), "読み込み完了！");
}

// With no file the import ends with a read error; a file exported for list 1 and renamed to
// Skill02.csv carries スキル01 in its type cell, so the import refuses it and skills_[1] keeps its
// changed name.
TEST_F(SkillCsvCommandsTest, ImportRefusesAMissingOrForeignFile) {
  Answer({IDYES, IDYES});
  EXPECT_EQ(ImportSkillCsvFile(target_), SKILL_CSV_ENDED);
  EXPECT_EQ(
      Shown().back().first,
      "「csv\\Skill02."
      "csv」の読み込みに失敗しました。\nファイルが存在しない、またはExcelなどで使用中の可能性があります。");

  target_.listNumber = 1;
  Answer({IDYES, IDYES});
  ASSERT_EQ(ExportSkillCsvFile(target_), SKILL_CSV_DONE);
  std::filesystem::rename("csv/Skill01.csv", "csv/Skill02.csv");
  target_.listNumber = 2;
  skills_[1].m_strName = "変更";
  Shown();
  Answer({IDYES, IDYES});
  EXPECT_EQ(ImportSkillCsvFile(target_), SKILL_CSV_REFUSED);
  EXPECT_EQ(Shown().back().first, "不正なファイルです。データタイプのセルが不正です。");
  EXPECT_EQ(skills_[1].m_strName, "変更");
}

}  // namespace
