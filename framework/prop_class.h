// Base of the modeless property sheets: turns a set of dialog pages into one
// sheet, keeps the page handles and private copies of the pages' templates,
// and is registered in the window list, which deletes it when the user has
// closed it.
#pragma once

#include <vector>

#include "framework/hook.h"
#include "platform/ui/commctrl.h"

class DLG_CLASS;
class WindowList;

class PROP_CLASS {
 public:
  PROP_CLASS(int mode, DLG_CLASS* parent, WindowList* list);
  virtual ~PROP_CLASS();
  PROP_CLASS(const PROP_CLASS&) = delete;
  PROP_CLASS& operator=(const PROP_CLASS&) = delete;

  // Builds and shows the sheet from m_Pages (in tab order).
  void Create();
  // Destroys the sheet window (modeless sheets).
  void DestroySheet();
  // The index of the selected tab.
  int GetCurPage();
  void AddStyle(DWORD bits);
  void RemoveStyle(DWORD bits);
  // Disables (and with hide also hides) the window list's windows while the
  // sheet is open; they come back before the sheet window goes, so its
  // owner takes the activation back.
  void DisableOthers(int hide = 0);
  void RestoreOthers();
  // 1 when a page changed since the last Apply (the Apply button is live).
  int HasUnappliedChanges() const;
  // 1 when a page that has its window holds edits: its working data
  // differs from what it would write back over (DLG_CLASS::HoldsEdits).
  int HoldsEdits() const;

  int m_nMode = 0;
  HWND m_hParent = nullptr;
  DLG_CLASS* m_lpParentClass = nullptr;
  void* m_lpListKey = nullptr;
  WindowList* m_lpWindowList = nullptr;
  std::vector<DLG_CLASS*> m_Pages;
  HPROPSHEETPAGE* m_lpPageHandles = nullptr;
  std::vector<std::vector<BYTE>> m_Templates;
  HWND m_hSheet = nullptr;
  cHook m_Hook;
  int m_bOthersDisabled = 0;
  int m_bOthersHidden = 0;
};

// Removes the sheet's help button once the sheet exists.
int CALLBACK PropSheetCallback(HWND window, UINT message, LPARAM lParam);
