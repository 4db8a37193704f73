/*
 * Binds system page 7's command rows, then its text rows, to g_System in the constructor. The page
 * has no enabling or reload handling of its own.
 */
#include "editor/database/dlg_dbsystem7.h"

namespace {

using S = cSystem;

// Training and stage-ready names take length 10, and entry and side names take 16. Every row
// carries flag 1, so each check box governs its name.
const CmdRow kCmds[] = {
    {1453, 1508, &S::m_vTrainingCmd, 0, 10, 1},   {1454, 1509, &S::m_vTrainingCmd, 1, 10, 1},
    {1455, 1510, &S::m_vTrainingCmd, 2, 10, 1},   {1456, 1511, &S::m_vTrainingCmd, 3, 10, 1},
    {1457, 1512, &S::m_vTrainingCmd, 4, 10, 1},   {1458, 1513, &S::m_vTrainingCmd, 5, 10, 1},
    {1459, 1514, &S::m_vEntryCmd, 0, 16, 1},      {1460, 1515, &S::m_vEntryCmd, 1, 16, 1},
    {1461, 1516, &S::m_vEntryCmd, 2, 16, 1},      {1462, 1517, &S::m_vEntryCmd, 3, 16, 1},
    {1463, 1518, &S::m_vEntrySideCmd, 0, 16, 1},  {1464, 1519, &S::m_vEntrySideCmd, 1, 16, 1},
    {1465, 1520, &S::m_vEntrySideCmd, 2, 16, 1},  {1466, 1528, &S::m_vStageReadyCmd, 0, 10, 1},
    {1467, 1529, &S::m_vStageReadyCmd, 1, 10, 1}, {1468, 1530, &S::m_vStageReadyCmd, 2, 10, 1},
    {1469, 1531, &S::m_vStageReadyCmd, 3, 10, 1}, {1470, 1532, &S::m_vStageReadyCmd, 4, 10, 1},
    {1471, 1533, &S::m_vStageReadyCmd, 5, 10, 1}, {1472, 1534, &S::m_vStageReadyCmd, 6, 10, 1},
};

// This page uses indices 24 to 31 and 37 to 40. The gap, 32 to 36, is bound by page 8.
const TextRow kTexts[] = {
    {1521, 24, 8},  {1539, 25, 16}, {1522, 26, 16}, {1523, 27, 16}, {1524, 28, 16}, {1525, 29, 16},
    {1526, 30, 16}, {1527, 31, 16}, {1535, 37, 16}, {1536, 38, 16}, {1537, 39, 16}, {1538, 40, 16},
};

}  // namespace

DLG_DBSYSTEM_7::DLG_DBSYSTEM_7(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 1) {
  AddCmds(kCmds);
  AddTexts(kTexts);
}
