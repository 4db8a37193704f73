// The help page of the database sheet (tab 13): help entries with their
// parent heading, heading and body texts; each text is edited in the
// help-text dialog. Entry 0 is shown and edited like any other.
#pragma once

#include <string>

#include "datamodel/media.h"
#include "editor/database/db_list_page.h"
#include "editor/database/dlg_text.h"
#include "framework/ctrl_editstr_class.h"

// Control ids of the help page.
enum DbHelpId {
  IDD_DB_HELP = 230,
  IDC_HELP_LIST = 1658,
  IDC_HELP_PARENT = 1651,
  IDC_HELP_HEADING = 1045,
  IDC_HELP_TEXTS = 1653,
  IDC_HELP_INSERT = 1654,
  IDC_HELP_EDIT = 1655,
  IDC_HELP_DELETE = 1656,
  IDA_HELP_TEXTS = 117,
  IDM_HELP_TEXTS = 116,
};

class DLG_DB_HELP : public DB_LIST_PAGE<DLG_DB_HELP, cEdHelp> {
 public:
  DLG_DB_HELP(int resourceId, DLG_CLASS* parent, WindowList* list);
  ~DLG_DB_HELP() override;

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;
  CTRL_LIST_CLASS<cEdHelpText> m_TextList;
  // The running text dialog, if any.
  DLG_TEXT* m_lpText = nullptr;

 protected:
  void AddPageCtrls() override;
  void OnPageCommand(WORD id, WORD code) override;
  void OnOtherRightClick(POINT point) override;

 private:
  int RunTextCommand(WORD id, WORD code);
  // The text dialog on the selected text; 1 on OK.
  int EditText();
};

// Row texts: an entry's heading; a body text.
void HelpRowText(std::string* text, int index, cEdHelp* record);
void HelpTextRowText(std::string* text, int index, cEdHelpText* record);
