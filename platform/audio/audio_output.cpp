/*
 * Owns the process's audio output state in one lazily built object: the mixer, the sink that
 * drains it, a log of audio events, and the functions used to post notifications. Separate mutexes
 * guard the sink, the log and the posters, so logging or posting never waits on opening or closing
 * a device. Until EnsureAudioOutput opens a sink, and after ShutdownAudioOutput, the output counts
 * as null and RenderAudioSpan mixes by hand.
 */
#include "platform/audio/audio_output.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/audio/mixer.h"
#include "platform/audio/null_sink.h"
#include "platform/audio/sdl_sink.h"
#include "platform/core/process_reset.h"
#include "platform/ui/winuser.h"

namespace {

struct AudioOutputState {
  std::mutex mutex;
  Mixer mixer;
  std::unique_ptr<AudioSink> sink;
  std::mutex logMutex;
  std::vector<std::string> events;
  std::mutex postMutex;
  AudioThreadPoster threadPoster = &PostThreadMessageA;
  AudioWindowPoster windowPoster = &PostMessageA;
};

// Built on first use and kept to the end of the process: sources and sinks
// may still be running on other threads while static objects are destroyed.
AudioOutputState& State() {
  static AudioOutputState* state = new AudioOutputState;
  return *state;
}

bool WantsNullSink() {
  const char* mode = std::getenv("CV_AUDIO");
  return mode != nullptr && std::strcmp(mode, "null") == 0;
}

}  // namespace

Mixer& GetAudioMixer() { return State().mixer; }

void EnsureAudioOutput() {
  AudioOutputState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A second call keeps the sink that is already open, so a sink is opened at most once between
  // shutdowns.
  if (s.sink) return;
  if (!WantsNullSink()) {
    auto sdl = std::make_unique<SdlSink>();
    if (sdl->Open(s.mixer)) {
      s.sink = std::move(sdl);
      return;
    }
  }
  // Reached when the null sink is requested or the SDL2 sink fails to open.
  s.sink = std::make_unique<NullSink>();
  s.sink->Open(s.mixer);
}

void ShutdownAudioOutput() {
  AudioOutputState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.sink) s.sink->Close();
  s.sink.reset();
}

bool AudioOutputIsNull() {
  AudioOutputState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.sink || s.sink->IsNull();
}

void RenderAudioSpan(float* out, int frames) {
  if (!AudioOutputIsNull()) {
    std::memset(out, 0, sizeof(float) * Mixer::kChannels * static_cast<size_t>(frames));
    return;
  }
  State().mixer.Render(out, frames);
}

void LogAudioEvent(const std::string& line) {
  AudioOutputState& s = State();
  std::lock_guard<std::mutex> lock(s.logMutex);
  s.events.push_back(line);
}

std::vector<std::string> TakeAudioEvents() {
  AudioOutputState& s = State();
  std::lock_guard<std::mutex> lock(s.logMutex);
  // Swaps in an empty list under the lock, so each event is returned by exactly one call.
  return std::exchange(s.events, {});
}

void SetAudioMessagePosters(AudioThreadPoster thread, AudioWindowPoster window) {
  AudioOutputState& s = State();
  std::lock_guard<std::mutex> lock(s.postMutex);
  s.threadPoster = thread != nullptr ? thread : &PostThreadMessageA;
  s.windowPoster = window != nullptr ? window : &PostMessageA;
}

BOOL PostAudioThreadMessage(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
  AudioThreadPoster post;
  {
    std::lock_guard<std::mutex> lock(State().postMutex);
    // The poster is copied under the lock and called after the lock is released. A poster that
    // posts again or swaps posters therefore does not deadlock on this mutex.
    post = State().threadPoster;
  }
  return post(thread, message, wParam, lParam);
}

BOOL PostAudioWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AudioWindowPoster post;
  {
    std::lock_guard<std::mutex> lock(State().postMutex);
    post = State().windowPoster;
  }
  return post(window, message, wParam, lParam);
}

namespace {
// The device-level reset drops any logged events.
const ProcessResetPart kResetEvents(RESET_DEVICES, [] { TakeAudioEvents(); });
}  // namespace
