// Compatibility types with their influences ("data\database\CompatiType.dat")
// and the elements that the system settings list.
#pragma once

#include <string>

#include "datamodel/containers.h"

// One influence: a change of hit rate, critical rate or damage against one
// compatibility type.
class cInfl : public cSerial {
 public:
  cInfl() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then target type 1.
  int Reset();

  int m_nTarget = 0;  // compatibility type it applies against
  int m_nKind = 0;    // row of g_aInflName
  int m_nOp = 0;      // row of g_aCalcOp
  int m_nValue = 0;
};

// One compatibility type.
class cCompatiType : public cSerial {
 public:
  cCompatiType() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, then drops influences on types that do not exist.
  int Load(HANDLE file) override;
  // Drops influences on types that do not exist, then writes.
  int Save(HANDLE file) override;
  // Removes every influence whose target is not below CompatiTypeCount().
  void DropInvalidEntries();

  std::string m_strName;
  VECTOR_CLASS<cInfl> m_vInfl;
};

// The number of compatibility types influences are checked against: the
// database's, or the count of the table file being read.
int CompatiTypeCount();

// While alive, CompatiTypeCount() gives `count` on this thread (the table
// reader gives the count of the file before the types are read).
class CompatiTypeCountScope {
 public:
  explicit CompatiTypeCountScope(int count);
  ~CompatiTypeCountScope();
  CompatiTypeCountScope(const CompatiTypeCountScope&) = delete;
  CompatiTypeCountScope& operator=(const CompatiTypeCountScope&) = delete;

 private:
  int previous_;
};

// One element (attribute).
class cElem : public cSerial {
 public:
  cElem() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nValue = 0;  // stored and copied; nothing else uses it
  std::string m_strName;
};
