/*
 * Runs the skill page's CSV export and import as a chain of message boxes. Each command first asks
 * to commit the whole database through the target's apply callback. It then asks a confirmation
 * naming the list and the file path, and only then touches the file. Export stops if the file
 * already exists, builds rows from the working copy and writes them. Import reads rows within
 * SkillCsvBounds and hands them to ImportSkillCsv, which may refuse them.
 */
#include "editor/database/skill_csv_commands.h"

#include <cstdio>

#include "datamodel/database_save.h"
#include "editor/database/skill_csv.h"
#include "framework/file_dialogs.h"
#include "platform/core/files.h"
#include "platform/core/services.h"
#include "reportlog/report_log.h"

namespace {

const char kSaveCaption[] = "CSVファイルの保存";
const char kLoadCaption[] = "CSVファイルの読込";

// Fills a format holding exactly three %s with the three strings. snprintf cuts text longer than
// the 2048-byte buffer instead of writing past it.
std::string Printf(const char* format, const std::string& a, const std::string& b, const std::string& c) {
  char buffer[2048];
  std::snprintf(buffer, sizeof(buffer), format, a.c_str(), b.c_str(), c.c_str());
  return buffer;
}

// The question that asks to commit the database first; then the commit.
bool AskAndApply(const SkillCsvTarget& target, const char* caption) {
  const char* text =
      "このコマンドを実行するには現在の設定（データベース全体）を保存する必要があります。\n\n保存しますか？";
  // Any answer but Yes ends with the abort notice. After Yes a null apply is skipped, yet the
  // command still goes on.
  if (MessageBoxA(target.owner, text, caption, MB_YESNO) != IDYES) {
    MessageBoxA(target.owner, "中止しました。", caption, MB_OK);
    return false;
  }
  if (target.apply) target.apply();
  return true;
}

bool Confirm(const SkillCsvTarget& target, const std::string& text, const char* caption) {
  if (MessageBoxA(target.owner, text.c_str(), caption, MB_YESNO) == IDYES) return true;
  MessageBoxA(target.owner, "中止しました。", caption, MB_OK);
  return false;
}

}  // namespace

SkillCsvOutcome ExportSkillCsvFile(const SkillCsvTarget& target) {
  if (!AskAndApply(target, kSaveCaption)) return SKILL_CSV_ENDED;
  const std::string path = SkillCsvPath(target.listNumber);
  const char* question =
      "%sデータをCSV形式のファイル「%"
      "s」（相対パス）に保存します。\n\n※CSV形式のファイルはExcelで編集してください。\n\n"
      "「%s」に保存しますか？";
  // The order is listName, then path twice, matching the three %s of this question.
  if (!Confirm(target, Printf(question, target.listName, path, path), kSaveCaption)) return SKILL_CSV_ENDED;
  // Any existing entry at the path stops the export, so a file is never overwritten.
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    ErrorBoxPrintf(
        "保存に失敗しました。\n「%"
        "s」は既に存在します。\n新しいCSVファイルを保存するために既存ファイルを削除するかファ"
        "イル名を変更してから、再度このコマンドを実行して下さい。",
        path.c_str());
    ShowInExplorer(path.c_str(), target.owner);
    return SKILL_CSV_ENDED;
  }
  CsvRows rows;
  // Rows come from the page's working copy, so skills must not be null here.
  ExportSkillCsv(&rows, *target.skills, SkillCsvColumns(), SkillCsvTypeName(target.listNumber));
  if (!WriteCsvFile(path.c_str(), rows)) {
    // GetLastError is read at once, before the message box calls can change it.
    const std::string why = SaveErrorText(GetLastError());
    LogPrintfBox("「%s」の保存に失敗しました。\n%s\nExcelなどで使用中の可能性があります。", path.c_str(),
                 why.c_str());
    ShowInExplorer(path.c_str(), target.owner);
    return SKILL_CSV_ENDED;
  }
  ErrorBox("保存完了！", "エラー", MB_OK);
  ShowInExplorer(path.c_str(), target.owner);
  return SKILL_CSV_DONE;
}

SkillCsvOutcome ImportSkillCsvFile(const SkillCsvTarget& target) {
  if (!AskAndApply(target, kLoadCaption)) return SKILL_CSV_ENDED;
  const std::string path = SkillCsvPath(target.listNumber);
  const char* question =
      "CSV形式のファイル「%s」（相対パス）から%"
      "sデータを読み込んで更新します。\n\n※CSV形式のファイルはExcelで編集してください。\n"
      "※現在（読み込む前）のデータ数とCSVファイルのデータ数が一致しないと読み込みに失敗します。\n\n「%"
      "s」を読み込みますか？";
  // This question names the path first, then the list name, then the path again.
  if (!Confirm(target, Printf(question, path, target.listName, path), kLoadCaption)) return SKILL_CSV_ENDED;
  CsvRows rows;
  // whole starts true and goes to ImportSkillCsv as ReadCsvFileWithin leaves it.
  bool whole = true;
  if (!ReadCsvFileWithin(path.c_str(), SkillCsvBounds(), &rows, &whole)) {
    ErrorBoxPrintf(
        "「%s」の読み込みに失敗しました。\nファイルが存在しない、またはExcelなどで使用中の可能性があります。",
        path.c_str());
    return SKILL_CSV_ENDED;
  }
  // A refused file returns REFUSED without the completion box or the folder.
  if (!ImportSkillCsv(target.skills, &rows, SkillCsvColumns(), SkillCsvTypeName(target.listNumber), whole))
    return SKILL_CSV_REFUSED;
  ErrorBox(
      "読み込み完了！\n念のため設定値に問題がないか確認してください。\n問題があった場合、「キャンセル」ボタン"
      "を押すことで読み込む前"
      "の設定に戻せます。",
      path.c_str(), MB_OK);
  ShowInExplorer(path.c_str(), target.owner);
  return SKILL_CSV_DONE;
}
