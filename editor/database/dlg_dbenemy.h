// The enemy page of the database sheet (tab 2): the character fields, the
// description with a preview of the symbol it may refer to, the experience
// and defeat rewards, training, and the battle-AI entries, edited in the
// battle-AI dialog. Its reference stats carry the system's enemy
// corrections.
#pragma once

#include <string>

#include "editor/database/db_chara_page.h"
#include "editor/database/dlg_battleai.h"
#include "framework/ctrl_picture_class.h"

// Control ids of the enemy page.
enum DbEnemyId {
  IDC_ENEMY_LIST = 1179,
  IDC_ENEMY_RANDOM_LIST = 1122,
  IDC_ENEMY_TIMING = 1120,
  IDC_ENEMY_TIMING_SPIN = 1074,
  IDC_ENEMY_EXP = 1119,
  IDC_ENEMY_EXP_SPIN = 1065,
  IDC_ENEMY_REWARD = 1121,
  IDC_ENEMY_REWARD_SPIN = 1076,
  IDC_ENEMY_COMMENT = 12057,
  IDC_ENEMY_FIXED_EXP = 1073,
  IDC_ENEMY_REWARD_VAR = 1625,
  IDC_ENEMY_SYMBOL = 1071,
  IDC_ENEMY_TRAINING = 1626,
  IDC_ENEMY_PREVIEW = 1069,
  IDC_ENEMY_AI_LIST = 1111,
  IDC_ENEMY_AI_INSERT = 1068,
  IDC_ENEMY_AI_EDIT = 1110,
  IDC_ENEMY_AI_DELETE = 1070,
};

class DLG_DBENEMY : public DB_CHARA_PAGE<DLG_DBENEMY, cEnemy, cBattleAI, DLG_BATTLEAI> {
 public:
  DLG_DBENEMY(int resourceId, DLG_CLASS* parent, WindowList* list);

  // Draws the symbol the symbol combo shows into the preview.
  void OnPaint() override;
  // The class names and the party variables 1 to the last, "%03d %s".
  void RebuildNameLists();

  VECTOR_CLASS<std::string> m_vPtValNames;
  VECTOR_CLASS<std::string> m_vSymbolNames;
  // The symbol shown in the preview: the page's own, never saved.
  int m_nSymbol = 0;
  CTRL_PICTURE_CLASS m_Preview;

 protected:
  const int* Corrections() override;
  void BuildSheetLists() override;
  void AddMoreCtrls() override;
  // Fixed experience on: its amount on.
  void MoreEnableRules() override;
  void RefreshMoreLists() override;

 private:
  const DibImage* SymbolSheet();
};
