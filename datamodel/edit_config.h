// The editor's own settings ("e_data\EditConfig.dat"): last stage, palette
// mode, undo depth, default stage, the event palettes' options and the saved
// places of its seven windows.
#pragma once

#include <string>

#include "datamodel/serial.h"

// Which window a saved place belongs to.
enum EditWindow {
  EDIT_WND_MAIN = 0,
  EDIT_WND_CHIP = 1,
  EDIT_WND_ENEMY = 2,
  EDIT_WND_EVENT = 3,
  EDIT_WND_WORLD = 4,
  EDIT_WND_WORLD_CHIP = 5,
  EDIT_WND_WORLD_EVENT = 6,
  EDIT_WND_COUNT = 7,
};

// A window's saved place: position on the screen and client size.
class cWndPosInfo : public cSerial {
 public:
  cWndPosInfo();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads the six ints, then pulls the position onto the screen.
  int Load(HANDLE file) override;
  // x into 0..the screen area's width, y into 0..its height.
  void ClampToScreen();

  int m_bValid = 0;
  int m_nX = 0;
  int m_nY = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nReserved = 1;  // no window reads it
};

// The screen area saved places are clamped into (the editor sets the
// full-screen client area at start-up; unlimited until then).
void SetWindowPlaceLimits(int maxX, int maxY);

class cEditConfig : public cSerial {
 public:
  cEditConfig();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, then gives paths of files older than 106 the stage extension.
  int Load(HANDLE file) override;
  // The record of a new installation (after the general reset).
  void SetDefault();

  std::string m_strLastStage;
  cWndPosInfo m_aWndPos[EDIT_WND_COUNT];
  int m_nPaletteMode = 0;
  int m_nUndoDepth = 3;
  std::string m_strDefaultStage;
  int m_bEditPlaced = 1;     // stage event palette: "配置済みなら編集"
  int m_bEditBeforePut = 1;  // stage event palette: "配置直前に編集"
  int m_bWorldEditPlaced = 1;
  int m_bWorldEditBeforePut = 1;
  int m_bWorldAutoNumber = 1;  // "ステージ番号を自動で振り分け"
  // Test-play settings of files older than 221.
  int m_bOldAutoFind = 1;
  std::string m_strOldGamePath;
  // Kept for the file only.
  std::string m_strSpare;
  int m_nSpare = 0;
};

// The editor's settings (one per program).
extern cEditConfig g_EditConfig;
