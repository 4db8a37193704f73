// The saved state of one palette mode of the stage or world-map editor.
#pragma once

struct PaletteModeState {
  int nTool = 0;
  int nToolState = 0;
  int nSelEntry = 0;  // -1: none
  int nListSel = 0;
  int nPatternWidth = 1;
  int nPatternHeight = 1;
};
