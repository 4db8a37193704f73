// The world-map editor (resource 152): the world map's view, on which the
// place tool paints chips and places events and the right button picks a
// stamp of chips, with its menu, tool bar, status bar, event popup, undo
// and redo, settings and save. The chip palette (chip mode) or the event
// palette (event mode) sits beside it. While it is open the stage editor's
// windows are hidden and disabled; closing it gives them back.
#pragma once

#include "datamodel/world_map.h"
#include "editor/app/save_question.h"
#include "editor/app/world_map_tools.h"
#include "framework/dlg_base.h"

class DLG_WORLDCHIP;
class DLG_WORLDEVENT;
class DLG_WORLDMAP_SET;
class DLG_WORLDEVENT_SET;

class DLG_WORLDMAP : public DLG_BASE<DLG_WORLDMAP> {
 public:
  // Resets the world-map editing state and keeps a copy of the world map
  // as it is now (the state the close question's No goes back to).
  DLG_WORLDMAP(DLG_CLASS* parent, WindowList* list);
  // Deletes the palettes and any dialog still held, then closes its own.
  ~DLG_WORLDMAP() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The menu, tool-bar, key and popup commands.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Draws the view and shows the cursor cell in the status bar.
  void OnPaint() override;
  // The event popup on a right click in event mode, and the pick's
  // scrolling while the mouse is beyond the view's edge.
  void OnIdle() override;

  // Writes the world map to its file; 1 when written, else the failure is
  // told and 0.
  int Save();
  // The save question when the map changed; 0 keeps the window open.
  int ConfirmSave();
  // The same question for the session's end; when its box is already open
  // the end takes that box's answer instead of asking again.
  int ConfirmSaveAtEnd();
  // An undo snapshot of the cells and placed events; the redo lists empty.
  void PushUndo();
  // Repaints the chip palette or rebuilds the event palette's rows.
  void RefreshPalette();
  // The palette mode: the state's mode slot, menu checks, buttons and the
  // mode's palette window.
  void SetMode(int mode);
  // Runs the event editor modally on event; 1 on OK.
  int RunEventEditor(cWorldEvent& event);
  // Undo and redo enabled by the history, in the tool bar and the menu.
  void UpdateUndoButtons();
  // The cells the view shows and its size in pixels.
  MapViewport MapView() const;

  DLG_WORLDCHIP* m_lpChip = nullptr;
  DLG_WORLDEVENT* m_lpEvent = nullptr;
  DLG_WORLDMAP_SET* m_lpSet = nullptr;
  DLG_WORLDEVENT_SET* m_lpEventSet = nullptr;
  WorldMapTools m_Tools{g_WorldMapEditState, g_WorldMap, g_MapCursor};
  int m_nScrollX = 0;  // first column shown
  int m_nScrollY = 0;  // first row shown
  int m_nMapTop = 0;   // the view in the client area
  int m_bMapReady = 0;
  // The world map as its file holds it (as opened, or as last saved).
  cWorldMap m_Saved;

 private:
  void CreateBars();
  void InitMapView();
  void LayoutMapView();
  void OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam);
  int OnMessage(HWND hwnd, UINT message, WPARAM wParam);
  void StorePlace(HWND hwnd);
  void DeletePalettes();
  void CheckPaletteMode();
  void ShowEventPopup();
  void ScrollWhilePicking();
  void Settings();
  void ClearCommand(int events);
  void UndoCommand(int redo);
  // What the save question's answer asks: 0 to go no further.
  int ActOnAnswer(int answer);
  // Popup commands on the saved cell.
  const CursorEntry& PopupCell();
  void PopupCommand(int id);
  void CutOrCopy(int cut);
  void Paste();
  void NewEvent();
  void DeleteEvent();

  SaveQuestion m_Question;
};

// The world map's modified flag (1 when it may differ from its file).
int& WorldMapChanged();
// An undo snapshot through the open world-map editor, or straight into the
// history when none is open.
void PushWorldMapUndo();

// Commands of the world-map editor.
enum WorldMapCommand {
  IDM_WM_POPUP_COPY = 40024,
  IDM_WM_POPUP_PASTE = 40025,
  IDM_WM_SAVE_KEY = 40026,
  IDM_WM_POPUP_CUT = 40027,
  IDM_WM_POPUP_NEW = 40028,
  IDM_WM_POPUP_DELETE = 40029,
  IDM_WM_SAVE = 40015,
  IDM_WM_PALETTE_EVENT = 40050,
  IDM_WM_PALETTE_CHIP = 40052,
  IDM_WM_SAVE_CLOSE = 40054,
  IDM_WM_CLOSE = 40055,
  IDM_WM_SETTINGS = 40056,
  IDM_WM_POPUP_EDIT = 40059,
  IDM_WM_UNDO = 40060,
  IDM_WM_REDO = 40061,
  IDM_WM_UNDO_KEY = 40063,
  IDM_WM_REDO_KEY = 40064,
  IDM_WM_CLEAR_CHIPS = 40066,
  IDM_WM_CLEAR_EVENTS = 40068,
  IDM_WM_PALETTE_CHIP_TB = 40109,
  IDM_WM_PALETTE_EVENT_TB = 40110,
};
