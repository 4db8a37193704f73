// SysTabControl32: tabs from (2, 2), each kTabHeight high and
// 12 + kTabCharWidth pixels per byte of its text wide, in one row, or with
// TCS_MULTILINE in as many rows as the control's width needs (a tab that
// does not fit starts the next row below). A click on another tab sends
// TCN_SELCHANGING (a non-zero answer keeps the tab), selects it and sends
// TCN_SELCHANGE; TCM_SETCURSEL sends nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// Keeps the tab items and the selection of a tab control and draws them above their page panel.
// Layout is never stored. ItemRectIn recomputes a tab's place by walking the items from the first,
// and ItemRect, HitTest, RowsIn, AdjustRect and Paint all build on it, so a change to items_ or to
// the control's width moves the tabs at the next query. cursel_ is the selected tab and focus_ the
// focused one; inserts shift cursel_ and deletes remap both so they keep naming the same item.
// Clicks and arrow keys go through UserSelect, where the parent can refuse the change.
struct TabItem {
  std::string text;
  // -1 until TCIF_IMAGE sets it.
  int image = -1;
  LPARAM param = 0;
  // TCIS_* bits; Store changes only those named in dwStateMask.
  DWORD state = 0;
};

class TabControl {
 public:
  explicit TabControl(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  int TabWidth(int index) const;
  bool Multiline() const { return (StyleOf(hwnd_) & TCS_MULTILINE) != 0; }
  // The tab's place when the row may be width pixels wide (0: no limit).
  RECT ItemRectIn(int index, int width) const;
  RECT ItemRect(int index) const;
  int RowsIn(int width) const;
  int RowLimit() const;
  int HitTest(POINT pt) const;
  void Store(TabItem& item, const TCITEMA& in) const;
  LRESULT Insert(int index, const TCITEMA* in);
  LRESULT Delete(int index);
  LRESULT GetItem(int index, TCITEMA* out) const;
  void AdjustRect(bool larger, RECT* rc) const;
  void UserSelect(int index);
  void PaintTab(HDC dc, int index);

  HWND hwnd_;
  std::vector<TabItem> items_;
  // -1 while there are no tabs; the first insert selects tab 0.
  int cursel_ = -1;
  // -1 means no separate focus, and TCM_GETCURFOCUS then reports cursel_.
  int focus_ = -1;
};

int TabControl::TabWidth(int index) const {
  // Width follows the byte count, not measured text: a 5-byte label is 12 + 5 * kTabCharWidth
  // wide.
  return 12 + kTabCharWidth * static_cast<int>(items_[static_cast<size_t>(index)].text.size());
}

RECT TabControl::ItemRectIn(int index, int width) const {
  int x = 2, row = 0;
  // The loop ends only on reaching index, so callers must pass a valid index.
  for (int i = 0;; ++i) {
    const int w = TabWidth(i);
    // A tab wraps only when a limit is given, it is not first in its row (x > 2), and its right
    // edge would pass width - 2. With width 100 and 40-pixel tabs, tab 0 spans 2..42, tab 1 spans
    // 42..82, and tab 2 (82 + 40 > 98) starts row 1 at x 2. A tab wider than the row still sits
    // alone on its own row.
    if (width > 0 && x > 2 && x + w > width - 2) {
      x = 2;
      ++row;
    }
    if (i == index) return RECT{x, 2 + row * kTabHeight, x + w, 2 + (row + 1) * kTabHeight};
    x += w;
  }
}

// The client width when the tabs wrap, else no limit.
int TabControl::RowLimit() const {
  if (!Multiline()) return 0;
  RECT client{};
  GetClientRect(hwnd_, &client);
  return client.right - client.left;
}

RECT TabControl::ItemRect(int index) const { return ItemRectIn(index, RowLimit()); }

int TabControl::RowsIn(int width) const {
  // Single-line and empty controls count as one row, so the panel always leaves room for one.
  if (!Multiline() || Count() == 0) return 1;
  RECT last = ItemRectIn(Count() - 1, width);
  // The last tab's bottom is 2 + rows * kTabHeight, so the row count is read back from it.
  return (last.bottom - 2) / kTabHeight;
}

// The page panel is a raised box under the tabs; the chosen tab stands two
// pixels larger and opens into the panel.
void TabControl::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  const RECT& client = scope.client();
  theme::FillSys(dc, client, COLOR_BTNFACE);
  // The panel starts just below the last tab row, for the current width.
  RECT panel{client.left, 2 + RowsIn(RowLimit()) * kTabHeight, client.right, client.bottom};
  DrawEdge(dc, &panel, EDGE_RAISED, BF_RECT | BF_SOFT);
  for (int i = 0; i < Count(); ++i)
    if (i != cursel_) PaintTab(dc, i);
  // The selected tab is drawn last so its enlarged box covers its neighbours' edges.
  if (Valid(cursel_)) PaintTab(dc, cursel_);
}

void TabControl::PaintTab(HDC dc, int index) {
  RECT r = ItemRect(index);
  bool chosen = index == cursel_;
  if (chosen) {
    // Grows the chosen tab by 2 pixels left, right and up and by 1 down, over the panel's top
    // edge.
    r = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 1};
    theme::FillSys(dc, r, COLOR_BTNFACE);
  }
  // Hand-drawn bevel: highlight on the left and top with cut corners, shadow and dark shadow on
  // the right, and the bottom left open toward the panel.
  theme::FillSys(dc, {r.left, r.top + 2, r.left + 1, r.bottom}, COLOR_3DHIGHLIGHT);
  SetPixelV(dc, r.left + 1, r.top + 1, GetSysColor(COLOR_3DHIGHLIGHT));
  theme::FillSys(dc, {r.left + 2, r.top, r.right - 2, r.top + 1}, COLOR_3DHIGHLIGHT);
  theme::FillSys(dc, {r.right - 2, r.top + 1, r.right - 1, r.bottom}, COLOR_3DSHADOW);
  theme::FillSys(dc, {r.right - 1, r.top + 2, r.right, r.bottom}, COLOR_3DDKSHADOW);
  SetPixelV(dc, r.right - 2, r.top + 1, GetSysColor(COLOR_3DDKSHADOW));
  RECT text{r.left + 2, r.top + 1, r.right - 2, r.bottom - (chosen ? 1 : 0)};
  const std::string& t = items_[static_cast<size_t>(index)].text;
  theme::DrawLabel(dc, t, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(hwnd_) != FALSE,
                   GetSysColor(COLOR_BTNTEXT));
  // A focus rectangle is drawn only on the selected tab and only while the control holds keyboard
  // focus.
  if (chosen && GetFocus() == hwnd_) {
    RECT focus = theme::Inset(text, 1);
    DrawFocusRect(dc, &focus);
  }
}

int TabControl::HitTest(POINT pt) const {
  for (int i = 0; i < Count(); ++i) {
    // Tests against the current layout, so on a multiline control it follows the control's width;
    // the first tab holding the point wins.
    RECT rc = ItemRect(i);
    if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) return i;
  }
  return -1;
}

void TabControl::Store(TabItem& item, const TCITEMA& in) const {
  // A null pszText leaves the text unchanged even when TCIF_TEXT is set.
  if ((in.mask & TCIF_TEXT) && in.pszText) item.text = in.pszText;
  if (in.mask & TCIF_IMAGE) item.image = in.iImage;
  if (in.mask & TCIF_PARAM) item.param = in.lParam;
  if (in.mask & TCIF_STATE) item.state = (item.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

LRESULT TabControl::Insert(int index, const TCITEMA* in) {
  if (in == nullptr || index < 0) return -1;
  // An index past the end appends.
  index = std::min(index, Count());
  TabItem item;
  Store(item, *in);
  items_.insert(items_.begin() + index, item);
  // The first tab inserted becomes selected; an insert at or before the selection moves cursel_ up
  // one so it keeps naming the same tab. focus_ is not shifted here.
  if (cursel_ < 0) {
    cursel_ = 0;
  } else if (cursel_ >= index) {
    ++cursel_;
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  return index;
}

LRESULT TabControl::Delete(int index) {
  if (!Valid(index)) return FALSE;
  items_.erase(items_.begin() + index);
  // Both indexes are remapped by IndexAfterErase for the removed slot.
  cursel_ = IndexAfterErase(cursel_, index);
  focus_ = IndexAfterErase(focus_, index);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT TabControl::GetItem(int index, TCITEMA* out) const {
  if (!Valid(index) || out == nullptr) return FALSE;
  const TabItem& item = items_[static_cast<size_t>(index)];
  if ((out->mask & TCIF_TEXT) && out->pszText) CopyOut(item.text, out->pszText, out->cchTextMax);
  if (out->mask & TCIF_IMAGE) out->iImage = item.image;
  if (out->mask & TCIF_PARAM) out->lParam = item.param;
  if (out->mask & TCIF_STATE) out->dwState = item.state & out->dwStateMask;
  return TRUE;
}

// The display area: below the tab rows, inside a 4-pixel frame. The rows
// are those of the control's width (the window rectangle's width when
// growing a display area to it).
void TabControl::AdjustRect(bool larger, RECT* rc) const {
  constexpr int kSide = 4;
  // When growing, the display width plus the two 4-pixel sides gives the control width whose rows
  // decide the top; when shrinking, the rectangle is already the control.
  const int width = larger ? rc->right - rc->left + 2 * kSide : rc->right - rc->left;
  // Top margin: 2 above the tabs, then the rows, then 2 more. Single-line controls pass no limit,
  // so RowsIn gives 1.
  const int kTop = 2 + RowsIn(Multiline() ? width : 0) * kTabHeight + 2;
  // sign turns the same margins inward when shrinking and outward when growing. If kTabHeight were
  // 20, one row would shrink a 200x100 window rectangle to left 4, top 24, right 196, bottom 96.
  int sign = larger ? -1 : 1;
  rc->left += sign * kSide;
  rc->right -= sign * kSide;
  rc->top += sign * kTop;
  rc->bottom -= sign * kSide;
}

void TabControl::UserSelect(int index) {
  // Indexes off either end (a click off the tabs, an arrow past the first or last) and the current
  // tab do nothing and send no notification.
  if (!Valid(index) || index == cursel_) return;
  NMHDR nm{};
  // The same NMHDR is reused for TCN_SELCHANGE, which is sent only after the state has changed.
  if (NotifyParent(hwnd_, &nm, TCN_SELCHANGING) != 0) return;
  cursel_ = focus_ = index;
  InvalidateRect(hwnd_, nullptr, TRUE);
  NotifyParent(hwnd_, &nm, TCN_SELCHANGE);
}

LRESULT TabControl::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // wParam is read as a signed index, so -1 and other negatives fail the range checks.
  int index = static_cast<int>(static_cast<INT_PTR>(wp));
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
      int hit = HitTest(PointFromLParam(lp));
      // Focus is taken only for clicks on a tab, and never with TCS_FOCUSNEVER.
      if (hit >= 0 && !(StyleOf(hwnd_) & TCS_FOCUSNEVER) && GetFocus() != hwnd_) SetFocus(hwnd_);
      UserSelect(hit);
      return 0;
    }
    case WM_KEYDOWN:
      // Arrows step by index, not by row.
      if (wp == VK_LEFT) UserSelect(cursel_ - 1);
      if (wp == VK_RIGHT) UserSelect(cursel_ + 1);
      return 0;
    case TCM_GETITEMCOUNT:
      return Count();
    case TCM_INSERTITEMA:
      return Insert(index, reinterpret_cast<const TCITEMA*>(lp));
    case TCM_DELETEITEM:
      return Delete(index);
    case TCM_DELETEALLITEMS:
      items_.clear();
      // Both indexes reset to -1, so the next insert selects tab 0 again.
      cursel_ = focus_ = -1;
      return TRUE;
    case TCM_GETITEMA:
      return GetItem(index, reinterpret_cast<TCITEMA*>(lp));
    case TCM_SETITEMA:
      if (!Valid(index) || lp == 0) return FALSE;
      Store(items_[static_cast<size_t>(index)], *reinterpret_cast<const TCITEMA*>(lp));
      return TRUE;
    case TCM_GETITEMRECT:
      if (!Valid(index) || lp == 0) return FALSE;
      *reinterpret_cast<RECT*>(lp) = ItemRect(index);
      return TRUE;
    case TCM_GETCURSEL:
      return cursel_;
    case TCM_SETCURSEL: {
      if (!Valid(index)) return -1;
      int old = cursel_;
      cursel_ = focus_ = index;
      InvalidateRect(hwnd_, nullptr, TRUE);
      // Returns the previous selection, -1 if none; focus moves with the selection.
      return old;
    }
    case TCM_GETCURFOCUS:
      return focus_ < 0 ? cursel_ : focus_;
    case TCM_SETCURFOCUS:
      if (Valid(index)) focus_ = index;
      return 0;
    case TCM_HITTEST: {
      TCHITTESTINFO* hit = reinterpret_cast<TCHITTESTINFO*>(lp);
      if (hit == nullptr) return -1;
      int i = HitTest(hit->pt);
      hit->flags = i < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
      return i;
    }
    case TCM_ADJUSTRECT:
      // Non-zero wParam grows a display rectangle to a window rectangle; zero shrinks a window
      // rectangle to its display area.
      if (lp) AdjustRect(wp != 0, reinterpret_cast<RECT*>(lp));
      return 0;
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<TabControl>);

}  // namespace

void RegisterTabClass() { RegisterStateClass(WC_TABCONTROLA, StateProc<TabControl>, CS_DBLCLKS); }

}  // namespace controls
