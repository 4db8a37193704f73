// A small database in a temporary game folder and the database sheet open
// on it, driven as the editor's message loop drives it (the window list
// filters every message first).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/prop_database.h"
#include "framework/window_list.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "tests/support/temp_folder.h"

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
    harness::Reset();
  }

  void Open() {
    sheet_ = new PROP_DATABASE(1, nullptr, &list_, &sheet_, [this] { ++closed_; });
    static_cast<PROP_DATABASE*>(sheet_)->CreatePages();
    Pump();
  }
  PROP_DATABASE* Sheet() { return static_cast<PROP_DATABASE*>(sheet_); }
  DLG_DBCLASS* ClassPage() { return static_cast<DLG_DBCLASS*>(Sheet()->Page(0)); }
  HWND ClassWindow() { return ClassPage()->GetHwnd(); }

  // The editor's loop: the window list first, then the usual dispatch.
  void Pump() {
    MSG msg{};
    for (int guard = 0; guard < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
      if (list_.PreTranslate(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    msg = MSG{};
    list_.PreTranslate(&msg);
  }
  void Press(int button) {
    SendMessageA(sheet_->m_hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump();
  }
  void Command(int id, int code = 0) {
    SendMessageA(ClassWindow(), WM_COMMAND, MAKEWPARAM(id, code), 0);
    Pump();
  }
  // Replaces an edit's text as the user would.
  void Fill(int id, const std::string& text) {
    SetFocus(harness::Control(ClassWindow(), id));
    SendDlgItemMessageA(ClassWindow(), id, EM_SETSEL, 0, -1);
    harness::TypeText(text);
    Pump();
  }
  std::string Row(int id, int row) {
    HWND box = harness::Control(ClassWindow(), id);
    char text[512] = {};
    SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  int Rows(int id) {
    return static_cast<int>(SendMessageA(harness::Control(ClassWindow(), id), LB_GETCOUNT, 0, 0));
  }

  TempFolder folder_;
  WindowList list_;
  PROP_CLASS* sheet_ = nullptr;
  int closed_ = 0;
};
