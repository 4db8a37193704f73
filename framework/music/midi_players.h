// The built-in MIDI side of the music manager: one cSmfPlay per slot.
#pragma once

#include <memory>

#include "datamodel/containers.h"
#include "framework/music/midi_stream_player.h"

class MidiPlayers {
 public:
  // Stops everything, deletes every player, then plays a ".mid" file on the
  // slot; 0 when it is not ".mid" or did not load (the player then stays).
  int Play(int slot, const char* file, int loop);
  void StopAll(int pause);
  // Deletes every player and empties both vectors.
  void Release();
  void Resize(int n);
  cSmfPlay* PlayerAt(int slot);

 private:
  VECTOR_CLASS<std::shared_ptr<cSmfPlay>> players_;
  VECTOR_CLASS<int> extra_;  // kept per slot; only resized
};
