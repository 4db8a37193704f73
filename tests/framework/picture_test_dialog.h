// A dialog with one picture wrapper (template 9104: a black-frame static
// made a 64 x 48 picture), shared by the picture tests and their SDL child.
#pragma once

#include "framework/dlg_base.h"

namespace picturetest {

constexpr int kPictureId = 1301;
constexpr int kWidth = 64, kHeight = 48;
constexpr COLORREF kLeft = RGB(200, 30, 40), kRight = RGB(20, 40, 210);

class PictureDlg : public DLG_BASE<PictureDlg> {
 public:
  PictureDlg() : DLG_BASE(9104, nullptr, 1, nullptr) {}
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return WndProc(hwnd, message, wParam, lParam) ? 1 : 0;
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_nAttached = m_View.Attach(this, PictureSetup{kPictureId, kWidth, kHeight, -1, -1});
    m_bReady = 1;
  }
  // Left half kLeft, right half kRight, copied to the control.
  void Draw() {
    HBRUSH left = CreateSolidBrush(kLeft), right = CreateSolidBrush(kRight);
    RECT l{0, 0, kWidth / 2, kHeight}, r{kWidth / 2, 0, kWidth, kHeight};
    FillRect(m_View.m_Back.Dc(), &l, left);
    FillRect(m_View.m_Back.Dc(), &r, right);
    DeleteObject(left);
    DeleteObject(right);
    m_View.Present();
  }

  int m_nAttached = 0;
};

}  // namespace picturetest
