// World-map events (stage points, roads, walls) and their pages.
#pragma once

#include <string>

#include "datamodel/containers.h"

// One page of a world event.
class cWorldEventPage : public cSerial {
 public:
  cWorldEventPage();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads; older stage files get the "stg2" extension, older pages an empty
  // stage name.
  int Load(HANDLE file) override;

  int m_nType;  // 0 stage point, 1 road, 2 wall
  int m_nGraphic;
  int m_nStageNo;      // 0: no number (always counts as cleared)
  int m_bPassThrough;  // passable without clearing
  int m_bReplay;       // playable again after clearing
  int m_nGameClear;    // 0 none, 1 second playthrough, 2 end of game
  int m_nNeedStage;    // shown once this stage number is cleared; 0 always
  int m_nGVal;
  int m_nGValValue;
  int m_nGValCmp;
  int m_bVariation;  // set common variable m_nVarGVal before the stage
  int m_nVarGVal;
  int m_nVarValue;
  std::string m_strStageName;
  std::string m_strStageFile;
};

// An event on one cell of the world map.
class cWorldEvent : public cSerial {
 public:
  cWorldEvent() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  int Load(HANDLE file) override;
  int Save(HANDLE file) override;
  // Clear, then one new page.
  int Reset();
  // Visits every page; changes nothing.
  void NormalisePages();

  int m_nX;
  int m_nY;
  std::string m_strName;
  VECTOR_CLASS<cWorldEventPage> m_vPage;
};

// The path with its extension replaced (a path without one is unchanged).
std::string WithExtension(const std::string& path, const char* extension);
