/*
 * Keeps each action's parameter lists at the lengths g_aEventActInfo gives for its kind, and
 * clamps reference parameters with the kind's fix-up from kFixUps. Load migrates older files by
 * renumbering kinds and setting new parameters, then normalises. Save and Reset normalise as well.
 * The fix-ups read Limits(), g_FriendTable, g_LandTable and CurrentStageExtent, so those must be
 * current before any of these calls.
 */
#include "datamodel/event_act.h"

#include <cstdint>

#include "datamodel/clamp_stage.h"
#include "datamodel/label_tables.h"
#include "datamodel/land.h"
#include "datamodel/slot.h"
#include "datamodel/tables.h"

namespace {

int ValidKind(int kind) { return kind >= 0 && kind < kEventActKinds; }

int Allies() { return static_cast<int>(g_FriendTable.size()); }

// Int parameter i (the lists are sized for the kind before a fix-up runs).
int& P(cEventAct& a, int i) { return a.m_vInt.At(i); }

void FixPicture(cEventAct& a) { Clamp(&P(a, 0), 0, Limits().Outer().nPictures - 1); }

void FixCursor(cEventAct& a) {
  StageExtent e = CurrentStageExtent();
  // Groups are clamped from 1; for example, with 4 groups the value ends in 1..3.
  Clamp(&P(a, 1), 1, e.nGroups - 1);
  Clamp(&P(a, 2), 0, e.nWidth - 1);
  Clamp(&P(a, 3), 0, e.nHeight - 1);
}

void FixWarp(cEventAct& a) {
  StageExtent e = CurrentStageExtent();
  Clamp(&P(a, 1), 0, e.nWidth - 1);
  Clamp(&P(a, 2), 0, e.nHeight - 1);
}

void FixPutAlly(cEventAct& a) {
  StageExtent e = CurrentStageExtent();
  Clamp(&P(a, 0), 1, Allies() - 1);
  Clamp(&P(a, 3), 0, e.nWidth - 1);
  Clamp(&P(a, 4), 0, e.nHeight - 1);
}

void FixStartGroup(cEventAct& a) { Clamp(&P(a, 0), 1, CurrentStageExtent().nGroups - 1); }

void FixChip(cEventAct& a) {
  int lands = static_cast<int>(g_LandTable.size());
  Clamp(&P(a, 2), 0, lands - 1);
  Clamp(&P(a, 3), 0, lands - 1);
  Clamp(&P(a, 4), 1, CurrentStageExtent().nGroups - 1);
}

void FixNothing(cEventAct&) {}

// Sound numbers are clamped from 1. Music, below, may be 0.
void FixSound(cEventAct& a) { Clamp(&P(a, 0), 1, Limits().Outer().nSounds - 1); }

// Music 0 is "none", which the game plays as no music.
void FixBgm(cEventAct& a) { Clamp(&P(a, 1), 0, Limits().Outer().nBgms - 1); }

void FixSkillRef(cEventAct& a) {
  ClampLimits& limits = Limits();
  // The unsigned cast catches negative values and values that are too large in one test; -1
  // becomes 4294967295. A bad list index resets both the list and the skill, to list 0 and skill
  // 1.
  if (static_cast<uint32_t>(P(a, 0)) >= static_cast<uint32_t>(limits.SkillListCount())) {
    P(a, 0) = 0;
    P(a, 1) = 1;
  }
  // The skill is checked against the list as it stands after the test above, which may have reset
  // it to 0.
  if (static_cast<uint32_t>(P(a, 1)) >= static_cast<uint32_t>(limits.SkillCount(P(a, 0)))) P(a, 1) = 1;
}

void FixRandomSkill(cEventAct& a) {
  if (static_cast<uint32_t>(P(a, 0)) >= static_cast<uint32_t>(Limits().SkillListCount())) P(a, 0) = 0;
}

void FixAlly(cEventAct& a) { Clamp(&P(a, 0), 1, Allies() - 1); }

using FixUp = void (*)(cEventAct&);

// The fix-up of each kind; null where the kind has none.
const FixUp kFixUps[kEventActKinds] = {
    nullptr,        nullptr,    FixPicture,    nullptr, FixCursor,   FixWarp,     nullptr,
    nullptr,        FixPutAlly, FixStartGroup, nullptr, nullptr,     FixChip,     FixNothing,
    FixSound,       FixBgm,     FixNothing,    nullptr, FixSkillRef, FixSkillRef, FixSkillRef,
    FixRandomSkill, FixAlly,    FixAlly,       nullptr, nullptr,     nullptr,
};

void SetInt(cEventAct& a, int kind, int index, int value) {
  // Acts only when the action's kind, as numbered at this point of Migrate, matches the given
  // kind.
  if (a.m_nKind == kind) P(a, index) = value;
}

}  // namespace

int cEventAct::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEventAct;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nKind", &S::m_nKind);
  w.Vec("m_vInt", &S::m_vInt);
  w.Vec("m_vStr", &S::m_vStr);
  // Only when reading files older than 55. The extra list is read so the following fields line up
  // with the file.
  if (version < 55 && mode == SERIAL_READ) {
    // Shop lists of older files: read and dropped.
    VECTOR_CLASS<cShopSkill> dropped;
    dropped.ReadAll(file);
  }
  return w.Result();
}

int cEventAct::Reset() {
  int result = cSerial::Reset();
  NormaliseParams();
  return result;
}

int cEventAct::Load(HANDLE file) {
  int result = cSerial::Load(file);
  if (g_ReadVersion < 230) Migrate(g_ReadVersion);
  NormaliseParams();
  return result;
}

int cEventAct::Save(HANDLE file) {
  NormaliseParams();
  return cSerial::Save(file);
}

void cEventAct::SizeParams() {
  // The lists are cleared before resizing so that values from an unknown kind do not carry over
  // into kind 0.
  if (!ValidKind(m_nKind)) {
    m_nKind = 0;
    m_vInt.clear();
    m_vStr.clear();
  }
  const EventActInfo& info = g_aEventActInfo[m_nKind];
  // Existing values up to the new length are kept, and any added ints are 0.
  m_vInt.resize(static_cast<size_t>(info.nInt), 0);
  m_vStr.resize(static_cast<size_t>(info.nText));
}

void cEventAct::NormaliseParams() {
  SizeParams();
  if (FixUp fix = kFixUps[m_nKind]) fix(*this);
}

void cEventAct::Migrate(DWORD version) {
  // Sized for the kind as read, so every parameter touched below exists; a
  // kind that no table row knows becomes kind 0 here.
  SizeParams();
  if (version < 25) {
    // Each step moves kinds up to open a number, and the steps run in order. Example: kind 6
    // becomes 7, then 8; kind 5 becomes 6 and stays 6. A kind pushed beyond 26 becomes kind 0
    // later, in NormaliseParams.
    if (m_nKind >= 5) m_nKind += 1;
    if (m_nKind >= 7) m_nKind += 1;
  }
  if (version < 59) {
    SetInt(*this, 1, 20, 0);
    SetInt(*this, 1, 21, 0);
    SetInt(*this, 2, 9, 0);
    SetInt(*this, 2, 10, 0);
  }
  if (version < 60) {
    SetInt(*this, 1, 9, 0);
    SetInt(*this, 2, 16, 0);
  }
  if (version < 62) {
    SetInt(*this, 1, 23, 255);
    SetInt(*this, 2, 11, 255);
  }
  // The lists are still sized for the kind as read. NormaliseParams, run by Load after Migrate,
  // resizes them for the new kind.
  if (version < 67 && m_nKind >= 8) m_nKind += 1;
  // Kind 15 gets 15 zeros. NormaliseParams then brings the list to the table length for kind 15.
  if (version < 71 && m_nKind == 15) m_vInt.assign(15, 0);
  if (version < 95 && m_nKind >= 8) m_nKind += 1;
  if (version < 103 && m_nKind >= 21) m_nKind += 1;
  if (version < 126 && m_nKind == 12) P(*this, 1) = 0;
}
