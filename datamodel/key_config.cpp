/*
 * Maps the raw key block onto records. Twelve bindings, each a 4-byte device and two 2-byte codes,
 * give 96 bytes, and three ints bring the total to the 108 of kKeyConfigBytes; reading goes
 * through an in-memory file.
 */
#include "datamodel/key_config.h"

#include "platform/core/memory_file.h"
#include "platform/core/file_wrappers.h"

int cKeyBind::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cKeyBind> w(this, mode, other, file, version);
  w.Int("m_nDevice", &cKeyBind::m_nDevice);
  w.Short("m_wCode", &cKeyBind::m_wCode);
  w.Short("m_wPad", &cKeyBind::m_wPad);
  return w.Result();
}

int cKeyConfig::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cKeyConfig> w(this, mode, other, file, version);
  w.ObjectArray("m_aBind", &cKeyConfig::m_aBind);
  w.Int("m_nBindCount", &cKeyConfig::m_nBindCount);
  w.Int("m_nJoyCount", &cKeyConfig::m_nJoyCount);
  w.Int("m_bUseTable", &cKeyConfig::m_bUseTable);
  return w.Result();
}

void ReadKeyConfigBytes(const std::string& bytes, cKeyConfig* config) {
  // The block is always exactly 108 bytes: 60 input bytes gain 48 zeros, and 200 lose everything
  // past the 108th.
  std::string block = bytes.substr(0, kKeyConfigBytes);
  block.resize(kKeyConfigBytes, '\0');
  HANDLE file = CreateMemoryFile(block);
  config->Reset();
  config->Load(file);
  CloseFile(&file);
}
