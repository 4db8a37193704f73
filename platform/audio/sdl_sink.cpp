/*
 * Opens the default SDL output device for float samples at the mixer's rate and channel count, and
 * lets SDL's callback pull each block from Mixer::Render. Each successful Open holds one audio
 * subsystem reference, which Close releases; the failure paths release it themselves.
 */
#include "platform/audio/sdl_sink.h"

#include <SDL.h>

#include "platform/audio/mixer.h"

SdlSink::~SdlSink() { Close(); }

bool SdlSink::Open(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (SDL_GetNumAudioDevices(0) <= 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer_ = &mixer;
  SDL_AudioSpec want{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = 1024;
  want.callback = &SdlSink::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Devices open paused; this starts the callbacks.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSink::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSink::Callback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlSink*>(user);
  // For example, 8192 bytes of stereo floats are 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}
