// One dialog with one control of each kind, painted and written as
// paint_dialog.png.
#include "tests/platform/ui/paint_support.h"

namespace {

using painttest::PaintTest;

enum Id {
  kLabel = 100,
  kName,
  kOk,
  kCancel,
  kPressed,
  kGroup,
  kCheck,
  kThreeState,
  kRadioOn,
  kRadioOff,
  kDisabled,
  kList,
  kCombo,
  kDropped,
  kScroll,
  kNotes,
  kEtched,
  kUpDownBuddy,
  kUpDown,
  kTrack,
  kTabs,
};

// Below the tool bar.
constexpr int kTop = 30;

enum Command { kCmdCut = 200, kCmdCopy, kCmdPaste, kCmdBold, kCmdItalic, kCmdPrint };

class PaintDialogTest : public PaintTest {
 protected:
  void Build() {
    frame_ = MakeFrame("全部のコントロール", 480, 400);
    BuildBars();
    Make(frame_, WC_STATICA, SS_LEFT, 10, kTop + 12, 60, 14, kLabel, "名前(&N):");
    name_ = Make(frame_, WC_EDITA, WS_TABSTOP | ES_AUTOHSCROLL, 70, kTop + 10, 150, 20, kName, "あいうABCxyz",
                 WS_EX_CLIENTEDGE);
    ok_ = Make(frame_, WC_BUTTONA, BS_DEFPUSHBUTTON | WS_TABSTOP, 390, kTop + 10, 80, 24, kOk, "OK");
    cancel_ =
        Make(frame_, WC_BUTTONA, BS_PUSHBUTTON | WS_TABSTOP, 390, kTop + 40, 80, 24, kCancel, "キャンセル");
    pressed_ = Make(frame_, WC_BUTTONA, BS_PUSHBUTTON, 390, kTop + 70, 80, 24, kPressed, "押下");
    Make(frame_, WC_BUTTONA, BS_GROUPBOX, 10, kTop + 40, 210, 110, kGroup, "オプション");
    check_ = Make(frame_, WC_BUTTONA, BS_AUTOCHECKBOX, 20, kTop + 58, 190, 16, kCheck, "チェック");
    Make(frame_, WC_BUTTONA, BS_AUTO3STATE, 20, kTop + 76, 190, 16, kThreeState, "3 状態");
    radio_ =
        Make(frame_, WC_BUTTONA, BS_AUTORADIOBUTTON | WS_GROUP, 20, kTop + 94, 190, 16, kRadioOn, "ラジオ 1");
    Make(frame_, WC_BUTTONA, BS_AUTORADIOBUTTON, 20, kTop + 112, 190, 16, kRadioOff, "ラジオ 2");
    disabled_ = Make(frame_, WC_BUTTONA, BS_AUTOCHECKBOX | WS_DISABLED, 20, kTop + 130, 190, 16, kDisabled,
                     "使えない");
    list_ = Make(frame_, WC_LISTBOXA, LBS_NOTIFY | WS_VSCROLL, 230, kTop + 10, 150, 88, kList, "",
                 WS_EX_CLIENTEDGE);
    combo_ = Make(frame_, WC_COMBOBOXA, CBS_DROPDOWNLIST, 230, kTop + 110, 150, 100, kCombo);
    scroll_ = Make(frame_, WC_SCROLLBARA, SBS_HORZ, 10, kTop + 160, 210, 16, kScroll);
    notes_ = Make(frame_, WC_EDITA, ES_MULTILINE | ES_READONLY, 10, kTop + 185, 210, 40, kNotes,
                  "一行目\r\n二行目の文", WS_EX_CLIENTEDGE);
    Make(frame_, WC_STATICA, SS_ETCHEDFRAME, 10, kTop + 235, 210, 50, kEtched);
    HWND buddy =
        Make(frame_, WC_EDITA, ES_NUMBER, 20, kTop + 250, 60, 20, kUpDownBuddy, "12", WS_EX_CLIENTEDGE);
    updown_ = Make(frame_, UPDOWN_CLASSA, UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 16, 20, kUpDown);
    SendMessageA(updown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    track_ = Make(frame_, TRACKBAR_CLASSA, TBS_AUTOTICKS, 90, kTop + 245, 120, 30, kTrack);
    SendMessageA(track_, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendMessageA(track_, TBM_SETPOS, TRUE, 3);
    // Made before the tab control: earlier siblings lie above later ones.
    dropped_ = Make(frame_, WC_COMBOBOXA, CBS_DROPDOWNLIST, 240, kTop + 190, 150, 80, kDropped);
    for (const char* row : {"火", "水", "風", "土"})
      SendMessageA(dropped_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    SendMessageA(dropped_, CB_SETCURSEL, 2, 0);
    tabs_ = Make(frame_, WC_TABCONTROLA, 0, 230, kTop + 140, 240, 150, kTabs);
    const char* names[] = {"基本", "能力値", "装備"};
    for (int i = 0; i < 3; ++i) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(names[i]);
      SendMessageA(tabs_, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(tabs_, TCM_SETCURSEL, 1, 0);

    SendMessageA(check_, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(GetDlgItem(frame_, kThreeState), BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(radio_, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(pressed_, BM_SETSTATE, TRUE, 0);
    const char* rows[] = {"剣士", "魔法使い", "僧侶", "盗賊", "弓兵", "騎士", "竜騎士", "忍者", "侍"};
    for (const char* row : rows) SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    SendMessageA(list_, LB_SETCURSEL, 1, 0);
    for (const char* row : {"小", "中", "大"})
      SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    SendMessageA(combo_, CB_SETCURSEL, 1, 0);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 25, 40, 0};
    SendMessageA(scroll_, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
    SetFocus(name_);
    SendMessageA(name_, EM_SETSEL, 3, 6);
    SendMessageA(dropped_, CB_SHOWDROPDOWN, TRUE, 0);
  }

  // A tool bar with standard images (one checked, one disabled) and a
  // status bar with two parts and a size grip.
  void BuildBars() {
    toolbar_ = Make(frame_, TOOLBARCLASSNAMEA, 0, 0, 0, 0, 0, 90);
    TBADDBITMAP std{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    SendMessageA(toolbar_, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&std));
    TBBUTTON buttons[] = {
        {STD_CUT, kCmdCut, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_COPY, kCmdCopy, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_PASTE, kCmdPaste, 0, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {STD_FILEOPEN, kCmdBold, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECK, {}, 0, 0},
        {STD_PRINT, kCmdPrint, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    };
    SendMessageA(toolbar_, TB_ADDBUTTONSA, 6, reinterpret_cast<LPARAM>(buttons));
    status_ = Make(frame_, STATUSCLASSNAMEA, SBARS_SIZEGRIP, 0, 0, 0, 0, 91, "準備完了");
    int parts[] = {300, -1};
    SendMessageA(status_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
    SendMessageA(status_, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("準備完了"));
    SendMessageA(status_, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("X: 12  Y: 34"));
  }

  HWND frame_ = nullptr, name_ = nullptr, ok_ = nullptr, cancel_ = nullptr, pressed_ = nullptr;
  HWND check_ = nullptr, radio_ = nullptr, disabled_ = nullptr, list_ = nullptr, combo_ = nullptr;
  HWND scroll_ = nullptr, notes_ = nullptr, updown_ = nullptr, track_ = nullptr, tabs_ = nullptr;
  HWND dropped_ = nullptr, toolbar_ = nullptr, status_ = nullptr;
};

TEST_F(PaintDialogTest, EveryControlPaintsInTheClassicLook) {
  Build();
  PaintAll(frame_);
  ASSERT_TRUE(Snapshot(frame_, "paint_dialog.png"));

  // Button faces and the default button's black frame.
  EXPECT_EQ(Pixel(cancel_, 40, 20), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(ok_, 0, 12), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(Pixel(cancel_, 0, 0), GetSysColor(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(Pixel(cancel_, 79, 23), GetSysColor(COLOR_3DDKSHADOW));
  // A pressed button: flat shadow frame, no highlight.
  EXPECT_EQ(Pixel(pressed_, 1, 1), GetSysColor(COLOR_3DSHADOW));
  // The selected list row (row 1, 12 pixels a row from the top inset).
  RECT row{};
  SendMessageA(list_, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  EXPECT_EQ(Pixel(list_, row.right - 3, row.top + 1), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Pixel(list_, row.right - 3, row.top - 11), GetSysColor(COLOR_WINDOW));
  // Edits: white when writable, face colour when read-only.
  EXPECT_EQ(Pixel(notes_, 200, 30), GetSysColor(COLOR_BTNFACE));
  // Every control shows more than a flat colour.
  for (HWND w : {name_, ok_, check_, radio_, list_, combo_, scroll_, disabled_, updown_, track_, tabs_,
                 toolbar_, status_, dropped_}) {
    RECT c{};
    GetClientRect(w, &c);
    EXPECT_GT(Colours(w, c), 2) << GetDlgCtrlID(w);
  }
}

}  // namespace

namespace {

// A control enabled or disabled after it was painted shows its new state
// at the next paint, as the property sheet's Apply button must once a page
// reports a change.
TEST_F(PaintTest, ControlsRepaintWhenEnabledOrDisabled) {
  struct Case {
    const char* cls;
    DWORD style;
  } cases[] = {
      {"BUTTON", BS_PUSHBUTTON},
      {"BUTTON", BS_AUTOCHECKBOX},
      {"STATIC", SS_LEFT},
      {"EDIT", WS_BORDER},
  };
  HWND frame = MakeFrame("enable", 400, 200);
  for (const Case& c : cases) {
    HWND control = Make(frame, c.cls, c.style | WS_DISABLED, 20, 20, 160, 30, 1, "Apply 123");
    ASSERT_NE(control, nullptr) << c.cls;
    PaintAll(frame);
    // Dark text pixels inside the control's edges: only when enabled (a
    // disabled text is grey over a white shadow).
    auto black = [&] {
      int n = 0;
      for (int y = 3; y < 27; ++y)
        for (int x = 20; x < 156; ++x) {  // right of a check box's box
          const COLORREF p = Pixel(control, x, y);
          n += GetRValue(p) + GetGValue(p) + GetBValue(p) < 200;
        }
      return n;
    };
    EXPECT_EQ(black(), 0) << c.cls << " " << c.style << " disabled";
    EnableWindow(control, TRUE);
    ui::PaintPendingTree(frame);
    EXPECT_GT(black(), 0) << c.cls << " " << c.style << " enabled";
    EnableWindow(control, FALSE);
    ui::PaintPendingTree(frame);
    EXPECT_EQ(black(), 0) << c.cls << " " << c.style << " disabled again";
    DestroyWindow(control);
  }
}

// A static with SS_EDITCONTROL breaks a word wider than itself (a path)
// between characters, filling each line to its width; without the style
// the word stays whole on one line, cut at the control's edge.
TEST_F(PaintTest, AStaticWithEditControlBreaksAPathWiderThanItself) {
  HWND frame = MakeFrame("path", 400, 300);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  ASSERT_NE(font, nullptr);
  const std::string path(101, 'c');
  constexpr int kWidth = 150, kHeight = 200;
  HDC measure = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(measure, font);
  SIZE letter{};
  GetTextExtentPoint32A(measure, "c", 1, &letter);
  TEXTMETRICA tm{};
  GetTextMetricsA(measure, &tm);
  SelectObject(measure, old);
  DeleteDC(measure);
  ASSERT_GT(letter.cx, 0);
  const int perLine = kWidth / letter.cx;
  const int pathLines = (static_cast<int>(path.size()) + perLine - 1) / perLine;
  ASSERT_GT(pathLines, 2);
  const struct {
    const char* what;
    DWORD style;
    int lines;
  } cases[] = {{"SS_EDITCONTROL", SS_EDITCONTROL, pathLines}, {"without it", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND label = Make(frame, WC_STATICA, SS_LEFT | SS_NOPREFIX | c.style, 10, 10, kWidth, kHeight, 1, path.c_str());
    ASSERT_NE(label, nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    PaintAll(frame);
    // The right end of the ink of each line.
    std::vector<int> ends;
    for (int top = 0; top + tm.tmHeight <= kHeight; top += tm.tmHeight) {
      int end = -1;
      for (int y = top; y < top + tm.tmHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const COLORREF p = Pixel(label, x, y);
          if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 200) end = std::max(end, x);
        }
      if (end >= 0) ends.push_back(end);
    }
    EXPECT_EQ(static_cast<int>(ends.size()), c.lines);
    // Every line but the last holds as many letters as the width takes.
    for (size_t i = 0; i + 1 < ends.size(); ++i) EXPECT_GE(ends[i], (perLine - 1) * letter.cx) << i;
    DestroyWindow(label);
  }
  DeleteObject(font);
}

// Ten drop-down lists side by side, as in the skill settings: the focus
// moved from one to the next (each list dropped by Alt+Down and closed by
// Escape on the way) leaves only the focused field drawn highlighted at
// the next paint.
TEST_F(PaintTest, OnlyTheFocusedDropDownListIsDrawnHighlighted) {
  HWND frame = MakeFrame("lists", 400, 300);
  std::vector<HWND> combos;
  for (int i = 0; i < 10; ++i) {
    HWND combo = Make(frame, WC_COMBOBOXA, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 10 + (i % 2) * 190,
                      10 + (i / 2) * 50, 180, kComboHeight + 12 * 3, 300 + i);
    ASSERT_NE(combo, nullptr);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("技"));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    combos.push_back(combo);
  }
  SetActiveWindow(frame);
  SetFocus(combos[0]);
  PaintAll(frame);
  // Right of the text, inside the focus rectangle.
  auto highlighted = [&](HWND combo) {
    RECT client{};
    GetClientRect(combo, &client);
    return Pixel(combo, client.right - kScrollBarSize - 6, kComboHeight / 2) == GetSysColor(COLOR_HIGHLIGHT);
  };
  for (int step = 0; step < 10; ++step) {
    SCOPED_TRACE(step);
    if (step > 0) {
      harness::PressKey(VK_DOWN, FALT);
      harness::PressKey(VK_ESCAPE);
      SetFocus(combos[static_cast<size_t>(step)]);
      harness::Pump();
    }
    ui::PaintPendingTree(frame);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(highlighted(combos[static_cast<size_t>(i)]), i == step) << i;
  }
}

}  // namespace
