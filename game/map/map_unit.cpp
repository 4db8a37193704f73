/*
 * Keeps the event a unit carries on the same cell as the unit.
 */
#include "game/map/map_unit.h"

#include "datamodel/event.h"

void MapUnit::SyncHeldEvent() {
  if (!m_lpHeldEvent) return;
  m_lpHeldEvent->m_nX = m_nX;
  m_lpHeldEvent->m_nY = m_nY;
}
