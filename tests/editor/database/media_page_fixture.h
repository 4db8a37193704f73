// The database sheet open on one of the media pages (pictures, sound
// effects, music), with the scripted file chooser and a look at the
// sheet's Apply button.
#pragma once

#include <string>

#include "database_fixture.h"
#include "editor/database/db_media_page.h"
#include "platform/core/services.h"

class MediaPageTest : public DatabaseSheetTest {
 public:
  // The sheet on a tab, after an Apply, so Apply is off until a change.
  void OpenOn(int tab) {
    Open();
    ShowTab(tab);
    Press(PSBTN_APPLYNOW);
  }
  static std::string Here() {
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
  }
  // The next file chooser picks folder\name; an empty name cancels it.
  static void Answer(const std::string& folder, const std::string& name) {
    headless::FileChooserAnswer answer;
    answer.ok = name.empty() ? FALSE : TRUE;
    answer.folder = folder;
    if (!name.empty()) answer.names = {name};
    headless::QueueFileChooserAnswer(answer);
  }
  bool ApplyEnabled() { return IsWindowEnabled(GetDlgItem(sheet_->m_hSheet, 0x3021)); }
  bool Checked(int id) { return IsDlgButtonChecked(Target(), id) == BST_CHECKED; }
  std::string Text(int id) { return harness::WindowText(harness::Control(Target(), id)); }
};
