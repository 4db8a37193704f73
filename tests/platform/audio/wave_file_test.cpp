/*
 * Tests LoadPcmWaveFile, ReadStoredFile and mmio chunk navigation on files written to a temporary
 * folder. The cases cover reading PCM past unknown chunks; refusing damaged, non-PCM, empty,
 * missing, FIFO and oversized files; and descending and ascending by declared chunk sizes. FIFO
 * loads run in a child process through InChild, so a blocked open shows as a negative result
 * instead of hanging the test. The oversized file is sparse, and, where AllocationWatch is
 * available, peak allocation must stay under 1 MiB.
 */
#include "platform/audio/wave_file.h"

#include <gtest/gtest.h>

#include "platform/audio/mmsystem.h"
#include "platform/audio/stored_file.h"
#include "platform/core/whole_file.h"
#include "tests/platform/audio/audio_fixtures.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/in_child.h"
#include "tests/support/sparse_file.h"

using namespace audio_test;

namespace {

TEST(WaveFileTest, ReadsPcmPastUnknownChunks) {
  TempFolder dir;
  Bytes b;
  const std::vector<uint8_t> samples = {1, 2, 3, 4, 5, 6};
  // The RIFF size counts 4 for "WAVE", 9 for the LIST header and its byte, 1 for the pad byte, 24
  // for fmt (8 + 16) and 14 for data (8 + 6).
  b.text("RIFF").le32(4 + 9 + 1 + 24 + 14).text("WAVE");
  // The LIST chunk declares 1 byte, so the reader must skip a pad byte to find fmt at an even
  // offset.
  b.text("LIST").le32(1).u8(0).u8(0);  // odd size: padded
  // These are the standard WAVE fmt fields: format 1 (PCM), 1 channel, 8000 Hz, 16000 bytes per
  // second, block align 2 and 16 bits.
  b.text("fmt ").le32(16).le16(1).le16(1).le32(8000).le32(16000).le16(2).le16(16);
  b.text("data").le32(6).raw(samples);
  ASSERT_TRUE(WriteFile(dir.File("a.wav"), b.data));
  PcmFormat format;
  std::vector<uint8_t> got;
  ASSERT_TRUE(LoadPcmWaveFile(dir.File("a.wav").c_str(), format, got));
  EXPECT_EQ(format.rate, 8000);
  EXPECT_EQ(format.bits, 16);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(got, samples);
}

TEST(WaveFileTest, RefusesDamagedAndNonPcmFiles) {
  TempFolder dir;
  auto good = WavBytes(8000, 8, 1, std::vector<uint8_t>(100, 0x80));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"adpcm", WavBytes(8000, 4, 1, std::vector<uint8_t>(100, 0), 2)},
      {"truncated_data", std::vector<uint8_t>(good.begin(), good.end() - 10)},
      {"not_riff", std::vector<uint8_t>(good.begin() + 4, good.end())},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFile(dir.File(c.name), c.bytes));
    PcmFormat format;
    std::vector<uint8_t> got;
    EXPECT_FALSE(LoadPcmWaveFile(dir.File(c.name).c_str(), format, got)) << c.name;
  }
  PcmFormat format;
  std::vector<uint8_t> got;
  EXPECT_FALSE(LoadPcmWaveFile(dir.File("missing.wav").c_str(), format, got));
}

// A sound that is a FIFO, or a link to one, is refused at once: the load
// never waits for a writer.
TEST(WaveFileTest, AFifoIsRefusedWithoutWaiting) {
  TempFolder dir;
  // No writer ever opens this FIFO, so a plain read open of it would block.
  ASSERT_EQ(mkfifo(dir.File("pipe.wav").c_str(), 0666), 0);
  ASSERT_EQ(symlink("pipe.wav", dir.File("link.wav").c_str()), 0);
  for (const char* name : {"pipe.wav", "link.wav"}) {
    SCOPED_TRACE(name);
    const std::string file = dir.File(name);
    const int refused = InChild([&file] {
      PcmFormat format;
      std::vector<uint8_t> got;
      return LoadPcmWaveFile(file.c_str(), format, got) ? 1 : 0;
    });
    EXPECT_EQ(refused, 0) << (refused < 0 ? "the load waited" : "not refused");
  }
}

// A sound file larger than any (a WAV, Ogg or MIDI file past 1 GiB, here
// sparse) is refused as an unreadable one, before any of it is read: the
// stored-file read every player and preview goes through, and the wave
// load and the mmio open on it.
TEST(WaveFileTest, ASoundPastItsBoundIsRefusedUnread) {
  TempFolder dir;
  // The file is sparse and one byte past the bound, so it takes no real disk space, yet its size
  // alone must cause the refusal.
  ASSERT_TRUE(MakeSparseFile(dir.File("huge.wav"), whole_file::kSoundBytes + 1));
  const std::string file = dir.File("huge.wav");
  AllocationWatch watch;
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(ReadStoredFile(file.c_str(), bytes));
  PcmFormat format;
  EXPECT_FALSE(LoadPcmWaveFile(file.c_str(), format, bytes));
  MMIOINFO info{};
  // mmioOpenA takes a non-const name. On failure, the reason is reported in info.wErrorRet.
  EXPECT_EQ(mmioOpenA(const_cast<char*>(file.c_str()), &info, MMIO_READ), nullptr);
  EXPECT_EQ(info.wErrorRet, MMIOERR_CANNOTOPEN);
  if (AllocationWatch::Available()) {
    EXPECT_LT(watch.PeakBytes(), 1 << 20);
  }
}

TEST(WaveFileTest, DescendAndAscendFollowDeclaredLengths) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("b.wav"), WavBytes(8000, 8, 1, {0x80, 0x81})));
  std::string name = dir.File("b.wav");
  HMMIO h = mmioOpenA(name.data(), nullptr, MMIO_READ);
  ASSERT_NE(h, nullptr);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  // RIFF data begins after the 8-byte chunk ID and size.
  EXPECT_EQ(riff.dwDataOffset, 8u);
  MMCKINFO ck{};
  ck.ckid = mmioFOURCC('d', 'a', 't', 'a');
  ASSERT_EQ(mmioDescend(h, &ck, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  EXPECT_EQ(ck.cksize, 2u);
  char data[4] = {};
  // Asking for 4 bytes returns 2, the declared data size.
  EXPECT_EQ(mmioRead(h, data, 4), 2);
  // The ascend leaves the data chunk, so the next descend searches the rest of the RIFF chunk.
  EXPECT_EQ(mmioAscend(h, &ck, 0), MMSYSERR_NOERROR);
  MMCKINFO none{};
  none.ckid = mmioFOURCC('f', 'a', 'c', 't');
  EXPECT_EQ(mmioDescend(h, &none, &riff, MMIO_FINDCHUNK), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
  EXPECT_EQ(mmioClose(h, 0), MMSYSERR_NOERROR);
  // After the close, the handle is rejected with -1.
  EXPECT_EQ(mmioRead(h, data, 1), -1);  // the handle is dead
}

}  // namespace
