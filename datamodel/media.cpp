/*
 * Serialises the media and help records of the database, each as a fixed sequence of fields. A few
 * fields are read only from the file version that added them. Each Reset here calls cSerial::Reset
 * first and then puts the defaults of a new entry on top.
 */
#include "datamodel/media.h"

int cEdPicture::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEdPicture;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Int("m_bNameFromFile", &S::m_bNameFromFile);
  w.Str("m_strPath", &S::m_strPath);
  return w.Result();
}

int cEdSound::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEdSound;
  FieldWalk<S> w(this, mode, other, file, version);
  // The order of these calls, not the declaration order, is the file layout: name, flag, then
  // path.
  w.Str("m_strName", &S::m_strName);
  w.Int("m_bNameFromFile", &S::m_bNameFromFile);
  w.Str("m_strPath", &S::m_strPath);
  return w.Result();
}

int cEdBgm::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEdBgm;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Int("m_bNameFromFile", &S::m_bNameFromFile);
  w.Str("m_strPath", &S::m_strPath);
  // Volume exists only from version 100, so reading an older file leaves m_nVolume as it was.
  if (version >= 100) w.Int("m_nVolume", &S::m_nVolume);
  return w.Result();
}

int cEdBack::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEdBack;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Int("m_nFillMode", &S::m_nFillMode);
  w.Int("m_nChipWidth", &S::m_nChipWidth);
  w.Int("m_nChipHeight", &S::m_nChipHeight);
  w.Str("m_strImage", &S::m_strImage);
  w.Char("m_cRed", &S::m_cRed);
  w.Char("m_cGreen", &S::m_cGreen);
  w.Char("m_cBlue", &S::m_cBlue);
  w.Double("m_dScrollX", &S::m_dScrollX);
  w.Double("m_dScrollY", &S::m_dScrollY);
  return w.Result();
}

int cEdBack::Reset() {
  int result = cSerial::Reset();
  // A new background starts with chips of 32 by 32.
  m_nChipWidth = 32;
  m_nChipHeight = 32;
  return result;
}

int cPtVal::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cPtVal;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Str("m_strUnit", &S::m_strUnit);
  w.Int("m_nGVal", &S::m_nGVal);
  w.Int("m_nMin", &S::m_nMin);
  w.Int("m_nMax", &S::m_nMax);
  w.Int("m_bShowInFormation", &S::m_bShowInFormation);
  // Files before version 31 carry no m_bShowInSave.
  if (version >= 31) w.Int("m_bShowInSave", &S::m_bShowInSave);
  w.Int("m_nLink", &S::m_nLink);
  return w.Result();
}

int cPtVal::Reset() {
  int result = cSerial::Reset();
  // A new party variable shows common variable 1, with a maximum of 999999.
  m_nGVal = 1;
  m_nMax = 999999;
  return result;
}

int cEdHelpText::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cEdHelpText> w(this, mode, other, file, version);
  w.Str("m_strText", &cEdHelpText::m_strText);
  return w.Result();
}

int cEdHelp::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEdHelp;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strParent", &S::m_strParent);
  w.Str("m_strHeading", &S::m_strHeading);
  // Body texts are read as a nested vector of cEdHelpText records.
  w.Vec("m_vText", &S::m_vText);
  return w.Result();
}

int cEdHelp::Reset() {
  int result = cSerial::Reset();
  m_vText.resize(1);
  return result;
}

// The values a record made for the member read starts from; a clear gives 0.
cEdBack_Unused::cEdBack_Unused() {
  // Reset runs first, so the three assignments after it are not cleared.
  Reset();
  m_nValue = 1;
  m_dA = -0.1;
  m_dB = 0.1;
}

int cEdBack_Unused::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEdBack_Unused;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nValue", &S::m_nValue);
  w.Double("m_dA", &S::m_dA);
  w.Double("m_dB", &S::m_dB);
  return w.Result();
}
