/*
 * Reads a PCM WAV file through the mmio functions: LoadPcmWaveFile opens the path, ReadChunks
 * walks the WAVE RIFF form to its fmt chunk and then its data chunk, and the handle is closed
 * whatever ReadChunks returns.
 */
#include "platform/audio/wave_file.h"

#include <cstdio>
#include <string>

#include "platform/audio/mmsystem.h"

namespace {

// format is filled before it is validated, so a false return may leave partial values in it;
// samples is resized only after the data size has been checked.
bool ReadChunks(HMMIO h, PcmFormat& format, std::vector<uint8_t>& samples) {
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  if (mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) return false;
  MMCKINFO fmt{};
  fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
  if (mmioDescend(h, &fmt, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR || fmt.cksize < 16) return false;
  PCMWAVEFORMAT pcm{};
  if (mmioRead(h, reinterpret_cast<HPSTR>(&pcm), sizeof pcm) != static_cast<LONG>(sizeof pcm)) return false;
  if (pcm.wFormatTag != WAVE_FORMAT_PCM) return false;
  format.rate = static_cast<int>(pcm.nSamplesPerSec);
  format.bits = pcm.wBitsPerSample;
  format.channels = pcm.nChannels;
  if (!format.Valid()) return false;
  // Ascending out of fmt leaves the file after that chunk, so the search for data starts there,
  // still within the RIFF.
  mmioAscend(h, &fmt, 0);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(h, &data, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return false;
  // The declared data size must fit in the bytes left in the file, so a damaged header fails here
  // instead of sizing the buffer to its claim.
  const LONG here = mmioSeek(h, 0, SEEK_CUR);
  const LONG end = mmioSeek(h, 0, SEEK_END);
  mmioSeek(h, here, SEEK_SET);
  if (here < 0 || end < here || data.cksize > static_cast<DWORD>(end - here)) return false;
  samples.resize(data.cksize);
  return mmioRead(h, reinterpret_cast<HPSTR>(samples.data()), static_cast<LONG>(data.cksize)) ==
         static_cast<LONG>(data.cksize);
}

}  // namespace

bool LoadPcmWaveFile(const char* path, PcmFormat& format, std::vector<uint8_t>& samples) {
  std::string name = path != nullptr ? path : "";
  HMMIO h = mmioOpenA(name.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (h == nullptr) return false;
  const bool ok = ReadChunks(h, format, samples);
  mmioClose(h, 0);
  return ok;
}
