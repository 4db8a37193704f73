// One page of an event: its conditions, its trigger and its actions.
#pragma once

#include <string>

#include "datamodel/event_act.h"

class cEventPage : public cSerial {
 public:
  cEventPage() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, then ClampRefs.
  int Load(HANDLE file) override;
  // ClampRefs, then writes.
  int Save(HANDLE file) override;
  // Clear; the second position group where the stage in force has one.
  int Reset();
  // Position group and ally condition back in range (group 0, ally 0).
  void ClampRefs();

  int m_nGraphic;
  int m_bTurnA;
  int m_nTurnA;
  int m_nTurnAStep;  // turn A: every this many turns after m_nTurnA
  int m_bTurnB;
  int m_nTurnBFrom;
  int m_nTurnBTo;
  int m_bEventVal;
  int m_nEventVal;     // compared with the event's variable
  int m_nEventValCmp;  // g_aCompareOp
  int m_nGVal;         // common variable of the condition
  int m_nGValValue;
  int m_nGValCmp;     // g_aCompareOp
  int m_bFirstTry;    // only while the stage was never cleared
  int m_nCharaWhere;  // g_aTriggerArea; 0 no character condition
  int m_nCharaWho;    // g_aTriggerUnit
  int m_nCharaIs;     // g_aTriggerPresence
  int m_nFriend;      // index into the ally table
  int m_nGroupPos;    // stage position group
  int m_bEnemyGroup;
  int m_nEnemyGroup;
  int m_bEnemyCharaId;
  int m_nEnemyCharaId;
  int m_nTrigger;            // g_aEventTrigger
  std::string m_strCommand;  // unit-menu command of the command triggers
  int m_bChain;              // run after the page above with the same trigger
  VECTOR_CLASS<cEventAct> m_vAct;
};
