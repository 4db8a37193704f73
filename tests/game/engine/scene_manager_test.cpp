/*
 * Runs the global g_SceneManager frame by frame with scenes that log their construction, init,
 * fade and main calls into g_log, to pin the order in which scenes are made, reused and deleted.
 * Frame() copies the game loop: it selects the current scene type, then updates the scene in that
 * slot. The tests move between scenes either through the scenes' own phases or by setting the
 * manager's fields directly. Other tests cover the values derived from the frame rate, repeated
 * music requests sent to the main window as WM_USER+2, and resetting the factories.
 */
#include "game/engine/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/input.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"

namespace {

// Shared by every RecordingScene instantiation so that one log shows the order across scene types.
// SetUp clears it.
std::vector<std::string> g_log;

// A scene that records its calls; its middle phase leaves for the next type
// when m_nLeaveTo is set.
template <int kType>
class RecordingScene : public cScene {
 public:
  RecordingScene() {
    // FadeIn moves m_nPhase to 1, Main sets 2 when it leaves, and FadeOut returns to 0. The logged
    // order shows these three entries running by that index.
    m_vPhase = {CallSceneFadeIn, Main, CallSceneFadeOut};
    Note("new");
  }
  ~RecordingScene() override { Note("delete"); }
  void Init() override { Note("init"); }
  void FadeIn() override {
    Note("fadein");
    m_nPhase = 1;
  }
  void FadeOut() override {
    Note("fadeout");
    // Does what a real scene's fade-out does: it records itself as the previous scene and makes
    // the pending next type current. Going back to phase 0 lets a kept scene fade in again later.
    g_SceneManager.m_nPrevious = kType;
    g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
    m_nPhase = 0;
  }
  // Static, because the phase list stores plain functions that take a cScene*.
  static void Main(cScene* scene) {
    auto* self = static_cast<RecordingScene*>(scene);
    self->Note("main");
    if (self->m_nLeaveTo >= 0) {
      g_SceneManager.m_nNext = self->m_nLeaveTo;
      // Reset so the scene asks to leave only once.
      self->m_nLeaveTo = -1;
      scene->m_nPhase = 2;
    }
  }
  void Note(const char* what) { g_log.push_back(std::to_string(kType) + " " + what); }
  int m_nLeaveTo = -1;
};

template <int kType>
cScene* Make() {
  return new RecordingScene<kType>;
}

// Stands in for a scene whose allocation failed.
cScene* MakeNothing() { return nullptr; }

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    headless::ResetServices();
    g_SceneManager = SceneManager{};
    g_log.clear();
    // Only types 0, 1, 3 and 4 get factories, so any other type has nothing to make.
    SetSceneFactory(0, Make<0>);
    SetSceneFactory(1, Make<1>);
    SetSceneFactory(3, Make<3>);
    SetSceneFactory(4, Make<4>);
  }
  void TearDown() override {
    // Scenes are deleted while their types are still known, and only then are the factories
    // cleared. The main window, the forced-close flag and the services are also put back for the
    // next test.
    DeleteAllScenes();
    ResetSceneFactories();
    g_SceneManager = SceneManager{};
    g_hMainWnd = nullptr;
    SetMainWindowCloseForced(0);
    headless::ResetServices();
    harness::Reset();
  }
  // One frame as the game loop runs it.
  void Frame() {
    g_SceneManager.SetCurrentScene(g_SceneManager.m_nCurrent);
    if (cScene* scene = g_SceneManager.CurrentScene()) scene->Update();
  }
  template <int kType>
  RecordingScene<kType>* SceneOf() {
    // Slot gives the address of the stored pointer, which is then cast to the recording type for
    // that slot.
    return static_cast<RecordingScene<kType>*>(*g_SceneManager.Slot(kType));
  }
};

// m_nCurrent starts at 0, so the first frame makes type 0, and its init and fade-in run in that
// same frame.
TEST_F(SceneManagerTest, FirstFrameCreatesTheTitleAndRunsItsInit) {
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"0 new", "0 init", "0 fadein"}));
  Frame();
  EXPECT_EQ(g_log.back(), "0 main");
}

// Frame 1 fades in, frame 2 runs main, frame 3 asks to leave, and frame 4 fades out and makes type
// 1 current. Frame 5 deletes the title before creating the next scene.
TEST_F(SceneManagerTest, TitleIsDeletedInTheFrameThePreparationIsCreated) {
  Frame();
  Frame();
  SceneOf<0>()->m_nLeaveTo = 1;
  Frame();  // main: leaves
  Frame();  // fade-out: current becomes 1
  g_log.clear();
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"0 delete", "1 new", "1 init", "1 fadein"}));
  EXPECT_EQ(g_SceneManager.m_nPrevious, 0);
  EXPECT_EQ(g_SceneManager.m_pTitleScene, nullptr);
}

TEST_F(SceneManagerTest, KeptMapSurvivesABattleWithoutInitAgain) {
  g_SceneManager.m_nCurrent = 3;
  Frame();
  cScene* map = g_SceneManager.m_pMapScene;
  EXPECT_EQ(g_MapScene, map);
  // The map leaves for a battle: kept, to fade in again.
  g_SceneManager.m_bKeep = 1;
  map->m_nPhase = 0;
  g_SceneManager.m_nCurrent = 4;
  Frame();
  g_SceneManager.m_bKeep = 0;  // as the battle's fade-out does
  g_SceneManager.m_nCurrent = 3;
  g_log.clear();
  Frame();
  EXPECT_EQ(g_SceneManager.m_pMapScene, map);
  EXPECT_EQ(g_log, (std::vector<std::string>{"4 delete", "3 fadein"}));
}

TEST_F(SceneManagerTest, RecreateMakesTheTargetAnew) {
  g_SceneManager.m_nCurrent = 3;
  Frame();
  g_SceneManager.m_bRecreate = 1;
  g_log.clear();
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"3 delete", "3 new", "3 init", "3 fadein"}));
  // The flag is used for one frame only, and g_MapScene follows the new object.
  EXPECT_EQ(g_SceneManager.m_bRecreate, 0);
  EXPECT_EQ(g_MapScene, g_SceneManager.m_pMapScene);
}

TEST_F(SceneManagerTest, TypeOutsideTheRangeCreatesNothing) {
  Frame();
  // Type 6 has no factory, so the title is deleted and the slot stays empty.
  g_SceneManager.m_nCurrent = 6;
  g_log.clear();
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"0 delete"}));
  EXPECT_EQ(g_SceneManager.CurrentScene(), nullptr);
}

TEST_F(SceneManagerTest, FailedAllocationEndsTheGameWithoutTheQuestion) {
  SetSceneFactory(0, MakeNothing);
  Frame();
  ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
  // The failed allocation must produce exactly one message box with this text and force the window
  // closed.
  EXPECT_EQ(headless::MessageBoxCalls()[0].text, "メモリが不足しています！");
  EXPECT_EQ(MainWindowCloseForced(), 1);
}

TEST_F(SceneManagerTest, AThrowingInitClosesTheGame) {
  struct Throwing : RecordingScene<0> {
    // Throws a const char*. The manager must survive it, force the close, and still run FadeIn,
    // which leaves phase 1.
    void Init() override { throw "broken scene"; }
  };
  SetSceneFactory(0, [] { return static_cast<cScene*>(new Throwing); });
  Frame();
  EXPECT_EQ(MainWindowCloseForced(), 1);
  EXPECT_EQ(g_SceneManager.m_pTitleScene->m_nPhase, 1);  // phase 0 ran after all
}

TEST_F(SceneManagerTest, FrameRateMembers) {
  struct Case {
    int rate;
    double speed, step;
    int fade;
  };
  // speed = rate / 60, step = 60 / rate, fade = 600 / rate truncated. For example, 45 fps gives
  // 0.75, 1.333… and 13.
  const Case cases[] = {{60, 1.0, 1.0, 10}, {45, 0.75, 60.0 / 45, 13}, {20, 20.0 / 60, 3.0, 30}, {30, 0.5, 2.0, 20}};
  for (const Case& c : cases) {
    g_SceneManager.SetFrameRate(c.rate);
    EXPECT_EQ(g_SceneManager.m_nFrameRate, c.rate);
    EXPECT_DOUBLE_EQ(g_SceneManager.m_dSpeed, c.speed);
    EXPECT_DOUBLE_EQ(g_SceneManager.m_dStep, c.step);
    EXPECT_EQ(g_SceneManager.m_nFadeSpeed, c.fade) << c.rate;
  }
}

// Counts WM_USER+2 with the scene code.
std::vector<WPARAM> g_music;
LRESULT CALLBACK MusicWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 2) g_music.push_back(wp);
  // All other messages go to the default procedure, so the window can still be created and work as
  // usual.
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST_F(SceneManagerTest, SameLoopingMusicIsRequestedOnce) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = MusicWindow;
  wc.lpszClassName = "SceneMusicTest";
  RegisterClassA(&wc);
  g_hMainWnd = CreateWindowExA(0, "SceneMusicTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  g_music.clear();
  // The arguments are entry, looping and the code sent as WPARAM. A looping request for the same
  // entry as last time is skipped. Non-looping requests and entry 0 are always sent, which gives
  // 0, 2, 3, 4, 0.
  g_SceneManager.RequestBgm(3, 1, 0);
  g_SceneManager.RequestBgm(3, 1, 1);  // same looping entry: nothing
  g_SceneManager.RequestBgm(3, 0, 2);  // not looping: always
  g_SceneManager.RequestBgm(3, 0, 3);
  g_SceneManager.RequestBgm(0, 1, 4);  // entry 0 always
  g_SceneManager.RequestBgm(0, 1, 0);
  EXPECT_EQ(g_music, (std::vector<WPARAM>{0, 2, 3, 4, 0}));
  EXPECT_EQ(g_SceneManager.m_nLastBgm, 0);
  EXPECT_EQ(g_SceneManager.m_bLastBgmLoop, 1);
}

TEST_F(SceneManagerTest, AfterAResetNoSceneTypeIsMade) {
  // After the reset even a registered factory is gone, so selecting any type creates no scene and
  // the log stays empty.
  SetSceneFactory(SCENE_TITLE, Make<SCENE_TITLE>);
  ResetSceneFactories();
  for (int type = 0; type < kSceneTypeCount; ++type) {
    g_SceneManager.SetCurrentScene(type);
    EXPECT_EQ(*g_SceneManager.Slot(type), nullptr) << type;
  }
  EXPECT_TRUE(g_log.empty());
}

}  // namespace
