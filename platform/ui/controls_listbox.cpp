// LISTBOX: single, multiple and extended selection over text rows of a
// fixed 12-pixel height, starting 2 pixels below the window's top edge.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// selected is read only in multiple-selection styles; single selection lives in ListBox::cursel_.
struct ListItem {
  std::string text;
  LPARAM data = 0;
  bool selected = false;
};

// Two selection models chosen by style: one index in cursel_, or a flag on each item. Most
// handlers branch on Multiple() and, for ranges and drags, on Extended().
class ListBox {
 public:
  explicit ListBox(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  bool Multiple() const { return (StyleOf(hwnd_) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0; }
  bool Extended() const { return (StyleOf(hwnd_) & LBS_EXTENDEDSEL) != 0; }
  int VisibleRows() const;
  int ItemAtY(int y) const;
  void SetTop(int top);
  void EnsureVisible(int index);
  void UpdateScrollBar();
  void Invalidate();
  void PaintRow(HDC dc, int index, const RECT& row, bool enabled);
  void NotifySelChange();

  // Contents.
  int InsertAt(int pos, const char* text);
  LRESULT AddString(const char* text);
  LRESULT InsertString(int index, const char* text);
  LRESULT DeleteString(int index);
  void Reset();

  // Selection.
  std::vector<bool> Selection() const;
  void SelectOnly(int index);
  void SelectRange(int from, int to, bool on);
  LRESULT SetCurSel(int index);
  LRESULT SetSel(bool on, int index);
  LRESULT GetSelItems(int max, int* out) const;
  LRESULT ItemFromPoint(LPARAM lp) const;
  LRESULT GetItemRect(int index, RECT* rect) const;
  LRESULT FindString(int start, const char* text, bool exact) const {
    return FindItemText(items_, start, text, exact);
  }

  // User input.
  void OnButtonDown(WPARAM keys, POINT pt, bool doubleClick);
  void OnMouseMove(POINT pt);
  void ApplyClick(int index, bool shift, bool ctrl);
  void OnKeyDown(int vk);
  void MoveCaretTo(int index, bool shift, bool ctrl);
  void OnChar(unsigned char c);
  void OnVScroll(int code, int pos);

  HWND hwnd_;
  std::vector<ListItem> items_;
  // -1 when nothing is selected; ignored in multiple-selection styles.
  int cursel_ = -1;  // single selection
  // Focus row, drawn with a focus rectangle; it stays 0 on an empty list.
  int caret_ = 0;
  // Fixed end for shift ranges in extended selection, or -1 when unset.
  int anchor_ = -1;
  // First visible row, kept by SetTop between 0 and Count minus VisibleRows.
  int top_ = 0;
  // False between WM_SETREDRAW off and on; while false, no invalidation and no scroll-bar redraw
  // happen.
  bool redraw_ = true;
  // Set from a button press until release or capture loss; mouse moves change the selection only
  // in that time.
  bool tracking_ = false;
};

int ListBox::VisibleRows() const {
  int height = ClientSize(hwnd_).cy - ListRowsTop(hwnd_);
  return std::max(1, height / kListRowHeight);
}

// Points above the rows map to the top visible row; points below the last item give -1.
int ListBox::ItemAtY(int y) const {
  int offset = y - ListRowsTop(hwnd_);
  int row = top_ + (offset < 0 ? 0 : offset / kListRowHeight);
  return Valid(row) ? row : -1;
}

void ListBox::SetTop(int top) {
  // Keeps the last page full: 20 items with 8 visible rows allow tops 0 to 12.
  int highest = std::max(0, Count() - VisibleRows());
  top_ = std::clamp(top, 0, highest);
  UpdateScrollBar();
  Invalidate();
}

// Scrolls the least amount that brings the row into view, and does nothing when it is already
// visible.
void ListBox::EnsureVisible(int index) {
  if (!Valid(index)) return;
  if (index < top_) {
    SetTop(index);
  } else if (index >= top_ + VisibleRows()) {
    SetTop(index - VisibleRows() + 1);
  }
}

void ListBox::UpdateScrollBar() {
  if ((StyleOf(hwnd_) & WS_VSCROLL) == 0) return;
  // A range of 0 to Count-1 with a page of VisibleRows makes the highest thumb position Count
  // minus the page, matching SetTop; 20 items and 8 rows give 12.
  SCROLLINFO si{sizeof(SCROLLINFO),
                SIF_RANGE | SIF_PAGE | SIF_POS,
                0,
                std::max(0, Count() - 1),
                static_cast<UINT>(VisibleRows()),
                top_,
                0};
  SetScrollInfo(hwnd_, SB_VERT, &si, redraw_);
}

void ListBox::Invalidate() {
  if (redraw_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListBox::Paint() {
  theme::PaintScope scope(hwnd_);
  // After BeginPaint, whose frame painting would cover the bar.
  theme::PaintWindowScrollBars(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  const RECT& client = scope.client();
  bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  HBRUSH brush = theme::ControlColours(hwnd_, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW);
  FillRect(dc, &client, brush);
  COLORREF ink = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  int y = ListRowsTop(hwnd_);
  for (int i = top_; i < Count() && y < client.bottom; ++i, y += kListRowHeight) {
    SetTextColor(dc, ink);
    PaintRow(dc, i, RECT{client.left, y, client.right, y + kListRowHeight}, enabled);
  }
  // The focus rectangle is drawn only while focused and only when the caret row is not above the
  // view.
  if (GetFocus() == hwnd_ && Valid(caret_) && caret_ >= top_) {
    int top = ListRowsTop(hwnd_) + (caret_ - top_) * kListRowHeight;
    RECT focus{client.left, top, client.right, top + kListRowHeight};
    DrawFocusRect(dc, &focus);
  }
}

void ListBox::PaintRow(HDC dc, int index, const RECT& row, bool enabled) {
  // Single mode reads cursel_, multiple mode the item's own flag.
  bool selected = Multiple() ? items_[index].selected : index == cursel_;
  if (selected) {
    theme::FillSys(dc, row, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // Text is inset 2 pixels from the left and 1 from the right; DT_NOPREFIX shows ampersands as
  // written.
  RECT text{row.left + 2, row.top, row.right - 1, row.bottom};
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT;
  if (StyleOf(hwnd_) & LBS_USETABSTOPS) format |= DT_EXPANDTABS;
  const std::string& s = items_[index].text;
  (void)enabled;
  DrawTextA(dc, s.c_str(), static_cast<int>(s.size()), &text, format);
}

void ListBox::NotifySelChange() {
  if (StyleOf(hwnd_) & LBS_NOTIFY) NotifyCommand(hwnd_, LBN_SELCHANGE);
}

// Shifts cursel_, caret_ and anchor_ at or after pos down by one, leaving -1 untouched. On an
// empty list the caret stays 0, so it points at the new first item.
int ListBox::InsertAt(int pos, const char* text) {
  bool wasEmpty = items_.empty();
  items_.insert(items_.begin() + pos, ListItem{text ? text : "", 0, false});
  if (cursel_ >= pos) ++cursel_;
  if (!wasEmpty && caret_ >= pos) ++caret_;
  if (anchor_ >= pos) ++anchor_;
  UpdateScrollBar();
  Invalidate();
  return pos;
}

LRESULT ListBox::AddString(const char* text) {
  int pos = Count();
  // With LBS_SORT the position comes from SortedPosition; a null string is appended and stored as
  // empty text.
  if ((StyleOf(hwnd_) & LBS_SORT) && text != nullptr) pos = SortedPosition(items_, text);
  return InsertAt(pos, text);
}

LRESULT ListBox::InsertString(int index, const char* text) {
  // -1 appends; Count itself is a valid position, and anything past it gives LB_ERR.
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return LB_ERR;
  return InsertAt(index, text);
}

LRESULT ListBox::DeleteString(int index) {
  if (!Valid(index)) return LB_ERR;
  items_.erase(items_.begin() + index);
  // Erasing the selected item or the anchor sets it to -1. The caret moves down with later items
  // and stays within the remaining rows, or at 0 when the list is empty.
  cursel_ = IndexAfterErase(cursel_, index);
  if (caret_ > index) --caret_;
  caret_ = std::clamp(caret_, 0, std::max(0, Count() - 1));
  anchor_ = IndexAfterErase(anchor_, index);
  // Reclamps the top now that the list is shorter; the return value is the remaining count.
  SetTop(top_);
  return Count();
}

void ListBox::Reset() {
  items_.clear();
  cursel_ = -1;
  caret_ = 0;
  anchor_ = -1;
  top_ = 0;
  UpdateScrollBar();
  Invalidate();
}

// Snapshot of what is drawn as selected in either model; input handlers compare one before and
// after to decide on LBN_SELCHANGE.
std::vector<bool> ListBox::Selection() const {
  std::vector<bool> flags(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    flags[i] = Multiple() ? items_[i].selected : static_cast<int>(i) == cursel_;
  }
  return flags;
}

// An index of -1 clears every item.
void ListBox::SelectOnly(int index) {
  for (size_t i = 0; i < items_.size(); ++i) items_[i].selected = static_cast<int>(i) == index;
}

// Ends may come in either order and are clipped to existing items.
void ListBox::SelectRange(int from, int to, bool on) {
  if (from > to) std::swap(from, to);
  for (int i = std::max(from, 0); i <= to && i < Count(); ++i) items_[i].selected = on;
}

LRESULT ListBox::SetCurSel(int index) {
  if (Multiple()) return LB_ERR;
  // -1 clears the selection but still returns LB_ERR.
  if (index == -1) {
    cursel_ = -1;
    Invalidate();
    return LB_ERR;
  }
  if (!Valid(index)) return LB_ERR;
  cursel_ = caret_ = index;
  EnsureVisible(index);
  Invalidate();
  return index;
}

LRESULT ListBox::SetSel(bool on, int index) {
  if (!Multiple()) return LB_ERR;
  // -1 sets or clears every item.
  if (index == -1) {
    SelectRange(0, Count() - 1, on);
  } else if (Valid(index)) {
    items_[index].selected = on;
  } else {
    return LB_ERR;
  }
  Invalidate();
  return 0;
}

LRESULT ListBox::GetSelItems(int max, int* out) const {
  if (!Multiple()) return LB_ERR;
  int n = 0;
  // Writes up to max indices in ascending order and returns how many were written.
  for (int i = 0; i < Count() && n < max; ++i) {
    if (items_[i].selected) out[n++] = i;
  }
  return n;
}

LRESULT ListBox::ItemFromPoint(LPARAM lp) const {
  POINT pt = PointFromLParam(lp);
  SIZE size = ClientSize(hwnd_);
  // Empty list: item 0 with the outside flag in the high word.
  if (items_.empty()) return MAKELONG(0, 1);
  int offset = pt.y - ListRowsTop(hwnd_);
  // Rows above the list become -1 and count as outside, then clamp to the nearest item for the low
  // word.
  int row = top_ + (offset < 0 ? -1 : offset / kListRowHeight);
  bool outside = pt.x < 0 || pt.x >= size.cx || pt.y < 0 || pt.y >= size.cy || row < 0 || row >= Count();
  row = std::clamp(row, 0, Count() - 1);
  return MAKELONG(static_cast<DWORD>(row), outside ? 1 : 0);
}

LRESULT ListBox::GetItemRect(int index, RECT* rect) const {
  // Index 0 is accepted on an empty list. Rows out of view still get a rectangle, above or below
  // the client, and the return value says whether the row is visible.
  if (rect == nullptr || (!Valid(index) && !(index == 0 && items_.empty()))) return LB_ERR;
  int y = ListRowsTop(hwnd_) + (index - top_) * kListRowHeight;
  *rect = RECT{0, y, ClientSize(hwnd_).cx, y + kListRowHeight};
  return index >= top_ && index < top_ + VisibleRows() ? 1 : 0;
}

void ListBox::ApplyClick(int index, bool shift, bool ctrl) {
  if (!Multiple()) {
    cursel_ = caret_ = index;
    return;
  }
  // LBS_MULTIPLESEL: each click toggles its row.
  if (!Extended()) {
    items_[index].selected = !items_[index].selected;
    caret_ = anchor_ = index;
    return;
  }
  int anchor = Valid(anchor_) ? anchor_ : index;
  // Extended, Shift+Ctrl: gives the range from the anchor to the click the anchor's own state,
  // leaving other rows alone.
  if (shift && ctrl) {
    SelectRange(anchor, index, items_[anchor].selected);
    caret_ = index;
  } else if (shift) {
    SelectOnly(-1);
    SelectRange(anchor, index, true);
    anchor_ = anchor;
    caret_ = index;
  } else if (ctrl) {
    // Ctrl alone toggles the row and makes it the new anchor.
    items_[index].selected = !items_[index].selected;
    caret_ = anchor_ = index;
  } else {
    // A plain click selects only this row.
    SelectOnly(index);
    caret_ = anchor_ = index;
  }
}

void ListBox::OnButtonDown(WPARAM keys, POINT pt, bool doubleClick) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  int index = ItemAtY(pt.y);
  // Clicks below the last item do nothing, not even capture.
  if (index < 0) return;
  std::vector<bool> before = Selection();
  int caretBefore = caret_;
  ApplyClick(index, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
  SetCapture(hwnd_);
  tracking_ = true;
  EnsureVisible(index);
  Invalidate();
  // Notifies only on a real change of selection or caret; a double-click still sends LBN_DBLCLK
  // when nothing changed.
  if (Selection() != before || caret_ != caretBefore) NotifySelChange();
  if (doubleClick && (StyleOf(hwnd_) & LBS_NOTIFY)) NotifyCommand(hwnd_, LBN_DBLCLK);
}

void ListBox::OnMouseMove(POINT pt) {
  if (!tracking_ || items_.empty()) return;
  int offset = pt.y - ListRowsTop(hwnd_);
  // Clamped, so dragging above or below the list picks the first or last row, and EnsureVisible
  // scrolls toward it.
  int row = std::clamp(top_ + (offset < 0 ? -1 : offset / kListRowHeight), 0, Count() - 1);
  // Dragging does nothing in LBS_MULTIPLESEL lists.
  if (Multiple() && !Extended()) return;
  std::vector<bool> before = Selection();
  int caretBefore = caret_;
  if (!Multiple()) {
    cursel_ = caret_ = row;
  } else if (!KeyHeld(VK_CONTROL)) {
    ApplyClick(row, true, false);
  }
  EnsureVisible(row);
  if (Selection() != before || caret_ != caretBefore) {
    Invalidate();
    NotifySelChange();
  }
}

void ListBox::MoveCaretTo(int index, bool shift, bool ctrl) {
  index = std::clamp(index, 0, Count() - 1);
  std::vector<bool> before = Selection();
  int caretBefore = caret_;
  if (!Multiple()) {
    cursel_ = caret_ = index;
  } else if (!Extended() || (ctrl && !shift)) {
    caret_ = index;
  } else {
    // Otherwise Shift extends from the anchor, and a plain move selects only the new row.
    ApplyClick(index, shift, false);
  }
  EnsureVisible(index);
  Invalidate();
  bool selectionChanged = Selection() != before;
  // Multiple lists notify on selection changes only; single lists also notify when the caret
  // moved.
  if (selectionChanged || (!Multiple() && caret_ != caretBefore)) NotifySelChange();
}

void ListBox::OnKeyDown(int vk) {
  if (items_.empty()) return;
  // One row less than the view, so a page move keeps one row in sight; never below 1.
  int page = std::max(1, VisibleRows() - 1);
  // Single lists move from the selection, or from the caret when nothing is selected.
  int from = Multiple() ? caret_ : (cursel_ < 0 ? caret_ : cursel_);
  bool shift = KeyHeld(VK_SHIFT);
  bool ctrl = KeyHeld(VK_CONTROL);
  switch (vk) {
    case VK_UP:
      // With nothing selected in a single list, both up and down select row 0.
      return MoveCaretTo(cursel_ < 0 && !Multiple() ? 0 : from - 1, shift, ctrl);
    case VK_DOWN:
      return MoveCaretTo(cursel_ < 0 && !Multiple() ? 0 : from + 1, shift, ctrl);
    case VK_PRIOR:
      return MoveCaretTo(from - page, shift, ctrl);
    case VK_NEXT:
      return MoveCaretTo(from + page, shift, ctrl);
    case VK_HOME:
      return MoveCaretTo(0, shift, ctrl);
    case VK_END:
      return MoveCaretTo(Count() - 1, shift, ctrl);
    case VK_SPACE:
      if (Multiple()) {
        std::vector<bool> before = Selection();
        // Space toggles the caret row in LBS_MULTIPLESEL lists and with Ctrl in extended ones;
        // plain Space in an extended list selects only that row.
        ApplyClick(std::clamp(caret_, 0, Count() - 1), false, ctrl || !Extended());
        Invalidate();
        if (Selection() != before) NotifySelChange();
      }
      return;
    default:
      return;
  }
}

void ListBox::OnChar(unsigned char c) {
  if (c < 0x20 || items_.empty()) return;
  const char text[2] = {static_cast<char>(c), '\0'};
  // First-character search with FindItemText. It starts from the caret in multiple lists and from
  // the selection in single ones.
  LRESULT found = FindString(Multiple() ? caret_ : cursel_, text, false);
  if (found != LB_ERR) MoveCaretTo(static_cast<int>(found), false, false);
}

void ListBox::OnVScroll(int code, int pos) {
  int page = VisibleRows();
  switch (code) {
    case SB_LINEUP:
      return SetTop(top_ - 1);
    case SB_LINEDOWN:
      return SetTop(top_ + 1);
    case SB_PAGEUP:
      return SetTop(top_ - page);
    case SB_PAGEDOWN:
      return SetTop(top_ + page);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return SetTop(pos);
    case SB_TOP:
      return SetTop(0);
    case SB_BOTTOM:
      // SetTop clamps Count down to the last full page.
      return SetTop(Count());
    default:
      return;
  }
}

LRESULT ListBox::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // Signed, so -1 passed in wp arrives as -1.
  int index = static_cast<int>(static_cast<INT_PTR>(wp));
  switch (msg) {
    case WM_CREATE:
      UpdateScrollBar();
      return 0;
    case WM_SETREDRAW:
      // Turning redraw on repaints at once; turning it off is silent.
      redraw_ = wp != 0;
      Invalidate();
      return 0;
    case WM_SIZE:
      SetTop(top_);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      NotifyCommand(hwnd_, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyCommand(hwnd_, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(wp, PointFromLParam(lp), false);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnButtonDown(wp, PointFromLParam(lp), true);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(PointFromLParam(lp));
      return 0;
    case WM_LBUTTONUP:
      if (tracking_) ReleaseCapture();
      tracking_ = false;
      return 0;
    case WM_CAPTURECHANGED:
      tracking_ = false;
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wp));
      return 0;
    case WM_CHAR:
      OnChar(static_cast<unsigned char>(wp));
      return 0;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wp), static_cast<short>(HIWORD(wp)));
      return 0;
    case WM_MOUSEWHEEL:
      // Three rows per wheel notch, scrolling up for a positive delta.
      SetTop(top_ - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3);
      return 0;
    case LB_ADDSTRING:
      return AddString(reinterpret_cast<const char*>(lp));
    case LB_INSERTSTRING:
      return InsertString(index, reinterpret_cast<const char*>(lp));
    case LB_DELETESTRING:
      return DeleteString(index);
    case LB_RESETCONTENT:
      Reset();
      return 0;
    case LB_GETCOUNT:
      return Count();
    case LB_SETCURSEL:
      return SetCurSel(index);
    case LB_GETCURSEL:
      if (!Multiple()) return cursel_;
      // Multiple lists report the caret as the current item.
      return items_.empty() ? LB_ERR : caret_;
    case LB_SETSEL:
      return SetSel(wp != 0, static_cast<int>(lp));
    case LB_GETSEL:
      if (!Valid(index)) return LB_ERR;
      return Multiple() ? (items_[index].selected ? 1 : 0) : (index == cursel_ ? 1 : 0);
    case LB_GETSELCOUNT:
      if (!Multiple()) return LB_ERR;
      return std::count_if(items_.begin(), items_.end(), [](const ListItem& i) { return i.selected; });
    case LB_GETSELITEMS:
      return GetSelItems(index, reinterpret_cast<int*>(lp));
    case LB_SELITEMRANGE:
      if (!Multiple()) return LB_ERR;
      // The range is in the low and high words of lp; wp selects or clears it.
      SelectRange(LOWORD(lp), HIWORD(lp), wp != 0);
      Invalidate();
      return 0;
    case LB_SELITEMRANGEEX:
      if (!Multiple()) return LB_ERR;
      // Selects when the first index is not past the last, and clears the range when the order is
      // reversed.
      SelectRange(index, static_cast<int>(lp), index <= static_cast<int>(lp));
      Invalidate();
      return 0;
    case LB_SETCARETINDEX:
      if (!Valid(index)) return LB_ERR;
      caret_ = index;
      EnsureVisible(index);
      Invalidate();
      return 0;
    case LB_GETCARETINDEX:
      return Multiple() || cursel_ < 0 ? caret_ : cursel_;
    case LB_SETANCHORINDEX:
      // -1 unsets the anchor.
      if (index < -1 || index >= Count()) return LB_ERR;
      anchor_ = index;
      return 0;
    case LB_GETANCHORINDEX:
      return anchor_;
    case LB_SETTOPINDEX:
      if (index < 0 || (index >= Count() && index != 0)) return LB_ERR;
      SetTop(index);
      return 0;
    case LB_GETTOPINDEX:
      return top_;
    case LB_GETTEXT:
      if (!Valid(index)) return LB_ERR;
      // Copies the whole text plus a terminator; the return value is the length without the
      // terminator.
      if (lp != 0) {
        char* out = reinterpret_cast<char*>(lp);
        items_[index].text.copy(out, items_[index].text.size());
        out[items_[index].text.size()] = '\0';
      }
      return static_cast<LRESULT>(items_[index].text.size());
    case LB_GETTEXTLEN:
      return Valid(index) ? static_cast<LRESULT>(items_[index].text.size()) : LB_ERR;
    case LB_SETITEMDATA:
      // -1 sets the data of every item.
      if (index == -1) {
        for (ListItem& item : items_) item.data = lp;
        return 0;
      }
      if (!Valid(index)) return LB_ERR;
      items_[index].data = lp;
      return 0;
    case LB_GETITEMDATA:
      return Valid(index) ? items_[index].data : LB_ERR;
    case LB_GETITEMRECT:
      return GetItemRect(index, reinterpret_cast<RECT*>(lp));
    case LB_ITEMFROMPOINT:
      return ItemFromPoint(lp);
    case LB_FINDSTRING:
      return FindString(index, reinterpret_cast<const char*>(lp), false);
    case LB_FINDSTRINGEXACT:
      return FindString(index, reinterpret_cast<const char*>(lp), true);
    case LB_SELECTSTRING: {
      LRESULT found = FindString(index, reinterpret_cast<const char*>(lp), false);
      if (found == LB_ERR) return LB_ERR;
      // Multiple lists add the match to the selection without clearing other rows, repainting or
      // notifying.
      if (Multiple()) {
        items_[found].selected = true;
      } else {
        SetCurSel(static_cast<int>(found));
      }
      return found;
    }
    // Rows keep the fixed kListRowHeight, so the height request is ignored.
    case LB_SETITEMHEIGHT:
      return 0;
    case LB_GETITEMHEIGHT:
      return kListRowHeight;
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<ListBox>);

}  // namespace

void RegisterListBoxClass() { RegisterStateClass(WC_LISTBOXA, StateProc<ListBox>, CS_DBLCLKS); }

}  // namespace controls
