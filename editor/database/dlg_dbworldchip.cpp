/*
 * Runs the world-chip page of the database sheet. The constructor binds a graphic number edit, a
 * name edit and a no-entry check box to the page's current record, and AddPageCtrls registers them
 * together with the preview picture. OnPaint draws the chip that the graphic edit names, and
 * AfterCommand calls it after each command so the preview follows the edit. The list, its rows and
 * the current record are handled by DB_LIST_PAGE.
 */
#include "editor/database/dlg_dbworldchip.h"

#include "datamodel/world_map.h"
#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"

namespace {

// Chips are 32-pixel squares, laid out 8 to a row on the chip sheet.
constexpr int kChip = 32;
constexpr int kChipColumns = 8;

}  // namespace

void WorldChipRowText(std::string* text, int, cWorldChip* record) { *text = record->m_strName; }

DLG_DBWORLDCHIP::DLG_DBWORLDCHIP(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_LIST_PAGE(resourceId, parent, list, &g_WorldMap.m_vChip, IDC_WORLDCHIP_LIST, WorldChipRowText, 0) {
  m_Vals.resize(1);
  // Graphic numbers are kept between 0 and 255.
  m_Vals[0].m_Setup = {IDC_WORLDCHIP_GRAPHIC, &m_Current.m_nGraphic, 0, 255, 1512, 1};
  m_Strs.resize(1);
  m_Strs[0].m_Setup.nId = IDC_WORLDCHIP_NAME;
  m_Strs[0].m_Setup.lpField = &m_Current.m_strName;
  // A name takes at most 9 characters, shown on one line of 8.
  m_Strs[0].m_Setup.nMaxLength = 9;
  m_Strs[0].m_Setup.nLineChars = 8;
  m_Strs[0].m_Setup.nLines = 1;
  m_Strs[0].m_Setup.bMessageMode = 1;
  m_Checks.resize(1);
  m_Checks[0].m_Setup = {IDC_WORLDCHIP_NO_ENTRY, &m_Current.m_bNoEntry};
  m_Preview.m_Setup = {IDC_WORLDCHIP_PREVIEW, kChip, kChip, -1, -1};
}

void DLG_DBWORLDCHIP::AddPageCtrls() {
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Checks);
  m_Preview.Attach(this, m_Preview.m_Setup);
  AddCtrl(&m_Preview);
}

void DLG_DBWORLDCHIP::OnPaint() {
  // Nothing is drawn before the page is ready or while the preview has no back buffer.
  if (!m_bReady || !m_Preview.m_Back.Exists()) return;
  // Cleared first, so a negative number or a missing sheet leaves a black square.
  m_Preview.m_Back.Clear(RGB(0, 0, 0));
  const DibImage& chips = ImageTable(IMG_WORLDMAPCHIP);
  // Chip 13, for example, sits in column 13 % 8 = 5 and row 13 / 8 = 1, so it is copied from (160,
  // 32).
  const int graphic = m_Vals[0].GetValue();
  if (chips.Exists() && graphic >= 0)
    m_Preview.m_Back.Blt(0, 0, kChip, kChip, chips, (graphic % kChipColumns) * kChip,
                         (graphic / kChipColumns) * kChip, 1);
  m_Preview.Present();
}
