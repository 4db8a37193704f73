// Byte builders and small generated media files for the audio tests: WAV
// and Standard MIDI files written by hand, Ogg Vorbis made with libvorbisenc,
// and level measurements over rendered spans.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "tests/support/temp_folder.h"

namespace audio_test {

class Bytes {
 public:
  Bytes& u8(uint32_t v) {
    data.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& le16(uint32_t v) { return u8(v).u8(v >> 8); }
  Bytes& le32(uint32_t v) { return le16(v).le16(v >> 16); }
  Bytes& be16(uint32_t v) { return u8(v >> 8).u8(v); }
  Bytes& be32(uint32_t v) { return be16(v >> 16).be16(v); }
  Bytes& text(const char* s) {
    while (*s) u8(static_cast<uint8_t>(*s++));
    return *this;
  }
  Bytes& raw(const std::vector<uint8_t>& b) {
    data.insert(data.end(), b.begin(), b.end());
    return *this;
  }
  // A variable-length quantity as in MIDI files.
  Bytes& var(uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = 0x80 | (v & 0x7F);
    while (n) u8(tmp[--n]);
    return *this;
  }
  std::vector<uint8_t> data;
};

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// A RIFF WAVE file (PCM) around the given samples.
inline std::vector<uint8_t> WavBytes(int rate, int bits, int channels, const std::vector<uint8_t>& samples,
                                     uint16_t formatTag = 1) {
  const int align = channels * bits / 8;
  Bytes b;
  b.text("RIFF").le32(4 + 8 + 16 + 8 + samples.size()).text("WAVE");
  b.text("fmt ").le32(16).le16(formatTag).le16(channels).le32(rate).le32(rate * align).le16(align).le16(bits);
  b.text("data").le32(samples.size()).raw(samples);
  return b.data;
}

// A square wave of the given amplitude (0..1) as 16-bit samples.
inline std::vector<uint8_t> Square16(int frames, int channels, double amplitude, int period = 50) {
  Bytes b;
  for (int i = 0; i < frames; ++i) {
    const int16_t v = static_cast<int16_t>(((i / (period / 2)) % 2 ? -1 : 1) * amplitude * 32767);
    for (int c = 0; c < channels; ++c) b.le16(static_cast<uint16_t>(v));
  }
  return b.data;
}

// One MIDI track chunk from its event bytes (an end-of-track is added
// unless the events end with one).
inline std::vector<uint8_t> Track(const std::vector<uint8_t>& events, bool addEnd = true) {
  Bytes body;
  body.raw(events);
  if (addEnd) body.u8(0).u8(0xFF).u8(0x2F).u8(0);
  Bytes b;
  b.text("MTrk").be32(body.data.size()).raw(body.data);
  return b.data;
}

inline std::vector<uint8_t> Smf(int format, int division, const std::vector<std::vector<uint8_t>>& tracks) {
  Bytes b;
  b.text("MThd").be32(6).be16(format).be16(tracks.size()).be16(division);
  for (const auto& t : tracks) b.raw(t);
  return b.data;
}

// A single note held for `ticks` at the given division.
inline std::vector<uint8_t> NoteSmf(int division, int ticks, int program = 0) {
  Bytes e;
  e.var(0).u8(0xC0).u8(program).var(0).u8(0x90).u8(60).u8(110).var(ticks).u8(0x80).u8(60).u8(0);
  return Smf(0, division, {Track(e.data)});
}

// An Ogg Vorbis file of a sine tone (mono or stereo).
inline std::vector<uint8_t> OggSine(int rate, int channels, double seconds, double amplitude,
                                    double hz = 440) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, channels, rate, 0.4f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::vector<uint8_t> out;
  auto emit = [&out](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet h, hc, hcode;
  vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
  ogg_stream_packetin(&os, &h);
  ogg_stream_packetin(&os, &hc);
  ogg_stream_packetin(&os, &hcode);
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) emit(page);
  const int total = static_cast<int>(seconds * rate);
  int done = 0;
  bool eos = false;
  while (!eos) {
    const int n = std::min(1024, total - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i) {
        const float v = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * (done + i) / rate));
        for (int c = 0; c < channels; ++c) buf[c][i] = v;
      }
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet p;
      while (vorbis_bitrate_flushpacket(&vd, &p)) {
        ogg_stream_packetin(&os, &p);
        while (ogg_stream_pageout(&os, &page)) {
          emit(page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// A soundfont that cannot be read yet: CV_SOUNDFONT names a pipe no one
// writes to while this lives. Release() lets every reader of the pipe go
// (with an empty file) until `done` turns true, and counts them; -1 when
// `done` did not turn true within the limit, which only bounds a hang.
class UnreadableSoundfont {
 public:
  explicit UnreadableSoundfont(const std::string& fifo) : fifo_(fifo) {
    made_ = mkfifo(fifo_.c_str(), 0600) == 0;
    const char* old = std::getenv("CV_SOUNDFONT");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("CV_SOUNDFONT", fifo_.c_str(), 1);
  }
  ~UnreadableSoundfont() {
    if (had_) {
      setenv("CV_SOUNDFONT", old_.c_str(), 1);
    } else {
      unsetenv("CV_SOUNDFONT");
    }
  }
  bool made() const { return made_; }
  int Release(const std::atomic<bool>& done) const {
    const double limit = Seconds() + 20;
    int readers = 0;
    while (!done.load() && Seconds() < limit) {
      const int fd = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        close(fd);
        ++readers;
      }
      usleep(1000);
    }
    return done.load() ? readers : -1;
  }
  static double Seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }
  // Waits for a flag set by another thread, within the limit.
  static bool WaitFor(const std::atomic<bool>& flag) {
    const double limit = Seconds() + 20;
    while (!flag.load()) {
      if (Seconds() > limit) return false;
      usleep(1000);
    }
    return true;
  }

 private:
  std::string fifo_;
  bool made_ = false;
  bool had_ = false;
  std::string old_;
};

// Renders a span from the null sink.
inline std::vector<float> Render(int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  RenderAudioSpan(out.data(), frames);
  return out;
}

inline double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

inline double Peak(const std::vector<float>& s) {
  double peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(static_cast<double>(v)));
  return peak;
}

}  // namespace audio_test
