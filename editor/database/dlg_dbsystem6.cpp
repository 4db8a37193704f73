/*
 * Binds system page 6's controls to g_System from two tables that the constructor reads in order.
 * The first holds command rows: a check box id, a name edit id, a cSystem member vector, the index
 * within it, a length and a flag. The second holds text rows. The three initial-window values are
 * bound through short edits between the two tables. The page adds no enabling or reload handling
 * of its own.
 */
#include "editor/database/dlg_dbsystem6.h"

namespace {

using S = cSystem;

// Only the configuration rows carry 0 in the last field, and they are the rows whose check box
// does not enable their name. Preparation row 12 sits at ids 1458 and 1519, outside the runs that
// the other preparation rows use.
const CmdRow kCmds[] = {
    {1430, 1476, &S::m_vPrepCmd, 0, 10, 1},    {1431, 1477, &S::m_vPrepCmd, 1, 10, 1},
    {1432, 1478, &S::m_vPrepCmd, 2, 10, 1},    {1433, 1479, &S::m_vPrepCmd, 3, 10, 1},
    {1434, 1480, &S::m_vPrepCmd, 4, 10, 1},    {1435, 1481, &S::m_vPrepCmd, 5, 10, 1},
    {1436, 1482, &S::m_vPrepCmd, 6, 10, 1},    {1437, 1483, &S::m_vPrepCmd, 7, 10, 1},
    {1438, 1484, &S::m_vPrepCmd, 8, 10, 1},    {1439, 1485, &S::m_vPrepCmd, 9, 10, 1},
    {1440, 1486, &S::m_vPrepCmd, 10, 10, 1},   {1441, 1487, &S::m_vPrepCmd, 11, 10, 1},
    {1458, 1519, &S::m_vPrepCmd, 12, 10, 1},   {1442, 1488, &S::m_vScoutCmd, 0, 16, 1},
    {1443, 1489, &S::m_vScoutCmd, 1, 16, 1},   {1444, 1490, &S::m_vScoutCmd, 2, 16, 1},
    {1445, 1491, &S::m_vReviveCmd, 0, 16, 1},  {1446, 1492, &S::m_vReviveCmd, 1, 16, 1},
    {1447, 1493, &S::m_vReviveCmd, 2, 16, 1},  {1448, 1494, &S::m_vReleaseCmd, 0, 16, 1},
    {1449, 1495, &S::m_vReleaseCmd, 1, 16, 1}, {1453, 1513, &S::m_vConfigCmd, 0, 16, 0},
    {1454, 1514, &S::m_vConfigCmd, 1, 16, 0},  {1455, 1515, &S::m_vConfigCmd, 2, 16, 0},
    {1456, 1516, &S::m_vConfigCmd, 3, 16, 0},  {1457, 1517, &S::m_vConfigCmd, 4, 16, 0},
    {1450, 1496, &S::m_vShopCmd, 0, 10, 1},    {1451, 1504, &S::m_vShopCmd, 1, 10, 1},
    {1452, 1505, &S::m_vShopCmd, 2, 10, 1},
};

// The second field is an index. The indices used here, 8 to 23, appear in no other system page's
// text table.
const TextRow kTexts[] = {
    {1497, 17, 16}, {1498, 18, 16}, {1499, 19, 16}, {1500, 20, 16}, {1512, 23, 2},
    {1507, 21, 8},  {1506, 22, 8},  {1501, 8, 16},  {1502, 9, 16},  {1503, 10, 16},
    {1509, 11, 16}, {1518, 12, 16}, {1508, 14, 38}, {1510, 15, 38}, {1511, 16, 38},
};

}  // namespace

DLG_DBSYSTEM_6::DLG_DBSYSTEM_6(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 1) {
  AddCmds(kCmds);
  // Colour accepts 0 to 359, while brightness and alpha accept -255 to 255.
  AddShort(1623, 1624, &g_System.m_sInitWindowColor, 0, 359);
  AddShort(1627, 1628, &g_System.m_sInitWindowBright, -255, 255);
  AddShort(1625, 1626, &g_System.m_sInitWindowAlpha, -255, 255);
  AddTexts(kTexts);
}
