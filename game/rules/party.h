// The party: the player's progress between stages (scout candidates, the
// fallen, skill stock and shop goods, common, party and string variables,
// world-map position, cleared stages, music, window look, menu cursors,
// training settings, save time). One global party runs the game.
//
// Other names in use: AddCommonVar is AddPartyVar; ClampCommonVariables is
// ClampPartyVars (party variables hold their common variable's index, so
// binding them is only the clamp).
#pragma once

#include <string>

#include "datamodel/chara.h"
#include "datamodel/containers.h"
#include "datamodel/serial.h"
#include "game/rules/has_skill.h"
#include "game/rules/save_time.h"
#include "game/rules/training.h"

class cPtVal;

// Sizes of the party's fixed tables.
constexpr int kCommonVarCount = 1000;
constexpr int kClearedFlagCount = 1000;
constexpr int kStringVarCount = 11;
constexpr int kBgmTableSize = 5;
constexpr int kResetGoodsLists = 3;
// The most scouting candidates the party keeps (as many as a database list
// can hold allies).
constexpr size_t kScoutCandidateMax = 999;

// The string variables, by index.
enum StringVar {
  STRVAR_BEFORE = 0,
  STRVAR_CHANGE = 1,
  STRVAR_AFTER = 2,
  STRVAR_SKILL = 3,
  STRVAR_CHARA = 4,
  STRVAR_LEADER = 5,
  STRVAR_TARGET = 6,
  STRVAR_ACTCHARA = 7,
  STRVAR_BTLFRIEND = 8,
  STRVAR_BTLENEMY = 9,
  STRVAR_TURN = 10,
};

class cParty : public cSerial {
 public:
  cParty() { Reset(); }
  // Fields in file order; the save time from version 32 on.
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads with the file's version, migrates old saves, then Normalize.
  int Load(HANDLE file) override;
  // Normalize, then writes.
  int Save(HANDLE file) override;

  // The new, empty party.
  int Reset();
  // Fix-ups after reading and before writing.
  void Normalize();
  // Eleven string variables, keeping the texts there are.
  void EnsureStringVars();

  // --- Party variables (index into the database's party variables) ---
  int GetPartyVar(int index) const;
  // Adds and clamps into the variable's bounds; the new value.
  int AddPartyVar(int index, int delta);
  // Sets and clamps; the new value.
  int SetPartyVar(int index, int value);
  // Unit text; empty for a missing variable.
  std::string GetPartyVarUnit(int index) const;
  // Binds every party variable and clamps its common variable.
  void ClampPartyVars();
  int GetMoney() const;
  void SetMoney(int value);
  void AddMoney(int delta);
  int GetDifficultyVar() const;
  // The difficulty's common variable, edited in place; null when missing.
  int* GetDifficultyRef();
  void SetDifficulty(int value);
  // Scout power: 0, and no change, while it is switched off.
  int GetLinkedVar() const;
  void SetLinkedVar(int value);
  void AddToLinkedVar(int delta);
  // The shop currency of a skill list.
  int GetSkillTypeVar(int list) const;
  void AddSkillTypeVar(int list, int delta);

  // --- Leader and string variables ---
  // Leader flag on that roster character only; "LEADER" becomes its name.
  void SetLeader(int rosterIndex);
  // Empties every string variable, then "TURN" := "1" and "LEADER" := the
  // leader's name (empty without a leader in use).
  void UpdateLeaderText();

  // --- Music table ---
  void InitBgmTable(const VECTOR_CLASS<int>& defaults);
  void SetBgm(int music, int scene);

  // --- Stock and goods (party_stock.cpp) ---
  int GetStockCount(int type, int skill) const;
  int AddStockCount(int type, int skill, int n);
  // Adds to the shop goods; 9999 as n makes the entry unlimited.
  void AddToStock(const cHasSkill& held, int n);
  // Sorts every goods list by the shop sort key.
  void SortStock();
  // One list per skill list, each with one entry per skill of the list.
  void ShapeStock();
  // The party's half of putting a stock skill into a slot; 1 or 0.
  int TakeFromStockIntoSlot(cChara& chara, int list, int slot, int skill);
  // Test key: one more of every skill of the lists that allow it.
  void StockAllSkills();
  // Remembered stock cursors, checked against the use flags; 1 when usable.
  int GetMapStockCursor(int* list, int* entry);
  int GetBattleStockCursor(int* list, int* entry);
  // The two cursors set back to 0 where they no longer fit.
  void FixStockCursors();

  // --- Candidates, the fallen, cycles ---
  // Copies a candidate into the first free roster slot; 1 or 0.
  int ScoutChara(const cFriend* candidate);
  // Puts a fallen character back into the roster; 1 or 0.
  int ReviveChara(const cFriend* fallen);
  // Records an ally that died (its skills back to the stock where the list
  // says so, HP and SP full); 0 for an empty character.
  int AddFallen(cFriend& chara);
  // Appends a set-up copy of a database character; 0 for an empty one or
  // when the list already holds kScoutCandidateMax.
  int AddScoutCandidate(const cFriend& chara, std::string* nameOut = nullptr);
  // Every database ally marked as a candidate from the start.
  void InitScoutCandidates();
  // After a stage clear: candidates that ask for it are made anew from
  // their database ally and set up again.
  void RefreshScoutCandidates();
  // "Next cycle": count + 1, cleared flags and position back to the start.
  void StartNextCycle();
  // The world map's start position.
  void MoveToWorldStart();

  VECTOR_CLASS<cFriend> m_vScout;
  VECTOR_CLASS<cFriend> m_vFallen;
  HeldSkillTable m_vStock;
  HeldSkillTable m_vGoods;
  int m_nWorldX = 0;
  int m_nWorldY = 0;
  int m_nStage = 0;
  // The world-map entry being played, as (event, page); stored as 0.
  int m_nWorldEvent = -1;
  int m_nWorldPage = -1;
  int m_nWorldEntryStored = 0;
  VECTOR_CLASS<int> m_vCleared;
  VECTOR_CLASS<int> m_vCommon;
  VECTOR_CLASS<std::string> m_vStrVar;
  VECTOR_CLASS<int> m_vDefeated;
  int m_nCycle = 0;
  int m_nFacing = 0;
  int m_bWentBack = 0;
  int m_nSavedWorldX = 0;
  int m_nSavedWorldY = 0;
  int m_bDisplayToggle = 1;
  int m_bSkillIcon = 1;
  int m_bHpBar = 0;
  int m_nWindowHue = 0;
  int m_nWindowBright = 0;
  int m_nWindowAlpha = 160;
  int m_anMapStockCursor[2] = {};     // list, entry
  int m_anBattleStockCursor[2] = {};  // list, entry
  int m_nLastSaveSlot = 0;
  cSaveTime m_SaveTime;
  VECTOR_CLASS<int> m_vBgm;
  cTraining m_Training;

 private:
  int* CommonVarOf(int ptVal);
  const cPtVal* PtVal(int index) const;
};

// The running game's party.
extern cParty g_Party;
