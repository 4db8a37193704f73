// The stream player's parse: the merged image turned into stream buffers,
// one after another, until every event is consumed.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/music/midi_stream_player.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SmfFormat smf(nullptr);
  if (!smf.LoadBytes(data, size) || smf.Image().size() < SmfFormat::kEventsOffset) return 0;
  const std::vector<uint8_t>& image = smf.Image();
  std::vector<char> buffer(cSmfPlay::kBufferSize);
  MIDIHDR header{};
  header.lpData = buffer.data();
  header.dwBufferLength = static_cast<DWORD>(buffer.size());
  size_t at = SmfFormat::kEventsOffset;
  // Each buffer takes at least one event, so the image bounds the loop.
  for (size_t fills = 0; at < image.size() && fills <= image.size(); ++fills) {
    DWORD used = cSmfPlay::FillBuffer(image.data() + at, image.size() - at, header);
    if (used == 0 || used > image.size() - at) {
      // The player would queue the same bytes for ever (or read past them).
      std::fprintf(stderr, "midi_stream: buffer at %zu consumed %u bytes\n", at, static_cast<unsigned>(used));
      std::abort();
    }
    at += used;
  }
  return 0;
}
