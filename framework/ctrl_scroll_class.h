// Scroll-bar wrapper: a scroll-bar control (or a window's own bar) with its
// range and page; the dialog base moves it on WM_HSCROLL / WM_VSCROLL.
#pragma once

#include "framework/ctrl_class.h"

// Set before Attach.
struct ScrollSetup {
  int nId = 0;
  HWND* lpTarget = nullptr;  // null: the scroll-bar control itself
  int nBar = 0;              // SB_HORZ or SB_VERT, with a target
  int nSpare = 0;
  int nMin = 0;
  int nMax = 0;
  int nPage = 0;
  int bRedraw = 1;
};

class CTRL_SCROLL_CLASS : public CTRL_CLASS {
 public:
  CTRL_SCROLL_CLASS() : CTRL_CLASS(CTRL_KIND_SCROLL) {}
  // A wrapper that dies before its control hands the control its procedure
  // back.
  ~CTRL_SCROLL_CLASS() override;

  // Binds the control, sets range and page, subclasses the control so it
  // shows no context menu.
  void Attach(DLG_CLASS* dialog, const ScrollSetup& setup);
  // Moves the control's own position by delta; 1 when it changed.
  int ScrollBy(int delta);
  int GetPos();
  void SetRange(int minimum, int maximum);
  void SetPage(int page);
  void SetPos(int position);
  // Adds delta to the position; the new (clamped) position.
  int AddPos(int delta);
  // A WM_HSCROLL / WM_VSCROLL code from barWindow; 1 when the position moved.
  int HandleScroll(WPARAM code, HWND barWindow);

  ScrollSetup m_Setup;

 private:
  HWND TargetWindow() const;
  int TargetBar() const;
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
