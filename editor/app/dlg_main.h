// The stage editor window: the map of the open stage with the editor's
// menu, tool bar and status bar; opens, creates, saves and closes stage
// files, switches the palettes, undoes and redoes, and opens the editor's
// other windows.
#pragma once

#include "datamodel/event.h"
#include "editor/app/save_question.h"
#include "editor/app/stage_tools.h"
#include "framework/dlg_base.h"

class DLG_CHIP;
class DLG_ENEMY;
class DLG_EVENT;
class DLG_EVENT_SET;
class DLG_STAGE;
class DLG_GROUPPOS;
class DLG_WORLDMAP;
class DLG_TESTPLAY;
struct CursorEntry;

class DLG_MAIN : public DLG_BASE<DLG_MAIN> {
 public:
  DLG_MAIN(HWND parent, WindowList* list);
  // Deletes the child windows, then closes its own.
  ~DLG_MAIN() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The command table of the menus, tool bar, keys and popup menu.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The save questions for the stage and the event palette; 0 on Cancel
  // (or when a wanted save failed), else 1.
  int ConfirmSave();
  // The same questions for the session's end. One of them already open
  // (the end came while its box runs) is not asked again: the end waits for
  // its answer and acts on it, and the command that asked goes no further.
  int ConfirmSaveAtEnd();
  // Chooses a stage file and loads it into g_Stage; 1 when loaded.
  int OpenStage();
  // Writes g_Stage over its file (overwrite) or to a chosen one; 1 when
  // written. A file chosen but not written is told in a box.
  int SaveStage(int overwrite);
  // Chooses the stage that New starts from; 1 when stored (a choice that
  // could not be written is told and kept for this session).
  int ChooseDefaultStage();
  // g_Stage := the default stage (a new one when it cannot be read), without a file.
  int LoadDefaultStage();
  // Starts a test play (F5, Ctrl+T, the menu and the tool bar).
  void StartTestPlay();

  // With a stage open, replaces the palette windows by the one wanted.
  void OpenChipPalette();
  void OpenEnemyPalette();
  void OpenEventPalette();
  // The window and its palettes shown, hidden, enabled or disabled.
  void ShowWithPalettes();
  void HideWithPalettes();
  void EnableWithPalettes(int enable);
  // Shows or hides the window and, with a stage open, its palettes.
  void ShowWindows(int show) { show ? ShowWithPalettes() : HideWithPalettes(); }
  // Hides the windows and minimises the top window.
  void Minimise();
  // The world-map editor closed: every editor window shown and enabled.
  void EnableAllWindows(int enable);
  // The database sheet closed: the stage is checked against the database.
  void AfterDatabaseChange();

  // The displays of the menu and the tool bar.
  void UpdateTitle();
  void UpdateUndoButtons();
  void UpdateUndoMenu();
  void EnableMenus();
  void EnableToolbar();
  void CheckPaletteMenu();
  void SetPaletteButtons();

  // Owned child windows (null while closed).
  DLG_CHIP* m_lpChip = nullptr;
  DLG_ENEMY* m_lpEnemy = nullptr;
  DLG_EVENT* m_lpEvent = nullptr;
  DLG_EVENT_SET* m_lpEventSet = nullptr;
  DLG_STAGE* m_lpStage = nullptr;
  DLG_GROUPPOS* m_lpGroupPos = nullptr;
  DLG_WORLDMAP* m_lpWorldMap = nullptr;
  DLG_TESTPLAY* m_lpTestPlay = nullptr;

  int m_bMinimized = 0;
  int m_bStartEvent = 0;  // the event editor edits the initial event
  cEvent m_NewEvent;      // the event the popup's New creates
  int m_nNewEventX = 0;
  int m_nNewEventY = 0;

  // ---- Map view: the picture control, scroll bars, tools and drawing
  // (dlg_main_map.cpp) ----
  // Places the map view below the tool bar (from OnInitDialog).
  void InitMapView(int top);
  // The view's messages: WM_SIZE, WM_HSCROLL, WM_VSCROLL, WM_MOUSEWHEEL and
  // the mouse buttons and moves over the map; 1 when handled.
  int OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Draws the map view (nothing before OnInitDialog).
  void OnPaint() override;
  // Redraws the palette window of the current palette mode.
  void RefreshPalette();
  // The scroll step of a wheel message: -n for n notches forward, n back.
  static int WheelStep(WPARAM wParam);
  // The cells the view shows and its size in pixels.
  MapViewport MapView() const;

  // The mouse tools (the tool table and the fill's work fields).
  StageTools m_Tools{g_StageEditState, g_Stage, g_MapCursor};
  int m_nScrollX = 0;  // first column shown
  int m_nScrollY = 0;  // first row shown
  int m_nMapLeft = 0;  // the picture control in the client area
  int m_nMapTop = 0;
  int m_bMapReady = 0;
  // The last mouse message over the map view found no cell of the map under
  // the pointer (the black area past the map, or outside the view).
  int m_bPointerOffMap = 0;

 private:
  void LayoutMapView();
  void ScrollByWheel(WPARAM wParam);
  void OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void ShowCursorCell();

 public:
  // ---- end of the map view ----

 private:
  void CreateBars();
  void StorePlace(HWND hwnd);
  int OnMessage(HWND hwnd, UINT message, WPARAM wParam);
  void ShowEventPopup();
  void DeletePalettes();
  void EnablePalettes(int enable);
  // Commands (dlg_main_commands.cpp).
  int RunCommand(int id);
  int RunStageCommand(int id);
  int RunEventCommand(int id);
  void NewStage();
  void OpenStageCommand();
  void CloseStage();
  void SaveCommand(int overwrite);
  void UndoCommand(int redo);
  void ClearCommand(int what);
  void StageSettings();
  void GroupSettings();
  void OpenDatabase();
  void OpenWorldMap();
  void EditStartEvent();
  void TestPlaySettings();
  int RunEventEditor(cEvent* event, int mode);
  void EditEventCommand();
  void CutOrCopyEvent(int cut);
  void PasteEvent();
  void NewEventCommand();
  void DeleteEvent();
  void Rebuild();
  void RequestRebuild();
  void PopCursor();
  const CursorEntry& PopupCell();
  // Files (dlg_main_files.cpp).
  int AskSaveStage();
  int AskSavePalette();
  // What the answers ask: 0 to go no further.
  int ActOnStageAnswer(int answer);
  int ActOnPaletteAnswer(int answer);
  // Writes the event palette and clears its changed flag; a failure is
  // told and leaves the flag. 1 when written.
  static int SaveEventPaletteOrTell();

  SaveQuestion m_Question;  // the stage's and the palette's save questions
};

// Sets the palette mode (0 chips, 1 enemies, 2 events) when a stage is open:
// the menu check, the tool-bar buttons and the mode's palette follow.
void SetPaletteMode(int mode);
// The next palette mode (0 after 2).
void NextEditMode();
// Takes an undo snapshot of g_Stage before an edit; the redo lists empty.
void PushUndoSnapshot();

// Menu, tool-bar, key and popup commands of the stage editor.
enum MainCommand {
  IDM_PALETTE_CHIP_TB = 40003,
  IDM_PALETTE_ENEMY_TB = 40004,
  IDM_PALETTE_EVENT_TB = 40005,
  IDM_TESTPLAY = 40006,
  IDM_POPUP_COPY = 40024,
  IDM_POPUP_PASTE = 40025,
  IDM_SAVE_KEY = 40026,
  IDM_POPUP_CUT = 40027,
  IDM_POPUP_NEW = 40028,
  IDM_POPUP_DELETE = 40029,
  IDM_SAVE = 40015,
  IDM_SAVE_AS = 40016,
  IDM_NEW = 40017,
  IDM_OPEN = 40018,
  IDM_TESTPLAY_MENU = 40049,
  IDM_PALETTE_EVENT = 40050,
  IDM_PALETTE_ENEMY = 40051,
  IDM_PALETTE_CHIP = 40052,
  IDM_CLOSE = 40055,
  IDM_POPUP_EDIT = 40059,
  IDM_UNDO = 40060,
  IDM_REDO = 40061,
  IDM_OPEN_KEY = 40062,
  IDM_UNDO_KEY = 40063,
  IDM_REDO_KEY = 40064,
  IDM_CLEAR_CHIPS = 40066,
  IDM_CLEAR_ENEMIES = 40067,
  IDM_CLEAR_EVENTS = 40068,
  IDM_DEFAULT_STAGE = 40087,
  IDM_TESTPLAY_KEY = 40108,
  IDM_STAGE_SETTINGS = 40115,
  IDM_GROUP_SETTINGS = 40116,
  IDM_DATABASE = 40118,
  IDM_WORLDMAP = 40119,
  IDM_START_EVENT = 40120,
  IDM_SAVE_PALETTE = 40134,
  IDM_TESTPLAY_SETTINGS = 40136,
};
