/*
 * World events and their pages are read and written field by field. A page's Load then upgrades
 * fields from older files: the stage file gets the new extension and the stage name is emptied.
 * WithExtension swaps the extension only in the last path component.
 */
#include "datamodel/world_event.h"

namespace {

// A lead byte is skipped together with the byte after it, so a trail byte that equals a slash or
// backslash is not taken as a separator.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string WithExtension(const std::string& path, const char* extension) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;
    } else if (path[i] == '\\' || path[i] == '/') {
      start = i + 1;
    }
  }
  // A dot before start lies in a directory name, so the path stays as it is. For example,
  // "maps\a.stg" with "stg2" gives "maps\a.stg2".
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return path;
  return path.substr(0, dot + 1) + extension;
}

cWorldEventPage::cWorldEventPage() {
  Reset();
  m_nVarGVal = 1;
}

int cWorldEventPage::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cWorldEventPage;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nType", &S::m_nType);
  w.Int("m_nGraphic", &S::m_nGraphic);
  w.Int("m_nStageNo", &S::m_nStageNo);
  w.Int("m_bPassThrough", &S::m_bPassThrough);
  w.Int("m_bReplay", &S::m_bReplay);
  w.Int("m_nGameClear", &S::m_nGameClear);
  w.Int("m_nNeedStage", &S::m_nNeedStage);
  w.Int("m_nGVal", &S::m_nGVal);
  w.Int("m_nGValValue", &S::m_nGValValue);
  w.Int("m_nGValCmp", &S::m_nGValCmp);
  // The variation fields exist from version 54 on, and the stage name from version 107 on.
  if (version >= 54) {
    w.Int("m_bVariation", &S::m_bVariation);
    w.Int("m_nVarGVal", &S::m_nVarGVal);
    w.Int("m_nVarValue", &S::m_nVarValue);
  }
  if (version >= 107) w.Str("m_strStageName", &S::m_strStageName);
  w.Str("m_strStageFile", &S::m_strStageFile);
  return w.Result();
}

int cWorldEventPage::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // g_ReadVersion is the version of the file being read, so these fixes apply only to files older
  // than version 230.
  if (g_ReadVersion < 230) {
    if (g_ReadVersion < 106 && !m_strStageFile.empty())
      m_strStageFile = WithExtension(m_strStageFile, "stg2");
    if (g_ReadVersion < 107) m_strStageName.clear();
  }
  return result;
}

int cWorldEvent::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cWorldEvent;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nX", &S::m_nX);
  w.Int("m_nY", &S::m_nY);
  w.Str("m_strName", &S::m_strName);
  w.Vec("m_vPage", &S::m_vPage);
  return w.Result();
}

int cWorldEvent::Reset() {
  int result = cSerial::Reset();
  // A reset event always starts with exactly one page.
  m_vPage.emplace_back();
  NormalisePages();
  return result;
}

int cWorldEvent::Load(HANDLE file) {
  int result = cSerial::Load(file);
  NormalisePages();
  return result;
}

int cWorldEvent::Save(HANDLE file) {
  NormalisePages();
  return cSerial::Save(file);
}

void cWorldEvent::NormalisePages() {}
