/*
 * Holds the global party: its saved fields, the party variables, the leader text, the music table,
 * and the scout and fallen lists that feed the roster. Party variables are entries of the
 * database's cPtVal table, each mapping to a common-variable slot with its own min and max, and
 * money, difficulty, the linked variable and the skill-type variables are thin wrappers over them.
 * Load and Save both run Normalize, which pulls positions, variables, defeat counts, stock and
 * cursors back into range. A program reset runs Reset on g_Party.
 */
#include "game/rules/party.h"

#include <algorithm>

#include "datamodel/database.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/chara_setup.h"
#include "game/rules/roster.h"
#include "game/rules/skill_slots.h"
#include "game/rules/value_helpers.h"
#include "platform/core/process_reset.h"

cParty g_Party;

// Fields are walked in a fixed order. Each field gated on version is walked only for files of at
// least that version.
int cParty::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cParty;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nWorldX", &S::m_nWorldX);
  w.Int("m_nWorldY", &S::m_nWorldY);
  w.Int("m_nStage", &S::m_nStage);
  w.Int("m_nWorldEntry", &S::m_nWorldEntryStored);
  w.Int("m_nCycle", &S::m_nCycle);
  w.Int("m_nFacing", &S::m_nFacing);
  w.Int("m_bWentBack", &S::m_bWentBack);
  w.Int("m_nSavedWorldX", &S::m_nSavedWorldX);
  w.Int("m_nSavedWorldY", &S::m_nSavedWorldY);
  w.Int("m_bDisplayToggle", &S::m_bDisplayToggle);
  if (version >= 61) w.Int("m_bSkillIcon", &S::m_bSkillIcon);
  if (version >= 110) w.Int("m_bHpBar", &S::m_bHpBar);
  if (version >= 63) {
    w.Int("m_nWindowHue", &S::m_nWindowHue);
    w.Int("m_nWindowBright", &S::m_nWindowBright);
    w.Int("m_nWindowAlpha", &S::m_nWindowAlpha);
  }
  w.IntArray("m_anMapStockCursor", &S::m_anMapStockCursor);
  w.IntArray("m_anBattleStockCursor", &S::m_anBattleStockCursor);
  w.Int("m_nLastSaveSlot", &S::m_nLastSaveSlot);
  w.Vec("m_vBgm", &S::m_vBgm);
  w.Vec("m_vScout", &S::m_vScout);
  w.Vec("m_vFallen", &S::m_vFallen);
  w.Vec("m_vStock", &S::m_vStock);
  w.Vec("m_vGoods", &S::m_vGoods);
  w.Vec("m_vCleared", &S::m_vCleared);
  w.Vec("m_vCommon", &S::m_vCommon);
  if (version >= 103) w.Vec("m_vStrVar", &S::m_vStrVar);
  if (version >= 104) w.Vec("m_vDefeated", &S::m_vDefeated);
  w.Object("m_Training", &S::m_Training);
  if (version >= 32) w.Object("m_SaveTime", &S::m_SaveTime);
  // The world event and page are not walked. Clearing sets them to -1 when there is no other
  // object, and copying takes them from the other object.
  if (mode == SERIAL_CLEAR || (mode == SERIAL_COPY && w.other())) {
    m_nWorldEvent = w.other() ? w.other()->m_nWorldEvent : -1;
    m_nWorldPage = w.other() ? w.other()->m_nWorldPage : -1;
  }
  return w.Result();
}

int cParty::Load(HANDLE file) {
  int r = cSerial::Load(file);
  // The entry in memory is never taken from a file.
  m_nWorldEntryStored = 0;
  // Files of version 60 or earlier have no skill-icon field, so it is switched on.
  if (g_ReadVersion <= 60) m_bSkillIcon = 1;
  Normalize();
  return r;
}

int cParty::Save(HANDLE file) {
  // Normalizing before saving makes the file hold in-range values.
  Normalize();
  m_nWorldEntryStored = 0;
  return cSerial::Save(file);
}

int cParty::Reset() {
  int r = cSerial::Reset();
  // Cleared flag 0 starts set, as it does again in StartNextCycle.
  m_vCleared.assign(kClearedFlagCount, 0);
  m_vCleared[0] = 1;
  m_vCommon.assign(kCommonVarCount, 0);
  m_vStrVar.assign(kStringVarCount, std::string());
  m_bDisplayToggle = 1;
  m_bSkillIcon = 1;
  m_bHpBar = 0;
  m_nWindowAlpha = 160;
  m_vGoods.assign(kResetGoodsLists, HeldSkillList());
  m_vBgm.assign(kBgmTableSize, 0);
  return r;
}

void cParty::Normalize() {
  // Only coordinates past the map's far edge are checked; such a position moves to the start
  // point.
  if (m_nWorldX >= g_WorldMap.m_nWidth) m_nWorldX = g_WorldMap.m_nStartX;
  if (m_nWorldY >= g_WorldMap.m_nHeight) m_nWorldY = g_WorldMap.m_nStartY;
  ClampPartyVars();
  // Resizing keeps the existing counters and sets new ones to 0.
  m_vDefeated.resize(g_EnemyTable.size(), 0);
  ShapeStock();
  for (cFriend& c : m_vScout) c.Recalc();
  for (cFriend& c : m_vFallen) c.Recalc();
  FixStockCursors();
}

// Resizing keeps the existing strings.
void cParty::EnsureStringVars() { m_vStrVar.resize(kStringVarCount); }

const cPtVal* cParty::PtVal(int index) const {
  const VECTOR_CLASS<cPtVal>& table = g_Database.m_vPtVal;
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
  return &table[index];
}

// The database entry names a common-variable slot through m_nGVal. The result is null when either
// index is out of range.
int* cParty::CommonVarOf(int index) {
  const cPtVal* v = PtVal(index);
  if (!v || v->m_nGVal < 0 || static_cast<size_t>(v->m_nGVal) >= m_vCommon.size()) return nullptr;
  return &m_vCommon[v->m_nGVal];
}

int cParty::GetPartyVar(int index) const {
  // The const_cast only reuses the lookup; nothing is written.
  const int* p = const_cast<cParty*>(this)->CommonVarOf(index);
  return p ? *p : 0;
}

int cParty::AddPartyVar(int index, int delta) {
  int* p = CommonVarOf(index);
  if (!p) return 0;
  const cPtVal* v = PtVal(index);
  return AddClamp(p, delta, v->m_nMin, v->m_nMax);
}

int cParty::SetPartyVar(int index, int value) {
  int* p = CommonVarOf(index);
  if (!p) return 0;
  const cPtVal* v = PtVal(index);
  *p = std::clamp(value, v->m_nMin, std::max(v->m_nMin, v->m_nMax));
  return *p;
}

std::string cParty::GetPartyVarUnit(int index) const {
  const cPtVal* v = PtVal(index);
  return v ? v->m_strUnit : std::string();
}

void cParty::ClampPartyVars() {
  // Adding 0 through AddPartyVar re-clamps each variable into its range.
  for (size_t i = 0; i < g_Database.m_vPtVal.size(); ++i) AddPartyVar(static_cast<int>(i), 0);
}

int cParty::GetMoney() const { return GetPartyVar(g_System.m_nMoneyVal); }
void cParty::SetMoney(int value) { SetPartyVar(g_System.m_nMoneyVal, value); }
void cParty::AddMoney(int delta) { AddPartyVar(g_System.m_nMoneyVal, delta); }
int cParty::GetDifficultyVar() const { return GetPartyVar(g_System.m_nDifficultyVal); }
int* cParty::GetDifficultyRef() { return CommonVarOf(g_System.m_nDifficultyVal); }
void cParty::SetDifficulty(int value) { SetPartyVar(g_System.m_nDifficultyVal, value); }

// When the system's scout power is off, the getter gives 0 and both setters do nothing.
int cParty::GetLinkedVar() const {
  return g_System.m_bScoutPower ? GetPartyVar(g_System.m_nScoutPowerVal) : 0;
}

void cParty::SetLinkedVar(int value) {
  if (g_System.m_bScoutPower) SetPartyVar(g_System.m_nScoutPowerVal, value);
}

void cParty::AddToLinkedVar(int delta) {
  if (g_System.m_bScoutPower) AddPartyVar(g_System.m_nScoutPowerVal, delta);
}

namespace {
const cSkillList* SkillListAt(int list) {
  if (list < 0 || static_cast<size_t>(list) >= g_SkillListTable.size()) return nullptr;
  return &g_SkillListTable[list];
}
}  // namespace

// The variable comes from the skill list's m_nTradeVar in g_SkillListTable; an out-of-range list
// reads 0.
int cParty::GetSkillTypeVar(int list) const {
  const cSkillList* l = SkillListAt(list);
  return l ? GetPartyVar(l->m_nTradeVar) : 0;
}

void cParty::AddSkillTypeVar(int list, int delta) {
  if (const cSkillList* l = SkillListAt(list)) AddPartyVar(l->m_nTradeVar, delta);
}

// Only the matching slot is marked leader. An out-of-range index leaves no leader and empties the
// LEADER text.
void cParty::SetLeader(int rosterIndex) {
  EnsureStringVars();
  for (size_t i = 0; i < g_Roster.size(); ++i)
    g_Roster[i].m_bLeader = static_cast<int>(i) == rosterIndex ? 1 : 0;
  bool valid = rosterIndex >= 0 && static_cast<size_t>(rosterIndex) < g_Roster.size();
  m_vStrVar[STRVAR_LEADER] = valid ? g_Roster[rosterIndex].m_strName : std::string();
}

// Every string variable is cleared, TURN becomes "1", and LEADER takes the first in-use leader's
// name.
void cParty::UpdateLeaderText() {
  m_vStrVar.assign(kStringVarCount, std::string());
  m_vStrVar[STRVAR_TURN] = "1";
  for (const cFriend& c : g_Roster) {
    if (!c.m_bLeader || !IsRosterSlotInUse(c)) continue;
    m_vStrVar[STRVAR_LEADER] = c.m_strName;
    break;
  }
}

void cParty::InitBgmTable(const VECTOR_CLASS<int>& defaults) {
  // Copies only as many entries as the shorter of the two tables holds.
  for (size_t i = 0; i < m_vBgm.size() && i < defaults.size(); ++i) m_vBgm[i] = defaults[i];
}

void cParty::SetBgm(int music, int scene) {
  if (scene >= 0 && static_cast<size_t>(scene) < m_vBgm.size()) m_vBgm[scene] = music;
}

// The candidate is found by address in m_vScout. One that is not in the list still joins and gives
// 1. A hire-again candidate is replaced with a freshly set-up copy of its table ally; any other is
// erased, which leaves the candidate pointer dangling.
int cParty::ScoutChara(const cFriend* candidate) {
  if (!candidate) return 0;
  if (!AddFriendToRoster(*candidate)) return 0;
  auto it = std::find_if(m_vScout.begin(), m_vScout.end(), [&](const cFriend& c) { return &c == candidate; });
  if (it == m_vScout.end()) return 1;
  if (it->m_bHireAgain) {
    // Stays offered, as a fresh copy of its database ally.
    int id = it->m_nId;
    if (id >= 0 && static_cast<size_t>(id) < g_FriendTable.size()) *it = g_FriendTable[id];
    SetupChara(*it);
  } else {
    m_vScout.erase(it);
  }
  return 1;
}

// Returns 0 with no free roster slot and leaves the fallen list unchanged. Otherwise the copy
// joins with its dead flag cleared, and the entry matched by address is erased.
int cParty::ReviveChara(const cFriend* fallen) {
  if (!fallen) return 0;
  int slot = FindFreeRosterSlot(g_Roster);
  if (slot < 0) return 0;
  g_Roster[slot] = *fallen;
  g_Roster[slot].m_aPlay[kPlayDead] = 0;
  auto it = std::find_if(m_vFallen.begin(), m_vFallen.end(), [&](const cFriend& c) { return &c == fallen; });
  if (it != m_vFallen.end()) m_vFallen.erase(it);
  return 1;
}

// Skills go back to the stock and uses are reset before the copy joins the fallen list.
int cParty::AddFallen(cFriend& chara) {
  if (!IsRosterSlotInUse(chara)) return 0;
  ReturnSkillsToStockOnDeath(chara);
  ResetSkillUses(chara);
  m_vFallen.push_back(chara);
  return 1;
}

// A hire-again ally already offered gives 1 without adding and writes no name. A full list gives
// 0. SetupChara runs on the copy stored in the list.
int cParty::AddScoutCandidate(const cFriend& chara, std::string* nameOut) {
  if (!IsRosterSlotInUse(chara)) return 0;
  if (chara.m_bHireAgain) {
    for (const cFriend& c : m_vScout)
      if (c.m_nId == chara.m_nId) return 1;
  }
  if (m_vScout.size() >= kScoutCandidateMax) return 0;
  m_vScout.push_back(chara);
  SetupChara(m_vScout.back());
  if (nameOut) *nameOut = m_vScout.back().m_strName;
  return 1;
}

// Only candidates with m_bRegenerate are rebuilt from their table entry.
void cParty::RefreshScoutCandidates() {
  for (cFriend& c : m_vScout) {
    if (!c.m_bRegenerate) continue;
    if (c.m_nId >= 0 && static_cast<size_t>(c.m_nId) < g_FriendTable.size()) c = g_FriendTable[c.m_nId];
    SetupChara(c);
  }
}

// Shop-flagged allies are offered in table order until the list is full.
void cParty::InitScoutCandidates() {
  for (const cFriend& c : g_FriendTable)
    if (c.m_bInShop) AddScoutCandidate(c);
}

void cParty::MoveToWorldStart() {
  m_nWorldX = g_WorldMap.m_nStartX;
  m_nWorldY = g_WorldMap.m_nStartY;
}

// Every cleared flag is reset except flag 0, which is set again.
void cParty::StartNextCycle() {
  ++m_nCycle;
  std::fill(m_vCleared.begin(), m_vCleared.end(), 0);
  if (!m_vCleared.empty()) m_vCleared[0] = 1;
  MoveToWorldStart();
}

namespace {
// A program reset returns g_Party to its Reset state.
const ProcessResetPart kResetParty(RESET_PROGRAMS, [] { g_Party.Reset(); });
}  // namespace
