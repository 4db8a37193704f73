/*
 * Keeps the registered windows and sheets for the message loop. PreTranslate first tries
 * accelerators. It then tears down at most one closed sheet. Last, it offers the message to each
 * window's and each sheet's dialog navigation, stopping at the first that takes it. ShowAll and
 * EnableAll apply one state to every entry.
 */
#include "framework/window_list.h"

#include <algorithm>

#include "framework/prop_class.h"
#include "framework/wnd_class.h"
#include "platform/ui/commctrl.h"

int WindowList::Remove(const void* key) {
  auto it = std::find(m_Windows.begin(), m_Windows.end(), key);
  if (it == m_Windows.end()) return 0;
  m_Windows.erase(it);
  return 1;
}

int WindowList::RemoveSheet(const void* key) {
  auto it =
      std::find_if(m_Sheets.begin(), m_Sheets.end(), [key](const SheetEntry& e) { return e.lpSheet == key; });
  if (it == m_Sheets.end()) return 0;
  m_Sheets.erase(it);
  return 1;
}

int WindowList::TranslateAccelerators(MSG* message) {
  HWND active = GetActiveWindow();
  for (WND_CLASS* w : m_Windows) {
    for (const WND_CLASS::AccelEntry& entry : w->m_Accels) {
      if (!entry.hAccel) continue;
      HWND counts = active;
      // A window of kind 2 counts only when its sheet is the active window and it is that sheet's
      // current page.
      if (w->m_nKind == 2) {
        counts = (w->m_hSheet && w->m_hSheet == active)
                     ? reinterpret_cast<HWND>(SendMessageA(w->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0))
                     : nullptr;
      }
      if (!counts || counts != w->m_hWnd) continue;
      // The table's target must be the window itself or the control holding the focus.
      if (entry.hTarget != w->m_hWnd && entry.hTarget != GetFocus()) continue;
      if (TranslateAcceleratorA(w->m_hWnd, entry.hAccel, message)) return 1;
    }
  }
  return 0;
}

int WindowList::DeleteClosedSheet() {
  for (const SheetEntry& entry : m_Sheets) {
    PROP_CLASS* sheet = entry.lpSheet;
    if (!sheet->m_hSheet) continue;
    // A sheet whose current page is null has been closed by the user and is torn down here.
    if (SendMessageA(sheet->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) != 0) continue;
    sheet->RestoreOthers();
    DestroyWindow(sheet->m_hSheet);
    sheet->m_hSheet = nullptr;
    // The destructor erases the entry; the owner's variable becomes null.
    DeleteDialog(*entry.lplpOwnerVar);
    // Return at once: m_Sheets has changed under the loop, so one closed sheet goes per message.
    return 1;
  }
  return 0;
}

int WindowList::PreTranslate(MSG* message) {
  if (TranslateAccelerators(message)) return 1;
  if (DeleteClosedSheet()) return 1;
  for (WND_CLASS* w : m_Windows)
    if (w->m_hWnd && IsDialogMessageA(w->m_hWnd, message)) return 1;
  for (const SheetEntry& entry : m_Sheets) {
    HWND sheet = entry.lpSheet->m_hSheet;
    if (sheet && SendMessageA(sheet, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(message))) return 1;
  }
  return 0;
}

void WindowList::ShowAll(int show) {
  // Shown again without taking the activation, which stays where it is.
  const int command = show ? SW_SHOWNA : SW_HIDE;
  for (WND_CLASS* w : m_Windows) ShowWindow(w->m_hWnd, command);
  for (const SheetEntry& entry : m_Sheets)
    if (entry.lpSheet->m_hSheet) ShowWindow(entry.lpSheet->m_hSheet, command);
}

void WindowList::EnableAll(int enable) {
  // Windows go through their own style call, which refreshes their frame data. Sheets only get
  // WS_DISABLED set or cleared.
  for (WND_CLASS* w : m_Windows) w->EnableByStyle(enable);
  for (const SheetEntry& entry : m_Sheets) {
    if (!entry.lpSheet->m_hSheet) continue;
    if (enable) {
      entry.lpSheet->RemoveStyle(WS_DISABLED);
    } else {
      entry.lpSheet->AddStyle(WS_DISABLED);
    }
  }
}
