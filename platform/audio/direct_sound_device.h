// The DirectSound device object: creates and duplicates buffers.
#pragma once

#include <atomic>

#include "platform/audio/dsound.h"

class DirectSoundDevice : public IDirectSound {
 public:
  DirectSoundDevice() = default;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer, void* outer) override;
  HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPDIRECTSOUNDBUFFER* duplicate) override;
  HRESULT SetCooperativeLevel(HWND window, DWORD level) override;

 private:
  ~DirectSoundDevice() override = default;
  static int NextBufferId();

  std::atomic<ULONG> refs_{1};
  std::atomic<DWORD> level_{0};
};

// Test switch: when false, DirectSoundCreate fails with DSERR_NODRIVER.
void SetDirectSoundAvailable(bool available);
// Number of DirectSound buffers alive (tests check that releases free them).
int LiveDirectSoundBuffers();
