/*
 * Tests MIDI stream playback opened with CALLBACK_FUNCTION. Record appends each callback to the
 * Recorder passed as the instance value, tagging it with the header's dwUser and dwOffset and with
 * the frame count reached so far. EventBuffer writes stream event records into a MIDIHDR the way a
 * player does. MidiStreamTest opens the stream at 96 ticks per quarter in SetUp and queues a
 * buffer by preparing it and then calling midiStreamOut. In TearDown it resets before closing,
 * because the close is refused while buffers are still queued. The last test swaps in a
 * thread-message poster that records CALLBACK_THREAD posts instead of delivering them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/mmsystem.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

struct Seen {
  UINT message;
  DWORD_PTR user;  // the header's dwUser, or ~0 for none
  DWORD offset;
  long frames;  // frames rendered when it arrived
};

struct Recorder {
  std::vector<Seen> seen;
  long frames = 0;
  // The counter is advanced before each chunk is rendered, so every recorded time is a multiple of
  // chunk. A total that is not a multiple is rounded up: a total of 1500 with chunks of 1000
  // renders 2000 frames.
  void RenderFrames(long total, int chunk = 1000) {
    for (long done = 0; done < total; done += chunk) {
      frames += chunk;  // callbacks during the span see its end
      Render(chunk);
    }
  }
};

// Open and close callbacks carry no header; they record a dwUser of ~0 and an offset of 0.
void CALLBACK Record(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR param, DWORD_PTR) {
  auto* r = reinterpret_cast<Recorder*>(instance);
  auto* header = reinterpret_cast<MIDIHDR*>(param);
  r->seen.push_back(
      {message, header ? header->dwUser : ~DWORD_PTR{0}, header ? header->dwOffset : 0, r->frames});
}

// Stream events written as a player writes them.
class EventBuffer {
 public:
  // The header points into bytes, which is initialised before the constructor body runs.
  // dwBytesRecorded starts at 0 from header's value-initialisation.
  explicit EventBuffer(DWORD_PTR user) {
    header.dwUser = user;
    header.lpData = reinterpret_cast<LPSTR>(bytes.data());
    header.dwBufferLength = bytes.size();
  }
  // Each record is a delta, a stream ID of 0, the event word, then any parameter bytes, padded to
  // a 4-byte multiple. A record without parameters is therefore 12 bytes. Callers must keep the
  // total within the 1024 bytes of bytes.
  void Add(DWORD delta, DWORD event, const std::vector<uint8_t>& parms = {}) {
    Bytes b;
    b.le32(delta).le32(0).le32(event).raw(parms);
    while (b.data.size() % 4) b.u8(0);
    std::memcpy(bytes.data() + header.dwBytesRecorded, b.data.data(), b.data.size());
    header.dwBytesRecorded += b.data.size();
  }
  std::vector<uint8_t> bytes = std::vector<uint8_t>(1024);
  MIDIHDR header{};
};

class MidiStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UINT device = MIDI_MAPPER;
    ASSERT_EQ(midiStreamOpen(&stream_, &device, 1, reinterpret_cast<DWORD_PTR>(&Record),
                             reinterpret_cast<DWORD_PTR>(&rec_), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    // The fields are the struct size and the time division of 96 ticks per quarter note.
    MIDIPROPTIMEDIV div{sizeof div, 96};
    ASSERT_EQ(midiStreamProperty(stream_, reinterpret_cast<LPBYTE>(&div), MIDIPROP_SET | MIDIPROP_TIMEDIV),
              MMSYSERR_NOERROR);
  }
  void TearDown() override {
    // The reset returns every queued buffer first. Without it, the close would fail with
    // MIDIERR_STILLPLAYING if a test left buffers queued.
    midiOutReset(Out());
    EXPECT_EQ(midiStreamClose(stream_), MMSYSERR_NOERROR);
  }
  HMIDIOUT Out() { return reinterpret_cast<HMIDIOUT>(stream_); }
  void Queue(EventBuffer& b) {
    ASSERT_EQ(midiOutPrepareHeader(Out(), &b.header, sizeof b.header), MMSYSERR_NOERROR);
    ASSERT_EQ(midiStreamOut(stream_, &b.header, sizeof b.header), MMSYSERR_NOERROR);
  }

  // Buffers outlive the stream: the reset in TearDown hands them back.
  EventBuffer a{0}, b{1};
  HMIDISTRM stream_ = nullptr;
  Recorder rec_;
};

// 96 ticks per quarter at 500000 us: 250 samples per tick at 48 kHz.
TEST_F(MidiStreamTest, CallbacksArriveInOrderWithOffsetsAtTheirTimes) {
  a.Add(0, 0x00704090);                                      // note on
  a.Add(96, MEVT_F_CALLBACK | 0x00004080);                   // note off, 24000 samples later
  b.Add(48, MEVT_F_CALLBACK | (MEVT_TEMPO << 24) | 250000);  // +12000, tempo doubles
  b.Add(96, MEVT_F_CALLBACK | (MEVT_NOP << 24));             // +96 ticks at 125 samples
  Queue(a);
  Queue(b);
  EXPECT_TRUE(a.header.dwFlags & MHDR_INQUEUE);
  // Rendering 48000 frames before the restart must produce only the open callback, showing that no
  // event played while the stream waited.
  rec_.RenderFrames(48000);  // a new stream waits for Restart
  ASSERT_EQ(rec_.seen.size(), 1u);
  EXPECT_EQ(rec_.seen[0].message, static_cast<UINT>(MOM_OPEN));
  rec_.seen.clear();
  // The count restarts at zero so the expected frames below are measured from the restart.
  rec_.frames = 0;
  ASSERT_EQ(midiStreamRestart(stream_), MMSYSERR_NOERROR);
  rec_.RenderFrames(60000);
  // Worked from the comments above. a's second record starts at byte 12 and falls at 96 × 250 =
  // 24000, where a is also done. b's first record sits at offset 0, 12000 frames later, at 36000.
  // The tempo event halves the tick to 125 samples, so b's second record (offset 12) follows 96 ×
  // 125 = 12000 frames later, at 48000.
  const std::vector<Seen> want = {
      {MOM_POSITIONCB, 0, 12, 24000}, {MOM_DONE, 0, 12, 24000}, {MOM_POSITIONCB, 1, 0, 36000},
      {MOM_POSITIONCB, 1, 12, 48000}, {MOM_DONE, 1, 12, 48000},
  };
  ASSERT_EQ(rec_.seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(rec_.seen[i].message, want[i].message) << i;
    EXPECT_EQ(rec_.seen[i].user, want[i].user) << i;
    EXPECT_EQ(rec_.seen[i].offset, want[i].offset) << i;
    EXPECT_EQ(rec_.seen[i].frames, want[i].frames) << i;
  }
  EXPECT_EQ(a.header.dwFlags & (MHDR_INQUEUE | MHDR_DONE), static_cast<DWORD>(MHDR_DONE));
}

TEST_F(MidiStreamTest, StopHandsBackQueuedBuffersAndPauseHoldsTime) {
  a.Add(96, MEVT_F_CALLBACK | (MEVT_NOP << 24));
  b.Add(96, MEVT_F_CALLBACK | (MEVT_NOP << 24));
  Queue(a);
  Queue(b);
  midiStreamRestart(stream_);
  // 12000 frames is 48 ticks, half way to a's callback at 96 ticks.
  rec_.RenderFrames(12000);
  midiStreamPause(stream_);
  rec_.RenderFrames(48000);  // paused: no time passes
  midiStreamRestart(stream_);
  // Stream time reaches 96 ticks here. Counting the paused span, the recorder's total is 12000 +
  // 48000 + 12000 = 72000 frames.
  rec_.RenderFrames(12000);
  // The three entries are the open callback, which was not cleared, and then a's position callback
  // and a's done callback. b is still queued, with its callback 96 ticks ahead.
  ASSERT_EQ(rec_.seen.size(), 3u);
  EXPECT_EQ(rec_.seen[1].message, static_cast<UINT>(MOM_POSITIONCB));
  EXPECT_EQ(rec_.seen[1].frames, 72000);
  EXPECT_EQ(rec_.seen[2].message, static_cast<UINT>(MOM_DONE));
  EXPECT_EQ(midiOutUnprepareHeader(Out(), &b.header, sizeof b.header),
            static_cast<MMRESULT>(MIDIERR_STILLPLAYING));
  // With b still queued, the close is refused.
  EXPECT_EQ(midiStreamClose(stream_), static_cast<MMRESULT>(MIDIERR_STILLPLAYING));
  rec_.seen.clear();
  // The stop returns b at once without any rendering, so it can be unprepared.
  ASSERT_EQ(midiStreamStop(stream_), MMSYSERR_NOERROR);
  ASSERT_EQ(rec_.seen.size(), 1u);  // handed back at once
  EXPECT_EQ(rec_.seen[0].message, static_cast<UINT>(MOM_DONE));
  EXPECT_EQ(rec_.seen[0].user, 1u);
  EXPECT_EQ(b.header.dwFlags & (MHDR_INQUEUE | MHDR_DONE), static_cast<DWORD>(MHDR_DONE));
  EXPECT_EQ(midiOutUnprepareHeader(Out(), &b.header, sizeof b.header), MMSYSERR_NOERROR);
}

// A 0xFF status (a meta event in files, a reset on the wire) must not reach
// the synthesiser: taken as a reset, it would cut the note sounding across it.
TEST_F(MidiStreamTest, NotesSoundAndMetaStatusIsNotPassedOn) {
  a.Add(0, 0x0000FF);
  a.Add(0, 0x00704090);
  // 48 ticks × 250 = 12000 frames. The note-off falls at tick 192, which is frame 48000.
  a.Add(48, 0x0000FF);  // frame 12000, while the note sounds
  a.Add(144, 0x00004080);
  Queue(a);
  midiStreamRestart(stream_);
  const double before = Rms(Render(12000));
  Render(9600);  // a cut note has faded to a twentieth by now, a held one to half
  // This measures frames 21600 to 26400, while the note is still held until frame 48000.
  const double after = Rms(Render(4800));
  EXPECT_GT(before, 0.005);
  EXPECT_LT(before, 0.5);
  EXPECT_GT(after, before / 5) << "the note was cut";
}

BOOL PostRecord(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
std::vector<std::tuple<DWORD, UINT, WPARAM, LPARAM>> g_posted;
BOOL PostRecord(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
  g_posted.emplace_back(thread, message, wParam, lParam);
  return TRUE;
}

TEST(MidiStreamThreadTest, DoneIsPostedToTheCallbackThread) {
  g_posted.clear();
  // Only the thread poster is installed. The window poster stays null, since this stream posts
  // only to a thread.
  SetAudioMessagePosters(&PostRecord, nullptr);
  HMIDISTRM stream = nullptr;
  UINT device = MIDI_MAPPER;
  // PostRecord only records the thread ID, so any value serves; the test checks that every post
  // carries it.
  ASSERT_EQ(midiStreamOpen(&stream, &device, 1, 4242, 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
  EventBuffer a(7);
  a.Add(0, MEVT_F_CALLBACK | (MEVT_NOP << 24));
  auto out = reinterpret_cast<HMIDIOUT>(stream);
  midiOutPrepareHeader(out, &a.header, sizeof a.header);
  midiStreamOut(stream, &a.header, sizeof a.header);
  midiStreamRestart(stream);
  Render(480);
  // The close happens while the poster is still installed, so MM_MOM_CLOSE is recorded too.
  midiStreamClose(stream);
  SetAudioMessagePosters(nullptr, nullptr);
  std::vector<UINT> messages;
  for (auto& [thread, message, wParam, lParam] : g_posted) {
    EXPECT_EQ(thread, 4242u);
    EXPECT_EQ(wParam, reinterpret_cast<WPARAM>(stream));
    messages.push_back(message);
    if (message == MM_MOM_DONE) {
      EXPECT_EQ(lParam, reinterpret_cast<LPARAM>(&a.header));
    }
  }
  EXPECT_EQ(messages, (std::vector<UINT>{MM_MOM_OPEN, MM_MOM_POSITIONCB, MM_MOM_DONE, MM_MOM_CLOSE}));
}

}  // namespace
