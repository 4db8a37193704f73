/*
 * Binds each control of system page 1 to a field of the global record g_System, with the range
 * each numeric edit accepts. The scout-power combo takes its names from m_vPtValNames, which
 * MakePtValList builds from the database's party variables. OnReloaded rebuilds that list, hands
 * it to the page's combos again and re-runs UpdateEnable, so the enabling follows the reloaded
 * check boxes.
 */
#include "editor/database/dlg_dbsystem.h"

#include "datamodel/database.h"
#include "framework/name_lists.h"

namespace {

// Only the ids that the enabling logic names get constants; every other control is bound by its
// bare number.
enum : WORD {
  IDC_SCOUT_ON = 1038,
  IDC_RAND_CHANGE_ON = 1039,
  IDC_SCOUT_VAR = 1419,
  IDC_CHANGE_VALUE = 1170,
  IDC_CHANGE_COUNT = 1172,
};

}  // namespace

DLG_DBSYSTEM::DLG_DBSYSTEM(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 0) {
  cSystem& s = g_System;
  AddText(1003, &s.m_strGameName, 16);
  AddInt(1152, 1154, &s.m_nRandGrowMin, 0, 999999);
  AddInt(1153, 1155, &s.m_nRandGrowMax, 0, 999999);
  AddDouble(1156, 1178, &s.m_dRandGrowScout, 0.0, 100.0, 0.001);
  AddCheck(1035, &s.m_bRandGrowScoutCap);
  AddInt(1158, 1159, &s.m_nRandSenseMin, 0, 1000);
  AddInt(1160, 1161, &s.m_nRandSenseMax, 0, 1000);
  AddDouble(1162, 1163, &s.m_dRandSenseScout, 0.0, 100.0, 0.001);
  AddCheck(1036, &s.m_bRandSenseScoutCap);
  AddCheck(IDC_SCOUT_ON, &s.m_bScoutPower);
  AddCombo(IDC_SCOUT_VAR, &s.m_nScoutPowerVal, nullptr, &m_vPtValNames, 1);
  AddInt(1168, 1169, &s.m_nGrowDistUnit, 1, 9999);
  AddInt(1174, 1175, &s.m_nSenseDistUnit, 1, 9999);
  // One rate per stat, with edit ids from 1334 and second ids from 1343, so stat 2 uses 1336 and
  // 1345. With more than nine stats the edit ids would run into 1343.
  for (int i = 0; i < kStatCount; ++i)
    AddDouble(1334 + i, static_cast<WORD>(1343 + i), &s.m_adStatRate[i], 0.0, 99.9, 0.1);
  AddCheck(IDC_RAND_CHANGE_ON, &s.m_bRandChange);
  AddInt(IDC_CHANGE_VALUE, 1171, &s.m_nRandChangeValue, 1, 9999);
  AddInt(IDC_CHANGE_COUNT, 1173, &s.m_nRandChangeCount, 1, 99);
  AddInt(1164, 1165, &s.m_nGrowTimeMin, -10, 10);
  AddInt(1166, 1167, &s.m_nGrowTimeMax, -10, 10);
  // The combo was given the address of m_vPtValNames, which is still empty at that point, and the
  // list is filled only here.
  MakePtValList();
}

void DLG_DBSYSTEM::MakePtValList() { MakeNameList(m_vPtValNames, g_Database.m_vPtVal, nullptr, 1, 1, 3, 0); }

// Ticked reads the check box by id, so the enabling follows the user's clicks before they are
// applied.
void DLG_DBSYSTEM::UpdateEnable() {
  EnableId(IDC_SCOUT_VAR, Ticked(IDC_SCOUT_ON));
  const BOOL change = Ticked(IDC_RAND_CHANGE_ON);
  EnableId(IDC_CHANGE_VALUE, change);
  EnableId(IDC_CHANGE_COUNT, change);
}

// The party-variable names may have changed, so the list is rebuilt before it is handed to the
// combos again.
void DLG_DBSYSTEM::OnReloaded() {
  MakePtValList();
  for (auto& combo : m_Combos) combo.SetList(&m_vPtValNames, nullptr);
  UpdateEnable();
}
