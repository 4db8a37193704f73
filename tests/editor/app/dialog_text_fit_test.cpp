// Every push button of the editor's dialog templates shows its whole text
// at the dialogs' font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/wingdi.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"
#include "platform/ui/window_surfaces.h"
#include "platform/ui/winuser.h"

namespace {

INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct Clipped {
  int dialog;
  int control;
  std::string text;
  int needed;
  int width;
};

// The push buttons of a dialog whose text is wider than the button's face.
void FindClipped(int id, HWND parent, std::vector<Clipped>* out) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(id), parent, Quiet, 0);
  if (!dialog) return;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = {};
    GetClassNameA(c, cls, sizeof cls);
    DWORD type = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)) & 0x0F;
    if (std::string(cls) != "Button" || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)) continue;
    char text[128] = {};
    GetWindowTextA(c, text, sizeof text);
    if (!text[0]) continue;
    HDC dc = GetDC(c);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(c, WM_GETFONT, 0, 0)));
    int widest = 0;  // a multi-line button's longest line
    std::string all = text;
    for (size_t from = 0; from <= all.size();) {
      size_t end = std::min(all.find('\n', from), all.size());
      SIZE size{};
      GetTextExtentPoint32A(dc, all.c_str() + from, static_cast<int>(end - from), &size);
      widest = std::max<int>(widest, size.cx);
      from = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(c, dc);
    RECT face{};
    GetClientRect(c, &face);
    const int needed = widest + 2 * 3;  // the edge and a pixel of room each side
    if (needed > face.right) out->push_back(Clipped{id, GetDlgCtrlID(c), text, needed, face.right});
  }
  DestroyWindow(dialog);
}

// A plain window of the given size for the templates to open in.
HWND Parent(int width, int height) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "TextFitParent";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "TextFitParent", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

TEST(DialogTextFitTest, EveryPushButtonShowsItsWholeText) {
  harness::Reset();
  ui::InstallWindowSurfaces();  // text is measured with the program's fonts
  HWND parent = Parent(800, 600);
  std::vector<Clipped> clipped;
  int dialogs = 0;
  for (int id = 1; id < 2000; ++id) {
    if (!FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG)) continue;
    ++dialogs;
    FindClipped(id, parent, &clipped);
  }
  EXPECT_GT(dialogs, 20);
  for (const Clipped& c : clipped)
    ADD_FAILURE() << "dialog " << c.dialog << ", button " << c.control << " \"" << c.text
                  << "\": " << c.needed << " pixels needed, " << c.width << " wide";
  harness::Reset();
}

// Every static text, check box, radio button and group box caption of the
// editor's dialog templates shows whole at the dialogs' font: a static as it
// wraps its text, the others on their one line beside the box.
TEST(DialogTextFitTest, EveryLabelShowsItsWholeText) {
  harness::Reset();
  ui::InstallWindowSurfaces();
  HWND parent = Parent(1200, 900);
  int measured = 0;
  for (int id = 1; id < 2000; ++id) {
    if (!FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG)) continue;
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(id), parent, Quiet, 0);
    if (!dialog) continue;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (!(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE)) continue;
      char cls[32] = {}, text[1024] = {};
      GetClassNameA(c, cls, sizeof cls);
      GetWindowTextA(c, text, sizeof text);
      if (!text[0]) continue;
      const DWORD style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
      const std::string kind = cls;
      int room = 0;  // pixels of the control left of the text
      UINT format = DT_SINGLELINE;
      if (kind == "Static") {
        const DWORD type = style & SS_TYPEMASK;
        if (type > SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP) continue;
        format = type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP ? 0 : DT_WORDBREAK;
        format |= DT_EXPANDTABS;
      } else if (kind == "Button") {
        const DWORD type = style & 0x0F;
        if (type == BS_GROUPBOX) {
          room = 2 * 8;
        } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                   type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) {
          room = 13 + 4;
          if (style & BS_MULTILINE) format = DT_WORDBREAK;
        } else {
          continue;
        }
      } else {
        continue;
      }
      ++measured;
      RECT client{};
      GetClientRect(c, &client);
      // A control without a font of its own paints with the GUI font.
      HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(c, WM_GETFONT, 0, 0));
      HDC dc = GetDC(c);
      HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
      RECT need{0, 0, std::max<LONG>(client.right - room, 1), 0};
      DrawTextA(dc, text, -1, &need, DT_CALCRECT | format);
      SelectObject(dc, old);
      ReleaseDC(c, dc);
      const bool wide = need.right + room > client.right;
      // A one-line label of the usual 10 units (15 pixels) may lose the
      // lowest pixel row of a 16-pixel line.
      const bool tall = (format & DT_WORDBREAK) && need.bottom > client.bottom + 1;
      if (wide || tall)
        ADD_FAILURE() << "dialog " << id << ", control " << GetDlgCtrlID(c) << " \"" << text
                      << "\": " << need.right + room << " x " << need.bottom << " pixels needed, "
                      << client.right << " x " << client.bottom << " shown";
    }
    DestroyWindow(dialog);
  }
  EXPECT_GT(measured, 500);
  harness::Reset();
}

// No picture frame of a template (a colour or graphic sample) lies over an
// edit field.
TEST(DialogTextFitTest, NoSampleCoversAnEditField) {
  harness::Reset();
  HWND parent = Parent(800, 600);
  for (int id = 1; id < 2000; ++id) {
    if (!FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG)) continue;
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(id), parent, Quiet, 0);
    if (!dialog) continue;
    std::vector<RECT> edits, samples;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassNameA(c, cls, sizeof cls);
      RECT r{};
      GetWindowRect(c, &r);
      DWORD style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
      if (std::string(cls) == "Edit") edits.push_back(r);
      // The frame at the top-left corner only anchors the layout.
      if (std::string(cls) == "Static" && (style & 0x1F) == SS_BLACKFRAME && GetDlgCtrlID(c) != 1075)
        samples.push_back(r);
    }
    for (const RECT& s : samples)
      for (const RECT& e : edits) {
        bool overlap = s.left < e.right && e.left < s.right && s.top < e.bottom && e.top < s.bottom;
        EXPECT_FALSE(overlap) << "dialog " << id;
      }
    DestroyWindow(dialog);
  }
  harness::Reset();
}

// The static texts of the dialogs that carry long help texts (the battle
// system page, the message action) show whole at the dialog's font, wrapped
// as a static wraps them, and lie over no other control. Group boxes count
// only when the text crosses their edge.
TEST(DialogTextFitTest, HelpTextsShowWholeAndClearOfTheirNeighbours) {
  harness::Reset();
  ui::InstallWindowSurfaces();
  HWND parent = Parent(1200, 900);
  const struct {
    int dialog;
    int texts;  // at least this many static texts are measured
  } cases[] = {{172, 42}, {171, 18}};
  auto kindOf = [](HWND c) {
    char cls[32] = {};
    GetClassNameA(c, cls, sizeof cls);
    return std::string(cls);
  };
  auto isText = [&](HWND c) {
    const DWORD type = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)) & SS_TYPEMASK;
    return kindOf(c) == "Static" && (type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP);
  };
  auto isGroup = [&](HWND c) {
    return kindOf(c) == "Button" && (static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)) & 0x0F) == BS_GROUPBOX;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(c.dialog), parent, Quiet, 0);
    ASSERT_NE(dialog, nullptr);
    std::vector<HWND> children;
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      if (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) children.push_back(w);
    int measured = 0;
    for (HWND text : children) {
      char buffer[1024] = {};
      GetWindowTextA(text, buffer, sizeof buffer);
      if (!isText(text) || !buffer[0]) continue;
      ++measured;
      RECT client{};
      GetClientRect(text, &client);
      const DWORD type = static_cast<DWORD>(GetWindowLongA(text, GWL_STYLE)) & SS_TYPEMASK;
      const UINT wrap = type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP ? 0 : DT_WORDBREAK;
      HDC dc = GetDC(text);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
      RECT need{0, 0, client.right, 0};
      DrawTextA(dc, buffer, -1, &need, DT_CALCRECT | DT_EXPANDTABS | wrap);
      SelectObject(dc, old);
      ReleaseDC(text, dc);
      EXPECT_LE(need.right, client.right) << "\"" << buffer << "\" is cut on the right";
      // A one-line label of the usual 10 units (15 pixels) loses at most the
      // lowest pixel row of a 16-pixel line.
      EXPECT_LE(need.bottom, client.bottom + 1)
          << "\"" << buffer << "\": " << need.bottom << " pixels high, " << client.bottom << " shown";
      RECT r{};
      GetWindowRect(text, &r);
      RECT face{};
      GetClientRect(dialog, &face);
      MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&face), 2);
      EXPECT_TRUE(face.left <= r.left && r.right <= face.right && face.top <= r.top &&
                  r.bottom <= face.bottom)
          << "\"" << buffer << "\" leaves the dialog";
      for (HWND other : children) {
        if (other == text) continue;
        RECT o{};
        GetWindowRect(other, &o);
        // A combo box covers only its face until it drops its list.
        RECT list{};
        if (kindOf(other) == "ComboBox" &&
            SendMessageA(other, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list)))
          o.bottom = list.top;
        const bool inside = o.left <= r.left && r.right <= o.right && o.top <= r.top && r.bottom <= o.bottom;
        if (isGroup(other) && inside) continue;
        const bool overlap = r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
        char name[256] = {};
        GetWindowTextA(other, name, sizeof name);
        EXPECT_FALSE(overlap) << "\"" << buffer << "\" over control " << GetDlgCtrlID(other) << " \"" << name
                              << "\"";
      }
    }
    EXPECT_GE(measured, c.texts);
    DestroyWindow(dialog);
  }
  harness::Reset();
}

// A note stands on the row of the fields it speaks of: the nearest input
// control to its left on its row is one of them (the price's note has the
// row below the price to itself). The skill page groups the values of its
// two sub-effects.
TEST(DialogTextFitTest, NotesStandBesideTheirFieldsAndSubEffectsAreGrouped) {
  harness::Reset();
  HWND parent = Parent(1200, 900);
  auto kindOf = [](HWND c) {
    char cls[32] = {};
    GetClassNameA(c, cls, sizeof cls);
    return std::string(cls);
  };
  auto isInput = [&](HWND c) {
    const std::string kind = kindOf(c);
    if (kind == "Static") return false;
    return kind != "Button" || (static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)) & 0x0F) != BS_GROUPBOX;
  };
  auto rectOf = [](HWND c) {
    RECT r{};
    GetWindowRect(c, &r);
    return r;
  };
  auto findText = [](HWND dialog, const std::string& text, int nth) -> HWND {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (harness::WindowText(c) == text && nth-- == 0) return c;
    return nullptr;
  };
  const struct {
    int dialog;
    std::string note;
    int nth;                  // which of the dialog's notes with that text
    std::vector<int> fields;  // any of these may stand left of it
  } notes[] = {
      {124, "☆0が原色", 0, {1552, 1514}},
      {124, "☆0を推奨", 0, {1553, 1515}},
      {124, "☆0を推奨", 1, {1554, 1516}},
      {111, "☆0が原色", 0, {1552, 1553, 1554, 1514, 1515, 1516}},
  };
  for (const auto& n : notes) {
    SCOPED_TRACE(std::to_string(n.dialog) + " " + n.note + " " + std::to_string(n.nth));
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(n.dialog), parent, Quiet, 0);
    ASSERT_NE(dialog, nullptr);
    HWND note = findText(dialog, n.note, n.nth);
    ASSERT_NE(note, nullptr);
    const RECT r = rectOf(note);
    HWND nearest = nullptr;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      const RECT o = rectOf(c);
      if (!isInput(c) || !(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE) || o.right > r.left) continue;
      if (o.bottom <= r.top || r.bottom <= o.top) continue;
      if (!nearest || o.right > rectOf(nearest).right) nearest = c;
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_NE(std::find(n.fields.begin(), n.fields.end(), GetDlgCtrlID(nearest)), n.fields.end())
        << "beside control " << GetDlgCtrlID(nearest);
    DestroyWindow(dialog);
  }
  HWND page = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(124), parent, Quiet, 0);
  ASSERT_NE(page, nullptr);
  HWND price = findText(page, "☆「0」なら売却不可", 0);
  ASSERT_NE(price, nullptr);
  const RECT note = rectOf(price), field = rectOf(GetDlgItem(page, 1158));
  EXPECT_GE(note.top, field.bottom);
  EXPECT_LE(note.top, field.bottom + 8);
  EXPECT_TRUE(note.left < field.right && field.left < note.right);
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT o = rectOf(c), list{};
    // A combo box covers only its face until it drops its list.
    if (kindOf(c) == "ComboBox" &&
        SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list)))
      o.bottom = list.top;
    if (c != price && isInput(c) && o.left < note.right && note.left < o.right && o.top < note.bottom &&
        note.top < o.bottom)
      ADD_FAILURE() << "the price's note lies over control " << GetDlgCtrlID(c);
  }
  const struct {
    const char* group;
    int first, percent;
  } groups[] = {{"サブ効果A", 11037, 1302}, {"サブ効果B", 11046, 1303}};
  for (const auto& g : groups) {
    SCOPED_TRACE(g.group);
    HWND box = findText(page, g.group, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(kindOf(box), "Button");
    const RECT b = rectOf(box);
    auto inside = [&](int id) {
      const RECT c = rectOf(GetDlgItem(page, id));
      return b.left <= c.left && c.right <= b.right && b.top <= c.top && c.bottom <= b.bottom;
    };
    for (int id = 11037; id <= 11054; ++id) EXPECT_EQ(inside(id), id >= g.first && id < g.first + 9) << id;
    EXPECT_TRUE(inside(g.percent));
  }
  DestroyWindow(page);
  harness::Reset();
}

// The event editor's action list shows a message action's row whole: its
// kind and some twenty characters of the text.
TEST(DialogTextFitTest, TheEventEditorsActionListShowsAMessageRowWhole) {
  harness::Reset();
  ui::InstallWindowSurfaces();
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(167), nullptr, Quiet, 0);
  ASSERT_NE(dialog, nullptr);
  HWND list = GetDlgItem(dialog, 1266);
  ASSERT_NE(list, nullptr);
  const std::string row = "メッセージ：こんにちは。今日は良い天気ですね";
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, row.c_str(), static_cast<int>(row.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_GE(client.right - GetSystemMetrics(SM_CXVSCROLL), size.cx + 4);
  DestroyWindow(dialog);
  harness::Reset();
}

}  // namespace
