// The skill sheet "スキルの設定": one page editing the skills of one skill
// list. The window list deletes it once closed and empties the opener's
// pointer to it.
#pragma once

#include "editor/database/dlg_dbskill.h"
#include "framework/prop_class.h"

class PROP_DBSKILL : public PROP_CLASS {
 public:
  // ownerVar: the opener's pointer to the sheet. Creates no window.
  PROP_DBSKILL(int mode, DLG_CLASS* parent, WindowList* list, PROP_CLASS** ownerVar);
  ~PROP_DBSKILL() override;

  // Builds the page on source and shows the sheet.
  void Create(const SkillSheetSource& source);
  // The idle step: the page's previews while it is current (step 1 ticks
  // the shared stepper), else the current page's drawing.
  void OnIdle(int step);
  // The page (null before Create).
  DLG_DBSKILL* Page() const { return m_lpPage; }

 private:
  DLG_DBSKILL* m_lpPage = nullptr;
};
