/*
 * Binds system page 3's controls to g_System and keeps the two turn-switch groups exclusive.
 * UpdateEnable reads the turn-mode combo: selection 0 enables kTimeIds and disables kSimpleIds,
 * and any other selection, including -1 when the combo is missing, does the reverse. It then works
 * out the two reference action counts from the values in the edits and writes them into the two
 * reference-count edits. EnablesOn tells the base page which commands call for this refresh.
 * OnReloaded rebuilds the difficulty combo's variable list and refreshes.
 */
#include "editor/database/dlg_dbsystem3.h"

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "framework/name_lists.h"

namespace {

// The A and B ids bind elements 0 and 1 of the same g_System arrays.
enum : WORD {
  IDC_TURN_MODE = 1383,
  IDC_WAIT_FIRST = 1037,
  IDC_BATTLE_TIME = 1161,
  IDC_INIT_ACT_A = 1271,
  IDC_INIT_ACT_B = 1273,
  IDC_AGI_RATE_A = 1156,
  IDC_AGI_RATE_B = 1158,
  IDC_BASE_ACT_A = 1275,
  IDC_BASE_ACT_B = 1299,
  IDC_REF_COUNT_A = 1163,
  IDC_REF_COUNT_B = 1164,
};

// Enabled in time mode, disabled in simple mode.
const WORD kTimeIds[] = {IDC_BATTLE_TIME, IDC_INIT_ACT_A, IDC_INIT_ACT_B, IDC_AGI_RATE_A,
                         IDC_AGI_RATE_B,  1177,           IDC_WAIT_FIRST};
// The reverse.
const WORD kSimpleIds[] = {1384, IDC_BASE_ACT_A, IDC_BASE_ACT_B, 1277, 1301, 1297, 1303};

// The controls whose commands change enabling or the reference counts.
const WORD kEnablingIds[] = {IDC_WAIT_FIRST, IDC_AGI_RATE_A, IDC_AGI_RATE_B, IDC_BATTLE_TIME, IDC_INIT_ACT_A,
                             IDC_INIT_ACT_B, IDC_BASE_ACT_A, IDC_BASE_ACT_B, IDC_TURN_MODE};

// This is the upper bound of each difficulty stat edit.
constexpr int kMaxStat = 999999;

}  // namespace

DLG_DBSYSTEM_3::DLG_DBSYSTEM_3(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 0) {
  cSystem& s = g_System;
  AddCombo(1382, &s.m_nBattleMode, g_aBattleModeName, nullptr, 0);
  AddCombo(IDC_TURN_MODE, &s.m_nTurnMode, g_aTurnModeName, nullptr, 0);
  AddCheck(1039, &s.m_bShowActOrder);
  AddInt(IDC_BATTLE_TIME, 1162, &s.m_nBattleTime, 0, 100);
  AddInt(IDC_INIT_ACT_A, 1272, &s.m_anInitActValue[0], 0, 9999);
  AddInt(IDC_INIT_ACT_B, 1274, &s.m_anInitActValue[1], 0, 9999);
  AddInt(IDC_AGI_RATE_A, 1160, &s.m_anAgiRate[0], 0, 9999);
  AddInt(IDC_AGI_RATE_B, 1159, &s.m_anAgiRate[1], 0, 9999);
  // These edits get 0 where the other edits get a second id. ShowActionCounts overwrites their
  // values whenever the enabling is refreshed.
  AddDouble(IDC_REF_COUNT_A, 0, &s.m_adRefActCount[0], 0.0, 999.9, 0.1);
  AddDouble(IDC_REF_COUNT_B, 0, &s.m_adRefActCount[1], 0.0, 999.9, 0.1);
  AddCheck(IDC_WAIT_FIRST, &s.m_bWaitAttackerFirst);
  AddInt(1177, 1178, &s.m_nAgiBase, 0, 999999);
  AddCombo(1384, &s.m_nActOrderType, g_aActOrderName, nullptr, 0);
  AddInt(IDC_BASE_ACT_A, 1276, &s.m_anBaseActCount[0], 0, 99);
  AddInt(1277, 1296, &s.m_anAgiPerAct[0], 0, 9999);
  AddInt(1297, 1298, &s.m_anActCountMax[0], 0, 99);
  AddInt(IDC_BASE_ACT_B, 1300, &s.m_anBaseActCount[1], 0, 99);
  AddInt(1301, 1302, &s.m_anAgiPerAct[1], 0, 9999);
  AddInt(1303, 1304, &s.m_anActCountMax[1], 0, 99);
  AddDouble(1179, 1180, &s.m_dHitRate, 0.0, 99.9, 0.1);
  AddCheck(1036, &s.m_bNoCostOnMiss);
  AddCheck(1038, &s.m_bGuardNoEvade);
  AddDouble(1185, 1186, &s.m_dCritRate, 0.0, 99.9, 0.1);
  AddDouble(1181, 1182, &s.m_dAtkRate, 0.0, 99.9, 0.1);
  AddDouble(1183, 1184, &s.m_dDefRate, 0.0, 99.9, 0.1);
  AddInt(1173, 1174, &s.m_nDamageRateMin, 0, 999);
  AddInt(1175, 1176, &s.m_nDamageRateMax, 0, 999);
  AddInt(1165, 1166, &s.m_nBattleHealRate, 0, 999);
  AddCombo(1420, &s.m_nDifficultyVal, nullptr, &m_vPtValNames, 1);
  AddInt(1168, 1169, &s.m_nDifficultyInit, 0, 10);
  AddCheck(1035, &s.m_bDifficultyPercent);
  // Edit ids start at 1278 and second ids at 1287, so stat 3 uses 1281 and 1290. With more than
  // nine stats the edit ids would reach 1287.
  for (int i = 0; i < kStatCount; ++i)
    AddInt(1278 + i, static_cast<WORD>(1287 + i), &s.m_anDifficultyStat[i], 0, kMaxStat);
  MakePtValList();
}

void DLG_DBSYSTEM_3::MakePtValList() {
  MakeNameList(m_vPtValNames, g_Database.m_vPtVal, nullptr, 1, 1, 3, 0);
}

void DLG_DBSYSTEM_3::UpdateEnable() {
  // If no turn-mode combo is found the mode is -1, which takes the non-time branch both here and
  // in ShowActionCounts.
  CTRL_COMBO_CLASS<int>* mode = FindCtrl(m_Combos, IDC_TURN_MODE);
  const int turnMode = mode ? mode->GetCurSel() : -1;
  for (WORD id : kTimeIds) EnableId(id, turnMode == 0);
  for (WORD id : kSimpleIds) EnableId(id, turnMode != 0);
  ShowActionCounts(turnMode);
}

// Settings without a meaningful count (no agility on either side, or a
// wait with no increment) show 0.
void DLG_DBSYSTEM_3::ShowActionCounts(int turnMode) {
  double counts[2] = {};
  // Time mode feeds the battle time, both initial action values, both agility rates and the
  // wait-first flag. Any other mode feeds only the two base action counts.
  if (turnMode == 0) {
    const int init[2] = {ShownInt(IDC_INIT_ACT_A), ShownInt(IDC_INIT_ACT_B)};
    const int rate[2] = {ShownInt(IDC_AGI_RATE_A), ShownInt(IDC_AGI_RATE_B)};
    cSystem::CalcActionCounts(counts, ShownInt(IDC_BATTLE_TIME), init, rate, Ticked(IDC_WAIT_FIRST));
  } else {
    const int base[2] = {ShownInt(IDC_BASE_ACT_A), ShownInt(IDC_BASE_ACT_B)};
    cSystem::CalcActionCountsFixed(counts, base);
  }
  // A reference edit that cannot be found is skipped rather than written.
  if (auto* a = FindCtrl(m_Doubles, IDC_REF_COUNT_A)) a->SetValueForce(counts[0]);
  if (auto* b = FindCtrl(m_Doubles, IDC_REF_COUNT_B)) b->SetValueForce(counts[1]);
}

// An id with no bound int edit reads as 0, and that 0 then goes into the count calculation.
int DLG_DBSYSTEM_3::ShownInt(int id) {
  CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_Ints, id);
  return edit ? edit->GetValue() : 0;
}

// This is a linear scan of kEnablingIds. Any other id, such as the hit-rate edit 1179, returns
// false and so triggers no refresh.
bool DLG_DBSYSTEM_3::EnablesOn(WORD id) {
  for (WORD enabling : kEnablingIds)
    if (enabling == id) return true;
  return false;
}

// Only combo 1420, the difficulty variable, is rebuilt. The battle-mode, turn-mode and
// action-order combos use fixed label tables.
void DLG_DBSYSTEM_3::OnReloaded() {
  MakePtValList();
  if (auto* combo = FindCtrl(m_Combos, 1420)) combo->SetList(&m_vPtValNames, nullptr);
  UpdateEnable();
}
