// A stand-in for the game in the editor's test-play tests. It writes the
// show command it was started with to "standin_show.txt", tells the editor
// it started, then acts as "standin_mode.txt" says: "end" sends the end
// message and exits, "hang" never ends by itself (the test kills it).
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/core/shell_execute.h"
#include "platform/ui/cross_process.h"
#include "platform/ui/winuser.h"

namespace {

void Notify(HWND editor, ULONG_PTR data, int32_t value) {
  COPYDATASTRUCT copy{data, sizeof value, &value};
  SendMessageA(editor, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
}

}  // namespace

int main() {
  int show = StartupShowCommand();
  std::ofstream("standin_show.txt") << show;
  std::string mode;
  std::ifstream("standin_mode.txt") >> mode;
  PublishWindowsToOtherPrograms();
  HWND editor = FindWindowA("Corvane2_Editor", "Corvane2");
  if (!editor) return 100;
  Notify(editor, 1, 1);
  if (mode == "hang")
    for (;;) pause();
  Notify(editor, 0, 1);
  Notify(editor, 0, 1);
  return 0;
}
