// System page 4 of the database sheet (tab 18): the element list, the
// transparent colour, the organisation menu's background, the game's font
// with its preview, the 18 system sound effects and the scene music, with
// sound and music previews. The controls are bound to g_System and store
// only on Apply; the element list edits a working copy of the elements.
#pragma once

#include <string>

#include "datamodel/compati.h"
#include "editor/database/db_page.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/ctrl_picture_class.h"
#include "framework/dlg_base.h"

class DLG_ELEM;
struct DatabaseMedia;

// Control ids of system page 4.
enum DbSystem4Id {
  IDC_SYS4_NEW = 1067,
  IDC_SYS4_CLEAR = 1069,
  IDC_SYS4_COUNT = 1070,
  IDC_SYS4_ELEM_LIST = 1074,
  IDC_SYS4_EDIT = 1077,
  IDC_SYS4_BACK = 1595,
  IDC_SYS4_FONT = 1596,
  IDC_SYS4_EVEN = 1627,
  IDC_SYS4_FONT_PREVIEW = 1628,
};

// One system sound row: its edit, browse and play buttons.
struct SystemSoundIds {
  int nEdit, nBrowse, nPlay;
};
// One scene music row: its combo, play button and loop check box.
struct SceneMusicIds {
  int nCombo, nPlay, nLoop;
};
extern const SystemSoundIds kSystemSoundIds[18];
extern const SceneMusicIds kSceneMusicIds[5];

class DLG_DBSYSTEM_4 : public DLG_BASE<DLG_DBSYSTEM_4>, public DB_PAGE {
 public:
  DLG_DBSYSTEM_4(int resourceId, DLG_CLASS* parent, WindowList* list);

  DLG_CLASS* Dialog() override { return this; }
  // Once shown: every control into g_System, the elements replaced by the
  // working copy.
  int Apply() override;
  // The working elements := the stored ones.
  void TakeStored() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The font preview: a sample line in the font chosen in the combo.
  void OnPaint() override;

  // After a save: every control reloaded; then the name lists rebuilt and
  // handed to their combos.
  void OnSetActive();
  // Music names ("なし" first) and backgrounds from entry 1, numbered.
  void MakeNameLists();
  // Plays the music chosen in scene row i's combo, looped.
  void PlayBgm(int row);
  // Chooses a wave file for sound row i; a relative path goes in its edit.
  void BrowseSound(int row);
  // Plays the file named in sound row i's edit.
  void PlaySound(int row);

  VECTOR_CLASS<cElem> m_vElem;
  CTRL_LIST_CLASS<cElem> m_List;
  ListSetup<cElem> m_ListSetup;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<unsigned char>> m_Bytes;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_CHECK_CLASS<unsigned char>> m_ByteChecks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;
  CTRL_PICTURE_CLASS m_FontPreview;
  VECTOR_CLASS<std::string> m_vBgmNames;
  VECTOR_CLASS<std::string> m_vBackNames;
  DLG_ELEM* m_lpElemDlg = nullptr;
  // Set once the page has had its window; Apply stores only then.
  int m_bShown = 0;

 private:
  void SetUpControls();
  void SetUpButtons();
  int RunPageCommand(WORD id, WORD code);
  int AskCount();
  const DatabaseMedia* Media() const;
};

// Row text of the element list: the element's name.
void ElemRowText(std::string* text, int index, cElem* record);
