// The sample world map, initial event, palettes and stages.
#include <string>

#include "tools/gamegen/pictures.h"
#include "tools/gamegen/sample_records.h"

namespace {

// Action kinds of the event-action table used by the sample.
enum ActKind {
  kActMessage = 1,
  kActEnemyGroup = 6,
  kActPlaceAlly = 8,
  kActEventVar = 10,
  kActGraphic = 13,
  kActMoney = 17,
  kActStock = 19,
  kActGoods = 20,
  kActRandomSkill = 21,
  kActParty = 23,
  kActStageClear = 24,
  kActGameOver = 25
};
// Page triggers.
constexpr int kTriggerAllyActed = 2;
constexpr int kTriggerTurnStart = 7;
constexpr int kTriggerAfterBattle = 11;
constexpr int kTriggerLeaderLost = 14;
constexpr int kTriggerHolderWon = 19;
constexpr int kTriggerStageStart = 21;
// Character conditions: where, who, present or not.
constexpr int kAreaWholeMap = 1;
constexpr int kAreaEventCell = 2;
constexpr int kUnitEnemy = 2;
constexpr int kUnitActing = 3;
constexpr int kPresenceNone = 1;
// A turn condition's step: the turn itself or any turn from it on.
constexpr int kFromTurnOn = 1;
// A message's parameter: shown in its window.
constexpr size_t kMessageWindow = 10;

cEventAct Act(int kind, std::initializer_list<int> ints = {}, const char* text = nullptr) {
  cEventAct act;
  act.m_nKind = kind;
  act.NormaliseParams();
  int i = 0;
  for (int v : ints) act.m_vInt[i++] = v;
  if (text && !act.m_vStr.empty()) act.m_vStr[0] = text;
  return act;
}

// A message in its window, in the middle of the screen, until a key.
cEventAct Message(const char* text) {
  cEventAct act = Act(kActMessage, {}, text);
  act.m_vInt[kMessageWindow] = 1;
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
const char* const kStageRows[4][12] = {
    {"aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
     "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
     "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa"},
    {"ccaaaaadaaaaeeee", "caaaiaaaaabaaeee", "aakiiiiiiiiiiaae", "aaaiaaaaaaaaiaaa", "aabiaacaadaaiaba",
     "aaaiaaccaaaaiaaa", "ffjiffffffffjfff", "ggfiffgggggfifgg", "aaaiaaaaaaaaiaaa", "aaaiaaacaaaaiaak",
     "abaiiiiiiiiiiaaa", "aaaaaaaaaaaaaaaa"},
    {"aaaaaaaadddaaaaa", "aacaaaaaadaaacca", "aaccapiiiiiiaaca", "aaaaaiaaaaiaaaaa", "ffffjfffffjfffff",
     "aaaaaiaaaaiaaaaa", "aacaaiaaaaiaacaa", "aaaaaiiiiiiaaaaa", "abaaaaaiaaaaaaba", "aaaaaaaiaaaaaaaa",
     "aaaaaaaiaaaaaaaa", "aaaaaaaiaaaaaaaa"},
    {"eeeeeeeeeeeeeeee", "eaaaallllllaaaae", "eaaaalmmmmlaaaae", "eaaaalmmmmlaaace", "eaacalmmmmlaccae",
     "eaccalpmmplaacae", "eaaaaallmllaaaae", "eaahaaaaiaaahaae", "eaaaaaaaiaaaaaae", "eaanaaaaiaaanaae",
     "eaaaaaaaiaaaaaae", "eeeeeeeeieeeeeee"},
};

void FillCells(cStage& stage, int n) {
  stage.Resize(16, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) stage.Cell(x, y) = kStageRows[n][y][x] - 'a';
}

// Where a movement AI entry looks for its target: the whole map, or only
// within the unit's reach (a move and an attack).
enum MoveRange { kRangeWholeMap = 0, kRangeReach = 1 };

// An entry that goes for the nearest ally within the range and fights it.
void SetFightAI(cMoveAI& ai, MoveRange range) {
  enum { kNearestAlly = 0, kFight = 1 };
  ai.m_nRange = range, ai.m_nTarget = kNearestAlly, ai.m_nAction = kFight;
}

cPutEnemy Enemy(int enemy, int x, int y, MoveRange range, int group = 0) {
  cPutEnemy p;
  p.m_nEnemy = enemy, p.m_nX = x, p.m_nY = y;
  p.m_bGroup = group != 0, p.m_nGroup = group;
  cMoveAI ai;
  SetFightAI(ai, range);
  p.m_vMoveAI.assign(1, ai);
  return p;
}

cEndCond Cond(const char* text) {
  cEndCond c;
  c.m_strText = text;
  return c;
}

// The leader's fall ends every stage; with allEnemies the stage is also
// cleared once no enemy is left after a fight from the given turn on.
void AddEndEvents(cStage& stage, bool allEnemies, int fromTurn = 1) {
  if (allEnemies) {
    cEventPage clear = Page(kTriggerAfterBattle, {Act(kActStageClear)});
    clear.m_nCharaWhere = kAreaWholeMap, clear.m_nCharaWho = kUnitEnemy, clear.m_nCharaIs = kPresenceNone;
    if (fromTurn > 1) clear.m_bTurnA = 1, clear.m_nTurnA = fromTurn, clear.m_nTurnAStep = kFromTurnOn;
    stage.m_vEvent.push_back(MakeEvent("全滅でクリア", 0, 0, clear));
  }
  stage.m_vEvent.push_back(MakeEvent("リーダー敗北", 1, 0, Page(kTriggerLeaderLost, {Act(kActGameOver)})));
}

// A message at the start of the stage (first attempt only), and more
// actions after it.
void AddStartEvent(cStage& stage, int x, int y, const char* text,
                   std::initializer_list<cEventAct> more = {}) {
  cEventPage page = Page(kTriggerStageStart, {Message(text)});
  for (const cEventAct& a : more) page.m_vAct.push_back(a);
  stage.m_vEvent.push_back(MakeEvent("開始", x, y, page));
}

// A chest that the first ally to end its move on it opens once.
void AddChest(cStage& stage, int x, int y, int money) {
  const std::string text = "宝箱から " + std::to_string(money) + "G を手に入れた！";
  cEventPage page = Page(kTriggerAllyActed, {Act(kActEventVar, {0, 1}), Act(kActGraphic, {kEventNone}),
                                             Act(kActMoney, {money}), Message(text.c_str())});
  page.m_nGraphic = kEventChest;
  page.m_nCharaWhere = kAreaEventCell, page.m_nCharaWho = kUnitActing;
  page.m_bEventVal = 1, page.m_nEventVal = 0, page.m_nEventValCmp = 0;
  stage.m_vEvent.push_back(MakeEvent("宝箱", x, y, page));
}

// On the given turn's start: an enemy group appears, with a message.
void AddGroupTurn(cStage& stage, int x, int y, int turn, int group, const char* text) {
  cEventPage page = Page(kTriggerTurnStart, {Act(kActEnemyGroup, {group, 1, 0}), Message(text)});
  page.m_bTurnA = 1, page.m_nTurnA = turn;
  stage.m_vEvent.push_back(MakeEvent("出現", x, y, page));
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
    for (int x = 0; x < 20; ++x)
      world.Cell(x, y) = (x < 2 || y < 1 || x > 17 || y > 13) ? kWorldSea : kWorldGrass;
  world.m_bUseBackImage = 1, world.m_strBackImage = "image\\WorldBack.png";
  world.m_nStartX = 5, world.m_nStartY = 7;
  // The stages open one after the other; clearing the last ends the game.
  const struct {
    const char* name;
    int x, y, graphic, stage;
    const char* file;
  } points[] = {{"ルーン村", 5, 7, kPointTown, 0, ""},
                {"東の森", 9, 6, kPointCamp, 1, "data\\stg\\Stage01.stg2"},
                {"北の砦", 12, 4, kPointTower, 2, "data\\stg\\Stage02.stg2"},
                {"竜の砦", 15, 7, kPointCastle, 3, "data\\stg\\Stage03.stg2"}};
  world.m_vEvent.clear();
  for (const auto& p : points) {
    cWorldEvent e;
    e.m_strName = p.name, e.m_nX = p.x, e.m_nY = p.y;
    cWorldEventPage page;
    page.m_nGraphic = p.graphic, page.m_nStageNo = p.stage, page.m_strStageName = p.name,
    page.m_strStageFile = p.file;
    page.m_nNeedStage = p.stage > 1 ? p.stage - 1 : 0;
    page.m_bPassThrough = p.stage == 0;
    page.m_nGameClear = p.stage == kSampleStageCount ? 2 : 0;
    e.m_vPage.assign(1, page);
    world.m_vEvent.push_back(e);
  }
  world.Normalise();
}

void FillSampleStartEvent(cEvent& start) {
  start.Reset();
  start.m_strName = "初期イベント";
  // The party, money, a stock of potions, the shop's goods and one skill
  // drawn at random into the stock. (The opening message is the first
  // stage's start event: no message runs outside a stage.)
  start.m_vPage.assign(1, Page(kTriggerStageStart, {
                                                       Act(kActParty, {kAllyHero, 1}),
                                                       Act(kActParty, {kAllyLancer, 1}),
                                                       Act(kActParty, {kAllyMage, 1}),
                                                       Act(kActParty, {kAllyPriest, 1}),
                                                       Act(kActMoney, {500}),
                                                       Act(kActStock, {kListSkills, kSkillPotion, 3}),
                                                       Act(kActStock, {kListArts, kArtElixir, 1}),
                                                       Act(kActGoods, {0, kSkillPotion, 1, 0}),
                                                       Act(kActGoods, {0, kSkillBomb, 0, 5}),
                                                       Act(kActGoods, {0, kSkillGuard, 0, 2}),
                                                       Act(kActGoods, {0, kSkillThunder, 0, 1}),
                                                       Act(kActGoods, {kListArts, kArtElixir, 0, 3}),
                                                       Act(kActRandomSkill, {0, 1, 3, 0, 1}),
                                                   }));
}

void FillSampleMoveTemplates(VECTOR_CLASS<cMoveAITemplate>& templates) {
  const struct {
    const char* name;
    MoveRange range;
    const char* comment;
  } rows[] = {{"待ち伏せ", kRangeReach, "近づいた味方を攻撃する。"},
              {"突撃", kRangeWholeMap, "最も近い味方へ向かう。"}};
  templates.clear();
  for (const auto& r : rows) {
    cMoveAITemplate t;
    t.m_strName = r.name, t.m_strComment = r.comment;
    cMoveAI ai;
    SetFightAI(ai, r.range);
    t.m_aMoveAI.assign(1, ai);
    templates.push_back(t);
  }
}

void FillSampleEventPalette(VECTOR_CLASS<cEvent>& palette) {
  palette.clear();
  cEvent chest = MakeEvent(
      "宝箱", 0, 0, Page(kTriggerAfterBattle, {Act(kActMoney, {100}), Message("100G を手に入れた！")}));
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
  const char* const names[] = {"", "東の森の戦い", "北の砦の攻防", "竜の砦"};
  stage.m_strName = names[n];
  stage.m_nBack = 1, stage.m_nBgm = 3;
  stage.m_vLoseCond.assign(1, Cond("リーダーが倒れる"));
  // Enemy groups stay off the map until an event brings them.
  stage.m_bAllGroupsAtStart = 0;
  if (n == 1) {
    // A short first fight: three enemies, the wolf close to the start, a chest
    // beside it.
    AddStartGroup(stage, {{1, 8}, {2, 9}, {1, 10}, {2, 11}, {3, 10}});
    for (const cPutEnemy& e : {Enemy(kEnemyGoblin, 8, 5, kRangeReach), Enemy(kEnemySlime, 6, 3, kRangeReach),
                               Enemy(kEnemyWolf, 6, 9, kRangeReach)})
      stage.m_vPutEnemy.push_back(e);
    AddStartEvent(stage, 2, 0, "ルーン村に魔物が現れた！\n仲間と共に村を守れ！");
    AddChest(stage, 3, 8, 100);
    stage.m_vWinCond.assign(1, Cond("敵を全滅させる"));
    stage.m_vOtherCond.assign(1, Cond("宝箱を開けるとお金が手に入る"));
    AddEndEvents(stage, true);
  } else if (n == 2) {
    // An archer joins at the start; two goblins and a bat hold the river's
    // south bank, skeletons come over the bridges on turn 2, and the stage
    // is won once those are beaten too.
    AddStartGroup(stage, {{7, 10}, {6, 10}, {8, 10}, {6, 11}, {8, 11}});
    for (const cPutEnemy& e :
         {Enemy(kEnemyGoblin, 5, 6, kRangeReach), Enemy(kEnemyGoblin, 10, 6, kRangeReach),
          Enemy(kEnemyBat, 7, 6, kRangeReach), Enemy(kEnemySkeleton, 5, 3, kRangeWholeMap, 2),
          Enemy(kEnemySkeleton, 10, 3, kRangeWholeMap, 2)})
      stage.m_vPutEnemy.push_back(e);
    AddStartEvent(stage, 2, 0, "北の砦を魔物から取り戻せ！\n森の弓使いロイが加勢に来た！",
                  {Act(kActPlaceAlly, {kAllyArcher, 0, 0, 7, 9, 1})});
    AddGroupTurn(stage, 3, 0, 2, 2, "砦の奥から敵の増援が現れた！");
    AddChest(stage, 14, 1, 200);
    stage.m_vWinCond.assign(1, Cond("敵を全滅させる"));
    stage.m_vOtherCond.assign(1, Cond("2ターン目に敵の増援"));
    AddEndEvents(stage, true, 2);
  } else {
    // Two skeletons guard the gate; the dragon comes out on turn 2 and
    // beating it clears the stage.
    AddStartGroup(stage, {{8, 10}, {7, 10}, {9, 10}, {7, 9}, {9, 9}});
    for (const cPutEnemy& e :
         {Enemy(kEnemySkeleton, 5, 7, kRangeReach), Enemy(kEnemySkeleton, 11, 7, kRangeReach),
          Enemy(kEnemyDragon, 8, 7, kRangeWholeMap, 1)})
      stage.m_vPutEnemy.push_back(e);
    AddStartEvent(stage, 2, 0, "竜の砦にたどり着いた。\n竜を倒して大地に平和を！");
    AddGroupTurn(stage, 3, 0, 2, 1, "砦の主、ドラゴンが姿を現した！");
    cEvent boss = MakeEvent("竜の討伐", 8, 7,
                            Page(kTriggerHolderWon, {Message("ドラゴンを倒した！"), Act(kActStageClear)}));
    boss.m_bHeld = 1;
    stage.m_vEvent.push_back(boss);
    stage.m_vWinCond.assign(1, Cond("ドラゴンを倒す"));
    stage.m_vOtherCond.assign(1, Cond("2ターン目にドラゴンが現れる"));
    AddEndEvents(stage, false);
  }
}
