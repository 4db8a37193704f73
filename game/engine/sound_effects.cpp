/*
 * Loads PCM WAV files through the mmio API into static DirectSound buffers. Each slot holds one
 * sound, and its extra copies are duplicates of the first buffer, played in turn so a sound can
 * overlap itself. InitGameSounds sizes g_SoundSlots and g_SoundNames, names them from the system
 * sounds and then the database sounds, starts DirectSound with DS_Init and loads every slot.
 * Without a DirectSound object, the loaders return true without making buffers and DSPlayNext
 * plays nothing. g_SoundNames is emptied on a framework-level process reset.
 */
#include "game/engine/sound_effects.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "datamodel/database.h"
#include "datamodel/option.h"
#include "datamodel/system.h"
#include "game/engine/input.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

VECTOR_CLASS<SoundName> g_SoundNames;

namespace {

// Attenuation in hundredths of a decibel for each volume step. Step 0 gives -10000 and step 10
// gives 0; step 5, for example, gives -500, which is -5 dB.
constexpr LONG kVolumeTable[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
constexpr DWORD kDescSize = 36;

// The next-copy index of any slot moves under this lock: several threads
// play sounds.
std::mutex g_nextLock;

void CopyName(char (&to)[260], const char* from) {
  // strncpy does not terminate a string it truncates, so the last byte is set explicitly. Names
  // longer than 259 characters are cut.
  std::strncpy(to, from, sizeof to - 1);
  to[sizeof to - 1] = '\0';
}

// Reads the "fmt " chunk; false with the report line when it is not PCM.
bool ReadFormat(HMMIO file, const char* name, WAVEFORMATEX* format) {
  MMCKINFO chunk{};
  chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
  if (mmioDescend(file, &chunk, nullptr, MMIO_FINDCHUNK) != 0) return false;
  *format = WAVEFORMATEX{};
  // A fmt chunk larger than WAVEFORMATEX is rejected before any read, so the read cannot run past
  // *format. A short read is rejected as well.
  if (chunk.cksize > sizeof(WAVEFORMATEX) ||
      mmioRead(file, reinterpret_cast<HPSTR>(format), static_cast<LONG>(chunk.cksize)) !=
          static_cast<LONG>(chunk.cksize)) {
    LogPrintf(
        "%s "
        "の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再"
        "生できます。",
        name);
    return false;
  }
  if (format->wFormatTag != WAVE_FORMAT_PCM) {
    LogPrintf("%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。",
              name);
    return false;
  }
  // Ascending moves the file position past the fmt chunk, so the data search that follows starts
  // after it.
  return mmioAscend(file, &chunk, 0) == 0;
}

bool ReadWave(HMMIO file, const char* name, WAVEFORMATEX* format, std::vector<BYTE>* samples) {
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != 0) {
    LogPrintf("%s の読み込みに失敗しました…\n不正なファイルです。", name);
    return false;
  }
  if (!ReadFormat(file, name, format)) return false;
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  // The data chunk is searched only within the WAVE RIFF chunk found above.
  if (mmioDescend(file, &data, &riff, MMIO_FINDCHUNK) != 0) return false;
  // The vector is sized to the chunk; a read shorter than the chunk makes the whole load fail.
  samples->assign(data.cksize, 0);
  LONG size = static_cast<LONG>(data.cksize);
  return mmioRead(file, reinterpret_cast<HPSTR>(samples->data()), size) == size;
}

const ProcessResetPart kResetSoundNames(RESET_FRAMEWORK, [] { g_SoundNames.clear(); });

}  // namespace

LONG VolumeToAttenuation(int step) { return kVolumeTable[std::clamp(step, 0, 10)]; }

bool DS_Init(HWND window, int samplesPerSec, int bitsPerSample, int channels) {
  if (FAILED(DirectSoundCreate(nullptr, &g_lpDirectSound, nullptr))) {
    // A null g_lpDirectSound is what makes DSCreateBufferFromFile, DSLoadSound and DSPlayNext do
    // nothing.
    g_lpDirectSound = nullptr;
    EcLogWrite("DIRECTSOUNDCREATE_ERR!");
    return false;
  }
  if (FAILED(g_lpDirectSound->SetCooperativeLevel(window, DSSCL_PRIORITY))) {
    EcLogWrite("SETCOOPERATIVELEVEL_ERR!");
    return false;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = kDescSize;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  if (FAILED(g_lpDirectSound->CreateSoundBuffer(&desc, &g_lpPrimaryBuffer, nullptr))) {
    g_lpPrimaryBuffer = nullptr;
    EcLogWrite("CREATESOUNDBUFFER_ERR!");
    return false;
  }
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(samplesPerSec);
  format.wBitsPerSample = static_cast<WORD>(bitsPerSample);
  // InitGameSounds' mono 8-bit format gives a block of 1 byte, and at 22050 Hz that is 22050 bytes
  // a second.
  format.nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  g_lpPrimaryBuffer->SetFormat(&format);
  return true;
}

bool ReadWavFile(const char* file, WAVEFORMATEX* format, std::vector<BYTE>* samples) {
  HMMIO handle = mmioOpenA(const_cast<LPSTR>(file), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (!handle) return false;
  bool ok = ReadWave(handle, file, format, samples);
  mmioClose(handle, 0);
  return ok;
}

bool DSCreateBufferFromFile(LPDIRECTSOUNDBUFFER* buffer, const char* file) {
  // Without DirectSound the call succeeds and leaves *buffer untouched, so missing audio does not
  // count as a load error.
  if (!g_lpDirectSound) return true;
  WAVEFORMATEX format{};
  std::vector<BYTE> samples;
  if (!ReadWavFile(file, &format, &samples)) {
    ECSP("%s読み込み失敗！", file);
    return false;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = kDescSize;
  desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                 DSBCAPS_GETCURRENTPOSITION2;
  desc.dwBufferBytes = static_cast<DWORD>(samples.size());
  desc.lpwfxFormat = &format;
  if (FAILED(g_lpDirectSound->CreateSoundBuffer(&desc, buffer, nullptr))) {
    *buffer = nullptr;
    ECSP("%s生成失敗！", file);
    return false;
  }
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  // The whole buffer is locked, and the copy is limited to the smaller of the locked size and the
  // sample count. The function returns true even when the lock fails.
  if (SUCCEEDED((*buffer)->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER))) {
    std::memcpy(p1, samples.data(), std::min<size_t>(n1, samples.size()));
    (*buffer)->Unlock(p1, n1, p2, n2);
  }
  return true;
}

bool DSLoadSound(SoundSlot& slot, const char* file, int copies, int volume) {
  // The slot's old buffers are released first, so reloading a slot does not keep the previous
  // sound.
  SoundSlot::Release(slot);
  if (!g_lpDirectSound) return true;
  // A copies value below 1 still gives one buffer.
  slot.buffers.assign(static_cast<size_t>(std::max(copies, 1)), nullptr);
  if (!DSCreateBufferFromFile(&slot.buffers[0], file)) {
    slot.buffers.clear();
    return false;
  }
  for (size_t i = 1; i < slot.buffers.size(); ++i) {
    // Each duplicate shares buffer 0's sample memory but plays independently, which lets one
    // effect overlap itself.
    if (FAILED(g_lpDirectSound->DuplicateSoundBuffer(slot.buffers[0], &slot.buffers[i]))) {
      ECSP("%sのメモリ共用バッファの生成失敗！", file);
      // Shrinking to i means Release sees only the buffers created so far.
      slot.buffers.resize(i);
      SoundSlot::Release(slot);
      return false;
    }
  }
  CopyName(slot.name, file);
  slot.next = 0;
  // A volume of 0 leaves the buffers at their creation volume. Any other value is clamped to the
  // DirectSound range.
  if (volume != 0) {
    for (LPDIRECTSOUNDBUFFER b : slot.buffers)
      b->SetVolume(std::clamp<LONG>(volume, DSBVOLUME_MIN, DSBVOLUME_MAX));
  }
  return true;
}

int DSLoadSoundList(VECTOR_CLASS<SoundSlot>* slots, VECTOR_CLASS<SoundName>* names, int volume) {
  // Only indexes that both tables have are loaded.
  size_t count = std::min(slots->size(), names->size());
  for (size_t i = 0; i < count; ++i) {
    SoundSlot& slot = (*slots)[i];
    // Slots that already hold buffers are skipped, so calling again only fills slots that are
    // empty or were released.
    if (!slot.buffers.empty()) continue;
    const SoundName& name = (*names)[i];
    // A non-zero argument overrides each record's volume. For example, step 10 maps to 0, so each
    // record's own volume is used instead.
    DSLoadSound(slot, name.name, name.copies, volume != 0 ? volume : name.volume);
  }
  return 1;
}

LONG DSSetVolume(int slot, int copy, LONG volume, int relative) {
  SoundSlot& s = SoundSlots::At(slot);
  // A copy index out of range, or a null buffer, returns 0, the same value as full volume.
  if (copy < 0 || static_cast<size_t>(copy) >= s.buffers.size() || !s.buffers[copy]) return 0;
  if (relative) {
    LONG current = 0;
    s.buffers[copy]->GetVolume(&current);
    // For example, a current volume of -500 with a relative -300 gives -800 before clamping.
    volume += current;
  }
  volume = std::clamp<LONG>(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  s.buffers[copy]->SetVolume(volume);
  return volume;
}

int DSPlayNext(int slot, DWORD flags) {
  if (!g_lpDirectSound) return 0;
  SoundSlot& s = SoundSlots::At(slot);
  std::lock_guard<std::mutex> lock(g_nextLock);
  // A next index that is out of range or points to a null buffer returns 0 without playing
  // anything.
  if (s.next < 0 || static_cast<size_t>(s.next) >= s.buffers.size() || !s.buffers[s.next]) return 0;
  LPDIRECTSOUNDBUFFER buffer = s.buffers[s.next];
  // Stopping and rewinding makes a copy that is still playing restart from its beginning.
  buffer->Stop();
  buffer->SetCurrentPosition(0);
  buffer->Play(0, 0, flags);
  // With 3 copies, next cycles 0, 1, 2, 0. The value returned is the index the following call will
  // play.
  s.next = s.next + 1 == static_cast<int>(s.buffers.size()) ? 0 : s.next + 1;
  return s.next;
}

void PlayCursorSound(const Input& input, int which, int slot) {
  // When which has both bits set and the input holds a diagonal, the slot is played twice in one
  // call.
  if ((which & 1) && (input.m_wDir & (kDirLeft | kDirRight))) DSPlayNext(slot, 0);
  if ((which & 2) && (input.m_wDir & (kDirUp | kDirDown))) DSPlayNext(slot, 0);
}

bool InitGameSounds(HWND window) {
  // 17 slots come before the database sounds; database sound index i - 17 matches
  // DatabaseSoundSlot.
  size_t count = 17 + g_Database.m_vSound.size();
  g_SoundSlots.assign(count, SoundSlot{});
  g_SoundNames.assign(count, SoundName{});
  for (size_t i = 0; i < count; ++i) {
    const std::string* file = nullptr;
    if (i < static_cast<size_t>(kSystemSoundCount) && i < g_System.m_vSoundFile.size())
      file = &g_System.m_vSoundFile[i];
    if (i >= static_cast<size_t>(kSystemSoundCount)) file = &g_Database.m_vSound[i - 17].m_strPath;
    if (file) CopyName(g_SoundNames[i].name, file->c_str());
    // Each record gets one copy, volume 0 and the flag set to 1, whether or not a file name was
    // found.
    g_SoundNames[i].copies = 1;
    g_SoundNames[i].loaded = 1;
  }
  // The primary buffer is set to 22050 Hz, 8-bit mono.
  if (!DS_Init(window, 22050, 8, 1)) {
    // No audio device: the game goes on without sound effects.
    SoundSlots::ReleaseAll();
    LogPrintf("DirectSound を初期化できませんでした。効果音なしで続けます。");
    return false;
  }
  // Slots are loaded only after DS_Init has succeeded, at the volume of the player's option step.
  DSLoadSoundList(&g_SoundSlots, &g_SoundNames, VolumeToAttenuation(g_Option.VolumeStep()));
  return true;
}
