#include "tests/game/road/road_replay.h"

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "game/engine/cursor_class.h"
#include "game/engine/game_loop.h"
#include "game/engine/scene_manager.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/display/game_input_script.h"
#include "platform/ui/winuser.h"

namespace road {

namespace {

constexpr int kDefaultLimit = 600;

const std::map<std::string, int>& KeyNames() {
  static const std::map<std::string, int> names = {
      {"Z", 'Z'},         {"X", 'X'},          {"C", 'C'},        {"V", 'V'},           {"A", 'A'},
      {"S", 'S'},         {"D", 'D'},          {"F", 'F'},        {"UP", VK_UP},        {"DOWN", VK_DOWN},
      {"LEFT", VK_LEFT},  {"RIGHT", VK_RIGHT}, {"ESCAPE", VK_ESCAPE}, {"F1", VK_F1},    {"F2", VK_F2},
      {"F3", VK_F3},      {"F4", VK_F4},       {"F5", VK_F5},     {"F6", VK_F6},        {"F7", VK_F7},
      {"F8", VK_F8}};
  return names;
}

class Player {
 public:
  explicit Player(Replay* out) : out_(out) {}

  // One game frame with key held (0: none), then the window's messages.
  void Frame(int key) { Frame(std::vector<int>{key}); }
  void Frame(const std::vector<int>& keys) {
    display::GameInputFrame f;
    for (int key : keys)
      if (key) f.keys.push_back(key);
    display::GameInputScript::Start({f});
    Pump();
    GameFrame(&g_SceneManager);
    display::GameInputScript::Stop();
    Pump();
    ++out_->frames;
    const int scene = g_SceneManager.m_nCurrent;
    if (scene != lastScene_) {
      out_->trace.push_back("frame " + std::to_string(out_->frames) + " scene " + std::to_string(scene));
      lastScene_ = scene;
    }
  }

  // Frames without keys until done() holds; false after limit frames.
  template <class Done>
  bool Until(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame(0);
    }
    return done();
  }

 private:
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_CLOSE && msg.hwnd == g_hMainWnd) {
        out_->closed = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  Replay* out_;
  int lastScene_ = -1;
};

int CurrentPhase() {
  cScene* scene = g_SceneManager.CurrentScene();
  return scene ? scene->m_nPhase : -2;
}

int CurrentStep() {
  cScene* scene = g_SceneManager.CurrentScene();
  return scene ? scene->m_nStep : -2;
}

}  // namespace

std::string ReadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Replay RunScript(const std::string& script) {
  Replay out;
  Player player(&out);
  std::istringstream lines(script);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string command, arg;
    if (!(words >> command)) continue;
    words >> arg;
    int n = 0;
    const bool hasN = static_cast<bool>(words >> n);
    auto fail = [&](const std::string& why) {
      out.error = "line " + std::to_string(number) + " (" + line + "): " + why;
    };
    if (command == "press" || command == "hold") {
      auto key = KeyNames().find(arg);
      if (key == KeyNames().end()) {
        fail("unknown key");
        break;
      }
      const int times = hasN ? n : 1;
      if (command == "press") {
        for (int i = 0; i < times; ++i) {
          player.Frame(key->second);
          player.Frame(0);
        }
      } else {
        for (int i = 0; i < times; ++i) player.Frame(key->second);
        player.Frame(0);
      }
    } else if (command == "wait") {
      for (int i = 0, count = std::stoi(arg); i < count; ++i) player.Frame(0);
    } else if (command == "scene" || command == "phase" || command == "step") {
      const int want = std::stoi(arg);
      const int limit = hasN ? n : kDefaultLimit;
      bool reached = false;
      if (command == "scene") {
        reached = player.Until([&] { return g_SceneManager.m_nCurrent == want && g_SceneManager.CurrentScene(); },
                               limit);
      } else if (command == "phase") {
        reached = player.Until([&] { return CurrentPhase() == want; }, limit);
      } else {
        reached = player.Until([&] { return CurrentStep() == want; }, limit);
      }
      if (!reached) {
        fail("not reached: scene " + std::to_string(g_SceneManager.m_nCurrent) + " phase " +
             std::to_string(CurrentPhase()) + " step " + std::to_string(CurrentStep()));
        break;
      }
    } else if (command == "cursor" || command == "row") {
      // Arrow presses until the menu cursor's top entry is on the cell.
      const int x = command == "cursor" ? std::stoi(arg) : -1;
      const int y = command == "cursor" ? n : std::stoi(arg);
      bool reached = false;
      for (int i = 0; i < 64 && !reached; ++i) {
        const CursorEntry& c = g_Cursor.Top();
        if ((x < 0 || c.nCellX == x) && c.nCellY == y) {
          reached = true;
          break;
        }
        std::vector<int> keys;
        if (x >= 0 && c.nCellX != x) keys.push_back(c.nCellX < x ? VK_RIGHT : VK_LEFT);
        if (c.nCellY != y) keys.push_back(c.nCellY < y ? VK_DOWN : VK_UP);
        player.Frame(keys);
        player.Frame(0);
      }
      if (!reached) {
        fail("cursor stopped at " + std::to_string(g_Cursor.Top().nCellX) + ", " +
             std::to_string(g_Cursor.Top().nCellY));
        break;
      }
    } else if (command == "answer") {
      headless::QueueMessageBoxAnswer(arg == "yes" ? IDYES : arg == "no" ? IDNO : IDOK);
    } else {
      fail("unknown command");
      break;
    }
  }
  return out;
}

}  // namespace road
