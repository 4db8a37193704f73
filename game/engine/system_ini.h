// "System.ini": the player's display settings, read over the defaults of
// the database's key table, and the values derived from them.
#pragma once

#include <string>

#include "datamodel/system.h"

// The settings record, in file-independent order.
struct IniSettings {
  int WindowMode = 0;  // 0 full screen, 1 window, 2 resizable window
  int Color = 0;       // bits per pixel; 0 automatic
  int FrameRate = 0;
  int VSync = 0;
  int ShowFps = 0;  // 0 off, 2 first font, other third font
  int English = 0;  // English quit question
};

// Longest key or value kept; longer ones are cut.
constexpr int kIniTextMax = 2047;
// Entries read at most.
constexpr int kIniEntryMax = 10000;

extern IniSettings g_IniSettings;
// 1 when WindowMode is not 0.
extern int g_bWindowed;
// The colour depth in use.
extern int g_nColorBits;

// The defaults of the key table (English is always 0).
void SetSystemIniDefaults(IniSettings* settings, const VECTOR_CLASS<cIni>& keys);
// Reads the file over the settings. 1 on success; a failure keeps what was
// read so far.
int ReadSystemIni(const char* path, IniSettings* settings, const VECTOR_CLASS<cIni>& keys);
// The same over the file's bytes.
int ParseSystemIni(const std::string& bytes, IniSettings* settings, const VECTOR_CLASS<cIni>& keys);
// The vertical-sync and frame-rate rules.
void ApplyFrameRateRules(IniSettings* settings);
// Resolves Color 0 (32 full screen, the desktop's depth in a window) and
// checks the mode: null when accepted, else the message to show.
const char* CheckDisplayMode(IniSettings* settings, int desktopBits);
