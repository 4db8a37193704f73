// Base of the control wrappers: an object bound to one control of a dialog
// that shows a record field in it and stores it back. The dialog base
// routes notifications to wrappers through the virtual operations below.
#pragma once

#include <string>
#include <type_traits>

#include "platform/ui/winuser.h"

class DLG_CLASS;

// Kind codes: the dialog base routes WM_COMMAND notifications by them.
enum CtrlKind {
  CTRL_KIND_LABEL = 0,
  CTRL_KIND_BUTTON = 1,
  CTRL_KIND_EDITVAL = 2,
  CTRL_KIND_EDITSTR = 3,
  CTRL_KIND_PICTURE = 4,
  CTRL_KIND_CHECK = 5,
  CTRL_KIND_COMBO = 7,
  CTRL_KIND_LIST = 8,
  CTRL_KIND_SPIN = 9,
  CTRL_KIND_SLIDER = 10,
  CTRL_KIND_SCROLL = 11,
};

class CTRL_CLASS {
 public:
  explicit CTRL_CLASS(int kind) : m_nKind(kind) {}
  CTRL_CLASS(const CTRL_CLASS&) = default;
  // Copies only the window, the id and the text; the rest stays this
  // wrapper's own (it may be subclassing its control).
  CTRL_CLASS& operator=(const CTRL_CLASS& other);
  virtual ~CTRL_CLASS() = default;

  // EnableWindow of the control; its result.
  virtual BOOL Enable(BOOL flag);
  // Shows the bound field in the control (the owner's filling flag is set).
  virtual void DataToCtrl() {}
  // Stores the control's state into the bound field.
  virtual void CtrlToData() {}
  // EN_UPDATE of edits, CBN_SELCHANGE of combos, LBN_SELCHANGE of lists.
  virtual void OnChange() {}
  // WM_NOTIFY; non-zero when handled.
  virtual int OnNotify(WPARAM, LPARAM) { return 0; }
  // WM_HSCROLL / WM_VSCROLL; non-zero when handled.
  virtual int OnScroll(WPARAM, LPARAM) { return 0; }
  virtual void Reserved7() {}
  // Lists redraw themselves and turn redrawing on again.
  virtual void Redraw() {}
  // EN_KILLFOCUS of edits, LBN_KILLFOCUS of lists.
  virtual void OnKillFocus() {}
  // Called on lists after each command, with redrawing off.
  virtual void AfterKillFocus() {}
  // Every key of a modal dialog (virtual key, key lparam, control held).
  virtual void OnKeyDown(WPARAM, LPARAM, int) {}
  // 1 when CtrlToData would now store something other than the value the
  // control last took from its field or gave it: a change the field lacks.
  virtual int Changed() { return 0; }
  // Takes the control's present value as the one its field agrees with:
  // after each fill and store, and once the dialog has set itself up.
  virtual void Resync() {}

  // Binds the wrapper to the dialog's control id; a missing control leaves
  // the window null and later window calls do nothing.
  void Attach(DLG_CLASS* dialog, int id);
  // Keeps the control's screen and client position.
  void SaveRect();
  // Moves to a client point of the parent, size kept.
  void MoveTo(int x, int y);
  void Resize(int width, int height);
  // 1 when the screen point lies inside the control's window rectangle,
  // edges included.
  int ContainsPoint(POINT point) const;
  void Show(int flag);
  // Removes style bits from GWL_STYLE.
  void ClearStyle(DWORD bits);
  // SetDlgItemTextA through the parent window.
  void SetTextStd(const char* text);
  void SetText(const char* text);

  int Kind() const { return m_nKind; }
  WORD Id() const { return m_wId; }
  HWND Window() const { return m_hWnd; }
  DLG_CLASS* Owner() const { return m_lpOwner; }
  HMENU PopupMenu() const { return m_hPopup; }
  // A control whose value the dialog only looks things up with: its
  // changes are never edits of the dialog's data.
  void SetLookUp() { m_bLookUp = 1; }
  int IsLookUp() const { return m_bLookUp; }

 protected:
  // 1 while the owner dialog runs DataToCtrl: stores are skipped then.
  int OwnerFilling() const;

  HWND m_hWnd = nullptr;
  WNDPROC m_lpPrevProc = nullptr;
  DLG_CLASS* m_lpOwner = nullptr;
  HWND m_hParent = nullptr;
  int m_nKind;
  WORD m_wId = 0;
  HMENU m_hPopup = nullptr;
  int m_nScreenX = 0, m_nScreenY = 0;
  int m_nClientX = 0, m_nClientY = 0;
  int m_bBusy = 0;
  std::string m_strText;
  int m_bLookUp = 0;
};

// Base of the two edit wrappers.
class CTRL_EDIT_CLASS : public CTRL_CLASS {
 public:
  explicit CTRL_EDIT_CLASS(int kind) : CTRL_CLASS(kind) {}

  // 1 numeric edit, 2 text edit (set by Attach).
  int m_nEditVariety = 0;
};

// Numbered texts of lists and combo boxes: at least width digits (leading
// zeros become blanks unless keepZeros), "-" for negatives, "+" for other
// values when plusSign.
std::string& NumberToText(std::string& target, int value, int width, int keepZeros, int plusSign);
// The value with leading zeros to at least width digits.
std::string& NumberToZeroPadded(std::string& target, int value, int width);
