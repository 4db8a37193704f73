/*
 * Lays out, scrolls and draws a chip palette inside a dialog. Chips sit in 32-pixel cells, eight
 * to a row, and are copied from a sheet into the view's back image starting at the scrolled top
 * row. Place remembers the top chosen by window placing. Refresh sets the view's size limit and
 * scroll range from the chip count. KeepPlacedTop then restores the remembered top and shortens
 * the window to fit the work area. Layout fits the view and scroll bar to the client area and
 * keeps m_nTopRow in step with the bar, as OnScrollOrSize and ScrollBy also do; ChipAt and
 * PaintCells both read m_nTopRow.
 */
#include "editor/app/chip_palette.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPicture = 1075;
constexpr int kCell = 32;
constexpr int kColumns = 8;
constexpr int kMaxRowsShown = 32;
constexpr int kWidth = kCell * kColumns;
constexpr COLORREF kSelectionColour = RGB(127, 0, 255);

}  // namespace

// Columns come from x alone and rows from y plus the scroll offset. For example, (70, 40) at
// topRow 2 gives column 70 / 32 = 2 and row (1 + 2), so the chip is 2 + 3 * 8 = 26. No bound
// against the chip count is applied here.
int ChipAtPalettePoint(int x, int y, int topRow) { return x / kCell + (y / kCell + topRow) * kColumns; }

// The row count is the ceiling of count / 8, and a zero or negative count still gives one row, so
// the scroll range never ends below 0. For example, 17 chips give 16 / 8 + 1 = 3 rows.
int ChipPaletteRows(int count) { return count > 0 ? (count - 1) / kColumns + 1 : 1; }

ChipPalette::ChipPalette(DLG_CLASS& dialog, EditWindow slot) : m_Dialog(dialog), m_nSlot(slot) {}

void ChipPalette::Place(DLG_CLASS* parent, int dx, int dy) {
  // PlaceBeside works from this palette's saved slot in the settings. With no parent, a null
  // handle is passed.
  m_Dialog.PlaceBeside(g_EditConfig.m_aWndPos[m_nSlot], parent ? parent->GetHwnd() : nullptr, dx, dy, 1);
  // The y that PlaceBeside settled on is kept for KeepPlacedTop. Until Place runs, m_nPlacedY
  // holds kNoPlace and KeepPlacedTop does nothing.
  m_nPlacedY = m_Dialog.m_nSavedY;
}

void ChipPalette::KeepPlacedTop() {
  HWND window = m_Dialog.GetHwnd();
  RECT work{}, frame{};
  // There is nothing to restore when Place never ran or the window rectangle can't be read.
  if (m_nPlacedY == kNoPlace || !GetWindowRect(window, &frame)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // The work area of the monitor nearest the window is used. If that query fails, the primary work
  // area is used instead.
  if (GetMonitorInfoA(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor))
    work = monitor.rcWork;
  else
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // The window placing moved a tall palette up to keep it on the screen.
  const int top = std::clamp<int>(m_nPlacedY, work.top, std::max<int>(work.top, work.bottom - kCell));
  // The height is only ever cut, never grown, so the bottom stays inside the work area. For
  // example, a work bottom of 1040, top 200 and a 1000-pixel frame give min(1000, 840) = 840. The
  // clamp on top leaves at least one cell of room below it.
  const int height = std::min<int>(frame.bottom - frame.top, work.bottom - top);
  // SetWindowPos is skipped when neither the top nor the height would change.
  if (top == frame.top && height == frame.bottom - frame.top) return;
  // The left edge and width stay as they are; only the top and height change.
  SetWindowPos(window, nullptr, frame.left, top, frame.right - frame.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void ChipPalette::Attach() {
  m_Dialog.m_View.Attach(&m_Dialog, PictureSetup{kPicture, 0, 0, -1, -1});
  m_Dialog.AddCtrl(&m_Dialog.m_View);
  // A freshly attached view starts at row 0. Layout later replaces this with the scroll bar's
  // position.
  m_nTopRow = 0;
}

void ChipPalette::Refresh(int count) {
  const int rows = ChipPaletteRows(count);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int fit =
      std::max<int>(work.bottom - work.top - m_Dialog.m_nFrameHeight - m_Dialog.m_nExtraHeight, kCell);
  // The largest view is eight cells wide, and its height is the lesser of all rows and fit. For
  // example, 40 rows (1280 px) against a fit of 900 give 900.
  m_Dialog.m_rcMaxView.Set(0, 0, kWidth, std::min(rows * kCell, fit));
  // The range is counted in rows, from 0 to the last row, so the scroll position is the top row
  // itself.
  m_Dialog.m_VScroll.SetRange(0, rows - 1);
  RECT frame{};
  if (GetWindowRect(m_Dialog.GetHwnd(), &frame) && frame.top < 0) m_Dialog.MoveTo(frame.left, 8);
  Layout();
}

void ChipPalette::Layout() {
  // Layout does nothing until the dialog reports ready. DLG_CHIP sets ready and then calls Layout
  // again.
  if (!m_Dialog.IsReady()) return;
  RECT client{};
  ::GetClientRect(m_Dialog.GetHwnd(), &client);
  const int top = m_Dialog.GetToolbarHeight(), bar = GetSystemMetrics(SM_CXVSCROLL);
  const int width = std::max<int>(client.right - bar, 1);
  // The view fills the space between the toolbar and the status bar, less the scroll bar's width
  // on the right. Both sizes stay at least 1 in a tiny window.
  const int height = std::max<int>(client.bottom - top - m_Dialog.GetStatusBarHeight(), 1);
  SetWindowPos(m_Dialog.m_View.Window(), nullptr, 0, top, width, height, SWP_NOZORDER);
  SetWindowPos(m_Dialog.m_VScroll.Window(), nullptr, width, top, bar, height, SWP_NOZORDER);
  DibImage& back = m_Dialog.m_View.m_Back;
  // The back image is recreated at 32 bits only when its size changed.
  if (back.Width() != width || back.Height() != height) back.Create(width, height, 32, 0);
  // The page is the number of whole rows that fit; for example, 500 px gives 15. m_nTopRow is read
  // back from the bar afterwards.
  m_Dialog.m_VScroll.SetPage(height / kCell);
  m_nTopRow = m_Dialog.m_VScroll.GetPos();
}

// Returns 1 for the messages that change what is visible, so the caller repaints.
int ChipPalette::OnScrollOrSize(UINT message) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 1;
    case WM_VSCROLL:
      m_nTopRow = m_Dialog.m_VScroll.GetPos();
      return 1;
    default:
      return 0;
  }
}

// AddPos returns the position after the move, and that becomes the top row.
void ChipPalette::ScrollBy(int delta) { m_nTopRow = m_Dialog.m_VScroll.AddPos(delta); }

int ChipPalette::ChipAt(LPARAM lParam) {
  // The y is made relative to the view by removing the toolbar height.
  return ChipAtPalettePoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) - m_Dialog.GetToolbarHeight(),
                            m_nTopRow);
}

void ChipPalette::StorePlace(HWND window) {
  WND_CLASS::StorePlaceIn(g_EditConfig.m_aWndPos[m_nSlot], window, m_Dialog.m_nExtraWidth, m_Dialog.m_nExtraHeight);
}

int ChipPalette::PaintCells(const DibImage& sheet, const std::vector<int>& graphics, int selected,
                            COLORREF background) {
  DibImage& back = m_Dialog.m_View.m_Back;
  // Returns 0 before the dialog is ready or before Layout has made a back image; Paint then skips
  // the status text as well.
  if (!m_Dialog.IsReady() || !back.Exists()) return 0;
  back.Clear(background);
  const int count = static_cast<int>(graphics.size());
  for (int row = 0; row < kMaxRowsShown; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int chip = column + (m_nTopRow + row) * kColumns;
      // This break ends only the current row, but every later index is higher, so all later rows
      // draw nothing either.
      if (chip >= count) break;
      const int g = graphics[chip];
      // The sheet is also read as eight cells wide. For example, graphic 19 is taken from column
      // 3, row 2, at (96, 64).
      back.Blt(column * kCell, row * kCell, kCell, kCell, sheet, (g % 8) * kCell, (g / 8) * kCell);
    }
  }
  // -1 means no selection, and the frame is drawn only if the pen could be set. Its row is
  // measured from the top row, so a selection scrolled above the view gets a negative y.
  if (selected != -1 && back.SetPen(PS_SOLID, 2, kSelectionColour)) {
    back.DrawRect((selected % kColumns) * kCell, (selected / kColumns - m_nTopRow) * kCell, kCell, kCell);
    back.ReleasePen();
  }
  m_Dialog.m_View.Present();
  return 1;
}

void ChipPalette::ShowSelection(int selected, const char* name) {
  char text[300] = "";
  // The status shows the 1-based chip number and its name. Without a name the text stays empty and
  // the status bar is cleared.
  if (name) snprintf(text, sizeof text, "%d : %s", selected + 1, name);
  SendMessageA(m_Dialog.m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}
