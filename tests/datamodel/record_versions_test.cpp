// Old files of skills, skill lists, classes, movement AI, characters, test
// play and common-variable names, built byte by byte, load with the
// migrations of their versions.
#include <gtest/gtest.h>

#include <cstdio>

#include "datamodel/ai.h"
#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/g_val_info.h"
#include "datamodel/record_kinds.h"
#include "datamodel/skill.h"
#include "datamodel/skill_list.h"
#include "datamodel/test_play.h"
#include "tests/datamodel/model_fixture.h"

namespace {

// Shared fixture for the version tests. Tests below change counts in world_.outer or
// world_.skillLists to drive the reference clamps, so each one relies on SetUp rebuilding the
// world from MakeWorld(2, 3) first.
class RecordVersionsTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    MakeWorld(2, 3);
  }
};

// A skill as versions 4 to 16 store it (sound effect as a text below 5).
std::string OldSkill(DWORD version) {
  // Ints are appended in the order the loader reads them, so adding or dropping one field shifts
  // every later field. Only the animations (from 14) and the sound (an int from 5, a text below
  // that) depend on the version.
  Bytes b;
  b.I32(0).I32(3).I32(10).I32(99).I32(0).I32(5).I32(50).I32(0).I32(1);  // spare .. vanish
  b.I32(0).I32(1).I32(0).I32(1);                                        // category .. kind
  b.I32(0).I32(0).I32(1).I32(0).I32(0).I32(1);                          // five uses, target
  b.I32(0).I32(90).I32(20).I32(0).I32(0).I32(0);                        // element .. stats do not matter
  // Values 0 to 8 make each slot distinct, so m_aSubA[8] == 8 shows that all nine were read in
  // place.
  for (int i = 0; i < 9; ++i) b.I32(i);                                 // sub-effect A
  b.I32(0).I32(0).I32(0).I32(1);                                        // percent, special, value, effect
  // These are absent below 14. The version-4 test still expects m_nCharaAnim to be 1 without them.
  if (version >= 14) b.I32(1).I32(1);                                   // animations
  b.U8(200);                                                            // opacity
  // At these versions the loader reads these two ints and discards them. No expectation sees 111
  // or 222, but misreading them would shift the learning values that follow.
  b.I32(111).I32(222);                                                  // dropped below 39
  // The second int, 7, comes back as m_dLearnSense 7.0, so the old integer lands in the double
  // field; 30 becomes m_nLearnRate.
  b.I32(30).I32(7).I32(2).I32(5).I32(0).F64(0.5);                       // learning
  b.Text("炎").Text("");
  if (version >= 5) {
    b.I32(4);
  } else {
    // Below 5 the sound is a text. The version-4 test expects the text to be skipped and m_nSound
    // to be set to 1.
    b.Text("old.wav");
  }
  b.Text("");
  return b.str();
}

// The record is preset before loading. The follow-weapon flags survive a version-16 load, while
// m_nScale 50 and m_nDamageRate 7 come out as 200 and 100, so the migration sets those two fields.
TEST_F(RecordVersionsTest, Version16SkillKeepsLaterFieldsAndMigrates) {
  cSkill skill;
  skill.m_bFollowWeaponHit = 1;
  skill.m_bFollowWeaponEffect = 1;
  skill.m_nScale = 50;
  skill.m_nDamageRate = 7;
  ASSERT_TRUE(LoadBody(skill, OldSkill(16), 16));
  EXPECT_EQ(skill.m_bFollowWeaponHit, 1);
  EXPECT_EQ(skill.m_bFollowWeaponEffect, 1);
  EXPECT_EQ(skill.m_nScale, 200);
  EXPECT_EQ(skill.m_nDamageRate, 100);
  EXPECT_EQ(skill.m_dLearnSense, 7.0);
  EXPECT_EQ(skill.m_nOpacity, 200);
  EXPECT_EQ(skill.m_nLearnRate, 30);
  EXPECT_EQ(skill.m_aSubA[8], 8);
  EXPECT_EQ(skill.m_strName, "炎");
  EXPECT_EQ(skill.m_nSound, 4);
}

TEST_F(RecordVersionsTest, Version4SkillDropsTheSoundText) {
  cSkill skill;
  ASSERT_TRUE(LoadBody(skill, OldSkill(4), 4));
  EXPECT_EQ(skill.m_nSound, 1);
  EXPECT_EQ(skill.m_nCharaAnim, 1);
  EXPECT_EQ(skill.m_strName, "炎");
}

// SaveBody fits references in the record itself. With 3 compatibility types, 5 is out of range and
// becomes 0; element 1 of 2 is kept.
TEST_F(RecordVersionsTest, SkillReferencesClampOnLoadAndSave) {
  world_.outer.nCompatiTypes = 3;
  world_.outer.nElements = 2;
  cSkill skill;
  skill.m_nCompatiType = 5;
  skill.m_nElement = 1;
  SaveBody(skill);
  EXPECT_EQ(skill.m_nCompatiType, 0);
  EXPECT_EQ(skill.m_nElement, 1);
}

// The body holds a symbol, a name and a double 0.25, yet at version 100 m_dRate comes out as 1.0,
// so below 122 the stored rate does not reach the record.
TEST_F(RecordVersionsTest, CategoryRateBefore122IsOne) {
  cCateg categ;
  ASSERT_TRUE(LoadBody(categ, Bytes().I32(2).Text("火").F64(0.25).str(), 100));
  EXPECT_EQ(categ.m_dRate, 1.0);
  EXPECT_EQ(categ.m_nSymbol, 2);
}

TEST_F(RecordVersionsTest, Version50SkillList) {
  Bytes b;
  b.I32(4).Text("魔法").I32(0).I32(3).I32(1).I32(5).I32(1).I32(0).I32(0).Text("魔法");
  b.I32(1).I32(1).I32(1);                              // several of one kind, restore uses, trade variable
  b.I32(0).I32(0).I32(0).I32(0);                       // forget on death / release, test keys
  b.I32(0).I32(1).I32(1);                              // forgotten to stock, confirmations
  b.I32(1).I32(0).I32(1).I32(0).I32(2).I32(0).I32(3);  // one slot with categories 0 and 3
  // Only two categories are stored, so category 3 in the slot above is out of range and the load
  // erases it, as checked below.
  b.I32(2).I32(0).Text("A").I32(0).Text("B");          // two categories
  b.I32(10);
  // Ten permissions, 10 to 19, are stored. The loaded m_vScene has eleven, with a 1 inserted at
  // index 2.
  for (int i = 0; i < 10; ++i) b.I32(10 + i);  // permissions a0..a9
  b.I32(7);
  // Seven menu commands are stored but six are kept. m_vMenuCmd[4] is c5, so c4 is the one
  // removed.
  for (const char* text : {"c0", "c1", "c2", "c3", "c4", "c5", "c6"}) b.Text(text).I32(1);
  b.I32(2).Text("y").I32(1).Text("n").I32(1);  // learning confirmation
  b.I32(2).Text("f").I32(1).Text("n").I32(1);  // forgetting confirmation
  b.I32(0);                                    // skills
  cSkillList list;
  ASSERT_TRUE(LoadBody(list, b.str(), 50));
  // A version-50 body holds no sell confirmation; the load supplies two entries, and the first
  // one's text is checked here.
  ASSERT_EQ(list.m_vSellConfirm.size(), 2u);
  EXPECT_EQ(list.m_vSellConfirm[0].m_strText, "売る");
  ASSERT_EQ(list.m_vMenuCmd.size(), 6u);
  EXPECT_EQ(list.m_vMenuCmd[4].m_strText, "c5");
  EXPECT_EQ(list.m_vScene, (VECTOR_CLASS<int>{10, 11, 1, 12, 13, 14, 15, 16, 17, 18, 19}));
  ASSERT_EQ(list.m_vSlot.size(), 1u);
  ASSERT_EQ(list.m_vSlot[0].m_vCateg.size(), 1u);  // category 3 of 2 erased
  EXPECT_EQ(list.m_vSlot[0].m_vCateg[0].m_nCateg, 0);
  EXPECT_EQ(list.m_bTestLearnAll, 0);
}

// With two categories, a skill that names category 3 is stored as 0, and the save changes the
// record itself.
TEST_F(RecordVersionsTest, SkillCategoryOutsideTheListIsSavedAsZero) {
  cSkillList list;
  list.m_vCateg.resize(2);
  list.m_vSkill[1].m_nCateg = 3;
  SaveBody(list);
  EXPECT_EQ(list.m_vSkill[1].m_nCateg, 0);
}

TEST_F(RecordVersionsTest, Version34Class) {
  Bytes b;
  b.I32(1).I32(7).I32(5).I32(1).I32(120).I32(40);  // id, graphic, move, fly, exp rate, cap
  // Eighteen ints, 10 to 27: nine initial stats, then nine final ones, so m_aLastStat[8] is 27.
  for (int i = 0; i < 18; ++i) b.I32(10 + i);      // initial and final stats
  b.I32(-1).I32(-2).I32(-3);                       // dropped below 35
  b.I32(0).I32(2);                                 // normal attack
  b.Text("戦士").I32(0).I32(0);
  cClass cls;
  // Preset so that the version-34 migration can be seen setting m_nScale to 200.
  cls.m_nScale = 50;
  ASSERT_TRUE(LoadBody(cls, b.str(), 34));
  EXPECT_EQ(cls.m_nScale, 200);
  EXPECT_EQ(cls.m_nMaxLevel, 40);
  EXPECT_EQ(cls.m_aLastStat[8], 27);
  EXPECT_EQ(cls.m_nAttackSkill, 2);
  EXPECT_EQ(cls.m_strName, "戦士");
  // A version-34 body stores neither m_aOrgSlot nor m_aSense, yet both come out sized to the
  // world's two skill lists. The second list gets one slot and a sense row of two zeros.
  ASSERT_EQ(cls.m_aOrgSlot.size(), 2u);
  EXPECT_EQ(cls.m_aOrgSlot[1].m_vSlot.size(), 1u);
  ASSERT_EQ(cls.m_aSense.size(), 2u);
  EXPECT_EQ(cls.m_aSense[1], (VECTOR_CLASS<int>{0, 0}));
}

TEST_F(RecordVersionsTest, ClassFollowsElementsAndSkillLists) {
  // Resistances follow the element count on save. Missing entries are added as 100 and extra ones
  // are cut: {50} becomes {50, 100, 100} with three elements and goes back to {50} with one.
  world_.outer.nElements = 3;
  cClass cls;
  cls.m_aElemResist = {50};
  SaveBody(cls);
  EXPECT_EQ(cls.m_aElemResist, (VECTOR_CLASS<int>{50, 100, 100}));
  world_.outer.nElements = 1;
  world_.skillLists.resize(3);
  SaveBody(cls);
  EXPECT_EQ(cls.m_aElemResist, (VECTOR_CLASS<int>{50}));
  // Growing world_.skillLists to three grows m_aOrgSlot to match, and each m_aSense row takes its
  // list's category count.
  EXPECT_EQ(cls.m_aOrgSlot.size(), 3u);
  EXPECT_EQ(cls.m_aSense[2].size(), world_.skillLists[2].m_vCateg.size());
}

// A movement-AI entry as a file of that version stores it.
std::string OldMoveAI(DWORD version, int target, int condVar) {
  // Only the target (second int) and the condition variable vary; the zeros fill the other fields.
  // The ints gated at 51, 112 and 113 are written only from those versions, which keeps the later
  // fields aligned.
  Bytes b;
  b.I32(0).I32(target).I32(1).I32(0).I32(0).I32(0);
  if (version >= 113) b.I32(0);
  b.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(condVar).I32(1).I32(0).I32(0);
  if (version >= 51) b.I32(0);
  if (version >= 112) b.I32(0);
  b.I32(0);
  return b.str();
}

// Below 50, targets are remapped: 3 becomes 4 at both 47 and 49, 5 becomes 7 at 47 but 6 at 49,
// and 2 stays 2. From 50 on, the stored number stands. The load turns into 0 the negative targets,
// 11 and up at 230, and 9 and the largest int at 47. A nonzero condition variable at 112 sets
// m_bHasCond.
TEST_F(RecordVersionsTest, MoveAITargetsAndConditionSwitch) {
  struct Case {
    DWORD version;
    int target, condVar;
    int wantTarget, wantHasCond;
  } cases[] = {{47, 5, 0, 7, 0},   {47, 3, 0, 4, 0},      {47, 2, 0, 2, 0},  {49, 3, 0, 4, 0},
               {49, 5, 0, 6, 0},   {50, 3, 0, 3, 0},      {112, 8, 1, 8, 1}, {112, 8, 0, 8, 0},
               {47, 2147483647, 0, 0, 0}, {47, 9, 0, 0, 0}, {230, 11, 0, 0, 0}, {230, -1, 0, 0, 0},
               {230, 10, 0, 10, 0}};
  for (const Case& c : cases) {
    cMoveAI ai;
    ASSERT_TRUE(LoadBody(ai, OldMoveAI(c.version, c.target, c.condVar), c.version)) << c.version;
    EXPECT_EQ(ai.m_nTarget, c.wantTarget) << c.version << " " << c.target;
    EXPECT_EQ(ai.m_bHasCond, c.wantHasCond) << c.version;
  }
}

TEST_F(RecordVersionsTest, MoveAIGoalAndBattleAIClamp) {
  // With two stage groups, a goal must be 0 or 1. Goals of -1, 2 and 7 are saved as 0, and 1 is
  // kept.
  world_.outer.nStageGroups = 2;
  cMoveAI ai;
  for (int goal : {-1, 2, 7}) {
    ai.m_nGoal = goal;
    SaveBody(ai);
    EXPECT_EQ(ai.m_nGoal, 0) << goal;
  }
  ai.m_nGoal = 1;
  SaveBody(ai);
  EXPECT_EQ(ai.m_nGoal, 1);

  cBattleAI battle;
  battle.m_nSkillList = 5;
  battle.m_nSkill = -2;
  // With the default action, ClampRefs leaves skill list 5 as it is. Once m_nAction is 2, it fits
  // both list 5 and skill -2 to 0.
  battle.ClampRefs();
  EXPECT_EQ(battle.m_nSkillList, 5);
  battle.m_nAction = 2;
  battle.ClampRefs();
  EXPECT_EQ(battle.m_nSkillList, 0);
  EXPECT_EQ(battle.m_nSkill, 0);
}

// A character record written at an old version: the character part by our
// writer at that version, the thrown-away ints inserted by hand.
template <class T>
std::string WrittenAt(T& record, DWORD version) {
  // DATA_VERSION is a global. It is restored right after the save so that later writes use the
  // current version again.
  DWORD saved = DATA_VERSION;
  DATA_VERSION = version;
  std::string bytes = SaveBody(record);
  DATA_VERSION = saved;
  return bytes;
}

TEST_F(RecordVersionsTest, EnemiesWithDroppedInts) {
  cEnemy enemy;
  enemy.m_nTraining = 2;
  ASSERT_EQ(enemy.m_aBattleAI.size(), 1u);
  // 4 + 4 + 4 + 28 = 40 bytes are counted back from the end. The dropped ints of a version-33 file
  // (two) or a version-44 file (one) go in front of them.
  const size_t tail = 4 + 4 + 4 + 7 * 4;  // training, move AI, one battle AI
  for (DWORD version : {33u, 44u}) {
    std::string bytes = WrittenAt(enemy, version);
    std::string dropped = version == 33 ? Bytes().I32(-7).I32(-8).str() : Bytes().I32(-9).str();
    bytes.insert(bytes.size() - tail, dropped);
    cEnemy loaded;
    ASSERT_TRUE(LoadBody(loaded, bytes, version)) << version;
    EXPECT_EQ(loaded.m_nTraining, 0) << version;  // below 104
    EXPECT_EQ(loaded.m_aBattleAI.size(), 1u);
  }
  cEnemy loaded;
  // At 104 the written training value 2 survives.
  ASSERT_TRUE(LoadBody(loaded, WrittenAt(enemy, 104), 104));
  EXPECT_EQ(loaded.m_nTraining, 2);
}

TEST_F(RecordVersionsTest, FriendMigrations) {
  cFriend ally;
  // The writer stores m_bRegenerate 0, yet a version-120 load gives 1; at 213 it stays 0.
  ally.m_bRegenerate = 0;
  ally.m_bRandomSkill = 1;
  ally.m_bRandomSense = 0;
  cFriend loaded;
  loaded.m_bRegenerate = 0;
  ASSERT_TRUE(LoadBody(loaded, WrittenAt(ally, 120), 120));
  EXPECT_EQ(loaded.m_bRegenerate, 1);
  // At 213 the stored m_bRandomSense 0 comes out matching m_bRandomSkill: 1 when random skills are
  // on, 0 when they are off.
  cFriend sense;
  ASSERT_TRUE(LoadBody(sense, WrittenAt(ally, 213), 213));
  EXPECT_EQ(sense.m_bRandomSense, 1);
  EXPECT_EQ(sense.m_bRegenerate, 0);
  ally.m_bRandomSkill = 0;
  cFriend noSense;
  ASSERT_TRUE(LoadBody(noSense, WrittenAt(ally, 213), 213));
  EXPECT_EQ(noSense.m_bRandomSense, 0);
}

TEST_F(RecordVersionsTest, NewTestPlayFileIs32Bytes) {
  cTestPlay settings;
  // The file is version 230 plus seven ints, 4 + 7 * 4 = 32 bytes.
  ASSERT_TRUE(settings.SaveFile("Testplay.dat"));
  EXPECT_EQ(TempFolder::Read("Testplay.dat"),
            Bytes().U32(230).I32(1).I32(1).I32(0).I32(0).I32(0).I32(0).I32(2).str());
}

TEST_F(RecordVersionsTest, Version220TestPlayHoldsFiveInts) {
  TempFolder::Write("Testplay.dat", Bytes().U32(220).I32(1).I32(0).I32(2).I32(3).I32(1).str());
  cTestPlay settings;
  // A version-220 file stores no game path, so the value set before loading is kept.
  settings.m_strGamePath = "game.exe";
  ASSERT_TRUE(settings.LoadFile("Testplay.dat"));
  EXPECT_EQ(settings.m_bAutoFind, 1);
  EXPECT_EQ(settings.m_strGamePath, "game.exe");
  EXPECT_EQ(settings.m_bNoRandomGrowth, 1);
  EXPECT_EQ(settings.m_nSkillLearn, 2);
  EXPECT_EQ(settings.m_nSkillLevel, 3);
  EXPECT_EQ(settings.m_nTraining, 1);
}

// A version-230 names file holds a count, then one text per name: the first `named` are "v" and
// the rest are empty. With 1000 empty names it is 4 + 4 + 1000 * 4 = 4008 bytes.
std::string NamesFile(int count, int named = 3) {
  Bytes b;
  b.U32(230).I32(count);
  for (int i = 0; i < count; ++i) b.Text(i < named ? "v" : "");
  return b.str();
}

// The editor always ends with 1000 names: it pads a short file, cuts a long one and fills in when
// there is no file. The game keeps the stored count and has no names without a file. The load
// returns 1 only when the file exists.
TEST_F(RecordVersionsTest, CommonVariableNamesPerProgram) {
  struct Case {
    ProgramKind kind;
    int stored;  // -1: no file
    size_t want;
  } cases[] = {{PROGRAM_EDITOR, 3, 1000}, {PROGRAM_EDITOR, 1200, 1000}, {PROGRAM_EDITOR, -1, 1000},
               {PROGRAM_GAME, 3, 3},      {PROGRAM_GAME, 1200, 1200},   {PROGRAM_GAME, -1, 0}};
  for (const Case& c : cases) {
    SetProgramKind(c.kind);
    // Removes the previous case's file so that the -1 cases really find none.
    std::remove("GValInfo.dat");
    if (c.stored >= 0) TempFolder::Write("GValInfo.dat", NamesFile(c.stored));
    VECTOR_CLASS<cGValInfo> table;
    EXPECT_EQ(LoadGValInfoTable(table, "GValInfo.dat"), c.stored >= 0 ? 1 : 0);
    ASSERT_EQ(table.size(), c.want) << c.kind << " " << c.stored;
    if (c.stored >= 0) {
      EXPECT_EQ(table[2].m_strName, "v");
    }
  }
}

TEST_F(RecordVersionsTest, EditorWritesThousandEmptyNames) {
  SetProgramKind(PROGRAM_EDITOR);
  VECTOR_CLASS<cGValInfo> table;
  // The return value is ignored. The table comes out as 1000 empty names, as the saved bytes below
  // show.
  LoadGValInfoTable(table, "data\\GValInfo.dat");
  ASSERT_TRUE(SaveTableFile(table, "GValInfo.dat"));
  EXPECT_EQ(TempFolder::Read("GValInfo.dat"), NamesFile(1000, 0));
  EXPECT_EQ(TempFolder::Read("GValInfo.dat").size(), 4008u);
}

}  // namespace

namespace {

template <class T>
void DumpsTable(const char* file) {
  // The table holds one default record, so every kind's dump must report a count of 1.
  VECTOR_CLASS<T> table(1);
  ASSERT_TRUE(SaveTableFile(table, file));
  // The kind is found from the full data path, while the file that is read is the bare name the
  // table was saved under.
  const RecordKind* kind = FindRecordKindForFile(std::string("data\\database\\") + file);
  ASSERT_NE(kind, nullptr) << file;
  std::string json, error;
  EXPECT_TRUE(DumpDataFile(*kind, file, json, error)) << file << ": " << error;
  EXPECT_NE(json.find("\"count\": 1"), std::string::npos) << json.substr(0, 200);
}

TEST_F(RecordVersionsTest, DatdumpKnowsEveryFileKind) {
  DumpsTable<cSkillList>("Skill.dat");
  DumpsTable<cClass>("Class.dat");
  DumpsTable<cFriend>("Friend.dat");
  DumpsTable<cEnemy>("Enemy.dat");
  DumpsTable<cMoveAITemplate>("MoveAITemplate.dat");
  DumpsTable<cGValInfo>("GValInfo.dat");
  cTestPlay settings;
  ASSERT_TRUE(settings.SaveFile("Testplay.dat"));
  std::string json, error;
  // Test-play settings are found both under e_data and by the bare name, and the dump shows the
  // default m_nTraining of 2.
  ASSERT_NE(FindRecordKindForFile("e_data\\Testplay.dat"), nullptr);
  EXPECT_TRUE(DumpDataFile(*FindRecordKindForFile("Testplay.dat"), "Testplay.dat", json, error));
  EXPECT_NE(json.find("\"m_nTraining\": 2"), std::string::npos) << json;
}

}  // namespace
