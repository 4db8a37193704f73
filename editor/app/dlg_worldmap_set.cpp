/*
 * Holds the world-map settings dialog. The constructor copies the map's width and height into the
 * dialog's own fields. Setup binds controls to those copies and, directly, to the map's start
 * position, picture path, picture switch and backmost background. OK writes every control back,
 * resizes the map, reloads the background picture sheet when the path is usable, has the parent
 * re-lay itself out, then closes. Browse only fills the path edit; the map itself changes only in
 * OK.
 */
#include "editor/app/dlg_worldmap_set.h"

#include <cstdio>
#include <cstring>

#include "datamodel/database.h"
#include "datamodel/world_map.h"
#include "editor/app/name_list_builders.h"
#include "editor/app/project_load.h"
#include "editor/app/world_map_drawing.h"
#include "framework/base/paths.h"
#include "framework/file_dialogs.h"
#include "reportlog/report_log.h"

namespace {

enum WorldMapSetControl {
  IDC_WS_WIDTH = 1210,
  IDC_WS_WIDTH_SPIN = 1212,
  IDC_WS_HEIGHT = 1211,
  IDC_WS_HEIGHT_SPIN = 1166,
  IDC_WS_START_X = 1213,
  IDC_WS_START_X_SPIN = 1214,
  IDC_WS_START_Y = 1215,
  IDC_WS_START_Y_SPIN = 1216,
  IDC_WS_BACK = 1594,
  IDC_WS_USE_PICTURE = 1035,
  IDC_WS_PATH = 1255,
  IDC_WS_BROWSE = 1256,
  IDC_WS_PICTURE = 1259,
};

constexpr int kWorldMapSettings = 153;
constexpr const char* kTooLong = "背景画像のパスが長すぎます！\n%s";

// Attaches the wrapper to its control first, then adds it to the dialog's control list, which the
// DataToCtrlAll and CtrlToDataAll calls go over.
template <class W, class S>
void BindCtrl(DLG_CLASS* dialog, W& wrapper, const S& setup) {
  wrapper.Attach(dialog, setup);
  dialog->AddCtrl(&wrapper);
}

}  // namespace

DLG_WORLDMAP_SET::DLG_WORLDMAP_SET(DLG_CLASS* parent, WindowList* list)
    : DLG_BASE(kWorldMapSettings, parent, 1, list), m_nWidth(g_WorldMap.m_nWidth), m_nHeight(g_WorldMap.m_nHeight) {
  if (parent) m_hParent = parent->GetHwnd();
  MakeBackNameList(m_vBackNames, g_Database.m_vBack, nullptr, 1, 1, 3, 0);
}

void DLG_WORLDMAP_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  // Width and height run from 1 to the maximum. The start position runs from 0 to the maximum less
  // one, bounded by the largest map rather than the current size.
  BindCtrl(this, m_Width, EditValSetup<int>{IDC_WS_WIDTH, &m_nWidth, 1, kMaxWorldWidth, IDC_WS_WIDTH_SPIN});
  BindCtrl(this, m_Height, EditValSetup<int>{IDC_WS_HEIGHT, &m_nHeight, 1, kMaxWorldHeight, IDC_WS_HEIGHT_SPIN});
  BindCtrl(this, m_StartX,
           EditValSetup<int>{IDC_WS_START_X, &g_WorldMap.m_nStartX, 0, kMaxWorldWidth - 1, IDC_WS_START_X_SPIN});
  BindCtrl(this, m_StartY,
           EditValSetup<int>{IDC_WS_START_Y, &g_WorldMap.m_nStartY, 0, kMaxWorldHeight - 1, IDC_WS_START_Y_SPIN});
  BindCtrl(this, m_Path,
           EditStrSetup{IDC_WS_PATH, &g_WorldMap.m_strBackImage});
  BindCtrl(this, m_UseBack, CheckSetup<int>{IDC_WS_USE_PICTURE, &g_WorldMap.m_bUseBackImage});
  BindCtrl(this, m_BackBase, ComboSetup<int>{IDC_WS_BACK, &g_WorldMap.m_nBackBase, nullptr, &m_vBackNames, 1});
  BindCtrl(this, m_Picture, PictureSetup{IDC_WS_PICTURE, 32, 32});
  BindCtrl(this, m_Browse, CtrlIdSetup{IDC_WS_BROWSE});
  // The picture control starts hidden.
  m_Picture.Show(0);
  DataToCtrlAll();
  // Set only after the controls hold the data.
  m_bReady = 1;
}

void DLG_WORLDMAP_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base handles the command first. Command 1006 runs Ok and 1007 closes with 0; both return
  // before the redraw at the end.
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 1006:
      Ok();
      return;
    case 1007:
      Close(0);
      return;
    case IDC_WS_BROWSE:
      if (HIWORD(wParam) == BN_CLICKED) ChoosePicture();
      break;
    default:
      break;
  }
  RedrawList();
}

void DLG_WORLDMAP_SET::Ok() {
  CtrlToDataAll();
  // Happens after CtrlToDataAll, so the entered size is used.
  g_WorldMap.Resize(m_nWidth, m_nHeight);
  const std::string& path = g_WorldMap.m_strBackImage;
  // A path longer than 259 characters is reported and the sheet is left as it is. An empty path
  // loads nothing. The map has been resized in either case.
  if (path.size() > kMaxPicturePath) {
    // A path the picture sheet cannot name (an edited data file) is not loaded.
    ErrorBoxPrintf(kTooLong, path.c_str());
  } else if (!path.empty()) {
    ImageLoadRequest& request = g_aImageRequest[kWorldBackSheet];
    // snprintf keeps the copy within szFile and always ends it with a NUL.
    std::snprintf(request.szFile, sizeof request.szFile, "%s", path.c_str());
    g_aImageSheet[kWorldBackSheet].Load(path.c_str(), request.nBits, request.bMask, 0, 0);
  }
  // The parent gets a zero-size WM_SIZE so that it can lay its view out again for the new map
  // size. Nothing is sent when it has no window.
  if (m_lpParentClass && m_lpParentClass->GetHwnd()) SendMessageA(m_lpParentClass->GetHwnd(), WM_SIZE, 0, 0);
  Close(1);
}

void DLG_WORLDMAP_SET::ChoosePicture() {
  std::string path(32768, '\0');
  if (!ChooseOpenFile(m_hWnd, path.data(), static_cast<DWORD>(path.size()), "image\\", "背景画像の選択",
                      "ImageFile ( *.png;*.bmp )\0*.png;*.bmp\0", "png", 0, nullptr))
    return;
  path.resize(std::strlen(path.c_str()));
  // A path that cannot be made relative is dropped, and the edit keeps its old text.
  if (!MakeRelativePathStd(path)) return;
  // Checked here as well, so an over-long path never reaches the edit and never reaches Ok.
  if (path.size() > kMaxPicturePath) {
    ErrorBoxPrintf(kTooLong, path.c_str());
    return;
  }
  m_Path.SetText(path.c_str());
}
