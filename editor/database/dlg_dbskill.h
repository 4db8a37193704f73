// The page of the skill sheet: the skills of one skill list, from entry 1
// on, each with its fields, the enable rules that follow the skill's type
// and switches, and the CSV file commands. It edits a working copy; Apply
// writes it into the skill list and lets the skill-list page store that.
#pragma once

#include <functional>
#include <string>

#include "datamodel/skill_list.h"
#include "editor/database/db_list_page.h"
#include "editor/database/prop_database.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_picture_class.h"
#include "framework/ctrl_slider_class.h"

// Control ids of the skill page the code refers to.
enum DbSkillId {
  IDD_DBSKILL = 124,
  IDC_SKILL_LIST = 1074,
  IDC_SKILL_NAME = 1044,
  IDC_SKILL_TYPE = 1083,
  IDC_SKILL_TARGET = 1085,
  IDC_SKILL_COST_TYPE = 1092,
  IDC_SKILL_SP = 1152,
  IDC_SKILL_USES = 1154,
  IDC_SKILL_UNLIMITED = 1037,
  IDC_SKILL_SORT_ON = 1055,
  IDC_SKILL_SORT = 1165,
  IDC_SKILL_EFFECT = 1511,
  IDC_SKILL_EFFECT_LIST = 1510,
  IDC_SKILL_CSV_LOAD = 11080,
  IDC_SKILL_CSV_SAVE = 11079,
  IDC_SKILL_SOUND = 1096,
  IDC_SKILL_EFFECT_ANIM = 1098,
  IDC_SKILL_SYMBOL = 1068,
  IDC_SKILL_SYMBOL_PREVIEW = 1069,
  IDC_SKILL_EFFECT_PREVIEW = 1070,
};

// What the sheet edits: a skill list held by the skill-list page, its
// position in the table, and that page's store of the list; also the number
// of cells of the project's symbol sheet and the editor's preview players.
struct SkillSheetSource {
  cSkillList* lpList = nullptr;
  int nListIndex = 0;
  std::function<void()> storeList;
  int nSymbolCells = 0;
  DatabaseMedia media{};
};

class DLG_DBSKILL : public DB_LIST_PAGE<DLG_DBSKILL, cSkill> {
 public:
  // The skill list is grown to two skills before the working copy is made.
  DLG_DBSKILL(int resourceId, DLG_CLASS* parent, WindowList* list, const SkillSheetSource& source);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Numbers the skills by index; once shown, copies them into the skill
  // list and lets the skill-list page store it.
  int Apply() override;
  // The enable rules, read from the controls themselves.
  void UpdateEnable();
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // Once shown, with a skill row selected: the previews, one tick on.
  void OnIdle() override;
  // The symbol preview, then the effect preview; step 1 ticks the stepper.
  void DrawPreviews(int step);
  // The effect preview: the stepper's frame of the recoloured effect.
  void DrawEffectPreview(int step);
  // Recolours the effect graphic when its number or a shift differs from
  // the last recolouring.
  void RefreshEffectCell();
  // The stepper plays the effect animation chosen in its combo, from the start.
  void InstallEffectAnim();

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<unsigned char>> m_Bytes;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<double>> m_Reals;
  VECTOR_CLASS<CTRL_SLIDER_CLASS<short>> m_Sliders;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  // Item texts of the combos that list tables; built once.
  VECTOR_CLASS<std::string> m_vSymbols, m_vCategs, m_vClasses, m_vCompatis, m_vElements, m_vCharaAnims,
      m_vEffectAnims, m_vSounds;
  // The symbol shown beside the category combo; never stored in a skill.
  int m_nSymbol = 0;
  SkillSheetSource m_Source;
  CTRL_BUTTON_CLASS m_EffectButton;
  CTRL_PICTURE_CLASS m_SymbolPreview;
  CTRL_PICTURE_CLASS m_EffectPreview;
  // Graphic number, hue, saturation and brightness of the last recolouring.
  int m_aEffectCache[4] = {-1, -1000, -1000, -1000};
  // Set once this page gave the stepper its effect animation.
  int m_bAnimInstalled = 0;

 protected:
  void AddPageCtrls() override;
  void EnableRules() override { UpdateEnable(); }
  void OnPageCommand(WORD id, WORD code) override;
  void OnSheetApply(HWND) override { Apply(); }
  // Every command ends by restarting the effect animation and drawing.
  void AfterCommand() override;

 private:
  void SetUpValues();
  void SetUpTexts();
  void SetUpChecks();
  void SetUpCombos();
  void BuildNameLists();
  void UpdateResource(int type);
  void UpdateTypeRules(int type);
  void ChooseEffect();
  void ExportCsv();
  void ImportCsv();
  void PlaySoundPreview();
  int ComboValue(int id);
};

// Row text of the skill list: "category-name", the category looked up in
// the edited skill list.
void SkillRowText(std::string* text, int index, cSkill* record);
