#include "framework/music/midi_file.h"

#include <cstring>
#include <functional>
#include <queue>
#include <utility>

#include "reportlog/report_log.h"
#include "platform/core/files.h"
#include "platform/core/whole_file.h"

namespace {

struct SmfEvent {
  uint32_t time;
  std::vector<uint8_t> bytes;  // status and data as written in the image
};

uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// A chunk id of four printable characters with its length after it.
bool LooksLikeChunk(const uint8_t* data, size_t size, size_t at) {
  if (at > size || size - at < 8) return false;
  for (int i = 0; i < 4; ++i) {
    if (data[at + i] < 0x20 || data[at + i] > 0x7E) return false;
  }
  return true;
}

bool IsEndOfTrack(const SmfEvent& e) {
  return e.bytes.size() >= 2 && e.bytes[0] == 0xFF && e.bytes[1] == 0x2F;
}

// Decodes one track's events from [p, end). Stops at the end-of-track
// event (not stored), at the end of the chunk, or at damaged data.
std::vector<SmfEvent> ReadTrack(const uint8_t* p, const uint8_t* end, uint32_t& lastTime,
                                const uint8_t*& stopped) {
  std::vector<SmfEvent> events;
  stopped = end;
  uint32_t time = 0;
  uint8_t running = 0;
  while (p < end) {
    uint32_t delta;
    p += SmfFormat::ReadVarLen(p, &delta, static_cast<size_t>(end - p));
    time = static_cast<uint32_t>(time + delta);
    if (p >= end) break;
    uint8_t status = *p;
    if (status >= 0x80) {
      ++p;
    } else if (running != 0) {
      status = running;
    } else {
      break;  // data without any status
    }
    // Only a channel status runs on; meta and system events leave it be.
    if (status < 0xF0) running = status;
    SmfEvent e{time, {status}};
    size_t length;
    if (status == 0xFF || status == 0xF0 || status == 0xF7) {
      const uint8_t* start = p;
      if (status == 0xFF) {
        if (p >= end) break;
        ++p;  // the meta type
      }
      uint32_t count;
      const int used = SmfFormat::ReadVarLen(p, &count, static_cast<size_t>(end - p));
      // A length cut off by the end of the track: the event is not there.
      if (used == 0 || (p[used - 1] & 0x80)) break;
      p += used;
      if (count > static_cast<size_t>(end - p)) break;
      p += count;
      length = static_cast<size_t>(p - start);
      e.bytes.insert(e.bytes.end(), start, p);
    } else {
      length = SmfFormat::DataLength(status);
      if (length > static_cast<size_t>(end - p)) break;
      e.bytes.insert(e.bytes.end(), p, p + length);
      p += length;
    }
    if (time > lastTime) lastTime = time;
    if (IsEndOfTrack(e)) {
      stopped = p;
      break;
    }
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace

int SmfFormat::WriteVarLen(uint8_t* out, uint32_t value) {
  if (value > 0x0FFFFFFF) return 0;
  uint8_t tmp[4];
  int n = 0;
  tmp[n++] = value & 0x7F;
  while ((value >>= 7) != 0) tmp[n++] = static_cast<uint8_t>(0x80 | (value & 0x7F));
  for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

int SmfFormat::ReadVarLen(const uint8_t* in, uint32_t* value, size_t available) {
  uint32_t v = 0;
  int n = 0;
  while (n < 4 && static_cast<size_t>(n) < available) {
    const uint8_t b = in[n++];
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) break;
  }
  *value = v;
  return n;
}

size_t SmfFormat::DataLength(uint8_t status) {
  if (status < 0xF0) return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
  if (status == 0xF1 || status == 0xF3) return 1;
  return status == 0xF2 ? 2 : 0;
}

int SmfFormat::Division() const { return image_.size() >= 14 ? Be16(image_.data() + 12) : 0; }

SmfFormat::SmfFormat(const char* file) : file_(file != nullptr ? file : "") {
  std::vector<uint8_t> data;
  if (file == nullptr || !ReadWholeFile(file, whole_file::kSoundBytes, &data)) {
    LogPrintfEc("Midi %s Create ファイルが開けません", file_.c_str());
    return;
  }
  LoadBytes(data.data(), data.size());
}

bool SmfFormat::LoadBytes(const uint8_t* data, size_t size) {
  image_.clear();
  length_ = 0;
  const char* name = file_.c_str();
  if (size < 14 || std::memcmp(data, "MThd", 4) != 0) {
    LogPrintfEc("Midi %s Init 標準MIDIでない(4)", name);
    return false;
  }
  if (Be32(data + 4) != 6) {
    LogPrintfEc("Midi %s Init 標準MIDIでない(6)", name);
    return false;
  }
  const uint16_t format = Be16(data + 8);
  if (format == 2) {
    LogPrintfEc("Midi %s Init 対応フォーマットが2でない", name);
    return false;
  }
  if (format > 2) {
    LogPrintfEc("Midi %s Init 対応フォーマットが0または1でない", name);
    return false;
  }
  const int trackCount = Be16(data + 10);
  const uint16_t division = Be16(data + 12);

  // Chunks are walked by their declared lengths; unknown ones are skipped.
  std::vector<std::vector<SmfEvent>> tracks;
  uint32_t lastTime = 0;
  size_t at = 14;
  while (static_cast<int>(tracks.size()) < trackCount && size - at >= 8) {
    const uint32_t length = Be32(data + at + 4);
    const size_t body = at + 8;
    const size_t end = length > size - body ? size : body + length;
    size_t next = end;
    if (std::memcmp(data + at, "MTrk", 4) == 0) {
      const uint8_t* stopped;
      tracks.push_back(ReadTrack(data + body, data + end, lastTime, stopped));
      // A wrong track length: when the declared end is no chunk but the
      // next track follows the end-of-track event directly, go on there.
      const size_t after = static_cast<size_t>(stopped - data);
      if (!LooksLikeChunk(data, size, next) && LooksLikeChunk(data, size, after)) next = after;
    }
    at = next;
  }
  if (tracks.empty()) {
    LogPrintfEc("Midi %s Init 標準MIDIでない(4)", name);
    return false;
  }
  tracks.back().push_back({lastTime, {0xFF, 0x2F, 0x00}});

  // Merge: the earliest next event; on equal times the lower track first.
  // A heap of each track's next event keeps many tracks from costing
  // a scan per event.
  using Head = std::pair<uint32_t, size_t>;  // time, track
  std::priority_queue<Head, std::vector<Head>, std::greater<Head>> heads;
  std::vector<size_t> next(tracks.size(), 0);
  for (size_t t = 0; t < tracks.size(); ++t)
    if (!tracks[t].empty()) heads.push({tracks[t][0].time, t});
  std::vector<const SmfEvent*> merged;
  while (!heads.empty()) {
    const size_t t = heads.top().second;
    heads.pop();
    merged.push_back(&tracks[t][next[t]++]);
    if (next[t] < tracks[t].size()) heads.push({tracks[t][next[t]].time, t});
  }

  // Length in seconds, division taken as ticks per quarter note.
  double tempo = 500000;
  uint32_t tempoTime = 0;
  for (const SmfEvent* e : merged) {
    const bool isTempo =
        e->bytes.size() == 6 && e->bytes[0] == 0xFF && e->bytes[1] == 0x51 && e->bytes[2] == 3;
    if (!isTempo && !IsEndOfTrack(*e)) continue;
    if (division != 0) length_ += tempo / 1000000.0 * (e->time - tempoTime) / division;
    tempoTime = e->time;
    if (isTempo) tempo = e->bytes[3] << 16 | e->bytes[4] << 8 | e->bytes[5];
  }

  std::vector<uint8_t> out = {'M', 'T',      'h',      'd', 0,   0,   0,   6, 0, 0, 0,
                              1,   data[12], data[13], 'M', 'T', 'r', 'k', 0, 0, 0, 0};
  uint32_t previous = 0;
  for (const SmfEvent* e : merged) {
    uint8_t var[4];
    int n = WriteVarLen(var, e->time - previous);
    if (n == 0) n = WriteVarLen(var, 0x0FFFFFFF);  // a gap no real file has
    out.insert(out.end(), var, var + n);
    out.insert(out.end(), e->bytes.begin(), e->bytes.end());
    previous = e->time;
  }
  const uint32_t trackLength = static_cast<uint32_t>(out.size() - kEventsOffset);
  for (int i = 0; i < 4; ++i) out[18 + i] = static_cast<uint8_t>(trackLength >> (24 - 8 * i));
  image_ = std::move(out);
  return true;
}
