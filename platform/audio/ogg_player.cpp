/*
 * Each player wraps one OggStream that is shared with the global mixer. Load reads a stored file
 * and opens it as Ogg Vorbis, Play starts the stream and adds it to the mixer, and the destructor
 * closes the stream and removes it from the mixer. Calls return 1, or 0 for a failed load, a Play
 * before any successful load, or a failed seek.
 */
#include "platform/audio/ogg_player.h"

#include <atomic>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/ogg_stream.h"
#include "platform/audio/stored_file.h"

namespace {
// Numbers players for the log lines only.
std::atomic<int> g_nextPlayer{1};
}  // namespace

VoxPlayer* WINAPI CreateVox() { return new OggPlayer; }

OggPlayer::OggPlayer() : id_(g_nextPlayer++), stream_(std::make_shared<OggStream>()) {}

OggPlayer::~OggPlayer() {
  stream_->Close();
  GetAudioMixer().Remove(stream_.get());
}

void OggPlayer::Release() { delete this; }

BYTE OggPlayer::Load(const char* file) {
  std::vector<uint8_t> bytes;
  if (!ReadStoredFile(file, bytes) || !stream_->Open(std::move(bytes))) return 0;
  EnsureAudioOutput();
  LogAudioEvent("vox load " + std::to_string(id_) + " " + file);
  return 1;
}

BYTE OggPlayer::Play() {
  if (!stream_->IsOpen()) return 0;
  stream_->Start();
  GetAudioMixer().Add(stream_);
  LogAudioEvent("vox play " + std::to_string(id_));
  return 1;
}

BYTE OggPlayer::Stop() {
  if (stream_->Playing()) LogAudioEvent("vox stop " + std::to_string(id_));
  stream_->Halt();
  return 1;
}

BYTE OggPlayer::Open() {
  stream_->Close();
  return 1;
}

BYTE OggPlayer::SetLoop(int count) {
  stream_->SetLoops(count);
  return 1;
}

BYTE OggPlayer::Seek(float seconds) { return stream_->Seek(seconds) ? 1 : 0; }

// The logged volume is a rounded percentage: 0.755 logs as 76.
BYTE OggPlayer::SetVolume(float volume) {
  stream_->SetGain(volume);
  LogAudioEvent("vox volume " + std::to_string(id_) + " " +
                std::to_string(static_cast<int>(volume * 100 + 0.5f)));
  return 1;
}

float OggPlayer::GetPosition() { return static_cast<float>(stream_->Position()); }

BYTE OggPlayer::IsPlaying() { return stream_->Playing() ? 1 : 0; }
