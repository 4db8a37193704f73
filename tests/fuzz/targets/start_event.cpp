// The initial event as a new game runs it: StartEvent.dat read as the game
// reads it, over the bundled game's tables, then a new game started, whose
// first page's actions run through the executors outside a stage.
#include <string>

#include "datamodel/event.h"
#include "game/rules/event_executors.h"
#include "game/rules/new_game.h"
#include "platform/core/services.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game_world.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadFuzzGame();
  const std::string path = ScratchFile::Write("StartEvent.dat", data, size);
  if (path.empty()) return 0;
  cEvent event;
  if (event.LoadFile("StartEvent.dat")) {
    g_StartEvent = event;
    StartNewGame(g_aWorldActionExecutor, kEventActKinds);
  }
  headless::ResetServices();
  return 0;
}
