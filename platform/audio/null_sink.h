// Headless sink: pulls nothing by itself; tests render spans on demand.
#pragma once

#include "platform/audio/audio_sink.h"

class NullSink : public AudioSink {
 public:
  bool Open(Mixer&) override { return true; }
  bool IsNull() const override { return true; }
};
