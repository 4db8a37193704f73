// Random input on the editor's windows: menus, clicks, drags, keys, typed
// text and push buttons on every visible window, a command (mostly) of each
// popup menu they open, and the same inside each dialog those open, which
// gets some turns of input (its own dialogs open meanwhile) and is then
// answered or closed. It must find nothing (the sanitizers watch) and leave
// no mouse capture behind a finished click.
//
// A short fixed-seed run is part of the suite; a long run:
//   CV_RANDOM_INPUT_STEPS=20000 CV_RANDOM_INPUT_SEED=<n> test_editor_app --gtest_filter='RandomInputTest.*'
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "editor/app/editor_app.h"
#include "editor/app/project_load.h"
#include "framework/base/cursor_stack.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/menu_script.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

constexpr int kDatabaseCommand = 40118;
// The most idle turns of input a dialog gets before it is answered.
constexpr int kTurnsInDialog = 6;

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

class RandomInputTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    ASSERT_NO_FATAL_FAILURE(OpenDefaultStage());
  }
  void TearDown() override {
    EndEditor();
    g_MapCursor.Reset();
    EditorTest::TearDown();
  }
};

// A window's class and text, and those of its parents.
std::string Describe(HWND window) {
  std::string out;
  for (; window; window = GetParent(window)) {
    char name[64] = {}, text[64] = {};
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, text, sizeof text);
    out += std::string(" <") + name + " \"" + text + "\">";
  }
  return out;
}

// The window holding the mouse, but for an open drop-down list, which keeps
// it until a click closes the list, as on Win32.
HWND Held() {
  HWND capture = GetCapture();
  char name[32] = {};
  if (capture && GetClassNameA(capture, name, sizeof name) && std::string(name) == "ComboBox" &&
      SendMessageA(capture, CB_GETDROPPEDSTATE, 0, 0))
    return nullptr;
  return capture;
}

class Driver {
 public:
  Driver(unsigned seed, bool database) : random_(seed), database_(database) {
    running_ = this;
    ui::SetPopupMenuRunner(&ChooseInPopup);
  }
  ~Driver() {
    ui::SetPopupMenuRunner(nullptr);
    running_ = nullptr;
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // One step on the program's windows; false when none is left.
  bool Step() {
    KeepDialogDriver();
    std::vector<HWND> windows = Windows();
    if (windows.empty()) {
      // Only the top window is left (the editor minimised): its taskbar
      // entry brings the others back.
      if (!IsWindow(g_ViewMain.GetHwnd())) return false;
      SendMessageA(g_ViewMain.GetHwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
      windows = Windows();
      if (windows.empty()) return false;
    }
    Act(windows[Pick(windows.size())], false);
    return true;
  }

  int dialogs = 0;
  int popupChoices = 0;
  std::map<std::string, int> met;  // the dialogs met, by caption

 private:
  int Pick(size_t n) { return static_cast<int>(random_() % n); }

  // A popup menu (the map's, a list's): mostly one of its enabled commands,
  // else dismissed.
  static UINT ChooseInPopup(HMENU menu, int, int, HWND) {
    Driver* d = running_;
    std::vector<UINT> ids;
    MenuIds(menu, ids);
    if (!d || ids.empty() || d->Chance(20)) return 0;
    ++d->popupChoices;
    return ids[d->Pick(ids.size())];
  }
  bool Chance(int percent) { return Pick(100) < percent; }

  // The program's visible top-level windows (only the enabled ones, unless
  // all) but the top window, which lies off the screen.
  static std::vector<HWND> Windows(bool all = false) {
    struct Walk {
      bool all;
      std::vector<HWND> out;
    } walk{all, {}};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
          auto* walk = reinterpret_cast<Walk*>(p);
          if (IsWindowVisible(w) && (walk->all || IsWindowEnabled(w)) && w != g_ViewMain.GetHwnd())
            walk->out.push_back(w);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.out;
  }

  // The enabled commands of a menu and its submenus.
  static void MenuIds(HMENU menu, std::vector<UINT>& ids) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (HMENU sub = GetSubMenu(menu, i)) {
        MenuIds(sub, ids);
      } else if (UINT id = GetMenuItemID(menu, i); id != 0 && id != 0xFFFFFFFFu &&
                                                    !(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) &
                                                      (MF_GRAYED | MF_DISABLED))) {
        ids.push_back(id);
      }
    }
  }

  // The visible, enabled push buttons inside a window (its pages' too);
  // without answers, not those that answer a dialog (OK, Cancel), which the
  // driver presses itself.
  static void PushButtons(HWND window, std::vector<HWND>& out, bool answers) {
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (!IsWindowVisible(c) || !IsWindowEnabled(c)) continue;
      char name[32] = {};
      GetClassNameA(c, name, sizeof name);
      if (std::string(name) != "Button") {
        PushButtons(c, out, answers);
        continue;
      }
      const int id = GetDlgCtrlID(c);
      const LONG kind = GetWindowLongA(c, GWL_STYLE) & 0x0F;
      const bool answer = id == 1006 || id == 1007 || id == IDOK || id == IDCANCEL;
      if ((kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) && (answers || !answer)) out.push_back(c);
    }
  }

  POINT RandomPoint(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return POINT{r.right > 0 ? Pick(static_cast<size_t>(r.right)) : 0,
                 r.bottom > 0 ? Pick(static_cast<size_t>(r.bottom)) : 0};
  }

  // A random child under a random point, or the window itself.
  HWND Target(HWND window, POINT* at) {
    *at = RandomPoint(window);
    HWND child = ChildWindowFromPoint(window, *at);
    if (child && child != window && IsWindowVisible(child)) {
      MapWindowPoints(window, child, at, 1);
      return child;
    }
    return window;
  }

  void Act(HWND window, bool inDialog) {
    POINT at{};
    switch (Pick(9)) {
      case 0:
      case 1: {
        HWND target = Target(window, &at);
        if (Chance(25)) {
          harness::RightClick(target, at.x, at.y);
        } else if (Chance(10)) {
          harness::DoubleClick(target, at.x, at.y);
        } else {
          harness::Click(target, at.x, at.y, Chance(10) ? MK_SHIFT : 0);
        }
        break;
      }
      case 2: {  // a drag
        HWND target = Target(window, &at);
        bool right = Chance(20);
        harness::MouseDown(target, at.x, at.y, right);
        for (int i = Pick(4); i >= 0; --i) {
          at.x += Pick(97) - 48;
          at.y += Pick(97) - 48;
          harness::MoveMouse(target, at.x, at.y);
        }
        if (IsWindow(target)) harness::MouseUp(target, at.x, at.y, right);
        break;
      }
      case 3: {
        static const int kKeys[] = {VK_RETURN, VK_TAB,   VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN,
                                    VK_DELETE, VK_PRIOR, VK_NEXT,  VK_HOME, VK_END,   VK_F1, VK_F2,
                                    VK_F3,     VK_F4,    VK_BACK,  'A',     '1',      VK_F5, VK_ESCAPE};
        int key = kKeys[Pick(std::size(kKeys) - (inDialog ? 0 : 1))];  // Escape only inside dialogs
        harness::PressKey(key, Chance(15) ? MK_SHIFT : 0);
        break;
      }
      case 4: {
        static const int kCtrlKeys[] = {'Z', 'Y', 'C', 'V', 'X', 'S', 'T', 'A'};
        harness::PressKey(kCtrlKeys[Pick(std::size(kCtrlKeys))], MK_CONTROL);
        break;
      }
      case 5: {
        static const char* const kTexts[] = {"12", "abc", "テスト", "-5", "999999", " ", "0"};
        harness::TypeText(kTexts[Pick(std::size(kTexts))]);
        break;
      }
      case 6:
        harness::TurnWheel(window, 10, 10, Chance(50) ? 1 : -1);
        break;
      case 7:
        PressAButton(window, !inDialog);
        break;
      default: {
        if (inDialog) {  // no menu bar there
          PressAButton(window, false);
          break;
        }
        std::vector<UINT> ids;
        if (HMENU menu = GetMenu(window)) MenuIds(menu, ids);
        if (!database_) std::erase(ids, static_cast<UINT>(kDatabaseCommand));
        if (!ids.empty()) harness::ChooseMenuItem(window, ids[Pick(ids.size())]);
        break;
      }
    }
  }

  // A push button, which often opens a dialog of its own.
  void PressAButton(HWND window, bool answers) {
    std::vector<HWND> buttons;
    PushButtons(window, buttons, answers);
    if (buttons.empty()) return;
    HWND button = buttons[Pick(buttons.size())];
    RECT r{};
    GetClientRect(button, &r);
    harness::Click(button, r.right / 2, r.bottom / 2);
  }

  // A dialog's loop is idle: a few steps in it, then it is answered or
  // closed, more firmly each time it is still there.
  void InDialog() {
    pending_ = false;
    HWND dialog = GetActiveWindow();
    KeepDialogDriver();
    if (!dialog) return;
    Visits& visits = visits_[dialog];
    if (visits.turns++ == 0) {
      ++dialogs;
      ++met[harness::WindowText(dialog)];
    }
    // A hand lets go of the button that opened the dialog, or tries other
    // windows (their menus too) while the dialog waits.
    if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) && Chance(50)) {
      POINT at = RandomPoint(dialog);
      harness::MouseUp(dialog, at.x, at.y);
    }
    for (int i = Pick(4); i > 0 && IsWindow(dialog) && GetActiveWindow() == dialog; --i) {
      std::vector<HWND> others = Windows(true);
      Act(Chance(30) && !others.empty() ? others[Pick(others.size())] : dialog, true);
    }
    if (!IsWindow(dialog) || GetActiveWindow() != dialog) return;
    // Some turns of input (the dialogs it opens met meanwhile) before the
    // dialog is answered.
    if (visits.tries == 0 && visits.turns < kTurnsInDialog && !Chance(30)) return;
    switch (visits.tries++) {
      case 0:
        if (!harness::ClickControl(dialog, Chance(50) ? 1006 : 1007)) harness::PressKey(VK_ESCAPE);
        break;
      case 1:
        if (!harness::ClickControl(dialog, 1007)) harness::ClickControl(dialog, IDCANCEL);
        break;
      default:
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        break;
    }
  }

  void KeepDialogDriver() {
    if (pending_) return;
    pending_ = true;
    harness::OnIdle([this] { InDialog(); });
  }

  static inline Driver* running_ = nullptr;
  std::mt19937 random_;
  bool database_;
  bool pending_ = false;
  struct Visits {
    int turns = 0;  // idle turns of input in the dialog
    int tries = 0;  // tries to answer or close it
  };
  std::map<HWND, Visits> visits_;
};

TEST_F(RandomInputTest, RandomMenusClicksKeysAndDialogsFindNothing) {
  const int steps = EnvNumber("CV_RANDOM_INPUT_STEPS", 200);
  const unsigned seed = static_cast<unsigned>(EnvNumber("CV_RANDOM_INPUT_SEED", 1));
  Driver driver(seed, steps > 1000);
  int done = 0;
  for (; done < steps; ++done) {
    SCOPED_TRACE(done);
    if (!driver.Step()) break;
    harness::Pump();
    // A closed stage is opened again, as a person would, so the stage's
    // commands and palettes stay in play.
    if (!g_StageEditState.m_bStageOpen && OpenStage("data\\stg\\Default.stg2") == 1)
      SendMessageA(g_ViewMain.GetHwnd(), WM_USER, 1, 0);
    // A finished click or drag leaves no window holding the mouse.
    ASSERT_EQ(Held(), nullptr) << Describe(Held());
  }
  // What a long run went through.
  std::printf("random input: seed %u, %d of %d steps, %d dialogs, %d popup commands\n", seed, done, steps,
              driver.dialogs, driver.popupChoices);
  for (const auto& [caption, count] : driver.met) std::printf("  %4d  %s\n", count, caption.c_str());
  EXPECT_GT(driver.dialogs, 0);
}

}  // namespace
