/*
 * Tests SmfFormat, which merges a standard MIDI file's tracks into a single-track image, and
 * cSmfPlay::FillBuffer, which turns that image's events into stream-buffer records. Events decodes
 * an image back into delta/byte pairs, so each test can compare the merged output with an expected
 * list. The tests cover variable-length numbers, tempo-aware song length, tolerant reading of odd
 * or damaged chunks, running status across system and meta events, and how FillBuffer carries time
 * across skipped meta events and full buffers.
 */
#include "framework/music/midi_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/music/midi_stream_player.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

// One decoded event: ticks since the previous event, and its bytes starting with the status byte.
struct Event {
  uint32_t delta;
  std::vector<uint8_t> bytes;
};

// Decodes the single track of an image.
std::vector<Event> Events(const SmfFormat& smf) {
  const auto& img = smf.Image();
  std::vector<Event> out;
  // Decoding starts after the header and track header. It assumes the image writes an explicit
  // status byte on every event, which the merge tests confirm.
  size_t at = SmfFormat::kEventsOffset;
  while (at < img.size()) {
    uint32_t delta;
    // The remaining size is passed so that a number can never be read past the image.
    at += SmfFormat::ReadVarLen(img.data() + at, &delta, img.size() - at);
    const uint8_t status = img[at];
    size_t len = 1 + SmfFormat::DataLength(status);
    // A meta event is FF, its type, a length byte, then that many bytes. Its size comes from the
    // length byte rather than from DataLength.
    if (status == 0xFF) len = 3 + img[at + 2];
    out.push_back(Event{delta, std::vector<uint8_t>(img.begin() + at, img.begin() + at + len)});
    at += len;
  }
  return out;
}

std::unique_ptr<SmfFormat> FromBytes(const std::vector<uint8_t>& bytes) {
  // Built with no file name and fed from memory, so no test touches the disk.
  auto smf = std::make_unique<SmfFormat>(nullptr);
  smf->LoadBytes(bytes.data(), bytes.size());
  return smf;
}

TEST(SmfFormatTest, VarLenRoundTripsAndRefusesTooLargeValues) {
  struct Case {
    uint32_t value;
    std::vector<uint8_t> bytes;
  } cases[] = {{0, {0x00}},
               {0x7F, {0x7F}},
               {0x80, {0x81, 0x00}},
               {0x3FFF, {0xFF, 0x7F}},
               {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const Case& c : cases) {
    uint8_t out[4];
    // Seven bits go in each byte, with the high bit set on all but the last. For example, 0x80 is
    // written as 0x81 0x00, and 0x3FFF as 0xFF 0x7F.
    ASSERT_EQ(SmfFormat::WriteVarLen(out, c.value), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(std::vector<uint8_t>(out, out + c.bytes.size()), c.bytes);
    uint32_t back;
    EXPECT_EQ(SmfFormat::ReadVarLen(c.bytes.data(), &back), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(back, c.value);
  }
  uint8_t out[4];
  // 0x10000000 needs a fifth byte, so WriteVarLen writes nothing and returns 0.
  EXPECT_EQ(SmfFormat::WriteVarLen(out, 0x10000000), 0);
}

TEST(SmfFormatTest, ThreeTracksMergeByTimeKeepingTrackOrderOnTies) {
  Bytes t0, t1, t2;
  t0.var(0).u8(0xFF).u8(0x51).u8(3).u8(0x07).u8(0xA1).u8(0x20);  // tempo 500000
  t1.var(10).u8(0x90).u8(60).u8(100).var(10).u8(0x80).u8(60).u8(0);
  t2.var(10).u8(0x91).u8(64).u8(100).var(5).u8(0xC1).u8(3).var(15).u8(5);  // running status
  auto smf = FromBytes(Smf(1, 96, {Track(t0.data), Track(t1.data), Track(t2.data)}));
  ASSERT_TRUE(smf->HasImage());
  // Absolute times: t1's note-on at 10 and t2's note-on at 10 tie, so t1 comes first. Next are
  // t2's program change at 15, t1's note-off at 20 and t2's running-status change at 30, which is
  // written out as C1 05. A single end-of-track closes the merged track.
  const std::vector<Event> want = {
      {0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}},
      {10, {0x90, 60, 100}},
      {0, {0x91, 64, 100}},
      {5, {0xC1, 3}},
      {5, {0x80, 60, 0}},
      {10, {0xC1, 5}},
      {0, {0xFF, 0x2F, 0x00}},
  };
  const auto got = Events(*smf);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].delta, want[i].delta) << i;
    EXPECT_EQ(got[i].bytes, want[i].bytes) << i;
  }
  // Byte 8 is the high byte of the header's format word, and byte 11 is the low byte of its track
  // count. The merged image therefore declares one track.
  EXPECT_EQ(smf->Image()[8], 0);
  EXPECT_EQ(smf->Image()[11], 1);
  EXPECT_EQ(smf->Division(), 96);
}

TEST(SmfFormatTest, SongLengthFollowsTempoChanges) {
  Bytes plain;
  plain.var(960).u8(0x90).u8(60).u8(1);
  // 960 ticks at 480 per quarter note, at the default half second per quarter, gives 1.0 s.
  EXPECT_DOUBLE_EQ(FromBytes(Smf(0, 480, {Track(plain.data)}))->Length(), 960.0 / 480 * 0.5);
  Bytes tempo;
  tempo.var(480).u8(0xFF).u8(0x51).u8(3).u8(0x0F).u8(0x42).u8(0x40).var(480).u8(0x90).u8(60).u8(1);
  // The first 480 ticks take 0.5 s at the default tempo. The tempo event then makes the next 480
  // ticks take 1.0 s, as the expected sum shows.
  EXPECT_DOUBLE_EQ(FromBytes(Smf(0, 480, {Track(tempo.data)}))->Length(), 0.5 + 1.0);
}

TEST(SmfFormatTest, ChunksAreWalkedByLengthAndDamagedFilesRefused) {
  Bytes note;
  note.var(0).u8(0x90).u8(60).u8(100).var(96).u8(0x80).u8(60).u8(0);
  // An unknown chunk between tracks is skipped; events after a track's
  // end-of-track are not read.
  Bytes junk;
  junk.text("XFIH").be32(3).u8(1).u8(2).u8(3);
  Bytes tail;
  tail.raw(Track(note.data)).u8(0x00).u8(0x90).u8(1).u8(1);
  Bytes file;
  file.raw(Smf(1, 96, {}));
  // The header was built with no tracks, so its track count is set by hand to the two track chunks
  // that follow the unknown one.
  file.data[11] = 2;
  file.raw(junk.data).raw(Track(note.data)).raw(Track(note.data));
  auto walked = FromBytes(file.data);
  ASSERT_TRUE(walked->HasImage());
  // Two notes from each of the two tracks, plus the one merged end-of-track.
  EXPECT_EQ(Events(*walked).size(), 5u);

  // Wrong track lengths, each track ending with its end-of-track event.
  auto wrong = Smf(1, 96, {Track(note.data), Track(note.data)});
  // Offset 21 is the last byte of the first track's length field (14 header bytes, then MTrk and
  // four length bytes). Adding 9 makes the declared length wrong, yet the same five events come
  // out.
  wrong[14 + 7] += 9;
  auto relaxed = FromBytes(wrong);
  ASSERT_TRUE(relaxed->HasImage());
  EXPECT_EQ(Events(*relaxed).size(), 5u);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } refused[] = {
      {"format_2", Smf(2, 96, {Track(note.data)})},
      {"format_3", Smf(3, 96, {Track(note.data)})},
      {"not_midi", std::vector<uint8_t>(20, 'x')},
      {"truncated_header", std::vector<uint8_t>(wrong.begin(), wrong.begin() + 10)},
      {"no_track", Smf(0, 96, {})},
  };
  // Formats 2 and 3, a file that is not MIDI, a header cut to 10 bytes, and a file with no tracks
  // all give no image.
  for (const Case& c : refused) EXPECT_FALSE(FromBytes(c.bytes)->HasImage()) << c.name;
  // A track cut short: nothing is read past the data.
  auto cut = Smf(0, 96, {Track(note.data)});
  // The track's declared length now runs past the end of the file, yet an image is still produced.
  cut.resize(cut.size() - 6);
  EXPECT_TRUE(FromBytes(cut)->HasImage());
}

// A system-exclusive or meta event at the end of a track whose length is cut
// off is dropped: the image holds the note and the end, and the stream
// player's parse takes the whole image in one buffer.
TEST(SmfFormatTest, AnEventWhoseLengthIsCutOffEndsTheTrack) {
  const struct Case {
    const char* name;
    std::vector<uint8_t> tail;
  } cases[] = {
      {"sysex_without_length", {0x00, 0xF0}},
      {"sysex_length_cut", {0x00, 0xF0, 0x81}},
      {"meta_without_length", {0x00, 0xFF, 0x01}},
      {"meta_length_cut", {0x00, 0xFF, 0x01, 0x80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes e;
    e.var(0).u8(0x90).u8(60).u8(100).raw(c.tail);
    auto smf = FromBytes(Smf(0, 96, {Track(e.data, false)}));
    ASSERT_TRUE(smf->HasImage());
    const std::vector<Event> events = Events(*smf);
    // Only the note survives from the track; the second event is the end-of-track that the merge
    // writes.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].bytes, (std::vector<uint8_t>{0x90, 60, 100}));
    EXPECT_EQ(events[1].bytes, (std::vector<uint8_t>{0xFF, 0x2F, 0x00}));
    std::vector<char> buffer(cSmfPlay::kBufferSize);
    MIDIHDR h{};
    h.lpData = buffer.data();
    h.dwBufferLength = buffer.size();
    const auto& img = smf->Image();
    // Offset 22 skips the image's header and track header. The whole remainder is taken in one
    // call.
    EXPECT_EQ(cSmfPlay::FillBuffer(img.data() + 22, img.size() - 22, h), img.size() - 22);
  }
}

// Channel events (status below F0) and the song's end in ticks.
struct SongSummary {
  int channelEvents = 0;
  uint32_t endTicks = 0;
};

// Adding up the deltas gives the tick of the last event, which is the song's end.
SongSummary Summarise(const SmfFormat& smf) {
  SongSummary s;
  for (const Event& e : Events(smf)) {
    s.endTicks += e.delta;
    if (e.bytes[0] < 0xF0) ++s.channelEvents;
  }
  return s;
}

TEST(SmfFormatTest, SystemStatusesAndMetaEventsKeepTheNotesAfterThem) {
  Bytes system;  // F2 takes two data bytes, F1 and F3 one, F6 and F8 none
  system.var(0).u8(0x90).u8(60).u8(100).var(1).u8(0xF2).u8(1).u8(2).var(1).u8(0xF1).u8(5);
  // Deltas 0+1+1+1+1+1+5+2 come to 12. The channel events are the note-on, the running-status note
  // after the system messages, and the note-off, which makes 3.
  system.var(1).u8(0xF3).u8(7).var(1).u8(0xF6).var(1).u8(0xF8).var(5).u8(60).u8(0).var(2).u8(0x80).u8(60).u8(0);
  Bytes meta;  // running status runs on past a meta event
  // Deltas 0+5+5+3+4 come to 17. The note-on and the two running-status notes make 3 channel
  // events.
  meta.var(0).u8(0x91).u8(64).u8(100).var(5).u8(0xFF).u8(0x01).u8(1).u8('a').var(5).u8(64).u8(0);
  meta.var(3).u8(0xFF).u8(0x06).u8(0).var(4).u8(65).u8(1);
  struct Case {
    const char* name;
    std::vector<uint8_t> track;
    SongSummary want;
  } cases[] = {{"system", system.data, {3, 12}}, {"meta", meta.data, {3, 17}}};
  for (const Case& c : cases) {
    auto smf = FromBytes(Smf(0, 96, {Track(c.track)}));
    ASSERT_TRUE(smf->HasImage()) << c.name;
    const SongSummary got = Summarise(*smf);
    EXPECT_EQ(got.channelEvents, c.want.channelEvents) << c.name;
    EXPECT_EQ(got.endTicks, c.want.endTicks) << c.name;
    // With no tempo event the length is the ticks over 96 per quarter, times half a second.
    EXPECT_DOUBLE_EQ(smf->Length(), c.want.endTicks / 96.0 * 0.5) << c.name;
  }
}

TEST(SmfFormatTest, ManyTracksMergeWholly) {
  // 65535 is the largest track count the header's 16-bit field can hold.
  const int tracks = 65535;
  Bytes file;
  file.text("MThd").be32(6).be16(1).be16(tracks).be16(96);
  for (int t = 0; t < tracks; ++t) {
    Bytes e;
    e.var(t % 5).u8(0x90).u8(t & 0x7F).u8(1);
    file.raw(Track(e.data));
  }
  auto smf = FromBytes(file.data);
  ASSERT_TRUE(smf->HasImage());
  const SongSummary got = Summarise(*smf);
  EXPECT_EQ(got.channelEvents, tracks);
  // Each delta is t % 5, so no event is later than tick 4. Every track's note must survive the
  // merge to reach 65535.
  EXPECT_EQ(got.endTicks, 4u);
}

TEST(SmfFormatTest, MetaEventsBetweenNotesKeepTheGap) {
  Bytes e;
  e.var(0).u8(0x90).u8(60).u8(100).var(10).u8(0xFF).u8(0x01).u8(2).text("ab").var(20).u8(0x80).u8(60).u8(0);
  auto smf = FromBytes(Smf(0, 96, {Track(e.data)}));
  std::vector<char> buffer(cSmfPlay::kBufferSize);
  MIDIHDR h{};
  h.lpData = buffer.data();
  h.dwBufferLength = buffer.size();
  const auto& img = smf->Image();
  const DWORD used = cSmfPlay::FillBuffer(img.data() + 22, img.size() - 22, h);
  EXPECT_EQ(used, img.size() - 22);
  // Three records of 12 bytes each: note-on, note-off and the closing end record. The text event
  // produces no record.
  ASSERT_EQ(h.dwBytesRecorded, 36u);
  const auto* words = reinterpret_cast<const DWORD*>(buffer.data());
  EXPECT_EQ(words[0], 0u);
  // A short event packs status, note and velocity into one word, here 90, 3C and 64.
  EXPECT_EQ(words[2], 0x00643C90u);
  EXPECT_EQ(words[3], 30u);  // 10 + 20: the text event gives its time on
  EXPECT_EQ(words[5], 0x00003C80u);
  // The final record carries the callback flag.
  EXPECT_EQ(words[8], static_cast<DWORD>(MEVT_F_CALLBACK | 0x2FFF));
}

// A meta event skipped just before a full buffer gives its time to the
// first event of the next buffer.
TEST(SmfFormatTest, AMetaEventAtABufferEndKeepsItsTime) {
  Bytes e;
  e.var(0).u8(0x90).u8(60).u8(100).var(1).u8(0x80).u8(60).u8(0);
  // Events fall at ticks 0, 1, 8 (the text meta event) and 11.
  e.var(7).u8(0xFF).u8(0x01).u8(1).u8('x').var(3).u8(0x90).u8(62).u8(100);
  auto smf = FromBytes(Smf(0, 96, {Track(e.data)}));
  const auto& img = smf->Image();
  std::vector<char> buffer(24);  // room for two short events
  MIDIHDR h{};
  h.lpData = buffer.data();
  h.dwBufferLength = buffer.size();
  size_t at = SmfFormat::kEventsOffset;
  std::vector<DWORD> deltas;
  // Each call consumes image bytes, and the loop advances by that amount. A 24-byte buffer holds
  // two records, so the second fill starts with the meta event.
  for (int fill = 0; fill < 3 && at < img.size(); ++fill) {
    at += cSmfPlay::FillBuffer(img.data() + at, img.size() - at, h);
    const auto* words = reinterpret_cast<const DWORD*>(buffer.data());
    for (DWORD i = 0; i < h.dwBytesRecorded / 12; ++i) deltas.push_back(words[i * 3]);
  }
  EXPECT_EQ(at, img.size());
  // The second fill skips the meta event and gives the next note-on 7 + 3 = 10. The end record
  // follows at 0.
  EXPECT_EQ(deltas, (std::vector<DWORD>{0, 1, 10, 0}));
}

TEST(SmfFormatTest, AFullBufferFlagsItsLastEventAndLeavesTheRest) {
  Bytes e;
  // Each event takes four image bytes (a delta byte, status, note and velocity), so 2000 events
  // use 8000 bytes.
  for (int i = 0; i < 3000; ++i) e.var(1).u8(0x90).u8(60).u8(i % 2 ? 0 : 100);
  auto smf = FromBytes(Smf(0, 96, {Track(e.data)}));
  std::vector<char> buffer(cSmfPlay::kBufferSize);
  MIDIHDR h{};
  h.lpData = buffer.data();
  h.dwBufferLength = buffer.size();
  const auto& img = smf->Image();
  const DWORD used = cSmfPlay::FillBuffer(img.data() + 22, img.size() - 22, h);
  EXPECT_EQ(h.dwBytesRecorded, 24000u);  // 2000 events of 12 bytes
  EXPECT_EQ(used, 2000u * 4);
  const auto* words = reinterpret_cast<const DWORD*>(buffer.data());
  // Only the last record of the full buffer carries the callback flag; the one before it does not.
  EXPECT_TRUE(words[(2000 - 1) * 3 + 2] & MEVT_F_CALLBACK);
  EXPECT_FALSE(words[(2000 - 2) * 3 + 2] & MEVT_F_CALLBACK);
}

}  // namespace
