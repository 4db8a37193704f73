// EDIT: single- and multi-line text with byte offsets, lines broken by CR
// LF, a lone LF or a lone CR (kept as they are; Enter types CR LF), a text
// limit in bytes that never splits a double-byte character, selection,
// caret, typed characters (double-byte characters arrive as two WM_CHAR
// messages, lead byte first) and a process-local clipboard. No undo and no
// word wrap: the view scrolls down and across to keep the caret in sight.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// Lines are 12 pixels apart with a 2-pixel margin; widths are measured in
// the control's font.
constexpr int kLineHeight = 12;
constexpr int kMargin = 2;
// Upper limit stored when EM_LIMITTEXT is given zero; Replace compares against it like any other
// limit.
constexpr size_t kNoLimit = 0x7FFFFFFE;

// Keeps the text as one byte string, and every position as a byte offset into it. A selection is
// the span between anchor_ and caret_, in either order. Line positions are recomputed from the
// text on each query, so any edit to text_ is reflected at once by LineStarts and everything built
// on it.
class Edit {
 public:
  explicit Edit(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  bool Multiline() const { return (StyleOf(hwnd_) & ES_MULTILINE) != 0; }
  bool ReadOnly() const { return (StyleOf(hwnd_) & ES_READONLY) != 0; }
  size_t SelStart() const { return std::min(anchor_, caret_); }
  size_t SelEnd() const { return std::max(anchor_, caret_); }

  // Text positions.
  size_t Snap(size_t pos) const;
  size_t Prev(size_t pos) const;
  size_t Next(size_t pos) const;
  size_t BreakAt(size_t pos) const;
  std::vector<size_t> LineStarts() const;
  int LineOf(size_t pos) const;
  size_t LineStart(int line) const;
  size_t LineEnd(int line) const;
  int LineCount() const { return static_cast<int>(LineStarts().size()); }
  size_t PosFromPoint(POINT pt) const;
  int LineX(int line) const;
  // The text as shown (stars for a password) and its width.
  std::string Shown(size_t from, size_t to) const;
  int ShownWidth(const theme::TextMeasure& m, size_t from, size_t to) const;

  // Changes.
  void Changed();
  bool Replace(std::string insert, bool fromUser);
  void SetText(const char* text);
  void DeleteAround(bool backward);
  void Copy() const;
  void Cut();
  void Paste();
  void Clear();
  void Select(size_t anchor, size_t caret);
  void MoveCaret(size_t pos, bool extend);

  // Input.
  void OnChar(WPARAM wp);
  void InsertTyped(const std::string& s);
  void OnKeyDown(int vk);
  void OnVertical(int lines, bool extend);
  LRESULT DialogCode(const MSG* msg) const;
  void OnSetFocus();
  void OnKillFocus();
  void PlaceCaret();
  // Scrolling: the first visible line and how far the text is shifted left.
  int VisibleLines() const;
  int MaxTop() const { return std::max(0, LineCount() - VisibleLines()); }
  int CaretX() const;
  void ScrollToCaret();
  void ScrollBy(int columns, int lines);
  LRESULT FirstVisible() const;
  void PaintLine(HDC dc, const theme::TextMeasure& m, int line, COLORREF ink, bool showSelection);

  // Messages with arguments.
  LRESULT GetSel(DWORD* start, DWORD* end) const;
  LRESULT SetSel(INT_PTR start, INT_PTR end);
  LRESULT LineIndex(int line) const;
  LRESULT LineLength(INT_PTR index) const;
  LRESULT GetLine(int line, char* buffer) const;

  HWND hwnd_;
  std::string text_;
  // The fixed end of the selection; it equals caret_ when nothing is selected. Snap, Prev, Next
  // and Replace keep both ends on character boundaries.
  size_t anchor_ = 0;
  size_t caret_ = 0;
  // Maximum text size in bytes, checked only by Replace. Typed, pasted and EM_REPLACESEL text is
  // cut to fit, while WM_SETTEXT and WM_CREATE text is stored whole.
  size_t limit_ = static_cast<size_t>(kEditDefaultLimit);
  bool modified_ = false;
  bool focused_ = false;
  bool capturing_ = false;
  // Lead byte of a double-byte character whose trail byte has not arrived yet, or -1. It is
  // cleared on focus loss and in SetText, so a stale lead never pairs with an unrelated byte.
  int pendingLead_ = -1;
  // First line drawn at the top of the client area. It changes only for multi-line edits, since
  // ScrollToCaret and the scroll messages gate on Multiline.
  int top_ = 0;
  // Pixels the text is shifted left; ScrollToCaret and ScrollBy both floor it at 0.
  int xOffset_ = 0;
};

// Moves pos back to the start of the character containing it. It walks whole characters from
// offset 0, because a trail byte cannot be recognised on its own. With a double-byte character at
// offsets 1-2, Snap(2) steps from 0 to 1, sees the next step reach 3, and returns 1. Positions at
// or past the end become the text size.
size_t Edit::Snap(size_t pos) const {
  if (pos >= text_.size()) return text_.size();
  size_t i = 0;
  while (i < pos) {
    size_t next = i + static_cast<size_t>(CharLength(text_, i));
    if (next > pos) return i;
    i = next;
  }
  return pos;
}

// Steps back one character, treating CR LF as a single unit so the caret never lands between them.
size_t Edit::Prev(size_t pos) const {
  if (pos == 0) return 0;
  if (pos >= 2 && text_.compare(pos - 2, 2, "\r\n") == 0) return pos - 2;
  return Snap(pos - 1);
}

// Steps forward one character or one whole line break; at the end it stays put.
size_t Edit::Next(size_t pos) const {
  if (pos >= text_.size()) return text_.size();
  if (size_t n = BreakAt(pos)) return pos + n;
  return pos + static_cast<size_t>(CharLength(text_, pos));
}

// The length of the line break at pos: 2 for CR LF, 1 for a lone CR or LF
// (neither byte is ever the second byte of a double-byte character).
size_t Edit::BreakAt(size_t pos) const {
  if (pos >= text_.size()) return 0;
  if (text_[pos] == '\r') return text_.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
  return text_[pos] == '\n' ? 1 : 0;
}

// Multi-line only: one start at 0, plus one after each break. For "a\r\nb\rc" the CR LF at 1 gives
// 3 and the lone CR at 4 gives 5, so the result is {0, 3, 5}. Text ending in a break gets a final
// empty line. A single-line edit always reports one line, whatever breaks its text holds.
std::vector<size_t> Edit::LineStarts() const {
  std::vector<size_t> starts{0};
  if (!Multiline()) return starts;
  for (size_t i = text_.find_first_of("\r\n"); i != std::string::npos; i = text_.find_first_of("\r\n", i)) {
    i += BreakAt(i);
    starts.push_back(i);
  }
  return starts;
}

int Edit::LineOf(size_t pos) const {
  std::vector<size_t> starts = LineStarts();
  auto it = std::upper_bound(starts.begin(), starts.end(), pos);
  return static_cast<int>(it - starts.begin()) - 1;
}

size_t Edit::LineStart(int line) const {
  std::vector<size_t> starts = LineStarts();
  return starts[static_cast<size_t>(std::clamp(line, 0, static_cast<int>(starts.size()) - 1))];
}

size_t Edit::LineEnd(int line) const {
  std::vector<size_t> starts = LineStarts();
  size_t next = static_cast<size_t>(line) + 1;
  if (next >= starts.size()) return text_.size();
  // The break before the next line: CR LF, or one byte.
  size_t end = starts[next];
  return end >= 2 && text_.compare(end - 2, 2, "\r\n") == 0 ? end - 2 : end - 1;
}

// Plain styles return the bytes themselves. ES_PASSWORD gives one star per Next step, so a
// double-byte character or a CR LF shows as a single star.
std::string Edit::Shown(size_t from, size_t to) const {
  if (!(StyleOf(hwnd_) & ES_PASSWORD)) return text_.substr(from, to - from);
  std::string stars;
  for (size_t i = from; i < to; i = Next(i)) stars.push_back('*');
  return stars;
}

int Edit::ShownWidth(const theme::TextMeasure& m, size_t from, size_t to) const {
  return m.Width(Shown(from, to));
}

// Left edge of a line's text before horizontal scrolling, taken from ES_CENTER or ES_RIGHT. In a
// 100-pixel client a 40-pixel line starts at 58 right-aligned or at 30 centred. A line wider than
// the client is pinned to the margin instead of going negative.
int Edit::LineX(int line) const {
  theme::TextMeasure m(hwnd_);
  int width = ShownWidth(m, LineStart(line), LineEnd(line));
  int client = ClientSize(hwnd_).cx;
  DWORD align = StyleOf(hwnd_) & (ES_CENTER | ES_RIGHT);
  if (align == ES_RIGHT) return std::max(kMargin, client - kMargin - width);
  if (align == ES_CENTER) return std::max(kMargin, (client - width) / 2);
  return kMargin;
}

// Maps a client point to the nearest character boundary on the line under it. Points below the
// text clamp to the last line, and points above it clamp to the line just above the view, so a
// drag past either edge keeps selecting.
size_t Edit::PosFromPoint(POINT pt) const {
  // Negative y gives row -1 rather than 0, since integer division would round -5/12 to 0. Dragging
  // above the view therefore reaches the line before top_, and ScrollToCaret scrolls up to it.
  int row = pt.y >= 0 ? pt.y / kLineHeight : -1;
  int line = std::clamp(top_ + row, 0, LineCount() - 1);
  size_t pos = LineStart(line);
  size_t end = LineEnd(line);
  int x = LineX(line) - xOffset_;
  theme::TextMeasure m(hwnd_);
  while (pos < end) {
    int w = ShownWidth(m, pos, Next(pos));
    // A click lands before a character when it is left of that character's midpoint. For a 6-pixel
    // character starting at x 10, x 12 stays before it and x 13 goes after it.
    if (pt.x < x + w / 2) break;
    x += w;
    pos = Next(pos);
  }
  return pos;
}

// Shared tail of every edit: marks the text modified, repaints everything, then sends EN_UPDATE
// and EN_CHANGE to the parent in that order.
void Edit::Changed() {
  modified_ = true;
  InvalidateRect(hwnd_, nullptr, TRUE);
  NotifyCommand(hwnd_, EN_UPDATE);
  NotifyCommand(hwnd_, EN_CHANGE);
}

// Replaces the selection, keeping the limit (a character that does not fit
// whole is left out); EN_MAXTEXT when something was cut.
bool Edit::Replace(std::string insert, bool fromUser) {
  size_t start = SelStart();
  size_t removed = SelEnd() - start;
  size_t kept = text_.size() - removed;
  // Bytes the insert may use. With limit 10, an 8-byte text and 2 bytes selected, kept is 6 and
  // room is 4. When kept already reaches the limit, room is 0 and nothing can be added, though the
  // selection is still removed.
  size_t room = kept >= limit_ ? 0 : limit_ - kept;
  bool cut = false;
  // CutAtCharBoundary keeps whole characters only, so with room 4 an insert of "abc" followed by a
  // double-byte character shrinks to "abc".
  if (insert.size() > room) {
    insert.resize(CutAtCharBoundary(insert, room));
    cut = true;
  }
  // Sent before the text changes, and even when nothing of the insert survives.
  if (cut) NotifyCommand(hwnd_, EN_MAXTEXT);
  // With nothing to insert and nothing selected there is no change, so no EN_CHANGE is sent.
  if (insert.empty() && removed == 0) return false;
  text_.replace(start, removed, insert);
  // The selection collapses to just after the inserted text, and the view follows the caret before
  // the change is announced.
  anchor_ = caret_ = start + insert.size();
  ScrollToCaret();
  PlaceCaret();
  (void)fromUser;
  Changed();
  return true;
}

// Replaces everything without checking the limit. It resets the selection, the scroll position and
// any pending lead byte, then sends the same notifications as Changed.
void Edit::SetText(const char* text) {
  text_ = text ? text : "";
  anchor_ = caret_ = 0;
  pendingLead_ = -1;
  top_ = xOffset_ = 0;
  PlaceCaret();
  InvalidateRect(hwnd_, nullptr, TRUE);
  NotifyCommand(hwnd_, EN_UPDATE);
  NotifyCommand(hwnd_, EN_CHANGE);
  // Set last, so text set by a program leaves the control unmodified; Changed would mark it
  // modified.
  modified_ = false;
}

// With no selection, widens it by one character (or one CR LF) toward the given side and deletes
// that. Backspace at the start or Delete at the end does nothing.
void Edit::DeleteAround(bool backward) {
  if (ReadOnly()) return;
  if (anchor_ == caret_) {
    size_t other = backward ? Prev(caret_) : Next(caret_);
    if (other == caret_) return;
    anchor_ = other;
  }
  Replace(std::string(), true);
}

// Uses the process-local clipboard; an empty selection leaves it untouched.
void Edit::Copy() const {
  if (SelEnd() > SelStart())
    SetClipboardText(std::string_view(text_).substr(SelStart(), SelEnd() - SelStart()));
}

void Edit::Cut() {
  if (ReadOnly() || SelEnd() == SelStart()) return;
  Copy();
  Replace(std::string(), true);
}

void Edit::Paste() {
  if (ReadOnly()) return;
  std::string clip = ClipboardText();
  // Single-line edits keep only the text before the first CR or LF. When there is none,
  // find_first_of returns npos and the min keeps the whole string.
  if (!Multiline()) clip.resize(std::min(clip.find_first_of("\r\n"), clip.size()));
  // An empty clipboard still deletes the selection.
  if (!clip.empty() || SelEnd() > SelStart()) Replace(clip, true);
}

void Edit::Clear() {
  if (!ReadOnly() && SelEnd() > SelStart()) Replace(std::string(), true);
}

// Sets both ends without scrolling, unlike MoveCaret.
void Edit::Select(size_t anchor, size_t caret) {
  anchor_ = Snap(anchor);
  caret_ = Snap(caret);
  PlaceCaret();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Without extend both ends move, dropping the selection. With extend the anchor stays, so
// shift-moves and drags grow or shrink the selection.
void Edit::MoveCaret(size_t pos, bool extend) {
  anchor_ = Snap(extend ? anchor_ : pos);
  caret_ = Snap(pos);
  ScrollToCaret();
  PlaceCaret();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Edit::InsertTyped(const std::string& s) {
  if (ReadOnly()) return;
  Replace(s, true);
}

void Edit::OnChar(WPARAM wp) {
  if (wp > 0xFF) {  // a double-byte character in one message (WM_IME_CHAR form)
    pendingLead_ = -1;
    return InsertTyped(std::string{static_cast<char>(wp >> 8), static_cast<char>(wp & 0xFF)});
  }
  unsigned char c = static_cast<unsigned char>(wp);
  // Any byte that follows a lead is taken as its trail, even a control code, and the pair goes in
  // as one character.
  if (pendingLead_ >= 0) {
    std::string pair{static_cast<char>(pendingLead_), static_cast<char>(c)};
    pendingLead_ = -1;
    return InsertTyped(pair);
  }
  // A lead byte alone inserts nothing until its trail arrives.
  if (_ismbblead(c)) {
    pendingLead_ = c;
    return;
  }
  // Control codes mapped to delete-back, copy, paste and cut; the ones that change the text check
  // ReadOnly themselves.
  switch (c) {
    case 0x08:
      return DeleteAround(true);
    case 0x03:
      return Copy();
    case 0x16:
      return Paste();
    case 0x18:
      return Cut();
    // Enter, as CR or as LF, always inserts CR LF in a multi-line edit and is ignored in a
    // single-line one.
    case '\r':
    case '\n':
      if (Multiline()) InsertTyped("\r\n");
      return;
    case '\t':
      if (Multiline()) InsertTyped("\t");
      return;
    default:
      break;
  }
  // Remaining control codes and DEL are dropped.
  if (c < 0x20 || c == 0x7F) return;
  DWORD style = StyleOf(hwnd_);
  // ES_NUMBER rejects every single-byte character except ASCII digits; the case styles convert
  // ASCII letters only.
  if ((style & ES_NUMBER) && (c < '0' || c > '9')) return;
  if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  InsertTyped(std::string(1, static_cast<char>(c)));
}

// Single-line edits turn up and down into one-character moves left and right.
void Edit::OnVertical(int lines, bool extend) {
  if (!Multiline()) return MoveCaret(lines < 0 ? Prev(caret_) : Next(caret_), extend);
  int line = LineOf(caret_);
  size_t column = caret_ - LineStart(line);
  int target = std::clamp(line + lines, 0, LineCount() - 1);
  // Keeps the byte column, not the pixel column. Going from column 5 onto a 3-byte line puts the
  // caret at that line's end, and Snap pulls it off any trail byte.
  size_t pos = std::min(LineStart(target) + column, LineEnd(target));
  MoveCaret(Snap(pos), extend);
}

void Edit::OnKeyDown(int vk) {
  bool shift = KeyHeld(VK_SHIFT);
  bool ctrl = KeyHeld(VK_CONTROL);
  switch (vk) {
    case VK_LEFT:
      return MoveCaret(Prev(caret_), shift);
    case VK_RIGHT:
      return MoveCaret(Next(caret_), shift);
    case VK_UP:
      return OnVertical(-1, shift);
    case VK_DOWN:
      return OnVertical(1, shift);
    case VK_PRIOR:
      return OnVertical(-VisibleLines(), shift);
    case VK_NEXT:
      return OnVertical(VisibleLines(), shift);
    case VK_HOME:
      // Ctrl+Home and Ctrl+End go to the ends of the whole text; plain Home and End go to the ends
      // of the caret's line.
      return MoveCaret(ctrl ? 0 : LineStart(LineOf(caret_)), shift);
    case VK_END:
      return MoveCaret(ctrl ? text_.size() : LineEnd(LineOf(caret_)), shift);
    case VK_DELETE:
      // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
      if (shift) return Cut();
      return DeleteAround(false);
    case VK_INSERT:
      if (ctrl) return Copy();
      if (shift) return Paste();
      return;
    default:
      return;
  }
}

// Always asks for characters and arrows. Enter is claimed only by a multi-line ES_WANTRETURN edit;
// otherwise the dialog manager handles it.
LRESULT Edit::DialogCode(const MSG* msg) const {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && Multiline() &&
      (StyleOf(hwnd_) & ES_WANTRETURN)) {
    code |= DLGC_WANTMESSAGE;
  }
  return code;
}

// The system caret exists only between OnSetFocus and OnKillFocus, so it is moved only while
// focused.
void Edit::PlaceCaret() {
  if (!focused_) return;
  SetCaretPos(CaretX() - xOffset_, (LineOf(caret_) - top_) * kLineHeight);
}

// At least 1, so paging still moves on a client shorter than a line; a 50-pixel client holds 4
// lines.
int Edit::VisibleLines() const { return std::max(1, ClientSize(hwnd_).cy / kLineHeight); }

// Caret x before scrolling: the line's aligned start plus the shown width of the bytes before the
// caret.
int Edit::CaretX() const {
  int line = LineOf(caret_);
  theme::TextMeasure m(hwnd_);
  return LineX(line) + ShownWidth(m, LineStart(line), caret_);
}

// A caret past an edge shifts the text by a third of the width, so typing
// on does not scroll at every character.
void Edit::ScrollToCaret() {
  int top = top_;
  if (Multiline()) {
    int line = LineOf(caret_);
    top = std::clamp(top_, line - VisibleLines() + 1, line);
  }
  int width = ClientSize(hwnd_).cx;
  int step = std::max(1, width / 3);
  int x = CaretX();
  int offset = xOffset_;
  // With a 90-pixel client the step is 30. A caret at x 100 with offset 0 passes 88, so the offset
  // becomes 42 and the caret shows at 58.
  if (x - offset > width - kMargin) offset = x - (width - kMargin) + step;
  // Past the left edge it also overshoots by a step, but never below 0.
  if (x - offset < kMargin) offset = std::max(0, x - kMargin - step);
  if (top == top_ && offset == xOffset_) return;
  top_ = top;
  xOffset_ = offset;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Columns are counted in widths of "x". Lines clamp to MaxTop, so the last page stays full. The
// caret offset is kept; only its drawn place changes.
void Edit::ScrollBy(int columns, int lines) {
  theme::TextMeasure m(hwnd_);
  top_ = std::clamp(top_ + lines, 0, MaxTop());
  xOffset_ = std::max(0, xOffset_ + columns * m.Width("x"));
  PlaceCaret();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Multi-line: the first visible line; single-line: the first visible character.
LRESULT Edit::FirstVisible() const {
  if (Multiline()) return top_;
  // Counts characters whose right edge lies at or left of xOffset_. With 6-pixel characters and an
  // offset of 14, two characters end by 12 and the third at 18, giving 2.
  theme::TextMeasure m(hwnd_);
  size_t pos = 0;
  while (pos < text_.size() && ShownWidth(m, 0, Next(pos)) <= xOffset_) pos = Next(pos);
  return static_cast<LRESULT>(pos);
}

void Edit::OnSetFocus() {
  focused_ = true;
  // A 1-pixel bar one line tall, created on each focus gain and destroyed on loss.
  CreateCaret(hwnd_, nullptr, 1, kLineHeight);
  PlaceCaret();
  ShowCaret(hwnd_);
  NotifyCommand(hwnd_, EN_SETFOCUS);
}

void Edit::OnKillFocus() {
  focused_ = false;
  // Drops a half-typed double-byte character.
  pendingLead_ = -1;
  DestroyCaret();
  InvalidateRect(hwnd_, nullptr, TRUE);
  NotifyCommand(hwnd_, EN_KILLFOCUS);
}

// Read-only and disabled edits show the face colour, as Windows does.
void Edit::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  // Read-only or disabled edits use the WM_CTLCOLORSTATIC colours with a button-face default; the
  // others use WM_CTLCOLOREDIT with the window colour.
  bool grey = ReadOnly() || !enabled;
  HBRUSH brush = theme::ControlColours(hwnd_, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                       grey ? COLOR_BTNFACE : COLOR_WINDOW);
  FillRect(dc, &scope.client(), brush);
  COLORREF ink = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  // Without focus, the selection is drawn only with ES_NOHIDESEL.
  bool showSelection = focused_ || (StyleOf(hwnd_) & ES_NOHIDESEL);
  theme::TextMeasure m(hwnd_);
  // One extra line, so a partly visible last line is drawn.
  int last = std::min(LineCount(), top_ + VisibleLines() + 1);
  for (int line = top_; line < last; ++line) PaintLine(dc, m, line, ink, showSelection);
  if (focused_) {
    int x = CaretX() - xOffset_;
    int y = (LineOf(caret_) - top_) * kLineHeight;
    theme::FillColour(dc, {x, y, x + 1, y + kLineHeight}, ink);
  }
}

// A line in up to three runs: before, inside and after the selection.
void Edit::PaintLine(HDC dc, const theme::TextMeasure& m, int line, COLORREF ink, bool showSelection) {
  size_t start = LineStart(line);
  size_t end = LineEnd(line);
  // When the selection is hidden, both cuts sit at the line end, so runs 1 and 2 are empty and the
  // whole line is drawn in run 0. Otherwise the selection is clipped to this line, so a selection
  // across lines paints a piece on each.
  size_t selStart = showSelection ? std::clamp(SelStart(), start, end) : end;
  size_t selEnd = showSelection ? std::clamp(SelEnd(), start, end) : end;
  const size_t cuts[4] = {start, selStart, selEnd, end};
  int x = LineX(line) - xOffset_;
  int y = (line - top_) * kLineHeight;
  for (int run = 0; run < 3; ++run) {
    // Empty runs are skipped, so x advances only by drawn text.
    if (cuts[run + 1] <= cuts[run]) continue;
    std::string shown = Shown(cuts[run], cuts[run + 1]);
    int width = m.Width(shown);
    bool selected = run == 1;
    if (selected) theme::FillSys(dc, {x, y, x + width, y + kLineHeight}, COLOR_HIGHLIGHT);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
    TextOutA(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    x += width;
  }
}

LRESULT Edit::GetSel(DWORD* start, DWORD* end) const {
  if (start) *start = static_cast<DWORD>(SelStart());
  if (end) *end = static_cast<DWORD>(SelEnd());
  // Offsets above 0xFFFF cannot fit in a word of the packed result, which then becomes -1; the
  // pointers still get full values.
  if (SelEnd() > 0xFFFF) return -1;
  return static_cast<LRESULT>(
      static_cast<DWORD>(MAKELONG(static_cast<DWORD>(SelStart()), static_cast<DWORD>(SelEnd()))));
}

LRESULT Edit::SetSel(INT_PTR start, INT_PTR end) {
  // A start of -1 drops the selection and leaves the caret where it is.
  if (start == -1) {
    Select(caret_, caret_);
    return 0;
  }
  size_t size = text_.size();
  // Any other negative value means the end of the text, and offsets past the end clamp to it.
  // Start becomes the anchor and end the caret, so reversed arguments select backwards.
  size_t s = start < 0 ? size : std::min(static_cast<size_t>(start), size);
  size_t e = end < 0 ? size : std::min(static_cast<size_t>(end), size);
  Select(s, e);
  return 0;
}

LRESULT Edit::LineIndex(int line) const {
  // -1 means the caret's line; out-of-range lines give -1.
  if (line == -1) line = LineOf(caret_);
  if (line < 0 || line >= LineCount()) return -1;
  return static_cast<LRESULT>(LineStart(line));
}

LRESULT Edit::LineLength(INT_PTR index) const {
  // Single-line edits return the length of the whole text, whatever index is given.
  if (!Multiline()) return static_cast<LRESULT>(text_.size());
  // A negative index picks the caret's line; the length never includes the break.
  size_t pos = index < 0 ? caret_ : std::min(static_cast<size_t>(index), text_.size());
  int line = LineOf(pos);
  return static_cast<LRESULT>(LineEnd(line) - LineStart(line));
}

LRESULT Edit::GetLine(int line, char* buffer) const {
  if (buffer == nullptr || line < 0 || line >= LineCount()) return 0;
  WORD max = 0;
  // EM_GETLINE passes the buffer's size in bytes in its first word. It is read bytewise, since the
  // buffer need not be aligned for a WORD.
  std::copy_n(buffer, sizeof(WORD), reinterpret_cast<char*>(&max));
  size_t start = LineStart(line);
  size_t n = std::min(static_cast<size_t>(max), LineEnd(line) - start);
  // No terminating null is written; the result is the number of bytes copied.
  text_.copy(buffer, n, start);
  return static_cast<LRESULT>(n);
}

LRESULT Edit::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      // Window text from creation is stored as given, with no limit check; integer resource names
      // are skipped.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) text_ = cs->lpszName;
      return 0;
    }
    case WM_GETDLGCODE:
      return DialogCode(reinterpret_cast<const MSG*>(lp));
    case WM_SETTEXT:
      SetText(reinterpret_cast<const char*>(lp));
      return TRUE;
    case WM_GETTEXT:
      return CopyOut(text_, reinterpret_cast<char*>(lp), static_cast<int>(wp));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text_.size());
    case WM_CHAR:
      OnChar(wp);
      return 0;
    case WM_IME_CHAR:
      // A double-byte value arrives whole; otherwise only the low byte counts, and OnChar pairs it
      // with any pending lead.
      OnChar(wp > 0xFF ? wp : wp & 0xFF);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wp));
      return 0;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Capture keeps mouse moves arriving while a drag leaves the window; a shift-click extends
      // from the existing anchor.
      if (GetFocus() != hwnd_) SetFocus(hwnd_);
      MoveCaret(PosFromPoint(PointFromLParam(lp)), (wp & MK_SHIFT) != 0);
      SetCapture(hwnd_);
      capturing_ = true;
      return 0;
    case WM_MOUSEMOVE:
      if (capturing_) MoveCaret(PosFromPoint(PointFromLParam(lp)), true);
      return 0;
    case WM_LBUTTONUP:
      if (capturing_) ReleaseCapture();
      capturing_ = false;
      return 0;
    case WM_CAPTURECHANGED:
      capturing_ = false;
      return 0;
    case WM_CUT:
      Cut();
      return 0;
    case WM_COPY:
      Copy();
      return 0;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CLEAR:
      Clear();
      return 0;
    case WM_UNDO:
    case EM_UNDO:
    case EM_CANUNDO:
      return FALSE;
    case EM_EMPTYUNDOBUFFER:
      return 0;
    case EM_GETSEL:
      return GetSel(reinterpret_cast<DWORD*>(wp), reinterpret_cast<DWORD*>(lp));
    case EM_SETSEL:
      // Narrowed to int, so -1 passed in a WPARAM arrives as -1.
      return SetSel(static_cast<int>(wp), static_cast<int>(lp));
    case EM_REPLACESEL:
      Replace(lp ? reinterpret_cast<const char*>(lp) : "", false);
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Existing text longer than a new limit is left as it is.
      limit_ = wp == 0 ? kNoLimit : static_cast<size_t>(wp);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(limit_);
    case EM_GETLINECOUNT:
      return LineCount();
    case EM_LINEINDEX:
      return LineIndex(static_cast<int>(wp));
    case EM_LINELENGTH:
      return LineLength(static_cast<int>(wp));
    case EM_LINEFROMCHAR:
      return LineOf(static_cast<int>(wp) < 0 ? SelStart() : std::min(static_cast<size_t>(wp), text_.size()));
    case EM_GETLINE:
      return GetLine(static_cast<int>(wp), reinterpret_cast<char*>(lp));
    case EM_SETREADONLY: {
      // Rewrites the style bit, which ReadOnly and Paint read on each use.
      DWORD style = wp ? (StyleOf(hwnd_) | ES_READONLY) : (StyleOf(hwnd_) & ~static_cast<DWORD>(ES_READONLY));
      SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(style));
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETMODIFY:
      return modified_;
    case EM_SETMODIFY:
      modified_ = wp != 0;
      return 0;
    case EM_SCROLLCARET:
      ScrollToCaret();
      PlaceCaret();
      return TRUE;
    case EM_GETFIRSTVISIBLELINE:
      return FirstVisible();
    case EM_LINESCROLL:
      if (!Multiline()) return FALSE;
      ScrollBy(static_cast<int>(wp), static_cast<int>(lp));
      return TRUE;
    case WM_MOUSEWHEEL:
      if (!Multiline()) return DefWindowProcA(hwnd_, msg, wp, lp);
      // Three lines per wheel notch, scrolling up for a positive delta: a delta of 240 scrolls up
      // 6 lines. Single-line edits pass the wheel on.
      ScrollBy(0, -GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3);
      return 0;
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<Edit>);

}  // namespace

void RegisterEditClass() { RegisterStateClass(WC_EDITA, StateProc<Edit>, CS_DBLCLKS); }

}  // namespace controls
