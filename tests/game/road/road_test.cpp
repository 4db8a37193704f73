// The bundled game played from a recorded input script, in this process on
// the virtual clock, as the editor's test play starts it: the script runs
// twice, each time in a fresh copy of the game, and must give the same
// scene trace, the same frames and the same save file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/engine/scene_manager.h"
#include "platform/gdi/png_reader.h"
#include "tests/game/road/road_replay.h"
#include "tests/support/immutable_file.h"
#include "tests/support/planted_links.h"

namespace {

// One replay of the script in a fresh copy of the bundled game.
road::GameRun Play(const std::string& scriptName) {
  return road::PlayGameCopy(CV_DEFAULT_GAME_DIR, std::string(CV_ROAD_SCRIPTS) + "/" + scriptName);
}

int ClearedStage1(const road::GameRun& run) { return run.cleared.size() > 1 ? run.cleared[1] : -1; }

// user_data\SaveData01.dat as written ("" when missing).
std::string SaveData(const road::GameRun& run) {
  auto file = run.userData.find("SaveData01.dat");
  return file == run.userData.end() ? "" : file->second;
}

// Where two files first differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
         ", first difference at byte " + std::to_string(i);
}

TEST(RoadTest, TheBundledGameFromTheTitleThroughAStageToASaveAndItsLoad) {
  const road::GameRun first = Play("whole_road.keys");
  const std::string firstSave = SaveData(first);
  std::printf("%s", road::TraceText(first.replay).c_str());
  ASSERT_EQ(first.replay.error, "") << road::TraceText(first.replay);
  // title, preparation, world map, stage, battle, stage, world map,
  // preparation, title, preparation
  EXPECT_EQ(road::Scenes(first.replay), (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0, 1}));
  EXPECT_EQ(first.scene, SCENE_READY);
  EXPECT_FALSE(first.replay.closed);
  // The loaded party: the stage cleared, slot 1 remembered, the hero there.
  EXPECT_EQ(ClearedStage1(first), 1);
  EXPECT_EQ(first.lastSlot, 0);
  EXPECT_EQ(first.heroInUse, 1);
  ASSERT_FALSE(firstSave.empty());

  const road::GameRun second = Play("whole_road.keys");
  const std::string secondSave = SaveData(second);
  EXPECT_EQ(second.replay.error, "");
  EXPECT_EQ(second.replay.trace, first.replay.trace);
  EXPECT_EQ(second.replay.frames, first.replay.frames);
  EXPECT_TRUE(secondSave == firstSave) << FirstDifference(firstSave, secondSave);
  EXPECT_EQ(second.heroLevel, first.heroLevel);
  EXPECT_EQ(second.heroExp, first.heroExp);
}

// The sample's first stage with music on, as a player hears it: the opening
// message, the hero's fight with the wolf, the stage cleared; the party
// afterwards, and a start without load errors in the report log.
TEST(RoadTest, TheFirstStageWithMusicOn) {
  const road::GameRun run =
      road::PlayGameCopy(CV_DEFAULT_GAME_DIR, std::string(CV_ROAD_SCRIPTS) + "/whole_road.keys", true);
  ASSERT_EQ(run.replay.error, "") << road::TraceText(run.replay);
  EXPECT_EQ(road::Scenes(run.replay), (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0, 1}));
  EXPECT_EQ(ClearedStage1(run), 1);
  EXPECT_EQ(run.allies, 4);
  EXPECT_EQ(run.heroName, "アレン");
  std::printf("hero level %d exp %d money %d\n", run.heroLevel, run.heroExp, run.money);
  EXPECT_GT(run.heroLevel, 3);  // the wolf's fall made the hero level 4
  // The start loads every character sheet and mask the image table names
  // (the scene backgrounds are optional and loaded later, by their scenes).
  EXPECT_NE(run.report.find("App : ver"), std::string::npos);
  EXPECT_EQ(run.report.find("LoadImage Err image\\Character"), std::string::npos) << run.report;
}

// The sample played to its end with music on, as a player plays it: every
// stage of the world map cleared by its fights, in order; a purchase in the
// shop, a skill chosen in a fight, a save and its load on the way. The party
// at the end: every stage cleared, the archer who joined on the way, the
// hero grown by his fights, the bought skill in the stock. The last clear
// ends the game.
TEST(RoadTest, EveryStageClearedByPlayToTheEnd) {
  constexpr int kThunder = 6;  // the shop's サンダー, entry 6 of the first skill list
  const road::GameRun run =
      road::PlayGameCopy(CV_DEFAULT_GAME_DIR, std::string(CV_ROAD_SCRIPTS) + "/all_stages.keys", true);
  ASSERT_EQ(run.replay.error, "") << road::TraceText(run.replay);
  // 東の森: three fights; the shop; 北の砦: five fights; the save, the
  // title and the load; 竜の砦: three fights, and its clear ends the game
  // on the stage, with no way back to the world map.
  EXPECT_EQ(road::Scenes(run.replay),
            (std::vector<int>{0, 1, 2, 3, 4, 3, 4, 3, 4, 3, 2, 1, 2, 3, 4, 3, 4, 3,
                              4, 3, 4, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 4, 3, 4, 3}));
  EXPECT_TRUE(run.replay.closed);
  EXPECT_EQ(run.scene, SCENE_MAP);
  ASSERT_GT(run.cleared.size(), 3u);
  EXPECT_EQ(std::vector<int>(run.cleared.begin() + 1, run.cleared.begin() + 4), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(run.allies, 5);
  EXPECT_EQ(run.heroName, "アレン");
  EXPECT_EQ(run.heroLevel, 5);  // level 3 at the start
  ASSERT_FALSE(run.stock.empty());
  ASSERT_GT(run.stock[0].size(), static_cast<size_t>(kThunder));
  EXPECT_EQ(run.stock[0][kThunder], 1);
  // The start money, rewards and chests, less the purchase.
  EXPECT_EQ(run.money, 1040);
  EXPECT_EQ(run.lastSlot, 0);
  EXPECT_NE(SaveData(run), "");
  // Every picture the image table names is there, the battles' too.
  EXPECT_EQ(run.report.find("LoadImage Err"), std::string::npos) << run.report;
}

// A stage lost as a player loses it: the hero alone in the first stage,
// waiting beside the wolf while the enemies come at him; his fall in their
// second turn is the game over, and the title follows. Nothing of the lost
// stage is kept: not cleared, no save written, the hero as he came.
TEST(RoadTest, TheFirstStageLostToTheGameOver) {
  const road::GameRun run =
      road::PlayGameCopy(CV_DEFAULT_GAME_DIR, std::string(CV_ROAD_SCRIPTS) + "/game_over.keys", true);
  ASSERT_EQ(run.replay.error, "") << road::TraceText(run.replay);
  // title, preparation, world map, stage, two enemy fights, the title
  EXPECT_EQ(road::Scenes(run.replay), (std::vector<int>{0, 1, 2, 3, 4, 3, 4, 3, 0}));
  EXPECT_EQ(run.scene, SCENE_TITLE);
  EXPECT_FALSE(run.replay.closed);
  EXPECT_EQ(ClearedStage1(run), 0);
  EXPECT_EQ(SaveData(run), "");
  EXPECT_EQ(run.heroName, "アレン");
  EXPECT_EQ(run.heroLevel, 3);
}

// The sample's healer heals on the map, as a player heals: セラ walks up to
// the hero, hurt by his fight with the wolf, and uses ヒール on him from
// スキル; her action ends and the hero has more HP than before.
TEST(RoadTest, TheHealerHealsOnTheMap) {
  const road::GameRun run =
      road::PlayGameCopy(CV_DEFAULT_GAME_DIR, std::string(CV_ROAD_SCRIPTS) + "/heal_on_map.keys");
  ASSERT_EQ(run.replay.error, "") << road::TraceText(run.replay);
  // The hero's HP in each dump line of the trace.
  std::vector<int> hp;
  for (const std::string& line : run.replay.trace) {
    const size_t hero = line.find("ally 0 at ");
    if (hero == std::string::npos) continue;
    hp.push_back(std::stoi(line.substr(line.find(" hp ", hero) + 4)));
  }
  ASSERT_EQ(hp.size(), 2u) << road::TraceText(run.replay);
  EXPECT_GT(hp[1], hp[0]);
}

// A fallen enemy keeps no hold on its cell, as a player finds: once the
// hero has felled the wolf, the cursor on its cell finds no unit there, and
// セラ walks onto it.
TEST(RoadTest, AnAllyWalksOntoTheCellOfTheFallenWolf) {
  const road::GameRun run =
      road::PlayGameCopy(CV_DEFAULT_GAME_DIR, std::string(CV_ROAD_SCRIPTS) + "/fallen_enemy_cell.keys");
  ASSERT_EQ(run.replay.error, "") << road::TraceText(run.replay);
  std::vector<std::string> dumps;
  for (const std::string& line : run.replay.trace)
    if (line.find(" depth ") != std::string::npos) dumps.push_back(line);
  ASSERT_EQ(dumps.size(), 2u) << road::TraceText(run.replay);
  EXPECT_NE(dumps[0].find("cursor 6,9 "), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find(" under none"), std::string::npos) << dumps[0];
  EXPECT_EQ(dumps[0].find(" at 6,9 "), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[1].find("ally 3 at 6,9 "), std::string::npos) << dumps[1];
}

// From the title to the save list of the preparation, a save in slot 1.
constexpr char kSaveInSlotOne[] = R"(scene 0
phase 1
press Z
scene 1
phase 1
row 7
press Z
phase 9
step 1
press Z
step 2
press UP
press Z
)";

// A PNG read back as 0xRRGGBB pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Picture ReadPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PngImage image;
  Picture out;
  if (DecodePng(bytes.data(), bytes.size(), image) != PngResult::kOk) return out;
  const int step = image.bitsPerPixel / 8;
  out.width = image.width, out.height = image.height;
  for (int i = 0; i < image.width * image.height; ++i) {
    const uint8_t* p = &image.pixels[static_cast<size_t>(i * step)];
    out.pixels.push_back(static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0]);
  }
  return out;
}

// Where two snapshots of the game's window differ, and whether that is a
// box centred on the client area (the frame is as wide left, right and below
// it) of at least 16 letters by 2 lines. Right is -1 when nothing differs.
struct Box {
  int left = 0, right = -1, top = 0, bottom = -1;
};

Box ExpectCentredNotice(const Picture& shown, const Picture& plain) {
  Box box{shown.width, -1, shown.height, -1};
  EXPECT_GT(shown.width, 0);
  EXPECT_EQ(shown.width, plain.width);
  EXPECT_EQ(shown.height, plain.height);
  if (shown.width == 0 || shown.width != plain.width || shown.height != plain.height) return Box{};
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (shown.At(x, y) == plain.At(x, y)) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
  }
  if (box.right < 0) {
    ADD_FAILURE() << "the notice left no trace on the screen";
    return Box{};
  }
  const int border = (shown.width - 640) / 2, clientTop = shown.height - 480 - border;
  EXPECT_NEAR(box.left + box.right - 2 * border, 639, 1);
  EXPECT_NEAR(box.top + box.bottom - 2 * clientTop, 479, 1);
  EXPECT_GT(box.right - box.left, 16 * 16);
  EXPECT_GE(box.bottom - box.top, 2 * 16);
  return box;
}

// A save into a read-only user_data\ (the folder and its files): the old
// slot is kept, and the player is told in a window in the middle of the
// screen, in front of the slot list, until he closes it. The screenshots
// (save_failed.png, save_failed_closed.png) stay beside the test program.
TEST(RoadTest, AFailedSaveIsToldOnScreenAndKeepsTheOldSlot) {
  const std::string dir = road::CopyGame(CV_DEFAULT_GAME_DIR, false);
  ASSERT_NE(dir, "");
  const road::GameRun first = road::PlayGameIn(dir, std::string(kSaveInSlotOne) + "step 1\n", 15);
  ASSERT_EQ(first.replay.error, "") << road::TraceText(first.replay);
  const std::string old = SaveData(first);
  ASSERT_NE(old, "");
  const std::string user = dir + "/user_data";
  for (const auto& e : std::filesystem::directory_iterator(user)) chmod(e.path().c_str(), 0444);
  chmod(user.c_str(), 0555);
  const road::GameRun second = road::PlayGameIn(
      dir,
      std::string(kSaveInSlotOne) +
          "step 3\nsnapshot save_failed.png\npress Z\nstep 1\nsnapshot save_failed_closed.png\n",
      16);
  chmod(user.c_str(), 0755);
  EXPECT_EQ(second.replay.error, "") << road::TraceText(second.replay);
  EXPECT_EQ(SaveData(second), old);
  EXPECT_NE(second.report.find("SaveData01.dat の保存に失敗しました。"), std::string::npos) << second.report;
  std::filesystem::remove_all(dir);

  // Where the two screenshots differ: the notice, a framed box centred on
  // the screen with text in it.
  const Picture shown = ReadPicture(road::SnapshotPath("save_failed.png"));
  const Box box = ExpectCentredNotice(shown, ReadPicture(road::SnapshotPath("save_failed_closed.png")));
  ASSERT_GE(box.right, 0);
  const int left = box.left, right = box.right, top = box.top, bottom = box.bottom;
  constexpr uint32_t kWhite = 0xFAFAFA;  // the box's frame and the text
  int frame = 0, ink = 0;
  for (int x = left; x <= right; ++x) frame += shown.At(x, top) == kWhite && shown.At(x, bottom) == kWhite;
  for (int y = top + 2; y < bottom - 1; ++y)
    for (int x = left + 2; x < right - 1; ++x) ink += shown.At(x, y) == kWhite;
  EXPECT_EQ(frame, right - left + 1);
  EXPECT_GT(ink, 60);
}

// Options that cannot be saved (user_data\Option.dat made unwritable): as
// a failed slot save, the player is told in a window in the middle of the
// screen, over the option window, until he closes it; the report log names
// the file and why, and the old file is kept. The screenshots
// (options_not_saved.png, options_before_leaving.png) stay beside the test
// program.
TEST(RoadTest, OptionsThatCannotBeSavedAreToldOnScreen) {
  const std::string dir = road::CopyGame(CV_DEFAULT_GAME_DIR, false);
  ASSERT_NE(dir, "");
  const std::string options = dir + "/user_data/Option.dat";
  std::ifstream before(options, std::ios::binary);
  const std::string old((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  ASSERT_EQ(old.size(), 12u);
  road::GameRun run;
  {
    ImmutableFile locked(options);
    ASSERT_TRUE(locked.held());
    run = road::PlayGameIn(dir,
                           "scene 0\nphase 1\nrow 2\npress Z\nscene 5\nphase 1\nstep 1\nrow 1\nrow 0\n"
                           "snapshot options_before_leaving.png\npress X\nstep 3\nsnapshot options_not_saved.png\n"
                           "press Z\nscene 0\n",
                           15);
  }
  EXPECT_EQ(run.replay.error, "") << road::TraceText(run.replay);
  EXPECT_EQ(run.userData["Option.dat"], old);
  EXPECT_NE(run.report.find("user_data\\Option.dat の保存に失敗しました。\r\n書き込みが許可されていません。\r\n"),
            std::string::npos)
      << run.report;
  std::filesystem::remove_all(dir);

  // Where the two screenshots differ: the notice, centred on the screen.
  ExpectCentredNotice(ReadPicture(road::SnapshotPath("options_not_saved.png")),
                      ReadPicture(road::SnapshotPath("options_before_leaving.png")));
}

// A game folder whose files are symbolic links (param: leading out of it,
// or to files inside it). The game starts, saves in slot 1 and ends from
// its title: through a link out the save fails on screen and in the report
// log, and the files the links point at keep their bytes and inodes (no
// slot file appears there); through a link inside the slot is saved, and
// the links stay links.
class RoadLinksTest : public ::testing::TestWithParam<bool> {};

TEST_P(RoadLinksTest, SavesGoThroughALinkOnlyWhileItStaysInTheGameFolder) {
  namespace fs = std::filesystem;
  const bool outside = GetParam();
  const std::string dir = road::CopyGame(CV_DEFAULT_GAME_DIR, false);
  ASSERT_NE(dir, "");
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  fs::copy("default", "data", fs::copy_options::recursive);
  {
    PlantedLinks links(outside);
    links.PlantAll("data");
    links.PlantAll("user_data");
    links.Plant("user_data/SaveData01.dat");
    const auto before = links.Files();
    fs::current_path(old);
    const std::string afterSave = outside ? "step 3\npress Z\nstep 1\n" : "step 1\n";
    // Back to the title (ゲーム終了) and out of the game (its last command).
    const std::string toTheEnd =
        "press X\nphase 1\nrow 12\npress Z\nphase 14\nrow 0\npress Z\nscene 0\nphase 1\nrow 3\nend 300 Z\n";
    const road::GameRun run = road::PlayGameIn(dir, std::string(kSaveInSlotOne) + afterSave + toTheEnd, 15);
    EXPECT_EQ(run.replay.error, "") << road::TraceText(run.replay);
    EXPECT_TRUE(run.replay.closed);
    const auto after = links.Files();
    if (outside) {
      EXPECT_NE(run.report.find("SaveData01.dat の保存に失敗しました。"), std::string::npos) << run.report;
      EXPECT_TRUE(after == before);
    } else {
      EXPECT_EQ(run.report.find("の保存に失敗しました。"), std::string::npos) << run.report;
      EXPECT_EQ(after.count("user_data#SaveData01.dat"), 1u);
    }
    EXPECT_EQ(links.NotLinks(), std::vector<std::string>{});
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Links, RoadLinksTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OutOfTheFolder" : "InsideIt"; });

}  // namespace
