// A unit of the stage map as the grid searches see it. The map scene fills
// one per character it places (roster ally, guest or enemy copy) and keeps
// it in step with the character.
#pragma once

class cChara;
class cEvent;

class MapUnit {
 public:
  // On the map and not defeated.
  int IsActive() const { return m_bOnMap && !m_bDefeated; }
  // 1 for the enemy side (any side other than 0).
  int IsEnemySide() const { return m_nSide != 0; }
  // Copies the unit's cell into the event it holds, if any.
  void SyncHeldEvent();

  cChara* m_lpChara = nullptr;      // the character behind the unit, or null
  cEvent* m_lpHeldEvent = nullptr;  // the event the unit carries, or null
  int m_nSide = 0;                  // 0 ally, otherwise enemy
  int m_bLeader = 0;
  int m_bOnMap = 0;
  int m_bForced = 0;  // placed by an event; cannot be taken back
  int m_bActed = 0;   // has acted this turn
  int m_bDefeated = 0;
  int m_nId = 0;  // database entry (enemies) or roster slot (allies)
  int m_nX = 0;
  int m_nY = 0;
  int m_nDestX = 0;  // AI destination
  int m_nDestY = 0;
  int m_bGroup = 0;  // enemies: member of group m_nGroup
  int m_nGroup = 0;
  int m_bCharaId = 0;  // carries character number m_nCharaId
  int m_nCharaId = 0;
  int m_nMove = 0;  // the class's movement
  int m_bFly = 0;   // the class's flying flag
  int m_bJoinAfterClear = 0;  // guests: joins the roster when the stage is cleared
  int m_bMovedOrActed = 0;    // the enemy AI has moved or acted with it this stage
};
