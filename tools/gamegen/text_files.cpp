#include "tools/gamegen/text_files.h"

std::string SystemIniText() {
  // Every value ends at the line break; the reader stops at "Exit".
  return "WindowMode=1\r\n"
         "Color=0\r\n"
         "VSync=1\r\n"
         "FrameRate=60\r\n"
         "ShowFps=0\r\n"
         "English=0\r\n"
         "Exit\r\n";
}

const std::vector<NameList>& RandomNameLists() {
  static const std::vector<NameList> lists = {
      {"RandomName000_男性.txt",
       {"アルド", "ベルン", "カイル", "ダリオ", "エリク", "ファルス", "ギルベルト", "ハロルド", "イーサン",
        "ジーク", "ケネス", "ルーカス", "マルコ", "ノエル", "オスカー", "レオン"}},
      {"RandomName001_女性.txt",
       {"アリシア", "ベアトリス", "セシル", "ダイアナ", "エレナ", "フィオナ", "グレース", "ヘレナ", "イリス",
        "ジュリア", "カレン", "リディア", "ミリア", "ニーナ", "ロゼ", "ソフィア"}},
      {"RandomName002_魔物.txt",
       {"ガルム", "ゾルグ", "バズラ", "グロウ", "ドレイク", "モルド", "ザガン", "ヴォルグ"}},
  };
  return lists;
}

std::string NameListText(const NameList& list) {
  // Line feeds alone: a reader in text mode takes them on any system.
  std::string text;
  for (const std::string& name : list.names) text += name + "\n";
  return text;
}
