// The whole game started in a copy of the bundled game, in this process,
// with the player's keys scripted through the window system.
#include "game/engine/game_main.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/chara_class.h"
#include "datamodel/containers.h"
#include "datamodel/land.h"
#include "datamodel/option.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/window_info.h"
#include "framework/music/sound_slots.h"
#include "game/engine/chara_texture.h"
#include "game/engine/game_fonts.h"
#include "game/engine/hsv_shift.h"
#include "game/engine/image_table.h"
#include "game/engine/scene_manager.h"
#include "game/engine/scene_music.h"
#include "game/engine/shell_state.h"
#include "game/engine/worker_threads.h"
#include "platform/audio/direct_sound_device.h"
#include "platform/core/files.h"
#include "platform/core/program.h"
#include "platform/core/safe_save_group.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"
#include "platform/ui/harness.h"
#include "platform/ui/nonclient_paint.h"
#include "platform/ui/winuser.h"
#include "tests/game/engine/dd_test_support.h"
#include "tests/support/immutable_file.h"
#include "tests/support/misread_folder.h"
#include "tests/support/planted_links.h"
#include "tests/support/unfinished_save.h"

namespace {

namespace fs = std::filesystem;

// The title of these tests: fades in at once and counts the frames it draws.
class FrameCountingTitle : public cScene {
 public:
  FrameCountingTitle() { m_vPhase = {CallSceneFadeIn, Draw, CallSceneFadeOut}; }
  void Init() override {}
  void FadeIn() override { m_nPhase = 1; }
  void FadeOut() override {}
  static void Draw(cScene* scene) { ++static_cast<FrameCountingTitle*>(scene)->m_nFrames; }
  std::atomic<int> m_nFrames{0};
};

cScene* MakeFrameCountingTitle() { return new FrameCountingTitle; }

class GameMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/cv_game_main_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    fs::copy(CV_DEFAULT_GAME_DIR, dir_, fs::copy_options::recursive);
    fs::copy(dir_ / "default", dir_ / "data", fs::copy_options::recursive);
    old_ = fs::current_path();
    fs::current_path(dir_);
    harness::Reset();
    headless::ResetServices();
    SetCpuSpeedMeasurement(false);
    g_SceneManager = SceneManager{};
    ResetSceneFactories();
    SetSceneFactory(SCENE_TITLE, MakeFrameCountingTitle);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
    harness::Reset();
    headless::ResetServices();
    SetCpuSpeedMeasurement(true);
    SetProgramKind(PROGRAM_EDITOR);
    SetMainWindowCloseForced(0);
    g_SceneManager = SceneManager{};
  }
  static std::string Read(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const fs::path& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // The player: once the title has drawn a frame, presses Escape in the
  // game window (the game's main thread never idles while it is active).
  // onTitle runs first, with the window. A game that ends before its title
  // ends the player once *ended is set.
  static std::thread EscapeOnTitle(std::function<void(HWND)> onTitle = nullptr,
                                   const std::atomic<bool>* ended = nullptr) {
    return std::thread([onTitle, ended] {
      while (!ended || !*ended) {
        HWND window = g_hMainWnd;
        cScene* title = g_SceneManager.m_pTitleScene;
        if (window && title && static_cast<FrameCountingTitle*>(title)->m_nFrames > 0) {
          if (onTitle) onTitle(window);
          PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
          return;
        }
        std::this_thread::yield();
      }
    });
  }
  fs::path dir_, old_;
};

TEST_F(GameMainTest, ReachesTheTitleAndQuitsOnEscape) {
  std::thread player = EscapeOnTitle();
  int code = GameMain(0, nullptr);
  player.join();
  ASSERT_EQ(code, 0);
  std::string log = Read("Report_Game.txt");
  EXPECT_EQ(log.rfind("App : ver 230\r\n", 0), 0u);
  EXPECT_NE(log.find("Mode : Window\r\nBpp : 32\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("RE-SU"), std::string::npos);
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  cWindowInfo info;
  ASSERT_EQ(info.LoadFile("user_data\\Window.dat"), 1);
  EXPECT_GT(info.m_nWidth, 640);
  EXPECT_GT(info.m_nHeight, 480);
  EXPECT_EQ(info.m_bMaximized, 0);
  EXPECT_EQ(g_hMainWnd, nullptr);
}

// The report log and the window's place under a symbolic link: one that
// leads out of the game folder is not followed (a log there ends the game
// at once without a word, as when the log cannot be made; the place is not
// kept), and the file outside keeps its bytes and inode; one inside is
// written through and stays a link.
TEST_F(GameMainTest, FilesAreWrittenThroughALinkOnlyWhileItStaysInTheGameFolder) {
  for (const char* name : {"Report_Game.txt", "user_data/Window.dat"}) {
    for (bool outside : {true, false}) {
      SCOPED_TRACE(std::string(name) + (outside ? ", a link out" : ", a link inside"));
      fs::remove("Report_Game.txt");
      fs::remove(name);
      Write(name, "sentinel");
      PlantedLinks links(outside);
      links.Plant(name);
      const auto before = links.Files();
      headless::ResetServices();
      std::atomic<bool> ended{false};
      std::thread player = EscapeOnTitle(nullptr, &ended);
      EXPECT_EQ(GameMain(0, nullptr), 0);
      ended = true;
      player.join();
      EXPECT_TRUE(headless::MessageBoxCalls().empty());
      EXPECT_EQ(links.Files() == before, outside);
      EXPECT_EQ(links.NotLinks(), std::vector<std::string>{});
      const bool started = !outside || std::string(name) != "Report_Game.txt";
      EXPECT_EQ(Read("Report_Game.txt").rfind("App : ver 230\r\n", 0) == 0, started);
      fs::remove_all("linked");
      harness::Reset();
    }
  }
}

// A game folder named "G\..\evil" beside a folder "evil" whose names all
// lead out, without "data" so that the default-data copy is asked for: the
// game does not start there, a box names the cause, and nothing beside the
// folder changes (the copy would have gone into "evil/data").
TEST_F(GameMainTest, AGameFolderWhoseNameHoldsABackslashIsRefusedAtStart) {
  MisreadFolder folder(CV_DEFAULT_GAME_DIR);
  ASSERT_TRUE(folder.made());
  const auto before = folder.Beside();
  headless::QueueMessageBoxAnswer(IDYES);  // the default-data copy, if asked
  std::atomic<bool> ended{false};
  std::thread player = EscapeOnTitle(nullptr, &ended);
  EXPECT_EQ(GameMain(0, nullptr), 0);
  ended = true;
  player.join();
  const auto boxes = headless::MessageBoxCalls();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].text.find("の名前に「\\」があるため、起動できません。"), std::string::npos)
      << boxes[0].text;
  EXPECT_TRUE(folder.Beside() == before);
  EXPECT_FALSE(fs::exists("data"));
}

// A first start whose "default" holds a link back into itself: after Yes
// the copy fails, and the game says so with the cause, leaving neither
// "data" nor the copy's staging folder.
TEST_F(GameMainTest, AFailedDefaultCopyIsToldWithItsCause) {
  fs::remove_all("data");
  fs::create_directory_symlink("..", "default/stg/up");
  headless::QueueMessageBoxAnswer(IDYES);
  EXPECT_EQ(GameMain(0, nullptr), 0);
  const auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text,
            "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。\n"
            "「default」フォルダの中に、自分を含むフォルダを指すリンクか、リンクの輪があります。");
  EXPECT_FALSE(fs::exists("data"));
  for (const auto& e : fs::directory_iterator("."))
    EXPECT_NE(e.path().filename().string().rfind(".cvcopy-", 0), 0u);
}

// The player keeps user_data on another disk (the folder a link out of the
// game folder): the window's place is not written there, and the report
// log says which file and which link, without a box.
TEST_F(GameMainTest, PlaceKeptOutByALinkedFolderIsToldInTheLog) {
  const fs::path elsewhere = dir_.string() + "-elsewhere";
  fs::create_directories(elsewhere);
  Write(elsewhere / "Window.dat", "sentinel");
  fs::remove_all("user_data");
  fs::create_symlink(elsewhere, "user_data");
  std::thread player = EscapeOnTitle();
  EXPECT_EQ(GameMain(0, nullptr), 0);
  player.join();
  const std::string outside = Read(elsewhere / "Window.dat");
  fs::remove_all(elsewhere);
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  EXPECT_NE(Read("Report_Game.txt")
                .find("\r\nuser_data\\Window.dat を保存しませんでした。user_data はゲームのフォ"
                      "ルダの外（" +
                      elsewhere.string() + "）を指すリンクです。\r\n"),
            std::string::npos)
      << Read("Report_Game.txt");
  EXPECT_EQ(outside, "sentinel");
}

// The window's place that cannot be written (the file made unwritable) is
// told in the report log with the file and the cause, without a box; the
// old place stays.
TEST_F(GameMainTest, APlaceThatCannotBeSavedIsToldInTheLogWithItsCause) {
  fs::create_directories("user_data");
  cWindowInfo saved;
  saved.m_nX = 120, saved.m_nY = 80, saved.m_nWidth = 646, saved.m_nHeight = 505;
  ASSERT_EQ(saved.SaveFile("user_data\\Window.dat"), 1);
  const std::string old = Read("user_data/Window.dat");
  {
    ImmutableFile locked("user_data/Window.dat");
    ASSERT_TRUE(locked.held());
    std::thread player = EscapeOnTitle();
    EXPECT_EQ(GameMain(0, nullptr), 0);
    player.join();
  }
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  EXPECT_NE(Read("Report_Game.txt")
                .find("\r\nuser_data\\Window.dat の保存に失敗しました。\r\n書き込みが許可されていません。\r\n"),
            std::string::npos)
      << Read("Report_Game.txt");
  EXPECT_EQ(Read("user_data/Window.dat"), old);
}

// The editor killed in the middle of putting the database files in place:
// the game finishes that save before it reads any table.
TEST_F(GameMainTest, StartFinishesAnInterruptedDatabaseSave) {
  VECTOR_CLASS<cClass> classes;
  VECTOR_CLASS<cLand> lands;
  ASSERT_EQ(LoadTableFile(classes, "data\\database\\Class.dat"), 1);
  ASSERT_EQ(LoadTableFile(lands, "data\\database\\Land.dat"), 1);
  ASSERT_GT(classes.size(), 1u);
  ASSERT_GT(lands.size(), 1u);
  classes[1].m_strName = "剣聖";
  lands[1].m_strName = "湿地";
  {
    SafeSaveGroup group;
    ASSERT_EQ(SaveTableFile(classes, "data\\database\\Class.dat"), 1);
    ASSERT_EQ(SaveTableFile(lands, "data\\database\\Land.dat"), 1);
    SimulateRenameFailure(2, EIO);  // Class.dat in place, Land.dat not
    ASSERT_EQ(group.Commit(), 0);
  }
  std::thread player = EscapeOnTitle();
  EXPECT_EQ(GameMain(0, nullptr), 0);
  player.join();
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  ASSERT_GT(g_ClassTable.size(), 1u);
  ASSERT_GT(g_LandTable.size(), 1u);
  EXPECT_EQ(g_ClassTable[1].m_strName, "剣聖");
  EXPECT_EQ(g_LandTable[1].m_strName, "湿地");
  EXPECT_FALSE(fs::exists("data/database/.cvcommit"));
}

// Every rename into data/database fails as on a read-only folder.
void RefuseRenamesIntoTheDatabase(const char*, const char* target) {
  if (std::string(target).find("data/database/") != std::string::npos) SimulateRenameFailure(1, EROFS);
}

// An interrupted database save that the start cannot finish leaves tables of
// two saves: the game reads none of them and says which save and why.
TEST_F(GameMainTest, StartThatCannotFinishAnInterruptedSaveReadsNoTable) {
  VECTOR_CLASS<cClass> classes;
  VECTOR_CLASS<cLand> lands;
  ASSERT_EQ(LoadTableFile(classes, "data\\database\\Class.dat"), 1);
  ASSERT_EQ(LoadTableFile(lands, "data\\database\\Land.dat"), 1);
  classes[1].m_strName = "剣聖";
  lands[1].m_strName = "湿地";
  {
    SafeSaveGroup group;
    ASSERT_EQ(SaveTableFile(classes, "data\\database\\Class.dat"), 1);
    ASSERT_EQ(SaveTableFile(lands, "data\\database\\Land.dat"), 1);
    SimulateRenameFailure(2, EIO);  // Class.dat in place, Land.dat not
    ASSERT_EQ(group.Commit(), 0);
  }
  const std::string land = Read("data/database/Land.dat");
  const std::string record = Read("data/database/.cvcommit");
  for (const UnfinishedSave& c : kUnfinishedSaves) {
    SCOPED_TRACE(c.what);
    if (c.planted) {
      Write("data/database/.cvcommit", PlantedRecordFor("Land.dat"));
    } else {
      WatchSaveRenames(&RefuseRenamesIntoTheDatabase);
    }
    headless::ResetServices();
    g_LandTable.clear();
    EXPECT_EQ(GameMain(0, nullptr), 0);
    WatchSaveRenames(nullptr);
    SimulateRenameFailure(0, 0);
    auto boxes = headless::MessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              std::string("data\\database のロードに失敗！\n中断された保存（data\\database\\.cvcommit）を完了"
                          "できません。\n") +
                  c.why);
    EXPECT_EQ(g_hMainWnd, nullptr);
    EXPECT_TRUE(g_LandTable.empty());
    EXPECT_EQ(Read("data/database/Land.dat"), land);
    if (c.planted) {
      EXPECT_NE(Read("Report_Game.txt").find(".cvcommit"), std::string::npos);
    }
    Write("data/database/.cvcommit", record);
    harness::Reset();
  }
}

// A game folder is outside input: a record planted in it moves or removes
// nothing outside it, and neither hangs nor floods the start.
TEST_F(GameMainTest, StartRefusesAPlantedCommitRecord) {
  const fs::path outside = dir_.string() + "-outside";
  fs::create_directories(outside);
  const std::string victim = (outside / "victim.txt").string(),
                    planted = (outside / ".cvsave-victim.txt-Ab12Cd").string();
  Write(victim, "sentinel");
  Write(planted, "planted");
  Write("data/database/.cvsave-Land.dat-Ab12Cd", "evil");
  auto recordOf = [](const std::string& temp, const std::string& target) {
    std::string bytes = "CVCOMMIT 1\n1\n" + temp + '\0' + target + '\0';
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char ch : bytes) hash = (hash ^ ch) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", hash);
    return bytes + hex + "\n";
  };
  const struct {
    const char* what;
    const char* folder;
    std::string record;  // "": a named pipe; "zero": a link to /dev/zero
  } cases[] = {
      {"absolute target", "data/database", recordOf(".cvsave-Land.dat-Ab12Cd", victim)},
      {"../ target", "data/database",
       recordOf(".cvsave-Land.dat-Ab12Cd", "../../../" + outside.filename().string() + "/victim.txt")},
      {"absolute temporary", "data/database", recordOf(planted, "Land.dat")},
      {"torn, naming an outside temporary", "data/database", recordOf(planted, "Land.dat") + "x"},
      {"a named pipe", "data/database", ""},
      {"a link to /dev/zero", "data/database", "zero"},
      {"absolute target in the root", ".", recordOf(".cvsave-Land.dat-Ab12Cd", victim)},
      {"a named pipe in the root", ".", ""},
  };
  const std::string land = Read("data/database/Land.dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string(c.folder) + "/.cvcommit";
    if (c.record.empty()) {
      ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    } else if (c.record == "zero") {
      fs::create_symlink("/dev/zero", path);
    } else {
      Write(path, c.record);
    }
    headless::ResetServices();
    EXPECT_EQ(GameMain(0, nullptr), 0);
    EXPECT_EQ(g_hMainWnd, nullptr);
    if (std::string(c.folder) != ".") {  // a root record keeps even the report log from being made
      auto boxes = headless::MessageBoxCalls();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].text.find("記録の内容が正しくないため"), std::string::npos) << boxes[0].text;
      EXPECT_NE(Read("Report_Game.txt").find("data/database/.cvcommit"), std::string::npos);
    }
    EXPECT_EQ(Read(victim), "sentinel");
    EXPECT_EQ(Read(planted), "planted");
    EXPECT_EQ(Read("data/database/.cvsave-Land.dat-Ab12Cd"), "evil");
    EXPECT_EQ(Read("data/database/Land.dat"), land);
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 2);
    fs::remove(path);
    harness::Reset();
  }
  fs::remove_all(outside);
}

// What start-up set up besides the title: the icon, the options, music
// and sounds; without an audio device the game says so and runs on.
TEST_F(GameMainTest, StartsMusicSoundsAndIconAndRunsWithoutAudio) {
  std::filesystem::create_directories("user_data");
  Write("user_data/Option.dat", std::string("\xE6\0\0\0\0\0\0\0\x03\0\0\0", 12));  // music off, volume 3
  for (bool audio : {true, false}) {
    SCOPED_TRACE(audio ? "audio" : "no audio");
    SetDirectSoundAvailable(audio);
    ULONG_PTR icon = 0;
    bool music = false;
    size_t slots = 0;
    bool directSound = false;
    std::thread player = EscapeOnTitle([&](HWND window) {
      icon = GetClassLongPtrA(window, GCLP_HICON);
      music = GameMusic().IsInitialised();
      slots = g_SoundSlots.size();
      directSound = g_lpDirectSound != nullptr;
    });
    int code = GameMain(0, nullptr);
    player.join();
    SetDirectSoundAvailable(true);
    EXPECT_EQ(code, 0);
    EXPECT_NE(icon, 0u);
    EXPECT_TRUE(music);  // whatever the music switch says
    EXPECT_EQ(g_Option.m_bMusic, 0);
    EXPECT_EQ(g_Option.m_nSoundVolume, 3);
    EXPECT_GE(slots, 18u);
    EXPECT_EQ(directSound, audio);
    EXPECT_EQ(Read("Report_Game.txt").find("効果音なしで続けます") != std::string::npos, !audio);
    EXPECT_EQ(g_lpDirectSound, nullptr);  // released at the end
    harness::Reset();
  }
}

// What start-up drew from the pictures, seen with the game loop held.
struct DrawingState {
  std::vector<int> missingSlots;  // start-up slots that are required and have no texture
  bool characterAlias = false;
  std::vector<int> fontCells;
  int centring2 = -1;
  size_t classes = 0, charaTextures = 0;
  uint32_t source = 0, tinted = 0;
  bool rebuiltAfterLoss = false;
};

bool HasTexture(SurfaceDesc* sd) {
  DDResolveAlias(&sd);
  return sd->lpDT && sd->lpDT->lpTexture;
}

void TakeDrawingState(DrawingState* s) {
  for (int slot : g_aStartupImageSlots)
    if (!HasTexture(&g_Surfaces[slot]) && !g_ImageTable[slot].bOptional) s->missingSlots.push_back(slot);
  s->characterAlias = g_Surfaces[IMG_CHARACTER + 1].lpAlias == &g_Surfaces[IMG_CHARACTER];
  for (DDFont& font : g_Fonts) s->fontCells.push_back(font.CellHeight());
  s->classes = g_ClassTable.size();
  s->charaTextures = g_CharaTextures.size();
  s->source = ddtest::PixelAt(&g_Surfaces[IMG_WINDOW_SOURCE], 20, 20);
  s->tinted = ddtest::PixelAt(&g_Surfaces[IMG_WINDOW], 20, 20);
}

// Marks the first character texture lost and waits two frames of the title.
bool RebuildsLostCharaTextures() {
  if (g_CharaTextures.empty() || !g_CharaTextures[0].lpDT) return false;
  g_CharaTextures[0].lpDT->bContentLost = 1;
  auto* title = static_cast<FrameCountingTitle*>(g_SceneManager.m_pTitleScene);
  const int frames = title->m_nFrames;
  ResumeWorkerThreads();
  while (title->m_nFrames < frames + 2) std::this_thread::yield();
  SuspendWorkerThreads();
  return !CharaTexturesLost() && !g_CharaTextures.empty();
}

TEST_F(GameMainTest, StartUpLoadsPicturesFontsAndCharacterTextures) {
  cSystem system;
  ASSERT_EQ(system.LoadFile("data\\database\\System.dat"), 1);
  system.m_sInitWindowColor = 120;
  system.m_sInitWindowBright = 0;
  system.m_sInitWindowAlpha = 255;
  system.m_bEvenSpacing = 1;
  ASSERT_EQ(system.SaveFile("data\\database\\System.dat"), 1);
  DrawingState s;
  std::thread player = EscapeOnTitle([&s](HWND) {
    SuspendWorkerThreads();
    TakeDrawingState(&s);
    s.centring2 = g_Fonts[2].Centring();
    s.rebuiltAfterLoss = RebuildsLostCharaTextures();
    ResumeWorkerThreads();
  });
  EXPECT_EQ(GameMain(0, nullptr), 0);
  player.join();
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  EXPECT_EQ(s.missingSlots, std::vector<int>{});
  EXPECT_TRUE(s.characterAlias);
  EXPECT_EQ(s.fontCells, (std::vector<int>{10, 10, 16, 16, 32}));
  EXPECT_EQ(s.centring2, 1);
  ASSERT_GT(s.classes, 0u);
  EXPECT_EQ(s.charaTextures, 2 * s.classes);
  ASSERT_EQ(s.source >> 24, 0xFFu);
  EXPECT_EQ(s.tinted, ShiftHsvArgb(s.source, 120, 0, 0));
  EXPECT_NE(s.tinted, s.source);
  EXPECT_TRUE(s.rebuiltAfterLoss);
  // Released at the end.
  EXPECT_TRUE(g_CharaTextures.empty());
  EXPECT_EQ(g_Surfaces[IMG_WINDOW].lpDT, nullptr);
}

// A stand-in editor window: the notices it received (data value, payload).
std::vector<std::pair<ULONG_PTR, int>> g_notices;
LRESULT CALLBACK EditorStandIn(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COPYDATA) {
    auto* copy = reinterpret_cast<COPYDATASTRUCT*>(lp);
    int value = copy->cbData == 4 ? *static_cast<const int*>(copy->lpData) : -1;
    g_notices.emplace_back(copy->dwData, value);
    return 1;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST_F(GameMainTest, TestPlayTellsTheEditorOfStartAndEnd) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = EditorStandIn;
  wc.lpszClassName = "Corvane2_Editor";
  RegisterClassA(&wc);
  HWND editor = CreateWindowExA(0, "Corvane2_Editor", "Corvane2", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(editor, nullptr);
  g_notices.clear();
  setenv("CV_SHOW_CMD", "5", 1);  // started as the editor starts a test play
  std::thread player = EscapeOnTitle();
  int code = GameMain(0, nullptr);
  player.join();
  EXPECT_EQ(code, 0);
  using Notice = std::pair<ULONG_PTR, int>;
  EXPECT_EQ(g_notices, (std::vector<Notice>{{1, 1}, {0, 1}, {0, 1}}));
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  UnregisterClassA("Corvane2_Editor", nullptr);
}

TEST_F(GameMainTest, FailedTestPlayStartIsReportedOnce) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = EditorStandIn;
  wc.lpszClassName = "Corvane2_Editor";
  RegisterClassA(&wc);
  CreateWindowExA(0, "Corvane2_Editor", "Corvane2", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                  nullptr);
  g_notices.clear();
  fs::remove("data/database/Enemy.dat");
  setenv("CV_SHOW_CMD", "5", 1);
  EXPECT_EQ(GameMain(0, nullptr), 0);
  using Notice = std::pair<ULONG_PTR, int>;
  EXPECT_EQ(g_notices, (std::vector<Notice>{{1, 1}, {0, 0}}));
  UnregisterClassA("Corvane2_Editor", nullptr);
}

struct FailureCase {
  const char* name;
  const char* systemIni;  // null: as bundled
  const char* removed;    // a data file removed, or null
  const char* message;
};

TEST_F(GameMainTest, StartUpFailuresShowTheirMessage) {
  const FailureCase cases[] = {
      {"missing enemy table", nullptr, "data/database/Enemy.dat",
       "data\\database\\Enemy.dat のロードに失敗！"},
      {"missing window picture", nullptr, "image/Window.png", "image\\Window.* の読み込みに失敗！"},
      {"missing first character sheet", nullptr, "image/Character1.png",
       "image\\Character1.* の読み込みに失敗！"},
      {"unsupported colour depth", "WindowMode=1\nColor=24\nExit\n", nullptr,
       "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！"},
      {"window depth differs from the desktop", "WindowMode=1\nColor=16\nExit\n", nullptr,
       "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"},
  };
  for (const FailureCase& c : cases) {
    std::string ini = Read("System.ini");
    if (c.systemIni) Write("System.ini", c.systemIni);
    std::string removedBytes = c.removed ? Read(c.removed) : "";
    if (c.removed) fs::remove(c.removed);
    headless::ResetServices();
    EXPECT_EQ(GameMain(0, nullptr), 0) << c.name;
    auto boxes = headless::MessageBoxCalls();
    ASSERT_FALSE(boxes.empty()) << c.name;
    EXPECT_EQ(boxes.back().text, c.message) << c.name;
    EXPECT_EQ(boxes.back().caption, "エラー") << c.name;
    EXPECT_EQ(g_hMainWnd, nullptr) << c.name;
    EXPECT_FALSE(fs::exists("user_data/Window.dat")) << c.name;
    Write("System.ini", ini);
    if (c.removed) Write(c.removed, removedBytes);
    harness::Reset();
  }
}

// The window opens where the last run left it: the saved position always,
// the saved size only in the resizable mode, and maximised when it was.
TEST_F(GameMainTest, WindowOpensAtItsSavedPlacement) {
  struct Case {
    const char* name;
    int mode;
    cWindowInfo saved;
    RECT expected;  // right and bottom -1: the window's own size; top -2: resting on the work area's bottom
    bool zoomed;
  };
  auto info = [](int x, int y, int w, int h, int max) {
    cWindowInfo i;
    i.m_nX = x, i.m_nY = y, i.m_nWidth = w, i.m_nHeight = h, i.m_bMaximized = max;
    return i;
  };
  const Case cases[] = {
      {"fixed window: position only", 1, info(100, 60, 800, 600, 0), RECT{100, 60, -1, -1}, false},
      {"resizable window: position and size", 2, info(100, 60, 800, 600, 0), RECT{100, 60, 900, 660}, false},
      {"resizable window, maximised", 2, info(100, 60, 800, 600, 1), RECT{0, 0, 0, 0}, true},
      // A fixed window cannot be maximised: a flag left by an older run is not followed.
      {"fixed window, maximised flag", 1, info(100, 60, 800, 600, 1), RECT{100, 60, -1, -1}, false},
      // Held to the screen's height, then brought inside the work area when shown.
      {"position out of the screen", 1, info(-50, 5000, 800, 600, 0), RECT{0, -2, -1, -1}, false},
  };
  const std::string ini = Read("System.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("System.ini", "WindowMode=" + std::to_string(c.mode) + "\nExit\n");
    fs::create_directories("user_data");
    cWindowInfo saved = c.saved;
    ASSERT_EQ(saved.SaveFile("user_data\\Window.dat"), 1);
    RECT seen{};
    bool zoomed = false;
    std::thread player = EscapeOnTitle([&](HWND window) {
      GetWindowRect(window, &seen);
      zoomed = IsZoomed(window) != 0;
    });
    EXPECT_EQ(GameMain(0, nullptr), 0);
    player.join();
    EXPECT_EQ(zoomed, c.zoomed);
    if (c.zoomed) continue;
    EXPECT_EQ(seen.left, c.expected.left);
    if (c.expected.top == -2) {
      RECT work{};
      SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
      EXPECT_EQ(seen.bottom, work.bottom);
    } else {
      EXPECT_EQ(seen.top, c.expected.top);
    }
    if (c.expected.right >= 0) {
      EXPECT_EQ(seen.right, c.expected.right);
      EXPECT_EQ(seen.bottom, c.expected.bottom);
    } else {
      EXPECT_NE(seen.right - seen.left, 800) << "the saved width is not used";
    }
    harness::Reset();
    headless::ResetServices();
    g_SceneManager = SceneManager{};
  }
  Write("System.ini", ini);
}

// A place saved off every monitor (a monitor that has gone): the window
// still comes to the screen, inside the work area, where the player sees
// it, and the place stored at the end is that one (the next start is seen
// too).
TEST_F(GameMainTest, AWindowSavedOffEveryMonitorComesOntoTheScreen) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const struct {
    const char* name;
    int x, y;
  } cases[] = {{"left and below", -50, 5000},
               {"at the clamp's right edge", GetSystemMetrics(SM_CXFULLSCREEN), 100},
               {"far right and below", 5000, 5000},
               {"on the screen", 300, 200}};
  const std::string ini = Read("System.ini");
  Write("System.ini", "WindowMode=1\nExit\n");
  fs::create_directories("user_data");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cWindowInfo saved;
    saved.m_nX = c.x, saved.m_nY = c.y, saved.m_nWidth = 646, saved.m_nHeight = 505;
    ASSERT_EQ(saved.SaveFile("user_data\\Window.dat"), 1);
    RECT seen{};
    bool visible = false;
    std::thread player = EscapeOnTitle([&](HWND window) {
      GetWindowRect(window, &seen);
      visible = IsWindowVisible(window) != 0;
    });
    EXPECT_EQ(GameMain(0, nullptr), 0);
    player.join();
    EXPECT_TRUE(visible);
    EXPECT_GE(seen.left, work.left);
    EXPECT_GE(seen.top, work.top);
    EXPECT_LE(seen.right, work.right);
    EXPECT_LE(seen.bottom, work.bottom);
    if (c.x >= 0 && c.x + (seen.right - seen.left) <= work.right &&
        c.y + (seen.bottom - seen.top) <= work.bottom)
      EXPECT_EQ(seen.left, c.x);
    cWindowInfo stored;
    ASSERT_EQ(stored.LoadFile("user_data\\Window.dat"), 1);
    EXPECT_EQ(stored.m_nX, seen.left);
    EXPECT_EQ(stored.m_nY, seen.top);
    harness::Reset();
    headless::ResetServices();
    g_SceneManager = SceneManager{};
  }
  Write("System.ini", ini);
}

// The maximise box as a person clicks it: the fixed window draws it
// disabled and stays as it is, and no maximised state is saved for its
// next start; the resizable window maximises and keeps that state.
TEST_F(GameMainTest, TheMaximiseBoxWorksOnlyWhereTheWindowCanBeMaximised) {
  const struct {
    int mode;
    bool offered, zoomed;
  } cases[] = {{1, false, false}, {2, true, true}};
  const std::string ini = Read("System.ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Write("System.ini", "WindowMode=" + std::to_string(c.mode) + "\nExit\n");
    fs::remove("user_data/Window.dat");
    bool offered = false, zoomed = false;
    std::thread player = EscapeOnTitle([&](HWND window) {
      offered = (GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZEBOX) != 0;
      // The press on the box, as the hit test names it.
      SendMessageA(window, WM_NCLBUTTONDOWN, HTMAXBUTTON, 0);
      zoomed = IsZoomed(window) != 0;
    });
    EXPECT_EQ(GameMain(0, nullptr), 0);
    player.join();
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(zoomed, c.zoomed);
    cWindowInfo info;
    ASSERT_EQ(info.LoadFile("user_data\\Window.dat"), 1);
    EXPECT_EQ(info.m_bMaximized, c.zoomed ? 1 : 0);
    harness::Reset();
    headless::ResetServices();
    g_SceneManager = SceneManager{};
  }
  Write("System.ini", ini);
}

}  // namespace
