// The character fields the ally and enemy pages share: name, random name
// and its list, class, level, the nine initial and final stats, growth
// timing and random growth; the class-name list, the enable rules and the
// two columns of reference stats. Each page holds one, bound to its edit
// buffer, and adds the wrappers to its own vectors.
#pragma once

#include <string>

#include "datamodel/chara.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"

// Control ids both pages share.
enum CharaFieldId {
  IDC_CHARA_NAME = 1044,
  IDC_CHARA_LEVEL = 1116,
  IDC_CHARA_CLASS = 1117,
  IDC_CHARA_RANDOM_GROWTH = 1072,
  IDC_CHARA_RANDOM_NAME = 12076,
};

// The label ids of the two reference columns, in stat order.
extern const int kOwnStatLabels[kStatCount];
extern const int kClassStatLabels[kStatCount];

class CHARA_FIELDS {
 public:
  // buffer: the page's edit buffer. The random-name-list combo and the
  // growth-timing edit with its spin have other ids on each page.
  CHARA_FIELDS(cChara* buffer, int randomListId, int timingId, int timingSpinId);

  // The nine initial stats, the nine final stats, growth timing and level.
  void AddNumberEdits(VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>>& vals);
  // The name, 12 characters on one line.
  void AddNameEdit(VECTOR_CLASS<CTRL_EDITSTR_CLASS>& strs);
  // A check box bound to a flag of the buffer.
  static void AddCheck(VECTOR_CLASS<CTRL_CHECK_CLASS<int>>& checks, int id, int* flag);
  // The class combo (classes from 1) and the random-name-list combo.
  void AddClassCombo(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos);
  void AddRandomListCombo(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos);
  // Classes 1 to the last as "%03d %s".
  void BuildClassNames();
  // The random-name lists offered (a copy of the editor's).
  void SetRandomNames(const VECTOR_CLASS<std::string>* names);
  // After a save: both lists built and handed again, selections kept.
  void RefreshLists(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos);
  // Random name on: its list on; random growth on: timing off.
  void UpdateEnable(HWND page);
  // Both reference columns into their labels; an enemy's are corrected by
  // percent. Nothing for class 0, -1 or past the table.
  void ShowReferenceStats(HWND page, const int* percent);

  VECTOR_CLASS<std::string> m_vClassNames;
  VECTOR_CLASS<std::string> m_vRandomNames;

 private:
  cChara* m_lpBuffer;
  int m_nRandomListId;
  int m_nTimingId;
  int m_nTimingSpinId;
};

// One reference column for record at its level, with average growth: its
// own stats where it has them (classOnly 0) or every stat from its class
// (classOnly 1), then, when percent is given, the enemy corrections (only
// the class-taken stats in the own column). 0 when the class is not in the
// table (out untouched).
int CharaReferenceStats(const cChara& record, int classOnly, const int* percent, int out[kStatCount]);

// Row text of a character list: its name.
void CharaNameRowText(std::string* text, int index, cChara* record);
