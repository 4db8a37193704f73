// The built-in "GuruGuruSMF4.dll": a play list of MIDI files played one at
// a time by a FluidSynth file player through the mixer, with a master
// volume and a fade-in. One engine per process, reset when the module is
// freed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/guruguru_smf4.h"
#include "platform/audio/mix_source.h"

class Synth;
struct _fluid_player_t;

class Ggs4Engine : public MixSource {
 public:
  static std::shared_ptr<Ggs4Engine> Instance();
  // Closes the device and empties the list (the module was freed).
  static void Unload();

  int OpenDevice(int device, HWND window);
  void CloseDevice();
  int AddListFromFile(const char* file, int option, int item);
  int Play(int option, int item, int start, int fadeIn, int keyShift);
  void Stop(int fadeOut);
  void Pause();
  void Restart();
  void SetMasterVolume(int volume);
  void GetPlayerStatus(GGS4PLAYERSTATUS* status, int size);

  bool Mix(float* out, int frames) override;
  bool Idle() const override;

 private:
  void DropPlayer();
  int StartPlayer(const std::vector<uint8_t>& file, int option, int start);
  // Starts a play asked for before the soundfont was read; waits for it.
  void StartPending();
  float Gain();

  mutable std::mutex mutex_;
  std::unique_ptr<Synth> synth_;
  std::map<int, std::vector<uint8_t>> list_;
  _fluid_player_t* player_ = nullptr;
  // A play waiting for the soundfont (its state is already PLAY).
  struct PendingPlay {
    std::vector<uint8_t> file;
    int option = 0;
    int start = 0;
  };
  std::unique_ptr<PendingPlay> pending_;
  int state_ = GGS4_STATE_STOP;
  int volume_ = 0;
  int64_t fadeTotal_ = 0;
  int64_t fadeDone_ = 0;
};

// Exported entries.
int WINAPI GGS4OpenDevice(int device, HWND window);
void WINAPI GGS4CloseDevice();
int WINAPI GGS4Play(int option, int item, int start, int fadeIn, int keyShift);
void WINAPI GGS4Stop(int fadeOut);
void WINAPI GGS4Pause();
void WINAPI GGS4Restart();
void WINAPI GGS4SetMasterVolume(int volume);
void WINAPI GGS4GetPlayerStatus(GGS4PLAYERSTATUS* status, int size);
int WINAPI GGS4AddListFromFileA(const char* file, int option, int item);
