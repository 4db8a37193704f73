// Event actions run in a stage: the input is a stage file, read as the game
// reads it over the bundled game's tables and a new game's party, then
// entered as the map scene. Every page of its events has its conditions
// checked and its actions run as the event thread runs them, one step a
// frame, the decide button held after the first frames, each action for at
// most a fixed number of frames.
#include <filesystem>
#include <string>

#include "datamodel/stage.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/engine/startup_pictures.h"
#include "game/engine/worker_threads.h"
#include "game/map/map_scene.h"
#include "game/rules/event_executors.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/ui/winuser.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game_world.h"
#include "tests/fuzz/scratch_file.h"

namespace {

// Frames an action may take before the next one runs (a long wait or a
// timed message would otherwise hold the input).
constexpr int kFramesPerAction = 12;

struct World {
  cParty party;
  VECTOR_CLASS<cFriend> roster;
};

// The game's tables, its pictures, a main window for the scenes' requests
// and the party of a new game, made once.
const World& TheWorld() {
  static const World world = [] {
    World w;
    LoadFuzzGame();
    std::error_code ec;
    const std::string game = FuzzGameFolder();
    if (!game.empty())
      std::filesystem::create_directory_symlink(game + "/image", ScratchFile::Folder() + "/image", ec);
    UseVirtualClock(0);
    StartDrawing(nullptr, 32, 0, 1);
    LoadStartupPictures();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "FuzzStageMain";
    RegisterClassA(&wc);
    g_hMainWnd =
        CreateWindowExA(0, "FuzzStageMain", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    bActive = 1;
    g_bTestPlay = 0;
    StartNewGame(g_aWorldActionExecutor, kEventActKinds);
    g_Party.m_nStage = 0;
    w.party = g_Party;
    w.roster = g_Roster;
    SetSceneFactory(SCENE_MAP, [] { return static_cast<cScene*>(new cMapScene); });
    return w;
  }();
  return world;
}

// The page's actions as the event thread runs them; false once one ended
// the stage's events.
bool RunPage(cMapScene& scene, cEvent& event, cEventPage& page) {
  scene.m_nTrigger = page.m_nTrigger;
  scene.CheckPageCondition(event, page);
  scene.CheckPageCharaCondition(nullptr, event, page, &scene.m_vCondition);
  scene.m_lpEvent = &event;
  scene.m_lpPage = &page;
  for (size_t index = 0; scene.m_lpPage && index < scene.m_lpPage->m_vAct.size(); ++index) {
    scene.m_lpAct = &scene.m_lpPage->m_vAct[index];
    scene.m_nActStep = 0;
    for (int frame = 0; frame < kFramesPerAction; ++frame) {
      g_Input[0].m_wButton = frame >= 2 ? MAPBTN_DECIDE : 0;
      if (scene.RunCurrentAction()) break;
    }
    WorkerThread::Message request;
    while (g_EventThread.TakeMsg(&request)) scene.ServeEventRequest(request.kind, request.first);
    if (scene.m_nEventResult != EVRES_NONE) {
      scene.ApplyEventResult(scene.m_nEventResult, scene.m_nTrigger);
      return false;
    }
  }
  return true;
}

void DrainMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

// The engine's driver calls this once before it starts forking: the world
// is made once, not again in every process that runs inputs (the replay
// driver makes it at the first input).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const World& world = TheWorld();
  const std::string path = ScratchFile::Write("stage.stg2", data, size);
  if (path.empty()) return 0;
  g_Party = world.party;
  g_Roster = world.roster;
  crt_srand(1);
  if (g_Stage.LoadFile("stage.stg2")) {
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
    g_SceneManager.m_nCurrent = SCENE_MAP;
    // Entered without its events, as the map tests enter a stage: the
    // scene's own first frame would run the stage-start pages on the event
    // thread, whose messages wait for a real button.
    const VECTOR_CLASS<cEvent> events = g_Stage.m_vEvent;
    g_Stage.m_vEvent.clear();
    g_SceneManager.SetCurrentScene(SCENE_MAP);
    if (cScene* current = g_SceneManager.CurrentScene()) current->Update();
    g_Stage.m_vEvent = events;
    if (auto* scene = static_cast<cMapScene*>(g_SceneManager.m_pMapScene)) {
      scene->BindHeldEvents();
      bool going = true;
      for (cEvent& event : g_Stage.m_vEvent) {
        for (cEventPage& page : event.m_vPage) {
          going = RunPage(*scene, event, page);
          if (!going) break;
        }
        if (!going) break;
      }
    }
    DeleteAllScenes();
    g_SceneManager = SceneManager{};
  }
  DrainMessages();
  headless::ResetServices();
  return 0;
}
