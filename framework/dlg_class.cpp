/*
 * Runs a resource dialog modal or modeless and routes its messages to a list of control wrappers.
 * DoModal and CreateModeless bind the instance, hide or disable the window list as the run flags
 * ask, and create the window. WndProc then hands WM_INITDIALOG to OnInitDialog, which subclasses
 * the window, attaches the scroll bars and installs the keyboard hook. After that WndProc passes
 * commands, notifications, scrolls and keys on to the wrappers. Close and WM_DESTROY give the
 * window list back. A process-wide stack of running modal dialogs, the per-edge auto-scroll
 * counters and the scroll-bar ids are shared by every dialog and cleared on process reset.
 */
#include "framework/dlg_class.h"

#include "framework/ctrl_class.h"
#include "framework/window_list.h"
#include "platform/core/process_reset.h"
#include "platform/ui/commctrl.h"
#include "reportlog/report_log.h"

namespace {

// Window property under which OnInitDialog stores the dialog object; SubclassProc reads it back to
// find the saved procedure.
const char kProp[] = "DLG_CLASS";

// Control ids given to the horizontal and vertical scroll bars in OnInitDialog; both stay 0 until
// SetScrollBarIds is called.
struct ScrollIds {
  int horizontal = 0;
  int vertical = 0;
};
ScrollIds& Ids() {
  static ScrollIds ids;
  return ids;
}

// One call counter per edge: left, right, top, bottom.
int* EdgeCounters() {
  static int counters[4] = {};
  return counters;
}

// The dialogs whose DoModal runs, innermost last.
std::vector<DLG_CLASS*>& RunningModals() {
  static std::vector<DLG_CLASS*> running;
  return running;
}

}  // namespace

void SetScrollBarIds(int horizontalId, int verticalId) { Ids() = ScrollIds{horizontalId, verticalId}; }

void ResetAutoScrollCounters() {
  for (int i = 0; i < 4; ++i) EdgeCounters()[i] = 0;
}

// Both constructors share ConstructCommon; this one default-constructs WND_CLASS, the other hands
// it the anchor control.
DLG_CLASS::DLG_CLASS(int resourceId, DLG_CLASS* parent, int kind, WindowList* list) {
  ConstructCommon(resourceId, parent, kind, list);
}

DLG_CLASS::DLG_CLASS(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                     int centre)
    : WND_CLASS(anchor, centre) {
  ConstructCommon(resourceId, parent, kind, list);
}

// The run state is cleared before Init, so a new dialog is modal-mode, has no run flags, is not
// ready and has no refresh pending.
void DLG_CLASS::ConstructCommon(int resourceId, DLG_CLASS* parent, int kind, WindowList* list) {
  m_nKind = kind;
  m_bModeless = 0;
  m_nRunFlags = 0;
  m_bReady = 0;
  m_bRefresh = 0;
  Init(resourceId, parent, list);
}

// Only the address list is emptied: the wrappers themselves are not deleted here.
DLG_CLASS::~DLG_CLASS() { m_Ctrls.clear(); }

void DLG_CLASS::Init(int resourceId, DLG_CLASS* parent, WindowList* list) {
  // The parent's handle is read now, so a parent whose window does not exist yet gives no owner.
  m_hParent = parent ? parent->m_hWnd : nullptr;
  // Cleared so that the next OnInitDialog subclasses the window afresh.
  m_lpSavedProc = nullptr;
  m_lpParentClass = parent;
  WND_CLASS::Init(resourceId, m_hParent, list);
}

INT_PTR DLG_CLASS::DoModal(int flags) {
  // An open window returns 0 without running. Otherwise Close(0) still clears the wrapper list and
  // the result left by a previous run.
  if (m_hWnd && IsWindow(m_hWnd)) return 0;
  Close(0);
  m_bModeless = 0;
  m_nRunFlags = flags;
  BindInstance();
  if (m_lpWindowList && (flags & DLG_HIDE_OTHERS)) m_lpWindowList->ShowAll(0);
  if (m_lpWindowList && (flags & DLG_DISABLE_OTHERS)) m_lpWindowList->EnableAll(0);
  // Pushed before the blocking call and popped after it, so a dialog opened from inside this one
  // sits above it and InnermostModal sees it while it runs.
  RunningModals().push_back(this);
  INT_PTR result =
      DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_nResourceId), m_hParent, m_lpStaticProc, 0);
  RunningModals().pop_back();
  // The window is gone once DialogBoxParamA returns, so the handle is dropped; the value returned
  // is the one Close passed to EndDialog.
  m_hWnd = nullptr;
  // Close and WM_DESTROY restore the list as well; these calls run after the window is gone.
  if (m_lpWindowList && (flags & DLG_HIDE_OTHERS)) m_lpWindowList->ShowAll(1);
  if (m_lpWindowList && (flags & DLG_DISABLE_OTHERS)) m_lpWindowList->EnableAll(1);
  return result;
}

void DLG_CLASS::CreateModeless(int flags, int show) {
  // An open window is closed first; the check below returns only if that window survived the
  // close.
  Close(0);
  if (m_hWnd && IsWindow(m_hWnd)) return;
  m_bModeless = 1;
  m_nRunFlags = flags;
  BindInstance();
  if (m_lpWindowList && (flags & DLG_HIDE_OTHERS)) m_lpWindowList->ShowAll(0);
  if (m_lpWindowList && (flags & DLG_DISABLE_OTHERS)) m_lpWindowList->EnableAll(0);
  HWND window =
      CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_nResourceId), m_hParent, m_lpStaticProc, 0);
  // A null window means the dialog could not be created; ResourceShortageExit is called and no
  // handle is kept.
  if (!window) {
    if (m_lpWindowList) m_lpWindowList->EnableAll(1);
    ResourceShortageExit();
    return;
  }
  m_hWnd = window;
  Show(show);
}

void DLG_CLASS::Close(INT_PTR result) {
  // The result is stored and the wrappers forgotten even when no window is open, so Result always
  // reflects the last Close.
  m_nResult = result;
  m_Ctrls.clear();
  if (!m_hWnd || !IsWindow(m_hWnd)) return;
  // The windows this one hid or disabled come back before it goes, so its
  // owner takes the activation back.
  RestoreWindows();
  // A modeless window is destroyed outright; a modal one asks the dialog manager to end
  // DialogBoxParamA, which then returns result to DoModal.
  if (m_bModeless) {
    DestroyWindow(m_hWnd);
  } else {
    EndDialog(m_hWnd, result);
  }
}

// Top of the running stack: the last DoModal that has not yet returned.
DLG_CLASS* DLG_CLASS::InnermostModal() { return RunningModals().empty() ? nullptr : RunningModals().back(); }

bool DLG_CLASS::ModalHoldsEdits() {
  // Checks every running modal dialog, outermost first, and stops at the first one that holds
  // edits.
  for (DLG_CLASS* d : RunningModals())
    if (d->HoldsEdits()) return true;
  return false;
}

bool DLG_CLASS::HoldsEdits() {
  // Look-up wrappers never count; any other wrapper that reports Changed does.
  for (CTRL_CLASS* c : m_Ctrls)
    if (!c->IsLookUp() && c->Changed()) return true;
  return false;
}

void DLG_CLASS::RestoreWindows() {
  if (!m_lpWindowList) return;
  // Uses the flags of the last run, so a dialog run without them restores nothing.
  if (m_nRunFlags & DLG_HIDE_OTHERS) m_lpWindowList->ShowAll(1);
  if (m_nRunFlags & DLG_DISABLE_OTHERS) m_lpWindowList->EnableAll(1);
}

void DLG_CLASS::CloseBeforeDelete() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    // Close gives the other windows back: the window's messages no longer
    // reach this object, so its WM_DESTROY cannot.
    Close(0);
    // Only a modeless window can outlive Close, because EndDialog leaves the destruction to the
    // dialog manager.
    if (m_bModeless && IsWindow(m_hWnd)) ErrorBoxPrintf("ウインドウの破棄に失敗！");
  }
  // Leaves the window list under the key OnInitDialog registered; the key is then cleared, so a
  // second call does nothing.
  if (m_lpListKey && m_lpWindowList) m_lpWindowList->Remove(m_lpListKey);
  m_lpListKey = nullptr;
}

void DLG_CLASS::DataToCtrlAll() { DataToCtrlExcept(nullptr); }

void DLG_CLASS::DataToCtrlExcept(const CTRL_CLASS* wrapper) {
  for (CTRL_CLASS* c : m_Ctrls) {
    // Wrappers are matched by control id, so every wrapper sharing the given wrapper's id is
    // skipped; a null wrapper skips none.
    if (wrapper && c->Id() == wrapper->Id()) continue;
    // The flag is set around each single fill and is 0 between fills, so IsFilling reports 1 only
    // inside a DataToCtrl call.
    m_bFilling = 1;
    c->DataToCtrl();
    m_bFilling = 0;
  }
}

void DLG_CLASS::RefreshAll(int x) {
  DoNothing1(x);
  DataToCtrlAll();
  DoNothing1(x);
}

void DLG_CLASS::RefreshExcept(int x, const CTRL_CLASS* wrapper) {
  DoNothing1(x);
  DataToCtrlExcept(wrapper);
  DoNothing1(x);
}

void DLG_CLASS::CtrlToDataAll() {
  for (CTRL_CLASS* c : m_Ctrls) c->CtrlToData();
}

void DLG_CLASS::RedrawList() {
  for (CTRL_CLASS* c : m_Ctrls)
    if (c->Kind() == CTRL_KIND_LIST) c->Redraw();
}

int DLG_CLASS::GetChangedCtrlId(WPARAM wParam) {
  // For WM_COMMAND the low word of wParam is the control id and the high word is the notification
  // code.
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  for (CTRL_CLASS* c : m_Ctrls) {
    if (c->Id() != id) continue;
    // A wrapper whose kind does not match the code lets the search go on to later wrappers with
    // the same id. Check boxes and sliders count any code as a change. A result of 0 means no
    // change, so a control with id 0 is indistinguishable from none.
    switch (c->Kind()) {
      case CTRL_KIND_BUTTON:
        if (code == BN_CLICKED) return id;
        break;
      case CTRL_KIND_EDITVAL:
      case CTRL_KIND_EDITSTR:
        if (code == EN_UPDATE) return id;
        break;
      case CTRL_KIND_CHECK:
      case CTRL_KIND_SLIDER:
        return id;
      case CTRL_KIND_COMBO:
        if (code == CBN_SELCHANGE) return id;
        break;
      default:
        break;
    }
  }
  return 0;
}

int DLG_CLASS::GetValueChangeCtrlId(WPARAM wParam) {
  const int id = GetChangedCtrlId(wParam);
  // A button anywhere in the list with that id turns the result to 0; when no change was found,
  // the id is already 0.
  for (CTRL_CLASS* c : m_Ctrls)
    if (c->Id() == id && c->Kind() == CTRL_KIND_BUTTON) return 0;
  return id;
}

void DLG_CLASS::SetZOrder(const int* ids) {
  // A list whose first id is 0 does nothing; otherwise each control is placed just below the one
  // before it. For {10, 11, 12, 0}, control 11 goes behind 10 and control 12 behind 11.
  for (int i = 1; ids[0] && ids[i]; ++i) {
    SetWindowPos(GetDlgItem(m_hWnd, ids[i]), GetDlgItem(m_hWnd, ids[i - 1]), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
  }
}

void DLG_CLASS::AutoScrollAtEdge(int* newX, int* newY) {
  int* counters = EdgeCounters();
  // Every 8th call near an edge steps once; far beyond it, every call.
  auto step = [&](int& counter, int beyond, CTRL_SCROLL_CLASS& bar, int delta, int* out) {
    // The counter is read before it is incremented. Starting from 0, calls one to seven only
    // count, and the eighth (counter 7) steps and resets. With the mouse 40 pixels past the edge,
    // every call steps.
    bool due = beyond > 32 || counter >= 7;
    ++counter;
    if (!due) return;
    *out = bar.AddPos(delta);
    counter = 0;
  };
  // The counters are process-wide and are not cleared when the mouse comes back inside, so a later
  // drag at the same edge continues the count. The two axes are tested independently, so at a
  // corner one call can step both bars.
  if (m_Mouse.x < 0) step(counters[0], -m_Mouse.x, m_HScroll, -1, newX);
  if (m_Mouse.x >= m_nViewWidth) step(counters[1], m_Mouse.x - m_nViewWidth + 1, m_HScroll, 1, newX);
  if (m_Mouse.y < 0) step(counters[2], -m_Mouse.y, m_VScroll, -1, newY);
  if (m_Mouse.y >= m_nViewHeight) step(counters[3], m_Mouse.y - m_nViewHeight + 1, m_VScroll, 1, newY);
}

INT_PTR DLG_CLASS::ModalDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WndProc runs for every message, WM_CLOSE included, before the WM_CLOSE handling here.
  LRESULT r = WndProc(hwnd, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    // WM_CLOSE is reported as handled, so the dialog manager does nothing more with it.
    return 1;
  }
  return r ? 1 : 0;
}

int DLG_CLASS::ModalOnCommand(WPARAM wParam, LPARAM lParam) {
  // When ReturnTrue gives 0, the command is neither routed nor acted on, and 0 is returned.
  if (!ReturnTrue(wParam)) return 0;
  // The qualified call runs this class's routing even when a derived class overrides OnCommand;
  // RedrawList then turns the lists' redrawing back on.
  DLG_CLASS::OnCommand(wParam, lParam);
  RedrawList();
  switch (LOWORD(wParam)) {
    case 1006:
      // The data is stored before Close, because Close empties the wrapper list.
      CtrlToDataAll();
      Close(IDOK);
      break;
    case 1007:
      Close(0);
      break;
    default:
      break;
  }
  return 1;
}

void DLG_CLASS::OnCommand(WPARAM wParam, LPARAM) {
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  for (CTRL_CLASS* c : m_Ctrls) {
    // Only the first wrapper with this id that handles the code receives it; a wrapper that
    // ignores the code lets the search go on.
    if (c->Id() != id) continue;
    const int kind = c->Kind();
    if (kind == CTRL_KIND_EDITVAL || kind == CTRL_KIND_EDITSTR) {
      if (code == EN_UPDATE) {
        c->OnChange();
        break;
      }
      if (code == EN_KILLFOCUS) {
        c->OnKillFocus();
        break;
      }
    } else if (kind == CTRL_KIND_COMBO && code == CBN_SELCHANGE) {
      c->OnChange();
      break;
    } else if (kind == CTRL_KIND_LIST) {
      if (code == LBN_SELCHANGE) {
        c->OnChange();
        break;
      }
      if (code == LBN_KILLFOCUS) {
        c->OnKillFocus();
        break;
      }
    }
  }
  for (CTRL_CLASS* c : m_Ctrls) {
    // After any command, every list wrapper, not only the one addressed, has its redrawing turned
    // off and AfterKillFocus called.
    if (c->Kind() != CTRL_KIND_LIST) continue;
    SendMessageA(c->Window(), WM_SETREDRAW, FALSE, 0);
    c->AfterKillFocus();
  }
}

void DLG_CLASS::RestoreListRedraw() {
  for (CTRL_CLASS* c : m_Ctrls)
    if (c->Kind() == CTRL_KIND_LIST) SendMessageA(c->Window(), WM_SETREDRAW, TRUE, 0);
}

void DLG_CLASS::HandleKeyDown(WPARAM wParam, LPARAM lParam) {
  struct ScrollKey {
    int key;
    UINT message;
    int code;
  };
  static const ScrollKey kKeys[] = {
      {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},  {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
      {VK_HOME, WM_HSCROLL, SB_PAGELEFT}, {VK_END, WM_HSCROLL, SB_PAGERIGHT},
      {VK_LEFT, WM_HSCROLL, SB_LINELEFT}, {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT},
      {VK_UP, WM_VSCROLL, SB_LINEUP},     {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
  };
  for (const ScrollKey& k : kKeys) {
    if (static_cast<int>(wParam) != k.key) continue;
    // The bar's window goes in lParam, as a real scroll bar would send it, so WndProc's scroll
    // branch passes it to HandleScroll. The message is posted, so the scroll runs after this key.
    HWND bar = k.message == WM_HSCROLL ? m_HScroll.Window() : m_VScroll.Window();
    PostMessageA(m_hWnd, k.message, static_cast<WPARAM>(k.code), reinterpret_cast<LPARAM>(bar));
  }
  if (m_bModeless) return;
  // Modeless dialogs reach their wrappers' keys through accelerators.
  for (CTRL_CLASS* c : m_Ctrls) c->OnKeyDown(wParam, lParam, cHook::IsCtrlHeld());
}

void DLG_CLASS::PlaceScrollBars() {
  // A bar that is not attached has no window and is left alone. The horizontal bar sits under the
  // view and the vertical bar to its right.
  if (m_HScroll.Window()) {
    SetWindowPos(m_HScroll.Window(), nullptr, m_nViewX, m_nViewY + m_nViewHeight, m_nViewWidth,
                 GetSystemMetrics(SM_CYHSCROLL), SWP_NOZORDER);
  }
  if (m_VScroll.Window()) {
    SetWindowPos(m_VScroll.Window(), nullptr, m_nViewX + m_nViewWidth, m_nViewY,
                 GetSystemMetrics(SM_CXVSCROLL), m_nViewHeight, SWP_NOZORDER);
  }
}

LRESULT DLG_CLASS::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // This is decided before the base handler runs, so redraw is restored only for a command that
  // arrived while no command was busy.
  const bool command = message == WM_COMMAND && !m_bCommandBusy;
  LRESULT r = WND_CLASS::WndProc(hwnd, message, wParam, lParam);
  // The base OnCommand turned the lists' redrawing off; whichever way the
  // concrete handler left, it comes back on.
  if (command) RestoreListRedraw();
  if (m_bReady && m_View.Window()) {
    HWND focus = GetFocus();
    // Once the dialog is ready, keyboard focus is not left on its own scroll bars; it moves to the
    // view.
    if (focus && (focus == m_HScroll.Window() || focus == m_VScroll.Window())) SetFocus(m_View.Window());
  }
  switch (message) {
    case WM_KEYDOWN:
      HandleKeyDown(wParam, lParam);
      break;
    case WM_NOTIFY:
      // The first wrapper that returns nonzero takes the message; the wrappers after it do not see
      // it. Scroll messages are handed out the same way.
      for (CTRL_CLASS* c : m_Ctrls)
        if (c->OnNotify(wParam, lParam)) break;
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      CTRL_SCROLL_CLASS& bar = message == WM_HSCROLL ? m_HScroll : m_VScroll;
      // The dialog repaints when its own bar's position changes; the wrappers still see the
      // message afterwards.
      if (bar.HandleScroll(wParam, reinterpret_cast<HWND>(lParam))) OnPaint();
      for (CTRL_CLASS* c : m_Ctrls)
        if (c->OnScroll(wParam, lParam)) break;
      break;
    }
    case WM_SIZE:
      PlaceScrollBars();
      break;
    case WM_INITDIALOG:
      OnInitDialog(wParam, lParam);
      // What the dialog shows once set up is what it was given.
      for (CTRL_CLASS* c : m_Ctrls) c->Resync();
      break;
    case WM_HOOKKEY:
      // A key forwarded by the hook re-enters this procedure as WM_KEYDOWN, so it reaches
      // HandleKeyDown synchronously.
      SendMessageA(hwnd, WM_KEYDOWN, wParam, lParam);
      break;
    case WM_DESTROY:
      // Also covers a window that is destroyed without Close.
      RestoreWindows();
      break;
    default:
      break;
  }
  return r;
}

LRESULT CALLBACK DLG_CLASS::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* dialog = static_cast<DLG_CLASS*>(GetPropA(window, kProp));
  // Without the property or a saved procedure, the message goes to DefWindowProcA; otherwise every
  // message passes through unchanged.
  if (!dialog || !dialog->m_lpSavedProc) return DefWindowProcA(window, message, wParam, lParam);
  return CallWindowProcA(dialog->m_lpSavedProc, window, message, wParam, lParam);
}

void DLG_CLASS::OnInitDialog(WPARAM, LPARAM) {
  // The list starts empty, so the wrappers for this run are the scroll bars added below and
  // whatever the concrete dialog adds after this call.
  m_Ctrls.clear();
  if (m_bModeless) {
    // Only modeless dialogs register in the window list; CloseBeforeDelete removes them again by
    // this key.
    m_lpListKey = this;
    if (m_lpWindowList) m_lpWindowList->Add(this);
  }
  // Subclassing happens once per Init; the saved procedure marks it as done.
  if (!m_lpSavedProc) {
    SetPropA(m_hWnd, kProp, this);
    m_lpSavedProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  }
  RefreshStyle();
  // Bit 1 asks for a horizontal bar and bit 2 for a vertical one. Each bar is attached with its
  // process-wide id, added as a wrapper, placed beside the view and set to position 0.
  if (m_nScrollBars & 1) {
    m_HScrollSetup.nId = Ids().horizontal;
    m_HScroll.Attach(this, m_HScrollSetup);
    AddCtrl(&m_HScroll);
    SetWindowPos(m_HScroll.Window(), nullptr, m_nViewX, m_nViewY + m_nViewHeight, m_nViewWidth,
                 GetSystemMetrics(SM_CYHSCROLL), SWP_NOZORDER);
    m_HScroll.SetPos(0);
  }
  if (m_nScrollBars & 2) {
    m_VScrollSetup.nId = Ids().vertical;
    m_VScroll.Attach(this, m_VScrollSetup);
    AddCtrl(&m_VScroll);
    SetWindowPos(m_VScroll.Window(), nullptr, m_nViewX + m_nViewWidth, m_nViewY,
                 GetSystemMetrics(SM_CXVSCROLL), m_nViewHeight, SWP_NOZORDER);
    m_VScroll.SetPos(0);
  }
  PlaceWindow();
  if (!m_Hook.Install(m_hWnd, m_bModeless, 0)) ErrorBoxPrintf("KeyboardHookに失敗!");
  UpdateMouse(0, 7);
  m_PrevMouse = m_Mouse;
  // Right-button handling is armed only if that button is not already down when the dialog opens.
  m_bRightArmed = m_Mouse.bRightDown ? 0 : 1;
  // A zero initial client width skips the resize.
  if (m_rcInitClient.Width() != 0) Resize(m_rcInitClient.Width(), m_rcInitClient.Height());
}

namespace {
// Process reset returns the edge counters and the scroll-bar ids to zero.
const ProcessResetPart kResetDialogs(RESET_FRAMEWORK, [] {
  ResetAutoScrollCounters();
  SetScrollBarIds(0, 0);
});
}  // namespace
