/*
 * Implements the device side of the DirectSound subset. DirectSoundCreate hands out a
 * reference-counted DirectSoundDevice, which checks buffer descriptions and builds primary or
 * secondary DirectSoundBuffer objects. Secondary buffers and their duplicates take ids from one
 * process-wide counter, while a primary buffer always gets id 0. A global availability switch,
 * restored on a device reset, decides whether DirectSoundCreate succeeds.
 */
#include "platform/audio/direct_sound_device.h"

#include <new>

#include "platform/audio/audio_output.h"
#include "platform/audio/direct_sound_buffer.h"
#include "platform/core/process_reset.h"

namespace {

// Read only by DirectSoundCreate; tests clear it, and the reset part at the end of this file sets
// it back to true.
std::atomic<bool> g_available{true};
std::atomic<int> g_nextId{1};

// Smallest description the original programs pass (the 32-bit layout
// without the 3D algorithm field).
constexpr DWORD kMinDescSize = 20;

}  // namespace

void SetDirectSoundAvailable(bool available) { g_available = available; }

// Post-increment on an atomic, so buffers created on different threads still get distinct ids,
// starting from 1.
int DirectSoundDevice::NextBufferId() { return g_nextId++; }

ULONG DirectSoundDevice::AddRef() { return ++refs_; }

ULONG DirectSoundDevice::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT DirectSoundDevice::SetCooperativeLevel(HWND, DWORD level) {
  // Accepts only the four DSSCL values, 1 through 4.
  if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  level_ = level;
  return DS_OK;
}

HRESULT DirectSoundDevice::CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer, void* outer) {
  if (desc == nullptr || buffer == nullptr || outer != nullptr || desc->dwSize < kMinDescSize)
    return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
    // A primary buffer keeps only a format and a volume, so a size or format in its description is
    // rejected.
    if (desc->dwBufferBytes != 0 || desc->lpwfxFormat != nullptr) return DSERR_INVALIDPARAM;
    *buffer = new DirectSoundBuffer(0, nullptr, desc->dwFlags);
    return DS_OK;
  }
  const WAVEFORMATEX* wf = desc->lpwfxFormat;
  if (wf == nullptr) return DSERR_INVALIDPARAM;
  if (wf->wFormatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
  const PcmFormat format{static_cast<int>(wf->nSamplesPerSec), wf->wBitsPerSample, wf->nChannels};
  if (!format.Valid()) return DSERR_BADFORMAT;
  if (desc->dwBufferBytes < 4 || desc->dwBufferBytes > 0x0FFFFFFF) return DSERR_INVALIDPARAM;
  std::shared_ptr<std::vector<uint8_t>> samples;
  try {
    // Fills the buffer with silence: 8-bit PCM is unsigned and centred on 0x80, while wider
    // samples are signed with silence at 0.
    samples = std::make_shared<std::vector<uint8_t>>(desc->dwBufferBytes, format.bits == 8 ? 0x80 : 0);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  EnsureAudioOutput();
  *buffer = new DirectSoundBuffer(NextBufferId(), std::make_shared<PcmVoice>(format, samples), desc->dwFlags);
  return DS_OK;
}

HRESULT DirectSoundDevice::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                                LPDIRECTSOUNDBUFFER* duplicate) {
  if (original == nullptr || duplicate == nullptr) return DSERR_INVALIDPARAM;
  auto* source = static_cast<DirectSoundBuffer*>(original);
  *duplicate = nullptr;
  // A primary buffer has no voice whose samples could be shared, so it cannot be duplicated.
  if (source->IsPrimary()) return DSERR_INVALIDCALL;
  *duplicate = source->Duplicate(NextBufferId());
  return DS_OK;
}

HRESULT DirectSoundCreate(LPCGUID, LPDIRECTSOUND* ds, void* outer) {
  if (ds == nullptr || outer != nullptr) return DSERR_INVALIDPARAM;
  *ds = nullptr;
  if (!g_available) return DSERR_NODRIVER;
  EnsureAudioOutput();
  *ds = new DirectSoundDevice;
  return DS_OK;
}

namespace {
const ProcessResetPart kResetAvailable(RESET_DEVICES, [] { SetDirectSoundAvailable(true); });
}  // namespace
