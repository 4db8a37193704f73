// A whole save file: the party (with its save time) and the roster, in
// file order. Loading and saving go through a copy, so a failed load
// changes nothing and the game's own records are written as they are.
#pragma once

#include "datamodel/chara.h"
#include "datamodel/containers.h"
#include "game/rules/party.h"

class cSaveData : public cSerial {
 public:
  cSaveData() = default;
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  cParty m_Party;
  VECTOR_CLASS<cFriend> m_vRoster;
};
