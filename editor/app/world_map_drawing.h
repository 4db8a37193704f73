// Drawing of the world map onto an image from the editor's sheets: the
// background picture, the chips, the events with their stage numbers, the
// grid and the place or pick cursor.
#pragma once

#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/stage_tools.h"
#include "framework/base/cursor_stack.h"
#include "framework/image/dib_image.h"

// The image sheets the world map is drawn from.
constexpr int kWorldBackSheet = 19;
constexpr int kWorldChipSheet = 20;
constexpr int kWorldEventSheet = 21;

// The background picture, scrolled with the map, when the map uses it.
void DrawWorldBack(DibImage& image, const cWorldMap& map, const MapViewport& view);
// The chips of the cells in view that lie on the map.
void DrawWorldChips(DibImage& image, const cWorldMap& map, const MapViewport& view);
// Each event's first-page icon, small and framed, with its stage number.
void DrawWorldEvents(DibImage& image, const cWorldMap& map, const MapViewport& view);
// The stamp at the cursor, or the pick rectangle while a pick is under way.
void DrawWorldCursor(DibImage& image, const WorldMapEditState& state, const CursorEntry& cursor,
                     const MapViewport& view);
// The whole view: black, then the five layers in order.
void DrawWorldMap(DibImage& image, const WorldMapEditState& state, const cWorldMap& map, const CursorEntry& cursor,
                  const MapViewport& view);
