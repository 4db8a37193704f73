/*
 * Binds system page 2's controls to g_System: enemy stat rates, cost and price bases and per-level
 * amounts, the sale rate, the experience formula and two turn flags. Four combos choose a party
 * variable from m_vPtValNames, which MakePtValList fills after the combos are bound. OnReloaded
 * rebuilds the list and reattaches it to every combo. There is no UpdateEnable override, so
 * nothing on this page is enabled or disabled.
 */
#include "editor/database/dlg_dbsystem2.h"

#include "datamodel/database.h"
#include "framework/name_lists.h"

namespace {

// This is the upper bound shared by every cost and price edit.
constexpr int kCost = 999999;

}  // namespace

DLG_DBSYSTEM_2::DLG_DBSYSTEM_2(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 0) {
  cSystem& s = g_System;
  // Edit ids start at 1352 and second ids at 1361, so stat 0 uses 1352 and 1361.
  for (int i = 0; i < kStatCount; ++i)
    AddInt(1352 + i, static_cast<WORD>(1361 + i), &s.m_anEnemyStatRate[i], 0, 999);
  AddCombo(1418, &s.m_nMoneyVal, nullptr, &m_vPtValNames, 1);
  AddInt(1170, 1171, &s.m_nHireCostBase, 0, kCost);
  AddInt(1172, 1173, &s.m_nHireCostPerLv, 0, kCost);
  AddCombo(1419, &s.m_nHireCostVal, nullptr, &m_vPtValNames, 1);
  AddCheck(1037, &s.m_bReviveAfterClear);
  AddInt(1174, 1175, &s.m_nReviveCostBase, 0, kCost);
  AddInt(1176, 1177, &s.m_nReviveCostPerLv, 0, kCost);
  AddCombo(1420, &s.m_nReviveCostVal, nullptr, &m_vPtValNames, 1);
  AddInt(1179, 1180, &s.m_nReleasePriceBase, 0, kCost);
  AddInt(1181, 1182, &s.m_nReleasePricePerLv, 0, kCost);
  AddCombo(1421, &s.m_nReleasePriceVal, nullptr, &m_vPtValNames, 1);
  AddInt(1183, 1184, &s.m_nSkillSellRate, 0, 999);
  AddInt(1164, 1165, &s.m_nExpBase, 0, 1000);
  AddDouble(21185, 21186, &s.m_dExpLevelRate, 0.0, 100.0, 0.1);
  // Only the difficulty rate accepts negative values, down to -100.
  AddDouble(21187, 21188, &s.m_dExpDifficultyRate, -100.0, 100.0, 0.1);
  AddDouble(1187, 1188, &s.m_dExpFinishRate, 0.0, 100.0, 0.1);
  AddInt(1166, 1167, &s.m_nExpMin, 0, 9999);
  AddInt(1168, 1169, &s.m_nExpMax, 0, 9999);
  AddCheck(1038, &s.m_bActAgainOnKill);
  AddCheck(1039, &s.m_bAutoTurnEnd);
  // The record's first flag has no control on this page and is left as it
  // is.
  MakePtValList();
}

void DLG_DBSYSTEM_2::MakePtValList() {
  MakeNameList(m_vPtValNames, g_Database.m_vPtVal, nullptr, 1, 1, 3, 0);
}

// Unlike pages 1 and 3, this page has no enabling to refresh after the list is reattached.
void DLG_DBSYSTEM_2::OnReloaded() {
  MakePtValList();
  for (auto& combo : m_Combos) combo.SetList(&m_vPtValNames, nullptr);
}
