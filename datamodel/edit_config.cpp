/*
 * Holds the editor's settings record and the screen area that saved window places are kept inside.
 * cWndPosInfo and cEditConfig walk their fields with FieldWalk in file order, and some fields
 * exist only in some file versions. After a read, each window's position is clamped into the
 * limits set by SetWindowPlaceLimits. Stage paths from files older than 106 get the stage
 * extension. A process reset restores the defaults and lifts the limits.
 */
#include "datamodel/edit_config.h"

#include <algorithm>
#include <climits>

#include "datamodel/label_tables.h"
#include "datamodel/world_event.h"
#include "platform/core/process_reset.h"

cEditConfig g_EditConfig;

namespace {

// constinit gives these their INT_MAX value before any dynamic initialisation, so a clamp that
// runs before SetWindowPlaceLimits changes nothing.
constinit int g_nPlaceMaxX = INT_MAX;
constinit int g_nPlaceMaxY = INT_MAX;

const ProcessResetPart kResetEditConfig(RESET_DATAMODEL, [] {
  g_EditConfig = cEditConfig();
  SetWindowPlaceLimits(INT_MAX, INT_MAX);
});

}  // namespace

void SetWindowPlaceLimits(int maxX, int maxY) {
  g_nPlaceMaxX = maxX;
  g_nPlaceMaxY = maxY;
}

cWndPosInfo::cWndPosInfo() {
  // Reset clears every field; m_nReserved is then set back to 1.
  Reset();
  m_nReserved = 1;
}

int cWndPosInfo::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cWndPosInfo;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_bValid", &S::m_bValid);
  w.Int("m_nX", &S::m_nX);
  w.Int("m_nY", &S::m_nY);
  w.Int("m_nWidth", &S::m_nWidth);
  w.Int("m_nHeight", &S::m_nHeight);
  w.Int("m_nReserved", &S::m_nReserved);
  return w.Result();
}

int cWndPosInfo::Load(HANDLE file) {
  int result = cSerial::Load(file);
  ClampToScreen();
  return result;
}

void cWndPosInfo::ClampToScreen() {
  // max with 0 keeps the upper bound no lower than the lower bound, which std::clamp requires.
  // Example: a limit of -5 gives the range 0..0, so x becomes 0. Width and height are left as
  // read.
  m_nX = std::clamp(m_nX, 0, std::max(g_nPlaceMaxX, 0));
  m_nY = std::clamp(m_nY, 0, std::max(g_nPlaceMaxY, 0));
}

cEditConfig::cEditConfig() { SetDefault(); }

void cEditConfig::SetDefault() {
  Reset();
  // Reset also clears the window places, so each one's m_nReserved is set back to 1 here, as its
  // constructor does.
  for (cWndPosInfo& place : m_aWndPos) place.m_nReserved = 1;
  m_nUndoDepth = 3;
  m_bEditPlaced = m_bEditBeforePut = 1;
  m_bWorldEditPlaced = m_bWorldEditBeforePut = m_bWorldAutoNumber = 1;
  m_bOldAutoFind = 1;
  // The default stage path comes from row 2 of g_aDataPath.
  m_strDefaultStage = g_aDataPath[2];
}

int cEditConfig::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEditConfig;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strLastStage", &S::m_strLastStage);
  w.Int("m_nPaletteMode", &S::m_nPaletteMode);
  // Files older than 74 hold two more fields here. They are walked with Dropped and kept in no
  // member.
  if (version < 74) {
    w.Dropped("m_nOldWidth");
    w.Dropped("m_nOldHeight");
  }
  w.Int("m_nUndoDepth", &S::m_nUndoDepth);
  w.Int("m_bEditPlaced", &S::m_bEditPlaced);
  w.Int("m_bEditBeforePut", &S::m_bEditBeforePut);
  w.Int("m_bWorldEditPlaced", &S::m_bWorldEditPlaced);
  w.Int("m_bWorldEditBeforePut", &S::m_bWorldEditBeforePut);
  w.Int("m_bWorldAutoNumber", &S::m_bWorldAutoNumber);
  if (version < 77) w.Dropped("m_nOldOption");
  w.Int("m_bOldAutoFind", &S::m_bOldAutoFind);
  w.Str("m_strOldGamePath", &S::m_strOldGamePath);
  w.Str("m_strDefaultStage", &S::m_strDefaultStage);
  w.Str("m_strSpare", &S::m_strSpare);
  // Files older than 26 have no m_nSpare.
  if (version >= 26) w.Int("m_nSpare", &S::m_nSpare);
  w.ObjectArray("m_aWndPos", &S::m_aWndPos);
  return w.Result();
}

int cEditConfig::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // Tested after cSerial::Load, so the extension is added to the paths as they were read.
  if (g_ReadVersion < 106) {
    m_strLastStage = WithExtension(m_strLastStage, g_aFileExt[0]);
    m_strDefaultStage = WithExtension(m_strDefaultStage, g_aFileExt[0]);
  }
  return result;
}
