// A skill list ("スキルグループ"): its skills, categories, slots, menu rules
// and texts. All lists are stored together in "data\database\Skill.dat".
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "datamodel/serial.h"
#include "datamodel/skill.h"
#include "datamodel/slot.h"

// Slot types of a skill list.
enum SlotType { SLOT_TYPE_LIMITED = 0, SLOT_TYPE_FREE = 1, SLOT_TYPE_NONE = 2 };

// Number of scene permissions of a current list.
constexpr int kScenePermissionCount = 11;

class cSkillList : public cSerial {
 public:
  cSkillList();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, migrates old versions, then Normalise.
  int Load(HANDLE file) override;
  // Normalise, then writes.
  int Save(HANDLE file) override;
  // Category references of skills and slot conditions fitted to the
  // list's categories; gives the number of slots.
  int Normalise();

  int m_nId = 0;
  std::string m_strName;
  int m_nSlotType = 0;
  int m_nSlotCount = 0;  // slots per character for slot type 1
  int m_bReserve = 0;
  int m_nReserveSlots = 0;
  int m_bSpInHeader = 0;
  int m_bSenseOnSymbol = 0;
  int m_bSenseInStatus = 0;
  std::string m_strStatusLabel;
  int m_nSpare = 0;
  int m_bSeveralOfKind = 0;
  int m_bRestoreUses = 0;
  int m_bStockLikeLearning = 0;
  int m_nTradeVar = 0;
  int m_bForgetOnDeath = 0;
  int m_bForgetOnRelease = 0;
  int m_bTestLearnAll = 0;
  int m_bTestObtainAll = 0;
  int m_bForgetToStock = 0;
  int m_bConfirmLearn = 0;
  int m_bConfirmForget = 0;
  VECTOR_CLASS<cSlot> m_vSlot;
  VECTOR_CLASS<cCateg> m_vCateg;
  VECTOR_CLASS<int> m_vScene;
  VECTOR_CLASS<cCmd> m_vMenuCmd;
  VECTOR_CLASS<cCmd> m_vLearnConfirm;
  VECTOR_CLASS<cCmd> m_vSellConfirm;
  VECTOR_CLASS<cCmd> m_vForgetConfirm;
  VECTOR_CLASS<cSkill> m_vSkill;
};

// Runs cSkill::ClampClassRef on every skill of every list of the table.
void ClampSkillClassRefs(VECTOR_CLASS<cSkillList>& table);
