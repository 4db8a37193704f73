#include "editor/database/dlg_dbsystem9.h"

#include <algorithm>

namespace {

using S = cSystem;

// Six map-character and four battle-character rows: a longer list binds
// no more.
const CmdRow kCmds[] = {
    {1479, 1480, &S::m_vUnitCmd, 0, 4, 1},   {1487, 1488, &S::m_vUnitCmd, 1, 4, 1},
    {1489, 1490, &S::m_vUnitCmd, 2, 4, 1},   {1491, 1492, &S::m_vUnitCmd, 3, 4, 1},
    {1493, 1494, &S::m_vUnitCmd, 4, 4, 1},   {1495, 1496, &S::m_vUnitCmd, 5, 4, 1},
    {1499, 1500, &S::m_vBattleCmd, 0, 4, 1}, {1501, 1502, &S::m_vBattleCmd, 1, 4, 1},
    {1503, 1504, &S::m_vBattleCmd, 2, 4, 1}, {1505, 1506, &S::m_vBattleCmd, 3, 4, 1},
};

const TextRow kTexts[] = {{1509, 52, 16}, {1510, 53, 16}, {1511, 54, 16}};

// Identifier edit, default edit and its up-down of each "System.ini" key.
const WORD kIni[kIniCount][3] = {{1629, 1630, 1631}, {1632, 1633, 1634}, {1635, 1636, 1637},
                                 {1638, 1639, 1640}, {1641, 1642, 1643}, {1644, 1645, 1646}};

constexpr int kIdentBytes = 64;

}  // namespace

DLG_DBSYSTEM_9::DLG_DBSYSTEM_9(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 1) {
  AddCmds(kCmds);
  AddTexts(kTexts);
  const int keys = std::min(kIniCount, static_cast<int>(g_System.m_vIni.size()));
  for (int k = 0; k < keys; ++k) {
    cIni& ini = g_System.m_vIni.At(k);
    AddBytes(kIni[k][0], &ini.m_strKey, kIdentBytes);
    // Only a number key has a default edit.
    if (ini.m_nKind == 0) AddInt(kIni[k][1], kIni[k][2], &ini.m_nDefault, 0, 99);
  }
}
