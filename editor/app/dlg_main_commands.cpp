// The stage editor's command table.
#include "datamodel/palette_files.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_chip.h"
#include "editor/app/dlg_grouppos.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_stage.h"
#include "editor/app/dlg_testplay.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_state.h"
#include "editor/app/project_load.h"
#include "editor/database/prop_database.h"
#include "editor/app/view_main.h"
#include "editor/database/preview_anim.h"
#include "editor/events/dlg_event.h"
#include "editor/events/dlg_event_set.h"
#include "framework/base/cursor_stack.h"
#include "framework/small_ui.h"
#include "framework/window_list.h"
#include "reportlog/report_log.h"

namespace {

int StageOpen() { return g_StageEditState.m_bStageOpen; }

// Gives 1 only when the box returns IDYES; any other result gives 0.
int AskYesNo(HWND owner, const char* text, const char* caption) {
  return ShowMessage(owner, text, caption, MB_YESNO) == IDYES;
}

}  // namespace

// The base class sees the message first. The id then goes through the three tables in order, and
// the first that returns 1 ends the chain, so an id listed in two tables runs only in the earlier
// one. RedrawList is called after every command, whether or not a table matched it.
void DLG_MAIN::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  int id = LOWORD(wParam);
  if (!RunCommand(id) && !RunStageCommand(id)) RunEventCommand(id);
  RedrawList();
}

// The file, window and test-play commands; 0 when id is none of them.
int DLG_MAIN::RunCommand(int id) {
  switch (id) {
    case IDM_NEW: NewStage(); return 1;
    case IDM_OPEN:
    case IDM_OPEN_KEY: OpenStageCommand(); return 1;
    case IDM_CLOSE: CloseStage(); return 1;
    case IDM_SAVE:
    // Save by menu or key does nothing without an open stage, but it still returns 1, so the later
    // tables never see it. Save As has no such check.
    case IDM_SAVE_KEY: if (StageOpen()) SaveCommand(1); return 1;
    case IDM_SAVE_AS: SaveCommand(0); return 1;
    // The result is dropped. A failed write has already been told inside SaveEventPaletteOrTell.
    case IDM_SAVE_PALETTE: SaveEventPaletteOrTell(); return 1;
    case IDM_DEFAULT_STAGE:
      ChooseDefaultStage();
      return 1;
    case IDM_DATABASE: OpenDatabase(); return 1;
    case IDM_WORLDMAP: OpenWorldMap(); return 1;
    case IDM_START_EVENT: EditStartEvent(); return 1;
    case IDM_TESTPLAY_SETTINGS: TestPlaySettings(); return 1;
    case IDM_TESTPLAY:
    case IDM_TESTPLAY_MENU:
    case IDM_TESTPLAY_KEY: StartTestPlay(); return 1;
    default: return 0;
  }
}

// The commands that need an open stage; 0 when id is none of them.
int DLG_MAIN::RunStageCommand(int id) {
  // This table does no open-stage check of its own. UndoCommand, StageSettings and GroupSettings
  // return early without a stage, and SetPaletteMode acts only with one open.
  switch (id) {
    case IDM_UNDO:
    case IDM_UNDO_KEY: UndoCommand(0); return 1;
    case IDM_REDO:
    case IDM_REDO_KEY: UndoCommand(1); return 1;
    case IDM_PALETTE_CHIP:
    // Focus comes back to this window after every palette switch, whether or not a stage is open.
    case IDM_PALETTE_CHIP_TB: SetPaletteMode(0); SetFocus(m_hWnd); return 1;
    case IDM_PALETTE_ENEMY:
    case IDM_PALETTE_ENEMY_TB: SetPaletteMode(1); SetFocus(m_hWnd); return 1;
    case IDM_PALETTE_EVENT:
    case IDM_PALETTE_EVENT_TB: SetPaletteMode(2); SetFocus(m_hWnd); return 1;
    case IDM_CLEAR_CHIPS:
    case IDM_CLEAR_ENEMIES:
    // ClearCommand is given the command id itself and picks both its question and what it clears
    // from it.
    case IDM_CLEAR_EVENTS: ClearCommand(id); return 1;
    case IDM_STAGE_SETTINGS: StageSettings(); return 1;
    case IDM_GROUP_SETTINGS: GroupSettings(); return 1;
    default: return 0;
  }
}

// The popup menu's event commands; 0 when id is none of them.
int DLG_MAIN::RunEventCommand(int id) {
  // With no stage open, a popup id returns 0 as the last table in the chain. It is then left
  // unhandled, and PopCursor is not called for it.
  if (!StageOpen()) return 0;
  switch (id) {
    case IDM_POPUP_EDIT: EditEventCommand(); return 1;
    case IDM_POPUP_CUT: CutOrCopyEvent(1); return 1;
    case IDM_POPUP_COPY: CutOrCopyEvent(0); return 1;
    case IDM_POPUP_PASTE: PasteEvent(); return 1;
    case IDM_POPUP_NEW: NewEventCommand(); return 1;
    case IDM_POPUP_DELETE: DeleteEvent(); return 1;
    default: return 0;
  }
}

// ---- File commands ----

void DLG_MAIN::NewStage() {
  StageEditState& state = g_StageEditState;
  // A changed stage goes through the save question, where Cancel or a failed save stops New. An
  // open but unchanged stage gets a plain Yes/No question instead. With no stage open, New goes
  // straight on.
  if (state.m_bStageOpen && state.m_bStageChanged) {
    if (!AskSaveStage()) return;
  } else if (state.m_bStageOpen &&
             !AskYesNo(m_hWnd, "現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認")) {
    return;
  }
  // LoadDefaultStage always returns 1 and falls back to an empty normalised stage, so Rebuild runs
  // in every case that reaches here.
  LoadDefaultStage();
  Rebuild();
}

void DLG_MAIN::OpenStageCommand() {
  // The save question comes before the chooser. Cancelling the chooser leaves the current stage
  // loaded, even after a No answer that kept its changed flag set.
  if (!AskSaveStage()) return;
  // The rebuild happens only after a stage was actually loaded.
  if (OpenStage()) Rebuild();
}

void DLG_MAIN::CloseStage() {
  if (!AskSaveStage()) return;
  // Besides emptying g_Stage, the stage's path, open flag, undo history and changed flag are all
  // reset, so nothing from the closed stage is asked about later.
  SetWaitCursor();
  StageEditState& state = g_StageEditState;
  state.m_strStagePath.clear();
  state.m_bStageOpen = 0;
  g_Stage.Reset();
  ClearUndoHistory(state);
  UpdateUndoButtons();
  UpdateUndoMenu();
  RequestRebuild();
  state.m_bStageChanged = 0;
  SetArrowCursor();
}

void DLG_MAIN::SaveCommand(int overwrite) {
  // The event palette is written on every Save and Save As, even when it did not change and even
  // if the stage's chooser is then cancelled.
  SaveEventPaletteOrTell();
  // The changed flag clears only when the stage was written, but the title is redrawn either way.
  if (SaveStage(overwrite)) g_StageEditState.m_bStageChanged = 0;
  UpdateTitle();
}

// This is the shared ending of New and Open. The fresh stage starts with the window list enabled,
// no undo steps and an unchanged flag, and the view is asked to rebuild.
void DLG_MAIN::Rebuild() {
  m_lpWindowList->EnableAll(1);
  ClearUndoHistory(g_StageEditState);
  UpdateUndoButtons();
  UpdateUndoMenu();
  RequestRebuild();
  g_StageEditState.m_bStageChanged = 0;
}

// The message is posted, not sent, so the view handles WM_USER with wParam 1 only after the
// current command has returned.
void DLG_MAIN::RequestRebuild() { PostMessageA(g_ViewMain.GetHwnd(), WM_USER, 1, 0); }

// ---- Editing commands ----

void DLG_MAIN::UndoCommand(int redo) {
  if (!StageOpen()) return;
  StageEditState& state = g_StageEditState;
  if (redo) {
    // Both calls take the cell, placed-enemy and event lists of g_Stage together with the state
    // that holds the history.
    Redo(state, g_Stage.m_vCells, g_Stage.m_vPutEnemy, g_Stage.m_vEvent);
  } else {
    Undo(state, g_Stage.m_vCells, g_Stage.m_vPutEnemy, g_Stage.m_vEvent);
  }
  UpdateUndoButtons();
  UpdateUndoMenu();
  RefreshPalette();
  // The stage is marked changed after every undo or redo, whatever the history held.
  state.m_bStageChanged = 1;
}

void DLG_MAIN::ClearCommand(int what) {
  // Any id other than the chip and enemy ids gets the events text. Only the three clear ids arrive
  // here from RunStageCommand.
  const char* text = what == IDM_CLEAR_CHIPS     ? "全てのマップチップをクリアしますか？"
                     : what == IDM_CLEAR_ENEMIES ? "全ての敵をクリアしますか？"
                                                 : "全てのイベントをクリアしますか？";
  if (AskYesNo(m_hWnd, text, "データクリアの確認")) {
    // The snapshot is taken before the clear so that Undo can bring back what was cleared. On No,
    // nothing is pushed and the flag is left alone.
    PushUndoSnapshot();
    if (what == IDM_CLEAR_CHIPS) g_Stage.ClearChips();
    if (what == IDM_CLEAR_ENEMIES) g_Stage.m_vPutEnemy.clear();
    if (what == IDM_CLEAR_EVENTS) g_Stage.m_vEvent.clear();
    // Only the enemy clear refreshes, because RefreshPalette redraws the enemy list only in mode
    // 1.
    if (what == IDM_CLEAR_ENEMIES) RefreshPalette();
    g_StageEditState.m_bStageChanged = 1;
  }
}

// ---- Dialogs ----

void DLG_MAIN::StageSettings() {
  if (!StageOpen()) return;
  // A new dialog is made on each call and deleted below whatever DoModal returned.
  m_lpStage = new DLG_STAGE(this, m_lpWindowList);
  if (m_lpStage->DoModal(DLG_DISABLE_OTHERS) == 1) {
    g_Stage.Normalise();
    // The map size may have changed.
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // A WM_SIZE carrying the current client width and height makes the map view lay itself out
    // again. Its scroll ranges then follow the map size the dialog may have changed.
    SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (m_lpChip && m_lpChip->GetHwnd()) InvalidateRect(m_lpChip->GetHwnd(), nullptr, FALSE);
    RefreshPalette();
    // After a settings change the history is emptied, so Undo cannot step back past it.
    ClearUndoHistory(g_StageEditState);
    UpdateUndoButtons();
    UpdateUndoMenu();
    g_StageEditState.m_bStageChanged = 1;
  }
  DeleteDialog(m_lpStage);
}

void DLG_MAIN::GroupSettings() {
  if (!StageOpen()) return;
  m_lpGroupPos = new DLG_GROUPPOS(this, m_lpWindowList);
  if (m_lpGroupPos->DoModal(DLG_DISABLE_OTHERS) == 1) {
    g_Stage.Normalise();
    g_StageEditState.m_bStageChanged = 1;
  }
  DeleteDialog(m_lpGroupPos);
}

void DLG_MAIN::OpenDatabase() {
  // Any sheet already open is deleted first, so only one exists at a time. The sheet is also given
  // the global's address. Its close callback goes through g_lpMainDlg rather than this, and does
  // nothing while that global is null.
  DeleteDialog(g_lpDatabaseSheet);
  auto* sheet = new PROP_DATABASE(1, this, m_lpWindowList, &g_lpDatabaseSheet, [] {
    if (g_lpMainDlg) g_lpMainDlg->AfterDatabaseChange();
  });
  g_lpDatabaseSheet = sheet;
  // Before the sheet has its window, which stays shown and enabled.
  sheet->DisableOthers(1);
  sheet->SetMedia(
      {&g_aImageSheet[kSymbolSheet], &RandomNames(), &PreviewAnim(), &EditorSounds(), &EditorMusic()});
  sheet->CreatePages();
}

void DLG_MAIN::OpenWorldMap() {
  // The world-map edit state and its changed flag are reset on every opening, so each one starts
  // fresh.
  ResetWorldMapEditState();
  g_StageEditState.m_bWorldMapChanged = 0;
  DeleteDialog(m_lpWorldMap);
  m_lpWorldMap = new DLG_WORLDMAP(this, m_lpWindowList);
  // The other windows are hidden and disabled while the world map runs. EnableAllWindows shows and
  // enables them again when it closes.
  m_lpWorldMap->CreateModeless(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS, 1);
  g_ViewMain.WindowGroup = 2;
}

void DLG_MAIN::EditStartEvent() {
  // Mode 1 together with m_bStartEvent marks this run as editing the initial event. The editor's
  // result is not used, and no changed flag is set here.
  m_bStartEvent = 1;
  RunEventEditor(&g_StartEvent, 1);
}

void DLG_MAIN::TestPlaySettings() {
  m_lpTestPlay = new DLG_TESTPLAY(this, m_lpWindowList);
  m_lpTestPlay->DoModal(DLG_DISABLE_OTHERS);
  DeleteDialog(m_lpTestPlay);
}

// Runs the event editor on event; 1 on OK.
int DLG_MAIN::RunEventEditor(cEvent* event, int mode) {
  // The editor finds its event through g_lpTargetEvent, which still points at event after the
  // editor returns.
  g_lpTargetEvent = event;
  // PushUndoSnapshot is handed to the editor so that it can take a snapshot before changing the
  // event.
  m_lpEventSet = new DLG_EVENT_SET(this, m_lpWindowList, mode, &PushUndoSnapshot);
  // Only a DoModal result of 1 counts as OK. The dialog is deleted before returning in either
  // case.
  int ok = m_lpEventSet->DoModal(DLG_DISABLE_OTHERS) == 1;
  DeleteDialog(m_lpEventSet);
  return ok;
}

// ---- The popup menu's event commands ----

void DLG_MAIN::PopCursor() { g_MapCursor.Pop(2); }

// The cell under the mouse when the popup opened (saved below the live top).
const CursorEntry& DLG_MAIN::PopupCell() {
  // A null from Below means no saved entry exists, and the live top is used instead.
  const CursorEntry* saved = g_MapCursor.Below();
  return saved ? *saved : g_MapCursor.Top();
}

void DLG_MAIN::EditEventCommand() {
  m_bStartEvent = 0;
  cEvent* event = g_StageEditState.m_lpEditEvent;
  // The editor opens only when an event lies under the popup, and only OK marks the stage changed.
  // The cursor is popped in every case.
  if (event && RunEventEditor(event, 0)) g_StageEditState.m_bStageChanged = 1;
  PopCursor();
}

void DLG_MAIN::CutOrCopyEvent(int cut) {
  StageEditState& state = g_StageEditState;
  // The clipboard flag is set even with no event under the popup. A later Paste then places
  // whatever m_ClipEvent last held.
  state.m_bClipboard = 1;
  if (cEvent* event = state.m_lpEditEvent) {
    // Only a cut takes a snapshot, before the removal, so that Undo restores the event.
    if (cut) PushUndoSnapshot();
    state.m_ClipEvent = *event;
    if (m_lpEvent) m_lpEvent->SetListClip(*event);
    if (cut) {
      // RemoveEvent gets the pointer before m_lpEditEvent is cleared, so no pointer to the removed
      // event is left behind.
      g_Stage.RemoveEvent(event);
      state.m_lpEditEvent = nullptr;
      state.m_bStageChanged = 1;
    }
  }
  PopCursor();
}

void DLG_MAIN::PasteEvent() {
  StageEditState& state = g_StageEditState;
  // If nothing was cut or copied, Paste only pops the cursor.
  if (state.m_bClipboard) {
    PushUndoSnapshot();
    // The cell used is the one under the mouse when the popup opened, not where the pointer is
    // now.
    const CursorEntry& cell = PopupCell();
    // A local copy is placed rather than m_ClipEvent itself, so the clip stays for further pastes.
    cEvent copy = state.m_ClipEvent;
    g_Stage.PutEventAt(copy, cell.nCellX, cell.nCellY);
    state.m_bStageChanged = 1;
  }
  PopCursor();
}

void DLG_MAIN::NewEventCommand() {
  m_bStartEvent = 0;
  m_NewEvent.Reset();
  // The cell is copied into members before the modal editor runs, instead of keeping the reference
  // across it.
  const CursorEntry& cell = PopupCell();
  m_nNewEventX = cell.nCellX;
  m_nNewEventY = cell.nCellY;
  // On Cancel nothing is placed and no snapshot is taken here.
  if (RunEventEditor(&m_NewEvent, 0)) {
    g_Stage.PutEventAt(m_NewEvent, m_nNewEventX, m_nNewEventY);
    g_StageEditState.m_bStageChanged = 1;
  }
  PopCursor();
}

void DLG_MAIN::DeleteEvent() {
  // With no event under the popup, nothing is removed and no snapshot is taken.
  if (!g_StageEditState.m_lpEditEvent) {
    PopCursor();
    return;
  }
  PushUndoSnapshot();
  const CursorEntry& cell = PopupCell();
  // RemoveEventsAt is given the popup's cell, not the m_lpEditEvent pointer.
  g_Stage.RemoveEventsAt(cell.nCellX, cell.nCellY);
  g_StageEditState.m_lpEditEvent = nullptr;
  PopCursor();
  g_StageEditState.m_bStageChanged = 1;
}
