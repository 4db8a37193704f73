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

// The palette fields of a stage or world-map editor state, as saved.
template <class EditState>
PaletteModeState CaptureModeState(const EditState& s) {
  return PaletteModeState{s.m_nTool,    s.m_nToolState,    s.m_nSelEntry,
                          s.m_nListSel, s.m_nPatternWidth, s.m_nPatternHeight};
}

// Puts saved palette fields back into a stage or world-map editor state.
template <class EditState>
void RestoreModeState(EditState& s, const PaletteModeState& m) {
  s.m_nTool = m.nTool;
  s.m_nToolState = m.nToolState;
  s.m_nSelEntry = m.nSelEntry;
  s.m_nListSel = m.nListSel;
  s.m_nPatternWidth = m.nPatternWidth;
  s.m_nPatternHeight = m.nPatternHeight;
}
