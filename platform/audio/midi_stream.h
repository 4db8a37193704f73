// A MIDI stream: queued MIDIHDR buffers of MIDIEVENTs played in time order
// on the synthesiser, timed by the samples the mixer renders (so a headless
// test advances the stream exactly by rendering spans).
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/audio/mix_source.h"
#include "platform/audio/mmsystem.h"

class Synth;

class MidiStream : public MixSource {
 public:
  MidiStream(std::unique_ptr<Synth> synth, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
  ~MidiStream() override;

  HMIDISTRM Handle() { return reinterpret_cast<HMIDISTRM>(this); }
  // Live-handle checks (a stream handle also stands for a HMIDIOUT).
  static std::shared_ptr<MidiStream> FromHandle(const void* handle);
  static void Register(const std::shared_ptr<MidiStream>& stream);

  MMRESULT Property(LPBYTE data, DWORD property);
  MMRESULT Out(LPMIDIHDR header);
  MMRESULT Restart();
  MMRESULT Pause();
  // Stop and Reset hand every queued buffer back (MOM_DONE) and rewind.
  MMRESULT Stop();
  MMRESULT ShortMessage(DWORD message);
  // Fails with MIDIERR_STILLPLAYING while buffers are queued.
  MMRESULT Close();
  // Sends MOM_OPEN once the handle is known to the caller.
  void NotifyOpen();

  bool Mix(float* out, int frames) override;
  bool Idle() const override;
  void AfterMix() override { Deliver(); }

 private:
  double SamplesPerTick() const;
  void DispatchDue();
  bool ExecuteNext(MIDIHDR* header);
  void ReturnQueued();
  void Notify(UINT message, MIDIHDR* header);
  void Deliver();
  void Send(UINT message, MIDIHDR* header);

  mutable std::mutex mutex_;
  std::recursive_mutex deliverMutex_;
  std::unique_ptr<Synth> synth_;
  DWORD_PTR callback_;
  DWORD_PTR instance_;
  DWORD flags_;
  bool closed_ = false;
  bool running_ = false;
  DWORD timeDiv_ = 96;
  DWORD tempo_ = 500000;
  std::deque<MIDIHDR*> queue_;
  DWORD offset_ = 0;       // next event in the first queued buffer
  bool haveDue_ = false;   // due_ holds the next event's time
  double due_ = 0;         // in samples since the stream (re)started
  double lastEvent_ = 0;   // time of the last event played
  uint64_t position_ = 0;  // samples played while running
  std::vector<std::pair<UINT, MIDIHDR*>> pending_;
};
