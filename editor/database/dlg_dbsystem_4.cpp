/*
 * Page 4 of the database sheet edits a list of element records in m_vElem, a working copy of
 * g_System.m_vElem that Apply writes back. It also edits the transparent colour, the system sound
 * files, scene music and loop flags, and the font with its preview. The constructor only fills
 * setup structures; OnInitDialog attaches them once the window exists, and OnSetActive rebuilds
 * the music and background name lists on each activation. OnCommand tries page buttons through
 * RunPageCommand, hands other ids to the list and then marks the sheet changed. Previews use the
 * sheet's media players, which Media() fetches.
 */
#include "editor/database/dlg_dbsystem_4.h"

#include <vector>

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "datamodel/system.h"
#include "editor/database/dlg_elem.h"
#include "editor/database/prop_database.h"
#include "framework/base/paths.h"
#include "framework/ctrl_ops.h"
#include "framework/file_dialogs.h"
#include "framework/input_dialogs.h"
#include "framework/music/mci_sound.h"
#include "framework/music/music_manager.h"
#include "framework/name_lists.h"
#include "platform/ui/commctrl.h"
#include "reportlog/report_log.h"

// Row i belongs to g_System.m_vSoundFile entry i. SetUpControls, SetUpButtons and RunPageCommand
// find its edit and buttons by these ids.
const SystemSoundIds kSystemSoundIds[kSystemSoundCount] = {
    {1538, 1537, 1289}, {1540, 1539, 1291}, {1542, 1541, 1292}, {1544, 1543, 1293}, {1546, 1545, 1294},
    {1548, 1547, 1295}, {1550, 1549, 1296}, {1552, 1551, 1297}, {1554, 1553, 1298}, {1556, 1555, 1299},
    {1558, 1557, 1300}, {1560, 1559, 1301}, {1562, 1561, 1302}, {1564, 1563, 1303}, {1566, 1565, 1304},
    {1568, 1567, 1305}, {1572, 1571, 1306}, {1573, 1574, 1307},
};

// Row i belongs to scene i: its combo picks m_vSceneBgm entry i, its check box sets the loop flag
// i, and its play button previews the chosen music.
const SceneMusicIds kSceneMusicIds[kSceneCount] = {
    {1529, 1288, 1533}, {1530, 1280, 1534}, {1531, 1286, 1535}, {1532, 1283, 1536}, {1569, 1284, 1570},
};

namespace {

// This is the maximum the element list is set up with, and the largest count AskCount accepts.
constexpr int kMaxElements = 99;
// This device number is passed to the sound player for every preview.
constexpr int kPreviewDevice = 4;
constexpr int kPreviewWidth = 380;
constexpr int kPreviewHeight = 19;
// This is the size of the browse dialog's path buffer and of each sound edit's line; the edit's
// maximum length is one more.
constexpr int kPathBytes = 260;

int ReportUnplayable() {
  ErrorBoxPrintf("読み込み失敗！");
  return 0;
}

}  // namespace

// The row index is not used, and a row shows only the element's name.
void ElemRowText(std::string* text, int, cElem* record) { *text = record->m_strName; }

// m_vElem starts as a copy of the stored elements, and the list edits only that copy until Apply.
DLG_DBSYSTEM_4::DLG_DBSYSTEM_4(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DLG_BASE(resourceId, parent, 2, list), m_vElem(g_System.m_vElem) {
  SetLayout(0, 0, 100, 100, 640, 480, WS_CHILD, 0, 0, 0, 0, 0);
  m_ListSetup.nID = IDC_SYS4_ELEM_LIST;
  m_ListSetup.lpSrcVector = &g_System.m_vElem;
  m_ListSetup.lpVector = &m_vElem;
  m_ListSetup.bNumber = 1;
  m_ListSetup.nMin = 0;
  m_ListSetup.nMax = kMaxElements;
  m_ListSetup.nStart = 1;
  m_ListSetup.lpfnRowText = ElemRowText;
  // No window exists yet, so the controls are only described here and attach in OnInitDialog.
  SetUpControls();
  SetUpButtons();
  MakeNameLists();
}

void DLG_DBSYSTEM_4::SetUpControls() {
  cSystem& s = g_System;
  m_Bytes.resize(3);
  m_Bytes[0].m_Setup = {1518, &s.m_cTransR, 0, 255, 1521, 1};
  m_Bytes[1].m_Setup = {1519, &s.m_cTransG, 0, 255, 1170, 1};
  m_Bytes[2].m_Setup = {1520, &s.m_cTransB, 0, 255, 1171, 1};
  m_Strs.resize(kSystemSoundCount);
  for (int i = 0; i < kSystemSoundCount; ++i) {
    EditStrSetup& setup = m_Strs[static_cast<size_t>(i)].m_Setup;
    setup.nId = kSystemSoundIds[i].nEdit;
    setup.lpField = &s.m_vSoundFile.At(i);
    // This leaves room for a full path plus one more character.
    setup.nMaxLength = kPathBytes + 1;
    setup.nLineChars = kPathBytes;
    setup.nLines = 1;
  }
  m_Checks.resize(1);
  m_Checks[0].m_Setup = {IDC_SYS4_EVEN, &s.m_bEvenSpacing};
  m_ByteChecks.resize(kSceneCount);
  // Slot 0 holds the background and slot 1 the font, and slots from 2 on hold one scene each.
  // PlayBgm, OnSetActive and OnPaint index by this order.
  m_Combos.resize(2 + kSceneCount);
  m_Combos[0].m_Setup.nId = IDC_SYS4_BACK;
  m_Combos[0].m_Setup.lpField = &s.m_nPrepBack;
  m_Combos[0].m_Setup.lpNameVector = &m_vBackNames;
  m_Combos[0].m_Setup.nBase = 1;
  m_Combos[1].m_Setup.nId = IDC_SYS4_FONT;
  m_Combos[1].m_Setup.lpField = &s.m_nFont;
  m_Combos[1].m_Setup.lpNames = g_aFontName;
  for (int i = 0; i < kSceneCount; ++i) {
    ComboSetup<int>& combo = m_Combos[static_cast<size_t>(2 + i)].m_Setup;
    combo.nId = kSceneMusicIds[i].nCombo;
    combo.lpField = &s.m_vSceneBgm.At(i);
    combo.lpNameVector = &m_vBgmNames;
    // The loop flags are stored as chars; the check box writes 0 or 1.
    m_ByteChecks[static_cast<size_t>(i)].m_Setup = {
        kSceneMusicIds[i].nLoop, reinterpret_cast<unsigned char*>(&s.m_vSceneBgmLoop.At(i))};
  }
  m_FontPreview.m_Setup = {IDC_SYS4_FONT_PREVIEW, kPreviewWidth, kPreviewHeight, -1, -1};
}

void DLG_DBSYSTEM_4::SetUpButtons() {
  std::vector<int> ids;
  // The button order is: scene play buttons, browse buttons, sound play buttons, then the count
  // button. The buttons are found only by id afterwards.
  for (const SceneMusicIds& row : kSceneMusicIds) ids.push_back(row.nPlay);
  for (const SystemSoundIds& row : kSystemSoundIds) ids.push_back(row.nBrowse);
  for (const SystemSoundIds& row : kSystemSoundIds) ids.push_back(row.nPlay);
  ids.push_back(IDC_SYS4_COUNT);
  m_Buttons.resize(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) m_Buttons[i].m_Setup.nId = ids[i];
}

void DLG_DBSYSTEM_4::MakeNameLists() {
  // Only the music list gets a "なし" entry. PlayBgm treats value 0 as nothing to play.
  MakeNameList(m_vBgmNames, g_Database.m_vBgm, "なし", 0, 1, 3, 0);
  MakeNameList(m_vBackNames, g_Database.m_vBack, nullptr, 1, 1, 3, 0);
}

// OnSetActive fills the combos' lists before DataToCtrlAll loads the values into them. m_bReady is
// set last, so OnPaint draws only after the controls hold data.
void DLG_DBSYSTEM_4::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_List.Attach(this, m_ListSetup);
  AddCtrl(&m_List);
  AddCtrls(this, m_Bytes);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_ByteChecks);
  AddCtrls(this, m_Combos);
  AddCtrls(this, m_Buttons);
  m_FontPreview.Attach(this, m_FontPreview.m_Setup);
  AddCtrl(&m_FontPreview);
  AddAccelerators(m_List.Window(), 132);
  m_List.SetKeyCommands(40030, 40031, 40032, 40082, 0, 40083, 0);
  m_List.SetMenu(170, 40027, 40024, 40025, 0, 0, 40081, 0);
  OnSetActive();
  m_List.SetCurSel(0, 1);
  DataToCtrlAll();
  m_bReady = 1;
  m_bShown = 1;
}

void DLG_DBSYSTEM_4::OnSetActive() {
  // A pending refresh is carried out once and its flag cleared.
  if (m_bRefresh) {
    RefreshAll(0);
    m_bRefresh = 0;
  }
  // The lists are rebuilt on every activation, so changes to the database's music and background
  // tables since the last visit show up in the combos.
  MakeNameLists();
  m_Combos[0].SetList(&m_vBackNames, nullptr);
  for (int i = 0; i < kSceneCount; ++i) m_Combos[static_cast<size_t>(2 + i)].SetList(&m_vBgmNames, nullptr);
}

// Before the page has been shown with a window this does nothing and returns 0. Otherwise the
// controls write into g_System and the edited copy replaces the stored elements.
int DLG_DBSYSTEM_4::Apply() {
  if (!m_bShown || !m_hWnd) return 0;
  CtrlToDataAll();
  g_System.m_vElem = m_vElem;
  return 1;
}

// Unapplied element edits are dropped by copying the stored vector back over the working copy.
void DLG_DBSYSTEM_4::TakeStored() { m_vElem = g_System.m_vElem; }

void DLG_DBSYSTEM_4::OnCommand(WPARAM wParam, LPARAM lParam) {
  ReturnTrue(wParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  // A page command is tried first. An unmatched id goes to the list's key commands, then to its
  // menu commands.
  if (!RunPageCommand(id, HIWORD(wParam))) {
    if (!m_List.OnKeyCommand(id)) m_List.OnMenuCommand(id);
  }
  // Every command redraws the list and reports a change to the sheet, even one that altered
  // nothing.
  RedrawList();
  SendMessageA(GetParent(m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Clearing keeps the other controls as the user left them: only Apply or
// a save's reload gives them the record's values.
int DLG_DBSYSTEM_4::RunPageCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_SYS4_NEW:
      m_List.Append();
      return 1;
    case IDC_SYS4_CLEAR:
      m_List.Clear();
      return 1;
    case IDC_SYS4_COUNT:
      AskCount();
      return 1;
    case IDC_SYS4_ELEM_LIST:
      if (code == LBN_SELCHANGE) m_List.OnSelChange();
      // A double-click opens the same element dialog as the edit button.
      if (code == LBN_DBLCLK) m_List.EditWithDialog(m_lpElemDlg, IDD_ELEM, m_lpWindowList, 0, 1);
      return 1;
    case IDC_SYS4_EDIT:
      m_List.EditWithDialog(m_lpElemDlg, IDD_ELEM, m_lpWindowList, 0, 1);
      return 1;
    default:
      break;
  }
  // After the named ids come the id tables: a scene's play button, or a sound's browse or play
  // button.
  for (int i = 0; i < kSceneCount; ++i)
    if (id == kSceneMusicIds[i].nPlay) return PlayBgm(i), 1;
  for (int i = 0; i < kSystemSoundCount; ++i) {
    if (id == kSystemSoundIds[i].nBrowse) return BrowseSound(i), 1;
    if (id == kSystemSoundIds[i].nPlay) return PlaySound(i), 1;
  }
  // Returning 0 makes OnCommand pass the id on to the list.
  return 0;
}

// The dialog starts at the current row count; for example, 6 stored entries with nStart 1 offer 5.
// The accepted range is 1 to kMaxElements, and cancelling leaves the list as it is.
int DLG_DBSYSTEM_4::AskCount() {
  int count = static_cast<int>(m_vElem.size()) - m_ListSetup.nStart;
  if (!InputValueDialog(this, m_lpWindowList, &count, 1, kMaxElements, "データ数",
                        FindCtrl(m_Buttons, IDC_SYS4_COUNT), 0))
    return 0;
  return m_List.SetCount(count);
}

// This is null when the page is not hosted by a PROP_DATABASE sheet, and callers then play
// nothing.
const DatabaseMedia* DLG_DBSYSTEM_4::Media() const {
  auto* sheet = dynamic_cast<PROP_DATABASE*>(m_lpSheet);
  return sheet ? &sheet->Media() : nullptr;
}

// Value 0 and any value at or past the end of the music table play nothing, and so does a missing
// player. Only a failed start shows the load-failure box.
void DLG_DBSYSTEM_4::PlayBgm(int row) {
  const int value = m_Combos[static_cast<size_t>(2 + row)].GetSelValue();
  if (value <= 0 || value >= static_cast<int>(g_Database.m_vBgm.size())) return;
  const DatabaseMedia* media = Media();
  if (!media || !media->lpMusic) return;
  const cEdBgm& bgm = g_Database.m_vBgm[static_cast<size_t>(value)];
  media->lpMusic->SetFile(0, bgm.m_strPath.c_str(), bgm.m_nVolume);
  if (!media->lpMusic->Play(0, 0, 1, 0, 1)) ReportUnplayable();
}

// Browsing starts in the wave folder and shows wav files only. Cancelling, or a path that
// MakeRelativePath refuses, leaves the edit as it was. A chosen path goes only into the edit and
// reaches g_System when Apply runs CtrlToDataAll.
void DLG_DBSYSTEM_4::BrowseSound(int row) {
  char path[kPathBytes] = {};
  if (!ChooseOpenFile(m_hWnd, path, sizeof path, "wave\\", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0\0",
                      "wav", 0, nullptr))
    return;
  if (!MakeRelativePath(path)) return;
  m_Strs[static_cast<size_t>(row)].SetText(path);
}

void DLG_DBSYSTEM_4::PlaySound(int row) {
  // The preview plays what the edit shows, not the stored value, and an empty edit plays nothing.
  std::string path = m_Strs[static_cast<size_t>(row)].ReadText();
  if (path.empty()) return;
  const DatabaseMedia* media = Media();
  if (!media || !media->lpSounds) return;
  // The player rewrites a ".MID" ending in place.
  std::vector<char> file(path.begin(), path.end());
  file.push_back('\0');
  if (!media->lpSounds->Play(m_hWnd, kPreviewDevice, file.data(), 0)) ReportUnplayable();
}

// WndProc runs first. After a right click, the list row under the cursor is selected, and the
// list's menu opens only if a row was there.
INT_PTR DLG_DBSYSTEM_4::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  if (IsRightClicked()) {
    POINT point{};
    GetCursorPos(&point);
    if (m_List.SelectAtPoint(point)) ShowPopupMenu(m_List.PopupMenu());
  }
  // Leaving the page stops any preview music before returning.
  if (message == WM_DESTROY) {
    if (const DatabaseMedia* media = Media(); media && media->lpMusic) media->lpMusic->Stop();
    return 1;
  }
  // PSN_SETACTIVE rebuilds the name lists. Every notification, and every message WndProc handled,
  // ends with a repaint and returns 1; other messages return 0.
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == static_cast<UINT>(PSN_SETACTIVE)) OnSetActive();
  } else if (!handled) {
    return 0;
  }
  OnPaint();
  return 1;
}

void DLG_DBSYSTEM_4::OnPaint() {
  // Nothing is drawn before OnInitDialog has finished or while the preview has no back image.
  if (!m_bReady || !m_hWnd || !m_FontPreview.m_Back.Exists()) return;
  DibImage& image = m_FontPreview.m_Back;
  image.Clear(RGB(0, 0, 0));
  // The font combo's selected row indexes g_aFontName directly.
  const int font = m_Combos[1].GetCurSel();
  // No selection: no table entry to read, so no sample.
  if (font >= 0 && font < static_cast<int>(std::size(g_aFontName))) {
    image.CreateFont(g_aFontName[font], 0, 16);
    DibImage::TextPrintf(image, 0, 0, "abc ABC あいう 剣魔龍");
  }
  m_FontPreview.Present();
  BltBackBuffer();
}
