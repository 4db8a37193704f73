// The stage editor window, thin for now: its menus and keys reach the
// database sheet, the event palette and editor, test play and its
// settings, and closing it ends the editor.
#pragma once

#include "editor/app/stage_tools.h"
#include "framework/dlg_base.h"

class DLG_MAIN : public DLG_BASE<DLG_MAIN> {
 public:
  DLG_MAIN(HWND parent, WindowList* list);
  ~DLG_MAIN() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Shows or hides the window and, with a stage open, its palettes.
  void ShowWindows(int show);
  // Starts a test play (F5, Ctrl+T and the menu).
  void StartTestPlay();
  // Writes the open stage to its file (overwrite) or asks for one; 1 on success.
  int SaveStage(int overwrite);
  // Runs after the database sheet closed.
  void AfterDatabaseChange() {}

  int m_bMinimized = 0;
  int m_bStartEvent = 0;  // the event editor edits the initial event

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

 private:
  void LayoutMapView();
  void ScrollByWheel(WPARAM wParam);
  void OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void ShowCursorCell();

 public:
  // ---- end of the map view ----

 private:
  void StorePlace();
};

// Sets the stage editor's palette mode (0 chips, 1 enemies, 2 events).
void SetPaletteMode(int mode);

// Menu and key commands of the stage editor.
enum MainCommand {
  IDM_TESTPLAY = 40006,
  IDM_TESTPLAY_MENU = 40049,
  IDM_TESTPLAY_KEY = 40108,
  IDM_TESTPLAY_SETTINGS = 40136,
  IDM_DATABASE = 40001,
  IDM_START_EVENT = 40002,
  IDM_EXIT = 40003,
  IDM_SAVE_STAGE = 40004,
};
