/*
 * Builds the enemy page on DB_CHARA_PAGE, passing g_EnemyTable, the id set, the battle-AI member
 * and its row text to the base. The constructor binds the page's controls to m_Current, the
 * working copy of the selected enemy, after the shared character fields. The base then calls this
 * page's hooks: BuildSheetLists numbers the cells of the symbol sheet the database sheet lends,
 * RefreshMoreLists rebuilds the party-variable names, MoreEnableRules ties the experience edit to
 * its check, and OnPaint draws the chosen symbol cell. The symbol combo writes m_nSymbol, so a
 * preview choice never reaches the record.
 */
#include "editor/database/dlg_dbenemy.h"

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "framework/name_lists.h"

namespace {

// Positional ids for the shared character page: enemy list, random list, timing edit and spin, the
// battle-AI list with its insert, edit and delete buttons, then the battle-AI dialog resource.
const CharaPageIds kIds = {
    IDC_ENEMY_LIST,      IDC_ENEMY_RANDOM_LIST, IDC_ENEMY_TIMING,    IDC_ENEMY_TIMING_SPIN, IDC_ENEMY_AI_LIST,
    IDC_ENEMY_AI_INSERT, IDC_ENEMY_AI_EDIT,     IDC_ENEMY_AI_DELETE, IDD_BATTLEAI,          99};

// Side of one symbol cell in pixels, used both to count the cells and to cut the preview out of
// the sheet.
constexpr int kCell = 16;

// Items come from names or from labels, and base goes to nBase unchanged; only the reward-variable
// combo passes 1.
void AddCombo(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id, int* field,
              VECTOR_CLASS<std::string>* names, const char* const* labels, int base) {
  combos.push_back(CTRL_COMBO_CLASS<int>());
  ComboSetup<int>& setup = combos.back().m_Setup;
  setup.nId = id;
  setup.lpField = field;
  setup.lpNameVector = names;
  setup.lpNames = labels;
  setup.nBase = base;
}

}  // namespace

DLG_DBENEMY::DLG_DBENEMY(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_CHARA_PAGE(resourceId, parent, list, &g_EnemyTable, kIds, &cEnemy::m_aBattleAI, BattleAIRowText) {
  m_Fields.AddNumberEdits(m_Vals);
  m_Vals.push_back(CTRL_EDITVAL_CLASS<int>());
  // Fixed experience from 0 to 9999, stepped by 1 with its spin; MoreEnableRules turns both off
  // unless the fixed-experience box is checked.
  m_Vals.back().m_Setup = {IDC_ENEMY_EXP, &m_Current.m_nFixedExp, 0, 9999, IDC_ENEMY_EXP_SPIN, 1};
  m_Vals.push_back(CTRL_EDITVAL_CLASS<int>());
  m_Vals.back().m_Setup = {IDC_ENEMY_REWARD, &m_Current.m_nReward, 0, 999999, IDC_ENEMY_REWARD_SPIN, 1};
  m_Fields.AddNameEdit(m_Strs);
  m_Strs.push_back(CTRL_EDITSTR_CLASS());
  m_Strs.back().m_Setup.nId = IDC_ENEMY_COMMENT;
  m_Strs.back().m_Setup.lpField = &m_Current.m_strComment;
  m_Strs.back().m_Setup.nMaxLength = 4096;
  m_Strs.back().m_Setup.nLineChars = 38;
  m_Strs.back().m_Setup.nLines = 4;
  // Up to 4096 characters, shown as 4 lines of 38.
  m_Strs.back().m_Setup.bMessageMode = 1;
  CHARA_FIELDS::AddCheck(m_Checks, IDC_CHARA_RANDOM_GROWTH, &m_Current.m_bRandomGrowth);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_CHARA_RANDOM_NAME, &m_Current.m_bRandomName);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_ENEMY_FIXED_EXP, &m_Current.m_bFixedExp);
  // Filled before the combos are described, so the vectors they point at already hold names.
  RebuildNameLists();
  m_Fields.AddClassCombo(m_Combos);
  AddCombo(m_Combos, IDC_ENEMY_REWARD_VAR, &m_Current.m_nRewardVar, &m_vPtValNames, nullptr, 1);
  AddCombo(m_Combos, IDC_ENEMY_SYMBOL, &m_nSymbol, &m_vSymbolNames, nullptr, 0);
  m_Fields.AddRandomListCombo(m_Combos);
  AddCombo(m_Combos, IDC_ENEMY_TRAINING, &m_Current.m_nTraining, nullptr, g_aTrainingOpponent, 0);
  // One 16 x 16 cell, the size of a symbol.
  m_Preview.m_Setup = {IDC_ENEMY_PREVIEW, kCell, kCell, -1, -1};
}

void DLG_DBENEMY::RebuildNameLists() {
  m_Fields.BuildClassNames();
  MakeNameList(m_vPtValNames, g_Database.m_vPtVal, nullptr, 1, 1, 3, 0);
}

const int* DLG_DBENEMY::Corrections() { return g_System.m_anEnemyStatRate; }

// Null when the page sits in a sheet that is not a PROP_DATABASE, when that sheet lent no symbol
// sheet, or when the image is empty; callers treat null as zero cells.
const DibImage* DLG_DBENEMY::SymbolSheet() {
  auto* sheet = dynamic_cast<PROP_DATABASE*>(m_lpSheet);
  const DibImage* symbols = sheet ? sheet->Media().lpSymbolSheet : nullptr;
  return symbols && symbols->Exists() ? symbols : nullptr;
}

// "0", "1", ... for every 16 x 16 cell of the symbol sheet.
void DLG_DBENEMY::BuildSheetLists() {
  m_vSymbolNames.clear();
  const DibImage* symbols = SymbolSheet();
  // A 128 x 64 sheet gives 8 x 4 = 32 names, 0 to 31; integer division drops a partial cell at the
  // right or bottom edge.
  const int cells = symbols ? (symbols->Width() / kCell) * (symbols->Height() / kCell) : 0;
  for (int i = 0; i < cells; ++i) m_vSymbolNames.push_back(std::to_string(i));
}

void DLG_DBENEMY::AddMoreCtrls() {
  m_Preview.Attach(this, m_Preview.m_Setup);
  AddCtrl(&m_Preview);
}

void DLG_DBENEMY::MoreEnableRules() {
  // Reads the box on screen, not m_Current, so the rule follows a click before it is stored.
  const BOOL fixed = IsDlgButtonChecked(m_hWnd, IDC_ENEMY_FIXED_EXP) == BST_CHECKED;
  EnableWindow(GetDlgItem(m_hWnd, IDC_ENEMY_EXP), fixed);
  EnableWindow(GetDlgItem(m_hWnd, IDC_ENEMY_EXP_SPIN), fixed);
}

void DLG_DBENEMY::RefreshMoreLists() {
  MakeNameList(m_vPtValNames, g_Database.m_vPtVal, nullptr, 1, 1, 3, 0);
  // Only the reward-variable combo gets the new list; the other combos keep theirs.
  for (CTRL_COMBO_CLASS<int>& combo : m_Combos)
    if (combo.Id() == IDC_ENEMY_REWARD_VAR) combo.SetList(&m_vPtValNames, nullptr);
}

// A sheet narrower than one cell shows nothing.
void DLG_DBENEMY::OnPaint() {
  // Nothing to draw before the page is ready or while the preview has no back buffer.
  if (!m_bReady || !m_Preview.m_Back.Exists()) return;
  m_Preview.m_Back.Clear(RGB(0, 0, 0));
  const DibImage* symbols = SymbolSheet();
  const int columns = symbols ? symbols->Width() / kCell : 0;
  int cell = -1;
  // Uses the combo's selection, not m_nSymbol; cell stays -1 if no combo has the symbol id, and
  // then nothing is drawn.
  for (CTRL_COMBO_CLASS<int>& combo : m_Combos)
    if (combo.Id() == IDC_ENEMY_SYMBOL) cell = combo.GetSelValue();
  // Cells run row by row: cell 10 on an 8-column sheet is row 1, column 2, so the source is (32,
  // 16).
  if (columns > 0 && cell >= 0)
    m_Preview.m_Back.Blt(0, 0, kCell, kCell, *symbols, (cell % columns) * kCell, (cell / columns) * kCell, 1);
  m_Preview.Present();
}
