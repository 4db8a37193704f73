// What the palette tests do to a dialog as the author would: press a
// button, select list rows, type into an edit, read rows and menus back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/harness.h"

namespace dialog_steps {

// A button press as the dialog receives it.
inline void Press(HWND dialog, int id) {
  HWND button = harness::Control(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A menu or key command (no control behind it).
inline void Command(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); }

// Selects the rows of a list box (the first one current) as clicks would;
// the list box keeps the focus.
inline void SelectRows(HWND dialog, int id, const std::vector<int>& rows) {
  HWND box = harness::Control(dialog, id);
  ASSERT_NE(box, nullptr) << id;
  SetFocus(box);
  SendMessageA(box, LB_SETSEL, FALSE, -1);
  for (int row : rows) SendMessageA(box, LB_SETSEL, TRUE, row);
  if (!rows.empty()) {
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(rows[0]), 0);
    SendMessageA(box, LB_SETANCHORINDEX, static_cast<WPARAM>(rows[0]), 0);
  }
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

inline void SelectRow(HWND dialog, int id, int row) { SelectRows(dialog, id, {row}); }

// Replaces an edit's text by typing.
inline void TypeInto(HWND dialog, int id, const std::string& text) {
  HWND edit = harness::Control(dialog, id);
  ASSERT_NE(edit, nullptr) << id;
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CLEAR, 0, 0);
  harness::TypeText(text);
}

inline std::vector<std::string> Rows(HWND dialog, int id) {
  HWND box = harness::Control(dialog, id);
  std::vector<std::string> rows;
  int n = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {};
    SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

// One menu item: its command id and text.
struct MenuItem {
  UINT id;
  std::string text;
};

inline std::vector<MenuItem> MenuItems(HMENU menu) {
  std::vector<MenuItem> items;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
    items.push_back({GetMenuItemID(menu, i), text});
  }
  return items;
}

}  // namespace dialog_steps
