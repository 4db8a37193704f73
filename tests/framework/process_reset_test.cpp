/*
 * Checks that ResetProcessState undoes each kind of global state the program keeps. Each entry in
 * kCases pairs a step that dirties one piece of state with a check that holds only when that state
 * is at its reset value. The first test runs each case as check, dirty, check, reset, check, in
 * table order. Objects made by the dirty steps live in Leftovers so they stay alive after the step
 * returns. The last two tests rely on the listener resetting between tests, since neither calls
 * the reset itself.
 */
#include "platform/core/process_reset.h"

#include <gtest/gtest.h>

#include <optional>

#include "datamodel/clamp_limits.h"
#include "datamodel/clamp_stage.h"
#include "datamodel/compati.h"
#include "datamodel/database.h"
#include "datamodel/dump_sink.h"
#include "datamodel/land.h"
#include "datamodel/serial.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/tables.h"
#include "framework/base/cursor_stack.h"
#include "framework/dialog_instance.h"
#include "framework/dlg_class.h"
#include "framework/image/dib_image.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"
#include "tests/support/temp_folder.h"

namespace {

// What a test leaves behind, kept where the next test can look.
struct Leftovers {
  // Each field is filled by one dirty step: the window, the hook's call count, the stage the clamp
  // scope is built from, and the optional scopes and limits, emplaced here so they still exist
  // when the reset runs.
  HWND window = nullptr;
  int hookCalls = 0;
  cStage scopeStage;
  std::optional<ClampStageScope> stageScope;
  std::optional<CompatiTypeCountScope> countScope;
  std::optional<FixtureLimits> limits;
  DumpSink sink;
};
Leftovers& Left() {
  // The object is never deleted, so no destructor for it runs at exit.
  static Leftovers* left = new Leftovers();  // read by tests until the end
  return *left;
}

// A dialog object that is never run: only its instance pointer matters.
struct ProbeDialog : DLG_CLASS {
  ProbeDialog() : DLG_CLASS(0, nullptr, 1, nullptr) {}
};

// Counts every keyboard hook call, then passes the event on; NoHookSeesKeys compares the count
// before and after one key press.
LRESULT CALLBACK CountingHook(int code, WPARAM key, LPARAM lParam) {
  ++Left().hookCalls;
  return CallNextHookEx(nullptr, code, key, lParam);
}

// The result of RegisterClassA is not checked, so calling this more than once for the same class
// name still goes on to create the window.
HWND MakeWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ResetProbe";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "ResetProbe", "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 80, nullptr,
                         nullptr, nullptr, nullptr);
}

// True when a key pressed in a fresh window reaches no hook.
bool NoHookSeesKeys() {
  HWND window = MakeWindow();
  SetFocus(window);
  // The count is compared with its value before the press rather than with zero, since an earlier
  // case may already have raised it.
  const int before = Left().hookCalls;
  harness::PressKey('A');
  DestroyWindow(window);
  return Left().hookCalls == before;
}

// True when a popup menu, shown now, is dismissed (no choice waits for it).
bool NoPopupChoiceQueued() {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 7, "item");
  HWND owner = MakeWindow();
  // With TPM_RETURNCMD the chosen item's id comes back, so a queued choice of 7 gives 7 and an
  // empty queue gives 0.
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr);
  DestroyWindow(owner);
  DestroyMenu(menu);
  return chosen == 0;
}

// The log file is made while the temp folder exists; the clean check only asks whether a log path
// is still recorded.
void MakeLog() {
  TempFolder folder;
  CreateLogFile("Report_Probe.txt");
}

// what names the case in failure messages; dirty changes one piece of state; clean must be true at
// the reset value and false right after dirty, which proves the check can see the change.
struct ResetCase {
  const char* what;
  void (*dirty)();
  bool (*clean)();
};

// Every case must find its state clean before its own dirty step, and the listener tests dirty all
// of them together, so no dirty step may undo another.
const ResetCase kCases[] = {
    {"window left open", [] { Left().window = MakeWindow(); },
     [] { return !Left().window || !IsWindow(Left().window); }},
    {"keyboard hook installed",
     [] { SetWindowsHookExA(WH_KEYBOARD, CountingHook, nullptr, GetCurrentThreadId()); }, NoHookSeesKeys},
    {"message-box answer queued", [] { headless::QueueMessageBoxAnswer(IDNO); },
     [] { return MessageBoxA(nullptr, "text", "caption", MB_YESNO) == IDYES; }},
    {"popup menu choice queued", [] { harness::QueuePopupMenuChoice(7); }, NoPopupChoiceQueued},
    {"virtual clock", [] { UseVirtualClock(1234); }, [] { return !IsVirtualClock(); }},
    {"random source scripted",
     [] {
       // Two draws are scripted and one is consumed, so both the draw count and the rest of the
       // script must be cleared for the check to pass.
       crt_test::ScriptRand({7, 8});
       crt_rand();
     },
     [] { return crt_test::RandDraws() == 0 && crt_rand() == 41; }},
    {"program kind", [] { SetProgramKind(PROGRAM_GAME); }, [] { return GetProgramKind() == PROGRAM_EDITOR; }},
    {"dialog instance pointer",
     [] {
       static ProbeDialog* probe = new ProbeDialog();  // outlives the test program's checks
       DialogInstance<ProbeDialog>::s_lpInstance.Set(probe);
     },
     [] { return DialogInstance<ProbeDialog>::s_lpInstance.Dialog() == nullptr; }},
    {"data version and read state",
     [] {
       // Each value is moved off the one the check expects after reset: 230 for DATA_VERSION and
       // zero for the read state.
       DATA_VERSION = 100;
       g_ReadVersion = 200;
       g_bNewerFile = 1;
       g_bNormalizeOnLoad = 1;
     },
     [] {
       return DATA_VERSION == 230 && g_ReadVersion == 0 && g_bNewerFile == 0 && g_bNormalizeOnLoad == 0;
     }},
    {"global tables filled",
     [] {
       // The sizes only need to be non-zero; the compati list is compared with a freshly built
       // cDatabase, so a reset database is not required to be empty.
       g_ClassTable.resize(2);
       g_EnemyTable.resize(1);
       g_LandTable.resize(3);
       g_Database.m_vCompatiType.resize(4);
     },
     [] {
       return g_ClassTable.empty() && g_EnemyTable.empty() && g_LandTable.empty() &&
              g_Database.m_vCompatiType.size() == cDatabase().m_vCompatiType.size();
     }},
    {"stage edit state", [] { g_StageEditState.m_nTool = 3; },
     [] { return g_StageEditState.m_nTool == StageEditState().m_nTool; }},
    {"limits override", [] { Left().limits.emplace(); },
     [] { return dynamic_cast<ProgramLimits*>(&Limits()) != nullptr; }},
    {"clamp scopes",
     [] {
       // The width is set before the scope is built from the stage, so 77 becomes the current
       // extent; after reset neither 77 nor 99 may show, though both scope objects are still
       // alive.
       Left().scopeStage.m_nWidth = 77;
       Left().stageScope.emplace(Left().scopeStage);
       Left().countScope.emplace(99);
     },
     [] { return CurrentStageExtent().nWidth != 77 && CompatiTypeCount() != 99; }},
    {"dump sink", [] { SetDumpSink(&Left().sink); }, [] { return CurrentDumpSink() == nullptr; }},
    {"map cursor stack", [] { g_MapCursor.Push(1); }, [] { return g_MapCursor.Count() == 1; }},
    {"image table and key colour",
     [] {
       // An 8 x 8 image in the table's last slot; after reset that slot must have no DC and the
       // key colour must be 0.
       ImageTable(IMG_TABLE_SIZE - 1).Create(8, 8, 24, 0);
       SetKeyColour(0x00FF00FF);
     },
     [] { return ImageTable(IMG_TABLE_SIZE - 1).Dc() == nullptr && GetKeyColour() == 0; }},
    {"report log path", MakeLog, [] { return GetLogFilePath().empty(); }},
};

// ASSERT on the before check stops the test, since a state left dirty by an earlier case would
// make every later result meaningless.
TEST(ProcessReset, EveryPartPutsItsStateBack) {
  for (const ResetCase& c : kCases) {
    ASSERT_TRUE(c.clean()) << c.what << " (before)";
    c.dirty();
    EXPECT_FALSE(c.clean()) << c.what << " (the check must see the change)";
    ResetProcessState();
    EXPECT_TRUE(c.clean()) << c.what;
  }
}

// The two tests below run in one program (see CMakeLists.txt): the listener
// resets between them.
TEST(ProcessResetListener, TestLeavesEverythingDirty) {
  // Dirties every case and never resets; the next test passes only if something resets between the
  // two.
  for (const ResetCase& c : kCases) c.dirty();
}

TEST(ProcessResetListener, NextTestStartsClean) {
  for (const ResetCase& c : kCases) EXPECT_TRUE(c.clean()) << c.what;
}

}  // namespace
