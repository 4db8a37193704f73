/*
 * Walks events, with the holder pointer handled by SerialHolder because it is a pointer in memory
 * but a 4-byte 0 in files. Reset leaves one page, ClampRefs clamps every page and action, and a
 * process reset rebuilds g_StartEvent.
 */
#include "datamodel/event.h"

#include "platform/core/process_reset.h"

cEvent g_StartEvent;

namespace {

// The holder slot: a pointer during play, a 4-byte 0 in files.
int SerialHolder(int mode, void** field, void* const* other, HANDLE file) {
  // A read takes the stored int and throws it away, leaving null. A write or dump always stores 0.
  // Compare tests the two pointers for equality.
  int stored = 0;
  switch (mode) {
    case SERIAL_CLEAR:
      *field = nullptr;
      return 1;
    case SERIAL_COPY:
      if (other) *field = *other;
      return 1;
    case SERIAL_COMPARE:
      return other && *field == *other ? 1 : 0;
    case SERIAL_READ:
      SerialInt(mode, &stored, nullptr, file);
      *field = nullptr;
      return 1;
    case SERIAL_WRITE:
    case SERIAL_DUMP:
      return SerialInt(mode, &stored, nullptr, file, "m_lpHolder");
    default:
      return 1;
  }
}

}  // namespace

int cEvent::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEvent;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nX", &S::m_nX);
  w.Int("m_nY", &S::m_nY);
  w.Int("m_bHeld", &S::m_bHeld);
  int holder = 1;
  // The holder slot is skipped on a read once the file is no longer intact, and on a copy that has
  // no source record. In both cases holder stays 1.
  if (!(mode == SERIAL_READ && !DataFileIntact(file)) && !(mode == SERIAL_COPY && !w.other()))
    holder = SerialHolder(mode, &m_lpHolder, w.other() ? &w.other()->m_lpHolder : nullptr, file);
  w.Int("m_nReserved", &S::m_nReserved);
  w.Int("m_bDone", &S::m_bDone);
  w.Str("m_strName", &S::m_strName);
  w.Vec("m_vPage", &S::m_vPage);
  return w.Result() && holder ? 1 : 0;
}

int cEvent::Reset() {
  int result = cSerial::Reset();
  // The page is added after the clear, so a reset event always has exactly one page.
  m_vPage.emplace_back();
  return result;
}

void cEvent::ClampRefs() {
  for (cEventPage& page : m_vPage) {
    page.ClampRefs();
    for (cEventAct& act : page.m_vAct) act.NormaliseParams();
  }
}

namespace {
const ProcessResetPart kResetStartEvent(RESET_DATAMODEL, [] { g_StartEvent = cEvent(); });
}  // namespace
