/*
 * Builds one skill page for one skill list. The page edits source.lpList->m_vSkill through
 * DB_LIST_PAGE and keeps the SkillSheetSource for its media (symbol sheet, animation player,
 * sounds) and for the list's storeList hook. Tables below bind most controls to m_Current.
 * UpdateEnable sets enable states from the type chosen on screen. After each command the effect
 * animation is set again and the previews are redrawn, and OnIdle advances the effect frame. Apply
 * renumbers the skills, pulls the controls into the record and calls storeList. CSV export and
 * import work on m_vWork and call Apply back.
 */
#include "editor/database/dlg_dbskill.h"

#include <algorithm>
#include <vector>

#include "datamodel/anim.h"
#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "editor/database/skill_csv_commands.h"
#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"
#include "framework/music/mci_sound.h"
#include "framework/name_lists.h"
#include "framework/prop_class.h"
#include "framework/select_graphic.h"
#include "framework/window_list.h"
#include "platform/ui/commctrl.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kSymbolCell = 16;
constexpr int kEffectCell = 64;
// Passed to the sound player as the device the preview plays on.
constexpr int kPreviewDevice = 4;

// One bounded number edit: control id, member of cSkill, minimum, maximum and spin id.
struct IntField {
  int nId;
  int cSkill::*lpField;
  int nMin, nMax;
  WORD wSpin;
};

// For example, stock maximum runs 1 to 99, learn rate 0 to 100, element value -999 to 999 and
// scale 1 to 900.
const IntField kIntFields[] = {
    {1158, &cSkill::m_nPrice, 0, 999999, 1159},        {1160, &cSkill::m_nStockMax, 1, 99, 1161},
    {1152, &cSkill::m_nSpCost, 0, 999, 1153},          {1154, &cSkill::m_nUseLimit, 0, 99, 1155},
    {1140, &cSkill::m_nHitRate, 0, 999, 1141},         {1620, &cSkill::m_nEffectValue, -999999, 999999, 1621},
    {1139, &cSkill::m_nDamageRate, 0, 999, 1164},      {1137, &cSkill::m_nCritRate, 0, 999, 1138},
    {1130, &cSkill::m_nSpecialValue, 0, 999999, 1087}, {1156, &cSkill::m_nSense, 0, 99, 1157},
    {1142, &cSkill::m_nLearnRate, 0, 100, 1143},       {1146, &cSkill::m_nLearnLvMin, 0, 100, 1147},
    {1148, &cSkill::m_nLearnLvMax, 0, 100, 1149},      {1167, &cSkill::m_nRankMin, 0, 999, 1168},
    {1169, &cSkill::m_nRankMax, 0, 999, 1172},         {1173, &cSkill::m_nRarity, 0, 100, 1174},
    {1162, &cSkill::m_nElementValue, -999, 999, 1163}, {IDC_SKILL_EFFECT, &cSkill::m_nEffect, 1, 127, 1512},
    {1551, &cSkill::m_nScale, 1, 900, 1513},
};

// Spins of the second stat block. They do not follow 11069 + s, because 11071 is not in the list,
// unlike the first block's 11060 + s.
const WORD kSubBSpins[kStatCount] = {11069, 11070, 11072, 11073, 11074, 11075, 11076, 11077, 11078};

struct CheckField {
  int nId;
  int cSkill::*lpField;
};

// Each entry binds one int flag of cSkill to a check box.
const CheckField kCheckFields[] = {
    {1056, &cSkill::m_bUnused},
    {IDC_SKILL_UNLIMITED, &cSkill::m_bUnlimited},
    {1045, &cSkill::m_bVanish},
    {1053, &cSkill::m_bNoForget},
    {1036, &cSkill::m_bMapSkill},
    {1038, &cSkill::m_bMapStock},
    {1041, &cSkill::m_bBattleSkill},
    {1042, &cSkill::m_bBattleQuick},
    {1043, &cSkill::m_bBattleStock},
    {IDC_SKILL_SORT_ON, &cSkill::m_bShopSort},
    {1302, &cSkill::m_bSubAPercent},
    {1303, &cSkill::m_bSubBPercent},
    {1054, &cSkill::m_bFollowWeaponCompati},
    {1052, &cSkill::m_bFollowWeaponElement},
    {1050, &cSkill::m_bFollowWeaponHit},
    {1047, &cSkill::m_bAddWeaponCrit},
    {1046, &cSkill::m_bNoStatEffect},
    {1051, &cSkill::m_bFollowWeaponEffect},
};

// Enable states by type group (types 0-1, 2-3-5, 4-6, 7, 8): 1 on, 0 off,
// any other value the check box whose being off turns the control on.
struct TypeRule {
  int nFirst, nLast;
  int aState[5];
};

// Example: combo 1090 for type 6 (group 2) gets 0 and is off; for type 0 (group 0) it gets 1054
// and is on only while check 1054 is clear. The last two rows cover the two stat blocks, 11037 to
// 11045 and 11046 to 11054.
const TypeRule kTypeRules[] = {
    {1054, 1054, {1, 0, 0, 0, 0}},       {1090, 1090, {1054, 0, 0, 1, 0}}, {1052, 1052, {1, 1, 0, 0, 0}},
    {1088, 1088, {1052, 1052, 0, 1, 1}}, {1162, 1162, {0, 0, 0, 0, 1}},    {1050, 1050, {1, 1, 0, 0, 0}},
    {1140, 1140, {1050, 1050, 1, 1, 0}}, {1137, 1137, {1, 1, 0, 1, 0}},    {1047, 1047, {1, 1, 0, 0, 0}},
    {11037, 11045, {1, 1, 0, 1, 1}},     {11046, 11054, {1, 1, 1, 0, 0}},
};

// The map and battle usage checks, which UpdateTypeRules enables or clears by type.
const int kUsableChecks[] = {1036, 1038, 1041, 1042, 1043};
// Controls that UpdateTypeRules turns on or off together.
const int kEffectGroup[] = {
    IDC_SKILL_EFFECT, IDC_SKILL_EFFECT_LIST, 1098, 1552, 1553, 1554, 1170, 1551, 1099, 1096};

void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void DisableAndClear(HWND page, int id) {
  Enable(page, id, false);
  CheckDlgButton(page, id, BST_UNCHECKED);
}

int ComboPos(HWND page, int id) {
  return static_cast<int>(SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0));
}

// Type 5 falls in group 1 with types 2 and 3. Anything outside 0 to 8, such as the -1 CB_GETCURSEL
// gives with nothing selected, gives -1.
int TypeGroup(int type) {
  static const int kGroup[9] = {0, 0, 1, 1, 2, 1, 2, 3, 4};
  return type >= 0 && type < 9 ? kGroup[type] : -1;
}

// Target combo position for each type. kTarget is read without a bound, so callers pass only 0 to
// 8; UpdateTypeRules tests the group first.
int TargetOfType(int type) {
  static const int kTarget[9] = {1, 1, 0, 0, 2, 0, 3, 0, 0};
  return kTarget[type];
}

}  // namespace

// The category name comes from the list of the live page instance. With no instance, or a category
// index outside that list, the prefix is empty and the row reads "-" followed by the skill name.
void SkillRowText(std::string* text, int, cSkill* record) {
  DLG_DBSKILL* page = DLG_DBSKILL::Instance::s_lpInstance;
  const cSkillList* list = page ? page->m_Source.lpList : nullptr;
  std::string categ;
  if (list && record->m_nCateg >= 0 && record->m_nCateg < static_cast<int>(list->m_vCateg.size()))
    categ = list->m_vCateg[static_cast<size_t>(record->m_nCateg)].m_strName;
  *text = categ + "-" + record->m_strName;
}

// The base works on the list's own skill vector. The name lists are built last; the combos only
// hold pointers to them.
DLG_DBSKILL::DLG_DBSKILL(int resourceId, DLG_CLASS* parent, WindowList* list, const SkillSheetSource& source)
    : DB_LIST_PAGE(resourceId, parent, list, &source.lpList->m_vSkill, IDC_SKILL_LIST, SkillRowText),
      m_Source(source) {
  SetUpValues();
  SetUpTexts();
  SetUpChecks();
  SetUpCombos();
  BuildNameLists();
}

void DLG_DBSKILL::SetUpValues() {
  // Every number edit steps by 1.
  auto add = [this](int id, int* field, int low, int high, WORD spin) {
    m_Vals.push_back(CTRL_EDITVAL_CLASS<int>());
    m_Vals.back().m_Setup = {id, field, low, high, spin, 1};
  };
  // First stat block: edit 11037 + s, spin 11060 + s, each from -999999 to 999999.
  for (int s = 0; s < kStatCount; ++s)
    add(11037 + s, &m_Current.m_aSubA[s], -999999, 999999, static_cast<WORD>(11060 + s));
  for (int s = 0; s < kStatCount; ++s) add(11046 + s, &m_Current.m_aSubB[s], -999999, 999999, kSubBSpins[s]);
  for (const IntField& f : kIntFields) add(f.nId, &(m_Current.*f.lpField), f.nMin, f.nMax, f.wSpin);
  m_Bytes.resize(1);
  // Opacity 0 to 255. Learn chances step by 0.1 and the shop sort key by 0.01, up to 999.99.
  m_Bytes[0].m_Setup = {1170, &m_Current.m_nOpacity, 0, 255, 1171, 1};
  m_Reals.resize(3);
  m_Reals[0].m_Setup = {1144, &m_Current.m_dLearnSense, 0.0, 100.0, 1145, 0.1};
  m_Reals[1].m_Setup = {1150, &m_Current.m_dLearnLvSense, 0.0, 100.0, 1151, 0.1};
  m_Reals[2].m_Setup = {IDC_SKILL_SORT, &m_Current.m_dShopSort, 0.0, 999.99, 1166, 0.01};
  m_Sliders.resize(3);
  // Hue runs 0 to 359, saturation and brightness -255 to 255; RefreshEffectCell reads these
  // sliders' positions.
  m_Sliders[0].m_Setup = {1552, &m_Current.m_nHue, 0, 359, 30, 1, 1514};
  m_Sliders[1].m_Setup = {1553, &m_Current.m_nSaturation, -255, 255, 30, 1, 1515};
  m_Sliders[2].m_Setup = {1554, &m_Current.m_nBrightness, -255, 255, 30, 1, 1516};
}

void DLG_DBSKILL::SetUpTexts() {
  m_Strs.resize(2);
  m_Strs[0].m_Setup.nId = IDC_SKILL_NAME;
  m_Strs[0].m_Setup.lpField = &m_Current.m_strName;
  // Name up to 9 characters with lines of 8; the comment up to 39 with lines of 38; both are
  // single-line.
  m_Strs[0].m_Setup.nMaxLength = 9;
  m_Strs[0].m_Setup.nLineChars = 8;
  m_Strs[1].m_Setup.nId = 12057;
  m_Strs[1].m_Setup.lpField = &m_Current.m_strComment;
  m_Strs[1].m_Setup.nMaxLength = 39;
  m_Strs[1].m_Setup.nLineChars = 38;
  for (CTRL_EDITSTR_CLASS& edit : m_Strs) {
    edit.m_Setup.nLines = 1;
    edit.m_Setup.bMessageMode = 1;
  }
}

void DLG_DBSKILL::SetUpChecks() {
  for (const CheckField& f : kCheckFields) {
    m_Checks.push_back(CTRL_CHECK_CLASS<int>());
    m_Checks.back().m_Setup = {f.nId, &(m_Current.*f.lpField)};
  }
}

void DLG_DBSKILL::SetUpCombos() {
  auto add = [this](int id, int* field, const char* const* names, VECTOR_CLASS<std::string>* vector,
                    int base) {
    m_Combos.push_back(CTRL_COMBO_CLASS<int>());
    ComboSetup<int>& setup = m_Combos.back().m_Setup;
    setup.nId = id;
    setup.lpField = field;
    setup.lpNames = names;
    setup.lpNameVector = vector;
    setup.nBase = base;
  };
  add(IDC_SKILL_COST_TYPE, &m_Current.m_nCostType, g_aSkillCost, nullptr, 0);
  // Category and learn-class combos take their items from the name vectors filled in
  // BuildNameLists.
  add(1081, &m_Current.m_nCateg, nullptr, &m_vCategs, 0);
  add(1094, &m_Current.m_nLearnClass, nullptr, &m_vClasses, 0);
  add(IDC_SKILL_TYPE, &m_Current.m_nKind, g_aSkillType, nullptr, 0);
  add(IDC_SKILL_TARGET, &m_Current.m_nSubject, g_aSkillSubject, nullptr, 0);
  add(1090, &m_Current.m_nCompatiType, nullptr, &m_vCompatis, 0);
  add(1088, &m_Current.m_nElement, nullptr, &m_vElements, 0);
  add(1079, &m_Current.m_nSpecial, g_aNoneChoice, nullptr, 0);
  // Both animation combos list entries from 1 and use base 1.
  add(1099, &m_Current.m_nCharaAnim, nullptr, &m_vCharaAnims, 1);
  add(1098, &m_Current.m_nEffectAnim, nullptr, &m_vEffectAnims, 1);
  add(1096, &m_Current.m_nSound, nullptr, &m_vSounds, 0);
  // The symbol combo writes only the page's own m_nSymbol.
  add(1068, &m_nSymbol, nullptr, &m_vSymbols, 0);
}

void DLG_DBSKILL::BuildNameLists() {
  // One name per symbol cell the source reports; a negative count gives none.
  m_vSymbols.resize(static_cast<size_t>(m_Source.nSymbolCells > 0 ? m_Source.nSymbolCells : 0));
  for (size_t i = 0; i < m_vSymbols.size(); ++i) m_vSymbols[i] = std::to_string(i);
  m_vCategs.clear();
  // Categories are copied from the list this page edits, so each list's page has its own.
  for (const cCateg& categ : m_Source.lpList->m_vCateg) m_vCategs.push_back(categ.m_strName);
  MakeNameList(m_vClasses, g_ClassTable, "全クラス習得可", 0, 1, 3, 0);
  MakeNameList(m_vCompatis, g_Database.m_vCompatiType, "なし", 0, 1, 3, 0);
  MakeNameList(m_vElements, g_System.m_vElem, "なし", 0, 1, 2, 0);
  MakeNameList(m_vCharaAnims, g_Database.m_vCharaAnim, nullptr, 1, 1, 3, 0);
  MakeNameList(m_vEffectAnims, g_Database.m_vEffectAnim, nullptr, 1, 1, 3, 0);
  MakeNameList(m_vSounds, g_Database.m_vSound, "なし", 0, 1, 3, 0);
}

void DLG_DBSKILL::AddPageCtrls() {
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Bytes);
  AddCtrls(this, m_Reals);
  AddCtrls(this, m_Sliders);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_Combos);
  // The effect preview is one 64 x 64 cell and the symbol preview one 16 x 16 cell.
  m_EffectPreview.Attach(this, PictureSetup{IDC_SKILL_EFFECT_PREVIEW, kEffectCell, kEffectCell, -1, -1});
  m_SymbolPreview.Attach(this, PictureSetup{IDC_SKILL_SYMBOL_PREVIEW, kSymbolCell, kSymbolCell, -1, -1});
  AddCtrl(&m_EffectPreview);
  AddCtrl(&m_SymbolPreview);
  // The effect button is only attached, not added to the controls; ChooseEffect hands it to the
  // picker.
  m_EffectButton.Attach(this, CtrlIdSetup{IDC_SKILL_EFFECT_LIST});
}

void DLG_DBSKILL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base's setup comes first, then the animation is set, the cell is recoloured and the
  // previews are drawn without stepping.
  DB_LIST_PAGE::OnInitDialog(wParam, lParam);
  InstallEffectAnim();
  RefreshEffectCell();
  DrawPreviews(0);
}

INT_PTR DLG_DBSKILL::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base handles every message; only WM_DESTROY adds a step and then returns 1.
  INT_PTR result = DB_LIST_PAGE::DlgProc(hwnd, message, wParam, lParam);
  if (message != WM_DESTROY) return result;
  // The sheet gives the windows back before it goes; this is for a sheet
  // destroyed with its owner.
  if (m_lpSheet) m_lpSheet->RestoreOthers();
  return 1;
}

int DLG_DBSKILL::Apply() {
  // Renumbering runs on every call. Only a shown page with a window pulls its controls and calls
  // storeList, returning 1; otherwise it returns 0.
  Renumber(&cSkill::m_nIndex);
  if (!m_bShown || !m_hWnd) return 0;
  m_List.CtrlToData();
  if (m_Source.storeList) m_Source.storeList();
  return 1;
}

void DLG_DBSKILL::OnPageCommand(WORD id, WORD code) {
  // The sound plays only when the selection changes; the other three ids act on any notification
  // code.
  if (id == IDC_SKILL_SOUND && code == CBN_SELCHANGE) PlaySoundPreview();
  if (id == IDC_SKILL_EFFECT_LIST) ChooseEffect();
  if (id == IDC_SKILL_CSV_SAVE) ExportCsv();
  if (id == IDC_SKILL_CSV_LOAD) ImportCsv();
}

void DLG_DBSKILL::ChooseEffect() {
  int graphic = 0;
  // The picker starts from 0. On OK, the effect edit takes the new number and the cell is
  // recoloured.
  if (!SelectGraphic64(&graphic, this, &m_EffectButton)) return;
  for (CTRL_EDITVAL_CLASS<int>& edit : m_Vals)
    if (edit.m_Setup.nId == IDC_SKILL_EFFECT) edit.SetValue(graphic, 1);
  RefreshEffectCell();
}

// Sound entry v of the combo, 1 .. count - 1, on the preview device.
void DLG_DBSKILL::PlaySoundPreview() {
  const int entry = ComboValue(IDC_SKILL_SOUND);
  MciSound* sounds = m_Source.media.lpSounds;
  // Entry 0, entries past the sound table and a missing player play nothing.
  if (!sounds || entry <= 0 || entry >= static_cast<int>(g_Database.m_vSound.size())) return;
  const std::string& path = g_Database.m_vSound[static_cast<size_t>(entry)].m_strPath;
  // The player rewrites a ".MID" ending in place.
  std::vector<char> file(path.begin(), path.end());
  // The terminating NUL makes the copy a writable C string for Play.
  file.push_back('\0');
  if (!sounds->Play(m_hWnd, kPreviewDevice, file.data(), 0)) ErrorBoxText("読み込み失敗！");
}

int DLG_DBSKILL::ComboValue(int id) {
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, id);
  // Returns -1 when no combo has this id.
  return combo ? combo->GetSelValue() : -1;
}

void DLG_DBSKILL::AfterCommand() {
  if (!m_bReady) return;
  // Set on every command, so a change to the animation combo takes effect before drawing without a
  // step.
  InstallEffectAnim();
  DrawPreviews(0);
}

void DLG_DBSKILL::InstallEffectAnim() {
  AnimPlayer* player = m_Source.media.lpAnimPlayer;
  const int anim = ComboValue(IDC_SKILL_EFFECT_ANIM);
  // A missing player or an animation outside the table leaves the player and m_bAnimInstalled as
  // they were.
  if (!player || anim < 0 || anim >= static_cast<int>(g_Database.m_vEffectAnim.size())) return;
  player->SetPatterns(PreviewPatterns(g_Database.m_vEffectAnim[static_cast<size_t>(anim)]));
  m_bAnimInstalled = 1;
}

void DLG_DBSKILL::RefreshEffectCell() {
  if (!m_hWnd) return;
  auto position = [&](int id) {
    return static_cast<short>(SendDlgItemMessageA(m_hWnd, id, TBM_GETPOS, 0, 0));
  };
  // The values are read from the windows, so an unstored slider move still counts.
  const int now[4] = {static_cast<int>(GetDlgItemInt(m_hWnd, IDC_SKILL_EFFECT, nullptr, TRUE)),
                      position(1552), position(1553), position(1554)};
  // If the effect and the three shifts match the last call, say 5, 0, 0, 0 twice, the recolouring
  // is skipped.
  if (std::equal(std::begin(now), std::end(now), std::begin(m_aEffectCache))) return;
  std::copy(std::begin(now), std::end(now), std::begin(m_aEffectCache));
  RecolourCell64(ImageTable(IMG_RECOLOUR64), now[0], now[1], now[2], now[3]);
}

void DLG_DBSKILL::OnIdle() {
  // Steps the animation only while a row is chosen.
  if (m_bReady && m_List.GetDataPos() >= 0) DrawPreviews(1);
}

// Cells of the symbol sheet are numbered row by row.
void DLG_DBSKILL::DrawPreviews(int step) {
  if (!m_bReady) return;
  if (m_SymbolPreview.m_Back.Exists()) {
    m_SymbolPreview.m_Back.Clear(RGB(0, 0, 0));
    const DibImage* symbols = m_Source.media.lpSymbolSheet;
    const int columns = symbols && symbols->Exists() ? symbols->Width() / kSymbolCell : 0;
    const int cell = ComboValue(IDC_SKILL_SYMBOL);
    // Cell 5 on a 4-column sheet is row 1, column 1, so the source is (16, 16).
    if (columns > 0 && cell >= 0)
      m_SymbolPreview.m_Back.Blt(0, 0, kSymbolCell, kSymbolCell, *symbols, (cell % columns) * kSymbolCell,
                                 (cell / columns) * kSymbolCell, 1);
    m_SymbolPreview.Present();
  }
  DrawEffectPreview(step);
}

void DLG_DBSKILL::DrawEffectPreview(int step) {
  if (!m_EffectPreview.m_Back.Exists()) return;
  m_EffectPreview.m_Back.Clear(RGB(0, 0, 0));
  AnimPlayer* player = m_Source.media.lpAnimPlayer;
  int frame = 0;
  // Until this page installed its animation the stepper may hold no pattern.
  if (player && m_bAnimInstalled) frame = step == 1 ? player->Advance() : player->Current();
  DrawRecoloured64(m_EffectPreview.m_Back, 0, 0, frame);
  m_EffectPreview.Present();
}

void DLG_DBSKILL::ExportCsv() {
  // The list number is the 1-based source index. The callback lets the CSV command apply the page
  // first.
  SkillCsvTarget target{m_hWnd, m_Source.nListIndex + 1, m_Source.lpList->m_strName, &m_vWork,
                        [this] { Apply(); }};
  // SKILL_CSV_ENDED raises m_bEndCommand for the base.
  if (ExportSkillCsvFile(target) == SKILL_CSV_ENDED) m_bEndCommand = 1;
}

void DLG_DBSKILL::ImportCsv() {
  SkillCsvTarget target{m_hWnd, m_Source.nListIndex + 1, m_Source.lpList->m_strName, &m_vWork,
                        [this] { Apply(); }};
  const SkillCsvOutcome outcome = ImportSkillCsvFile(target);
  if (outcome == SKILL_CSV_ENDED) m_bEndCommand = 1;
  // Only a finished import refreshes the list; other outcomes leave it as it is.
  if (outcome != SKILL_CSV_DONE) return;
  // The append line is selected, so the controls' old values reach no skill.
  m_List.SyncCurrent();
  m_List.RebuildText();
  // The last row is selected: 10 working entries with nStart 1 give position 9.
  m_List.SelectOnly(static_cast<int>(m_vWork.size()) - m_ListSetup.nStart, 0);
}

void DLG_DBSKILL::UpdateEnable() {
  if (!m_hWnd) return;
  // The type is the combo's on-screen position, so the rules follow a selection before it is
  // stored.
  const int type = ComboPos(m_hWnd, IDC_SKILL_TYPE);
  UpdateResource(type);
  UpdateTypeRules(type);
  Enable(m_hWnd, IDC_SKILL_SORT, Checked(m_hWnd, IDC_SKILL_SORT_ON));
  RefreshEffectCell();
}

void DLG_DBSKILL::UpdateResource(int type) {
  const HWND page = m_hWnd;
  // Weapons and armour turn off all four cost controls.
  if (type == SKILL_KIND_WEAPON || type == SKILL_KIND_ARMOUR) {
    for (int id : {IDC_SKILL_COST_TYPE, IDC_SKILL_SP, IDC_SKILL_USES, IDC_SKILL_UNLIMITED})
      Enable(page, id, false);
    return;
  }
  Enable(page, IDC_SKILL_COST_TYPE, true);
  const int cost = ComboPos(page, IDC_SKILL_COST_TYPE);
  // Cost 0 enables only the SP edit. Cost 1 enables the unlimited box and the uses edit, which
  // stays off while unlimited is checked. Other costs change nothing.
  if (cost == 0) {
    Enable(page, IDC_SKILL_SP, true);
    Enable(page, IDC_SKILL_USES, false);
    Enable(page, IDC_SKILL_UNLIMITED, false);
  } else if (cost == 1) {
    Enable(page, IDC_SKILL_SP, false);
    Enable(page, IDC_SKILL_UNLIMITED, true);
    Enable(page, IDC_SKILL_USES, !Checked(page, IDC_SKILL_UNLIMITED));
  }
}

void DLG_DBSKILL::UpdateTypeRules(int type) {
  const HWND page = m_hWnd;
  // With no type chosen the target and the weapon references stay as they are.
  const int group = TypeGroup(type);
  // The target follows the type: type 4, for example, selects target position 2.
  if (group >= 0)
    SendDlgItemMessageA(page, IDC_SKILL_TARGET, CB_SETCURSEL, static_cast<WPARAM>(TargetOfType(type)), 0);
  const bool equipment = type == SKILL_KIND_WEAPON || type == SKILL_KIND_ARMOUR;
  for (int id : kUsableChecks) {
    // Type 2 keeps 1036 and 1038; any other type clears them, and type 4 also clears 1042. Weapons
    // and armour clear all five.
    if (equipment || ((id == 1036 || id == 1038) && type != 2) || (id == 1042 && type == 4)) {
      DisableAndClear(page, id);
    } else {
      Enable(page, id, true);
    }
  }
  // The effect value is off for type 5 and for armour.
  Enable(page, 1620, type != 5 && type != SKILL_KIND_ARMOUR);
  Enable(page, 1046, type >= 0 && type <= 3);
  Enable(page, 1139, type >= 0 && type <= 3);
  for (const TypeRule& rule : kTypeRules) {
    // With no valid type the whole table is skipped, and those controls keep their states.
    if (group < 0) break;
    const int state = rule.aState[group];
    // A state above 1 names a check box, and the control is on while that box is clear.
    const bool on = state == 1 || (state > 1 && !Checked(page, state));
    for (int id = rule.nFirst; id <= rule.nLast; ++id) Enable(page, id, on);
  }
  // Box 1302 is only for equipment and is cleared otherwise; 1303, 1045 and 1051 work the other
  // way round.
  Enable(page, 1302, equipment);
  if (!equipment) CheckDlgButton(page, 1302, BST_UNCHECKED);
  Enable(page, 1303, !equipment);
  Enable(page, 1045, !equipment);
  Enable(page, 1051, !equipment);
  // The effect controls are always on for weapons and always off for armour. For other types they
  // are on while box 1051 is clear.
  const bool effects = type == SKILL_KIND_WEAPON || (!equipment && !Checked(page, 1051));
  for (int id : kEffectGroup) Enable(page, id, effects);
}
