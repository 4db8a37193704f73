// The sample database: media, animations, rules, terrain, skills, classes,
// allies and enemies.
#include <string>

#include "tools/gamegen/figure_painter.h"
#include "tools/gamegen/pictures.h"
#include "tools/gamegen/sample_records.h"
#include "tools/gamegen/sounds.h"

namespace {

// Common variables of the difficulty and the scout power.
constexpr int kDifficultyCommon = 10;
constexpr int kScoutPowerCommon = 11;

// Tables keep entry 0 as the reserved "none" entry; the sample adds its
// entries after it.
template <class T>
T& AddEntry(VECTOR_CLASS<T>& table) {
  table.push_back(T());
  return table.back();
}

cCharaAnim CharaFrame(int cell, int time, int moveX, int effectStart) {
  cCharaAnim f;
  f.m_nCell = cell, f.m_nTime = time, f.m_nMoveX = moveX, f.m_bEffectStart = effectStart;
  return f;
}

void FillMedia(cDatabase& db) {
  const char* bgmNames[] = {"タイトル", "準備・ワールドマップ", "マップ", "戦闘", "フリー"};
  db.m_vBgm.resize(1);
  for (std::size_t i = 0; i < MusicPaths().size(); ++i) {
    cEdBgm& bgm = AddEntry(db.m_vBgm);
    bgm.m_strName = bgmNames[i], bgm.m_strPath = MusicPaths()[i], bgm.m_nVolume = 100;
  }
  db.m_vSound.resize(1);
  for (const std::string& path : ExtraSoundPaths()) {
    cEdSound& sound = AddEntry(db.m_vSound);
    sound.m_strPath = path;
    sound.m_strName = path.substr(5, path.size() - 9);  // between "wave\" and ".wav"
  }
  db.m_vPicture.resize(1);
  cEdPicture& face = AddEntry(db.m_vPicture);
  face.m_strName = "主人公の顔", face.m_strPath = "image\\picture\\Face_Hero.png";
  cEdPicture& banner = AddEntry(db.m_vPicture);
  banner.m_strName = "出撃", banner.m_strPath = "image\\picture\\Banner.png";
  db.m_vBack.resize(1);
  const struct {
    const char* name;
    int mode;
    const char* image;
    double scrollX;
  } backs[] = {{"草原", 1, "image\\back\\Back_Grass.png", 0},
               {"青空", 1, "image\\back\\Back_Sky.png", 0.5},
               {"石壁", 1, "image\\back\\Back_Stone.png", 0},
               {"地形チップ", 0, "", 0},
               {"夜", 2, "", 0}};
  for (const auto& b : backs) {
    cEdBack& back = AddEntry(db.m_vBack);
    back.m_strName = b.name, back.m_nFillMode = b.mode, back.m_strImage = b.image,
    back.m_dScrollX = b.scrollX;
    back.m_nChipWidth = 32, back.m_nChipHeight = 32;
    back.m_cRed = 16, back.m_cGreen = 24, back.m_cBlue = 48;
  }
}

void FillAnimations(cDatabase& db) {
  db.m_vCharaAnim.resize(1);
  cCharaAnimPat& attack = AddEntry(db.m_vCharaAnim);
  attack.m_strName = "攻撃", attack.m_nPreview = 1;
  attack.m_vFrame = {CharaFrame(2, 8, -12, 0), CharaFrame(3, 8, 0, 0), CharaFrame(4, 12, -8, 1),
                     CharaFrame(0, 10, 20, 0)};
  cCharaAnimPat& magic = AddEntry(db.m_vCharaAnim);
  magic.m_strName = "魔法", magic.m_nPreview = 4;
  magic.m_vFrame = {CharaFrame(5, 20, 0, 1), CharaFrame(0, 10, 0, 0)};
  cCharaAnimPat& hurt = AddEntry(db.m_vCharaAnim);
  hurt.m_strName = "ダメージ", hurt.m_nPreview = 1;
  hurt.m_vFrame = {CharaFrame(6, 16, 6, 0), CharaFrame(0, 8, -6, 0)};

  const char* effectNames[] = {"",     "斬撃", "刺突", "打撃", "矢",   "炎",       "氷",   "雷",
                               "回復", "強化", "闇",   "風",   "爆発", "きらめき", "波動", "爪"};
  db.m_vEffectAnim.resize(1);
  for (int g = 1; g < 16; ++g) {
    cEffectAnimPat& effect = AddEntry(db.m_vEffectAnim);
    effect.m_strName = effectNames[g], effect.m_nPreview = static_cast<short>(g);
    effect.m_vFrame.clear();
    for (int cell = 0; cell < kEffectFrames; ++cell) {
      cEffectAnim frame;
      frame.m_nCell = cell, frame.m_nTime = 4;
      effect.m_vFrame.push_back(frame);
    }
  }
}

void FillRules(cDatabase& db) {
  db.m_vCompatiType.resize(1);
  AddEntry(db.m_vCompatiType).m_strName = "人間";
  AddEntry(db.m_vCompatiType).m_strName = "魔物";
  db.m_vPtVal.resize(1);
  cPtVal& money = AddEntry(db.m_vPtVal);
  money.m_strName = "所持金", money.m_strUnit = "G", money.m_nMin = 0, money.m_nMax = 999999;
  money.m_bShowInFormation = 1, money.m_bShowInSave = 1;
  // Difficulty and scout power on common variables of their own (entry 0,
  // the unnamed one, shares money's variable).
  cPtVal& difficulty = AddEntry(db.m_vPtVal);
  difficulty.m_strName = "難易度", difficulty.m_nGVal = kDifficultyCommon, difficulty.m_nMin = 0,
  difficulty.m_nMax = 2;
  cPtVal& scout = AddEntry(db.m_vPtVal);
  scout.m_strName = "スカウト力", scout.m_nGVal = kScoutPowerCommon, scout.m_nMin = 0, scout.m_nMax = 100;
  // Every help record is shown, entry 0 too: each one is filled, and its
  // pages replace the record's first empty one.
  const struct {
    const char* parent;
    const char* heading;
    std::initializer_list<const char*> pages;
  } help[] = {
      {"操作方法",
       "キー操作",
       {"Zキー：決定　Xキー：キャンセル\n方向キー：カーソル移動",
        "Cキー：ステータスを見る\nFキー：マップのメニュー"}},
      {"操作方法",
       "マップでの操作",
       {"味方を選んで移動先を決め、\n「戦闘」で隣の敵と戦います。",
        "全員が行動するとターンが終わり、\n敵が動きます。"}},
      {"準備画面", "編成とスキル", {"「編成」で仲間の並びを変え、\n「スキル」で覚えた技を装備します。"}},
      {"準備画面",
       "ショップとストック",
       {"「ショップ」で道具や技を買い、\n「ストック」で仲間に持たせます。"}},
      {"準備画面",
       "スカウトとセーブ",
       {"「スカウト」でお金を払い\n新しい仲間を雇えます。",
        "「セーブ」で進み具合を記録し、\nタイトルの「続きから」で再開します。"}},
      {"ゲームの目的",
       "勝利と敗北",
       {"ステージごとの勝利条件を満たすと\nクリアです。", "リーダーが倒れるとゲームオーバーです。"}},
  };
  db.m_vHelp.clear();
  for (const auto& h : help) {
    cEdHelp record;
    record.m_strParent = h.parent, record.m_strHeading = h.heading;
    record.m_vText.clear();
    for (const char* page : h.pages) AddEntry(record.m_vText).m_strText = page;
    db.m_vHelp.push_back(record);
  }
}

cSkill MakeSkill(const char* name, int kind, int categ, int power, int hit, int sp, int effect, int anim,
                 int sound, const char* comment) {
  cSkill s;
  s.m_strName = name, s.m_nKind = kind, s.m_nCateg = categ, s.m_nEffectValue = power, s.m_nHitRate = hit;
  s.m_nSpCost = sp, s.m_nEffectAnim = effect, s.m_nCharaAnim = anim, s.m_nSound = sound,
  s.m_strComment = comment;
  s.m_bBattleSkill = 1, s.m_nPrice = 100 + power * 10;
  return s;
}

// What every skill of a list shares once its own values are set.
void FinishSkills(cSkillList& list) {
  // Numbered by their places, as the editor's skill page numbers them.
  for (size_t i = 0; i < list.m_vSkill.size(); ++i) list.m_vSkill[i].m_nIndex = static_cast<int>(i);
  for (size_t i = 1; i < list.m_vSkill.size(); ++i) {
    cSkill& skill = list.m_vSkill[i];
    skill.m_nSense = 0;  // every character may hold every skill
    // Targets: attacks the other side, the rest oneself (set above).
    if (skill.m_nKind <= 1) skill.m_nSubject = 1;
    // A healing skill heals on the map too.
    if (skill.m_nKind == 2 && skill.m_bBattleSkill) skill.m_bMapSkill = 1;
    // Ranks and rarity for the random gains of the initial event.
    skill.m_nRankMin = 1, skill.m_nRankMax = 3, skill.m_nRarity = skill.m_nKind == 2 ? 80 : 30;
  }
}

}  // namespace

void FillSampleDatabase(cDatabase& db) {
  db.SetDefaults();
  FillMedia(db);
  FillAnimations(db);
  FillRules(db);
}

void FillSampleSystem(cSystem& system) {
  system.SetDefaults();
  system.m_strGameName = kGameName;
  for (int i = 0; i < kSystemSoundCount; ++i) system.m_vSoundFile[i] = SystemSoundPaths()[i];
  // Music table entries: 1 title, 2 preparation and world map, 3 map, 4 battle; options reuse the title's.
  const int sceneBgm[kSceneCount] = {1, 2, 3, 4, 1};
  for (int i = 0; i < kSceneCount; ++i) system.m_vSceneBgm[i] = sceneBgm[i];
  system.m_nMoneyVal = 1;
  system.m_nPrepBack = 2;
  // Windows start nearly opaque (0 would make every window box invisible).
  system.m_sInitWindowAlpha = 224;
  // Party variables 2 and 3 (FillRules): difficulty 0, scout power.
  system.m_nDifficultyVal = 2;
  system.m_nDifficultyInit = 0;
  system.m_nScoutPowerVal = 3;
  // Experience: (60 + 10 x (enemy level - own level)) x (1 + difficulty / 2),
  // doubled for the finishing blow, 5 to 100; 100 makes a level, so felling
  // an enemy of one's own level is a level.
  system.m_nExpBase = 60;
  system.m_dExpLevelRate = 10.0;
  system.m_dExpDifficultyRate = 0.5;
  system.m_dExpFinishRate = 2.0;
  system.m_nExpMin = 5;
  system.m_nExpMax = 100;
  // Hiring, revival and release are paid in money.
  system.m_nHireCostVal = 1, system.m_nHireCostBase = 100, system.m_nHireCostPerLv = 50;
  system.m_nReviveCostVal = 1, system.m_nReviveCostBase = 50, system.m_nReviveCostPerLv = 30;
  system.m_nReleasePriceVal = 1, system.m_nReleasePriceBase = 20, system.m_nReleasePricePerLv = 10;
  system.m_bReviveAfterClear = 1;
  system.m_nSkillSellRate = 50;
}

void FillSampleLands(VECTOR_CLASS<cLand>& lands) {
  const struct {
    const char* name;
    int chip, cost, noEntry, defence, back;
    const char* help;
  } rows[] = {
      {"平地", kChipGrass, 1, 0, 0, 1, "見通しの良い草原。"},
      {"花畑", kChipFlowers, 1, 0, 0, 1, "花の咲く草原。"},
      {"森", kChipForest, 2, 0, 20, 1, "木々が攻撃を防ぐ。"},
      {"丘", kChipHill, 2, 0, 10, 1, "小高い丘。"},
      {"山", kChipMountain, 4, 0, 30, 2, "険しい山道。"},
      {"浅瀬", kChipShallow, 3, 0, -10, 2, "足をとられる。"},
      {"海", kChipSea, 1, 1, 0, 2, "進入できない。"},
      {"砂地", kChipSand, 2, 0, 0, 1, "柔らかい砂地。"},
      {"道", kChipRoad, 1, 0, 0, 1, "歩きやすい道。"},
      {"橋", kChipBridge, 1, 0, 0, 2, "川に架かる橋。"},
      {"村", kChipVillage, 1, 0, 10, 1, "小さな村。"},
      {"城壁", kChipWall, 1, 1, 0, 3, "進入できない。"},
      {"床", kChipFloor, 1, 0, 0, 3, "城の中。"},
      {"沼", kChipSwamp, 3, 0, -10, 1, "ぬかるんだ沼地。"},
      {"雪原", kChipSnow, 2, 0, 0, 2, "冷たい雪原。"},
      {"砦", kChipFort, 1, 0, 30, 3, "守りに適した砦。"},
  };
  lands.clear();
  for (const auto& r : rows) {
    cLand land;
    land.m_strName = r.name, land.m_nGraphic = r.chip, land.m_nMoveCost = r.cost, land.m_bNoEntry = r.noEntry;
    land.m_anCorrect[3] = r.defence, land.m_nBattleBack = r.back, land.m_strHelp = r.help;
    lands.push_back(land);
  }
}

void FillSampleSkillLists(VECTOR_CLASS<cSkillList>& lists) {
  lists.assign(1, cSkillList());
  cSkillList& list = lists[0];
  list.m_strName = "スキル";
  const struct {
    const char* name;
    int symbol;
  } categs[] = {{"剣", kIconSword}, {"槍", kIconSpear},  {"弓", kIconBow},
                {"斧", kIconAxe},   {"魔法", kIconFire}, {"回復", kIconHeal}};
  list.m_vCateg.clear();
  for (const auto& c : categs) {
    cCateg categ;
    categ.m_strName = c.name, categ.m_nSymbol = c.symbol, categ.m_dRate = 1.0;
    list.m_vCateg.push_back(categ);
  }
  // Sounds: database entries 1 斬撃, 2 打撃, 3 炎, 4 雷, 5 魔法 (after the two previews).
  const int slash = 3, smash = 4, fire = 5, thunder = 6, magic = 7;
  list.m_vSkill.resize(1);
  list.m_vSkill.push_back(MakeSkill("ソード", 0, 0, 10, 90, 0, kEffectSlash, 1, slash, "扱いやすい剣。"));
  list.m_vSkill.push_back(MakeSkill("スピア", 0, 1, 12, 85, 0, kEffectPierce, 1, slash, "間合いの長い槍。"));
  list.m_vSkill.push_back(MakeSkill("ボウ", 0, 2, 9, 95, 0, kEffectArrow, 1, slash, "遠くを射る弓。"));
  list.m_vSkill.push_back(MakeSkill("アックス", 0, 3, 15, 75, 0, kEffectSmash, 1, smash, "重い一撃の斧。"));
  list.m_vSkill.push_back(MakeSkill("ファイア", 1, 4, 14, 100, 4, kEffectFire, 2, fire, "炎で焼き払う。"));
  list.m_vSkill.push_back(MakeSkill("サンダー", 1, 4, 18, 90, 6, kEffectThunder, 2, thunder, "雷を落とす。"));
  list.m_vSkill.push_back(MakeSkill("ヒール", 2, 5, 20, 100, 3, kEffectHeal, 2, magic, "傷を癒す。"));
  list.m_vSkill.push_back(MakeSkill("キバ", 0, 3, 8, 90, 0, kEffectClaw, 1, smash, "魔物の牙。"));
  // Guard: takes 5 off each hit and halves the rest, on oneself.
  cSkill guard = MakeSkill("ガード", 3, 0, 5, 100, 2, kEffectBuff, 2, magic, "身を守り受ける傷を減らす。");
  guard.m_nDamageRate = 50;
  list.m_vSkill.push_back(guard);
  // Terrain: the fight goes on in a forest (land table entry 2, plus one).
  cSkill quake = MakeSkill("フォレスト", 6, 4, 3, 100, 5, kEffectWind, 2, magic, "戦いの場を森に変える。");
  quake.m_nSubject = 3;
  list.m_vSkill.push_back(quake);
  // Stock items: used from the stock on the map and in battle, gone once used.
  cSkill potion = MakeSkill("ポーション", 2, 5, 30, 100, 0, kEffectHeal, 2, magic, "ＨＰを回復する薬。");
  potion.m_bBattleSkill = 0, potion.m_bBattleStock = 1, potion.m_bMapStock = 1, potion.m_nPrice = 50;
  list.m_vSkill.push_back(potion);
  cSkill bomb = MakeSkill("ばくだん", 0, 3, 25, 100, 0, kEffectBurst, 1, smash, "敵に投げつける爆弾。");
  bomb.m_bBattleSkill = 0, bomb.m_bBattleStock = 1, bomb.m_nPrice = 80, bomb.m_nSubject = 1;
  list.m_vSkill.push_back(bomb);
  FinishSkills(list);

  // The second list: arts learned on the way and the finer goods.
  cSkillList& arts = AddEntry(lists);
  arts.m_strName = "秘伝";
  const struct {
    const char* name;
    int symbol;
  } artCategs[] = {{"技", kIconStar}, {"秘術", kIconBook}, {"道具", kIconPotion}};
  arts.m_vCateg.clear();
  for (const auto& c : artCategs) {
    cCateg categ;
    categ.m_strName = c.name, categ.m_nSymbol = c.symbol, categ.m_dRate = 1.0;
    arts.m_vCateg.push_back(categ);
  }
  arts.m_vSkill.resize(1);
  arts.m_vSkill.push_back(MakeSkill("強撃", 0, 0, 20, 85, 3, kEffectSmash, 1, smash, "力をこめた一撃。"));
  arts.m_vSkill.push_back(
      MakeSkill("ブリザード", 1, 1, 16, 95, 5, kEffectIce, 2, magic, "吹雪で凍てつかせる。"));
  arts.m_vSkill.push_back(
      MakeSkill("リカバー", 2, 1, 40, 100, 6, kEffectSparkle, 2, magic, "深い傷も癒す。"));
  cSkill wall = MakeSkill("プロテクト", 3, 0, 8, 100, 3, kEffectRing, 2, magic, "盾を構え傷を大きく減らす。");
  wall.m_nDamageRate = 30;
  arts.m_vSkill.push_back(wall);
  // Terrain: the fight goes on in a swamp (land table entry 13, plus one).
  cSkill swamp = MakeSkill("スワンプ", 6, 1, 14, 100, 4, kEffectDark, 2, magic, "戦いの場を沼に変える。");
  swamp.m_nSubject = 3;
  arts.m_vSkill.push_back(swamp);
  cSkill elixir =
      MakeSkill("ハイポーション", 2, 2, 60, 100, 0, kEffectHeal, 2, magic, "ＨＰを大きく回復する薬。");
  elixir.m_bBattleSkill = 0, elixir.m_bBattleStock = 1, elixir.m_bMapStock = 1, elixir.m_nPrice = 150;
  arts.m_vSkill.push_back(elixir);
  FinishSkills(arts);
  // Lists numbered by their places too.
  for (size_t i = 0; i < lists.size(); ++i) lists[i].m_nId = static_cast<int>(i);
}

void FillSampleClasses(VECTOR_CLASS<cClass>& classes) {
  int count = 0;
  const Look* looks = CharacterLooks(&count);
  classes.assign(1, cClass());
  // One class per drawn look; the row of the first character sheet is the
  // class graphic, and a sensible first skill per weapon.
  const int attackSkill[] = {0, 1, 2, 3, 5, 7, 1, 1, 4, 2, 4, 8, 8, 1, 8, 8, 4, 5, 7, 1};
  const int move[] = {0, 5, 5, 5, 4, 4, 4, 6, 5, 5, 5, 4, 6, 4, 5, 7, 3, 4, 4, 4};
  for (int g = 1; g < count; ++g) {
    cClass c;
    c.m_strName = looks[g].name, c.m_nGraphic = g, c.m_nMove = move[g],
    c.m_bFly = looks[g].shape == Shape::kBat || looks[g].shape == Shape::kDragon;
    c.m_nAttackList = 0, c.m_nAttackSkill = attackSkill[g];
    const int base[kStatCount] = {20, 8, 8, 6, 5, 5, 6, 6, 6};
    for (int s = 0; s < kStatCount; ++s)
      c.m_aInitStat[s] = base[s] + (g * (s + 3)) % 5, c.m_aLastStat[s] = c.m_aInitStat[s] * 5;
    classes.push_back(c);
  }
  // The monsters a young party meets keep their strength at every level:
  // weaker than the wolf (left as drawn above), the dragon a boss.
  const struct {
    int cls;
    int stats[kStatCount];  // HP, SP, 攻撃, 守備, 魔力, 抵抗, 技能, 反応, 敏捷
  } monsters[] = {{10, {14, 0, 1, 3, 0, 2, 5, 2, 4}},
                  {11, {12, 0, 4, 2, 0, 4, 4, 1, 3}},
                  {13, {18, 0, 4, 4, 0, 2, 6, 2, 4}},
                  {14, {36, 10, 8, 6, 8, 6, 8, 3, 5}},
                  {15, {10, 0, 5, 1, 0, 2, 7, 4, 8}}};
  for (const auto& m : monsters) {
    cClass& c = classes[static_cast<size_t>(m.cls)];
    for (int s = 0; s < kStatCount; ++s) c.m_aInitStat[s] = c.m_aLastStat[s] = m.stats[s];
  }
}

void FillSampleAllies(VECTOR_CLASS<cFriend>& allies) {
  struct Learn {
    int skill, level, list = kListSkills;
  };
  const struct {
    const char* name;
    int cls, level;
    const char* comment;
    std::initializer_list<Learn> learn;
  } rows[] = {
      {"アレン",
       1,
       3,
       "蒼き剣を受け継ぐ若者。",
       {{kSkillSword, 1}, {kSkillGuard, 4}, {kArtSmash, 6, kListArts}}},
      {"ガルド", 2, 3, "無口な槍使い。", {{kSkillSpear, 1}, {kSkillGuard, 5}, {kArtProtect, 6, kListArts}}},
      {"リナ",
       4,
       2,
       "炎の魔術を操る少女。",
       {{kSkillFire, 1},
        {kSkillThunder, 3},
        {kSkillForest, 5},
        {kArtBlizzard, 4, kListArts},
        {kArtSwamp, 7, kListArts}}},
      {"セラ", 5, 2, "村の教会の僧侶。", {{kSkillHeal, 1}, {kSkillGuard, 4}, {kArtRecover, 4, kListArts}}},
      {"ロイ", 3, 2, "森育ちの弓の名手。", {{kSkillBow, 1}}},
      {"傭兵", 8, 2, "腕の立つ斧使いの傭兵。", {{kSkillAxe, 1}}},
      {"流れ者", 7, 2, "素早い剣の流れ者。", {{kSkillSword, 1}, {kSkillGuard, 4}}}};
  allies.assign(1, cFriend());
  for (const auto& r : rows) {
    cFriend f;
    f.m_strName = r.name, f.m_nClass = r.cls, f.m_nLevel = r.level, f.m_strComment = r.comment,
    f.m_nCompatiType = 1;
    // Story characters keep their names, grow and learn as written, and
    // stay out of the scout list.
    f.m_bRandomName = 0, f.m_bInShop = 0, f.m_bHireAgain = 0, f.m_bRegenerate = 0;
    f.m_bRandomGrowth = 0, f.m_bRandomSense = 0, f.m_bRandomSkill = 0;
    for (const Learn& l : r.learn) {
      cLearnSkill learn;
      learn.m_nList = l.list, learn.m_nSkill = l.skill, learn.m_nLevel = l.level;
      f.m_aLearnSkill.push_back(learn);
    }
    allies.push_back(f);
  }
  allies[kAllyHero].m_bLeader = 1;
  allies[kAllyHero].m_bNoRelease = 1;
  // The two hirelings: scout candidates with names of their own, drawn anew
  // each time.
  for (int id : {kAllyAxe, kAllyRogue}) {
    cFriend& f = allies[static_cast<size_t>(id)];
    f.m_bRandomName = 1, f.m_nRandomNameList = 0, f.m_bInShop = 1, f.m_bHireAgain = 1, f.m_bRegenerate = 1;
  }
}

void FillSampleEnemies(VECTOR_CLASS<cEnemy>& enemies) {
  const struct {
    const char* name;
    int cls, level, reward;
  } rows[] = {{"ゴブリン", 10, 1, 30}, {"スライム", 11, 1, 20},   {"ウルフ", 12, 2, 40},
              {"コウモリ", 15, 2, 30}, {"スケルトン", 13, 3, 60}, {"ドラゴン", 14, 6, 300}};
  enemies.assign(1, cEnemy());
  for (const auto& r : rows) {
    cEnemy e;
    e.m_strName = r.name, e.m_nClass = r.cls, e.m_nLevel = r.level, e.m_nCompatiType = 2;
    e.m_nRewardVar = 1, e.m_nReward = r.reward;
    enemies.push_back(e);
  }
}
