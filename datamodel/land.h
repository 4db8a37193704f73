// Terrain types: the table that every stage cell indexes
// ("data\database\Land.dat").
#pragma once

#include <string>

#include "datamodel/containers.h"

// One terrain type.
class cLand : public cSerial {
 public:
  cLand() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, then Normalise.
  int Load(HANDLE file) override;
  // Normalise, then writes.
  int Save(HANDLE file) override;
  // Clear, then the defaults of a new terrain.
  int Reset();
  // Move cost at least 1, battle background in range, one element
  // correction per element of the system settings (new ones 100).
  void Normalise();

  int m_nId;  // renumbered to the index by the database page
  int m_nMoveCost;
  int m_bNoEntry;
  int m_nGraphic;
  int m_bCorrectPercent;          // the corrections are percentages
  int m_anCorrect[9];             // status corrections, HP to 敏捷
  VECTOR_CLASS<int> m_vElemRate;  // percent per element of the system settings
  int m_nEffect;                  // 0 none, 1 battle time (percent)
  int m_nEffectValue;
  int m_bTraining;  // selectable for training battles
  std::string m_strName;
  std::string m_strHelp;
  int m_nBattleBack;  // database background behind battles
};

// The terrain table of the database.
extern VECTOR_CLASS<cLand> g_LandTable;

// Loads a terrain table file; a file of no entries gives one new terrain
// (every chip index needs a terrain 0). 1 on success, the table unchanged
// on failure.
int LoadLandTable(VECTOR_CLASS<cLand>& table, const char* path);
