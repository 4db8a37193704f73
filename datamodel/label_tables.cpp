/*
 * Defines the fixed tables that stored fields index: event-action parameter counts, HP and SP
 * bounds, the captions of each drop-down choice and the font faces. It also holds the data paths
 * of each program; DataPathCount and DataPath choose between the editor's and the game's path
 * table through GetProgramKind on every call.
 */
#include "datamodel/label_tables.h"

#include <iterator>

#include "platform/core/program.h"

// Row v describes action kind v, for kinds 1 to 26. Only row 1 carries a text parameter, and rows
// 24 to 26 carry no parameters at all. Nine rows (11, 15 to 17 and 19 to 23) set bWorldMap.
const EventActInfo g_aEventActInfo[27] = {
    {"", 0, 0, 0},
    {"メッセージ", 26, 1, 0},
    {"ピクチャー", 18, 0, 0},
    {"ウエイト", 1, 0, 0},
    {"マップカーソルの移動", 4, 0, 0},
    {"ワープ", 4, 0, 0},
    {"敵グループの操作", 3, 0, 0},
    {"敵のコピー", 3, 0, 0},
    {"味方の配置", 6, 0, 0},
    {"初期位置の変更", 1, 0, 0},
    {"イベント変数の操作", 2, 0, 0},
    {"コモン変数の操作", 3, 0, 1},
    {"マップチップの変更", 5, 0, 0},
    {"イベントのグラフィックを変更", 1, 0, 0},
    {"効果音の再生", 1, 0, 0},
    {"BGMの変更", 2, 0, 1},
    {"ステータスの操作", 16, 0, 1},
    {"お金の操作", 1, 0, 1},
    {"スキルの習得", 2, 0, 0},
    {"ストックの操作", 3, 0, 1},
    {"商品の追加", 4, 0, 1},
    {"スキルのランダム入手", 5, 0, 1},
    {"仲間屋の変更", 2, 0, 1},
    {"パーティーの変更", 2, 0, 1},
    {"ステージクリア", 0, 0, 0},
    {"ゲームオーバー", 0, 0, 0},
    {"引き返す", 0, 0, 0},
};

// Row 0 is HP and row 1 is SP, the same order as the first two rows of g_aMoveAIStat and
// g_aCondStat; both stats share the bounds -999999 to 999999.
const StatRangeInfo g_aStatRange[2] = {{"HP", -999999, 999999}, {"SP", -999999, 999999}};

// Trigger values run from 0 to 22 and row 23 is the closing text; cEventPage::m_nTrigger stores
// one of these values.
const char* const g_aEventTrigger[24] = {
    "味方のターン開始後(B-1)",
    "味方のターン終了前(C-1)",
    "味方の行動終了後(D-1)",
    "味方の特殊コマンド使用後(E-1)",
    "敵のターン開始後(B-1)",
    "敵のターン終了前(C-1)",
    "敵の行動終了後(D-1)",
    "味方または敵のターン開始後(B-2)",
    "味方または敵のターン終了前(C-2)",
    "味方または敵の行動終了後(D-2)",
    "戦闘開始前(F-1)",
    "戦闘終了後(G-1)",
    "戦闘で味方が勝利した後(G-4)",
    "戦闘で味方が敗北した後(G-4)",
    "戦闘でリーダーが敗北した後(G-3)",
    "所持者の行動終了後(D-3)",
    "所持者の特殊コマンド使用後(E-2)",
    "所持者の戦闘開始前(F-2)",
    "所持者の戦闘終了後(G-2)",
    "所持者の戦闘で味方が勝利した後(G-5)",
    "所持者の戦闘で味方が敗北した後(G-5)",
    "ステージ開始前(A)",
    "ステージクリア前(H)",
    "",
};

// Four values, 0 to 3, stored in cEventPage::m_nCharaWhere.
const char* const g_aTriggerArea[5] = {
    "条件なし", "マップ全範囲内", "このイベントの位置", "位置グループ内", "",
};

// Six values, 0 to 5, stored in cEventPage::m_nCharaWho.
const char* const g_aTriggerUnit[7] = {
    "キャラ", "味方", "敵", "行動中のキャラ", "リーダー", "所持者", "",
};

// Two values, 0 and 1, stored in cEventPage::m_nCharaIs.
const char* const g_aTriggerPresence[3] = {
    "いるなら",
    "いないなら",
    "",
};

// Eleven values, 0 to 10, with the closing text at row 11.
const char* const g_aMsgPos[12] = {
    "中心", "左", "右", "下", "左下", "右下", "上", "左上", "右上", "画面座標で指定", "ステージ座標で指定",
    "",
};

// Three values, 0 to 2.
const char* const g_aMsgTime[4] = {
    "進行キーが押されるまで表示",
    "ステージ終了まで表示",
    "時間で指定",
    "",
};

// Two values, 0 and 1.
const char* const g_aMsgSize[3] = {
    "テキストに合わせる",
    "固定　※縦は4行",
    "",
};

// Nine values, 0 to 8, with the closing text at row 9.
const char* const g_aFacePos[10] = {
    "メッセージの上",   "メッセージの左上", "メッセージの右上", "メッセージの下", "メッセージの左下",
    "メッセージの右下", "メッセージの左",   "メッセージの右",   "座標で指定",     "",
};

// Holds the same twelve captions as g_aMsgPos, row for row, so values 0 to 10 mean the same
// position in both lists.
const char* const g_aPicturePos[12] = {
    "中心", "左", "右", "下", "左下", "右下", "上", "左上", "右上", "画面座標で指定", "ステージ座標で指定",
    "",
};

const char* const g_aPictureTime[4] = {
    "進行キーが押されるまで表示",
    "ステージ終了まで表示",
    "時間で指定",
    "",
};

// Four values, 0 to 3.
const char* const g_aCursorTarget[5] = {
    "このイベント", "リーダー", "位置グループで指定", "座標で指定", "",
};

// Two values, 0 and 1.
const char* const g_aWarpUnit[3] = {
    "イベント発生条件の対象",
    "リーダー",
    "",
};

// Seven values, 0 to 6.
const char* const g_aChipArea[8] = {
    "マップ全範囲内",   "このイベントの位置", "このイベントの上", "このイベントの下",
    "このイベントの左", "このイベントの右",   "位置グループ内",   "",
};

const char* const g_aChipAreaPart[3] = {
    "全て",
    "一部",
    "",
};

// Only one value, 0; the closing text makes it a two-row array.
const char* const g_aStatusTarget[2] = {
    "キャラ",
    "",
};

const char* const g_aStatusSource[3] = {
    "ステータス",
    "変数",
    "",
};

// Four values, 0 to 3.
const char* const g_aOperandKind[5] = {
    "定数", "乱数", "ステータス", "変数", "",
};

const char* const g_aVarKind[3] = {
    "コモン変数",
    "イベント変数",
    "",
};

const char* const g_aStockMode[3] = {
    "ストックを入手",
    "在庫を増加",
    "",
};

// Five scenes, 0 to 4.
const char* const g_aSceneName[6] = {
    "タイトル", "ワールドマップ", "ステージ", "戦闘", "オプション", "",
};

// Seven operators, 0 to 6, written with full-width signs as they appear in the lists.
const char* const g_aCalcOp[8] = {
    "＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", "",
};

// Eight values, 0 to 7.
const char* const g_aCompareOp[9] = {
    "である", "でない", "以上", "以下", "より上", "より下", "の倍数である", "の倍数でない", "",
};

// Three values, 0 to 2, as are g_aMoveAIRange's.
const char* const g_aMoveAIAction[4] = {
    "待機",
    "戦闘",
    "回復",
    "",
};

const char* const g_aMoveAIRange[4] = {
    "マップ全範囲内",
    "行動範囲内",
    "自分＋隣4マス内",
    "",
};

const char* const g_aMoveAITarget[12] = {
    "最も近い味方",
    "最も効果的な味方（物理攻撃計算）",
    "最も効果的な味方（魔法攻撃計算）",
    "最も効果的な味方（物理と魔法）",
    "最もHPが低い味方",
    "リーダーの味方",
    "味方の誰か（ランダム）",
    "最も近い敵",
    "最も弱っている敵",
    "自分自身",
    "最も近い目的地",
    "",
};

// Two values; the rows are in the same order as g_aStatRange.
const char* const g_aMoveAIStat[3] = {
    "HP",
    "SP",
    "",
};

// Two values, 0 and 1.
const char* const g_aMoveAIJudge[3] = {
    "全ての条件が真なら成立",
    "1つ以上の条件が真なら成立",
    "",
};

// Five values, 0 to 4.
const char* const g_aEndCondTarget[6] = {
    "なし", "リーダー", "敵(IDで指定)", "位置グループ", "座標", "",
};

// Fifteen values, 0 to 14; rows 0 and 1 match g_aMoveAIStat, and the rest extend past it.
const char* const g_aCondStat[16] = {
    "HP",   "SP",     "攻撃",   "守備",   "魔力",         "抵抗", "技能", "反応",
    "敏捷", "クラス", "レベル", "ターン", "残りターン数", "時間", "地形", "",
};

const char* const g_aAICondSide[3] = {
    "自分",
    "相手",
    "",
};

// Three commands, 0 to 2.
const char* const g_aBattleAIAction[4] = {
    "攻撃",
    "スキル",
    "クイック",
    "",
};

const char* const g_aTrainingOpponent[4] = {
    "倒すと闘える",
    "最初から闘える",
    "闘えない",
    "",
};

// Three rows that name the three columns, in column order.
const char* const g_aInflName[4] = {
    "命中率",
    "必殺率",
    "ダメージ",
    "",
};

const char* const g_aSkillCost[3] = {
    "SPを消費",
    "回数を制限",
    "",
};

// Nine kinds, 0 to 8, with the closing text at row 9.
const char* const g_aSkillType[10] = {
    "物理攻撃",         "魔法攻撃",         "回復", "ダメージ軽減", "時間", "補助", "地形",
    "武器（使用不可）", "防具（使用不可）", "",
};

// Four values, 0 to 3.
const char* const g_aSkillSubject[5] = {
    "自分", "相手", "時間", "地形", "",
};

// One value, 0, so a stored special effect other than 0 has no caption in this list.
const char* const g_aNoneChoice[2] = {
    "なし",
    "",
};

// Three values, 0 to 2.
const char* const g_aSlotMode[4] = {
    "スロット数とカテゴリーの制限有り",
    "スロット数とカテゴリーの制限無し",
    "スロットなし",
    "",
};

// All five rows are values, 0 to 4, so a loop over this list must use the array size rather than
// stop at an empty text.
const char* const g_aCsvKind[5] = {
    "クラス", "味方", "敵", "スキル", "地形",
};

// Three values, 0 to 2.
const char* const g_aBackFillMode[4] = {
    "マップチップを並べる ※戦闘背景にのみ有効",
    "画像で指定",
    "色で指定",
    "",
};

const char* const g_aLandEffect[3] = {
    "なし",
    "戦闘時間の修正(%)",
    "",
};

// Each of the three system settings that follow has two values, 0 and 1.
const char* const g_aBattleModeName[3] = {
    "マニュアル（戦闘で戦闘コマンドを選択）",
    "オート（マップで戦闘コマンドを選択）",
    "",
};

const char* const g_aTurnModeName[3] = {
    "タイム（戦闘時間を定める）",
    "シンプル（行動回数を定める） ※戦闘中の敏捷の変化や時間スキルに対応不可",
    "",
};

const char* const g_aActOrderName[3] = {
    "交互",
    "連続",
    "",
};

// Three types, 0 to 2.
const char* const g_aWorldEventType[4] = {
    "ステージ",
    "道",
    "壁",
    "",
};

const char* const g_aWorldEndMode[4] = {
    "しない",
    "2周目へ突入",
    "ゲーム終了",
    "",
};

// The three test-play lists that follow have three, four and three values respectively, each
// counted from 0.
const char* const g_aTestSkillLearn[4] = {
    "テストプレイでも変わらない",
    "覚える可能性のあるスキルを全て習得",
    "ランダムスキル習得を無効化",
    "",
};

const char* const g_aTestSkillLevel[5] = {
    "テストプレイでも変わらない",
    "習得レベル最小値と最大値の中間で習得（センスも影響）",
    "習得レベル最小値で習得（センスも影響）",
    "習得レベル最大値で習得（センスも影響）",
    "",
};

const char* const g_aTestTraining[4] = {
    "テストプレイでも変わらない",
    "トレーニングできる",
    "全ての敵と闘える",
    "",
};

// Faces are rows 0 to 121 and row 122 closes the list. A stored setting is a row number, so the
// default 60 keeps pointing at the same face only while rows 0 to 60 stay as they are.
const char* const g_aFontName[123] = {
    "System",
    "Terminal",
    "FixedSys",
    "Roman",
    "Script",
    "Modern",
    "Small Fonts",
    "MS Serif",
    "WST_Czec",
    "WST_Engl",
    "WST_Fren",
    "WST_Germ",
    "WST_Ital",
    "WST_Span",
    "WST_Swed",
    "Courier",
    "MS Sans Serif",
    "Marlett",
    "Arial",
    "Arial CE",
    "Arial CYR",
    "Arial Greek",
    "Arial TUR",
    "Arial Baltic",
    "Courier New",
    "Courier New CE",
    "Courier New CYR",
    "Courier New Greek",
    "Courier New TUR",
    "Courier New Baltic",
    "Lucida Console",
    "Lucida Sans Unicode",
    "Times New Roman",
    "Times New Roman CE",
    "Times New Roman CYR",
    "Times New Roman Greek",
    "Times New Roman TUR",
    "Times New Roman Baltic",
    "Wingdings",
    "Symbol",
    "Verdana",
    "Arial Black",
    "Comic Sans MS",
    "Impact",
    "Georgia",
    "Franklin Gothic Medium",
    "Palatino Linotype",
    "Tahoma",
    "Trebuchet MS",
    "Webdings",
    "Estrangelo Edessa",
    "Gautami",
    "Latha",
    "Mangal",
    "MV Boli",
    "Raavi",
    "Shruti",
    "Tunga",
    "Sylfaen",
    "ＭＳ ゴシック",
    "ＭＳ Ｐゴシック",
    "MS UI Gothic",
    "ＭＳ 明朝",
    "ＭＳ Ｐ明朝",
    "Microsoft Sans Serif",
    "Gulim",
    "GulimChe",
    "Dotum",
    "DotumChe",
    "Batang",
    "BatangChe",
    "Gungsuh",
    "GungsuhChe",
    "SimSun",
    "NSimSun",
    "SimSun-PUA",
    "SimHei",
    "MingLiU",
    "PMingLiU",
    "Arial Narrow",
    "Book Antiqua",
    "Bookman Old Style",
    "Century",
    "Century Gothic",
    "Garamond",
    "MS Outlook",
    "HGｺﾞｼｯｸE",
    "HGPｺﾞｼｯｸE",
    "HGSｺﾞｼｯｸE",
    "HG丸ｺﾞｼｯｸM-PRO",
    "HG創英角ｺﾞｼｯｸUB",
    "HGP創英角ｺﾞｼｯｸUB",
    "HGS創英角ｺﾞｼｯｸUB",
    "HG創英角ﾎﾟｯﾌﾟ体",
    "HGP創英角ﾎﾟｯﾌﾟ体",
    "HGS創英角ﾎﾟｯﾌﾟ体",
    "HG正楷書体-PRO",
    "InMusicSym",
    "Kartika",
    "Vrinda",
    "メイリオ",
    "MT Extra",
    "HGｺﾞｼｯｸM",
    "HGPｺﾞｼｯｸM",
    "HGSｺﾞｼｯｸM",
    "HG行書体",
    "HGP行書体",
    "HGS行書体",
    "HG教科書体",
    "HGP教科書体",
    "HGS教科書体",
    "HG明朝B",
    "HGP明朝B",
    "HGS明朝B",
    "HG明朝E",
    "HGP明朝E",
    "HGS明朝E",
    "HG創英ﾌﾟﾚｾﾞﾝｽEB",
    "HGP創英ﾌﾟﾚｾﾞﾝｽEB",
    "HGS創英ﾌﾟﾚｾﾞﾝｽEB",
    "OCRB",
    "Sydnie",
    "",
};

// Rows 0, 1 and 32 end in a backslash and name folders; row 2, the default stage file, is the row
// that the game's table lacks.
const char* const g_aDataPath[37] = {
    "data\\",
    "default\\",
    "data\\stg\\Default.stg2",
    "data\\EditConfig.dat",
    "e_data\\EditConfig.dat",
    "e_data\\Testplay.dat",
    "data\\GValInfo.dat",
    "data\\MoveAITemplate.dat",
    "data\\EventPlt.dat",
    "data\\EventActionPlt.dat",
    "data\\database\\WorldMap.dat",
    "data\\database\\StartEvent.dat",
    "data\\database\\Class.dat",
    "data\\database\\Friend.dat",
    "data\\database\\Enemy.dat",
    "data\\database\\Skill.dat",
    "data\\database\\CompatiType.dat",
    "data\\database\\Land.dat",
    "data\\database\\PartyVal.dat",
    "data\\database\\Picture.dat",
    "data\\database\\Back.dat",
    "data\\database\\Sound.dat",
    "data\\database\\Bgm.dat",
    "data\\database\\CharaAnim.dat",
    "data\\database\\EffectAnim.dat",
    "data\\database\\Help.dat",
    "data\\database\\System.dat",
    "csv\\Class.csv",
    "csv\\Friend.csv",
    "csv\\Enemy.csv",
    "csv\\Skill",
    "csv\\Land.csv",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
    "user_data\\Window.dat",
    "user_data\\Option.dat",
};

// Because that row is absent, every later row sits one lower than in g_aDataPath. For example,
// index 3 is data\EditConfig.dat in the editor but e_data\EditConfig.dat in the game, so the same
// index names different files in the two programs.
const char* const g_aDataPathGame[36] = {
    "data\\",
    "default\\",
    "data\\EditConfig.dat",
    "e_data\\EditConfig.dat",
    "e_data\\Testplay.dat",
    "data\\GValInfo.dat",
    "data\\MoveAITemplate.dat",
    "data\\EventPlt.dat",
    "data\\EventActionPlt.dat",
    "data\\database\\WorldMap.dat",
    "data\\database\\StartEvent.dat",
    "data\\database\\Class.dat",
    "data\\database\\Friend.dat",
    "data\\database\\Enemy.dat",
    "data\\database\\Skill.dat",
    "data\\database\\CompatiType.dat",
    "data\\database\\Land.dat",
    "data\\database\\PartyVal.dat",
    "data\\database\\Picture.dat",
    "data\\database\\Back.dat",
    "data\\database\\Sound.dat",
    "data\\database\\Bgm.dat",
    "data\\database\\CharaAnim.dat",
    "data\\database\\EffectAnim.dat",
    "data\\database\\Help.dat",
    "data\\database\\System.dat",
    "csv\\Class.csv",
    "csv\\Friend.csv",
    "csv\\Enemy.csv",
    "csv\\Skill",
    "csv\\Land.csv",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
    "user_data\\Window.dat",
    "user_data\\Option.dat",
};

// Extensions are stored without the dot; row 0 matches the extension of the default stage path.
const char* const g_aFileExt[4] = {"stg2", "mva", "plt", "csv"};

const char* const g_strSaveFileBase = "user_data\\SaveData";

// The counts come from std::size of the two arrays, so they follow any change to the arrays'
// declared sizes.
int DataPathCount() {
  return GetProgramKind() == PROGRAM_GAME ? static_cast<int>(std::size(g_aDataPathGame))
                                          : static_cast<int>(std::size(g_aDataPath));
}

// The bound check uses the running program's count, so DataPath(36) gives user_data\Option.dat in
// the editor and "" in the game; a negative index also gives "".
const char* DataPath(int i) {
  if (i < 0 || i >= DataPathCount()) return "";
  return GetProgramKind() == PROGRAM_GAME ? g_aDataPathGame[i] : g_aDataPath[i];
}
