// The midiStream* and midiOut* entry points over MidiStream.
#include "platform/audio/audio_output.h"
#include "platform/audio/midi_stream.h"
#include "platform/audio/mixer.h"
#include "platform/audio/mmsystem.h"
#include "platform/audio/synth.h"

namespace {

// A handle that is unknown or closed gives null, which every entry point below turns into
// MMSYSERR_INVALHANDLE.
std::shared_ptr<MidiStream> Stream(const void* handle) { return MidiStream::FromHandle(handle); }

}  // namespace

MMRESULT midiStreamOpen(LPHMIDISTRM handle, UINT* device, DWORD count, DWORD_PTR callback, DWORD_PTR instance,
                        DWORD flags) {
  // The handle is cleared before any check, so every failure after this point leaves it null.
  if (handle == nullptr) return MMSYSERR_INVALPARAM;
  *handle = nullptr;
  // Only device 0 or the MIDI mapper is accepted; a null device pointer is also accepted.
  if (device != nullptr && *device != MIDI_MAPPER && *device != 0) return MMSYSERR_BADDEVICEID;
  if (count != 1) return MMSYSERR_INVALPARAM;
  const DWORD type = flags & CALLBACK_TYPEMASK;
  if (type != CALLBACK_NULL && type != CALLBACK_THREAD && type != CALLBACK_WINDOW &&
      type != CALLBACK_FUNCTION)
    return MMSYSERR_INVALFLAG;
  EnsureAudioOutput();
  // Without a synthesiser the stream still keeps time and hands buffers
  // back, silently.
  auto stream = std::make_shared<MidiStream>(Synth::Create(), callback, instance, flags);
  // The stream is registered and mixing before its handle is published. MOM_OPEN goes out only
  // after *handle is set, so a callback can already use the handle.
  MidiStream::Register(stream);
  GetAudioMixer().Add(stream);
  *handle = stream->Handle();
  stream->NotifyOpen();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamClose(HMIDISTRM handle) {
  auto stream = Stream(handle);
  return stream ? stream->Close() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiStreamProperty(HMIDISTRM handle, LPBYTE data, DWORD property) {
  auto stream = Stream(handle);
  return stream ? stream->Property(data, property) : MMSYSERR_INVALHANDLE;
}

MMRESULT midiStreamOut(HMIDISTRM handle, LPMIDIHDR header, UINT size) {
  auto stream = Stream(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (size < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  return stream->Out(header);
}

MMRESULT midiStreamRestart(HMIDISTRM handle) {
  auto stream = Stream(handle);
  return stream ? stream->Restart() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiStreamPause(HMIDISTRM handle) {
  auto stream = Stream(handle);
  return stream ? stream->Pause() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiStreamStop(HMIDISTRM handle) {
  auto stream = Stream(handle);
  return stream ? stream->Stop() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutPrepareHeader(HMIDIOUT out, LPMIDIHDR header, UINT size) {
  if (!Stream(out)) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(MIDIHDR) || header->lpData == nullptr || header->dwBufferLength == 0)
    return MMSYSERR_INVALPARAM;
  // A reused header starts again without MHDR_DONE.
  header->dwFlags = (header->dwFlags | MHDR_PREPARED) & ~MHDR_DONE;
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT out, LPMIDIHDR header, UINT size) {
  if (!Stream(out)) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  // A header stays prepared while it is queued, until the stream hands it back.
  if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  header->dwFlags &= ~MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutReset(HMIDIOUT out) {
  auto stream = Stream(out);
  // Reset is the same as Stop: queued buffers come back with MOM_DONE and the timeline rewinds.
  return stream ? stream->Stop() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutShortMsg(HMIDIOUT out, DWORD message) {
  auto stream = Stream(out);
  // Short messages reach the synthesiser at once, whether the stream is running or paused.
  return stream ? stream->ShortMessage(message) : MMSYSERR_INVALHANDLE;
}
