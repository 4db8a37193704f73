/*
 * Keeps the list of mixer sources under one lock and renders them under a second. Render mixes a
 * snapshot of the list outside the list lock and drops a finished source only if it is still idle.
 * It then calls AfterMix on every source in the snapshot.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

void Mixer::Add(const std::shared_ptr<MixSource>& source) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A source already in the list is not added twice.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Mixer::Remove(const MixSource* source) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

bool Mixer::Contains(const MixSource* source) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(sources_.begin(), sources_.end(), [source](const auto& s) { return s.get() == source; });
}

int Mixer::SourceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(sources_.size());
}

void Mixer::Render(float* out, int frames) {
  std::lock_guard<std::mutex> render(renderMutex_);
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  std::vector<std::shared_ptr<MixSource>> playing;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The snapshot holds shared pointers, so a source removed during the render stays alive and is
    // still mixed this time.
    playing = sources_;
  }
  // Sources are mixed outside the list lock, so a source may start or stop
  // others (or itself) from any thread meanwhile.
  std::vector<const MixSource*> finished;
  for (const auto& source : playing) {
    if (!source->Mix(out, frames)) finished.push_back(source.get());
  }
  if (!finished.empty()) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(sources_, [&finished](const auto& s) {
      // A source that finished but was restarted meanwhile is no longer idle, and stays.
      return std::find(finished.begin(), finished.end(), s.get()) != finished.end() && s->Idle();
    });
  }
  // Runs outside the list lock, so notifications sent from here can add or remove sources.
  for (const auto& source : playing) source->AfterMix();
}
