/*
 * Edits the global test-play settings through controls bound straight to TestPlaySettings(). OK
 * copies the controls into the settings and writes them to g_aDataPath[5], telling a failed write;
 * Cancel closes without copying. The path edit is enabled only while auto-find is unchecked, and
 * this is checked again after every command. Browse puts a chosen .exe, made relative, into the
 * path edit.
 */
#include "editor/app/dlg_testplay.h"

#include "datamodel/database_save.h"
#include "datamodel/label_tables.h"
#include "datamodel/tables.h"
#include "framework/base/paths.h"
#include "framework/failed_saves.h"
#include "framework/file_dialogs.h"
#include "reportlog/report_log.h"

namespace {

enum TestPlayControl {
  IDC_TP_BROWSE = 1371,
  IDC_TP_PATH = 1372,
  IDC_TP_AUTOFIND = 1373,
  IDC_TP_NOGROWTH = 1374,
  IDC_TP_NOSENSE = 1375,
  IDC_TP_LEVEL = 1627,
  IDC_TP_TRAINING = 1628,
  IDC_TP_LEARN = 1659,
  IDC_TP_PLACEHOLDER = 1075,
};

constexpr int kTestPlayDialog = 232;

template <class W, class S>
void BindCtrl(DLG_CLASS* dialog, W& wrapper, const S& setup) {
  wrapper.Attach(dialog, setup);
  dialog->AddCtrl(&wrapper);
}

}  // namespace

DLG_TESTPLAY::DLG_TESTPLAY(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kTestPlayDialog, parent, 1, list) {
  if (parent) m_hParent = parent->GetHwnd();
}

void DLG_TESTPLAY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_TP_PLACEHOLDER), SW_HIDE);
  cTestPlay& settings = TestPlaySettings();
  BindCtrl(this, m_AutoFind, CheckSetup<int>{IDC_TP_AUTOFIND, &settings.m_bAutoFind});
  BindCtrl(this, m_Path, EditStrSetup{IDC_TP_PATH, &settings.m_strGamePath, MAX_PATH});
  BindCtrl(this, m_NoGrowth, CheckSetup<int>{IDC_TP_NOGROWTH, &settings.m_bNoRandomGrowth});
  BindCtrl(this, m_NoSense, CheckSetup<int>{IDC_TP_NOSENSE, &settings.m_bNoRandomSense});
  BindCtrl(this, m_SkillLearn, ComboSetup<int>{IDC_TP_LEARN, &settings.m_nSkillLearn, g_aTestSkillLearn});
  BindCtrl(this, m_SkillLevel, ComboSetup<int>{IDC_TP_LEVEL, &settings.m_nSkillLevel, g_aTestSkillLevel});
  BindCtrl(this, m_Training, ComboSetup<int>{IDC_TP_TRAINING, &settings.m_nTraining, g_aTestTraining});
  // The controls are bound before DataToCtrlAll fills them, and m_bReady is set afterwards.
  DataToCtrlAll();
  m_bReady = 1;
  EnablePathEdit();
}

void DLG_TESTPLAY::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 1006:
      CtrlToDataAll();
      // A settings file that cannot be written is told, not passed over.
      if (!NoteSave(TestPlaySettings().SaveFile(g_aDataPath[5]), g_aDataPath[5],
                    [] { return TestPlaySettings().SaveFile(g_aDataPath[5]); }))
        TellSaveFailure(g_aDataPath[5]);
      // The dialog closes with 1 even when the write failed.
      Close(1);
      return;
    case 1007:
      Close(0);
      return;
    case IDC_TP_BROWSE:
      if (HIWORD(wParam) == BN_CLICKED) ChooseGamePath();
      break;
    default:
      break;
  }
  if (m_bReady) EnablePathEdit();
  RedrawList();
}

void DLG_TESTPLAY::EnablePathEdit() {
  // Reads the box's window state rather than the bound field, so the edit follows a click before
  // OK stores it.
  int automatic = SendMessageA(m_AutoFind.Window(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  m_Path.Enable(!automatic);
}

void DLG_TESTPLAY::ChooseGamePath() {
  char path[MAX_PATH] = {};
  // On cancel the path edit stays unchanged.
  if (!ChooseOpenFile(m_hWnd, path, sizeof path, ".\\", "ゲームプログラムの選択",
                      "ExeFile ( *.exe )\0*.exe\0\0", "exe", 0, nullptr))
    return;
  // When the path cannot be made relative, nothing is written into the edit.
  if (!MakeRelativePath(path)) return;
  // Only the edit changes here; the setting takes the path on OK.
  m_Path.SetText(path);
}
