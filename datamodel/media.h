// Media entries of the database tables (pictures, backgrounds, sound
// effects, music, party variables, help entries) and the unused background
// list that the system settings still store.
#pragma once

#include <string>

#include "datamodel/containers.h"

// One picture ("data\database\Picture.dat").
class cEdPicture : public cSerial {
 public:
  cEdPicture() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strName;
  int m_bNameFromFile = 0;  // the editor derives the name from the path
  std::string m_strPath;
};

// One sound effect ("data\database\Sound.dat").
class cEdSound : public cSerial {
 public:
  // A new entry is named after its file; a cleared one (cSerial::Reset)
  // is not.
  cEdSound() {
    Reset();
    m_bNameFromFile = 1;
  }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strName;
  std::string m_strPath;
  int m_bNameFromFile = 0;
};

// One piece of music ("data\database\Bgm.dat").
class cEdBgm : public cSerial {
 public:
  // A new entry is named after its file at full volume; a cleared one
  // (cSerial::Reset) has neither.
  cEdBgm() {
    Reset();
    m_bNameFromFile = 1;
    m_nVolume = 100;
  }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strName;
  int m_bNameFromFile = 0;
  std::string m_strPath;
  int m_nVolume = 0;  // per cent
};

// One background ("data\database\Back.dat").
class cEdBack : public cSerial {
 public:
  cEdBack() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then the defaults of a new entry.
  int Reset();

  std::string m_strName;
  int m_nFillMode = 0;  // row of g_aBackFillMode: 0 map chips, 1 image, 2 colour
  int m_nChipWidth = 0;
  int m_nChipHeight = 0;
  std::string m_strImage;
  unsigned char m_cRed = 0;
  unsigned char m_cGreen = 0;
  unsigned char m_cBlue = 0;
  double m_dScrollX = 0.0;  // dots per frame at 60 frames per second
  double m_dScrollY = 0.0;
};

// One party variable: a named view of a common variable
// ("data\database\PartyVal.dat").
class cPtVal : public cSerial {
 public:
  cPtVal() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then the defaults of a new entry.
  int Reset();

  std::string m_strName;
  std::string m_strUnit;
  int m_nGVal = 0;  // common variable shown
  int m_nMin = 0;
  int m_nMax = 0;
  int m_bShowInFormation = 0;
  int m_bShowInSave = 0;
  // Stored as 0; the game links the common variable at run time (not
  // through this field).
  int m_nLink = 0;
};

// One body text of a help entry.
class cEdHelpText : public cSerial {
 public:
  cEdHelpText() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strText;
};

// One help entry ("data\database\Help.dat").
class cEdHelp : public cSerial {
 public:
  cEdHelp() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then one empty body.
  int Reset();

  std::string m_strParent;
  std::string m_strHeading;
  VECTOR_CLASS<cEdHelpText> m_vText;
};

// An entry of a background list that the system settings store and nothing
// else uses.
class cEdBack_Unused : public cSerial {
 public:
  cEdBack_Unused();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nValue = 0;
  double m_dA = 0.0;
  double m_dB = 0.0;
};
