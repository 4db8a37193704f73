// A small database in a temporary game folder and the database sheet open
// on it, driven as the editor's message loop drives it (the window list
// filters every message first).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/prop_database.h"
#include "framework/image/dib_image.h"
#include "framework/window_list.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "platform/ui/input_translation.h"
#include "tests/support/temp_folder.h"

// One pass of the editor's loop over the pending messages: the window list
// sees each first (the sheets' keys), then the usual dispatch; an empty
// message last is its idle step, which deletes the sheets closed since.
inline void EditorLoopPass(WindowList& list) {
  MSG msg{};
  for (int guard = 0; guard < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    if (list.PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  msg = MSG{};
  list.PreTranslate(&msg);
}

// Alt+letter as a keyboard gives it (Alt down, the letter down and up, Alt
// up), pump after each key.
inline void PressAltKey(int letter, const std::function<void()>& pump) {
  const struct {
    int key;
    bool down;
  } keys[] = {{VK_MENU, true}, {letter, true}, {letter, false}, {VK_MENU, false}};
  for (const auto& k : keys) {
    ui::KeyInput input;
    input.virtualKey = k.key;
    input.down = k.down;
    input.modifiers = ui::HeldModifiers(k.key, k.down);
    ui::DeliverKey(input);
    pump();
  }
}

class DatabaseSheetTest : public ::testing::Test {
 public:
  void SetUp() override {
    harness::Reset();
    headless::ResetServices();
    std::filesystem::create_directories("data/database");
    g_SkillListTable.resize(2);
    g_SkillListTable[0].m_strName = "剣";
    g_SkillListTable[0].m_vCateg.resize(2);
    g_SkillListTable[0].m_vCateg[0].m_strName = "斬";
    g_SkillListTable[0].m_vCateg[1].m_strName = "突";
    g_SkillListTable[0].m_vSkill.resize(3);
    g_SkillListTable[0].m_vSkill[1].m_strName = "一閃";
    g_SkillListTable[0].m_vSkill[2].m_strName = "連突";
    g_SkillListTable[0].m_vSkill[2].m_nCateg = 1;
    g_SkillListTable[1].m_strName = "魔法";
    g_SkillListTable[1].m_vCateg.resize(1);
    g_SkillListTable[1].m_vCateg[0].m_strName = "火";
    g_System.m_vElem.resize(3);
    g_System.m_vElem[1].m_strName = "炎";
    g_System.m_vElem[2].m_strName = "氷";
    UpdateOuterLimits();
  }
  void TearDown() override {
    if (sheet_) delete sheet_;
    symbols_.Release();
    harness::Reset();
  }

  void Open() {
    sheet_ = new PROP_DATABASE(1, nullptr, &list_, &sheet_, [this] { ++closed_; });
    Sheet()->SetMedia({&symbols_, &randomNames_});
    Sheet()->CreatePages();
    target_ = 0;
    Pump();
  }
  // Closes the sheet as if it had never been opened (between table cases).
  void Close() {
    delete sheet_;
    sheet_ = nullptr;
    harness::Reset();
  }
  PROP_DATABASE* Sheet() { return static_cast<PROP_DATABASE*>(sheet_); }
  DLG_DBCLASS* ClassPage() { return static_cast<DLG_DBCLASS*>(Sheet()->Page(0)); }
  HWND ClassWindow() { return ClassPage()->GetHwnd(); }
  // Shows a tab; the helpers below then drive its page.
  void ShowTab(int tab) {
    SendMessageA(sheet_->m_hSheet, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    Pump();
    target_ = tab;
  }
  HWND Target() { return Sheet()->Page(target_)->Dialog()->GetHwnd(); }

  void Pump() { EditorLoopPass(list_); }
  void Press(int button) {
    SendMessageA(sheet_->m_hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump();
  }
  void Command(int id, int code = 0) {
    SendMessageA(Target(), WM_COMMAND, MAKEWPARAM(id, code), 0);
    Pump();
  }
  // Replaces an edit's text as the user would.
  void Fill(int id, const std::string& text) {
    SetFocus(harness::Control(Target(), id));
    SendDlgItemMessageA(Target(), id, EM_SETSEL, 0, -1);
    harness::TypeText(text);
    Pump();
  }
  // Clicks a check box or button as the user would.
  void Click(int id) {
    SendDlgItemMessageA(Target(), id, BM_CLICK, 0, 0);
    Pump();
  }
  std::string Row(int id, int row) {
    HWND box = harness::Control(Target(), id);
    char text[512] = {};
    SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  int Rows(int id) {
    return static_cast<int>(SendMessageA(harness::Control(Target(), id), LB_GETCOUNT, 0, 0));
  }
  // Makes row the only selected row of a list, as a click does.
  void Select(int id, int row) {
    HWND box = harness::Control(Target(), id);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    Command(id, LBN_SELCHANGE);
    SetFocus(box);
  }
  // A key to the focused control through the editor's loop (accelerators).
  void Key(int key, UINT modifiers = 0) {
    if (modifiers & MK_CONTROL) harness::KeyDown(VK_CONTROL);
    PostMessageA(GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    Pump();
    if (modifiers & MK_CONTROL) harness::KeyUp(VK_CONTROL);
  }
  bool Enabled(int id) { return IsWindowEnabled(harness::Control(Target(), id)); }

  TempFolder folder_;
  WindowList list_;
  // What the editor lends the sheet.
  VECTOR_CLASS<std::string> randomNames_{"000 人名", "001 地名"};
  DibImage symbols_;
  int target_ = 0;
  PROP_CLASS* sheet_ = nullptr;
  int closed_ = 0;
};
