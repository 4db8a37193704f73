/*
 * Emulates a DirectSound buffer on top of the mixer. A secondary buffer holds a PCM voice, which
 * Play adds to the mixer and the destructor halts and removes. A primary buffer has no voice, so
 * most calls on it succeed without effect, and its format lives in primaryFormat_. Volume and pan
 * are kept in hundredths of a decibel and turned into linear gains on the voice. Lifetime follows
 * reference counting: the Release that brings the count to zero deletes the object.
 */
#include "platform/audio/direct_sound_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/direct_sound_device.h"
#include "platform/audio/mixer.h"

namespace {
// Counts buffers that have been constructed and not yet destroyed; LiveDirectSoundBuffers reads
// it.
std::atomic<int> g_liveBuffers{0};
}  // namespace

int LiveDirectSoundBuffers() { return g_liveBuffers; }

DirectSoundBuffer::DirectSoundBuffer(int id, std::shared_ptr<PcmVoice> voice, DWORD flags)
    : id_(id), flags_(flags), voice_(std::move(voice)) {
  ++g_liveBuffers;
}

DirectSoundBuffer::~DirectSoundBuffer() {
  --g_liveBuffers;
  if (voice_) {
    voice_->Halt();
    GetAudioMixer().Remove(voice_.get());
  }
}

DirectSoundBuffer* DirectSoundBuffer::Duplicate(int id) const {
  // The copy gets a new voice built from the same format and samples. Gain, volume and pan carry
  // over.
  auto voice = std::make_shared<PcmVoice>(voice_->Format(), voice_->Samples());
  voice->SetGain(voice_->Gain());
  auto* copy = new DirectSoundBuffer(id, std::move(voice), flags_);
  copy->volume_ = volume_.load();
  copy->pan_ = pan_.load();
  ApplyPan(copy->voice_.get(), pan_);
  return copy;
}

float DirectSoundBuffer::GainFromVolume(LONG volume) {
  if (volume <= DSBVOLUME_MIN) return 0.0f;
  if (volume >= DSBVOLUME_MAX) return 1.0f;
  // Volume is in hundredths of a decibel. For example, -600 gives 10^(-600/2000), about 0.50, and
  // -2000 gives 0.1.
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// A pan attenuates the opposite side by as many hundredths of a decibel;
// the near side keeps its level.
void DirectSoundBuffer::ApplyPan(PcmVoice* voice, LONG pan) {
  if (voice == nullptr) return;
  // For example, pan 600 sets the first gain to about 0.50 and keeps the second at 1. Pan -600
  // does the reverse.
  voice->SetPanGains(pan > 0 ? GainFromVolume(-pan) : 1.0f, pan < 0 ? GainFromVolume(pan) : 1.0f);
}

WAVEFORMATEX DirectSoundBuffer::ToWaveFormat(const PcmFormat& format) {
  WAVEFORMATEX wf{};
  wf.wFormatTag = WAVE_FORMAT_PCM;
  wf.nChannels = static_cast<WORD>(format.channels);
  wf.nSamplesPerSec = static_cast<DWORD>(format.rate);
  wf.wBitsPerSample = static_cast<WORD>(format.bits);
  wf.nBlockAlign = static_cast<WORD>(format.BlockAlign());
  // For example, 22050 Hz with a 4-byte block gives 88200 bytes per second.
  wf.nAvgBytesPerSec = wf.nSamplesPerSec * wf.nBlockAlign;
  return wf;
}

ULONG DirectSoundBuffer::AddRef() { return ++refs_; }

ULONG DirectSoundBuffer::Release() {
  const ULONG left = --refs_;
  // The object deletes itself at zero and must not be used afterwards.
  if (left == 0) delete this;
  return left;
}

HRESULT DirectSoundBuffer::GetCurrentPosition(LPDWORD play, LPDWORD write) {
  const DWORD pos = voice_ ? voice_->BytePosition() : 0;
  // The play and write cursors both report the voice's byte position. The primary buffer reports
  // 0.
  if (play != nullptr) *play = pos;
  if (write != nullptr) *write = pos;
  return DS_OK;
}

HRESULT DirectSoundBuffer::GetFormat(LPWAVEFORMATEX format, DWORD size, LPDWORD written) {
  const WAVEFORMATEX wf = ToWaveFormat(voice_ ? voice_->Format() : primaryFormat_);
  const DWORD n = size < sizeof wf ? size : static_cast<DWORD>(sizeof wf);
  if (format != nullptr) std::memcpy(format, &wf, n);
  // With a null format, the full structure size is reported, so a caller can ask for the size
  // first. Otherwise the count of bytes copied is reported.
  if (written != nullptr) *written = format != nullptr ? n : static_cast<DWORD>(sizeof wf);
  return DS_OK;
}

HRESULT DirectSoundBuffer::GetVolume(LONG* volume) {
  if (volume == nullptr) return DSERR_INVALIDPARAM;
  *volume = volume_;
  return DS_OK;
}

HRESULT DirectSoundBuffer::GetPan(LONG* pan) {
  if (pan == nullptr) return DSERR_INVALIDPARAM;
  *pan = pan_;
  return DS_OK;
}

HRESULT DirectSoundBuffer::GetFrequency(LPDWORD frequency) {
  if (frequency == nullptr) return DSERR_INVALIDPARAM;
  *frequency = static_cast<DWORD>(voice_ ? voice_->Rate() : primaryFormat_.rate);
  return DS_OK;
}

HRESULT DirectSoundBuffer::GetStatus(LPDWORD status) {
  if (status == nullptr) return DSERR_INVALIDPARAM;
  *status = 0;
  // Looping is reported only together with playing.
  if (voice_ && voice_->Playing()) *status = DSBSTATUS_PLAYING | (voice_->Looping() ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}

HRESULT DirectSoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* ptr1, LPDWORD bytes1, LPVOID* ptr2,
                                LPDWORD bytes2, DWORD flags) {
  if (!voice_ || ptr1 == nullptr || bytes1 == nullptr) return DSERR_INVALIDCALL;
  std::vector<uint8_t>& data = *voice_->Samples();
  if (flags & DSBLOCK_ENTIREBUFFER) {
    offset = 0;
    bytes = static_cast<DWORD>(data.size());
  }
  // Both the offset and the length may be at most the sample size.
  if (offset > data.size() || bytes > data.size()) return DSERR_INVALIDPARAM;
  // A lock past the end wraps to the start, as on a ring buffer.
  const DWORD first = std::min<DWORD>(bytes, static_cast<DWORD>(data.size()) - offset);
  *ptr1 = data.data() + offset;
  *bytes1 = first;
  // For example, with 1000 bytes, offset 800 and length 300, the first part is 200 bytes at 800
  // and the second is 100 bytes from the start.
  if (ptr2 != nullptr) *ptr2 = first < bytes ? data.data() : nullptr;
  if (bytes2 != nullptr) *bytes2 = bytes - first;
  return DS_OK;
}

HRESULT DirectSoundBuffer::Play(DWORD, DWORD, DWORD flags) {
  if (!voice_) return DS_OK;  // the primary buffer always "plays"
  voice_->Start((flags & DSBPLAY_LOOPING) != 0);
  GetAudioMixer().Add(voice_);
  LogAudioEvent("dsound play " + std::to_string(id_) + " loop " + std::to_string(flags & DSBPLAY_LOOPING) +
                " volume " + std::to_string(volume_.load()));
  return DS_OK;
}

HRESULT DirectSoundBuffer::SetCurrentPosition(DWORD position) {
  if (voice_) voice_->SetBytePosition(position);
  return DS_OK;
}

HRESULT DirectSoundBuffer::SetFormat(LPCWAVEFORMATEX format) {
  if (format == nullptr || format->wFormatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
  PcmFormat pcm{static_cast<int>(format->nSamplesPerSec), format->wBitsPerSample, format->nChannels};
  if (!pcm.Valid()) return DSERR_BADFORMAT;
  if (voice_) return DSERR_INVALIDCALL;  // only the primary buffer's format can change
  primaryFormat_ = pcm;
  return DS_OK;
}

HRESULT DirectSoundBuffer::SetVolume(LONG volume) {
  // The range check comes before the capability check, so an out-of-range value fails with
  // INVALIDPARAM even without volume control.
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_INVALIDCALL;
  // A primary buffer stores the volume without any voice to apply it to.
  volume_ = volume;
  if (voice_) voice_->SetGain(GainFromVolume(volume));
  LogAudioEvent("dsound volume " + std::to_string(id_) + " " + std::to_string(volume));
  return DS_OK;
}

HRESULT DirectSoundBuffer::SetPan(LONG pan) {
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_INVALIDCALL;
  pan_ = pan;
  ApplyPan(voice_.get(), pan);
  return DS_OK;
}

HRESULT DirectSoundBuffer::SetFrequency(DWORD frequency) {
  if (!voice_) return DSERR_INVALIDCALL;
  // DSBFREQUENCY_ORIGINAL passes the range check and goes to SetRate unchanged.
  if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
    return DSERR_INVALIDPARAM;
  voice_->SetRate(static_cast<int>(frequency));
  return DS_OK;
}

HRESULT DirectSoundBuffer::Stop() {
  if (!voice_) return DS_OK;
  const bool was = voice_->Playing();
  voice_->Halt();
  // Only a stop that halts a playing voice is logged, so repeated stops produce one log line.
  if (was) LogAudioEvent("dsound stop " + std::to_string(id_));
  return DS_OK;
}

// Lock hands out pointers straight into the samples, so Unlock has nothing to copy back.
HRESULT DirectSoundBuffer::Unlock(LPVOID, DWORD, LPVOID, DWORD) { return voice_ ? DS_OK : DSERR_INVALIDCALL; }
