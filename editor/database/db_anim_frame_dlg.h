// The shape both animation frame dialogs share: one frame of the page's
// edit buffer (the calling frame list's current row) with its cell, moves,
// display time and flags, and the cell drawn on the page's stored graphic.
// OK writes the controls into the frame; Cancel and the close box leave it.
#pragma once

#include "editor/database/list_current.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_ops.h"
#include "framework/ctrl_picture_class.h"
#include "framework/dlg_base.h"
#include "framework/image/dib_image.h"

// Ids both frame dialogs use.
enum DbAnimFrameId {
  IDC_FRAME_CELL = 1506,
  IDC_FRAME_MOVE_X = 1547,
  IDC_FRAME_MOVE_Y = 1549,
  IDC_FRAME_TIME = 1037,
  IDC_FRAME_INSTANT = 1509,
  IDC_FRAME_EFFECT_START = 1508,
  IDC_FRAME_PREVIEW = 1070,
};

template <class D, class Frame>
class DB_ANIM_FRAME_DLG : public DLG_BASE<D> {
 public:
  using DrawCellFn = void (*)(DibImage& image, int x, int y, int graphic, int cell);

  // anchor: the page's frame list; cell: the preview size in pixels.
  DB_ANIM_FRAME_DLG(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                    int centre, int cell, DrawCellFn draw)
      : DLG_BASE<D>(resourceId, parent, kind, list, anchor, centre), m_lpfnDraw(draw) {
    Frame* frame = ListCurrentRecord<Frame>(anchor);
    m_lpFrame = frame ? frame : &m_Spare;
    m_Vals.resize(4);
    m_Vals[0].m_Setup = {IDC_FRAME_CELL, &m_lpFrame->m_nCell, 0, 640, 1507, 1};
    m_Vals[1].m_Setup = {IDC_FRAME_MOVE_X, &m_lpFrame->m_nMoveX, -640, 640, 1548, 1};
    m_Vals[2].m_Setup = {IDC_FRAME_MOVE_Y, &m_lpFrame->m_nMoveY, -480, 480, 1550, 1};
    m_Vals[3].m_Setup = {IDC_FRAME_TIME, &m_lpFrame->m_nTime, 0, 999, 1502, 1};
    m_Checks.push_back(CTRL_CHECK_CLASS<int>());
    m_Checks.back().m_Setup = {IDC_FRAME_INSTANT, &m_lpFrame->m_bInstantMove};
    if constexpr (requires(Frame f) { f.m_bEffectStart; }) {
      m_Checks.push_back(CTRL_CHECK_CLASS<int>());
      m_Checks.back().m_Setup = {IDC_FRAME_EFFECT_START, &m_lpFrame->m_bEffectStart};
    }
    m_Preview.m_Setup = {IDC_FRAME_PREVIEW, cell, cell, 70, 12};
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(this->m_hWnd, 1075), SW_HIDE);
    AddCtrls(this, m_Vals);
    AddCtrls(this, m_Checks);
    m_Preview.Attach(this, m_Preview.m_Setup);
    this->AddCtrl(&m_Preview);
    this->DataToCtrlAll();
    this->m_bReady = 1;
  }
  // The preview follows the cell edit while the user types or spins.
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    INT_PTR result = this->ModalDlgProc(hwnd, message, wParam, lParam);
    OnPaint();
    return result;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!this->ModalOnCommand(wParam, lParam)) return;
    if (LOWORD(wParam) == IDC_FRAME_CELL) DrawPreview();
  }
  void OnPaint() override { DrawPreview(); }
  // The cell now in the cell edit on the page's stored graphic, on black.
  void DrawPreview() {
    if (!this->m_bReady || !this->m_hWnd || !IsWindow(this->m_hWnd)) return;
    CTRL_PICTURE_CLASS& picture = m_Preview;
    if (!picture.m_Back.Exists()) return;
    picture.m_Back.Clear(RGB(0, 0, 0));
    m_lpfnDraw(picture.m_Back, 0, 0, StoredGraphic(), m_Vals[0].GetValue());
    picture.Present();
  }
  // The graphic stored in the page's edit buffer.
  virtual int StoredGraphic() = 0;

  Frame* m_lpFrame = nullptr;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  CTRL_PICTURE_CLASS m_Preview;

 private:
  DrawCellFn m_lpfnDraw;
  Frame m_Spare;  // edited when the anchor names no frame
};
