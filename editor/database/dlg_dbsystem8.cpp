/*
 * Binds system page 8's map-menu and test-menu command rows, then its text rows, to g_System in
 * the constructor.
 */
#include "editor/database/dlg_dbsystem8.h"

namespace {

using S = cSystem;

// Four map-menu and five test-menu rows: a longer list binds no more.
const CmdRow kCmds[] = {
    {1477, 1478, &S::m_vMapCmd, 0, 16, 1},  {1481, 1482, &S::m_vMapCmd, 1, 16, 1},
    {1483, 1484, &S::m_vMapCmd, 2, 16, 1},  {1485, 1486, &S::m_vMapCmd, 3, 16, 1},
    {1512, 1513, &S::m_vTestCmd, 0, 16, 1}, {1514, 1515, &S::m_vTestCmd, 1, 16, 1},
    {1516, 1517, &S::m_vTestCmd, 2, 16, 1}, {1518, 1519, &S::m_vTestCmd, 3, 16, 1},
    {1525, 1526, &S::m_vTestCmd, 4, 16, 1},
};

// This page uses indices 32 to 36 and 41 to 51. Only edit 1543 takes length 20, and the two
// length-8 rows are 1507 and 1508.
const TextRow kTexts[] = {
    {1497, 41, 16}, {1498, 42, 16}, {1539, 32, 16}, {1540, 33, 16}, {1541, 34, 16}, {1542, 35, 16},
    {1543, 36, 20}, {1507, 50, 8},  {1508, 51, 8},  {1520, 43, 16}, {1521, 44, 16}, {1522, 45, 16},
    {1523, 46, 16}, {1524, 47, 16}, {1527, 48, 16}, {1528, 49, 16},
};

}  // namespace

DLG_DBSYSTEM_8::DLG_DBSYSTEM_8(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 1) {
  AddCmds(kCmds);
  AddTexts(kTexts);
}
