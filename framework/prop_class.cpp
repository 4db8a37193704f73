/*
 * Turns a list of DLG_CLASS pages into one modeless property sheet. Create marks every page as
 * modeless and tied to this sheet, copies each page's dialog template out of the parent's module,
 * builds a page handle from each copy, then the sheet, and gives the sheet window to every page.
 * DisableOthers and RestoreOthers share two flags, so the window list is restored only after it
 * was disabled, and only once.
 */
#include "framework/prop_class.h"

#include <cstring>
#include <new>

#include "framework/dlg_class.h"
#include "reportlog/report_log.h"
#include "framework/window_list.h"

PROP_CLASS::PROP_CLASS(int mode, DLG_CLASS* parent, WindowList* list)
    : m_nMode(mode),
      m_hParent(parent ? parent->GetHwnd() : nullptr),
      m_lpParentClass(parent),
      m_lpWindowList(list) {}

PROP_CLASS::~PROP_CLASS() {
  delete[] m_lpPageHandles;
  m_lpPageHandles = nullptr;
  m_Templates.clear();
  // A failed removal from the window list only raises an error box; destruction goes on.
  if (m_lpWindowList && !m_lpWindowList->RemoveSheet(m_lpListKey)) ErrorBoxPrintf("ウインドウの破棄に失敗！");
}

int CALLBACK PropSheetCallback(HWND window, UINT message, LPARAM) {
  if (message == PSCB_INITIALIZED) {
    LONG ex = GetWindowLongA(window, GWL_EXSTYLE);
    SetWindowLongA(window, GWL_EXSTYLE, ex & ~static_cast<LONG>(WS_EX_CONTEXTHELP));
  }
  return 0;
}

void PROP_CLASS::Create() {
  // Mode 1 is what lets DestroySheet act; with mode 0 it does nothing.
  m_nMode = 1;
  for (DLG_CLASS* page : m_Pages) {
    page->m_bModeless = 1;
    page->m_lpSheet = this;
    page->m_lpParentClass = m_lpParentClass;
  }
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hParent, GWLP_HINSTANCE));
  // An array left by an earlier Create is freed; the new one is zero-filled, with one slot past
  // the last page.
  delete[] m_lpPageHandles;
  m_lpPageHandles = new (std::nothrow) HPROPSHEETPAGE[m_Pages.size() + 1]();
  if (!m_lpPageHandles) {
    OutOfMemoryExit();
    return;
  }
  m_Templates.clear();
  // One template vector per page, matched to m_Pages by index.
  m_Templates.resize(m_Pages.size());
  for (size_t i = 0; i < m_Pages.size(); ++i) {
    DLG_CLASS* page = m_Pages[i];
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(page->m_nResourceId), RT_DIALOG);
    HGLOBAL loaded = LoadResource(instance, found);
    DWORD size = SizeofResource(instance, found);
    const void* bytes = LockResource(loaded);
    // A template that cannot be found or locked leaves that page's vector empty.
    if (bytes && size)
      m_Templates[i].assign(static_cast<const BYTE*>(bytes), static_cast<const BYTE*>(bytes) + size);
    PROPSHEETPAGEA sheetPage{};
    sheetPage.dwSize = sizeof(sheetPage);
    // PSP_DLGINDIRECT makes the page build from the copy in pResource.
    sheetPage.dwFlags = PSP_DLGINDIRECT;
    sheetPage.hInstance = instance;
    sheetPage.pResource = reinterpret_cast<LPCDLGTEMPLATE>(m_Templates[i].data());
    sheetPage.pfnDlgProc = page->m_lpStaticProc;
    m_lpPageHandles[i] = CreatePropertySheetPageA(&sheetPage);
  }
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof(header);
  header.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
  header.hwndParent = m_hParent;
  header.hInstance = instance;
  header.nPages = static_cast<UINT>(m_Pages.size());
  header.phpage = m_lpPageHandles;
  header.pfnCallback = &PropSheetCallback;
  // With PSH_MODELESS, PropertySheetA returns the sheet window at once; zero means creation
  // failed.
  HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&header));
  if (!sheet) {
    ErrorBoxText("ウインドウの生成に失敗！");
    // The parent is then asked to close.
    PostMessageA(m_hParent, WM_CLOSE, 0, 0);
    return;
  }
  m_hSheet = sheet;
  for (DLG_CLASS* page : m_Pages) page->m_hSheet = sheet;
}

void PROP_CLASS::DestroySheet() {
  if (m_nMode == 0 || !m_hSheet) return;
  RestoreOthers();
  DestroyWindow(m_hSheet);
  m_hSheet = nullptr;
}

int PROP_CLASS::GetCurPage() {
  // Read from the sheet's tab control, so tabs count from 0.
  HWND tab = reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETTABCONTROL, 0, 0));
  return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
}

void PROP_CLASS::AddStyle(DWORD bits) {
  SetWindowLongA(m_hSheet, GWL_STYLE, static_cast<LONG>(GetWindowLongA(m_hSheet, GWL_STYLE) | bits));
}

void PROP_CLASS::RemoveStyle(DWORD bits) {
  SetWindowLongA(m_hSheet, GWL_STYLE, static_cast<LONG>(GetWindowLongA(m_hSheet, GWL_STYLE) & ~bits));
}

void PROP_CLASS::DisableOthers(int hide) {
  if (!m_lpWindowList) return;
  if (hide) m_lpWindowList->ShowAll(0);
  m_lpWindowList->EnableAll(0);
  // The flags record what was done, so RestoreOthers undoes just that.
  m_bOthersHidden = hide;
  m_bOthersDisabled = 1;
}

void PROP_CLASS::RestoreOthers() {
  if (!m_bOthersDisabled) return;
  // Cleared before the list check, so a second call does nothing.
  m_bOthersDisabled = 0;
  if (!m_lpWindowList) return;
  if (m_bOthersHidden) m_lpWindowList->ShowAll(1);
  m_lpWindowList->EnableAll(1);
}

int PROP_CLASS::HasUnappliedChanges() const {
  // With no sheet window, or no Apply button in it, the answer is 0.
  HWND apply = m_hSheet ? GetDlgItem(m_hSheet, ID_APPLY_NOW) : nullptr;
  return apply && IsWindowEnabled(apply) ? 1 : 0;
}

int PROP_CLASS::HoldsEdits() const {
  for (DLG_CLASS* page : m_Pages)
    if (page && page->GetHwnd() && page->HoldsEdits()) return 1;
  return 0;
}
