/*
 * Sets up a program-drawn picture control. Attach keeps the setup, gives m_Front the control's
 * window DC, optionally resizes and moves the control, and creates m_Back at the drawing size.
 * Present then copies m_Back onto the window.
 */
#include "framework/ctrl_picture_class.h"

#include "framework/dlg_class.h"

int CTRL_PICTURE_CLASS::Attach(DLG_CLASS* dialog, const PictureSetup& setup) {
  CTRL_CLASS::Attach(dialog, setup.nId);
  m_Setup = setup;
  m_Front.UseWindowDc(m_hWnd);
  RECT draw{};
  if (setup.nWidth != 0 && setup.nHeight != 0) {
    RECT owner{}, control{};
    GetWindowRect(m_hParent, &owner);
    GetWindowRect(m_hWnd, &control);
    SetWindowPos(m_hWnd, nullptr, control.left - owner.left, control.top - owner.top, setup.nWidth, setup.nHeight,
                 SWP_NOZORDER);
    draw = RECT{0, 0, setup.nWidth, setup.nHeight};
  } else {
    GetClientRect(m_hWnd, &draw);
  }
  if (setup.nX != -1 && setup.nY != -1) {
    RECT units{4, 8, 0, 0};
    // MapDialogRect turns 4 horizontal and 8 vertical dialog units into pixels. Example: if 4
    // units map to 8 pixels, nX 10 gives 20 pixels.
    if (MapDialogRect(m_hParent, &units)) MoveTo(setup.nX * units.left / 4, setup.nY * units.top / 8);
  }
  return m_Back.Create(draw.right - draw.left, draw.bottom - draw.top, 32, 0);
}

void CTRL_PICTURE_CLASS::Present() {
  if (!m_Front.Dc() || !m_Back.Dc()) return;
  BitBlt(m_Front.Dc(), 0, 0, m_Back.Width(), m_Back.Height(), m_Back.Dc(), 0, 0, SRCCOPY);
}
