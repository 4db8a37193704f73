/*
 * Edits classes on the list-page base. Text, number, slider, check and combo controls are bound to
 * m_Current, with three sub-lists (per-skill-list senses, element resistances and organ slots)
 * each edited in its own dialog, and a recoloured 48-pixel preview. The constructor clamps organ
 * slots, binds the fields, sets up the sub-lists and builds the combo names, in that order. Each
 * dialog edit and graphic pick stores m_Current back through m_List.StoreCurrent. Applying the
 * sheet saves the database through PROP_DATABASE; a failed save keeps the sheet open, and the page
 * then counts as holding edits.
 */
#include "editor/database/dlg_dbclass.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "editor/database/dlg_orgslot.h"
#include "editor/database/dlg_sense.h"
#include "editor/database/prop_database.h"
#include "editor/database/skill_names.h"
#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"
#include "framework/select_graphic.h"

namespace {

constexpr int kPreviewCell = 48;

// A pointer to a cClass member lets one table bind several number boxes to fields of m_Current.
struct ValField {
  int nId;
  int cClass::*lpField;
  int nMin, nMax;
  WORD wSpin;
};

// Each row gives the control id, the field, its minimum and maximum, and the id of its spin
// control; for example, moves run 0 to 8 and the maximum level runs 1 to 99.
const ValField kValFields[] = {
    {IDC_CLASS_GRAPHIC, &cClass::m_nGraphic, 1, 159, 1509},
    {1072, &cClass::m_nScale, 1, 900, 1510},
    {1033, &cClass::m_nMove, 0, 8, 1057},
    {1034, &cClass::m_nExpRate, 0, 999, 1064},
    {1053, &cClass::m_nMaxLevel, 1, 99, 1065},
};

// Number and spin ids of the nine stats: initial, then final values.
const WORD kInitStatIds[kStatCount][2] = {{1036, 1054}, {1037, 1056}, {1038, 1058}, {1039, 1059}, {1040, 1060},
                                          {1041, 1061}, {1042, 1062}, {1043, 1063}, {21071, 21072}};
// Row s holds the final value of the same stat whose initial value is in row s of kInitStatIds.
const WORD kLastStatIds[kStatCount][2] = {{1045, 1055}, {1046, 1081}, {1047, 1082}, {1048, 1083}, {1049, 1084},
                                          {1050, 1085}, {1051, 1086}, {1052, 1087}, {1078, 1088}};

// Output longer than the 512-byte buffer is cut short by snprintf, not overrun.
std::string Format(const char* format, const char* a, int b) {
  char buffer[512];
  snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

}  // namespace

void ClassRowText(std::string* text, int, cClass* record) { *text = record->m_strName; }

// Each category name is followed at once by its value and a space; a skill list "Magic" with
// values 3 and 5 gives "Magic - A3 B5 ", where A and B are its category names.
void SenseRowText(std::string* text, int index, VECTOR_CLASS<int>* senses) {
  const cSkillList* list = SkillListAt(index);
  *text = std::string(SkillListName(index)) + " - ";
  for (size_t c = 0; c < senses->size(); ++c)
    *text += Format("%s%d ", CategName(list, static_cast<int>(c)), (*senses)[c]);
}

void ElementRowText(std::string* text, int index, int* value) {
  const VECTOR_CLASS<cElem>& elements = g_System.m_vElem;
  // An index past the element table shows kMissingName, so a resistance never crashes on a shrunk
  // table; for example, "Fire 100".
  const char* name = index >= 0 && index < static_cast<int>(elements.size())
                         ? elements[static_cast<size_t>(index)].m_strName.c_str()
                         : kMissingName;
  *text = Format("%s %d", name, *value);
}

void SlotListRowText(std::string* text, int index, cOrgSlotList* slots) {
  const cSkillList* list = SkillListAt(index);
  // With no skill list, categs is 0, so every category below is reset to 0.
  const int categs = list ? static_cast<int>(list->m_vCateg.size()) : 0;
  *text = std::string(SkillListName(index)) + " - ";
  for (cSlot& slot : slots->m_vSlot) {
    // A slot open to every category shows the unrestricted marker instead of its category names.
    if (slot.m_bAllClassCateg) {
      *text += "無制限 ";
      continue;
    }
    // A category past the list's is shown, and kept from now on, as 0.
    for (cAcqCond& cond : slot.m_vCateg) {
      if (cond.m_nCateg >= categs) cond.m_nCateg = 0;
      *text += CategName(list, cond.m_nCateg);
    }
    *text += " ";
  }
}

DLG_DBCLASS::DLG_DBCLASS(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_LIST_PAGE(resourceId, parent, list, &g_ClassTable, IDC_CLASS_LIST, ClassRowText) {
  // FitToDatabase runs before the controls exist; its combo and list rebuilding is guarded by
  // m_bReady, so at this point it only clamps.
  FitToDatabase();
  SetUpFields();
  SetUpSubLists();
  BuildComboLists();
}

void DLG_DBCLASS::SetUpFields() {
  m_Strs.resize(1);
  m_Strs[0].m_Setup.nId = IDC_CLASS_NAME;
  m_Strs[0].m_Setup.lpField = &m_Current.m_strName;
  m_Strs[0].m_Setup.nMaxLength = 13;
  m_Strs[0].m_Setup.nLineChars = 12;
  m_Strs[0].m_Setup.nLines = 1;
  m_Strs[0].m_Setup.bMessageMode = 1;
  for (const ValField& f : kValFields) {
    m_Vals.push_back(CTRL_EDITVAL_CLASS<int>());
    // The member pointer is applied to m_Current, so each box edits the record under edit.
    m_Vals.back().m_Setup = {f.nId, &(m_Current.*f.lpField), f.nMin, f.nMax, f.wSpin, 1};
  }
  for (int s = 0; s < kStatCount; ++s) {
    m_Vals.push_back(CTRL_EDITVAL_CLASS<int>());
    // Every stat gets an initial and a final box, both from 0 to 999999 and each with its own
    // spin.
    m_Vals.back().m_Setup = {kInitStatIds[s][0], &m_Current.m_aInitStat[s], 0, 999999, kInitStatIds[s][1], 1};
    m_Vals.push_back(CTRL_EDITVAL_CLASS<int>());
    m_Vals.back().m_Setup = {kLastStatIds[s][0], &m_Current.m_aLastStat[s], 0, 999999, kLastStatIds[s][1], 1};
  }
  m_Sliders.resize(3);
  // Hue runs from 0 to 359; saturation and brightness run from -255 to 255.
  m_Sliders[0].m_Setup = {IDC_CLASS_HUE, &m_Current.m_nHue, 0, 359, 30, 1, 1514};
  m_Sliders[1].m_Setup = {1553, &m_Current.m_nSaturation, -255, 255, 30, 1, 1515};
  m_Sliders[2].m_Setup = {1554, &m_Current.m_nBrightness, -255, 255, 30, 1, 1516};
  m_Checks.resize(2);
  m_Checks[0].m_Setup = {1035, &m_Current.m_bFly};
  m_Checks[1].m_Setup = {IDC_CLASS_NO_ATTACK, &m_Current.m_bNoAttack};
  m_Combos.resize(2);
  m_Combos[0].m_Setup.nId = IDC_CLASS_ATTACK_LIST;
  m_Combos[0].m_Setup.lpField = &m_Current.m_nAttackList;
  m_Combos[0].m_Setup.lpNameVector = &m_vListNames;
  m_Combos[1].m_Setup.nId = IDC_CLASS_ATTACK_SKILL;
  m_Combos[1].m_Setup.lpField = &m_Current.m_nAttackSkill;
  m_Combos[1].m_Setup.lpNameVector = &m_vSkillNames;
  m_Combos[1].m_Setup.nBase = 1;
}

void DLG_DBCLASS::SetUpSubLists() {
  // The lambda is generic because each of the three lists has a different setup type.
  auto common = [](auto& setup, int id, auto* vector, auto rowText, int start) {
    setup.nID = id;
    setup.bMulti = 0;
    setup.lpVector = vector;
    setup.nMin = 0;
    setup.nStart = start;
    setup.lpfnRowText = rowText;
  };
  common(m_SenseList.m_Setup, IDC_CLASS_SENSE_LIST, &m_Current.m_aSense, SenseRowText, 0);
  common(m_ResistList.m_Setup, IDC_CLASS_RESIST_LIST, &m_Current.m_aElemResist, ElementRowText, 1);
  common(m_SlotList.m_Setup, IDC_CLASS_SLOT_LIST, &m_Current.m_aOrgSlot, SlotListRowText, 0);
}

void DLG_DBCLASS::BuildComboLists() {
  MakeSkillListNames(m_vListNames);
  // The skill names depend on the current attack list, so they are built after that field is
  // known.
  MakeSkillNames(m_vSkillNames, m_Current.m_nAttackList);
}

void DLG_DBCLASS::AddPageCtrls() {
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Sliders);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_Combos);
  m_SenseList.Attach(this, m_SenseList.m_Setup);
  m_ResistList.Attach(this, m_ResistList.m_Setup);
  m_SlotList.Attach(this, m_SlotList.m_Setup);
  AddCtrl(&m_SenseList);
  AddCtrl(&m_ResistList);
  AddCtrl(&m_SlotList);
  // The preview is one 48-by-48 cell.
  m_Preview.Attach(this, PictureSetup{IDC_CLASS_PREVIEW, kPreviewCell, kPreviewCell, -1, -1});
  AddCtrl(&m_Preview);
}

void DLG_DBCLASS::EnableNormalAttack() {
  // The live check state decides this, so both attack combos go grey as soon as "no attack" is
  // ticked.
  BOOL on = IsDlgButtonChecked(m_hWnd, IDC_CLASS_NO_ATTACK) != BST_CHECKED;
  EnableCtrls(m_Combos, on);
  UpdatePreview();
  DrawPreview();
}

void DLG_DBCLASS::UpdatePreview() {
  char text[16] = {};
  // The graphic number is read from the box's text; atoi turns text that is not a number into 0.
  GetDlgItemTextA(m_hWnd, IDC_CLASS_GRAPHIC, text, sizeof text);
  auto position = [&](int id) {
    // The cast to short keeps negative saturation and brightness positions from the 32-bit result.
    return static_cast<short>(SendDlgItemMessageA(m_hWnd, id, TBM_GETPOS, 0, 0));
  };
  const int now[4] = {std::atoi(text), position(IDC_CLASS_HUE), position(IDC_CLASS_SATURATION),
                      position(IDC_CLASS_BRIGHTNESS)};
  // The cell is recoloured only when one of the four values differs from the last recolour; for
  // example, dragging the hue from 30 to 60 recolours the cell, but redrawing with the same values
  // does not.
  if (std::equal(std::begin(now), std::end(now), std::begin(m_aLastRecolour))) return;
  std::copy(std::begin(now), std::end(now), std::begin(m_aLastRecolour));
  RecolourCell48(ImageTable(IMG_RECOLOUR48), now[0], now[1], now[2], now[3]);
}

void DLG_DBCLASS::DrawPreview() {
  // Nothing is drawn before the page is ready or while the preview has no back buffer.
  if (!m_bReady || !m_Preview.m_Back.Exists()) return;
  m_Preview.m_Back.Clear(RGB(66, 0, 0));
  DrawRecoloured48(m_Preview.m_Back, 0, 0, 0, 1);
  m_Preview.Present();
}

void DLG_DBCLASS::PickGraphic() {
  // A box that does not hold a number yields 0 as the starting graphic.
  int graphic = GetDlgItemInt(m_hWnd, IDC_CLASS_GRAPHIC, nullptr, TRUE);
  if (!SelectGraphic48(&graphic, this, nullptr)) return;
  SetDlgItemInt(m_hWnd, IDC_CLASS_GRAPHIC, static_cast<UINT>(graphic), TRUE);
  // The box, m_Current and the stored record are all updated, so the pick survives a change of
  // selection.
  m_Current.m_nGraphic = graphic;
  m_List.StoreCurrent();
  UpdatePreview();
  DrawPreview();
}

void DLG_DBCLASS::FitToDatabase() {
  // Every work record is clamped as well as the current one, because a change to the skill lists
  // can leave any class with slots past their range.
  for (cClass& record : m_vWork) record.ClampOrgSlots();
  m_Current.ClampOrgSlots();
  if (!m_bReady) return;
  BuildComboLists();
  m_Combos[0].SetList(&m_vListNames, nullptr);
  m_Combos[1].SetList(&m_vSkillNames, nullptr);
  // The other controls are refreshed from the new combo lists, and the main list's rows are
  // rebuilt separately.
  RefreshExcept(0, &m_List);
  m_List.RebuildText();
}

void DLG_DBCLASS::OnPageCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_CLASS_RESIST_LIST:
      if (code == LBN_SELCHANGE) m_ResistList.OnSelChange();
      if (code == LBN_DBLCLK) EditResistance();
      break;
    case IDC_CLASS_RESIST_EDIT:
      if (code == BN_CLICKED) EditResistance();
      break;
    case IDC_CLASS_SENSE_LIST:
      if (code == LBN_SELCHANGE) m_SenseList.OnSelChange();
      if (code == LBN_DBLCLK) EditSenses();
      break;
    case IDC_CLASS_SENSE_EDIT:
      if (code == BN_CLICKED) EditSenses();
      break;
    case IDC_CLASS_SLOT_LIST:
      if (code == LBN_SELCHANGE) m_SlotList.OnSelChange();
      if (code == LBN_DBLCLK) EditSlots();
      break;
    case IDC_CLASS_SLOT_EDIT:
      if (code == BN_CLICKED) EditSlots();
      break;
    case IDC_CLASS_PICK_GRAPHIC:
      if (code == BN_CLICKED) PickGraphic();
      break;
    case IDC_CLASS_ATTACK_LIST:
      // Selection changes before the page is ready are ignored.
      if (code != CBN_SELCHANGE || !m_bReady) break;
      MakeSkillNames(m_vSkillNames, m_Combos[0].GetSelValue());
      m_Combos[1].SetList(&m_vSkillNames, nullptr);
      // If the old skill is missing from the new list, the combo has no selection, and the first
      // skill is chosen.
      if (m_Combos[1].GetCurSel() < 0) m_Combos[1].SetCurSel(0);
      break;
    default:
      break;
  }
}

// Element 0 is never shown, so row r edits element r + 1.
void DLG_DBCLASS::EditResistance() {
  int element = m_ResistList.GetDataPos();
  // With no row selected, there is nothing to edit.
  if (element < 0) return;
  int value = m_Current.m_aElemResist[static_cast<size_t>(element)];
  // Resistances run from 0 to 999; a cancelled input leaves the value unchanged.
  if (!InputValueDialog(this, m_lpWindowList, &value, 0, 999, "属性耐性", &m_ResistList, 0)) return;
  m_Current.m_aElemResist[static_cast<size_t>(element)] = value;
  m_ResistList.RebuildText();
  m_List.StoreCurrent();
}

void DLG_DBCLASS::EditSenses() {
  const int list = m_SenseList.GetDataPos();
  if (list < 0) return;
  // If the dialog is cancelled, the method returns without redrawing the list or storing the
  // entry.
  if (!DLG_SENSE::RunModal(0, this, m_lpWindowList, &m_SenseList, &m_Current.m_aSense[static_cast<size_t>(list)], list))
    return;
  m_SenseList.RebuildText();
  m_List.StoreCurrent();
}

void DLG_DBCLASS::EditSlots() {
  const int list = m_SlotList.GetDataPos();
  if (list < 0) return;
  // If the dialog is cancelled, the method returns without redrawing the list or storing the
  // entry.
  if (!DLG_ORGSLOT::RunModal(0, this, m_lpWindowList, &m_SlotList, &m_Current.m_aOrgSlot[static_cast<size_t>(list)],
                             list))
    return;
  m_SlotList.RebuildText();
  m_List.StoreCurrent();
}

bool DLG_DBCLASS::HoldsEdits() {
  auto* sheet = dynamic_cast<PROP_DATABASE*>(m_lpSheet);
  // After a failed save, the page still reports edits even when the work list matches the
  // database.
  return DB_LIST_PAGE::HoldsEdits() || (sheet && sheet->LastSaveFailed());
}

void DLG_DBCLASS::OnSheetApply(HWND hwnd) {
  auto* sheet = dynamic_cast<PROP_DATABASE*>(m_lpSheet);
  // Without a PROP_DATABASE sheet, or when the save succeeds, the default apply result stands.
  if (!sheet || sheet->SaveDatabase()) return;
  // A file was not written: the sheet stays open.
  SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
}

INT_PTR DLG_DBCLASS::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = DB_LIST_PAGE::DlgProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    // The sheet is told only after the base has handled WM_DESTROY.
    if (auto* sheet = dynamic_cast<PROP_DATABASE*>(m_lpSheet)) sheet->OnPagesDestroyed();
  }
  return result;
}
