// A DirectSound buffer. The primary buffer only keeps a format and a
// volume; a secondary buffer owns a PcmVoice over samples it may share with
// its duplicates.
#pragma once

#include <atomic>
#include <memory>

#include "platform/audio/dsound.h"
#include "platform/audio/pcm_voice.h"

class DirectSoundBuffer : public IDirectSoundBuffer {
 public:
  // A primary buffer (voice null) or a secondary one.
  DirectSoundBuffer(int id, std::shared_ptr<PcmVoice> voice, DWORD flags);
  // A duplicate: shares the samples, starts stopped at position 0.
  DirectSoundBuffer* Duplicate(int id) const;
  bool IsPrimary() const { return !voice_; }
  // Volume in hundredths of a decibel as a linear gain (0 at the minimum).
  static float GainFromVolume(LONG volume);

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetCurrentPosition(LPDWORD play, LPDWORD write) override;
  HRESULT GetFormat(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override;
  HRESULT GetVolume(LONG* volume) override;
  HRESULT GetPan(LONG* pan) override;
  HRESULT GetFrequency(LPDWORD frequency) override;
  HRESULT GetStatus(LPDWORD status) override;
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* ptr1, LPDWORD bytes1, LPVOID* ptr2, LPDWORD bytes2,
               DWORD flags) override;
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  HRESULT SetCurrentPosition(DWORD position) override;
  HRESULT SetFormat(LPCWAVEFORMATEX format) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT SetPan(LONG pan) override;
  HRESULT SetFrequency(DWORD frequency) override;
  HRESULT Stop() override;
  HRESULT Unlock(LPVOID ptr1, DWORD bytes1, LPVOID ptr2, DWORD bytes2) override;

 private:
  ~DirectSoundBuffer() override;
  static WAVEFORMATEX ToWaveFormat(const PcmFormat& format);
  static void ApplyPan(PcmVoice* voice, LONG pan);

  std::atomic<ULONG> refs_{1};
  int id_;
  DWORD flags_;
  std::shared_ptr<PcmVoice> voice_;
  PcmFormat primaryFormat_;
  std::atomic<LONG> volume_{0};
  std::atomic<LONG> pan_{0};
};
