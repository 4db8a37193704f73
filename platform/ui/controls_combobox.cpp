// COMBOBOX, drop-down list form: a selection among text rows, shown in a
// list that drops below the control. The list is a pop-up window of its own
// ("ComboLBox", owned by the control's top-level window) so it lies above
// every sibling and beyond the dialog's edge; it opens above the field when
// the work area has no room below. While the list is down the combo box
// holds the mouse capture and finds the row under the pointer in the
// pop-up; its rows are 12 pixels each. The window keeps the dropped height;
// the part below the field lets the mouse through to the windows beneath,
// as if only the field were there. Every combo style behaves as a drop-down
// list (no edit part).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"
#include "platform/ui/window_table.h"

namespace controls {
namespace {

// text plus the application's CB_SETITEMDATA value, which is 0 for a newly inserted item.
struct ComboItem {
  std::string text;
  LPARAM data = 0;
};

// Per-window state of a combo box. cursel_ is the selected item or -1. top_ is the first item
// shown in the dropped list. list_ is non-null only while the pop-up exists. hot_ starts at the
// selection each time the list opens.
class ComboBox {
 public:
  explicit ComboBox(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();
  // Draws the dropped list over the pop-up's whole client area.
  void PaintDroppedList(HDC dc, const RECT& list);

 private:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  int DropRows() const;
  int RowAt(POINT pt) const;
  LRESULT Insert(int index, const char* text, bool sorted);
  LRESULT Delete(int index);
  LRESULT SetCurSel(int index);
  LRESULT Find(int start, const char* text, bool exact) const {
    return FindItemText(items_, start, text, exact);
  }
  void ShowDropDown(bool show);
  void CloseUp(bool accept);
  void UserSelect(int index);
  void OnButtonDown(POINT pt);
  LRESULT HitTest(LPARAM lp) const;
  void OnKeyDown(int vk);
  void PaintSelection(HDC dc, const RECT& r, bool enabled);
  void OpenList();
  void CloseList();
  void Redraw();

  HWND hwnd_;
  std::vector<ComboItem> items_;
  int cursel_ = -1;
  int hot_ = -1;  // highlighted row of the dropped list
  int top_ = 0;
  bool dropped_ = false;
  HWND list_ = nullptr;  // the pop-up while dropped
};

constexpr char kListClass[] = "ComboLBox";

// The rows that fit below the field, limited to at least 1 and at most the item count. With 100
// pixels below the field and 12-pixel rows this gives 8; with 3 items, 3; with no items, 1.
int ComboBox::DropRows() const {
  int rows = (ClientSize(hwnd_).cy - kComboHeight) / kListRowHeight;
  return std::max(1, std::min(rows, Count()));
}

// pt in the combo box's client coordinates.
int ComboBox::RowAt(POINT pt) const {
  if (!list_) return -1;
  ClientToScreen(hwnd_, &pt);
  ScreenToClient(list_, &pt);
  SIZE size = ClientSize(list_);
  int y = pt.y - 1;
  if (pt.x < 0 || pt.x >= size.cx || y < 0) return -1;
  int row = y / kListRowHeight;
  if (row >= DropRows()) return -1;
  row += top_;
  return Valid(row) ? row : -1;
}

LRESULT ComboBox::Insert(int index, const char* text, bool sorted) {
  std::string s = text ? text : "";
  // Sorted insertion places equal texts after the existing ones. Only CB_ADDSTRING asks for it.
  if (sorted) index = SortedPosition(items_, s);
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return CB_ERR;
  items_.insert(items_.begin() + index, ComboItem{s, 0});
  // Shifting the selection when inserting at or before it keeps the same item selected.
  if (cursel_ >= index) ++cursel_;
  Redraw();
  return index;
}

LRESULT ComboBox::Delete(int index) {
  if (!Valid(index)) return CB_ERR;
  items_.erase(items_.begin() + index);
  // The selection is cleared if its item went, or moves down one if it stood after it. top_ is
  // then kept within the items, at 0 when the list is empty. The return value is the count left.
  cursel_ = IndexAfterErase(cursel_, index);
  top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
  Redraw();
  return Count();
}

// Any invalid index, -1 included, clears the selection and returns CB_ERR. No CBN_SELCHANGE is
// sent; only UserSelect notifies.
LRESULT ComboBox::SetCurSel(int index) {
  Redraw();
  if (!Valid(index)) {
    cursel_ = -1;
    return CB_ERR;
  }
  cursel_ = index;
  return index;
}

// Both the field and, while it exists, the pop-up list show the items, so both are invalidated
// together.
void ComboBox::Redraw() {
  InvalidateRect(hwnd_, nullptr, TRUE);
  if (list_) InvalidateRect(list_, nullptr, TRUE);
}

// The field: a sunken box with the chosen text and the drop button. Nothing
// is drawn below it, so the controls under the drop area stay visible.
void ComboBox::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  const RECT& client = scope.client();
  bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  // The field is kComboHeight tall unless the window is shorter. BF_ADJUST then shrinks it to the
  // inside of the sunken border before the fill.
  RECT field{client.left, client.top, client.right, std::min<LONG>(client.bottom, kComboHeight)};
  DrawEdge(dc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  HBRUSH brush = theme::ControlColours(hwnd_, dc, WM_CTLCOLORLISTBOX, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  FillRect(dc, &field, brush);
  // The drop button is kScrollBarSize wide at the right, never reaching past the field's left
  // edge. The selection text gets the space between.
  RECT button{std::max(field.left, field.right - kScrollBarSize), field.top, field.right, field.bottom};
  DrawFrameControl(dc, &button, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (dropped_ ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  PaintSelection(dc, RECT{field.left + 1, field.top + 1, button.left - 1, field.bottom - 1}, enabled);
}

void ComboBox::PaintSelection(HDC dc, const RECT& r, bool enabled) {
  // The field is highlighted only while it has the focus and the list is closed. Ink is grey when
  // disabled, highlight text when highlighted, and otherwise the colour ControlColours left in the
  // dc.
  bool focused = GetFocus() == hwnd_ && !dropped_;
  if (focused) theme::FillSys(dc, r, COLOR_HIGHLIGHT);
  if (Valid(cursel_)) {
    COLORREF ink = !enabled  ? GetSysColor(COLOR_GRAYTEXT)
                   : focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                             : GetTextColor(dc);
    SetTextColor(dc, ink);
    RECT text{r.left + 2, r.top, r.right, r.bottom};
    const std::string& t = items_[cursel_].text;
    DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (focused) DrawFocusRect(dc, &r);
}

// A one-pixel frame surrounds the list. When items outnumber rows, a scroll bar with page size
// rows and position top_ takes the right side and narrows the rows. Rows are drawn from top_ until
// the visible rows or the items run out.
void ComboBox::PaintDroppedList(HDC dc, const RECT& list) {
  int rows = DropRows();
  theme::FrameSys(dc, list, COLOR_WINDOWFRAME);
  RECT inside = theme::Inset(list, 1);
  theme::FillSys(dc, inside, COLOR_WINDOW);
  if (Count() > rows) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, Count() - 1, static_cast<UINT>(rows), top_, top_};
    RECT bar{inside.right - kScrollBarSize, inside.top, inside.right, inside.bottom};
    theme::DrawScrollBar(dc, bar, true, si, true);
    inside.right = bar.left;
  }
  for (int i = 0; i < rows && Valid(top_ + i); ++i) {
    RECT row{inside.left, inside.top + i * kListRowHeight, inside.right,
             inside.top + (i + 1) * kListRowHeight};
    bool hot = top_ + i == hot_;
    if (hot) theme::FillSys(dc, row, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{row.left + 2, row.top, row.right, row.bottom};
    const std::string& t = items_[top_ + i].text;
    DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

// Below the field, or above it when the work area of its monitor ends first.
void ComboBox::OpenList() {
  int width = ClientSize(hwnd_).cx;
  // Two pixels are added for the frame. The list moves above the field only when it overflows the
  // work area below and fits above; otherwise it stays below, even if cut off. With the field
  // bottom at 700, a height of 98 and a work bottom of 768, it moves up by kComboHeight + 98 so
  // that it ends at the field's top.
  int height = DropRows() * kListRowHeight + 2;
  POINT below{0, kComboHeight};
  ClientToScreen(hwnd_, &below);
  RECT field{};
  GetWindowRect(hwnd_, &field);
  const RECT work = ui::MonitorOf(field).work;
  if (below.y + height > work.bottom && below.y - kComboHeight - height >= work.top)
    below.y -= kComboHeight + height;
  // The pop-up is owned by the top-level window. The combo handle stored in GWLP_USERDATA is how
  // ListProc finds the state to draw. SW_SHOWNOACTIVATE keeps activation with the dialog.
  list_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kListClass, "", WS_POPUP, below.x, below.y, width,
                          height, GetAncestor(hwnd_, GA_ROOT), nullptr, nullptr, nullptr);
  if (!list_) return;
  SetWindowLongPtrA(list_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hwnd_));
  ShowWindow(list_, SW_SHOWNOACTIVATE);
}

// What lay under the list shows again: its own windows are repainted.
void ComboBox::CloseList() {
  // list_ is cleared before the pop-up is destroyed, so Redraw and RowAt stop using it. IsWindow
  // covers a pop-up already destroyed along with its owner.
  HWND list = std::exchange(list_, nullptr);
  if (IsWindow(list)) DestroyWindow(list);
}

void ComboBox::ShowDropDown(bool show) {
  if (show == dropped_) return;
  if (show) {
    // CBN_DROPDOWN goes out before DropRows and top_ are computed, so items the parent adds in its
    // handler are counted. top_ puts the selection at the top where the last page stays full: 20
    // items, 8 rows and selection 17 give top_ 12.
    NotifyCommand(hwnd_, CBN_DROPDOWN);
    dropped_ = true;
    hot_ = cursel_;
    top_ = std::clamp(cursel_, 0, std::max(0, Count() - DropRows()));
    OpenList();
    // Holding the capture routes every click, including clicks outside both windows, to
    // OnButtonDown.
    SetCapture(hwnd_);
  } else {
    // dropped_ is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it sends does not call
    // CloseUp again.
    dropped_ = false;
    CloseList();
    if (GetCapture() == hwnd_) ReleaseCapture();
    NotifyCommand(hwnd_, CBN_CLOSEUP);
  }
  Redraw();
}

void ComboBox::CloseUp(bool accept) {
  if (!dropped_) return;
  // Accepting commits hot_, sending CBN_SELCHANGE if it differs, before CBN_SELENDOK. Cancelling
  // leaves cursel_ as it is, including any moves already made by keys while the list was down.
  if (accept && Valid(hot_)) UserSelect(hot_);
  NotifyCommand(hwnd_, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  ShowDropDown(false);
}

void ComboBox::UserSelect(int index) {
  if (!Valid(index) || index == cursel_) return;
  cursel_ = index;
  Redraw();
  NotifyCommand(hwnd_, CBN_SELCHANGE);
}

// With the list closed, any press drops it. With it open, a press on a row accepts that row, and a
// press anywhere else, the field included, cancels.
void ComboBox::OnButtonDown(POINT pt) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  if (!dropped_) return ShowDropDown(true);
  int row = RowAt(pt);
  if (row >= 0) {
    hot_ = row;
    return CloseUp(true);
  }
  CloseUp(false);
}

LRESULT ComboBox::HitTest(LPARAM lp) const {
  POINT pt = PointFromLParam(lp);
  ScreenToClient(hwnd_, &pt);
  // lp is in screen coordinates. While closed, the window's area below the field reports
  // HTTRANSPARENT, so siblings beneath it get the mouse.
  if (!dropped_ && pt.y >= kComboHeight) return HTTRANSPARENT;
  return DefWindowProcA(hwnd_, WM_NCHITTEST, 0, lp);
}

void ComboBox::OnKeyDown(int vk) {
  if (items_.empty()) return;
  // A page keeps one row of overlap and is at least 1. Movement starts from hot_ while dropped and
  // from the selection otherwise; with none, the arrows go to item 0. With 10 items, Page Down
  // from 7 gives 11, which is clamped to 9. While dropped, the highlight and the selection move
  // together.
  int page = std::max(1, DropRows() - 1);
  int from = dropped_ ? hot_ : cursel_;
  int target = -1;
  switch (vk) {
    case VK_UP:
    case VK_LEFT:
      target = from < 0 ? 0 : from - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      target = from < 0 ? 0 : from + 1;
      break;
    case VK_PRIOR:
      target = from - page;
      break;
    case VK_NEXT:
      target = from + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = Count() - 1;
      break;
    case VK_F4:
      // Closing takes the highlighted row, as Enter does.
      return dropped_ ? CloseUp(true) : ShowDropDown(true);
    case VK_RETURN:
      return CloseUp(true);
    case VK_ESCAPE:
      return CloseUp(false);
    default:
      return;
  }
  target = std::clamp(target, 0, Count() - 1);
  if (dropped_) hot_ = target;
  UserSelect(target);
}

LRESULT ComboBox::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  int index = static_cast<int>(static_cast<INT_PTR>(wp));
  bool sorted = (StyleOf(hwnd_) & CBS_SORT) != 0;
  switch (msg) {
    case WM_GETDLGCODE: {
      const MSG* m = reinterpret_cast<const MSG*>(lp);
      // Enter and Escape are claimed only while the list is down, so a closed combo box leaves
      // them to the dialog's default and cancel buttons.
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      if (dropped_ && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_SETFOCUS:
      Redraw();
      NotifyCommand(hwnd_, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing focus cancels an open list.
      CloseUp(false);
      // Only the focused field is drawn highlighted.
      Redraw();
      NotifyCommand(hwnd_, CBN_KILLFOCUS);
      return 0;
    case WM_NCHITTEST:
      return HitTest(lp);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(PointFromLParam(lp));
      return 0;
    case WM_MOUSEMOVE:
      if (dropped_) {
        int row = RowAt(PointFromLParam(lp));
        if (row >= 0 && row != hot_) {
          hot_ = row;
          Redraw();
        }
      }
      return 0;
    case WM_DESTROY:
      CloseList();
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to any other window cancels the list.
      if (dropped_ && reinterpret_cast<HWND>(lp) != hwnd_) CloseUp(false);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wp));
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+Down and Alt+Up drop and close the list as F4 does.
      if (wp == VK_DOWN || wp == VK_UP) {
        OnKeyDown(VK_F4);
        return 0;
      }
      return DefWindowProcA(hwnd_, msg, wp, lp);
    case WM_CHAR: {
      // Control characters are ignored. A printable character searches, after the current item and
      // wrapping round, for a text that starts with it regardless of ASCII case, so typing the
      // same letter again steps through the items that begin with it.
      if (wp < 0x20) return 0;
      const char text[2] = {static_cast<char>(wp), '\0'};
      LRESULT found = Find(dropped_ ? hot_ : cursel_, text, false);
      if (found != CB_ERR) {
        if (dropped_) hot_ = static_cast<int>(found);
        UserSelect(static_cast<int>(found));
      }
      return 0;
    }
    case WM_GETTEXT:
      // For WM_GETTEXT, wp (read into index) is the buffer size given to CopyOut. Without a
      // selection the text is empty.
      return CopyOut(Valid(cursel_) ? items_[cursel_].text : "", reinterpret_cast<char*>(lp), index);
    case WM_GETTEXTLENGTH:
      return Valid(cursel_) ? static_cast<LRESULT>(items_[cursel_].text.size()) : 0;
    case WM_SETTEXT: {
      // Searching from -1 starts at item 0. Only an exact match, case aside, is selected;
      // otherwise the selection stays and CB_ERR is returned.
      LRESULT found = Find(-1, reinterpret_cast<const char*>(lp), true);
      if (found == CB_ERR) return CB_ERR;
      SetCurSel(static_cast<int>(found));
      return TRUE;
    }
    case CB_ADDSTRING:
      return Insert(-1, reinterpret_cast<const char*>(lp), sorted);
    case CB_INSERTSTRING:
      return Insert(index, reinterpret_cast<const char*>(lp), false);
    case CB_DELETESTRING:
      return Delete(index);
    case CB_RESETCONTENT:
      items_.clear();
      cursel_ = hot_ = -1;
      top_ = 0;
      Redraw();
      return CB_OKAY;
    case CB_SETCURSEL:
      return SetCurSel(index);
    case CB_GETCURSEL:
      return cursel_;
    case CB_GETCOUNT:
      return Count();
    // Returns the length without the terminator. An lp of 0 only asks for that length.
    case CB_GETLBTEXT:
      if (!Valid(index)) return CB_ERR;
      if (lp != 0) {
        char* out = reinterpret_cast<char*>(lp);
        items_[index].text.copy(out, items_[index].text.size());
        out[items_[index].text.size()] = '\0';
      }
      return static_cast<LRESULT>(items_[index].text.size());
    case CB_GETLBTEXTLEN:
      return Valid(index) ? static_cast<LRESULT>(items_[index].text.size()) : CB_ERR;
    case CB_SETITEMDATA:
      if (!Valid(index)) return CB_ERR;
      items_[index].data = lp;
      return CB_OKAY;
    case CB_GETITEMDATA:
      return Valid(index) ? items_[index].data : CB_ERR;
    case CB_FINDSTRING:
      return Find(index, reinterpret_cast<const char*>(lp), false);
    case CB_FINDSTRINGEXACT:
      return Find(index, reinterpret_cast<const char*>(lp), true);
    case CB_SELECTSTRING: {
      LRESULT found = Find(index, reinterpret_cast<const char*>(lp), false);
      if (found != CB_ERR) SetCurSel(static_cast<int>(found));
      return found;
    }
    case CB_SHOWDROPDOWN:
      ShowDropDown(wp != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return dropped_;
    case CB_GETITEMHEIGHT:
      // An index of -1 asks for the field's height; any other index gives the row height. Setting
      // heights is accepted but has no effect.
      return index == -1 ? kComboHeight : kListRowHeight;
    case CB_SETITEMHEIGHT:
      return 0;
    case CB_GETTOPINDEX:
      return top_;
    case CB_SETTOPINDEX:
      // Any valid index is stored as it is, without the clamping that ShowDropDown applies.
      if (!Valid(index)) return CB_ERR;
      top_ = index;
      return 0;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT* rc = reinterpret_cast<RECT*>(lp);
      if (rc == nullptr) return FALSE;
      // The rectangle is in screen coordinates and always describes the list below the field, even
      // when OpenList placed it above.
      GetWindowRect(hwnd_, rc);
      rc->top += kComboHeight;
      rc->bottom = rc->top + DropRows() * kListRowHeight + 2;
      return TRUE;
    }
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

// Ensures StateProc routes WM_PAINT to Paint and skips background erasing for combo boxes.
static_assert(PaintsItself<ComboBox>);

// The dropped list's pop-up: drawn by its combo box, never activated (the
// combo box keeps the focus and the capture).
LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      // The pop-up never takes activation, so the focus stays on the combo box.
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Background erasing is skipped because PaintDroppedList fills the whole client area.
      return 1;
    case WM_PAINT: {
      theme::PaintScope scope(hwnd);
      // The owning combo box comes from GWLP_USERDATA. Nothing is drawn if that handle is no
      // longer a window or has no state. The combo box's font is selected so the rows match the
      // field.
      auto combo = reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
      ComboBox* state = IsWindow(combo) ? StateOf<ComboBox>(combo) : nullptr;
      if (!scope.dc() || !state) return 0;
      SelectObject(scope.dc(), theme::ControlFont(combo));
      state->PaintDroppedList(scope.dc(), scope.client());
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

}  // namespace

void RegisterComboBoxClass() {
  RegisterStateClass(WC_COMBOBOXA, StateProc<ComboBox>, CS_DBLCLKS);
  WNDCLASSA list{};
  // CS_SAVEBITS lets the system restore the pixels under the pop-up when it closes.
  list.style = CS_SAVEBITS;
  list.lpfnWndProc = ListProc;
  list.lpszClassName = kListClass;
  RegisterClassA(&list);
}

}  // namespace controls
