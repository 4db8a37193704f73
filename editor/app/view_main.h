// The editor's top window: never seen (it lies outside the screen), it owns
// the program's life, receives the game's test-play messages and the stage
// editor's rebuild request, and is the one taskbar entry.
#pragma once

#include "framework/view_class.h"

class DLG_MAIN;

class VIEW_MAIN : public VIEW_CLASS {
 public:
  VIEW_MAIN() = default;
  ~VIEW_MAIN() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM, LPARAM) override { m_bReady = 1; }

  // The window class's procedure: forwards to the global instance.
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Restores the top window and shows the front group's windows.
  void RestoreWindows();
  // Replaces the stage editor window by a new one (dialog 134).
  void CreateMainDialog();
  // WM_USER: rebuilds the stage editor window (wParam 1) or only deletes it,
  // once no other procedure runs (posted again when one does).
  void OnStageReload(WPARAM wParam);
  // WM_COPYDATA from the game: data value 0 ends the test play.
  void OnCopyData(WPARAM wParam, const COPYDATASTRUCT* data);
  // Ends the test play when the started game process has ended without
  // sending its end message.
  void CheckGameProcess();
  // WM_QUERYENDSESSION: whether the editor may end with the session. Only
  // the save questions of the open editors are asked, never the exit
  // question; 0 when one was cancelled, or while a modal dialog or the
  // database sheet holds edits. Every question before the editor
  // ends with the session belongs here.
  int MayEndSession();
  // An end by hand (the stage editor's close, from its box, its system menu
  // or the desktop; the top window's close after its exit question):
  // whether the editor may end. The same questions as the session's end,
  // over the editor window in front (owner when none is); a save still
  // failing is asked about instead of refusing the end. 0 when one was
  // cancelled or a dialog or sheet holds edits.
  int MayEndByHand(HWND owner);
  // WM_ENDSESSION with TRUE: ends the editor as the stage editor's close does.
  void EndSession();

  DLG_MAIN* m_lpMainDlg = nullptr;
  int WindowGroup = 0;  // 0 stage editor in front, 2 world-map editor

 private:
  void OnActivateApp(WPARAM wParam, LPARAM lParam);
  void EndTestPlay();
};

// Asked by the session's end: 0 while a dialog running modally holds edits
// (what it would store differs from what it was given); the innermost
// modal dialog then comes to the front and the editor stays open. 1 when
// none does: the session's end closes the open dialogs with the editor.
int ModalDialogAllowsEnd();

// The one top window object.
extern VIEW_MAIN g_ViewMain;

// Asked by every path that ends the editor: 0 while a page of the database
// sheet (or of its skill sheet) holds working data that differs from what
// it would write back over; that sheet then comes to the front and the
// editor stays open. 1 when the editor may end.
int DatabaseAllowsEnd();
