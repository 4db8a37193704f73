// Persistent records: the cSerial base, the six walk modes, the data-file
// globals and the field walk that every record writes once.
//
// A record lists its fields once, in file order, in its Serialize:
//
//   int cSkill::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
//     FieldWalk<cSkill> w(this, mode, other, file, version);
//     w.Int("m_nId", &cSkill::m_nId);
//     w.Str("m_strName", &cSkill::m_strName);
//     if (version >= 109) w.Int("m_nPower", &cSkill::m_nPower);  // version gate
//     if (version < 44) w.Dropped("m_nOldRate");                 // read and thrown away
//     w.Vec("m_vCmd", &cSkill::m_vCmd);
//     return w.Result();
//   }
//
// The same list clears, copies, compares, reads, writes and normalises the
// record, and prints it for datdump (SERIAL_DUMP).
#pragma once

#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "datamodel/data_file.h"
#include "datamodel/dump_sink.h"
#include "platform/core/win32.h"

enum SerialMode {
  SERIAL_CLEAR = 0,
  SERIAL_COPY = 1,
  SERIAL_COMPARE = 2,
  SERIAL_READ = 3,
  SERIAL_WRITE = 4,
  SERIAL_NORMALIZE = 5,
  // Developer tool only: the walk prints each field to the current dump sink.
  SERIAL_DUMP = 100,
  // Internal (LoadFile): the walk of the record's most derived class hands
  // out a copy of the record; every field call does nothing.
  SERIAL_CLONE = 101,
};

// The data layer's globals (one set per program).
extern DWORD DATA_VERSION;
extern DWORD g_ReadVersion;
extern int g_bNewerFile;
extern int g_bNormalizeOnLoad;
extern int g_nSerialDummy;

// Base of every persistent record.
class cSerial {
 public:
  virtual ~cSerial() = default;
  // The field walk; the base walks nothing.
  virtual int Serialize(int mode, cSerial* other, HANDLE file, DWORD version);
  // Reads the record from an open data file (then normalises when the
  // program asks for it). Overrides migrate after calling the base.
  virtual int Load(HANDLE file);
  // Writes the record to an open data file. Overrides fix up first.
  virtual int Save(HANDLE file);

  int Reset();
  int CopyFrom(const cSerial& src);
  int Normalize();
  // Whole record files: 1 on success, 0 when the file was not opened, was
  // refused, was damaged (the record is then unchanged) or was not saved.
  int LoadFile(const char* path);
  int SaveFile(const char* path);
};

// 1 when every field of a equals b's.
int Equal(const cSerial& a, const cSerial& b);

// Field primitives: (mode, the field, the other record's same field or null,
// file). 1, or 0 in SERIAL_COMPARE when the fields differ. Reading stops at
// the first damage (the file is marked and later reads do nothing); `name`
// labels the field in SERIAL_DUMP.
int SerialInt(int mode, int* field, const int* other, HANDLE file, const char* name = nullptr);
int SerialInt(int mode, unsigned int* field, const unsigned int* other, HANDLE file,
              const char* name = nullptr);
int SerialShort(int mode, short* field, const short* other, HANDLE file, const char* name = nullptr);
int SerialShort(int mode, unsigned short* field, const unsigned short* other, HANDLE file,
                const char* name = nullptr);
int SerialChar(int mode, char* field, const char* other, HANDLE file, const char* name = nullptr);
int SerialChar(int mode, signed char* field, const signed char* other, HANDLE file,
               const char* name = nullptr);
int SerialChar(int mode, unsigned char* field, const unsigned char* other, HANDLE file,
               const char* name = nullptr);
int SerialDouble(int mode, double* field, const double* other, HANDLE file, const char* name = nullptr);
// A fixed array of n ints (nothing when n <= 0), no count stored.
int SerialIntArray(int mode, int* field, const int* other, int n, HANDLE file, const char* name = nullptr);
// A fixed array of n doubles, no count stored.
int SerialDoubleArray(int mode, double* field, const double* other, int n, HANDLE file,
                      const char* name = nullptr);
int SerialString(int mode, std::string* field, const std::string* other, HANDLE file,
                 const char* name = nullptr);
// A nested record through its own virtual Reset/CopyFrom/Equal/Load/Save/Normalize.
int SerialObject(int mode, cSerial* field, const cSerial* other, HANDLE file, const char* name = nullptr);

// Text fields: a 32-bit length counting the NUL, then (when above 1) the text
// and its NUL. StrRead refuses a length of 0 or below or beyond the file's
// remaining bytes (the file is marked damaged); a block without a NUL is
// taken whole as the text. 1 on success.
int StrRead(std::string& text, HANDLE file);
// Cuts the text at its first NUL, then writes it.
int StrWrite(std::string& text, HANDLE file);
// Cuts at the first NUL; gives the new length.
int StrTruncateAtNul(std::string& text);
// Removes every 0x0D byte (never a second byte in CP932).
void StrRemoveCR(std::string& text);
// 1 when the texts differ (compared up to their first NUL).
int StrNotEqual(const std::string& a, const std::string& b);

namespace serial_detail {

// A scalar field of any width: the bytes as the host holds them (little-endian).
template <class V>
int SerialScalar(int mode, V* field, const V* other, HANDLE file, const char* name) {
  static_assert(std::is_trivially_copyable_v<V>);
  switch (mode) {
    case SERIAL_CLEAR:
      *field = V{};
      return 1;
    case SERIAL_COPY:
      if (other) *field = *other;
      return 1;
    case SERIAL_COMPARE:
      return other && *field == *other ? 1 : 0;
    case SERIAL_READ: {
      V value{};
      if (ReadField(file, &value, sizeof value)) *field = value;
      return 1;
    }
    case SERIAL_WRITE:
      WriteField(file, field, sizeof *field);
      return 1;
    case SERIAL_DUMP:
      if (DumpSink* sink = CurrentDumpSink()) {
        sink->Key(name);
        if constexpr (std::is_floating_point_v<V>) {
          sink->Double(*field);
        } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
          sink->Int(static_cast<long long>(*field));
        }
      }
      return 1;
    default:
      return 1;
  }
}

template <class V>
int SerialScalarArray(int mode, V* field, const V* other, int n, HANDLE file, const char* name) {
  if (n <= 0) return 1;
  if (mode == SERIAL_DUMP) {
    DumpSink* sink = CurrentDumpSink();
    if (!sink) return 1;
    sink->Key(name);
    sink->BeginArray();
    for (int i = 0; i < n; ++i) {
      if constexpr (std::is_floating_point_v<V>) {
        sink->Double(field[i]);
      } else {
        sink->Int(field[i]);
      }
    }
    sink->EndArray();
    return 1;
  }
  if (mode == SERIAL_READ) {
    if (DataBytesRemaining(file) < static_cast<int64_t>(sizeof(V)) * n) {
      SetFileFailed(file);
      return 1;
    }
    // Read into a copy first: a short read changes nothing.
    std::string bytes(sizeof(V) * n, '\0');
    if (ReadField(file, bytes.data(), static_cast<DWORD>(bytes.size())))
      for (int i = 0; i < n; ++i) std::memcpy(&field[i], bytes.data() + i * sizeof(V), sizeof(V));
    return 1;
  }
  if (mode == SERIAL_WRITE) {
    WriteField(file, field, static_cast<DWORD>(sizeof(V) * n));
    return 1;
  }
  for (int i = 0; i < n; ++i)
    if (!SerialScalar(mode, &field[i], other ? &other[i] : nullptr, file, name)) return 0;
  return 1;
}

using CloneFn = cSerial* (*)(const cSerial&);
using AssignFn = void (*)(cSerial&, cSerial&);
// Called by the walk in SERIAL_CLONE mode: when `walked` is the record's
// most derived class, the record's copy is made with `clone` (and, once read,
// moved back with `assign`).
void OfferClone(const std::type_info& walked, const cSerial& self, CloneFn clone, AssignFn assign);

}  // namespace serial_detail

// Loads a whole record file into `record` through a copy (nothing changes
// unless the whole file reads cleanly). The same as record.LoadFile(path).
// The copy is made by the FieldWalk of the record's most derived class (with
// that class's copy constructor, committed with its assignment); a class
// without its own FieldWalk is read in place.
int LoadRecordFile(cSerial& record, const char* path);

#include "datamodel/field_walk.h"
