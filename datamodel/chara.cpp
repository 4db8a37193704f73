/*
 * Reads, writes, copies and dumps characters through FieldWalk, with helpers that carry the fixed
 * arrays (play-state ints and growth tables) under the walker's stopping rules, and keeps ally and
 * enemy records in line with the database. cFriend and cEnemy serialize the common cChara fields
 * first, then their own fields with a second walker. Their Load and Save run Recalc around
 * cSerial's read or write: skill slots are repaired, the game takes out skills that no longer fit,
 * and equipment bonuses are recomputed. After a load, the game rebuilds party allies from the ally
 * table, and enemies have their battle-AI references clamped.
 */
#include "datamodel/chara.h"

#include <algorithm>
#include <cstdint>

#include "datamodel/clamp_limits.h"
#include "datamodel/program_profile.h"
#include "datamodel/tables.h"
#include "reportlog/report_log.h"

namespace {

// Fields the walker cannot name by member (elements of fixed arrays) go
// through the primitives under the walker's own rules: nothing after a
// difference, nothing to copy from, or a damaged file.
bool Proceed(const FieldWalk<cChara>& w) {
  if (!w.Result()) return false;
  // In clone mode the helpers write nothing and report the walker's result.
  if (w.mode() == SERIAL_CLONE) return false;
  if (w.mode() == SERIAL_COPY && !w.other()) return false;
  if (w.mode() == SERIAL_READ && !DataFileIntact(w.file())) return false;
  return true;
}

// Play-state ints first to last-1 (zero-based, end exclusive).
int SerialPlay(FieldWalk<cChara>& w, cChara* self, int first, int end) {
  static const char* const kNames[kPlayStateCount] = {
      "m_aPlay[0]",  "m_aPlay[1]",  "m_aPlay[2]",  "m_aPlay[3]",  "m_aPlay[4]",
      "m_aPlay[5]",  "m_aPlay[6]",  "m_aPlay[7]",  "m_aPlay[8]",  "m_aPlay[9]",
      "m_aPlay[10]", "m_aPlay[11]", "m_aPlay[12]", "m_aPlay[13]", "m_aPlay[14]"};
  // The loop stops as soon as Proceed fails and returns the walker's result, so a difference or a
  // damaged file ends it without touching later ints. Only a failing SerialInt returns 0.
  for (int i = first; i < end; ++i) {
    if (!Proceed(w)) return w.Result();
    const int* theirs = w.other() ? &w.other()->m_aPlay[i] : nullptr;
    if (!SerialInt(w.mode(), &self->m_aPlay[i], theirs, w.file(), kNames[i])) return 0;
  }
  return 1;
}

// The nine growth tables of one kind, each stored as a member vector.
int SerialGrowthTables(FieldWalk<cChara>& w, VECTOR_CLASS<int>* mine, const VECTOR_CLASS<int>* theirs,
                       const char* name) {
  if (!Proceed(w)) return w.Result();
  DumpSink* sink = w.mode() == SERIAL_DUMP ? CurrentDumpSink() : nullptr;
  // In dump mode with no active sink, nothing is written and 1 is returned. Otherwise the nine
  // tables go out as one array under the given name.
  if (w.mode() == SERIAL_DUMP && !sink) return 1;
  if (sink) {
    sink->Key(name);
    sink->BeginArray();
  }
  for (int i = 0; i < kStatCount; ++i) {
    // A damaged file ends the read between tables and still returns 1, leaving the remaining
    // tables as they were.
    if (w.mode() == SERIAL_READ && !DataFileIntact(w.file())) break;
    if (!mine[i].Serial(w.mode(), theirs ? &theirs[i] : nullptr, w.file())) return 0;
  }
  if (sink) sink->EndArray();
  return 1;
}

}  // namespace

cChara::cChara() {
  Reset();
  // Inside a constructor a virtual call would reach cChara's version anyway, so the base defaults
  // are named directly. cFriend and cEnemy then apply their own SetDefault in their own
  // constructors.
  cChara::SetDefault();
}

void cChara::SetDefault() {
  m_nClass = 1;
  m_nLevel = 1;
  m_nRewardVar = 1;
  for (int i = 0; i < kStatCount; ++i) {
    m_aParam[i].Reset();
    m_aParam[i].m_nIndex = i;
  }
  m_aSense.clear();
  m_aEquipSkill.clear();
  m_aReserveSkill.clear();
  m_aLearnSkill.clear();
}

int cChara::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cChara;
  FieldWalk<S> w(this, mode, other, file, version);
  const cChara* o = w.other();
  w.Int("m_nId", &S::m_nId);
  w.Int("m_bRandomName", &S::m_bRandomName);
  if (version >= 88) w.Int("m_nRandomNameList", &S::m_nRandomNameList);
  w.Int("m_bEnemy", &S::m_bEnemy);
  w.Int("m_bLeader", &S::m_bLeader);
  w.Int("m_nClass", &S::m_nClass);
  w.Int("m_nLevel", &S::m_nLevel);
  w.Int("m_nMaxLevel", &S::m_nMaxLevel);
  w.Int("m_nExp", &S::m_nExp);
  w.IntArray("m_aInitStat", &S::m_aInitStat);
  w.IntArray("m_aLastStat", &S::m_aLastStat);
  w.IntArray("m_aBaseStat", &S::m_aBaseStat);
  w.IntArray("m_aTopStat", &S::m_aTopStat);
  w.IntArray("m_aGrowthFrac", &S::m_aGrowthFrac);
  if (version >= 73) w.IntArray("m_aGrowthStart", &S::m_aGrowthStart);
  w.IntArray("m_aGrows", &S::m_aGrows);
  w.Int("m_bRandomGrowth", &S::m_bRandomGrowth);
  if (version >= 214) w.Int("m_bRandomSense", &S::m_bRandomSense);
  w.Int("m_bRandomSkill", &S::m_bRandomSkill);
  if (version >= 70) w.Int("m_nGrowthTiming", &S::m_nGrowthTiming);
  if (version >= 4) w.ObjectArray("m_aParam", &S::m_aParam);
  // Play-state ints are stored in seven runs, each gated on the version that added it. For
  // example, a version-50 file carries ints 0, 4 to 7, 8, 9 and 12 to 14, while ints 1 to 3 (added
  // at 96) and 10 to 11 (added at 52) keep their values.
  if (!SerialPlay(w, this, 0, 1)) return 0;
  if (version >= 96 && !SerialPlay(w, this, 1, 4)) return 0;
  if (!SerialPlay(w, this, 4, 8)) return 0;
  if (version >= 45 && !SerialPlay(w, this, 8, 9)) return 0;
  if (!SerialPlay(w, this, 9, 10)) return 0;
  if (version >= 52 && !SerialPlay(w, this, 10, 12)) return 0;
  if (!SerialPlay(w, this, 12, 15)) return 0;
  if (version >= 99) w.Int("m_nCompatiType", &S::m_nCompatiType);
  if (version >= 34) {
    w.Int("m_bFixedExp", &S::m_bFixedExp);
    w.Int("m_nFixedExp", &S::m_nFixedExp);
  }
  if (version >= 86) {
    w.Int("m_nRewardVar", &S::m_nRewardVar);
    w.Int("m_nReward", &S::m_nReward);
  }
  w.IntArray("m_aSkillCursor", &S::m_aSkillCursor);
  w.Str("m_strName", &S::m_strName);
  w.Str("m_strComment", &S::m_strComment);
  // o is null when the walker has no other record. The spread tables are only present from version
  // 69.
  if (!SerialGrowthTables(w, m_aGrowthPlan, o ? o->m_aGrowthPlan : nullptr, "m_aGrowthPlan")) return 0;
  if (version >= 69 &&
      !SerialGrowthTables(w, m_aGrowthSpread, o ? o->m_aGrowthSpread : nullptr, "m_aGrowthSpread")) {
    return 0;
  }
  w.Vec("m_aSense", &S::m_aSense);
  w.Vec("m_aEquipSkill", &S::m_aEquipSkill);
  w.Vec("m_aReserveSkill", &S::m_aReserveSkill);
  w.Vec("m_aLearnSkill", &S::m_aLearnSkill);
  return w.Result();
}

// ---------------------------------------------------------------- cFriend

cFriend::cFriend() { SetDefault(); }

void cFriend::SetDefault() {
  Reset();
  cChara::SetDefault();
  Recalc();
  m_bEnemy = 0;
  m_bRandomName = 1;
  m_bRandomGrowth = 1;
  m_bRandomSkill = 1;
  m_bHireAgain = 1;
  m_bInShop = 1;
  m_bNoRelease = 0;
  m_bRegenerate = 1;
}

int cFriend::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  // A failure in the cChara part stops before any ally field. The ally fields go through a second
  // walker, so they follow the cChara fields in the stream.
  if (!cChara::Serialize(mode, other, file, version)) return 0;
  using S = cFriend;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nSpare1", &S::m_nSpare1);
  w.Int("m_nSpare2", &S::m_nSpare2);
  w.Int("m_bInShop", &S::m_bInShop);
  w.Int("m_bHireAgain", &S::m_bHireAgain);
  w.Int("m_bNoRelease", &S::m_bNoRelease);
  if (version >= 121) w.Int("m_bRegenerate", &S::m_bRegenerate);
  return w.Result();
}

int cFriend::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // Files before 121 have no regenerate flag, so it becomes 1. Files before 214 have no
  // random-sense flag, so it follows the random-skill flag. The outer test adds nothing beyond the
  // two inner ones.
  if (g_ReadVersion < 230) {
    if (g_ReadVersion < 121) m_bRegenerate = 1;
    if (g_ReadVersion < 214 && m_bRandomSkill) m_bRandomSense = 1;
  }
  Recalc();
  // Only in the game, and only once the ally table is ready, is the loaded character rebuilt from
  // that table.
  if (GameRules() && PlayState().bAllyTableReady) RegenerateFromAllyTable();
  return result;
}

int cFriend::Save(HANDLE file) {
  Recalc();
  return cSerial::Save(file);
}

void cFriend::Recalc() {
  UpdateSkillSlots();
  // Skills are not taken out while the game is reading save headers.
  if (GameRules() && !PlayState().bReadingSaveHeaders) TakeOutUnfitSkills();
  RecalcEquipBonus();
}

// The game takes out of their slots the skills the character can no longer
// hold: into a free reserve place, or back to the party's stock.
void cFriend::TakeOutUnfitSkills() {
  ClampLimits& limits = Limits();
  PartyStock none;
  // Without a party stock, an empty local PartyStock is used for the tests below.
  PartyStock* stock = PlayState().pStock ? PlayState().pStock : &none;
  // Only lists present both in the character and in the database are walked.
  for (size_t i = 0; i < m_aEquipSkill.size() && i < static_cast<size_t>(limits.SkillListCount()); ++i) {
    int list = static_cast<int>(i);
    const cSkillList& src = limits.SkillLists()[i];
    for (size_t k = 0; k < m_aEquipSkill[i].size(); ++k) {
      cAcqSkill& entry = m_aEquipSkill[i][k];
      // Empty slots, skill numbers outside the list (the unsigned cast sends negative numbers
      // there too) and skills that still fit are left alone.
      if (entry.m_nSkill == 0) continue;
      if (static_cast<uint32_t>(entry.m_nSkill) >= src.m_vSkill.size()) continue;
      if (CanPutSkillInSlot(list, static_cast<int>(k), entry.m_nSkill, 1, 0)) continue;
      VECTOR_CLASS<cAcqSkill>* reserve = i < m_aReserveSkill.size() ? &m_aReserveSkill[i] : nullptr;
      // free is a default iterator when there is no reserve; it is compared only when reserve is
      // non-null.
      auto free = reserve ? std::find_if(reserve->begin(), reserve->end(),
                                         [](const cAcqSkill& e) { return e.m_nSkill == 0; })
                          : VECTOR_CLASS<cAcqSkill>::iterator();
      // A move to the reserve needs a list that allows reserves, a non-enemy character and a
      // reserve entry holding skill 0. Swapping the contents therefore leaves the slot empty.
      if (src.m_bReserve && !m_bEnemy && reserve && free != reserve->end()) {
        std::swap(entry.m_nList, free->m_nList);
        std::swap(entry.m_nSkill, free->m_nSkill);
        std::swap(entry.m_nUses, free->m_nUses);
        std::swap(entry.m_bBattleSkill, free->m_bBattleSkill);
        RecalcEquipBonus();
        continue;
      }
      // With no stock entries the skill is dropped outright, before the no-forget test, so even a
      // no-forget skill goes.
      if (!stock->HasListEntries()) {
        entry.m_nSkill = 0;
        entry.m_nUses = 0;
        continue;
      }
      if (src.m_vSkill[entry.m_nSkill].m_bNoForget) continue;
      // When the list sends forgotten skills to stock and Put fails, the skill stays in its slot.
      // Lists without that switch simply clear the skill.
      if (src.m_bForgetToStock && !stock->Put(list, entry.m_nSkill)) continue;
      entry.m_nSkill = 0;
      entry.m_nUses = 0;
      RecalcEquipBonus();
    }
  }
}

// A party character of a save is rebuilt from its ally record, keeping its
// level and experience.
void cFriend::RegenerateFromAllyTable() {
  // The unsigned cast makes a negative id fail the same range test.
  if (static_cast<uint32_t>(m_nId) >= g_FriendTable.size()) {
    // Kept as loaded: there is no ally record to rebuild it from.
    LogPrintf("仲間キャラのID %d が味方データの範囲外です（%d 件）。読み込んだまま使います。", m_nId,
              static_cast<int>(g_FriendTable.size()));
    return;
  }
  const cFriend& tmpl = g_FriendTable[m_nId];
  // Level and experience are saved before Generate rebuilds the character from the template, then
  // restored through SetLevel.
  int level = m_nLevel;
  int exp = m_nExp;
  Generate(m_bRandomGrowth, 0, 0, 1, tmpl);
  SetLevel(level, exp, 0, 1);
  // HP and SP are refilled to their full values.
  m_aParam[STAT_HP].m_nCurrent = m_aParam[STAT_HP].m_nValue;
  m_aParam[STAT_SP].m_nCurrent = m_aParam[STAT_SP].m_nValue;
  ClampLimits& limits = Limits();
  for (size_t i = 0; i < m_aEquipSkill.size() && i < static_cast<size_t>(limits.SkillListCount()); ++i) {
    const cSkillList& src = limits.SkillLists()[i];
    // Only lists that restore uses are walked, and only skills with cost type 1 get their uses
    // reset to the skill's use limit.
    if (!src.m_bRestoreUses) continue;
    for (cAcqSkill& entry : m_aEquipSkill[i]) {
      if (static_cast<uint32_t>(entry.m_nSkill) >= src.m_vSkill.size()) continue;
      const cSkill& s = src.m_vSkill[entry.m_nSkill];
      if (s.m_nCostType == 1) entry.m_nUses = s.m_nUseLimit;
    }
  }
}

// ---------------------------------------------------------------- cEnemy

cEnemy::cEnemy() { SetDefault(); }

void cEnemy::SetDefault() {
  Reset();
  cChara::SetDefault();
  Recalc();
  m_bEnemy = 1;
  m_bRandomGrowth = 0;
  m_bRandomSkill = 0;
  m_aMoveAI.clear();
  m_aBattleAI.clear();
  AddDefaultBattleAI();
}

int cEnemy::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  if (!cChara::Serialize(mode, other, file, version)) return 0;
  using S = cEnemy;
  FieldWalk<S> w(this, mode, other, file, version);
  // Only files of exactly version 33 or 44 carried these extra fields; they are read past and
  // discarded.
  if (version == 33) {
    w.Dropped("m_nOld33a");
    w.Dropped("m_nOld33b");
  }
  if (version == 44) w.Dropped("m_nOld44");
  if (version >= 51) w.Int("m_nEnemySpare", &S::m_nEnemySpare);
  w.Int("m_nTraining", &S::m_nTraining);
  w.Vec("m_aMoveAI", &S::m_aMoveAI);
  w.Vec("m_aBattleAI", &S::m_aBattleAI);
  return w.Result();
}

int cEnemy::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // Files before 104 get training 0; the test against 230 adds nothing.
  if (g_ReadVersion < 230 && g_ReadVersion < 104) m_nTraining = 0;
  Recalc();
  return result;
}

int cEnemy::Save(HANDLE file) {
  Recalc();
  return cSerial::Save(file);
}

void cEnemy::Recalc() {
  UpdateSkillSlots();
  // Instead of taking out skills, the enemy Recalc clamps the skill reference of each battle-AI
  // entry.
  for (cBattleAI& ai : m_aBattleAI) ai.ClampRefs();
  RecalcEquipBonus();
}

void cEnemy::AddDefaultBattleAI() {
  // In any battle mode other than 0, a new enemy starts with no battle-AI entry.
  if (Limits().BattleMode() != 0) return;
  cBattleAI ai;
  ai.m_nAction = 0;
  m_aBattleAI.push_back(ai);
}

void cEnemy::ApplyStatCorrections(const int* percent, int all) {
  for (int i = 0; i < kStatCount; ++i) {
    // With all at 0, only stats whose m_aInitStat is 0 are scaled.
    if (!all && m_aInitStat[i] != 0) continue;
    cParam& p = m_aParam[i];
    // For example, a value of 80 at 125 percent becomes 100. It is then clamped to the range 0 to
    // StatLimit, and the current value is set to match.
    p.m_nValue = PercentRound(p.m_nValue, percent[i]);
    Clamp(&p.m_nValue, 0, Limits().StatLimit(i));
    p.m_nCurrent = p.m_nValue;
  }
  RecalcEquipBonus();
}
