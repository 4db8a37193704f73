// The world-map editor's mouse tools over a world map, without a window:
// the cell under the mouse, the place tool for chips and events and the
// right-button chip pick.
#pragma once

#include <functional>

#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/stage_tools.h"
#include "framework/base/cursor_stack.h"
#include "platform/ui/winuser.h"

// Puts the cell under view point (px, py) and its pixel corner into entry;
// the point is pulled into the view first, the cell is not pulled into the
// map (it may lie beyond the map's right or bottom edge).
void MouseToWorldCell(CursorEntry& entry, const MapViewport& view, int px, int py);

// The event palette's three place options.
struct WorldPlaceOptions {
  int bEditPlaced = 0;     // a click on a placed event edits it
  int bEditBeforePut = 0;  // the copy about to be placed is edited first
  int bAutoNumber = 0;     // stage pages get the lowest free stage number
};

// The options as the editor settings hold them.
WorldPlaceOptions WorldPlaceOptionsFromConfig();

// The mouse tools on one state, world map and map cursor.
class WorldMapTools {
 public:
  WorldMapTools(WorldMapEditState& state, cWorldMap& map, CursorStack& cursor);

  // A mouse message after MouseToWorldCell: with active set, the place tool
  // runs, then in chip mode the pick. For WM_MOUSEMOVE, wParam's MK_LBUTTON
  // is the held left button.
  void OnMapMouse(UINT message, WPARAM wParam, int active);
  // The place tool (the tool table's only entry).
  void Place(UINT message, WPARAM wParam);
  // The right-button pick of chip mode.
  void Pick(UINT message);
  // Ends a pick at the cursor: the stamp takes the chips of the rectangle.
  void FinishPick();
  // Cancels a pick under way.
  void CancelPick() { m_State.m_bDragging = 0; }
  // A copy of event, numbered when the options ask, put at (x, y).
  void PutCopy(const cWorldEvent& event, int x, int y);
  // Numbers the placing buffer's stage pages when the options ask.
  void NumberBuffer(int x, int y);

  // What the window does for the tools; unset ones do nothing (an unset
  // event editor cancels, unset options come from the settings).
  std::function<void()> m_fnSnapshot;
  std::function<void()> m_fnRefreshPalette;
  std::function<void()> m_fnPickDone;
  std::function<int(cWorldEvent&)> m_fnEditEvent;  // 1 on OK
  std::function<WorldPlaceOptions()> m_fnOptions;

  // The placing buffer: the copy a new or template event is placed from.
  cWorldEvent m_PutEvent;

 private:
  CursorEntry& Cursor() { return m_Cursor.Top(); }
  WorldPlaceOptions Options() const;
  int EditsInsteadOfSnapshot(const WorldPlaceOptions& options);
  void PlacePattern(int left, int top, const WorldPlaceOptions& options);
  void PlaceChip(int x, int y, int value);
  void PlaceEvent(int x, int y, const WorldPlaceOptions& options);

  WorldMapEditState& m_State;
  cWorldMap& m_Map;
  CursorStack& m_Cursor;
  int m_nPenX = 0, m_nPenY = 0;  // the cell the pen last placed at
};
