// What an author waits for in the editor, with the bundled project:
//  - the start: from spawn until the editor's loop first goes idle with the
//    stage window shown (headless), beside /bin/true started as often;
//  - a database page shown for the first time, and the sheet closed with
//    OK (every table saved), in this process on the headless display,
//    beside a repaint of the same sheet and page: every control drawn once
//    into the window's memory surface (this thread's CPU time).
//
//   editor_bench [--rounds N] [--editor PROGRAM]   (another editor build to start)
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_child.h"
#include "bench/bench_timer.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_app.h"
#include "editor/app/editor_state.h"
#include "framework/prop_class.h"
#include "framework/window_list.h"
#include "platform/display/display.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"

namespace {

constexpr int kPages = 25;

// Wall time from spawn to the stage window, and the editor's CPU time up to then.
struct StartTimes {
  Samples wall;
  std::vector<double> cpu;
};

StartTimes TimeStart(const char* program, const std::string& folder, int rounds) {
  StartTimes times;
  // The first start writes the editor's settings.
  bench::ShownChild(program, folder, bench::HeadlessEnvironment()).Wait();
  for (int r = 0; r < rounds; ++r) {
    bool shown = false;
    std::unique_ptr<bench::ShownChild> editor;
    times.wall.Time([&] {
      editor = std::make_unique<bench::ShownChild>(program, folder, bench::HeadlessEnvironment());
      shown = editor->Wait();
    });
    times.cpu.push_back(editor->Stop());
    if (!shown) std::fprintf(stderr, "the editor showed no window\n");
  }
  std::sort(times.cpu.begin(), times.cpu.end());
  return times;
}

Samples TimeTrue(int rounds) {
  Samples samples;
  for (int r = 0; r < rounds; ++r)
    samples.Time([] { bench::RunToExit("/bin/true", "/tmp", bench::HeadlessEnvironment()); });
  return samples;
}

// The editor's loop until nothing is waiting, then its idle step (which
// deletes a closed sheet).
void Pump() {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (g_WindowList.PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  msg = MSG{};
  g_WindowList.PreTranslate(&msg);
}

HWND Sheet() { return g_lpDatabaseSheet ? g_lpDatabaseSheet->m_hSheet : nullptr; }

void OpenSheet() {
  harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_DATABASE);
  Pump();
}

void Repaint() {
  RedrawWindow(Sheet(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  Pump();
}

// This thread's CPU time: the machine may be busy with other work.
struct SheetTimes {
  Samples pageSwitch{CLOCK_THREAD_CPUTIME_ID}, pageRepaint{CLOCK_THREAD_CPUTIME_ID},
      close{CLOCK_THREAD_CPUTIME_ID}, closeRepaint{CLOCK_THREAD_CPUTIME_ID};
};

// Each round opens the sheet, shows every page for the first time (each
// beside a repaint of the sheet with that page), and closes it with OK.
SheetTimes TimeSheet(int rounds) {
  SheetTimes times;
  for (int r = 0; r < rounds; ++r) {
    OpenSheet();
    if (!Sheet()) {
      std::fprintf(stderr, "the database sheet did not open\n");
      return times;
    }
    for (int page = 1; page < kPages; ++page) {
      times.pageSwitch.Time([&] {
        SendMessageA(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
        Pump();
      });
      times.pageRepaint.Time(Repaint);
    }
    SendMessageA(Sheet(), PSM_SETCURSEL, 0, 0);
    Pump();
    times.closeRepaint.Time(Repaint);
    times.close.Time([] {
      SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
      Pump();
    });
    if (Sheet()) std::fprintf(stderr, "the database sheet did not close\n");
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9;
  const char* program = CV_EDITOR_PROGRAM;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--editor") && i + 1 < argc) program = argv[++i];
  }
  const std::string project = bench::BundledGameCopy(CV_DEFAULT_GAME_DIR, "cveditor");
  if (project.empty()) return 1;

  StartTimes start = TimeStart(program, project, rounds);
  Samples peer = TimeTrue(rounds);

  // The editor itself in this process, on the same project.
  std::filesystem::current_path(project);
  setenv("CV_DISPLAY", "headless", 1);
  setenv("CV_AUDIO", "null", 1);
  display::StartDisplay(argc, argv);
  RegisterEditorClass(nullptr);
  if (!InitApp()) {
    std::fprintf(stderr, "the editor did not start in %s\n", project.c_str());
    return 1;
  }
  Pump();
  SheetTimes sheet = TimeSheet(rounds);
  ExitApp();
  display::StopDisplay();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(project);

  start.wall.Print("start to stage window");
  if (!start.cpu.empty())
    std::printf("%-24s min %10.3f ms  median %10.3f ms  (the editor's CPU time)\n", "start, CPU",
                start.cpu.front(), start.cpu[start.cpu.size() / 2]);
  peer.Print("/bin/true");
  sheet.pageSwitch.Print("page first shown");
  std::printf("%-24s max %10.3f ms\n", "page first shown", sheet.pageSwitch.Max());
  sheet.pageRepaint.Print("page repainted");
  sheet.close.Print("sheet closed (OK)");
  sheet.closeRepaint.Print("sheet repainted");
  PrintRatio("start / true", start.wall, peer);
  PrintRatio("page shown / repaint", sheet.pageSwitch, sheet.pageRepaint);
  PrintRatio("close / repaint", sheet.close, sheet.closeRepaint);
  return 0;
}
