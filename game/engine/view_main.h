// The game's main window object and its procedure.
#pragma once

#include "framework/view_class.h"

class VIEW_MAIN : public VIEW_CLASS {
 public:
  LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Set by WM_CREATE.
  int m_bCreated = 0;

 private:
  // The quit question (when it applies) and the shutdown; false when the
  // player chose to go on.
  bool OnClose(HWND hwnd);
  // The shutdown without a question: the window placement, the music, the
  // worker threads (each ends after the frame it runs, a save in it
  // included) and the window.
  void EndGame(HWND hwnd);
};

extern VIEW_MAIN g_MainView;

// The registered procedure: everything goes to g_MainView.
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Saves the window placement when the window is not minimised.
void SaveWindowPlacement(HWND hwnd);
// The window offers a maximise box (not in the fixed-size window mode).
bool CanMaximise(HWND hwnd);
