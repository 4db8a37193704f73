/*
 * Chooses game or editor behaviour from the program kind and sets the data layer's globals; one
 * play state lives here, and the process reset rebuilds it.
 */
#include "datamodel/program_profile.h"

#include "datamodel/serial.h"
#include "platform/core/process_reset.h"

int GameRules() { return GetProgramKind() == PROGRAM_GAME ? 1 : 0; }

void ApplyProgramProfile() {
  DATA_VERSION = 230;
  g_bNewerFile = 0;
  g_bNormalizeOnLoad = GameRules();
}

GamePlayState& PlayState() {
  static GamePlayState state;
  return state;
}

namespace {
const ProcessResetPart kResetPlayState(RESET_DATAMODEL, [] { PlayState() = GamePlayState(); });
}  // namespace
