// The event settings dialog's action palette commands: the per-entry items
// of the action list's menu, paste, overwrite, save new and reorder.
#include <algorithm>
#include <string>

#include "datamodel/label_tables.h"
#include "datamodel/palette_files.h"
#include "editor/events/dlg_event_set.h"
#include "editor/events/dlg_eventactplt.h"
#include "platform/core/services.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kSaveNewCommand = 40127;
constexpr int kReorderCommand = 40126;
// Positions in the action list's menu (176): the paste submenu, the save
// submenu and, inside the latter, the overwrite submenu.
constexpr int kPasteMenuPos = 8;
constexpr int kSaveMenuPos = 9;
constexpr int kOverwriteMenuPos = 1;

// Deletes from the last position down, so each position passed to DeleteMenu still exists; with 3
// items it removes positions 2, 1 and 0.
void ClearMenu(HMENU menu) {
  for (int n = GetMenuItemCount(menu); n > 0; --n) DeleteMenu(menu, static_cast<UINT>(n - 1), MF_BYPOSITION);
}

void AppendEntry(HMENU menu, int id, const std::string& text) {
  if (!AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(id), text.c_str())) ECSP("err3");
}

// n when id is base + n for an entry n of the action palette, else -1.
int PaletteEntryOf(int id, int base) {
  // With base 36000, id 36005 gives 5, while 35000 gives -1000 and 36999 gives 999, so both of
  // those map to -1.
  const int n = id - base;
  return n >= 0 && n < kActionPaletteMax ? n : -1;
}

}  // namespace

// Both submenus are emptied and refilled from g_ActionPalette, so their items follow the palette's
// current order and size after each change.
void DLG_EVENT_SET::BuildPaletteMenu() {
  HMENU popup = m_ActList.PopupMenu();
  HMENU paste = popup ? GetSubMenu(popup, kPasteMenuPos) : nullptr;
  HMENU save = popup ? GetSubMenu(popup, kSaveMenuPos) : nullptr;
  HMENU overwrite = save ? GetSubMenu(save, kOverwriteMenuPos) : nullptr;
  if (!paste) ECSP("err_Menu_Paste");
  if (!save) ECSP("err_Menu_Save_1");
  if (!overwrite) ECSP("err_Menu_Save_2");
  // A missing save submenu leaves overwrite null too, so any missing submenu stops the function
  // here before anything is cleared.
  if (!paste || !overwrite) return;
  ClearMenu(paste);
  ClearMenu(overwrite);
  std::string text;
  const int count = std::min(static_cast<int>(g_ActionPalette.size()), kActionPaletteMax);
  for (int n = 0; n < count; ++n) {
    // Entry 0 gets the prefix "01", while entry 99 gets "100", since %.2d pads only to two digits.
    StrFormat(text, "%.2d %s", n + 1, g_ActionPalette[n].m_strName.c_str());
    AppendEntry(paste, kPalettePasteBase + n, text);
    AppendEntry(overwrite, kPaletteOverwriteBase + n, text);
  }
  DrawMenuBar(m_hWnd);
}

int DLG_EVENT_SET::RunPaletteCommand(int id) {
  // Neither of these two ids falls inside the per-entry ranges that start at 35000 and 36000, so
  // the order of the tests does not matter.
  if (id == kSaveNewCommand) {
    SaveNewPaletteEntry();
  } else if (id == kReorderCommand) {
    // The palette dialog edits m_vPaletteWork, so it is refreshed from the global first; otherwise
    // work left over from an earlier run would be shown.
    m_vPaletteWork = g_ActionPalette;
    RunActionPalette(0);
  } else if (int n = PaletteEntryOf(id, kPalettePasteBase); n >= 0) {
    PasteFromPalette(n);
  } else if (int m = PaletteEntryOf(id, kPaletteOverwriteBase); m >= 0) {
    OverwritePaletteEntry(m);
  } else {
    return 0;
  }
  return 1;
}

void DLG_EVENT_SET::PasteFromPalette(int entry) {
  if (entry >= static_cast<int>(g_ActionPalette.size())) return;
  VECTOR_CLASS<cEventAct> actions;
  for (const cEventAct& act : g_ActionPalette[entry].m_vAct) {
    // The initial event runs outside a stage: only the kinds usable there.
    const int usable =
        act.m_nKind > 0 && act.m_nKind < kEventActKinds && g_aEventActInfo[act.m_nKind].bWorldMap;
    // Kind 0 and kinds outside the table count as unusable; in mode 0 every action is pasted as it
    // is.
    if (m_nEventEditMode != 1 || usable) actions.push_back(act);
  }
  // The page buffer is refreshed only when the list reports that the paste happened.
  if (m_ActList.Paste(actions)) StorePage();
}

// The entry's name and help are kept and the file is written at once; a failed copy of the
// selection or any answer but Yes leaves the entry unchanged.
void DLG_EVENT_SET::OverwritePaletteEntry(int entry) {
  if (entry >= static_cast<int>(g_ActionPalette.size())) return;
  VECTOR_CLASS<cEventAct> actions;
  if (!m_ActList.CopyTo(actions)) return;
  std::string question;
  StrFormat(question, "「%s」を上書きします。\nよろしいですか？\n", g_ActionPalette[entry].m_strName.c_str());
  if (MessageBoxA(m_hWnd, question.c_str(), "アクションパレットの上書き保存", MB_YESNO) != IDYES) return;
  g_ActionPalette[entry].m_vAct = actions;
  SaveActionPaletteOrTell();
}

void DLG_EVENT_SET::SaveNewPaletteEntry() {
  // The check comes before anything is copied: a palette that already holds kActionPaletteMax
  // entries takes no new one.
  if (static_cast<int>(g_ActionPalette.size()) >= kActionPaletteMax) {
    ErrorBoxPrintf("%d個までしか保存できません！", kActionPaletteMax);
    return;
  }
  VECTOR_CLASS<cEventAct> actions;
  if (!m_ActList.CopyTo(actions)) return;
  m_vPaletteWork = g_ActionPalette;
  // The new default entry goes into a fresh copy; g_ActionPalette gains it only if the palette
  // dialog ends with OK, and newEntry 1 makes that dialog select it for naming.
  m_vPaletteWork.emplace_back().m_vAct = actions;
  RunActionPalette(1);
}

void DLG_EVENT_SET::RunActionPalette(int newEntry) {
  DLG_EVENTACTPLT::RunModal(0, this, m_lpWindowList, &m_vPaletteWork, newEntry);
  // Rebuilt whether the dialog ended with OK or Cancel, so the menu matches the global palette.
  BuildPaletteMenu();
}
