// A menu's command window: its enabled labels in the third font, one per
// 16-pixel line, optionally over a window box sized to them.
#pragma once

#include "datamodel/containers.h"
#include "datamodel/skill.h"
#include "game/engine/surface_desc.h"

// Draws the enabled labels of list at (x + 16, y + 16 j); with withBox, a
// box of (widest + 1) x 16 by (enabled count) x 16 at (x, y) first. An
// empty list or one without text draws nothing.
void DrawCommandWindow(SurfaceDesc* target, int x, int y, const VECTOR_CLASS<cCmd>& list, int withBox);
