// mciSendCommandA and mciGetErrorStringA over the open MciDevices.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/audio/mci_device.h"
#include "platform/audio/mmsystem.h"
#include "platform/core/cp932.h"

namespace {

// Open devices by id. Ids start at 1 and only increase, so a closed id is not handed out again.
// The recursive mutex lets a thread that already holds it lock it again without deadlock.
struct MciTable {
  std::recursive_mutex mutex;
  std::map<MCIDEVICEID, std::unique_ptr<MciDevice>> devices;
  MCIDEVICEID next = 1;
};

MciTable& Table() {
  static auto* table = new MciTable;
  return *table;
}

MCIERROR OpenDevice(DWORD_PTR flags, MCI_OPEN_PARMSA* parms) {
  if (parms == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  // Cleared first so a failed open leaves no stale id behind.
  parms->wDeviceID = 0;
  if (!(flags & MCI_OPEN_TYPE) || parms->lpstrDeviceType == nullptr) return MCIERR_MISSING_PARAMETER;
  if (!(flags & MCI_OPEN_ELEMENT) || parms->lpstrElementName == nullptr) return MCIERR_MISSING_PARAMETER;
  MciTable& t = Table();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  MCIERROR error = 0;
  // The device is opened with t.next as its id before the counter moves, and a failed open leaves
  // next unchanged, so ids stay consecutive over successful opens.
  auto device = MciDevice::Open(t.next, parms->lpstrDeviceType, parms->lpstrElementName, error);
  if (!device) return error;
  parms->wDeviceID = t.next++;
  t.devices[parms->wDeviceID] = std::move(device);
  return 0;
}

template <typename T>
T* Parms(DWORD_PTR param) {
  return reinterpret_cast<T*>(param);
}

MCIERROR Command(MciDevice& device, UINT message, DWORD_PTR flags, DWORD_PTR param) {
  switch (message) {
    case MCI_PLAY: {
      auto* p = Parms<MCI_PLAY_PARMS>(param);
      // A null block is an error only when a flag needs a field from it.
      if (p == nullptr && (flags & (MCI_FROM | MCI_NOTIFY))) return MCIERR_NULL_PARAMETER_BLOCK;
      // -1 means play from the current position, the same value MCI_RESUME passes.
      const LONG from = (flags & MCI_FROM) ? static_cast<LONG>(p->dwFrom) : -1;
      HWND notify = (flags & MCI_NOTIFY) ? reinterpret_cast<HWND>(p->dwCallback) : nullptr;
      return device.Play(from, notify);
    }
    case MCI_PAUSE:
      return device.Pause();
    case MCI_STOP:
      return device.Stop();
    case MCI_RESUME:
      return device.Play(-1, nullptr);
    case MCI_SEEK: {
      auto* p = Parms<MCI_SEEK_PARMS>(param);
      // To-start is checked before to-end, which is checked before MCI_TO; the end is passed as
      // -1.
      if (flags & MCI_SEEK_TO_START) return device.Seek(0);
      if (flags & MCI_SEEK_TO_END) return device.Seek(-1);
      if ((flags & MCI_TO) && p != nullptr) return device.Seek(static_cast<LONG>(p->dwTo));
      return MCIERR_MISSING_PARAMETER;
    }
    case MCI_STATUS: {
      auto* p = Parms<MCI_STATUS_PARMS>(param);
      if (p == nullptr || !(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
      // Only mode, length and position are answered, each through dwReturn.
      if (p->dwItem == MCI_STATUS_MODE)
        p->dwReturn = device.Mode();
      else if (p->dwItem == MCI_STATUS_LENGTH)
        p->dwReturn = device.LengthMs();
      else if (p->dwItem == MCI_STATUS_POSITION)
        p->dwReturn = device.PositionMs();
      else
        return MCIERR_UNSUPPORTED_FUNCTION;
      return 0;
    }
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

// The longest prefix of at most `room` bytes that does not end inside a
// double-byte character.
size_t FittingLength(const char* text, size_t room) {
  size_t n = 0;
  while (text[n] != '\0') {
    // A lead byte counts as two bytes together with its trail byte, but a lead byte just before
    // the terminator counts as one. Example with room 5 and three double-byte characters: n goes
    // 0, 2, 4, then 6 would exceed 5, so 4 is returned.
    const size_t step = _ismbblead(static_cast<unsigned char>(text[n])) && text[n + 1] != '\0' ? 2 : 1;
    if (n + step > room) break;
    n += step;
  }
  return n;
}

}  // namespace

MCIERROR mciSendCommandA(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR param) {
  if (message == MCI_OPEN) return OpenDevice(flags, Parms<MCI_OPEN_PARMSA>(param));
  MciTable& t = Table();
  std::unique_ptr<MciDevice> closing;
  {
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    auto it = t.devices.find(id);
    if (it == t.devices.end()) return MCIERR_INVALID_DEVICE_ID;
    // Other commands run with the table lock held, so the device cannot be closed while they run.
    if (message != MCI_CLOSE) return Command(*it->second, message, flags, param);
    // Erased under the lock, so no other call can reach the device once closing has started.
    closing = std::move(it->second);
    t.devices.erase(it);
  }
  closing.reset();  // stops it and posts what it owes outside the table lock
  return 0;
}

BOOL mciGetErrorStringA(MCIERROR error, LPSTR text, UINT size) {
  static const struct {
    MCIERROR code;
    const char* text;
  } kTexts[] = {
      {MMSYSERR_ERROR, "不明なエラーが発生しました。"},
      {MMSYSERR_BADDEVICEID, "指定されたデバイス ID は範囲外です。"},
      {MMSYSERR_INVALHANDLE, "指定されたデバイス ハンドルは無効です。"},
      {MMSYSERR_NOMEM, "メモリが不足しています。"},
      {MMSYSERR_INVALFLAG, "無効なフラグが指定されました。"},
      {MMSYSERR_INVALPARAM, "無効なパラメータが指定されました。"},
      {MIDIERR_UNPREPARED, "ヘッダーが準備されていません。"},
      {MIDIERR_STILLPLAYING, "バッファはまだ再生中です。"},
      {MIDIERR_NOTREADY, "デバイスの準備ができていません。"},
      {MCIERR_INVALID_DEVICE_ID, "無効なデバイス ID です。"},
      {MCIERR_UNRECOGNIZED_COMMAND, "認識できないコマンドです。"},
      {MCIERR_HARDWARE, "デバイスを使用できません。"},
      {MCIERR_INVALID_DEVICE_NAME, "指定されたデバイスは開かれていないか、認識されません。"},
      {MCIERR_MISSING_PARAMETER, "必要なパラメータが指定されていません。"},
      {MCIERR_UNSUPPORTED_FUNCTION, "このデバイスはこの機能をサポートしていません。"},
      {MCIERR_FILE_NOT_FOUND, "指定されたファイルが見つかりません。"},
      {MCIERR_INVALID_FILE, "ファイルの形式が正しくありません。"},
      {MCIERR_NULL_PARAMETER_BLOCK, "パラメータ ブロックが指定されていません。"},
  };
  // FALSE for a null or empty buffer, or for an unknown code, in which case text is left
  // untouched.
  if (text == nullptr || size == 0) return FALSE;
  for (const auto& entry : kTexts) {
    if (entry.code != error) continue;
    // size - 1 keeps a byte for the terminator; size 1, for example, yields an empty string and
    // TRUE.
    const size_t n = FittingLength(entry.text, size - 1);
    std::memcpy(text, entry.text, n);
    text[n] = '\0';
    return TRUE;
  }
  return FALSE;
}
