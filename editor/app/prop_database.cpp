/*
 * A property-sheet window for the database that starts with a single empty placeholder page.
 * Construction registers it in the window list. Destruction tears down the sheet, deletes every
 * page, clears g_lpDatabaseSheet if it still points here and then notifies the main dialog.
 */
#include "editor/app/prop_database.h"

#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "framework/window_list.h"

namespace {

constexpr int kEmptyPage = 30100;

class EmptyPage : public DLG_BASE<EmptyPage> {
 public:
  explicit EmptyPage(WindowList* list) : DLG_BASE(kEmptyPage, nullptr, 2, list) {}
};

}  // namespace

PROP_DATABASE::PROP_DATABASE(int mode, DLG_CLASS* parent, WindowList* list) : PROP_CLASS(mode, parent, list) {
  m_lpListKey = this;
  if (list) list->AddSheet(this, &g_lpDatabaseSheet);
}

PROP_DATABASE::~PROP_DATABASE() {
  if (m_hSheet) DestroySheet();
  for (DLG_CLASS* page : m_Pages) delete page;
  m_Pages.clear();
  if (g_lpDatabaseSheet == this) g_lpDatabaseSheet = nullptr;
  if (g_lpMainDlg) g_lpMainDlg->AfterDatabaseChange();
}

void PROP_DATABASE::CreatePages() {
  m_Pages.push_back(new EmptyPage(m_lpWindowList));
  Create();
}
