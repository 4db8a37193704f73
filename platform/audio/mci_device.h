// An open MCI device: "waveaudio" (a WAV file on a PCM voice) or
// "sequencer" (a MIDI file on its own synthesiser). Positions are in
// milliseconds; a play with notify posts MM_MCINOTIFY to its window.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/mmsystem.h"

class MciDevice {
 public:
  virtual ~MciDevice() = default;
  // Opens by type and file; null with the MCI error in `error`.
  static std::unique_ptr<MciDevice> Open(MCIDEVICEID id, const std::string& type, const char* file,
                                         MCIERROR& error);

  // from < 0: from the current position. notify: window or null.
  virtual MCIERROR Play(LONG from, HWND notify) = 0;
  virtual MCIERROR Pause() = 0;
  virtual MCIERROR Stop() = 0;
  virtual MCIERROR Seek(LONG to) = 0;  // to < 0: the end
  virtual DWORD Mode() const = 0;
  virtual DWORD LengthMs() const = 0;
  virtual DWORD PositionMs() const = 0;
};
