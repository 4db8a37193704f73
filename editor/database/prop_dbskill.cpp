/*
 * Owns the single-page skill sheet. Create builds the DLG_DBSKILL page on the given source, makes
 * it the sheet's only page and opens the window. OnIdle draws that page's previews while it is
 * current.
 */
#include "editor/database/prop_dbskill.h"

#include <new>

#include "framework/window_list.h"
#include "reportlog/report_log.h"

PROP_DBSKILL::PROP_DBSKILL(int mode, DLG_CLASS* parent, WindowList* list, PROP_CLASS** ownerVar)
    : PROP_CLASS(mode, parent, list) {
  m_lpListKey = this;
  if (list) list->AddSheet(this, ownerVar);
}

PROP_DBSKILL::~PROP_DBSKILL() {
  if (m_hSheet) DestroySheet();
  delete m_lpPage;
  m_lpPage = nullptr;
  m_Pages.clear();
}

void PROP_DBSKILL::Create(const SkillSheetSource& source) {
  m_lpPage = new (std::nothrow) DLG_DBSKILL(IDD_DBSKILL, m_lpParentClass, m_lpWindowList, source);
  // When allocation fails the code exits through OutOfMemoryExit and no window is created.
  if (!m_lpPage) {
    OutOfMemoryExit();
    return;
  }
  m_Pages.push_back(m_lpPage);
  PROP_CLASS::Create();
  if (m_hSheet) SetWindowTextA(m_hSheet, "スキルの設定");
}

void PROP_DBSKILL::OnIdle(int step) {
  if (!m_hSheet) return;
  const int tab = GetCurPage();
  if (tab == 0) {
    // step is passed through unchanged to the page's previews.
    if (m_lpPage) m_lpPage->DrawPreviews(step);
  } else if (tab > 0 && tab < static_cast<int>(m_Pages.size())) {
    m_Pages[static_cast<size_t>(tab)]->OnPaint();
  }
}
