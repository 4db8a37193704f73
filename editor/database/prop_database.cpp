/*
 * Builds and saves the database sheet. Each of the 25 tabs maps in kTabs to a dialog template and
 * a page factory. CreatePages builds every page from that table before the sheet window exists,
 * and OnIdle then steps or repaints the current page. SaveDatabase applies the pages in
 * kApplyOrder and calls SaveFiles. SaveFiles writes g_Database, five tables and two records inside
 * one SafeSaveGroup, keeps only the first failure and reports it in one box. The failed flag it
 * leaves is what LastSaveFailed returns.
 */
#include "editor/database/prop_database.h"

#include <new>
#include <string>

#include "datamodel/containers.h"
#include "datamodel/data_file.h"
#include "datamodel/database.h"
#include "datamodel/database_save.h"
#include "datamodel/label_tables.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "editor/database/dlg_db_back.h"
#include "editor/database/dlg_db_bgm.h"
#include "editor/database/dlg_db_charaanim.h"
#include "editor/database/dlg_db_effectanim.h"
#include "editor/database/dlg_db_help.h"
#include "editor/database/dlg_db_picture.h"
#include "editor/database/dlg_db_ptval.h"
#include "editor/database/dlg_db_sound.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/dlg_dbenemy.h"
#include "editor/database/dlg_dbfriend.h"
#include "editor/database/dlg_dbland.h"
#include "editor/database/dlg_dbskilllist.h"
#include "editor/database/dlg_dbskilltype.h"
#include "editor/database/dlg_dbsystem.h"
#include "editor/database/dlg_dbsystem10.h"
#include "editor/database/dlg_dbsystem2.h"
#include "editor/database/dlg_dbsystem3.h"
#include "editor/database/dlg_dbsystem5.h"
#include "editor/database/dlg_dbsystem6.h"
#include "editor/database/dlg_dbsystem7.h"
#include "editor/database/dlg_dbsystem8.h"
#include "editor/database/dlg_dbsystem9.h"
#include "editor/database/dlg_dbsystem_4.h"
#include "editor/database/dlg_dbworldchip.h"
#include "framework/dlg_class.h"
#include "framework/window_list.h"
#include "platform/core/safe_save_group.h"
#include "reportlog/report_log.h"

namespace {

using PageFactory = DB_PAGE* (*)(int resourceId, DLG_CLASS* parent, WindowList* list);

// The nothrow new gives null when allocation fails, and CreatePages tests for that null instead of
// catching an exception.
template <class P>
DB_PAGE* MakePage(int resourceId, DLG_CLASS* parent, WindowList* list) {
  return new (std::nothrow) P(resourceId, parent, list);
}

// One row of kTabs: the template id that is handed to the factory, and the factory.
struct Tab {
  int nDialog;
  PageFactory lpfnMake;
};

// The tabs in order; the tab texts are the captions of the templates.
const Tab kTabs[PROP_DATABASE::kTabCount] = {
    {111, MakePage<DLG_DBCLASS>},        // classes
    {110, MakePage<DLG_DBFRIEND>},       // allies
    {127, MakePage<DLG_DBENEMY>},        // enemies
    {196, MakePage<DLG_DBSKILLLIST>},    // skill lists
    {227, MakePage<DLG_DBSKILLTYPE>},    // compatibility types
    {194, MakePage<DLG_DBLAND>},         // terrain
    {197, MakePage<DLG_DB_PTVAL>},       // party variables
    {209, MakePage<DLG_DB_CHARAANIM>},   // character animations
    {210, MakePage<DLG_DB_EFFECTANIM>},  // effect animations
    {217, MakePage<DLG_DB_PICTURE>},     // pictures
    {220, MakePage<DLG_DB_BACK>},        // backgrounds
    {123, MakePage<DLG_DB_SOUND>},       // sound effects
    {195, MakePage<DLG_DB_BGM>},         // music
    {230, MakePage<DLG_DB_HELP>},        // help
    {226, MakePage<DLG_DBWORLDCHIP>},    // world chips
    {112, MakePage<DLG_DBSYSTEM>},       // system 1 to 10
    {128, MakePage<DLG_DBSYSTEM_2>},    {172, MakePage<DLG_DBSYSTEM_3>}, {191, MakePage<DLG_DBSYSTEM_4>},
    {203, MakePage<DLG_DBSYSTEM_5>},    {204, MakePage<DLG_DBSYSTEM_6>}, {205, MakePage<DLG_DBSYSTEM_7>},
    {206, MakePage<DLG_DBSYSTEM_8>},    {207, MakePage<DLG_DBSYSTEM_9>}, {208, MakePage<DLG_DBSYSTEM_10>},
};

// The order of the pages' Apply: system pages, terrain and skill lists
// before the tables that refer to them.
const int kApplyOrder[PROP_DATABASE::kTabCount] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 5,  3, 4,
                                                   0,  1,  2,  6,  7,  8,  9,  10, 11, 12, 13, 14};

// Indices into g_aDataPath of the files that SaveFiles writes itself, next to the ones g_Database
// writes.
enum DataPathRow {
  ROW_WORLD_MAP = 10,
  ROW_CLASS = 12,
  ROW_FRIEND = 13,
  ROW_ENEMY = 14,
  ROW_SKILL = 15,
  ROW_LAND = 17,
  ROW_SYSTEM = 26
};

// The first file that failed and its last error.
struct Failure {
  // An empty path means nothing has failed yet; Note and SaveFiles test exactly that.
  std::string path;
  DWORD error = 0;
};

// Keeps the first failure.
void Note(int ok, const char* path, Failure* failed) {
  // Success, or an earlier failure already held: the first failure is the one reported.
  // GetLastError is read first, right after the failing call.
  if (ok || !failed->path.empty()) return;
  failed->error = GetLastError();
  failed->path = path;
}

template <class T>
void SaveTable(VECTOR_CLASS<T>& table, int row, Failure* failed) {
  // The same path string is both written and, on failure, recorded.
  Note(SaveTableFile(table, g_aDataPath[row]), g_aDataPath[row], failed);
}

void SaveRecord(cSerial& record, int row, Failure* failed) {
  Note(record.SaveFile(g_aDataPath[row]), g_aDataPath[row], failed);
}

}  // namespace

PROP_DATABASE::PROP_DATABASE(int mode, DLG_CLASS* parent, WindowList* list, PROP_CLASS** ownerVar,
                             std::function<void()> afterClose)
    : PROP_CLASS(mode, parent, list), m_AfterClose(std::move(afterClose)) {
  m_lpListKey = this;
  if (list) list->AddSheet(this, ownerVar);
}

PROP_DATABASE::~PROP_DATABASE() {
  if (m_hSheet) DestroySheet();
  // The sheet window goes first, then the pages it showed. m_Pages only points at the pages'
  // dialogs, so it is cleared, not freed.
  for (DB_PAGE*& page : m_lpPage) {
    delete page;
    page = nullptr;
  }
  m_Pages.clear();
}

// An out-of-range tab gives template 0.
int PROP_DATABASE::TabDialog(int tab) { return tab >= 0 && tab < kTabCount ? kTabs[tab].nDialog : 0; }

DB_PAGE* PROP_DATABASE::Page(int tab) const { return tab >= 0 && tab < kTabCount ? m_lpPage[tab] : nullptr; }

void PROP_DATABASE::CreatePages() {
  for (int tab = 0; tab < kTabCount; ++tab) {
    // Pages are built in tab order. At the first null the code exits through OutOfMemoryExit
    // without creating the sheet, and pages built earlier are freed by the destructor.
    m_lpPage[tab] = kTabs[tab].lpfnMake(kTabs[tab].nDialog, m_lpParentClass, m_lpWindowList);
    if (!m_lpPage[tab]) {
      OutOfMemoryExit();
      return;
    }
  }
  // The dialogs go into m_Pages in tab order, so a sheet page index equals the tab index; OnIdle
  // relies on this.
  for (DB_PAGE* page : m_lpPage) m_Pages.push_back(page->Dialog());
  Create();
  // Create may leave no window, so the caption is set only when one exists.
  if (m_hSheet) SetWindowTextA(m_hSheet, "データベースの設定");
}

int PROP_DATABASE::OnIdle(int advance) {
  if (!m_hSheet) return 0;
  int tab = GetCurPage();
  // The dynamic_cast yields null if the tab's page is not of the expected type, and then nothing
  // is stepped.
  if (tab == kCharaAnimTab) {
    if (auto* page = dynamic_cast<DLG_DB_CHARAANIM*>(m_lpPage[tab])) page->StepPreview(advance);
  } else if (tab == kEffectAnimTab) {
    if (auto* page = dynamic_cast<DLG_DB_EFFECTANIM*>(m_lpPage[tab])) page->StepPreview(advance);
  } else if (tab >= 0 && tab < static_cast<int>(m_Pages.size())) {
    m_Pages[static_cast<size_t>(tab)]->OnPaint();
  }
  // 1 while the sheet window exists, 0 otherwise.
  return 1;
}

PROP_CLASS* PROP_DATABASE::SkillSheet() const {
  auto* page = dynamic_cast<DLG_DBSKILLLIST*>(m_lpPage[kSkillListTab]);
  return page ? page->m_lpSkillSheet : nullptr;
}

int PROP_DATABASE::SaveDatabase() {
  // Two full passes: in the second every page applies after all others have applied once. The
  // order is system pages 15 to 24, terrain 5, skill lists 3, types 4, then the rest.
  for (int pass = 0; pass < 2; ++pass)
    for (int tab : kApplyOrder)
      if (m_lpPage[tab]) m_lpPage[tab]->Apply();
  for (DB_PAGE* page : m_lpPage)
    if (page) page->Dialog()->m_bRefresh = 1;
  int ok = SaveFiles();
  // Taken from this save alone, so a later successful save clears the flag.
  m_bSaveFailed = !ok;
  for (DB_PAGE* page : m_lpPage) {
    if (!page) continue;
    // Stored values are taken only after a full save, but every page is refitted to the database
    // either way.
    if (ok) page->TakeStored();
    page->FitToDatabase();
  }
  // An open stage is normalised against the tables just applied.
  if (g_StageEditState.m_bStageOpen) g_Stage.Normalise();
  return ok;
}

int PROP_DATABASE::SaveFiles() {
  // An earlier save left unfinished keeps this one out: its record is named.
  if (!FinishDatabaseSave()) {
    const std::string why = UnfinishedDatabaseSaveText(GetLastError());
    // Held from here: the session's end may come while the box is open.
    m_bSaveFailed = 1;
    // Called on the refused path as well as after a save.
    UpdateOuterLimits();
    LogPrintfBox("data\\database の保存に失敗しました！\n%s", why.c_str());
    return 0;
  }
  Failure failed;
  {
    // One save: the tables name each other, so either all are new or none.
    // Its staged files are gone when the group is, before a failure is told.
    SafeSaveGroup group;
    // The database may fail without naming a file; its folder is then named so the failure still
    // counts.
    if (!g_Database.SaveFiles(&failed.path, &failed.error) && failed.path.empty())
      failed.path = "data\\database\\";
    // Later saves still run after a failure; Note keeps only the first.
    SaveTable(g_ClassTable, ROW_CLASS, &failed);
    SaveTable(g_FriendTable, ROW_FRIEND, &failed);
    SaveTable(g_EnemyTable, ROW_ENEMY, &failed);
    SaveTable(g_LandTable, ROW_LAND, &failed);
    SaveTable(g_SkillListTable, ROW_SKILL, &failed);
    SaveRecord(g_System, ROW_SYSTEM, &failed);
    SaveRecord(g_WorldMap, ROW_WORLD_MAP, &failed);
    // A file that could not even be opened left the group nothing to refuse.
    if (failed.path.empty() && !group.Commit(&failed.path)) failed.error = GetLastError();
  }
  // Runs once the group is gone, whether or not it committed.
  UpdateOuterLimits();
  if (failed.path.empty()) return 1;
  m_bSaveFailed = 1;
  // SaveErrorText turns the error that Note or the commit stored into the box text.
  LogPrintfBox("%s の保存に失敗しました！\n%s", failed.path.c_str(), SaveErrorText(failed.error).c_str());
  return 0;
}

void PROP_DATABASE::OnPagesDestroyed() {
  // The callback may be empty, in which case nothing runs.
  if (m_AfterClose) m_AfterClose();
}
