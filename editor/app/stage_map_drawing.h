// Drawing of a stage map onto an image from the editor's sheets: chips,
// placed enemies, events, the shown position group, the grid and the tool
// cursor with its line and rectangle previews.
#pragma once

#include "datamodel/stage_edit_state.h"
#include "editor/app/stage_tools.h"
#include "framework/base/cursor_stack.h"
#include "framework/image/dib_image.h"

class cStage;

// The colours of the tool cursor: while picking and otherwise.
constexpr COLORREF kPickCursorColour = RGB(255, 0, 128);
constexpr COLORREF kToolCursorColour = RGB(128, 0, 255);
// The frame around an event's symbol.
constexpr COLORREF kEventFrameColour = RGB(255, 255, 0);

// The map chips of the cells in view.
void DrawMapChips(DibImage& image, const cStage& stage, const MapViewport& view);
// Every placed enemy with an enemy number, as its class's map character.
void DrawPlacedEnemies(DibImage& image, const cStage& stage, const MapViewport& view);
// Each event's first-page symbol, small, in a yellow frame.
void DrawStageEvents(DibImage& image, const cStage& stage, const MapViewport& view);
// The marker on every cell of position group `group` (none when out of range).
void DrawGroupCells(DibImage& image, const cStage& stage, const MapViewport& view, int group);
// The cursor of the current tool at the map cursor; leftHeld shows the line
// or rectangle preview.
void DrawToolCursor(DibImage& image, const StageEditState& state, const cStage& stage, const CursorEntry& cursor,
                    const MapViewport& view, int leftHeld);
// The whole view: black, then the six layers in order.
void DrawStageMap(DibImage& image, const StageEditState& state, const cStage& stage, const CursorEntry& cursor,
                  const MapViewport& view, int leftHeld);
