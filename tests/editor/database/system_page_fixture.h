// The database sheet on a small database, driven on its system pages: a few
// named party variables, and helpers that act on check boxes, combo boxes
// and edits of the shown page as the user would.
#pragma once

#include <string>
#include <vector>

#include "database_fixture.h"
#include "editor/database/db_system_page.h"

class SystemPageTest : public DatabaseSheetTest {
 public:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    g_Database.m_vPtVal.resize(4);
    const char* names[] = {"", "お金", "難易度", "スカウト"};
    for (int i = 0; i < 4; ++i) g_Database.m_vPtVal[static_cast<size_t>(i)].m_strName = names[i];
  }
  // Opens the sheet on a tab.
  void OpenTab(int tab) {
    Open();
    ShowTab(tab);
  }
  // The sheet's Apply, whether or not a page reported a change.
  void Apply() {
    SendMessageA(sheet_->m_hSheet, PSM_APPLY, 0, 0);
    Pump();
  }
  bool Ticked(int id) { return IsDlgButtonChecked(Target(), id) == BST_CHECKED; }
  // Ticks or unticks a check box by clicking it when it differs.
  void Tick(int id, bool on) {
    if (Ticked(id) != on) Click(id);
  }
  // Chooses a combo row as the user would.
  void Choose(int id, int row) {
    SendDlgItemMessageA(Target(), id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Command(id, CBN_SELCHANGE);
  }
  int ComboRow(int id) { return static_cast<int>(SendDlgItemMessageA(Target(), id, CB_GETCURSEL, 0, 0)); }
  std::string ComboText(int id, int row) {
    char text[256] = {};
    SendDlgItemMessageA(Target(), id, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::string Text(int id) {
    char text[512] = {};
    GetDlgItemTextA(Target(), id, text, sizeof text);
    return text;
  }
  // Types into an edit and leaves it, so a numeric edit settles its value.
  void Enter(int id, const std::string& text) {
    Fill(id, text);
    SetFocus(Target());
    Pump();
  }
  // Unticks each check box of the pairs in turn and ticks it again: its
  // target must follow it while every id of stay keeps enabled. The faults
  // found, as "check/target" or "check:stay" words.
  std::string PairFaults(const std::vector<EnablePair>& pairs, const std::vector<int>& stay = {}) {
    std::string faults;
    auto note = [&](int a, char sep, int b) { faults += std::to_string(a) + sep + std::to_string(b) + " "; };
    for (const EnablePair& pair : pairs) {
      Tick(pair.wCheck, true);
      if (!Enabled(pair.wTarget)) note(pair.wCheck, '/', pair.wTarget);
      Tick(pair.wCheck, false);
      if (Enabled(pair.wTarget)) note(pair.wCheck, '/', pair.wTarget);
      for (int id : stay)
        if (!Enabled(id)) note(pair.wCheck, ':', id);
      Tick(pair.wCheck, true);
    }
    return faults;
  }
};
