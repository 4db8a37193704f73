/*
 * Binds system page 5's controls through tables of control ids. The constructor adds the statuses
 * first, then the forecast texts and flags, then the skill-list texts and the title and option
 * command rows. Statuses write into g_System.m_vParamInfo by index. Forecast texts write into
 * g_System.m_vText: entry 0, then one entry per forecast row. UpdateEnable sets names and edits
 * from their check boxes, then calls the base page's enabling.
 */
#include "editor/database/dlg_dbsystem5.h"

namespace {

enum : WORD { IDC_SHOW_FORECAST = 1470, IDC_TITLE_IMAGE = 1482 };

// Shown flag, name and limit with its up-down of each status; LV, EX and
// movement have no limit here.
struct StatusIds {
  WORD wCheck, wName, wLimit, wSpin;
};
// The rows are indexed like m_vParamInfo. A zero wLimit is what AddStatuses tests to skip the
// limit edit.
const StatusIds kStatus[kParamInfoCount] = {
    {1426, 1427, 1428, 1429}, {1430, 1431, 1432, 1433}, {1434, 1435, 1436, 1437}, {1438, 1439, 1440, 1441},
    {1442, 1443, 1444, 1445}, {1446, 1447, 1448, 1449}, {1450, 1451, 1452, 1453}, {1454, 1455, 1456, 1457},
    {1458, 1459, 1460, 1461}, {1462, 1463, 0, 0},       {1464, 1465, 0, 0},       {1466, 1467, 0, 0},
};

// Forecast row flags and the edits they enable.
const EnablePair kForecast[] = {{1497, 1471}, {1499, 1498}, {1500, 1472}, {1501, 1495}};

// Title rows end in 0 and option rows in 1. UpdateEnable ties the title names to their check boxes
// itself and adds the title-image rule, while the option names are left to the base page's
// enabling.
const CmdRow kTitle[] = {
    {1473, 1474, &cSystem::m_vTitleCmd, 0, 16, 0},
    {1476, 1477, &cSystem::m_vTitleCmd, 1, 16, 0},
    {1478, 1479, &cSystem::m_vTitleCmd, 2, 16, 0},
    {1480, 1481, &cSystem::m_vTitleCmd, 3, 16, 0},
};
const CmdRow kOption[] = {
    {1484, 1485, &cSystem::m_vOptionCmd, 0, 8, 1},
    {1486, 1487, &cSystem::m_vOptionCmd, 1, 8, 1},
    {1488, 1489, &cSystem::m_vOptionCmd, 2, 8, 1},
};

const TextRow kSkillTexts[] = {{1491, 5, 6}, {1508, 13, 1}, {1492, 6, 6}, {1493, 7, 8}};

}  // namespace

DLG_DBSYSTEM_5::DLG_DBSYSTEM_5(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 1) {
  AddStatuses();
  AddForecast();
  AddMenus();
}

void DLG_DBSYSTEM_5::AddStatuses() {
  for (int i = 0; i < kParamInfoCount; ++i) {
    cParamInfo& info = g_System.m_vParamInfo.At(i);
    AddCheck(kStatus[i].wCheck, &info.m_bShow);
    AddText(kStatus[i].wName, &info.m_strName, 4);
    // Every status gets its shown flag and name. Only rows with a limit id get a limit edit, with
    // a range of 1 to 999999.
    if (kStatus[i].wLimit) AddInt(kStatus[i].wLimit, kStatus[i].wSpin, &info.m_nMax, 1, 999999);
  }
}

void DLG_DBSYSTEM_5::AddForecast() {
  VECTOR_CLASS<std::string>& text = g_System.m_vText;
  // Entry 0 goes to edit 1490, and forecast row r uses entry r + 1, so row 0 uses entry 1 and row
  // 3 uses entry 4.
  AddText(1490, &text.At(0), 4);
  AddCheck(IDC_SHOW_FORECAST, &g_System.m_bShowForecast);
  for (int row = 0; row < kForecastRowCount; ++row) {
    AddCheck(kForecast[row].wCheck, &g_System.m_vForecastRow.At(row));
    AddText(kForecast[row].wTarget, &text.At(row + 1), 4);
  }
  AddCheck(1496, &g_System.m_bTwoSkillLists);
}

void DLG_DBSYSTEM_5::AddMenus() {
  AddTexts(kSkillTexts);
  AddCmds(kTitle);
  AddCheck(IDC_TITLE_IMAGE, &g_System.m_bTitleImage);
  AddCmds(kOption);
}

void DLG_DBSYSTEM_5::UpdateEnable() {
  // A status name stays editable only while its shown flag is ticked.
  for (const StatusIds& status : kStatus) EnableId(status.wName, Ticked(status.wCheck));
  const BOOL forecast = Ticked(IDC_SHOW_FORECAST);
  for (const EnablePair& pair : kForecast) {
    EnableId(pair.wCheck, forecast);
    // A row's edit needs both the forecast flag and its own row flag. For example, with the
    // forecast on and 1497 off, edit 1471 stays disabled.
    EnableId(pair.wTarget, forecast && Ticked(pair.wCheck));
  }
  // When the title image is ticked, every title command name is disabled, whatever its own flag
  // says.
  const BOOL texts = !Ticked(IDC_TITLE_IMAGE);
  for (const CmdRow& row : kTitle) EnableId(row.wEdit, texts && Ticked(row.wCheck));
  // The base page's enabling runs after this page's own.
  DB_SYSTEM_PAGE::UpdateEnable();
}
