/*
 * Keeps one shared cSmfPlay per slot next to a parallel int vector. Play destroys every player
 * before making a new one, so at most one player exists after each Play, and Release empties both
 * vectors.
 */
#include "framework/music/midi_players.h"

#include <cstring>

#include "framework/base/paths.h"

void MidiPlayers::Resize(int n) {
  players_.resize(static_cast<size_t>(n));
  extra_.resize(static_cast<size_t>(n));
}

cSmfPlay* MidiPlayers::PlayerAt(int slot) { return players_.At(slot, MAINWND_POST_CLOSE).get(); }

int MidiPlayers::Play(int slot, const char* file, int loop) {
  StopAll(1);
  for (auto& p : players_) p.reset();
  char extension[MAX_PATH] = "";
  // Only a lowercase "mid" extension passes this test.
  if (file == nullptr || !GetExtension(extension, file) || std::strcmp(extension, "mid") != 0) return 0;
  auto& entry = players_.At(slot, MAINWND_POST_CLOSE);
  entry = std::make_shared<cSmfPlay>(file);
  if (!entry->IsLoaded()) return 0;
  entry->Restart(loop);
  return 1;
}

void MidiPlayers::StopAll(int pause) {
  for (auto& p : players_) {
    if (p) p->Stop(pause);
  }
}

void MidiPlayers::Release() {
  players_.clear();
  extra_.clear();
}
