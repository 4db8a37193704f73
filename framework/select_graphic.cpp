/*
 * Runs a modal picker that shows a whole sheet image for one kind and turns a click into a cell
 * number. The constructor sizes the dialog from kSizes. OnInitDialog attaches the view and marks
 * the dialog ready. From then on each message repaints the sheet with a frame round the cell under
 * the mouse. A left click writes PickerCellAt's number to the caller's int and closes with IDOK.
 */
#include "framework/select_graphic.h"

namespace {

const int kTemplate = 213;
const int kPictureId = 1075;

struct KindSize {
  int width, height;
};
// Client width and height for each kind, indexed by SelectGraphicKind.
const KindSize kSizes[] = {{768, 480}, {1024, 512}, {512, 512}, {1024, 512}};

int SelectGraphic(int kind, int* result, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  // Only an IDOK close counts as a pick.
  return DLG_SELECTGRAPHIC::RunModal(0, kind, result, parent, anchor) == IDOK ? 1 : 0;
}

// A column-major grid: `down` cells of `size` pixels per column.
int ColumnCell(int x, int y, int size, int down, RECT* frame) {
  // Cells count down each column first. Example with size 48 and down 10: point (100, 60) lies in
  // column 2, row 1, so the cell is 1 + 2 * 10 = 21, framed from (96, 48) to (144, 96).
  int cell = y / size + (x / size) * down;
  if (frame) {
    frame->left = (cell / down) * size;
    frame->top = (cell % down) * size;
    frame->right = frame->left + size;
    frame->bottom = frame->top + size;
  }
  return cell;
}

}  // namespace

int PickerCellAt(int kind, int x, int y, RECT* frame) {
  switch (kind) {
    case SELGRAPH_48:
      return ColumnCell(x, y, 48, 10, frame);
    case SELGRAPH_64:
      return ColumnCell(x, y, 64, 8, frame);
    case SELGRAPH_CHIP: {
      // Two halves of 8 columns: the right half numbers from 128.
      int cell = (y / 32) * 8 + (x / 32) % 8 + (x >= 256 ? 128 : 0);
      if (frame) *frame = RECT{(x / 32) * 32, (y / 32) * 32, (x / 32) * 32 + 32, (y / 32) * 32 + 32};
      return cell;
    }
    default:
      // SELGRAPH_ICON, and any other kind, uses 32-pixel cells, 16 to a column.
      return ColumnCell(x, y, 32, 16, frame);
  }
}

DLG_SELECTGRAPHIC::DLG_SELECTGRAPHIC(int kind, int* result, DLG_CLASS* parent, CTRL_CLASS* anchor)
    : DLG_BASE(kTemplate, parent, 1, nullptr, anchor, 1), m_nKind(kind & 3), m_lpResult(result) {
  m_nWidth = kSizes[m_nKind].width;
  m_nHeight = kSizes[m_nKind].height;
  SetLayout(m_nWidth, m_nHeight, m_nWidth, m_nHeight, m_nWidth, m_nHeight, WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0, 0, 0, 0, 0);
  m_View.m_Setup.nId = kPictureId;
  m_View.m_Setup.nWidth = m_nWidth;
  m_View.m_Setup.nHeight = m_nHeight;
}

void DLG_SELECTGRAPHIC::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base handler runs before the view is attached, and the view is then resized to its own
  // window rectangle.
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_View.Attach(this, m_View.m_Setup);
  AddCtrl(&m_View);
  RECT rect{};
  GetWindowRect(m_View.Window(), &rect);
  m_View.Resize(rect.right - rect.left, rect.bottom - rect.top);
  DataToCtrlAll();
  // Until m_bReady is set, DlgProc does not paint.
  m_bReady = 1;
}

INT_PTR DLG_SELECTGRAPHIC::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = WndProc(hwnd, message, wParam, lParam);
  // Once the dialog is ready, every message repaints, so the frame follows the mouse.
  if (m_bReady && m_hWnd) OnPaint();
  switch (message) {
    case WM_LBUTTONDOWN:
      // The cell comes from m_Mouse, not from the message's coordinates.
      if (m_lpResult) *m_lpResult = PickerCellAt(m_nKind, m_Mouse.x, m_Mouse.y, nullptr);
      Close(IDOK);
      return 1;
    case WM_CLOSE:
      // Close(0) is not IDOK, so the opener reports no pick and the result stays as it was.
      Close(0);
      return 1;
    default:
      return r ? 1 : 0;
  }
}

void DLG_SELECTGRAPHIC::OnPaint() {
  DibImage& back = m_View.m_Back;
  if (!back.Exists()) return;
  back.Clear(RGB(0, 0, 0));
  // Sheets are indexed from IMG_PICKER48 by kind. A missing image leaves the black background with
  // only the frame.
  const DibImage& sheet = ImageTable(IMG_PICKER48 + m_nKind);
  if (sheet.Exists()) back.Blt(0, 0, m_nWidth, m_nHeight, sheet, 0, 0);
  RECT frame{};
  PickerCellAt(m_nKind, m_Mouse.x, m_Mouse.y, &frame);
  // The pen is released only when it was set.
  if (back.SetPen(PS_SOLID, 2, RGB(255, 255, 255))) {
    back.DrawRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    back.ReleasePen();
  }
  m_View.Present();
}

int SelectGraphic48(int* result, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  return SelectGraphic(SELGRAPH_48, result, parent, anchor);
}
int SelectGraphic64(int* result, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  return SelectGraphic(SELGRAPH_64, result, parent, anchor);
}
int SelectGraphicChip(int* result, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  return SelectGraphic(SELGRAPH_CHIP, result, parent, anchor);
}
int SelectGraphicIcon(int* result, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  return SelectGraphic(SELGRAPH_ICON, result, parent, anchor);
}
