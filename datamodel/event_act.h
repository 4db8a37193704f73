// One action of an event page or of an action-palette entry.
#pragma once

#include <string>

#include "datamodel/containers.h"

// Number of action kinds (0, the empty row, to 26).
constexpr int kEventActKinds = 27;

// An action's int parameters: most kinds have six or fewer, kept inside the
// action (a large stage holds millions of actions).
using ActInts = InlineVector<int, 6>;

// An action kind and its int and text parameters, kept at the lengths the
// action-kind table gives for the kind.
class cEventAct : public cSerial {
 public:
  // Kind 0 without parameters, as Reset leaves it.
  cEventAct() : m_nKind(0) {}
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, brings older kinds and parameters up to date, NormaliseParams.
  int Load(HANDLE file) override;
  // NormaliseParams, then writes.
  int Save(HANDLE file) override;
  // Kind 0 without parameters.
  int Reset();
  // Sizes the lists for the kind and runs the kind's fix-up against the
  // tables and the stage in force (CurrentStageExtent). A kind outside
  // 0-26 becomes kind 0 with empty lists.
  void NormaliseParams();

  int m_nKind;
  ActInts m_vInt;
  VECTOR_CLASS<std::string> m_vStr;

 private:
  void Migrate(DWORD version);
  void SizeParams();
};
