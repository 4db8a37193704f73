#include "game/engine/game_main.h"
#include "game/engine/test_play_link.h"
#include "game/rules/roster.h"
#include "game/rules/save_file_info.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/test_keys.h"
#include "platform/core/heap_steps.h"

int main(int argc, char** argv) {
  UseLargeHeapSteps();
  // The rules' own state comes first: the 99 blank save-slot headers and
  // the 64 free roster slots.
  InitSaveSlotHeaders();
  ResetRoster();
  RegisterGameScenes();
  SetTestKeyAction(RunTestKey);
  return GameMain(argc, argv);
}
