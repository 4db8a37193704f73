// The generated game folder (written by the build): every data file loads
// through the data model and dumps, every picture, sound and song decodes.
#include "tools/gamegen/game_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datamodel/containers.h"
#include "datamodel/database.h"
#include "datamodel/event.h"
#include "datamodel/event_act_plt.h"
#include "datamodel/land.h"
#include "datamodel/record_kinds.h"
#include "datamodel/serial.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "framework/music/midi_file.h"
#include "platform/audio/wave_file.h"
#include "platform/core/files.h"
#include "platform/gdi/png_reader.h"
#include "tests/support/temp_folder.h"
#include "tools/gamegen/output_files.h"
#include "tools/gamegen/sample_data.h"
#include "tools/gamegen/sounds.h"
#include "tools/gamegen/text_files.h"

namespace {

// Runs each test inside the generated folder and puts the globals back.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    ASSERT_TRUE(SetCurrentDirectoryA(CV_DEFAULT_GAME_DIR));
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    ClearDataTables();
    g_LandTable.clear();
    g_Database.SetDefaults();
    g_System.SetDefaults();
  }
  std::filesystem::path old_;
};

std::string Data(const char* name) { return std::string("default\\") + name; }

TEST_F(GameFolderTest, EveryDataFileLoadsThroughTheDataModelInLoadOrder) {
  // The programs' order: media tables and settings first, then the tables
  // whose records are clamped against them.
  cDatabase db;
  ASSERT_TRUE(LoadTableFile(db.m_vCompatiType, Data("database\\CompatiType.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(db.m_vPtVal, Data("database\\PartyVal.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(db.m_vCharaAnim, Data("database\\CharaAnim.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(db.m_vEffectAnim, Data("database\\EffectAnim.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(db.m_vPicture, Data("database\\Picture.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(db.m_vBack, Data("database\\Back.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(db.m_vSound, Data("database\\Sound.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(db.m_vBgm, Data("database\\Bgm.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(db.m_vHelp, Data("database\\Help.dat").c_str()));
  ASSERT_TRUE(LoadRecordFile(g_System, Data("database\\System.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(g_LandTable, Data("database\\Land.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(g_SkillListTable, Data("database\\Skill.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(g_ClassTable, Data("database\\Class.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(g_FriendTable, Data("database\\Friend.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(g_EnemyTable, Data("database\\Enemy.dat").c_str()));
  cWorldMap world;
  ASSERT_TRUE(LoadRecordFile(world, Data("database\\WorldMap.dat").c_str()));
  cEvent start;
  ASSERT_TRUE(LoadRecordFile(start, Data("database\\StartEvent.dat").c_str()));
  VECTOR_CLASS<cGValInfo> gvals;
  ASSERT_TRUE(LoadTableFile(gvals, Data("GValInfo.dat").c_str()));
  VECTOR_CLASS<cMoveAITemplate> templates;
  ASSERT_TRUE(LoadTableFile(templates, Data("MoveAITemplate.dat").c_str()));
  VECTOR_CLASS<cEvent> palette;
  ASSERT_TRUE(LoadTableFile(palette, Data("EventPlt.dat").c_str()));
  VECTOR_CLASS<cEventActPlt> actions;
  ASSERT_TRUE(LoadTableFile(actions, Data("EventActionPlt.dat").c_str()));
  for (const char* stageFile :
       {"stg\\Default.stg2", "stg\\Stage01.stg2", "stg\\Stage02.stg2", "stg\\Stage03.stg2"}) {
    cStage stage;
    EXPECT_TRUE(LoadRecordFile(stage, Data(stageFile).c_str())) << stageFile;
  }

  // What the sample promises: a named game, a leader among the allies, an
  // initial event with actions, three world points, stages with enemies,
  // end conditions and the clear and game-over events.
  EXPECT_FALSE(g_System.m_strGameName.empty());
  EXPECT_EQ(1000u, gvals.size());
  EXPECT_GE(g_FriendTable.size(), 5u);
  EXPECT_EQ(1, g_FriendTable[1].m_bLeader);
  EXPECT_GE(g_EnemyTable.size(), 6u);
  EXPECT_GE(g_ClassTable.size(), 10u);
  ASSERT_EQ(1u, start.m_vPage.size());
  EXPECT_GE(start.m_vPage[0].m_vAct.size(), 5u);
  EXPECT_EQ(4u, world.m_vEvent.size());
  // A chip for every picture of the chip sheet, so an author can paint the
  // world map; the border is sea, which blocks.
  ASSERT_EQ(8u, world.m_vChip.size());
  EXPECT_EQ(1, world.Cell(0, 0));
  EXPECT_EQ(1, world.m_vChip[1].m_bNoEntry);
  EXPECT_EQ(0, world.Cell(5, 7));
  cStage stage;
  ASSERT_TRUE(LoadRecordFile(stage, Data("stg\\Stage01.stg2").c_str()));
  EXPECT_EQ(3u, stage.m_vPutEnemy.size());
  ASSERT_EQ(1u, stage.m_vWinCond.size());
  EXPECT_FALSE(stage.m_vWinCond[0].m_strText.empty());
}

// The kinds of the actions on the pages of the events, page by page.
std::vector<std::vector<int>> ActionKinds(const VECTOR_CLASS<cEvent>& events, int trigger) {
  std::vector<std::vector<int>> kinds;
  for (const cEvent& e : events)
    for (const cEventPage& page : e.m_vPage) {
      if (page.m_nTrigger != trigger) continue;
      kinds.emplace_back();
      for (const cEventAct& act : page.m_vAct) kinds.back().push_back(act.m_nKind);
    }
  return kinds;
}

bool Has(const std::vector<std::vector<int>>& pages, int kind) {
  for (const auto& page : pages)
    if (std::find(page.begin(), page.end(), kind) != page.end()) return true;
  return false;
}

// No message in the initial event (nothing runs one outside a stage); the
// opening message is the first stage's start event. The stages show the
// map's events: a start message on each, a chest, an ally placed at the
// start, a reinforcement, and a boss of a later group that holds the event
// that clears its stage.
TEST_F(GameFolderTest, TheCampaignUsesTheEventsTheMapRuns) {
  enum { kMessage = 1, kGroup = 6, kPlaceAlly = 8, kMoney = 17, kStock = 19, kGoods = 20, kRandomSkill = 21 };
  enum { kActed = 2, kTurnStart = 7, kHolderWon = 19, kStageStart = 21 };
  enum { kClear = 24, kGameOver = 25 };
  cEvent start;
  ASSERT_TRUE(LoadRecordFile(start, Data("database\\StartEvent.dat").c_str()));
  VECTOR_CLASS<cEvent> initial(1, start);
  const auto opening = ActionKinds(initial, kStageStart);
  EXPECT_FALSE(Has(opening, kMessage));
  for (int kind : {kMoney, kStock, kGoods, kRandomSkill}) EXPECT_TRUE(Has(opening, kind)) << kind;

  std::vector<cStage> stages(4);
  for (int n = 1; n <= 3; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "stg\\Stage%02d.stg2", n);
    ASSERT_TRUE(LoadRecordFile(stages[n], Data(name).c_str())) << name;
    EXPECT_TRUE(Has(ActionKinds(stages[n].m_vEvent, kStageStart), kMessage)) << n;
    EXPECT_TRUE(Has(ActionKinds(stages[n].m_vEvent, 14), kGameOver)) << n;
    EXPECT_FALSE(stages[n].m_vWinCond.empty());
    EXPECT_FALSE(stages[n].m_vLoseCond.empty());
  }
  EXPECT_TRUE(Has(ActionKinds(stages[1].m_vEvent, kActed), kMoney));
  EXPECT_TRUE(Has(ActionKinds(stages[2].m_vEvent, kStageStart), kPlaceAlly));
  EXPECT_TRUE(Has(ActionKinds(stages[2].m_vEvent, kTurnStart), kGroup));
  // Grouped enemies wait off the map until their event brings them.
  for (int n = 2; n <= 3; ++n) EXPECT_EQ(stages[n].m_bAllGroupsAtStart, 0) << n;
  // The boss: an enemy of a hidden group on the cell of a held event whose
  // only page clears the stage after its holder's fight is won.
  const cStage& last = stages[3];
  EXPECT_TRUE(Has(ActionKinds(last.m_vEvent, kTurnStart), kGroup));
  const cEvent* held = nullptr;
  for (const cEvent& e : last.m_vEvent)
    if (e.m_bHeld) held = &e;
  ASSERT_NE(held, nullptr);
  VECTOR_CLASS<cEvent> boss(1, *held);
  EXPECT_TRUE(Has(ActionKinds(boss, kHolderWon), kClear));
  bool grouped = false;
  for (const cPutEnemy& e : last.m_vPutEnemy)
    grouped |= e.m_bGroup && e.m_nX == held->m_nX && e.m_nY == held->m_nY;
  EXPECT_TRUE(grouped);
}

// Every message of the stages shows in its window, so that it reads over
// the bright map.
TEST_F(GameFolderTest, StageMessagesShowTheirWindow) {
  constexpr int kMessage = 1;
  constexpr size_t kShowWindow = 10;
  int messages = 0;
  for (int n = 1; n <= 3; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "stg\\Stage%02d.stg2", n);
    cStage stage;
    ASSERT_TRUE(LoadRecordFile(stage, Data(name).c_str())) << name;
    for (const cEvent& e : stage.m_vEvent)
      for (const cEventPage& page : e.m_vPage)
        for (const cEventAct& act : page.m_vAct) {
          if (act.m_nKind != kMessage) continue;
          ++messages;
          ASSERT_GT(act.m_vInt.size(), kShowWindow);
          EXPECT_EQ(act.m_vInt[kShowWindow], 1) << name << " " << (act.m_vStr.empty() ? "" : act.m_vStr[0]);
        }
  }
  EXPECT_GE(messages, 5);
}

// The bundled movement templates store what the movement AI dialog offers:
// a range of its three, a target kind and an action that go together, and
// both of them fight.
TEST_F(GameFolderTest, MovementTemplatesHoldValuesTheDialogOffers) {
  VECTOR_CLASS<cMoveAITemplate> templates;
  ASSERT_TRUE(LoadTableFile(templates, Data("MoveAITemplate.dat").c_str()));
  ASSERT_EQ(templates.size(), 2u);
  for (const cMoveAITemplate& t : templates) {
    SCOPED_TRACE(t.m_strName);
    ASSERT_EQ(t.m_aMoveAI.size(), 1u);
    const cMoveAI& ai = t.m_aMoveAI[0];
    EXPECT_GE(ai.m_nRange, 0);
    EXPECT_LE(ai.m_nRange, 2);
    // Targets of the other side (kinds 0 to 6) with the action 戦闘.
    EXPECT_GE(ai.m_nTarget, 0);
    EXPECT_LE(ai.m_nTarget, 6);
    EXPECT_EQ(ai.m_nAction, 1);
  }
  EXPECT_NE(templates[0].m_aMoveAI[0].m_nRange, templates[1].m_aMoveAI[0].m_nRange);
}

// The help shows every record, entry 0 too: each has a category, a topic
// and pages, none of them empty.
TEST_F(GameFolderTest, TheHelpHasNoEmptyEntry) {
  VECTOR_CLASS<cEdHelp> help;
  ASSERT_TRUE(LoadTableFile(help, Data("database\\Help.dat").c_str()));
  ASSERT_GE(help.size(), 3u);
  std::vector<std::string> parents;
  for (const cEdHelp& record : help) {
    EXPECT_FALSE(record.m_strParent.empty());
    EXPECT_FALSE(record.m_strHeading.empty());
    ASSERT_FALSE(record.m_vText.empty()) << record.m_strHeading;
    for (const cEdHelpText& page : record.m_vText)
      EXPECT_FALSE(page.m_strText.empty()) << record.m_strHeading;
    if (std::find(parents.begin(), parents.end(), record.m_strParent) == parents.end())
      parents.push_back(record.m_strParent);
  }
  EXPECT_GE(parents.size(), 2u);
}

// The value of a field in a dump ("name": value), or "" when missing.
std::string DumpedValue(const std::string& json, const std::string& field) {
  const std::string key = "\"" + field + "\":";
  size_t at = json.find(key);
  if (at == std::string::npos) return "";
  at += key.size();
  while (at < json.size() && json[at] == ' ') ++at;
  size_t end = json.find_first_of(",}\n", at);
  return json.substr(at, end - at);
}

// datdump's view of the settings: experience is gained (base, level
// factor, finishing factor, bounds), hiring and revival cost money.
TEST_F(GameFolderTest, TheSettingsGiveExperienceAndPriceHiring) {
  const std::string path = Data("database\\System.dat");
  const RecordKind* kind = FindRecordKindForFile(path);
  ASSERT_NE(nullptr, kind);
  std::string json, error;
  ASSERT_TRUE(DumpDataFile(*kind, path.c_str(), json, error)) << error;
  for (const char* field : {"m_nExpBase", "m_dExpLevelRate", "m_dExpFinishRate", "m_nExpMin", "m_nExpMax",
                            "m_nHireCostVal", "m_nHireCostBase", "m_nReviveCostBase", "m_nSkillSellRate"}) {
    const std::string value = DumpedValue(json, field);
    ASSERT_FALSE(value.empty()) << field;
    EXPECT_GT(std::stod(value), 0.0) << field << " " << value;
  }
  EXPECT_LE(std::stod(DumpedValue(json, "m_nExpMin")), std::stod(DumpedValue(json, "m_nExpMax")));
}

// The characters: the story allies keep their names and are not for hire;
// hirelings of their own are; everyone learns a skill from the start and
// some learn more by level; the shop's skills include stock items.
TEST_F(GameFolderTest, AlliesLearnSkillsAndHirelingsAreTheirOwn) {
  ASSERT_TRUE(LoadTableFile(g_Database.m_vCompatiType, Data("database\\CompatiType.dat").c_str()));
  ASSERT_TRUE(LoadRecordFile(g_System, Data("database\\System.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(g_SkillListTable, Data("database\\Skill.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(g_ClassTable, Data("database\\Class.dat").c_str()));
  ASSERT_TRUE(LoadTableFile(g_FriendTable, Data("database\\Friend.dat").c_str()));
  int hirelings = 0, laterSkills = 0, laterArts = 0;
  for (size_t i = 1; i < g_FriendTable.size(); ++i) {
    const cFriend& f = g_FriendTable[i];
    SCOPED_TRACE(f.m_strName);
    hirelings += f.m_bInShop;
    if (!f.m_bInShop) {
      EXPECT_EQ(0, f.m_bRandomName);
    }
    bool first = false;
    for (const cLearnSkill& l : f.m_aLearnSkill) {
      first |= l.m_nLevel <= f.m_nLevel;
      laterSkills += l.m_nLevel > f.m_nLevel;
      laterArts += l.m_nLevel > f.m_nLevel && l.m_nList == 1;
    }
    EXPECT_TRUE(first);
  }
  EXPECT_EQ(0, g_FriendTable[1].m_bInShop);
  EXPECT_GE(hirelings, 1);
  EXPECT_GE(laterSkills, 3);
  // Two skill lists, each with skills of every kind and stock items; the
  // second one's arts are learned on the way.
  ASSERT_EQ(g_SkillListTable.size(), 2u);
  EXPECT_GE(laterArts, 2);
  for (const cSkillList& list : g_SkillListTable) {
    SCOPED_TRACE(list.m_strName);
    std::vector<int> kinds;
    int stockItems = 0;
    for (const cSkill& skill : list.m_vSkill) {
      kinds.push_back(skill.m_nKind);
      stockItems += skill.m_bBattleStock;
    }
    for (int kind : {0, 1, 2, 3, 6})
      EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    EXPECT_GE(stockItems, 1);
  }
}

// Every healing skill heals on the map as well as in battle: a learned one
// from スキル, a stock item from ストック; nothing else is used on the map.
TEST_F(GameFolderTest, HealingSkillsAreUsedOnTheMap) {
  ASSERT_TRUE(LoadTableFile(g_SkillListTable, Data("database\\Skill.dat").c_str()));
  int learned = 0;
  for (const cSkillList& list : g_SkillListTable) {
    for (size_t i = 1; i < list.m_vSkill.size(); ++i) {
      const cSkill& skill = list.m_vSkill[i];
      SCOPED_TRACE(skill.m_strName);
      const int heals = skill.m_nKind == 2;
      if (skill.m_bBattleStock) {
        EXPECT_EQ(skill.m_bMapStock, heals);
        EXPECT_EQ(skill.m_bMapSkill, 0);
      } else {
        EXPECT_EQ(skill.m_bMapSkill, heals);
        learned += heals;
      }
    }
  }
  EXPECT_GE(learned, 2);  // ヒール and リカバー
}

TEST_F(GameFolderTest, DatdumpReadsEveryDataFile) {
  int count = 0;
  const char* const* files = SampleDataFiles(&count);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    std::string path = Data(files[i]);
    const RecordKind* kind = FindRecordKindForFile(path);
    ASSERT_NE(nullptr, kind) << path;
    std::string json, error;
    EXPECT_TRUE(DumpDataFile(*kind, path.c_str(), json, error)) << path << ": " << error;
  }
}

struct Sheet {
  const char* path;
  int width, height;
};

// Every picture the two programs require, at the size their cell layouts read.
const Sheet kRequiredSheets[] = {
    {"image\\MapChip.png", 256, 1024},
    {"image\\MapChara.png", 512, 640},
    {"image\\Character1.png", 384, 960},
    {"image\\Event.png", 1024, 1024},
    {"image\\WorldBack.png", 640, 480},
    {"image\\WorldMapChip.png", 256, 256},
    {"image\\WorldEvent.png", 64, 512},
    {"image\\Symbol.png", 512, 128},
    {"image\\Effect1.png", 512, 1024},
    {"image\\Effect2.png", 512, 1024},
    {"image\\Effect3.png", 512, 1024},
    {"image\\Effect4.png", 512, 1024},
    {"image\\Effect5.png", 512, 1024},
    {"image\\Effect6.png", 512, 1024},
    {"image\\Effect7.png", 512, 1024},
    {"image\\Effect8.png", 512, 1024},
    {"image\\Accessory.png", 256, 288},
    {"image\\Window.png", 640, 480},
    {"image\\Title.png", 640, 480},
    {"image\\GameMode.png", 256, 128},
    {"image\\Time.png", 576, 32},
    {"image\\Number.png", 160, 128},
    {"image\\Number_b.png", 80, 64},
    {"image\\Word.png", 320, 256},
    {"image\\back\\Back_Grass.png", 640, 480},
};

TEST_F(GameFolderTest, EveryRequiredPictureDecodesAtItsSize) {
  for (const Sheet& sheet : kRequiredSheets) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(sheet.path, bytes)) << sheet.path;
    PngImage image;
    ASSERT_EQ(PngResult::kOk, DecodePng(bytes.data(), bytes.size(), image)) << sheet.path;
    EXPECT_EQ(sheet.width, image.width) << sheet.path;
    EXPECT_EQ(sheet.height, image.height) << sheet.path;
  }
}

TEST_F(GameFolderTest, KeyedSheetsAreBlackOutsideTheirCells) {
  // Black is the settings' key colour: the unused cell 0 of a character row
  // is transparent, a drawn cell is not.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile("image\\Character1.png", bytes));
  PngImage image;
  ASSERT_EQ(PngResult::kOk, DecodePng(bytes.data(), bytes.size(), image));
  const int bpp = image.bitsPerPixel / 8;
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * bpp];
    return p[0] | (p[1] << 8) | (p[2] << 16);
  };
  EXPECT_EQ(0, pixel(24, 24));  // row 0: graphic 0 means none
  int drawn = 0;
  for (int y = 48; y < 96; ++y)
    for (int x = 0; x < 48; ++x) drawn += pixel(x, y) != 0;
  EXPECT_GT(drawn, 200);
}

TEST_F(GameFolderTest, EverySoundIsPcmWave) {
  std::vector<std::string> paths = SystemSoundPaths();
  for (const std::string& p : ExtraSoundPaths()) paths.push_back(p);
  for (const char* editor :
       {"wave\\決定.wav", "wave\\キャンセル.wav", "wave\\エラー.wav", "wave\\コピー.wav", "wave\\free.wav"})
    paths.push_back(editor);
  EXPECT_EQ(18u, SystemSoundPaths().size());
  for (const std::string& path : paths) {
    PcmFormat format;
    std::vector<uint8_t> samples;
    ASSERT_TRUE(LoadPcmWaveFile(path.c_str(), format, samples)) << path;
    EXPECT_EQ(22050, format.rate);
    EXPECT_EQ(8, format.bits);
    EXPECT_GT(samples.size(), 500u) << path;
  }
}

TEST_F(GameFolderTest, EverySongIsAStandardMidiFile) {
  std::vector<std::string> paths = MusicPaths();
  ASSERT_NE(paths.end(), std::find(paths.begin(), paths.end(), "bgm\\Title.mid"));
  ASSERT_NE(paths.end(), std::find(paths.begin(), paths.end(), "bgm\\Free.mid"));
  for (const std::string& path : paths) {
    SmfFormat song(path.c_str());
    ASSERT_TRUE(song.HasImage()) << path;
    EXPECT_EQ(480, song.Division());
    EXPECT_GT(song.Length(), 10.0) << path;
  }
}

TEST_F(GameFolderTest, SystemIniHoldsTheSettingsKeysAndEndsWithExit) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile("System.ini", bytes));
  std::string text(bytes.begin(), bytes.end());
  cSystem system;
  for (const cIni& ini : system.m_vIni) {
    if (!ini.m_strKey.empty()) {
      EXPECT_NE(std::string::npos, text.find(ini.m_strKey + "=")) << ini.m_strKey;
    }
  }
  ASSERT_GE(text.size(), 6u);
  EXPECT_EQ("Exit\r\n", text.substr(text.size() - 6));
}

TEST_F(GameFolderTest, RandomNameListsAreNumberedWithoutGapsAndHoldShortNames) {
  const std::vector<NameList>& lists = RandomNameLists();
  ASSERT_FALSE(lists.empty());
  for (std::size_t k = 0; k < lists.size(); ++k) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "RandomName%03d_", static_cast<int>(k));
    EXPECT_EQ(0u, lists[k].fileName.rfind(prefix, 0)) << lists[k].fileName;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile("default\\random_name\\" + lists[k].fileName, bytes)) << prefix;
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ('\n', bytes.back());  // a last line without a line end is not taken
    std::size_t start = 0, names = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\n') continue;
      EXPECT_GE(i - start, 1u);
      EXPECT_LE(i - start, 16u);
      start = i + 1, ++names;
    }
    EXPECT_EQ(lists[k].names.size(), names);
  }
}

TEST(GameFolderWriter, WritesTheSameBytesAgain) {
  // The build's folder is compared with a fresh run: the generator is
  // deterministic, so projects copied from it never differ between builds.
  TempFolder folder;
  const std::string& temp = folder.path();
  ASSERT_FALSE(temp.empty());
  std::string failed;
  ASSERT_TRUE(WriteGameFolder(&failed)) << failed;
  const std::filesystem::path built(CV_DEFAULT_GAME_DIR);
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temp)) {
    if (!entry.is_regular_file()) continue;
    std::filesystem::path relative = std::filesystem::relative(entry.path(), temp);
    std::ifstream a(entry.path(), std::ios::binary), b(built / relative, std::ios::binary);
    std::string left((std::istreambuf_iterator<char>(a)), {}), right((std::istreambuf_iterator<char>(b)), {});
    EXPECT_TRUE(left == right) << relative;
    ++compared;
  }
  EXPECT_GT(compared, 60);
}

}  // namespace
