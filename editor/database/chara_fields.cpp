/*
 * Binds the character fields shared by the ally and enemy pages to control wrappers and computes
 * their reference stats. The Add methods push wrappers that point straight into the page's edit
 * buffer, so the buffer must outlive them. The combos point at the two name vectors held here,
 * which RefreshLists hands again after a save. CharaReferenceStats builds an enemy from the record
 * and its class, brings it to the record's level and reads its current stats, and
 * ShowReferenceStats writes two such columns into the page's labels.
 */
#include "editor/database/chara_fields.h"

#include <cstdio>

#include "datamodel/clamp_limits.h"
#include "datamodel/tables.h"
#include "framework/ctrl_ops.h"
#include "framework/name_lists.h"

const int kOwnStatLabels[kStatCount] = {1097, 1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105};
const int kClassStatLabels[kStatCount] = {1106, 1107, 1108, 1109, 11110, 11111, 1112, 1113, 1118};

namespace {

// Edit and spin ids of the nine stats: initial, then final values.
const WORD kInitStatIds[kStatCount][2] = {{1036, 1054}, {1037, 1056}, {1038, 1058},
                                          {1039, 1059}, {1040, 1060}, {1041, 1061},
                                          {1042, 1062}, {1043, 1063}, {21071, 21072}};
const WORD kLastStatIds[kStatCount][2] = {{1045, 1055}, {1046, 1081}, {1047, 1082},
                                          {1048, 1083}, {1049, 1084}, {1050, 1085},
                                          {1051, 1086}, {1052, 1087}, {1078, 1088}};

// Appends one integer edit bound to field, limited to low through high and paired with the spin
// control whose id is spin.
void AddNumber(VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>>& vals, int id, int* field, int low, int high, int spin) {
  vals.push_back(CTRL_EDITVAL_CLASS<int>());
  vals.back().m_Setup = {id, field, low, high, static_cast<WORD>(spin), 1};
}

// base is passed with the list: the class combo passes 1, matching a class list that starts at
// class 1, and the random-list combo passes 0.
void AddCombo(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id, int* field,
              VECTOR_CLASS<std::string>* names, int base) {
  combos.push_back(CTRL_COMBO_CLASS<int>());
  combos.back().m_Setup.nId = id;
  combos.back().m_Setup.lpField = field;
  combos.back().m_Setup.lpNameVector = names;
  combos.back().m_Setup.nBase = base;
}

// A working copy for the rules: an enemy, so that the corrections apply.
// Random skill learning is off: the reference values take no random draw.
cEnemy WorkCopy(const cChara& record) {
  // Only the cChara part is copied into a freshly constructed enemy; its enemy-only fields keep
  // their default values.
  cEnemy copy;
  static_cast<cChara&>(copy) = record;
  copy.m_bRandomSkill = 0;
  return copy;
}

void SetLabel(HWND page, int id, int value) {
  char text[32];
  // Right-aligned in three columns; larger values take more room.
  snprintf(text, sizeof text, "%3d", value);
  SetDlgItemTextA(page, id, text);
}

}  // namespace

void CharaNameRowText(std::string* text, int, cChara* record) { *text = record->m_strName; }

int CharaReferenceStats(const cChara& record, int classOnly, const int* percent, int out[kStatCount]) {
  // Class 0 and below, and classes past the table, give no column, and out is left as it was.
  if (record.m_nClass <= 0 || record.m_nClass >= Limits().ClassCount()) return 0;
  cEnemy tmpl = WorkCopy(record);
  if (classOnly) {
    // With every own stat zeroed, the class supplies all of them, which gives the class-only
    // column.
    for (int i = 0; i < kStatCount; ++i) tmpl.m_aInitStat[i] = tmpl.m_aLastStat[i] = 0;
  }
  // The template, once the class stats are applied, is what the second copy is generated from.
  tmpl.ApplyClassStats(0);
  cEnemy chara = WorkCopy(record);
  chara.Generate(0, 0, 1, 0, tmpl);
  // Both columns use the record's own level, so they compare stats at the same level.
  chara.SetLevel(record.m_nLevel, 1, 1, 0);
  // Without percent the stats stay uncorrected, as for an ally.
  if (percent) chara.ApplyStatCorrections(percent, classOnly);
  for (int i = 0; i < kStatCount; ++i) out[i] = chara.m_aParam[i].m_nCurrent;
  return 1;
}

CHARA_FIELDS::CHARA_FIELDS(cChara* buffer, int randomListId, int timingId, int timingSpinId)
    : m_lpBuffer(buffer),
      m_nRandomListId(randomListId),
      m_nTimingId(timingId),
      m_nTimingSpinId(timingSpinId) {}

void CHARA_FIELDS::AddNumberEdits(VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>>& vals) {
  for (int s = 0; s < kStatCount; ++s)
    AddNumber(vals, kInitStatIds[s][0], &m_lpBuffer->m_aInitStat[s], 0, 999999, kInitStatIds[s][1]);
  for (int s = 0; s < kStatCount; ++s)
    AddNumber(vals, kLastStatIds[s][0], &m_lpBuffer->m_aLastStat[s], 0, 999999, kLastStatIds[s][1]);
  // Growth timing ranges from -10 to 10 and level from 1 to 99.
  AddNumber(vals, m_nTimingId, &m_lpBuffer->m_nGrowthTiming, -10, 10, m_nTimingSpinId);
  AddNumber(vals, IDC_CHARA_LEVEL, &m_lpBuffer->m_nLevel, 1, 99, 1064);
}

void CHARA_FIELDS::AddNameEdit(VECTOR_CLASS<CTRL_EDITSTR_CLASS>& strs) {
  strs.push_back(CTRL_EDITSTR_CLASS());
  EditStrSetup& setup = strs.back().m_Setup;
  setup.nId = IDC_CHARA_NAME;
  setup.lpField = &m_lpBuffer->m_strName;
  setup.nMaxLength = 13;
  setup.nLineChars = 12;
  setup.nLines = 1;
  setup.bMessageMode = 1;
}

void CHARA_FIELDS::AddCheck(VECTOR_CLASS<CTRL_CHECK_CLASS<int>>& checks, int id, int* flag) {
  checks.push_back(CTRL_CHECK_CLASS<int>());
  checks.back().m_Setup = {id, flag};
}

void CHARA_FIELDS::AddClassCombo(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos) {
  AddCombo(combos, IDC_CHARA_CLASS, &m_lpBuffer->m_nClass, &m_vClassNames, 1);
}

void CHARA_FIELDS::AddRandomListCombo(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos) {
  AddCombo(combos, m_nRandomListId, &m_lpBuffer->m_nRandomNameList, &m_vRandomNames, 0);
}

void CHARA_FIELDS::BuildClassNames() { MakeNameList(m_vClassNames, g_ClassTable, nullptr, 1, 1, 3, 0); }

void CHARA_FIELDS::SetRandomNames(const VECTOR_CLASS<std::string>* names) {
  // A null list keeps the names already held.
  if (names) m_vRandomNames = *names;
}

void CHARA_FIELDS::RefreshLists(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos) {
  // Only the class names are rebuilt here; the random names are the copy last set, handed to the
  // combo again.
  BuildClassNames();
  for (CTRL_COMBO_CLASS<int>& combo : combos) {
    // Combos are matched by id, so each page's own random-list id finds its combo.
    if (combo.Id() == IDC_CHARA_CLASS) combo.SetList(&m_vClassNames, nullptr);
    if (combo.Id() == m_nRandomListId) combo.SetList(&m_vRandomNames, nullptr);
  }
}

void CHARA_FIELDS::UpdateEnable(HWND page) {
  // The check boxes are read from the page, not the buffer, so the enable state follows a click
  // before it is saved.
  const BOOL randomName = IsDlgButtonChecked(page, IDC_CHARA_RANDOM_NAME) == BST_CHECKED;
  const BOOL randomGrowth = IsDlgButtonChecked(page, IDC_CHARA_RANDOM_GROWTH) == BST_CHECKED;
  EnableWindow(GetDlgItem(page, m_nRandomListId), randomName);
  EnableWindow(GetDlgItem(page, m_nTimingId), !randomGrowth);
  EnableWindow(GetDlgItem(page, m_nTimingSpinId), !randomGrowth);
}

void CHARA_FIELDS::ShowReferenceStats(HWND page, const int* percent) {
  int own[kStatCount], plain[kStatCount];
  // The own column decides for both: when the class is out of range neither column is computed and
  // the labels keep their text.
  if (!CharaReferenceStats(*m_lpBuffer, 0, percent, own)) return;
  // The second call, on the same record, passes the same class check.
  CharaReferenceStats(*m_lpBuffer, 1, percent, plain);
  for (int i = 0; i < kStatCount; ++i) {
    SetLabel(page, kOwnStatLabels[i], own[i]);
    SetLabel(page, kClassStatLabels[i], plain[i]);
  }
}
