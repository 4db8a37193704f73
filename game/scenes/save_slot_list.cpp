/*
 * Draws the save-slot list window onto a surface. The first row holds the header text, and each
 * row after it holds one slot's 1-based number and line text. The caller picks the first slot and
 * the row count, so paging is done by changing first.
 */
#include "game/scenes/save_slot_list.h"

#include <string>

#include "datamodel/system.h"
#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"

namespace {

constexpr int kHeaderText = 7;
constexpr DWORD kLineColour = 0xFFFAFAFA;

// The divider sits on the last pixel row of the row starting at rowTop; for example, rowTop 100
// puts it at y 115.
void Line(SurfaceDesc* screen, int x, int rowTop) {
  DDFillRect(screen, x, rowTop + kSaveSlotRowHeight - 1, kSaveSlotListWidth, 1, kLineColour);
}

}  // namespace

void DrawSaveSlotList(SurfaceDesc* screen, int x, int y, const VECTOR_CLASS<cSaveFileInfo>& headers, int first,
                      int rows) {
  if (!screen) return;
  DDFont& font = g_Fonts[2];
  font.DrawWindow(screen, x, y, kSaveSlotListWidth, (rows + 1) * kSaveSlotRowHeight);
  Line(screen, x, y);
  const auto& texts = g_System.m_vText;
  // A text table too short to hold the header entry leaves the header row blank.
  if (static_cast<size_t>(kHeaderText) < texts.size()) font.DrawText(screen, x, y, texts[kHeaderText].c_str());
  for (int r = 0; r < rows; ++r) {
    const int rowTop = y + kSaveSlotRowHeight * (r + 1);
    if (r < rows - 1) Line(screen, x, rowTop);
    const int slot = first + r;
    // A slot before 0 or past the end of headers still gets its row and divider but no text.
    if (slot < 0 || static_cast<size_t>(slot) >= headers.size()) continue;
    font.Printf(screen, x + 16, rowTop, "%d", slot + 1);
    font.DrawText(screen, x + 64, rowTop, headers[slot].LineText().c_str());
  }
}
