#include "datamodel/containers.h"

#include "reportlog/report_log.h"

void ReportBadIndex(const char* format, int index, int size, int elementSize, MainWindowClose how) {
  std::string text;
  StrFormat(text, format, index, size, elementSize);
  EcLogWrite(text.c_str());
  LogPrintf("%s", text.c_str());
  CloseMainWindow(how);
}

void ReportLoadFailure(const char* path) {
  // The path goes in as an argument, never as part of the format.
  if (g_bNewerFile) {
    LogPrintfBox("%s の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。",
                 path);
  } else {
    LogPrintfBox(
        "%s "
        "の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ"
        "同名の"
        "ファイルをコピーして下さい。",
        path);
  }
}
