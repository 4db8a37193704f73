// The registry of open modeless dialogs and property sheets that the
// editor's message loop consults before dispatching each message, and that
// modal dialogs use to hide or disable everything else while they run.
#pragma once

#include <vector>

#include "platform/ui/winuser.h"

class WND_CLASS;
class PROP_CLASS;

class WindowList {
 public:
  // A registered sheet and the owner's pointer variable to it.
  struct SheetEntry {
    PROP_CLASS* lpSheet;
    PROP_CLASS** lplpOwnerVar;
  };

  void Add(WND_CLASS* window) { m_Windows.push_back(window); }
  void AddSheet(PROP_CLASS* sheet, PROP_CLASS** ownerVar) { m_Sheets.push_back(SheetEntry{sheet, ownerVar}); }
  // Erases the first entry equal to key; 0 when there is none.
  int Remove(const void* key);
  int RemoveSheet(const void* key);

  // Accelerators, closed sheets and dialog navigation; 1 when consumed.
  int PreTranslate(MSG* message);
  void ShowAll(int show);
  void EnableAll(int enable);

  const std::vector<WND_CLASS*>& Windows() const { return m_Windows; }
  const std::vector<SheetEntry>& Sheets() const { return m_Sheets; }

 private:
  int TranslateAccelerators(MSG* message);
  int DeleteClosedSheet();

  std::vector<WND_CLASS*> m_Windows;
  std::vector<SheetEntry> m_Sheets;
};
