/*
 * Runs each cSerial operation as one pass of the virtual Serialize walk in a given mode, and
 * supplies the field primitives and the length-prefixed text format they use. LoadRecordFile sets
 * up a thread-local CloneSlot and runs a SERIAL_CLONE walk so that the record's most derived class
 * can hand back a heap copy through OfferClone. It then reads the file into that copy and assigns
 * it back only when DataFileIntact still holds. Reads use the file's g_ReadVersion, while the
 * other modes use DATA_VERSION, and a process reset puts every global back to its starting value.
 */
#include "datamodel/serial.h"

#include <cstring>
#include <memory>

#include "platform/core/process_reset.h"

DWORD DATA_VERSION = 230;
DWORD g_ReadVersion = 0;
int g_bNewerFile = 0;
int g_bNormalizeOnLoad = 0;
int g_nSerialDummy = 0;

namespace serial_detail {
namespace {

// Filled by at most one OfferClone during a SERIAL_CLONE walk: the heap copy, which LoadRecordFile
// then owns, and the function that moves it back into the record.
struct CloneSlot {
  cSerial* copy = nullptr;
  AssignFn assign = nullptr;
};
// Thread-local and null outside LoadRecordFile, so a walk on another thread, or outside a load,
// cannot fill the slot.
thread_local CloneSlot* t_cloneSlot = nullptr;

}  // namespace

void OfferClone(const std::type_info& walked, const cSerial& self, CloneFn clone, AssignFn assign) {
  CloneSlot* slot = t_cloneSlot;
  // Ignores the offer when no load is running, when a copy was already taken, or when the walking
  // class is not the record's dynamic type, so a base-class walk reached from a derived Serialize
  // never clones a sliced base.
  if (!slot || slot->copy || typeid(self) != walked) return;
  slot->copy = clone(self);
  slot->assign = assign;
}

}  // namespace serial_detail

int cSerial::Serialize(int, cSerial*, HANDLE, DWORD) { return 1; }

// Returns 0 when the file is marked damaged after this read, even though the walk itself returned
// 1; normalising runs before that check.
int cSerial::Load(HANDLE file) {
  int r = Serialize(SERIAL_READ, nullptr, file, g_ReadVersion);
  if (g_bNormalizeOnLoad) Normalize();
  return DataFileIntact(file) ? r : 0;
}

int cSerial::Save(HANDLE file) { return Serialize(SERIAL_WRITE, nullptr, file, DATA_VERSION); }

// Clear, copy, compare and normalise pass DATA_VERSION so that every version-gated field is
// visited, and they pass no file handle.
int cSerial::Reset() { return Serialize(SERIAL_CLEAR, nullptr, INVALID_HANDLE_VALUE, DATA_VERSION); }

int cSerial::CopyFrom(const cSerial& src) {
  return Serialize(SERIAL_COPY, const_cast<cSerial*>(&src), INVALID_HANDLE_VALUE, DATA_VERSION);
}

int cSerial::Normalize() { return Serialize(SERIAL_NORMALIZE, nullptr, INVALID_HANDLE_VALUE, DATA_VERSION); }

int Equal(const cSerial& a, const cSerial& b) {
  return const_cast<cSerial&>(a).Serialize(SERIAL_COMPARE, const_cast<cSerial*>(&b), INVALID_HANDLE_VALUE,
                                           DATA_VERSION);
}

int cSerial::LoadFile(const char* path) { return LoadRecordFile(*this, path); }

int LoadRecordFile(cSerial& record, const char* path) {
  HANDLE file = OpenDataFileForRead(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // Read into a copy of the record, committed only when the whole file read
  // cleanly; a class whose walk cannot copy it is read in place.
  serial_detail::CloneSlot slot;
  serial_detail::t_cloneSlot = &slot;
  // Every field call does nothing in this mode; the only possible effect is OfferClone filling
  // slot. The slot pointer is cleared straight after the walk.
  record.Serialize(SERIAL_CLONE, nullptr, INVALID_HANDLE_VALUE, DATA_VERSION);
  serial_detail::t_cloneSlot = nullptr;
  // Owning the copy here frees it on every return, so a damaged file leaves a cloned record
  // untouched.
  std::unique_ptr<cSerial> copy(slot.copy);
  cSerial& target = copy ? *copy : record;
  // Load's result is ignored; the DataFileIntact check after it decides success.
  target.Load(file);
  int ok = DataFileIntact(file);
  CloseDataFile(file);
  if (!ok) return 0;
  if (copy) slot.assign(record, *copy);
  return 1;
}

int cSerial::SaveFile(const char* path) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateDataFileForWrite(&file, path)) return 0;
  Save(file);
  // Save's result is ignored, so the returned value is whether closing the file succeeded.
  return CloseDataFile(file);
}

int StrTruncateAtNul(std::string& text) {
  // For example, "ab\0c" of size 4 becomes "ab" and the function returns 2.
  text.resize(std::strlen(text.c_str()));
  return static_cast<int>(text.size());
}

void StrRemoveCR(std::string& text) { std::erase(text, '\r'); }

// Because strcmp stops at the first NUL, "ab\0x" and "ab" compare as equal.
int StrNotEqual(const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) != 0; }

namespace {

// StrRead on a file held in memory: the text is taken in place.
int StrReadMemory(std::string& text, MemoryFile& memory) {
  int32_t length = 0;
  // Take hands back a pointer into the memory buffer, so no copy is made until assign. When the
  // 4-byte header cannot be taken, MemoryReadRest's result is returned instead.
  const char* head = memory.failed() ? nullptr : memory.Take(4);
  if (!head) return data_file_detail::MemoryReadRest(&memory, &length, 4);
  std::memcpy(&length, head, 4);
  // A length of 1 holds only the NUL, so it means an empty text.
  if (length == 1) {
    text.clear();
    return 1;
  }
  const char* bytes = nullptr;
  if (length > 0) {
    SetLastError(ERROR_SUCCESS);  // as the remaining-bytes query does
    bytes = memory.Take(static_cast<size_t>(length));
  }
  // A length of 0 or below leaves bytes null, and so does a Take that gives nothing, so in both
  // cases the memory file is marked failed.
  if (!bytes) {
    memory.set_failed();
    return 0;
  }
  // Cuts at the first NUL inside the block: for example, length 4 with "ab\0\0" gives "ab".
  text.assign(bytes, strnlen(bytes, static_cast<size_t>(length)));
  return 1;
}

}  // namespace

int StrRead(std::string& text, HANDLE file) {
  if (MemoryFile* memory = data_file_detail::MemoryOf(file)) return StrReadMemory(text, *memory);
  int32_t length = 0;
  if (!ReadField(file, &length, 4)) return 0;
  if (length == 1) {
    text.clear();
    return 1;
  }
  // The length is checked against the remaining bytes before allocating, so a damaged huge length
  // marks the file failed instead of reserving memory.
  if (length <= 0 || length > DataBytesRemaining(file)) {
    SetFileFailed(file);
    return 0;
  }
  std::string block(static_cast<size_t>(length), '\0');
  if (!ReadField(file, block.data(), static_cast<DWORD>(length))) return 0;
  // The writer always ends the block with a NUL; a block without one is
  // taken whole.
  block.resize(strnlen(block.data(), block.size()));
  text.swap(block);
  return 1;
}

int StrWrite(std::string& text, HANDLE file) {
  // The length counts the NUL, so "abc" writes 4 and then the four bytes "abc\0" taken from c_str.
  // An empty text writes only the length 1.
  int32_t length = StrTruncateAtNul(text) + 1;
  WriteField(file, &length, 4);
  if (length == 1) return 1;
  return WriteField(file, text.c_str(), static_cast<DWORD>(length));
}

int SerialInt(int mode, int* field, const int* other, HANDLE file, const char* name) {
  return serial_detail::SerialScalar(mode, field, other, file, name);
}
int SerialInt(int mode, unsigned int* field, const unsigned int* other, HANDLE file, const char* name) {
  return serial_detail::SerialScalar(mode, field, other, file, name);
}
int SerialShort(int mode, short* field, const short* other, HANDLE file, const char* name) {
  return serial_detail::SerialScalar(mode, field, other, file, name);
}
int SerialShort(int mode, unsigned short* field, const unsigned short* other, HANDLE file, const char* name) {
  return serial_detail::SerialScalar(mode, field, other, file, name);
}
int SerialChar(int mode, char* field, const char* other, HANDLE file, const char* name) {
  return serial_detail::SerialScalar(mode, field, other, file, name);
}
int SerialChar(int mode, signed char* field, const signed char* other, HANDLE file, const char* name) {
  return serial_detail::SerialScalar(mode, field, other, file, name);
}
int SerialChar(int mode, unsigned char* field, const unsigned char* other, HANDLE file, const char* name) {
  return serial_detail::SerialScalar(mode, field, other, file, name);
}
int SerialDouble(int mode, double* field, const double* other, HANDLE file, const char* name) {
  return serial_detail::SerialScalar(mode, field, other, file, name);
}
int SerialIntArray(int mode, int* field, const int* other, int n, HANDLE file, const char* name) {
  return serial_detail::SerialScalarArray(mode, field, other, n, file, name);
}
int SerialDoubleArray(int mode, double* field, const double* other, int n, HANDLE file, const char* name) {
  return serial_detail::SerialScalarArray(mode, field, other, n, file, name);
}

int SerialString(int mode, std::string* field, const std::string* other, HANDLE file, const char* name) {
  switch (mode) {
    case SERIAL_CLEAR:
      field->clear();
      return 1;
    case SERIAL_COPY:
      if (other) *field = *other;
      return 1;
    case SERIAL_COMPARE:
      return other && !StrNotEqual(*field, *other) ? 1 : 0;
    case SERIAL_READ:
      // Returns 1 whatever happens, so damage is seen only through the file's failed mark.
      StrRead(*field, file);  // a failed read leaves the field alone
      return 1;
    case SERIAL_WRITE:
      StrWrite(*field, file);
      return 1;
    case SERIAL_NORMALIZE:
      StrRemoveCR(*field);
      return 1;
    case SERIAL_DUMP:
      if (DumpSink* sink = CurrentDumpSink()) {
        if (name) sink->Key(name);
        sink->Text(*field);
      }
      return 1;
    default:
      return 1;
  }
}

// Goes through the nested record's virtual methods, so a derived nested record runs its own Load
// migration and Save fix-ups.
int SerialObject(int mode, cSerial* field, const cSerial* other, HANDLE file, const char* name) {
  switch (mode) {
    case SERIAL_CLEAR:
      return field->Reset();
    case SERIAL_COPY:
      if (other) field->CopyFrom(*other);
      return 1;
    case SERIAL_COMPARE:
      return other && Equal(*field, *other) ? 1 : 0;
    case SERIAL_READ:
      field->Load(file);
      return 1;
    case SERIAL_WRITE:
      field->Save(file);
      return 1;
    case SERIAL_NORMALIZE:
      return field->Normalize();
    case SERIAL_DUMP:
      if (DumpSink* sink = CurrentDumpSink()) {
        if (name) sink->Key(name);
        sink->Record(*field);
      }
      return 1;
    default:
      return 1;
  }
}

namespace {
// On a RESET_DATAMODEL process reset, every data-layer global is set back to its initial value;
// the 230 here matches the initializer of DATA_VERSION.
const ProcessResetPart kResetVersions(RESET_DATAMODEL, [] {
  DATA_VERSION = 230;
  g_ReadVersion = 0;
  g_bNewerFile = 0;
  g_bNormalizeOnLoad = 0;
  g_nSerialDummy = 0;
});
}  // namespace
