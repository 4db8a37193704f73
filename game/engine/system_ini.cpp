/*
 * Reads the player's display settings from key=value bytes over defaults taken from a key table,
 * then derives the frame rate and checks the colour depth. ReadSystemIni loads the file and passes
 * its bytes to ParseSystemIni. ParseSystemIni pulls each key through ReadKey and each value
 * through ReadValue, and Store writes the number into the field with the same table index. Parsing
 * only overwrites fields whose key it meets, so the defaults must be set before it.
 * ApplyFrameRateRules and CheckDisplayMode then act on the result.
 */
#include "game/engine/system_ini.h"

#include <algorithm>

#include "platform/core/crt.h"
#include "platform/core/files.h"
#include "platform/core/whole_file.h"

IniSettings g_IniSettings;
int g_bWindowed = 0;
int g_nColorBits = 0;

namespace {

// The byte source of the reading: one byte at a time, end of file as -1.
class IniBytes {
 public:
  explicit IniBytes(const std::string& bytes) : bytes_(bytes) {}
  // Bytes are widened through unsigned char, so a 0xFF byte reads as 255 and only the end reads as
  // -1.
  int Next() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1; }

 private:
  const std::string& bytes_;
  size_t pos_ = 0;
};

void Append(std::string* text, int c) {
  // Bytes past kIniTextMax are still consumed but dropped, so a long key or value is cut to its
  // first 2047 bytes.
  if (static_cast<int>(text->size()) < kIniTextMax) text->push_back(static_cast<char>(c));
}

int* FieldOf(IniSettings* s, int index) {
  switch (index) {
    case 0: return &s->WindowMode;
    case 1: return &s->Color;
    case 2: return &s->VSync;
    case 3: return &s->FrameRate;
    case 4: return &s->ShowFps;
    case 5: return &s->English;
    default: return nullptr;
  }
}

// Table entry i names field FieldOf(i). Keys are compared exactly, unknown keys are ignored, and a
// repeated key overwrites the earlier value.
void Store(IniSettings* s, const VECTOR_CLASS<cIni>& keys, const std::string& key, const std::string& value) {
  int count = std::min(static_cast<int>(keys.size()), kIniCount);
  for (int i = 0; i < count; ++i) {
    if (keys[i].m_strKey == key) {
      *FieldOf(s, i) = crt_atoi(value.c_str());
      return;
    }
  }
}

enum class KeyEnd { Value, Line, Success, Failure };

KeyEnd ReadKey(IniBytes& in, std::string* key) {
  for (;;) {
    int c = in.Next();
    // The end of the bytes gives Failure, so input that ends without an Exit line or a NUL byte
    // returns 0, with every earlier value already stored.
    if (c < 0) return KeyEnd::Failure;
    if (c == '=') return KeyEnd::Value;
    if (c == '\r' || c == ' ' || c == '\t') continue;
    if (c == 0) return KeyEnd::Success;
    if (c == '\n') return *key == "Exit" ? KeyEnd::Success : KeyEnd::Line;
    Append(key, c);
  }
}

void ReadValue(IniBytes& in, std::string* value) {
  for (;;) {
    int c = in.Next();
    // The stop byte is consumed, and the rest of the line is then read as a key. For "Color=32 //
    // bits" the value is "32", and "//bits" reaches '\n' without '=' and is dropped.
    if (c < 0 || c == ' ' || c == '\t' || c == '/' || c == '\n' || c == 0) return;
    Append(value, c);
  }
}

}  // namespace

void SetSystemIniDefaults(IniSettings* settings, const VECTOR_CLASS<cIni>& keys) {
  auto def = [&](int i) { return i < static_cast<int>(keys.size()) ? keys[i].m_nDefault : 0; };
  settings->WindowMode = def(0);
  settings->Color = def(1);
  settings->FrameRate = def(3);
  settings->VSync = def(2);
  settings->ShowFps = def(4);
  settings->English = 0;
}

int ParseSystemIni(const std::string& bytes, IniSettings* settings, const VECTOR_CLASS<cIni>& keys) {
  IniBytes in(bytes);
  for (int entry = 0; entry < kIniEntryMax; ++entry) {
    std::string key, value;
    KeyEnd end = ReadKey(in, &key);
    if (end == KeyEnd::Failure) return 0;
    if (end == KeyEnd::Success) return 1;
    if (end == KeyEnd::Line) continue;
    ReadValue(in, &value);
    Store(settings, keys, key, value);
  }
  return 1;
}

int ReadSystemIni(const char* path, IniSettings* settings, const VECTOR_CLASS<cIni>& keys) {
  std::string bytes;
  if (!ReadWholeFile(path, whole_file::kTextBytes, &bytes)) return 0;
  return ParseSystemIni(bytes, settings, keys);
}

void ApplyFrameRateRules(IniSettings* settings) {
  // Any VSync of 2 or more counts as 1, which fixes the rate at 60. Otherwise a FrameRate of 75
  // becomes 60 and 10 becomes 20.
  if (settings->VSync >= 2) settings->VSync = 1;
  if (settings->VSync == 1) {
    settings->FrameRate = 60;
  } else {
    settings->FrameRate = std::clamp(settings->FrameRate, 20, 60);
  }
}

const char* CheckDisplayMode(IniSettings* settings, int desktopBits) {
  bool windowed = settings->WindowMode != 0;
  // Example: windowed on a 24-bit desktop, Color 0 becomes 24 and is then rejected by the 16-or-32
  // check.
  if (settings->Color == 0) settings->Color = windowed ? desktopBits : 32;
  if (settings->Color != 16 && settings->Color != 32)
    return "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
  if (windowed && settings->Color != desktopBits)
    return "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
  return nullptr;
}
