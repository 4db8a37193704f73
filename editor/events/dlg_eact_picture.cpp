/*
 * Edits the picture action's ints p[0]..p[17]. A new action gets its defaults first; tables then
 * bind edits and check boxes to their indexes, and three combos take the picture, position and
 * time mode. OnInitDialog attaches the wrappers and loads the values. Refresh enables controls by
 * the erase flag, position, time mode and ID flag, by the same rules as the message dialog.
 */
#include "editor/events/dlg_eact_picture.h"

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "datamodel/tables.h"
#include "editor/events/eact_controls.h"
#include "framework/ctrl_ops.h"
#include "framework/name_lists.h"

namespace {

enum PictureControl {
  IDC_PIC = 1576,
  IDC_HAS_ID = 1583,
  IDC_ID = 1326,
  IDC_ERASE = 1577,
  IDC_POS = 1574,
  IDC_CELL_X = 1579,
  IDC_CELL_Y = 1581,
  IDC_SHIFT_X = 1330,
  IDC_SHIFT_Y = 1332,
  IDC_MIRROR_X = 1590,
  IDC_MIRROR_Y = 1591,
  IDC_ALPHA = 1170,
  IDC_CLAMP = 1585,
  IDC_FIXED = 1584,
  IDC_SCALE = 1072,
  IDC_TIME_MODE = 1575,
  IDC_TIME = 1322,
  IDC_AKEY = 1589,
};

constexpr int kErased[] = {IDC_PIC,       IDC_POS,      IDC_CELL_X, IDC_CELL_Y, IDC_SHIFT_X, IDC_SHIFT_Y,
                           IDC_MIRROR_X,  IDC_MIRROR_Y, IDC_CLAMP,  IDC_FIXED,  IDC_SCALE,   IDC_ALPHA,
                           IDC_TIME_MODE, IDC_TIME,     IDC_AKEY,   0};
constexpr int kShown[] = {IDC_PIC,
                          IDC_POS,
                          IDC_SHIFT_X,
                          IDC_SHIFT_Y,
                          IDC_MIRROR_X,
                          IDC_MIRROR_Y,
                          IDC_CLAMP,
                          IDC_SCALE,
                          IDC_ALPHA,
                          IDC_TIME_MODE,
                          0};

// Only non-zero defaults are written: picture entry 1, alpha 255, p[12] and p[13] checked, scale
// 100 and time 30. All other ints keep their values.
void WriteNewDefaults(ActInts& ip) {
  ip.At(0) = 1;
  ip.At(11) = 255;
  ip.At(12) = 1;
  ip.At(13) = 1;
  ip.At(14) = 100;
  ip.At(16) = 30;
}

}  // namespace

DLG_EACT_PICTURE::DLG_EACT_PICTURE(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& ip = m_lpCurAction->m_vInt;
  if (m_bNewAction) WriteNewDefaults(ip);
  MakeNameList(m_vPictureRows, g_Database.m_vPicture, nullptr, 1, 1, 3, 0);
  const struct {
    int id, param, min, max, spin;
  } edits[] = {{IDC_ID, 2, 0, 999, 1327},         {IDC_CELL_X, 5, -20, 20, 1580},
               {IDC_CELL_Y, 6, -15, 15, 1582},    {IDC_SHIFT_X, 7, -640, 640, 1331},
               {IDC_SHIFT_Y, 8, -480, 480, 1504}, {IDC_ALPHA, 11, 0, 255, 1171},
               {IDC_SCALE, 14, 1, 1000, 1510},    {IDC_TIME, 16, 1, 9999, 1323}};
  // Each row binds an edit to ip[param] with its range and spin control; for example, IDC_ALPHA is
  // on p[11] in 0..255.
  for (const auto& e : edits) AddEditVal(m_vEditVal, e.id, &ip.At(e.param), e.min, e.max, e.spin);
  AddCombo(m_vCombo, IDC_PIC, &ip.At(0), nullptr, &m_vPictureRows, 1);
  AddCombo(m_vCombo, IDC_POS, &ip.At(4), g_aPicturePos, nullptr, 0);
  AddCombo(m_vCombo, IDC_TIME_MODE, &ip.At(15), g_aPictureTime, nullptr, 0);
  const int checks[][2] = {{IDC_HAS_ID, 1}, {IDC_ERASE, 3},  {IDC_MIRROR_X, 9}, {IDC_MIRROR_Y, 10},
                           {IDC_CLAMP, 12}, {IDC_FIXED, 13}, {IDC_AKEY, 17}};
  for (const auto& c : checks) AddCheck(m_vCheck, c[0], &ip.At(c[1]));
}

void DLG_EACT_PICTURE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCombo);
  AddCtrls(this, m_vCheck);
  DataToCtrlAll();
  KeepCombosInRange(m_vCombo);
  Refresh();
  m_bReady = 1;
}

void DLG_EACT_PICTURE::Refresh() {
  // Erase disables everything in kErased. The erase and ID check boxes and the ID edit are outside
  // it, so the ID rule below still applies.
  if (IsChecked(this, IDC_ERASE)) {
    EnableIds(this, kErased, 0);
  } else {
    // kShown holds the controls that have no rule of their own. The cell offsets are enabled only
    // for positions 9 and 10, and the time, fixed and A-key controls go through ApplyShowTimeRule.
    EnableIds(this, kShown, 1);
    int pos = SelValue(m_vCombo, IDC_POS);
    EnableId(this, IDC_CELL_X, pos == 9 || pos == 10);
    EnableId(this, IDC_CELL_Y, pos == 9 || pos == 10);
    ApplyShowTimeRule(this, SelValue(m_vCombo, IDC_TIME_MODE), IDC_TIME, IDC_FIXED, IDC_AKEY);
  }
  EnableId(this, IDC_ID, IsChecked(this, IDC_HAS_ID));
}
