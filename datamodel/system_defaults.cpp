/*
 * Holds the new-game defaults of the system settings and brings files of older versions up to the
 * current layout. The constinit tables give the fixed texts, the sixteen command lists with their
 * labels, the parameter names and limits and the ini keys; SetDefaults and FitFixedLists both draw
 * on them. Load reads the file, runs Migrate for files below version 230, then Normalise.
 * Migrate's steps run in rising version order and shift entries within lists of fixed size, so
 * each later step's indices assume the layout that the earlier steps left.
 */
#include "datamodel/system_defaults.h"

#include <algorithm>

// Indexed like m_vText, one string per text slot; constinit makes the table ready before
// g_System's constructor reads it at start-up.
constinit const char* const kDefaultSystemTexts[kSystemTextCount] = {
    "威力",
    "命中率",
    "必殺率",
    "ダメージ",
    "行動回数",
    "ストック",
    "リザーブ",
    "セーブデータ",
    "Ｃキー：リスト切替",
    "Ｖキー：メインスキルへ",
    "Ｖキー：リザーブスキルへ",
    "ＡＳキー：キャラ切替",
    "Ｆキー：位置交換",
    "コ",
    "完全に復元させないと忘れられません！",
    "このスキルは忘れられません！",
    "ストックが一杯です！",
    "セーブする",
    "やっぱりやめる",
    "終了する",
    "やっぱりやめる",
    "コ持っています",
    "いくつ？",
    "在庫",
    "ランダム",
    "同キャラ対戦はできません！",
    "勝目！",
    "の勝利！",
    "Ｖキー：戦闘終了",
    "ステージに挑む",
    "やっぱりやめる",
    "リーダーがいません！",
    "ターン目",
    "■勝利条件",
    "■敗北条件",
    "■その他",
    "Ｚキー：ターゲットや目的地を表示",
    "開始する",
    "やっぱりやめる",
    "引き返す",
    "やっぱりやめる",
    "終了する",
    "やっぱりやめる",
    "リトライする",
    "やっぱりやめる",
    "クリアする",
    "やっぱりやめる",
    "何ターン目にする？",
    "終了する",
    "やっぱりやめる",
    "移動コスト",
    "移動不可",
    "を倒した！",
    "は死んでしまった……",
    "新しいスキルを覚えた！",
};

namespace {

// Labels of each command list in menu order; List takes each list's count from the length of its
// array.
const char* const kTitle[] = {"初めから", "続きから", "オプション", "ゲーム終了"};
const char* const kOption[] = {"BGM", "SE", "戻る"};
const char* const kPrep[] = {"ステータス", "ストック", "ショップ",  "リーダー", "スカウト",
                             "復活",       "放出",     "セーブ",    "移動",     "トレーニング",
                             "コンフィグ", "ヘルプ",   "ゲーム終了"};
const char* const kScout[] = {"スキル", "雇う", "戻る"};
const char* const kRevive[] = {"スキル", "復活させる", "戻る"};
const char* const kRelease[] = {"放出する", "戻る"};
const char* const kConfig[] = {"難易度", "ウィンドウの色", "ウィンドウの明るさ", "ウィンドウの透過", "戻る"};
const char* const kShop[] = {"買う", "売る", "出る"};
const char* const kTraining[] = {"戦闘開始", "エントリー１", "エントリー２",
                                 "地形",     "必要勝利数",   "トレーニング終了"};
const char* const kEntry[] = {"味方", "敵", "スキル", "戻る"};
const char* const kEntrySide[] = {"エントリー", "スキル", "戻る"};
const char* const kStageReady[] = {"配置",   "位置変更", "取り消し", "マップ",
                                   "ルール", "攻略開始", "引き返す"};
const char* const kUnit[] = {"特殊", "戦闘", "待機", "装備", "スキル", "ストック"};
const char* const kMap[] = {"サーチ", "ルール", "ストック", "ターン終了"};
const char* const kTest[] = {"このステージをリトライ", "このステージをクリア", "ターンスキップ",
                             "コモン変数の確認", "ゲーム終了"};
const char* const kBattle[] = {"攻撃", "スキル", "クイック", "ストック"};

// N is deduced from the array, so a count always matches its label table.
template <size_t N>
constexpr DefaultCmdList List(VECTOR_CLASS<cCmd> cSystem::*list, const char* const (&texts)[N]) {
  return DefaultCmdList{list, texts, static_cast<int>(N)};
}

// Element j := element j - 1 from the end down to i + 1; the size stays and
// element i keeps its value until the caller overwrites it.
template <class T>
void ShiftUp(VECTOR_CLASS<T>& v, int i) {
  // Example: five entries and i = 2 copy entry 3 to 4, then 2 to 3; the old last entry is lost.
  for (int j = static_cast<int>(v.size()) - 1; j > i; --j) v.At(j) = v.At(j - 1);
}

void InsertText(VECTOR_CLASS<std::string>& v, int i, const char* text) {
  // The list keeps its size, so inserting drops its last string.
  ShiftUp(v, i);
  v.At(i) = text;
}

template <class T>
void ResizeTo(VECTOR_CLASS<T>& v, int n) {
  // Kept entries stay, extra ones are cut, and new ones are default constructed.
  v.resize(static_cast<size_t>(n));
}

// Only grows: entries the file holds stay as they are.
void GrowCmds(VECTOR_CLASS<cCmd>& v, int n) {
  if (v.size() < static_cast<size_t>(n)) v.resize(static_cast<size_t>(n));
}

void SetIniDefaults(VECTOR_CLASS<cIni>& ini) {
  // Sets the first five slots only; the caller must have sized the list to at least that, and slot
  // 5 is left as it is.
  for (int i = 0; i < kIniCount - 1; ++i) ini.At(i).Set(kDefaultIniKeys[i].key, kDefaultIniKeys[i].value);
}

}  // namespace

// Each entry names the member it fills, so the order here does not matter to SetDefaults or
// FitFixedLists.
constinit const DefaultCmdList kDefaultCmdLists[16] = {
    List(&cSystem::m_vTitleCmd, kTitle),         List(&cSystem::m_vOptionCmd, kOption),
    List(&cSystem::m_vPrepCmd, kPrep),           List(&cSystem::m_vScoutCmd, kScout),
    List(&cSystem::m_vReviveCmd, kRevive),       List(&cSystem::m_vReleaseCmd, kRelease),
    List(&cSystem::m_vConfigCmd, kConfig),       List(&cSystem::m_vShopCmd, kShop),
    List(&cSystem::m_vTrainingCmd, kTraining),   List(&cSystem::m_vEntryCmd, kEntry),
    List(&cSystem::m_vEntrySideCmd, kEntrySide), List(&cSystem::m_vStageReadyCmd, kStageReady),
    List(&cSystem::m_vUnitCmd, kUnit),           List(&cSystem::m_vMapCmd, kMap),
    List(&cSystem::m_vTestCmd, kTest),           List(&cSystem::m_vBattleCmd, kBattle),
};

// Row i is parameter i; row 0's limit becomes the highest damage.
constinit const DefaultParamInfo kDefaultParamInfo[kParamInfoCount] = {
    {"HP", 999},   {"SP", 999},   {"攻撃", 999}, {"守備", 999}, {"魔力", 999}, {"抵抗", 999},
    {"技能", 999}, {"反応", 999}, {"敏捷", 999}, {"LV", 99},    {"EX", 99},    {"移動力", 8},
};

// One key fewer than kIniCount: the sixth slot gets a key only from Migrate.
constinit const DefaultIniKey kDefaultIniKeys[kIniCount - 1] = {
    {"WindowMode", 2}, {"Color", 0}, {"VSync", 2}, {"FrameRate", 60}, {"ShowFps", 2},
};

void cSystem::SetDefaults() {
  // Reset runs first; the assignments after it set the values of a new game.
  Reset();
  m_bRandGrowScoutCap = 1;
  m_bRandSenseScoutCap = 1;
  m_bScoutPower = 1;
  m_nBattleMode = 0;
  m_nTurnMode = 0;
  m_nBattleTime = 27;
  m_anInitActValue[0] = 600;
  m_anInitActValue[1] = 500;
  m_anAgiRate[0] = m_anAgiRate[1] = 100;
  m_bWaitAttackerFirst = 1;
  m_nAgiBase = 10;
  m_nActOrderType = 0;
  m_anBaseActCount[0] = m_anBaseActCount[1] = 1;
  m_anAgiPerAct[0] = m_anAgiPerAct[1] = 10;
  m_anActCountMax[0] = m_anActCountMax[1] = 99;
  // With these values this gives 3.3 and 2.7 actions (traced at CalcActionCounts).
  CalcActionCounts(m_adRefActCount, m_nBattleTime, m_anInitActValue, m_anAgiRate, m_bWaitAttackerFirst);

  m_dHitRate = 4.0;
  m_bShowActOrder = 1;
  m_nDamageRateMin = 90;
  m_dCritRate = 2.0;
  m_nDamageRateMax = 110;
  m_nBattleHealRate = 50;
  m_dAtkRate = 1.0;
  m_bNoCostOnMiss = 1;
  m_dDefRate = 1.0;
  m_bGuardNoEvade = 1;
  std::fill(std::begin(m_anEnemyStatRate), std::end(m_anEnemyStatRate), 100);
  m_nDifficultyInit = 0;
  m_bDifficultyPercent = 1;
  std::fill(std::begin(m_anDifficultyStat), std::end(m_anDifficultyStat), 10);
  m_nPrepBack = 1;

  ResizeTo(m_vParamInfo, kParamInfoCount);
  for (int i = 0; i < kParamInfoCount; ++i) {
    m_vParamInfo.At(i).m_strName = kDefaultParamInfo[i].name;
    m_vParamInfo.At(i).m_nMax = kDefaultParamInfo[i].max;
  }
  // Gives digit counts of 3 for 999, 2 for 99 and 1 for 8, and a highest damage of 999.
  UpdateParamInfo();

  m_bShowForecast = 1;
  ResizeTo(m_vForecastRow, kForecastRowCount);
  m_vForecastRow.SetAll(1);

  m_bTitleImage = 1;
  for (const DefaultCmdList& d : kDefaultCmdLists) {
    VECTOR_CLASS<cCmd>& list = this->*d.list;
    ResizeTo(list, d.count);
    for (int i = 0; i < d.count; ++i) list.At(i).m_strText = d.texts[i];
  }

  ResizeTo(m_vText, kSystemTextCount);
  for (int i = 0; i < kSystemTextCount; ++i) m_vText.At(i) = kDefaultSystemTexts[i];

  // Only grows, so element and category lists longer than this keep all their entries.
  if (m_vElem.size() < 2) m_vElem.resize(2);
  if (m_vCateg.size() < 1) m_vCateg.resize(1);

  ResizeTo(m_vSoundFile, kSystemSoundCount);
  ResizeTo(m_vSceneBgm, kSceneCount);
  m_vSceneBgm.SetAll(0);
  ResizeTo(m_vSceneBgmLoop, kSceneCount);
  m_vSceneBgmLoop.SetAll(1);

  m_sInitWindowBright = 0;
  m_sInitWindowAlpha = 0;
  m_sInitWindowColor = 0;

  ResizeTo(m_vIni, kIniCount);
  // Slot 5 keeps its default-constructed values.
  SetIniDefaults(m_vIni);
}

// Migrate and Normalise run whatever the read returned, and the read's result is still what the
// caller gets; files at version 230 or later skip Migrate.
int cSystem::Load(HANDLE file) {
  int result = cSerial::Load(file);
  if (g_ReadVersion < 230) Migrate(g_ReadVersion);
  Normalise();
  return result;
}

// Each step brings a file older than its version up to the next layout; the
// text insertions are chained, so every older file ends with the current
// index layout.
void cSystem::Migrate(DWORD version) {
  VECTOR_CLASS<std::string>& t = m_vText;
  // Padded to full size first, so each insertion pushes padding or an old last text off the end
  // instead of growing the list.
  ResizeTo(t, kSystemTextCount);
  if (version < 13) InsertText(t, 0, "威力");
  if (version < 22) ResizeTo(m_vSoundFile, kSystemSoundCount);
  if (version < 23) {
    ResizeTo(m_vSceneBgmLoop, kSceneCount);
    m_vSceneBgmLoop.SetAll(1);
  }
  // These indices count the text inserted by the step for version 13; changing an earlier step
  // moves every later index.
  if (version < 31) {
    InsertText(t, 3, "ストック");
    InsertText(t, 4, "リザーブ");
    InsertText(t, 5, "セーブデータ");
    InsertText(t, 9, "ＡＳキー：キャラの切替");
    InsertText(t, 11, "完全に復元させないと忘れられません！");
    InsertText(t, 12, "このスキルは忘れられません！");
    InsertText(t, 13, "ストックが一杯です！");
  }
  if (version < 33) {
    m_nExpMin = 1;
    m_nExpMax = 9999;
  }
  if (version < 43) {
    InsertText(t, 38, "リトライする");
    InsertText(t, 39, "やっぱりやめる");
    InsertText(t, 40, "クリアする");
    InsertText(t, 41, "やっぱりやめる");
    InsertText(t, 42, "何ターン目にする？");
  }
  if (version < 55) InsertText(t, 20, "在庫");
  if (version < 63) {
    // Sized first: a short list would be written past.
    GrowCmds(m_vPrepCmd, 11);
    m_vPrepCmd.At(10).m_strText = "コンフィグ";
  }
  if (version < 70) {
    m_nGrowTimeMax = 2;
    m_nGrowDistUnit = 2;
    m_nGrowTimeMin = -2;
    m_bRandChange = 1;
    m_nRandChangeValue = 1;
    m_nRandChangeCount = 10;
  }
  if (version < 72) {
    InsertText(t, 44, "終了する");
    InsertText(t, 45, "やっぱりやめる");
    // The test list gets a fifth entry and its label goes at index 4.
    ResizeTo(m_vTestCmd, 5);
    ShiftUp(m_vTestCmd, 4);
    m_vTestCmd.At(4).m_strText = "ゲーム終了";
  }
  if (version < 76) InsertText(t, 22, "同キャラ対戦はできません！");
  if (version < 91) m_nFont = 60;
  if (version < 92) {
    ResizeTo(m_vSceneBgm, kSceneCount);
    ResizeTo(m_vSceneBgmLoop, kSceneCount);
  }
  if (version < 93) {
    ResizeTo(m_vIni, kIniCount);
    SetIniDefaults(m_vIni);
  }
  if (version < 97) {
    ResizeTo(m_vSoundFile, kSystemSoundCount);
    // An empty sound slot at 13 pushes the later sounds up one; the eighteenth is dropped.
    InsertText(m_vSoundFile, 13, "");
  }
  if (version < 105) ResizeTo(m_vParamInfo, kParamInfoCount);
  if (version < 115) InsertText(t, 10, "Ｆキー：位置交換");
  if (version < 117) InsertText(t, 3, "行動回数");
  if (version < 119) m_bTwoSkillLists = 1;
  if (version < 122) m_nSenseDistUnit = 1;
  if (version < 123) {
    ResizeTo(m_vIni, kIniCount);
    // The sixth ini key, which the default key table leaves out.
    m_vIni.At(5).Set("English", 0);
  }
  if (version < 125) InsertText(t, 2, "必殺率");
  if (version < 128) {
    ResizeTo(m_vSoundFile, kSystemSoundCount);
    InsertText(m_vSoundFile, 7, "");
  }
  if (version < 212) {
    // Thirteen entries: the old entry 11 moves to 12 and a disabled entry takes 11.
    ResizeTo(m_vPrepCmd, 13);
    ShiftUp(m_vPrepCmd, 11);
    m_vPrepCmd.At(11).m_strText = "ヘルプ";
    m_vPrepCmd.At(11).m_bEnabled = 0;
  }
}
