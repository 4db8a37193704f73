// The action list's row texts, one case per kind, against small tables.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "datamodel/event_act.h"
#include "datamodel/g_val_info.h"
#include "datamodel/land.h"
#include "datamodel/skill_list.h"
#include "datamodel/tables.h"
#include "editor/events/action_text.h"

namespace {

// Builds an action of the given kind; ints become its integer parameters in order and strs its
// strings, so empty lists give an action with no parameters at all.
cEventAct Act(int kind, std::initializer_list<int> ints, std::initializer_list<const char*> strs = {}) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_vInt.assign(ints.begin(), ints.end());
  for (const char* s : strs) act.m_vStr.push_back(s);
  return act;
}

std::string Row(cEventAct act) {
  // The text starts non-empty, so a case with an exact want, such as kind 24, shows that
  // MakeActionText replaces the text instead of appending to it.
  std::string text = "old";
  MakeActionText(&text, 0, &act);
  return text;
}

template <typename T>
void Names(VECTOR_CLASS<T>& table, std::initializer_list<const char*> names) {
  // Clearing first makes an entry's index its position in the list: with {"", "アル", "ベス"} index 2
  // is ベス, as kind 8 with parameter 2 expects.
  table.clear();
  for (const char* name : names) {
    table.emplace_back();
    table.back().m_strName = name;
  }
}

class ActionTextTest : public ::testing::Test {
 protected:
  // Every table is rebuilt in each SetUp, so no case depends on what another test left in these
  // globals.
  void SetUp() override {
    Names(g_Database.m_vPicture, {"", "顔", "背景"});
    Names(g_Database.m_vSound, {"", "剣"});
    Names(g_Database.m_vBgm, {"", "戦い", "町"});
    Names(g_FriendTable, {"", "アル", "ベス"});
    Names(g_LandTable, {"草原", "森", "山"});
    Names(g_GValInfoTable, {"", "金庫", "鍵"});
    Names(g_SkillListTable, {"剣技", "魔法"});
    // Only skill list 1 gets skills, so kind 18 with {1, 2} reads list 1, skill 2.
    Names(g_SkillListTable[1].m_vSkill, {"", "火", "氷"});
  }
};

struct Case {
  cEventAct act;
  const char* want;
};

TEST_F(ActionTextTest, EveryKindShowsItsNameAndDetail) {
  // Indexes in the cases count from the tables of SetUp: kind 12 with {1, 1, 0, 2} names land 0
  // and land 2 from its third and fourth parameters.
  const Case cases[] = {
      {Act(1, {0}, {"こんにちは"}), "メッセージ : こんにちは"},
      {Act(2, {2, 0, 0, 0}), "ピクチャー : 背景"},
      {Act(3, {30}), "ウエイト : 30"},
      {Act(4, {2}), "マップカーソルの移動 : 位置グループで指定"},
      {Act(5, {0, 4, 7}), "ワープ : (4,7)"},
      {Act(6, {3, 1}), "敵グループの操作 : グループ 3 を ON"},
      {Act(7, {5}), "敵のコピー : グループ 5"},
      {Act(8, {2, 0, 0, 6, 9}), "味方の配置 : ベス (6,9)"},
      {Act(9, {1}), "初期位置の変更"},
      {Act(10, {1, 5}), "イベント変数の操作 : イベント変数 ＋ 5"},
      {Act(11, {2, 2, -3}), "コモン変数の操作 : コモン変数「鍵」－ -3"},
      {Act(12, {1, 1, 0, 2}), "マップチップの変更 : このイベントの位置 の 草原 を 山 に変更"},
      {Act(13, {12}), "イベントのグラフィックを変更 : 12 番に変更"},
      {Act(14, {1}), "効果音の再生 : 剣"},
      {Act(15, {2, 1}), "BGMの変更 : ステージ のBGMを 戦い に変更"},
      {Act(16, {0, 0, 0, 0, 0, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0}), "ステータスの操作： キャラ の HP を ＋ 10"},
      {Act(17, {0}), "お金の操作 : +0"},
      {Act(18, {1, 2}), "スキルの習得 : 氷"},
      {Act(19, {1, 1, 4}), "ストックの操作 : 火 +4"},
      {Act(20, {1, 1, 0, -2}), "商品の追加 : 火 -2"},
      {Act(21, {1, 2, 5, 1, 3}), "スキルのランダム入手 : 魔法 ランク 2～5 の 在庫を増加 回数3"},
      {Act(22, {1, 2}), "仲間屋の変更 : アル +2"},
      {Act(23, {2, -1}), "パーティーの変更 : ベス -1"},
      {Act(24, {}), "ステージクリア"},
      {Act(25, {}), "ゲームオーバー"},
      {Act(26, {}), "引き返す"},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.act), c.want) << "kind " << c.act.m_nKind;
}

TEST_F(ActionTextTest, FlagsChooseTheirTexts) {
  const Case cases[] = {
      {Act(1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {"消える"}), "メッセージ : メッセージの消去"},
      {Act(2, {1, 0, 0, 1}), "ピクチャー : ピクチャーの消去"},
      {Act(6, {3, 2}), "敵グループの操作 : グループ 3 を OFF"},
      {Act(8, {1, 0, 1, 6, 9}), "味方の配置 : アル"},
      {Act(12, {0, 0, 99, 1}), "マップチップの変更 : マップ全範囲内 の 全て を 森 に変更"},
      {Act(17, {-50}), "お金の操作 : -50"},
      {Act(20, {1, 2, 1, 7}), "商品の追加 : 氷"},
      // The status operation's parts, target by ip 0/1/3, operand by ip 6.
      {Act(16, {0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0}), "ステータスの操作： ＝"},
      {Act(16, {1, 0, 2, 0, 0, 3, 1, 0, 4, 8, 0, 0, 0, 0, 1, 0}), "ステータスの操作： 「002 鍵」を × 4～8％"},
      {Act(16, {1, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0}), "ステータスの操作： イベント変数 を ＝ 「001 金庫」"},
      {Act(16, {0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 0, 0, 1, 0, 0}), "ステータスの操作： キャラ の SP を ＋ キャラ の SP"},
      {Act(16, {2, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0}), "ステータスの操作： ＝ イベント変数"},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.act), c.want) << "kind " << c.act.m_nKind;
}

// A row is one line: each line break of a message shows as one blank.
TEST_F(ActionTextTest, MessageLineBreaksShowAsBlanks) {
  const Case cases[] = {
      {Act(1, {0}, {"一行目\r\n二行目\r\n三"}), "メッセージ : 一行目 二行目 三"},
      {Act(1, {0}, {"\r\n\r\nA\r\n"}), "メッセージ :   A "},
      {Act(1, {0}, {"a\nb\rc"}), "メッセージ : a b c"},  // text that lost its CRs, a CR alone
      {Act(1, {0}, {"ソ\\n"}), "メッセージ : ソ\\n"},    // a trail byte 5C and a written \n stay
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.act), c.want);
}

// Tables shrunk after the actions were made, parameters cut short and
// indexes past the word lists: the row shows a placeholder, never reads
// past a table.
TEST_F(ActionTextTest, LookupsPastTheirTablesShowThePlaceholder) {
  // Each case here is checked only as a prefix of the row plus the presence of this placeholder
  // somewhere in it.
  const std::string x = kMissingName;
  const Case cases[] = {
      {Act(2, {5, 0, 0, 0}), "ピクチャー : "},
      {Act(4, {4}), "マップカーソルの移動 : "},
      {Act(8, {3, 0, 1}), "味方の配置 : "},
      {Act(10, {7, 1}), "イベント変数の操作 : イベント変数 "},
      {Act(11, {3, -1, 0}), "コモン変数の操作 : コモン変数「"},
      {Act(14, {-1}), "効果音の再生 : "},
      {Act(15, {5, 3}), "BGMの変更 : "},
      {Act(18, {2, 1}), "スキルの習得 : "},
      {Act(18, {1, 3}), "スキルの習得 : "},
      {Act(21, {2, 1, 1, 2, 1}), "スキルのランダム入手 : "},
      {Act(22, {-4, 0}), "仲間屋の変更 : "},
      {Act(16, {0, 0, 0, 0, 2, 7}), "ステータスの操作： キャラ の "},
      {Act(30, {}), ""},
      {Act(-1, {}), ""},
  };
  for (const Case& c : cases) {
    std::string row = Row(c.act);
    // rfind from position 0 returns 0 only when the row starts with want; an empty want, as for
    // kinds 30 and -1, always matches, leaving only the placeholder check.
    EXPECT_EQ(row.rfind(c.want, 0), 0u) << row;
    EXPECT_NE(row.find(x), std::string::npos) << row;
  }
  // Parameters cut short read as 0 and an empty text.
  EXPECT_EQ(Row(Act(5, {})), "ワープ : (0,0)");
  EXPECT_EQ(Row(Act(1, {})), "メッセージ : ");
}

}  // namespace
