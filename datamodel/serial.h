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

#include <string>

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
