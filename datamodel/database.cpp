/*
 * Loads and saves the nine tables of g_Database, each from the file named in its row of
 * g_aDataPath, and keeps the reference clamps of other records in step with the table sizes.
 * LoadFiles reads the tables in a fixed order and stops at the first file that fails. Each table
 * it reads is then grown to its minimum size. SaveFiles first clamps skill-class references and
 * refreshes the limits, then tries to write every file and records the first one that fails.
 * UpdateOuterLimits copies six table sizes and the settings of g_System into the outer limits, and
 * a process reset rebuilds g_Database with its defaults.
 */
#include "datamodel/database.h"

#include <algorithm>

#include "datamodel/clamp_limits.h"
#include "datamodel/label_tables.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

// Built by the default constructor, so every table starts at its minimum size before any file is
// read.
cDatabase g_Database;

namespace {

// Rows of g_aDataPath.
enum TablePath {
  PATH_COMPATI = 16,
  PATH_PARTY_VAL = 18,
  PATH_PICTURE = 19,
  PATH_BACK = 20,
  PATH_SOUND = 21,
  PATH_BGM = 22,
  PATH_CHARA_ANIM = 23,
  PATH_EFFECT_ANIM = 24,
  PATH_HELP = 25,
};

// Only ever enlarges the table. A table that is already longer keeps all its entries. For example,
// a file holding 1 entry ends with 2 entries when the minimum is 2.
template <class T>
void Grow(VECTOR_CLASS<T>& table, int minimum) {
  if (table.size() < static_cast<size_t>(minimum)) table.resize(static_cast<size_t>(minimum));
}

// Gives 0 after reporting the path and skips Grow. Gives 1 after a good read, with the table grown
// to at least the minimum.
template <class T>
int LoadTable(VECTOR_CLASS<T>& table, TablePath row, int minimum) {
  const char* path = g_aDataPath[row];
  if (!LoadTableFile(table, path)) {
    ReportLoadFailure(path);
    return 0;
  }
  Grow(table, minimum);
  return 1;
}

// The count stored in a table file (0 when it cannot be read).
int PeekTableCount(const char* path) {
  // Reads only the leading count and closes the file again. A file that cannot be opened, or whose
  // count cannot be read, gives 0.
  HANDLE file = OpenDataFileForRead(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  if (!ReadCount(file, 1, &count)) count = 0;
  CloseDataFile(file);
  return count;
}

// Influences are checked against the table as it will be after the read.
int LoadCompatiTypes(VECTOR_CLASS<cCompatiType>& table) {
  int count = PeekTableCount(g_aDataPath[PATH_COMPATI]);
  // The scope object lives until the function returns, so it covers the LoadTable call. Example: a
  // file count of 5 gives 5; an unreadable file gives 0, which max raises to 2.
  CompatiTypeCountScope scope(std::max(count, kMediaTableMinimum));
  return LoadTable(table, PATH_COMPATI, kMediaTableMinimum);
}

// Older projects have no help file; whenever there is one it is read.
int LoadHelp(VECTOR_CLASS<cEdHelp>& table) {
  // GetFileAttributesA fails for any reason, not only for a missing file, and each such case
  // counts as "no help file". The function then gives 1 and leaves m_vHelp untouched, so LoadFiles
  // goes on.
  if (GetFileAttributesA(g_aDataPath[PATH_HELP]) == INVALID_FILE_ATTRIBUTES) return 1;
  return LoadTable(table, PATH_HELP, kHelpTableMinimum);
}

template <class T>
int SaveTable(VECTOR_CLASS<T>& table, TablePath row, std::string* failedPath, DWORD* failedError) {
  const char* path = g_aDataPath[row];
  if (SaveTableFile(table, path)) return 1;
  const DWORD error = GetLastError();  // before the log line's own file work
  LogPrintf("「%s」の保存に失敗しました。", path);
  // Only the first failure after SaveFiles cleared failedPath is recorded. failedError is written
  // only together with failedPath, so it is left unset when failedPath is null.
  if (failedPath && failedPath->empty()) {
    *failedPath = path;
    if (failedError) *failedError = error;
  }
  return 0;
}

}  // namespace

// The walk order here is the file order, which differs from the order LoadFiles and SaveFiles use
// for the separate files. The version gates skip the compatibility types before 99, the
// backgrounds before 66 and the help table before 211.
int cDatabase::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cDatabase;
  FieldWalk<S> w(this, mode, other, file, version);
  if (version >= 99) w.Vec("m_vCompatiType", &S::m_vCompatiType);
  w.Vec("m_vPtVal", &S::m_vPtVal);
  w.Vec("m_vCharaAnim", &S::m_vCharaAnim);
  w.Vec("m_vEffectAnim", &S::m_vEffectAnim);
  w.Vec("m_vPicture", &S::m_vPicture);
  if (version >= 66) w.Vec("m_vBack", &S::m_vBack);
  w.Vec("m_vSound", &S::m_vSound);
  w.Vec("m_vBgm", &S::m_vBgm);
  if (version >= 211) w.Vec("m_vHelp", &S::m_vHelp);
  return w.Result();
}

void cDatabase::SetDefaults() {
  // Reset clears the tables; the Grow calls after it give each table its default entries.
  Reset();
  Grow(m_vCompatiType, kMediaTableMinimum);
  Grow(m_vPtVal, kMediaTableMinimum);
  Grow(m_vCharaAnim, kMediaTableMinimum);
  Grow(m_vEffectAnim, kMediaTableMinimum);
  Grow(m_vPicture, kMediaTableMinimum);
  Grow(m_vBack, kMediaTableMinimum);
  Grow(m_vSound, kMediaTableMinimum);
  Grow(m_vBgm, kMediaTableMinimum);
  Grow(m_vHelp, kHelpTableMinimum);
}

int cDatabase::LoadFiles() {
  // The && operators short-circuit, so after a failure the later tables are not read and keep
  // their earlier contents.
  int ok = LoadCompatiTypes(m_vCompatiType) && LoadTable(m_vPtVal, PATH_PARTY_VAL, kMediaTableMinimum) &&
           LoadTable(m_vCharaAnim, PATH_CHARA_ANIM, kMediaTableMinimum) &&
           LoadTable(m_vEffectAnim, PATH_EFFECT_ANIM, kMediaTableMinimum) &&
           LoadTable(m_vPicture, PATH_PICTURE, kMediaTableMinimum) &&
           LoadTable(m_vBack, PATH_BACK, kMediaTableMinimum) &&
           LoadTable(m_vSound, PATH_SOUND, kMediaTableMinimum) &&
           LoadTable(m_vBgm, PATH_BGM, kMediaTableMinimum) && LoadHelp(m_vHelp);
  // Runs even when a read failed, so the limits match whatever the tables now hold. It runs only
  // for g_Database because UpdateOuterLimits reads g_Database alone.
  if (this == &g_Database) UpdateOuterLimits();
  if (!ok) return 0;
  // Skill-class references are clamped only after every file was read.
  ClampSkillClassRefs(Limits().SkillLists());
  return 1;
}

int cDatabase::SaveFiles(std::string* failedPath, DWORD* failedError) {
  // Cleared so that SaveTable records the first failure of this call, not one left over from an
  // earlier call.
  if (failedPath) failedPath->clear();
  // Clamping before the writes keeps out-of-range skill-class references out of the files.
  ClampSkillClassRefs(Limits().SkillLists());
  if (this == &g_Database) UpdateOuterLimits();
  // Every file is attempted even after a failure.
  int ok = SaveTable(m_vCompatiType, PATH_COMPATI, failedPath, failedError);
  // ok stays 1 only if every SaveTable call gave 1.
  ok &= SaveTable(m_vPtVal, PATH_PARTY_VAL, failedPath, failedError);
  ok &= SaveTable(m_vPicture, PATH_PICTURE, failedPath, failedError);
  ok &= SaveTable(m_vBack, PATH_BACK, failedPath, failedError);
  ok &= SaveTable(m_vCharaAnim, PATH_CHARA_ANIM, failedPath, failedError);
  ok &= SaveTable(m_vEffectAnim, PATH_EFFECT_ANIM, failedPath, failedError);
  ok &= SaveTable(m_vSound, PATH_SOUND, failedPath, failedError);
  ok &= SaveTable(m_vBgm, PATH_BGM, failedPath, failedError);
  ok &= SaveTable(m_vHelp, PATH_HELP, failedPath, failedError);
  return ok;
}

void UpdateOuterLimits() {
  // Fields not set below keep the values that ProgramLimits gives. The order is: table sizes, then
  // g_System's part, then SetOuterLimits publishes the result.
  ProgramLimits program;
  OuterLimits outer = program.Outer();
  outer.nCompatiTypes = static_cast<int>(g_Database.m_vCompatiType.size());
  outer.nPartyVars = static_cast<int>(g_Database.m_vPtVal.size());
  outer.nBacks = static_cast<int>(g_Database.m_vBack.size());
  outer.nBgms = static_cast<int>(g_Database.m_vBgm.size());
  outer.nSounds = static_cast<int>(g_Database.m_vSound.size());
  outer.nPictures = static_cast<int>(g_Database.m_vPicture.size());
  g_System.FillOuterLimits(outer);
  SetOuterLimits(outer);
}

namespace {
// A process reset replaces g_Database with a freshly built database, which holds the default
// tables.
const ProcessResetPart kResetDatabase(RESET_DATAMODEL, [] { g_Database = cDatabase(); });
}  // namespace
