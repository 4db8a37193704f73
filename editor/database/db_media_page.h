// The shape the picture, sound-effect and music pages share: a name, a
// "same as the file name" check box and a file path per entry, a browse
// button that puts a chosen file's relative path into the path edit, and
// the rule that names the entry after its file while the box is checked.
// T has m_strName, m_bNameFromFile and m_strPath.
#pragma once

#include <string>

#include "editor/database/db_list_page.h"
#include "editor/database/prop_database.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_ops.h"

// Ids shared by the media pages.
enum DbMediaId {
  IDC_MEDIA_NAME = 1044,
  IDC_MEDIA_FROM_FILE = 1035,
  IDC_MEDIA_PATH = 1045,
  IDC_MEDIA_BROWSE = 1379,
  IDC_MEDIA_PLAY = 1133,
};

// What the browse button asks the file chooser.
struct MediaBrowse {
  const char* lpFolder;
  const char* lpTitle;
  const char* lpFilter;  // description, NUL, patterns, NUL
  const char* lpExtension;
};

// Runs the file chooser and makes the chosen path relative to the game
// folder: 1 with the path, -1 when cancelled, 0 when the file has no
// relative path (another drive).
int ChooseRelativeFile(HWND owner, const MediaBrowse& browse, std::string* path);

// The name a file gives its entry: the path without its folders and
// extension; false when the file name has no extension.
bool NameFromFile(const std::string& path, std::string* name);

template <class D, class T>
class DB_MEDIA_PAGE : public DB_LIST_PAGE<D, T> {
 public:
  DB_MEDIA_PAGE(int resourceId, DLG_CLASS* parent, WindowList* list, VECTOR_CLASS<T>* table, int listId,
                typename ListSetup<T>::RowTextFn rowText, const MediaBrowse& browse)
      : DB_LIST_PAGE<D, T>(resourceId, parent, list, table, listId, rowText), m_Browse(browse) {
    m_Strs.resize(2);
    m_Strs[0].m_Setup.nId = IDC_MEDIA_NAME;
    m_Strs[0].m_Setup.lpField = &this->m_Current.m_strName;
    m_Strs[0].m_Setup.nMaxLength = 13;
    m_Strs[0].m_Setup.nLineChars = 12;
    m_Strs[0].m_Setup.nLines = 1;
    m_Strs[0].m_Setup.bMessageMode = 1;
    m_Strs[1].m_Setup.nId = IDC_MEDIA_PATH;
    m_Strs[1].m_Setup.lpField = &this->m_Current.m_strPath;
    m_Strs[1].m_Setup.nMaxLength = 261;
    m_Strs[1].m_Setup.nLines = 1;
    m_Checks.resize(1);
    m_Checks[0].m_Setup = {IDC_MEDIA_FROM_FILE, &this->m_Current.m_bNameFromFile};
    m_Buttons.resize(1);
    m_Buttons[0].m_Setup = {IDC_MEDIA_BROWSE};
  }

  // The browse and the page's own early steps run first; a step that gives
  // 0 ends the command with nothing stored and no change told.
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_MEDIA_BROWSE && code == BN_CLICKED && !Browse()) return;
    if (!BeforeCommon(id, code)) return;
    DB_LIST_PAGE<D, T>::OnCommand(wParam, lParam);
  }

  // While the box is checked the name edit is off and shows the file's
  // name (cut to the edit's limits); otherwise it is on.
  void UpdateNameFromFile() {
    const bool fromFile = IsDlgButtonChecked(this->m_hWnd, IDC_MEDIA_FROM_FILE) == BST_CHECKED;
    m_Strs[0].Enable(fromFile ? FALSE : TRUE);
    std::string name;
    if (fromFile && NameFromFile(m_Strs[1].ReadText(), &name)) m_Strs[0].SetText(name);
  }

  // The players the editor lends the sheet (null when none).
  const DatabaseMedia* Media() const {
    auto* sheet = dynamic_cast<PROP_DATABASE*>(this->m_lpSheet);
    return sheet ? &sheet->Media() : nullptr;
  }

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;

 protected:
  void AddPageCtrls() override {
    AddCtrls(this, m_Strs);
    AddCtrls(this, m_Checks);
    AddMoreCtrls();
    AddCtrls(this, m_Buttons);
  }
  void EnableRules() override { UpdateNameFromFile(); }
  // Wrapper vectors that come between the check boxes and the buttons.
  virtual void AddMoreCtrls() {}
  // The page's steps before the common ones; 0 ends the command.
  virtual int BeforeCommon(WORD, WORD) { return 1; }

 private:
  // 0 when a file was chosen that has no relative path; a cancel still
  // counts as a change.
  int Browse() {
    std::string path;
    const int chosen = ChooseRelativeFile(this->m_hWnd, m_Browse, &path);
    if (chosen > 0) m_Strs[1].SetText(path);
    return chosen != 0;
  }

  MediaBrowse m_Browse;
};
