// An entry of the editor's action palette ("data\EventActionPlt.dat").
#pragma once

#include <string>

#include "datamodel/event_act.h"

// A named, described list of actions that the author can paste into a page.
class cEventActPlt : public cSerial {
 public:
  cEventActPlt() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strName;
  std::string m_strHelp;
  VECTOR_CLASS<cEventAct> m_vAct;
};
