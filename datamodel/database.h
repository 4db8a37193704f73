// The database's media and rule tables: compatibility types, party
// variables, animations, pictures, backgrounds, sound effects, music and
// help, one table file each under "data\database\".
#pragma once

#include <string>

#include "datamodel/anim.h"
#include "datamodel/compati.h"
#include "datamodel/containers.h"
#include "datamodel/media.h"

class cDatabase : public cSerial {
 public:
  cDatabase() { SetDefaults(); }
  // Walks the nine tables (clearing is the only walk the programs use).
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Two default entries in each of the first eight tables, one help entry.
  void SetDefaults();
  // Reads the nine table files. Stops at the first file that cannot be read,
  // reports it (ReportLoadFailure) and gives 0; the tables read before keep
  // their new contents. "Help.dat" is optional. Every table ends with at
  // least its default number of entries.
  int LoadFiles();
  // Writes the nine table files. A file that cannot be written is named in
  // the report log (and in *failedPath, the first one, with its last error
  // in *failedError); the others are still written. 1 when all were written.
  int SaveFiles(std::string* failedPath = nullptr, DWORD* failedError = nullptr);

  VECTOR_CLASS<cCompatiType> m_vCompatiType;
  VECTOR_CLASS<cPtVal> m_vPtVal;
  VECTOR_CLASS<cCharaAnimPat> m_vCharaAnim;
  VECTOR_CLASS<cEffectAnimPat> m_vEffectAnim;
  VECTOR_CLASS<cEdPicture> m_vPicture;
  VECTOR_CLASS<cEdBack> m_vBack;
  VECTOR_CLASS<cEdSound> m_vSound;
  VECTOR_CLASS<cEdBgm> m_vBgm;
  VECTOR_CLASS<cEdHelp> m_vHelp;
};

// Entries of a new table; also the fewest a loaded table keeps (entry 0 of
// the first eight tables is reserved, so references fall back to 1).
constexpr int kMediaTableMinimum = 2;
constexpr int kHelpTableMinimum = 1;

// The program's database (built with its defaults).
extern cDatabase g_Database;

// Hands the reference clamps of the other records the table sizes of
// g_Database and the settings of g_System (run after loading either and
// before saving; editor pages that change a table call it too).
void UpdateOuterLimits();
