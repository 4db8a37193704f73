// Events: something that happens on a stage cell, with its pages. Also the
// initial event of a new game ("data\database\StartEvent.dat").
#pragma once

#include <string>

#include "datamodel/event_page.h"

class cEvent : public cSerial {
 public:
  cEvent() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then one new page.
  int Reset();
  // Every page's ClampRefs and every action's NormaliseParams against the
  // stage in force (used when an event is put into a stage).
  void ClampRefs();

  int m_nX;
  int m_nY;
  int m_bHeld;  // a character on the cell holds the event during play
  // The holding character during play (a 4-byte field in files, always
  // written as 0; read as null).
  void* m_lpHolder;
  // The event's variable: action kind 10 changes it, page conditions test it.
  int m_nReserved;
  int m_bDone;  // ran in the current checking pass (play only)
  std::string m_strName;
  VECTOR_CLASS<cEventPage> m_vPage;
};

// The initial event, run when a new game starts.
extern cEvent g_StartEvent;
