// Base of every editor dialog: modal dialogs, modeless palettes and
// property-sheet pages. Holds the dialog's control wrappers and routes
// notifications, scroll messages and keys to them; runs the dialog modal or
// modeless, hiding or disabling the other windows meanwhile. Concrete
// dialogs derive from DLG_BASE<T> (dlg_base.h), not from this class.
#pragma once

#include <vector>

#include "framework/ctrl_picture_class.h"
#include "framework/ctrl_scroll_class.h"
#include "framework/hook.h"
#include "framework/wnd_class.h"

class PROP_CLASS;

// Run flags of DoModal and CreateModeless.
enum DlgRunFlags { DLG_HIDE_OTHERS = 2, DLG_DISABLE_OTHERS = 4 };

class DLG_CLASS : public WND_CLASS {
 public:
  DLG_CLASS(int resourceId, DLG_CLASS* parent, int kind, WindowList* list);
  // Placed at the anchor control (centred on it when centre is set).
  DLG_CLASS(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre);
  ~DLG_CLASS() override;

  // The router of dialog messages; its result is WND_CLASS::WndProc's.
  LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Routes control notifications to the wrappers, then turns list redraw
  // off; a concrete OnCommand ends with RedrawList.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Redraws every list wrapper, which turns its redrawing on again.
  void RedrawList() override;
  // Joins the window list (modeless), subclasses, places the window,
  // installs the hook; concrete dialogs call it first.
  virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);

  void Init(int resourceId, DLG_CLASS* parent, WindowList* list);
  // Runs the dialog modally; the value given to Close, 0 at once when the
  // window exists.
  INT_PTR DoModal(int flags);
  // Creates the dialog modeless (an open one is destroyed first).
  void CreateModeless(int flags, int show);
  // Ends the dialog with result.
  void Close(INT_PTR result);
  // Gives back the windows hidden or disabled by the run flags.
  void RestoreWindows();
  // Closes a window still open when the object dies and leaves the window
  // list; the destructor of the per-class layer (DLG_BASE) calls it.
  void CloseBeforeDelete() override;

  void DataToCtrlAll();
  void DataToCtrlExcept(const CTRL_CLASS* wrapper);
  void RefreshAll(int x);
  void RefreshExcept(int x, const CTRL_CLASS* wrapper);
  void CtrlToDataAll();
  // The control id when the notification is a user change of a wrapper.
  int GetChangedCtrlId(WPARAM wParam);
  // The same, push buttons aside: a press changes no control's value.
  int GetValueChangeCtrlId(WPARAM wParam);
  // Stacks the controls of a zero-terminated id list, each behind the last.
  void SetZOrder(const int* ids);
  // Scrolls the view while the mouse is dragged past its edges.
  void AutoScrollAtEdge(int* newX, int* newY);
  // The shared dialog procedure of the simple modal dialogs: WM_CLOSE
  // closes with 0.
  INT_PTR ModalDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Their shared command handler: 1006 stores every wrapper and closes
  // with 1; 1007 closes with 0.
  int ModalOnCommand(WPARAM wParam, LPARAM lParam);
  // The innermost dialog running modally (DoModal) on this thread, or null.
  static DLG_CLASS* InnermostModal();
  // True while a dialog running modally holds edits.
  static bool ModalHoldsEdits();
  // True when what the dialog would store differs from what it was given.
  // By default a control holds a change its field lacks (look-ups aside)
  // or a list's edited vector differs from its source; dialogs that keep
  // working data of their own compare it as well.
  virtual bool HoldsEdits();
  // Appends a wrapper to the control list (its address must stay valid).
  void AddCtrl(CTRL_CLASS* wrapper) { m_Ctrls.push_back(wrapper); }

  // Set while a wrapper is filled from its data.
  int IsFilling() const { return m_bFilling; }
  int IsModeless() const { return m_bModeless; }
  INT_PTR Result() const { return m_nResult; }
  const std::vector<CTRL_CLASS*>& Ctrls() const { return m_Ctrls; }

  int m_bModeless = 0;
  int m_nRunFlags = 0;
  WNDPROC m_lpSavedProc = nullptr;
  INT_PTR m_nResult = 0;
  cHook m_Hook;
  DLG_CLASS* m_lpParentClass = nullptr;
  PROP_CLASS* m_lpSheet = nullptr;
  CTRL_PICTURE_CLASS m_View;
  CTRL_SCROLL_CLASS m_HScroll;
  CTRL_SCROLL_CLASS m_VScroll;
  ScrollSetup m_HScrollSetup;
  ScrollSetup m_VScrollSetup;
  int m_bFilling = 0;
  // Set after the database was saved; the constructor clears it.
  int m_bRefresh = 0;

 protected:
  // Makes this object its class's current instance; DoModal and
  // CreateModeless call it before they create the window.
  virtual void BindInstance() {}

 private:
  void ConstructCommon(int resourceId, DLG_CLASS* parent, int kind, WindowList* list);
  void HandleKeyDown(WPARAM wParam, LPARAM lParam);
  void RestoreListRedraw();
  void PlaceScrollBars();
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::vector<CTRL_CLASS*> m_Ctrls;
};

// The control ids of the dialogs' own scroll bars (1196 and 1197 in the editor).
void SetScrollBarIds(int horizontalId, int verticalId);
// Clears the process-wide edge counters of AutoScrollAtEdge (tests).
void ResetAutoScrollCounters();
