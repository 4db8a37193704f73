/*
 * Edits the backgrounds list of the database. Its controls are bound to m_Current, the record the
 * list page works on, and are attached by AddPageCtrls grouped by wrapper type. The fill-mode
 * combo decides which controls are on: chip size, image path with its browse button, or colour.
 * The swatch is filled from the three colour edits. A browse stores the chosen relative path into
 * the image edit before the common command step runs. When the window is destroyed, the sheet's
 * music is stopped if there is any.
 */
#include "editor/database/dlg_db_back.h"

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "editor/database/db_media_page.h"
#include "editor/database/prop_database.h"
#include "framework/ctrl_ops.h"
#include "framework/music/music_manager.h"

namespace {

constexpr int kSwatch = 32;

const MediaBrowse kBrowse = {"image\\back\\", "画像の選択", "ImageFile ( *.png;*.bmp )\0*.png;*.bmp\0",
                             "png;bmp"};

// These values match the fill-mode combo's values; UpdateKindControls ignores any other value.
enum BackKind { KIND_CHIPS = 0, KIND_IMAGE = 1, KIND_COLOUR = 2 };

}  // namespace

void BackRowText(std::string* text, int, cEdBack* record) { *text = record->m_strName; }

DLG_DB_BACK::DLG_DB_BACK(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_LIST_PAGE(resourceId, parent, list, &g_Database.m_vBack, IDC_BACK_LIST, BackRowText) {
  m_Ints.resize(2);
  // Chip width and height are held to 1..640.
  m_Ints[0].m_Setup = {IDC_BACK_CHIP_WIDTH, &m_Current.m_nChipWidth, 1, 640, 1603, 1};
  m_Ints[1].m_Setup = {IDC_BACK_CHIP_HEIGHT, &m_Current.m_nChipHeight, 1, 640, 1605, 1};
  m_Bytes.resize(3);
  // The colour channels are unsigned char fields held to 0..255.
  m_Bytes[0].m_Setup = {IDC_BACK_RED, &m_Current.m_cRed, 0, 255, 1165, 1};
  m_Bytes[1].m_Setup = {IDC_BACK_GREEN, &m_Current.m_cGreen, 0, 255, 1167, 1};
  m_Bytes[2].m_Setup = {IDC_BACK_BLUE, &m_Current.m_cBlue, 0, 255, 1169, 1};
  m_Doubles.resize(2);
  // The scroll speeds are held to -64..64 across and -48..48 down, in steps of 0.1.
  m_Doubles[0].m_Setup = {IDC_BACK_SCROLL_X, &m_Current.m_dScrollX, -64.0, 64.0, 1598, 0.1};
  m_Doubles[1].m_Setup = {IDC_BACK_SCROLL_Y, &m_Current.m_dScrollY, -48.0, 48.0, 1600, 0.1};
  m_Strs.resize(2);
  m_Strs[0].m_Setup.nId = IDC_BACK_NAME;
  m_Strs[0].m_Setup.lpField = &m_Current.m_strName;
  // The name takes 12 visible characters.
  m_Strs[0].m_Setup.nMaxLength = 13;
  m_Strs[0].m_Setup.nLineChars = 12;
  m_Strs[0].m_Setup.nLines = 1;
  m_Strs[0].m_Setup.bMessageMode = 1;
  m_Strs[1].m_Setup.nId = IDC_BACK_IMAGE;
  m_Strs[1].m_Setup.lpField = &m_Current.m_strImage;
  m_Strs[1].m_Setup.nMaxLength = 261;
  m_Strs[1].m_Setup.nLines = 1;
  m_Combos.resize(1);
  m_Combos[0].m_Setup.nId = IDC_BACK_KIND;
  m_Combos[0].m_Setup.lpField = &m_Current.m_nFillMode;
  m_Combos[0].m_Setup.lpNames = g_aBackFillMode;
  m_Swatch.m_Setup = {IDC_BACK_SWATCH, kSwatch, kSwatch, -1, -1};
  m_Buttons.resize(1);
  m_Buttons[0].m_Setup = {IDC_BACK_BROWSE};
}

void DLG_DB_BACK::AddPageCtrls() {
  AddCtrls(this, m_Ints);
  AddCtrls(this, m_Bytes);
  AddCtrls(this, m_Doubles);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Combos);
  m_Swatch.Attach(this, m_Swatch.m_Setup);
  AddCtrl(&m_Swatch);
  AddCtrls(this, m_Buttons);
}

void DLG_DB_BACK::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_BACK_BROWSE && HIWORD(wParam) == BN_CLICKED) {
    std::string path;
    // A cancel or a failed choice returns before DB_LIST_PAGE::OnCommand, so that command goes no
    // further.
    if (ChooseRelativeFile(m_hWnd, kBrowse, &path) <= 0) return;
    m_Strs[1].SetText(path);
  }
  DB_LIST_PAGE::OnCommand(wParam, lParam);
}

INT_PTR DLG_DB_BACK::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = DB_LIST_PAGE::DlgProc(hwnd, message, wParam, lParam);
  if (message != WM_DESTROY) return result;
  // The cast yields null when the owning sheet is not a PROP_DATABASE, and then nothing is
  // stopped.
  auto* sheet = dynamic_cast<PROP_DATABASE*>(m_lpSheet);
  if (sheet && sheet->Media().lpMusic) sheet->Media().lpMusic->Stop();
  return result;
}

// The combo's row, not the edit buffer, decides; no row changes nothing.
void DLG_DB_BACK::UpdateKindControls() {
  if (m_Combos[0].GetCurSel() < 0) return;
  const int kind = m_Combos[0].GetSelValue();
  // For example, kind 1 turns the image edit and the browse button on and turns the chip-size and
  // colour edits off.
  if (kind < KIND_CHIPS || kind > KIND_COLOUR) return;
  EnableCtrls(m_Ints, kind == KIND_CHIPS);
  m_Strs[1].Enable(kind == KIND_IMAGE);
  m_Buttons[0].Enable(kind == KIND_IMAGE);
  EnableCtrls(m_Bytes, kind == KIND_COLOUR);
}

void DLG_DB_BACK::DrawColourSwatch() {
  if (!m_bReady || !m_Swatch.m_Back.Exists()) return;
  // The colour comes from the edits' current values, not from the stored fields; for example, 255,
  // 0, 0 fills the swatch red.
  m_Swatch.m_Back.Clear(RGB(m_Bytes[0].GetValue(), m_Bytes[1].GetValue(), m_Bytes[2].GetValue()));
  m_Swatch.Present();
}
