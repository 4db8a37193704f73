// Short looping songs written as Standard MIDI files: a chord progression
// with a bass line, held chords, a melody drawn from the chord tones and,
// for the faster songs, drums.
#include <algorithm>
#include <string>

#include "tools/gamegen/canvas.h"
#include "tools/gamegen/output_files.h"
#include "tools/gamegen/sounds.h"

namespace {

// A 4/4 bar is therefore 4 x 480 = 1920 ticks and an eighth note 240.
constexpr int kDivision = 480;  // ticks per quarter note

// One song's recipe: the eight-bar progression plays twice, the programs are General MIDI
// instrument numbers and seed varies the melody's hash draws.
struct Song {
  const char* path;
  int tempo;  // beats per minute
  int root;   // MIDI note of the key's tonic (octave 4)
  bool minor;
  int progression[8];  // chord roots as scale degrees (0 .. 6), one per bar
  int melodyProgram, chordProgram, bassProgram;
  bool drums;
  int seed;
};

const Song kSongs[] = {
    {"bgm\\Title.mid", 84, 60, false, {0, 5, 3, 4, 0, 5, 1, 4}, 48, 46, 32, false, 1},
    {"bgm\\Prepare.mid", 100, 65, false, {0, 3, 4, 0, 5, 3, 1, 4}, 73, 0, 32, false, 2},
    {"bgm\\Map.mid", 112, 62, true, {0, 5, 6, 4, 0, 3, 6, 4}, 56, 48, 33, true, 3},
    {"bgm\\Battle.mid", 150, 57, true, {0, 5, 6, 4, 0, 5, 3, 4}, 61, 30, 38, true, 4},
    {"bgm\\Free.mid", 96, 60, false, {0, 3, 4, 0, 0, 3, 4, 0}, 0, 0, 32, false, 5},
};

// Maps a scale degree to a MIDI note, flooring degree / 7 so negatives work: with major root 60,
// degree 9 gives octave 1, step 2, 60 + 12 + 4 = 76; degree -1 gives octave -1, step 6, 60 - 12 +
// 11 = 59.
int ScaleNote(const Song& s, int degree) {
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int step = degree - octave * 7;
  return s.root + octave * 12 + (s.minor ? kMinor : kMajor)[step];
}

// One track's events in absolute ticks, written out with delta times.
class TrackWriter {
 public:
  void Event(uint32_t tick, std::vector<uint8_t> data) {
    events_.push_back({tick, order_++, std::move(data)});
  }
  void Note(uint32_t tick, uint32_t length, int channel, int note, int velocity) {
    Event(tick,
          {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(note), static_cast<uint8_t>(velocity)});
    Event(tick + length, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(note), 64});
  }
  // Sorts by tick, with note-offs before other events at the same tick and insertion order
  // otherwise, so a repeated pitch is released before it restarts; then writes delta times, the
  // end-of-track meta event and the "MTrk" header with a big-endian length.
  std::vector<uint8_t> Chunk() {
    std::stable_sort(events_.begin(), events_.end(), [](const Item& a, const Item& b) {
      return a.tick != b.tick ? a.tick < b.tick : (IsOff(a) != IsOff(b) ? IsOff(a) : a.order < b.order);
    });
    ByteWriter body;
    uint32_t last = 0;
    for (const Item& e : events_) {
      VarLen(body, e.tick - last);
      last = e.tick;
      for (uint8_t b : e.data) body.U8(b);
    }
    VarLen(body, 0);
    body.U8(0xFF), body.U8(0x2F), body.U8(0x00);
    ByteWriter chunk;
    chunk.Tag("MTrk");
    chunk.U32Be(static_cast<uint32_t>(body.Size()));
    chunk.Append(body.Bytes());
    return chunk.Bytes();
  }

 private:
  struct Item {
    uint32_t tick;
    int order;
    std::vector<uint8_t> data;
  };
  static bool IsOff(const Item& e) { return (e.data[0] & 0xF0) == 0x80; }
  // Standard MIDI variable length: 7 bits per byte, most significant first, 0x80 set on every byte
  // but the last; 480 (0x1E0) becomes 0x83 0x60. At most four bytes are kept, so values must stay
  // below 2^28.
  static void VarLen(ByteWriter& out, uint32_t v) {
    uint8_t bytes[4];
    int n = 0;
    do bytes[n++] = v & 0x7F, v >>= 7;
    while (v && n < 4);
    while (n > 1) out.U8(bytes[--n] | 0x80);
    out.U8(bytes[0]);
  }
  std::vector<Item> events_;
  int order_ = 0;
};

std::vector<uint8_t> MetaText(uint8_t kind, const std::string& text) {
  // The length is a single byte, so the text must be under 256 bytes.
  std::vector<uint8_t> d = {0xFF, kind, static_cast<uint8_t>(text.size())};
  d.insert(d.end(), text.begin(), text.end());
  return d;
}

// Program change, then channel volume (controller 7), both at tick 0.
void Program(TrackWriter& t, int channel, int program, int volume) {
  t.Event(0, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
  t.Event(0, {static_cast<uint8_t>(0xB0 | channel), 7, static_cast<uint8_t>(volume)});
}

std::vector<uint8_t> MakeSong(const Song& s) {
  const uint32_t bar = 4 * kDivision;
  const int bars = 16;  // the eight-bar progression twice
  TrackWriter conductor, melody, chords, bass, drums;
  // Microseconds per quarter note for the tempo meta event, sent as three big-endian bytes; 112
  // bpm gives 535714.
  uint32_t usPerBeat = 60000000u / s.tempo;
  conductor.Event(0, MetaText(0x03, "Corvane2 sample"));
  conductor.Event(0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerBeat >> 16),
                      static_cast<uint8_t>(usPerBeat >> 8), static_cast<uint8_t>(usPerBeat)});
  // Time signature 4/4 (denominator as a power of two), 24 MIDI clocks per click, 8 thirty-seconds
  // per quarter.
  conductor.Event(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
  Program(melody, 0, s.melodyProgram, 100);
  Program(chords, 1, s.chordProgram, 70);
  Program(bass, 2, s.bassProgram, 96);
  // Melody position as a scale degree; 7 is the tonic one octave above root.
  int previous = 7;
  for (int b = 0; b < bars; ++b) {
    const int degree = s.progression[b % 8];
    const uint32_t at = b * bar;
    // A triad on the degree (degree, + 2, + 4), held 20 ticks short of the bar.
    for (int k = 0; k < 3; ++k) chords.Note(at, bar - 20, 1, ScaleNote(s, degree + 2 * k), 60);
    // Four quarter notes two octaves down: the chord root on beats 1 and 3, its fifth on beats 2
    // and 4.
    for (int beat = 0; beat < 4; ++beat)
      bass.Note(at + beat * kDivision, kDivision - 40, 2, ScaleNote(s, degree + (beat % 2 ? 4 : 0)) - 24, 90);
    // Melody: eighth or quarter notes, mostly chord tones, moving by small steps.
    uint32_t tick = 0;
    while (tick < bar) {
      double r = Hash01(b % 8, static_cast<int>(tick), s.seed);
      // An eighth (r < 0.35), a quarter (r < 0.85) or a half note, clipped to the bar's end.
      uint32_t length = r < 0.35 ? kDivision / 2 : (r < 0.85 ? kDivision : kDivision * 2);
      if (tick + length > bar) length = bar - tick;
      // The target is a chord tone an octave up (degree + 7, + 9 or + 11 for hash values in [0,
      // 1)); the note moves at most two degrees toward it, so the line walks in small steps.
      int target = degree + 7 + 2 * static_cast<int>(Hash01(b % 8, static_cast<int>(tick), s.seed + 9) * 3);
      int note = previous + std::clamp(target - previous, -2, 2);
      previous = note;
      // The second half of the last bar of each pass is silent, yet previous still moves on.
      if (!(b % 8 == 7 && tick >= bar / 2)) melody.Note(at + tick, length - 30, 0, ScaleNote(s, note), 96);
      tick += length;
    }
    if (s.drums) {
      // Channel 9 is percussion: closed hi-hat 42 on every eighth, kick 36 on beats 1 and 3, snare
      // 38 on beats 2 and 4.
      for (int eighth = 0; eighth < 8; ++eighth) {
        uint32_t t = at + eighth * kDivision / 2;
        drums.Note(t, 60, 9, 42, 60);
        if (eighth % 4 == 0) drums.Note(t, 60, 9, 36, 100);
        if (eighth % 4 == 2) drums.Note(t, 60, 9, 38, 90);
      }
    }
  }
  std::vector<TrackWriter*> tracks = {&conductor, &melody, &chords, &bass};
  if (s.drums) tracks.push_back(&drums);
  ByteWriter out;
  // Format 1 header: chunk length 6, then format, track count (4, or 5 with drums) and the
  // division.
  out.Tag("MThd");
  out.U32Be(6);
  out.U16Be(1);
  out.U16Be(static_cast<unsigned>(tracks.size()));
  out.U16Be(kDivision);
  for (TrackWriter* t : tracks) out.Append(t->Chunk());
  return out.Bytes();
}

}  // namespace

// Built once, in kSongs order.
const std::vector<std::string>& MusicPaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (const Song& s : kSongs) p.push_back(s.path);
    return p;
  }();
  return paths;
}

std::vector<SoundFile> MakeMusicFiles() {
  std::vector<SoundFile> files;
  for (const Song& s : kSongs) files.push_back({s.path, MakeSong(s)});
  return files;
}
