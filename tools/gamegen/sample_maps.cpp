// The sample world map, initial event, palettes and stages.
#include <string>

#include "tools/gamegen/pictures.h"
#include "tools/gamegen/sample_records.h"

namespace {

// Action kinds of the event-action table used by the sample.
enum ActKind { kActMessage = 1, kActMoney = 17, kActParty = 23, kActStageClear = 24, kActGameOver = 25 };
// Page triggers and the unit-presence condition.
constexpr int kTriggerAfterBattle = 11;
constexpr int kTriggerLeaderLost = 14;
constexpr int kTriggerStageStart = 21;
constexpr int kAreaWholeMap = 1;
constexpr int kUnitEnemy = 2;
constexpr int kPresenceNone = 1;

cEventAct Act(int kind, std::initializer_list<int> ints = {}, const char* text = nullptr) {
  cEventAct act;
  act.m_nKind = kind;
  act.NormaliseParams();
  int i = 0;
  for (int v : ints) act.m_vInt[i++] = v;
  if (text && !act.m_vStr.empty()) act.m_vStr[0] = text;
  return act;
}

cEventPage Page(int trigger, std::initializer_list<cEventAct> acts) {
  cEventPage page;
  page.m_nTrigger = trigger;
  page.m_vAct.clear();
  for (const cEventAct& a : acts) page.m_vAct.push_back(a);
  return page;
}

cEvent MakeEvent(const char* name, int x, int y, const cEventPage& page) {
  cEvent e;
  e.m_strName = name, e.m_nX = x, e.m_nY = y;
  e.m_vPage.assign(1, page);
  return e;
}

// Stage layouts: one character per cell, each a terrain index.
const char* const kStageRows[3][12] = {
    {"aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
     "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
     "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa"},
    {"ccaaaaadaaaaeeee", "caaaiaaaaabaaeee", "aakiiiiiiiiiiaae", "aaaiaaaaaaaaiaaa", "aabiaacaadaaiaba",
     "aaaiaaccaaaaiaaa", "ffjiffffffffjfff", "ggfiffgggggfifgg", "aaaiaaaaaaaaiaaa", "aaaiaaacaaaaiaak",
     "abaiiiiiiiiiiaaa", "aaaaaaaaaaaaaaaa"},
    {"eeeeeeeeeeeeeeee", "eaaaallllllaaaae", "eaaaalmmmmlaaaae", "eaaaalmmmmlaaace", "eaacalmmmmlaccae",
     "eaccalpmmplaacae", "eaaaaallmllaaaae", "eaahaaaaiaaahaae", "eaaaaaaaiaaaaaae", "eaanaaaaiaaanaae",
     "eaaaaaaaiaaaaaae", "eeeeeeeeieeeeeee"},
};

void FillCells(cStage& stage, int n) {
  stage.Resize(16, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) stage.Cell(x, y) = kStageRows[n][y][x] - 'a';
}

cPutEnemy Enemy(int enemy, int x, int y, int range) {
  cPutEnemy p;
  p.m_nEnemy = enemy, p.m_nX = x, p.m_nY = y;
  cMoveAI ai;
  ai.m_nRange = range;  // waits until an ally comes this close, then attacks
  p.m_vMoveAI.assign(1, ai);
  return p;
}

cEndCond Cond(const char* text) {
  cEndCond c;
  c.m_strText = text;
  return c;
}

// The two events every campaign stage carries.
void AddEndEvents(cStage& stage) {
  cEventPage clear = Page(kTriggerAfterBattle, {Act(kActStageClear)});
  clear.m_nCharaWhere = kAreaWholeMap, clear.m_nCharaWho = kUnitEnemy, clear.m_nCharaIs = kPresenceNone;
  stage.m_vEvent.push_back(MakeEvent("全滅でクリア", 0, 0, clear));
  stage.m_vEvent.push_back(MakeEvent("リーダー敗北", 1, 0, Page(kTriggerLeaderLost, {Act(kActGameOver)})));
}

void AddStartGroup(cStage& stage, std::initializer_list<GridPoint> cells) {
  cGroupPos group;
  group.m_strName = "初期配置";
  group.m_vPos.clear();
  for (const GridPoint& p : cells) group.m_vPos.push_back(p);
  group.m_nCenterX = cells.begin()->x, group.m_nCenterY = cells.begin()->y;
  stage.m_vGroupPos.push_back(group);
  stage.m_nStartGroup = static_cast<int>(stage.m_vGroupPos.size()) - 1;
}

}  // namespace

void FillSampleWorldMap(cWorldMap& world) {
  world.Reset();
  world.m_strName = "ルーンの大地";
  world.Resize(20, 15);
  // One chip per picture of the world chip sheet; sea and mountains block.
  const char* chipNames[kWorldChipCount] = {"草原", "海", "森", "山", "道", "砂漠", "雪原", "町"};
  world.m_vChip.assign(kWorldChipCount, cWorldChip());
  for (int i = 0; i < kWorldChipCount; ++i) {
    world.m_vChip[i].m_nId = i;
    world.m_vChip[i].m_nGraphic = i;
    world.m_vChip[i].m_strName = chipNames[i];
    world.m_vChip[i].m_bNoEntry = (i == kWorldSea || i == kWorldMountain) ? 1 : 0;
  }
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) world.Cell(x, y) = (x < 2 || y < 1 || x > 17 || y > 13) ? kWorldSea : kWorldGrass;
  world.m_bUseBackImage = 1, world.m_strBackImage = "image\\WorldBack.png";
  world.m_nStartX = 5, world.m_nStartY = 7;
  const struct {
    const char* name;
    int x, y, graphic, stage;
    const char* file;
  } points[] = {{"ルーン村", 5, 7, kPointTown, 0, ""},
                {"東の森", 9, 6, kPointCamp, 1, "data\\stg\\Stage01.stg2"},
                {"竜の砦", 14, 4, kPointCastle, 2, "data\\stg\\Stage02.stg2"}};
  world.m_vEvent.clear();
  for (const auto& p : points) {
    cWorldEvent e;
    e.m_strName = p.name, e.m_nX = p.x, e.m_nY = p.y;
    cWorldEventPage page;
    page.m_nGraphic = p.graphic, page.m_nStageNo = p.stage, page.m_strStageName = p.name,
    page.m_strStageFile = p.file;
    page.m_nNeedStage = p.stage > 1 ? p.stage - 1 : 0;
    page.m_bPassThrough = p.stage == 0;
    e.m_vPage.assign(1, page);
    world.m_vEvent.push_back(e);
  }
  world.Normalise();
}

void FillSampleStartEvent(cEvent& start) {
  start.Reset();
  start.m_strName = "初期イベント";
  start.m_vPage.assign(
      1, Page(kTriggerStageStart, {
                                      Act(kActMessage, {}, "ルーン村に魔物が現れた！\n仲間と共に村を守れ！"),
                                      Act(kActParty, {kAllyHero, 1}),
                                      Act(kActParty, {kAllyLancer, 1}),
                                      Act(kActParty, {kAllyMage, 1}),
                                      Act(kActParty, {kAllyPriest, 1}),
                                      Act(kActMoney, {500}),
                                  }));
}

void FillSampleMoveTemplates(VECTOR_CLASS<cMoveAITemplate>& templates) {
  const struct {
    const char* name;
    int range;
    const char* comment;
  } rows[] = {{"待ち伏せ", 3, "近づいた味方を攻撃する。"}, {"突撃", 99, "最も近い味方へ向かう。"}};
  templates.clear();
  for (const auto& r : rows) {
    cMoveAITemplate t;
    t.m_strName = r.name, t.m_strComment = r.comment;
    cMoveAI ai;
    ai.m_nRange = r.range;
    t.m_aMoveAI.assign(1, ai);
    templates.push_back(t);
  }
}

void FillSampleEventPalette(VECTOR_CLASS<cEvent>& palette) {
  palette.clear();
  cEvent chest = MakeEvent(
      "宝箱", 0, 0,
      Page(kTriggerAfterBattle, {Act(kActMoney, {100}), Act(kActMessage, {}, "100G を手に入れた！")}));
  chest.m_vPage[0].m_nGraphic = kEventChest;
  palette.push_back(chest);
}

void FillSampleActionPalette(VECTOR_CLASS<cEventActPlt>& actions) {
  actions.clear();
  cEventActPlt clear;
  clear.m_strName = "ステージクリア", clear.m_strHelp = "ステージをクリアする。";
  clear.m_vAct.assign(1, Act(kActStageClear));
  actions.push_back(clear);
}

void FillSampleStage(cStage& stage, int n) {
  stage.Reset();
  FillCells(stage, n);
  if (n == 0) return;  // the editor's default stage: a plain field
  stage.m_strName = n == 1 ? "東の森の戦い" : "竜の砦";
  stage.m_nBack = 1, stage.m_nBgm = 3;
  if (n == 1) {
    AddStartGroup(stage, {{1, 8}, {2, 9}, {1, 10}, {2, 11}, {3, 10}});
    for (const cPutEnemy& e : {Enemy(kEnemyGoblin, 10, 2, 4), Enemy(kEnemyGoblin, 12, 4, 4),
                               Enemy(kEnemySlime, 8, 4, 3), Enemy(kEnemyWolf, 13, 8, 6)})
      stage.m_vPutEnemy.push_back(e);
  } else {
    AddStartGroup(stage, {{8, 10}, {7, 10}, {9, 10}, {7, 9}, {9, 9}});
    for (const cPutEnemy& e :
         {Enemy(kEnemySkeleton, 4, 7, 4), Enemy(kEnemySkeleton, 12, 7, 4), Enemy(kEnemyBat, 3, 3, 8),
          Enemy(kEnemyBat, 13, 3, 8), Enemy(kEnemyDragon, 8, 3, 3)})
      stage.m_vPutEnemy.push_back(e);
  }
  stage.m_vWinCond.assign(1, Cond("敵を全滅させる"));
  stage.m_vLoseCond.assign(1, Cond("リーダーが倒れる"));
  stage.m_vOtherCond.assign(1, Cond("ターン制限なし"));
  AddEndEvents(stage);
}
