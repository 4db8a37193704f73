/*
 * Prepares the map scene for a stage. EnterStage loads or backs up the stage and resets turn, side
 * and group flags. Init then starts the music, loads images and the background, builds the roster
 * and enemy units, and puts the cursor on the start group. Enemy units live in m_lUnitStore and
 * their cChara records in m_lEnemyRecord, and m_vEnemy points into the store in the same order as
 * the records. Init writes m_vGroupAppeared[0], so that vector must already be sized, as
 * EnterStage does. BindHeldEvents later links held stage events with the units standing on their
 * cells.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "datamodel/chara_class.h"
#include "datamodel/containers.h"
#include "datamodel/database.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/image_table.h"
#include "game/engine/scene_manager.h"
#include "game/engine/scene_music.h"
#include "game/map/map_scene.h"
#include "game/map/stage_backup.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/chara_setup.h"
#include "game/rules/party.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

// Scene music slot for the map: it is passed to SetBgm and RequestBgm, and it is the index into
// the system's per-scene loop table.
constexpr int kMapBgmCode = 2;

// The world-map page that started the stage, or null.
const cWorldEventPage* CurrentWorldPage() {
  // Both indices come from the party, and either one out of range gives null, so every caller must
  // handle a missing page.
  const int e = g_Party.m_nWorldEvent, p = g_Party.m_nWorldPage;
  if (e < 0 || e >= static_cast<int>(g_WorldMap.m_vEvent.size())) return nullptr;
  const cWorldEvent& event = g_WorldMap.m_vEvent[static_cast<size_t>(e)];
  if (p < 0 || p >= static_cast<int>(event.m_vPage.size())) return nullptr;
  return &event.m_vPage[static_cast<size_t>(p)];
}

// Null when the chara's class index lies outside the class table.
const cClass* ClassOf(const cChara& c) {
  if (c.m_nClass < 0 || c.m_nClass >= static_cast<int>(g_ClassTable.size())) return nullptr;
  return &g_ClassTable[static_cast<size_t>(c.m_nClass)];
}

// A unit without a chara or with an unknown class gets zero movement and no flight.
void TakeClassMovement(MapUnit& unit) {
  const cClass* cls = unit.m_lpChara ? ClassOf(*unit.m_lpChara) : nullptr;
  unit.m_nMove = cls ? cls->m_nMove : 0;
  unit.m_bFly = cls ? cls->m_bFly : 0;
}

}  // namespace

// Copies position, group and chara-id settings from the request; group and chara id are zeroed
// when their flags are off, so later lookups never see stale numbers. The move AI goes onto the
// enemy record, not the unit.
void SetPlacement(MapUnit& unit, cEnemy& record, const cPutEnemy& request) {
  unit.m_nId = request.m_nEnemy;
  unit.m_nX = request.m_nX;
  unit.m_nY = request.m_nY;
  unit.m_bGroup = request.m_bGroup;
  unit.m_nGroup = request.m_bGroup ? request.m_nGroup : 0;
  unit.m_bCharaId = request.m_bCharaId;
  unit.m_nCharaId = request.m_bCharaId ? request.m_nCharaId : 0;
  // Position groups are referred to by their index, which stays valid.
  record.m_aMoveAI = request.m_vMoveAI;
}

void cMapScene::EnterStage() {
  // Re-entering from the map scene itself reloads the world page's stage file and restores the
  // backup taken on the first entry; any other entry takes that backup.
  if (g_SceneManager.m_nPrevious == SCENE_MAP) {
    const cWorldEventPage* page = CurrentWorldPage();
    const std::string path = page ? page->m_strStageFile : std::string();
    if (!g_Stage.LoadFile(path.c_str())) {
      // The stage the events changed is not played again: back to the
      // world map with the state of the first entry.
      ReportLoadFailure(path.c_str());
      // m_bStageLost marks the failed reload; the backup is still restored below before the scene
      // moves on to the world map.
      m_bStageLost = 1;
      g_SceneManager.m_nNext = SCENE_WORLDMAP;
    }
    RestoreStageBackup();
  } else {
    TakeStageBackup();
  }
  m_nStep = 0;
  m_nViewX = m_nViewY = 0;
  m_nTurn = 1;
  m_nSide = 1;
  m_vAlly.clear();
  m_vEnemy.clear();
  // Group 0 counts as appeared from the start; every other group area waits for an event.
  m_vGroupAppeared.assign(kGroupAreaCount, 0);
  m_vGroupAppeared[0] = 1;
  m_nEventResult = 0;
  const int stage = g_Party.m_nStage;
  const auto& cleared = g_Party.m_vCleared;
  // Stage 0 always counts as cleared; other stages read the party's cleared flags, and an index
  // past the table counts as not cleared. Example: stage 3 with a table of size 3 gives 0.
  m_bClearedBefore = stage == 0 || (stage > 0 && stage < static_cast<int>(cleared.size()) &&
                                    cleared[static_cast<size_t>(stage)] != 0);
  m_bActAgain = 0;
}

void cMapScene::Init() {
  g_Party.SetBgm(g_Stage.m_nBgm, kMapBgmCode);
  const auto& loops = g_System.m_vSceneBgmLoop;
  // Loop setting for the map slot, or 0 when the system table has no entry at that index.
  g_SceneManager.RequestBgm(g_Stage.m_nBgm, loops.size() > kMapBgmCode ? loops[kMapBgmCode] : 0, kMapBgmCode);
  const int pictures[] = {IMG_MAPCHIP, IMG_EVENT, IMG_WORD};
  // When the images fail to load, a message box is shown and WM_CLOSE is posted to the main
  // window; the rest of Init still runs in this call.
  if (!DDLoadImage(g_Surfaces, pictures, 3)) {
    LogPrintfBox("メモリが不足しています！");
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  }
  // A background index outside the database leaves m_Background unloaded.
  const auto& backs = g_Database.m_vBack;
  if (g_Stage.m_nBack >= 0 && g_Stage.m_nBack < static_cast<int>(backs.size()))
    m_Background.Load(IMG_BACK_STAGEMAP, backs[static_cast<size_t>(g_Stage.m_nBack)]);
  m_Grid.Setup();
  m_lGuest.clear();
  if (g_Stage.m_bAllGroupsAtStart) {
    std::fill(m_vGroupAppeared.begin(), m_vGroupAppeared.end(), 1);
    m_vGroupAppeared[0] = 0;
  }
  // The group flags must be final before PlaceStageEnemies, which decides from them whether each
  // enemy starts on the map.
  SetupRosterUnits();
  PlaceStageEnemies(g_Stage.m_vPutEnemy);
  const auto& groups = g_Stage.m_vGroupPos;
  const int start = g_Stage.m_nStartGroup;
  // An invalid start group leaves m_lpStartGroup null and the cursor where it was.
  m_lpStartGroup =
      start >= 0 && start < static_cast<int>(groups.size()) ? &groups[static_cast<size_t>(start)] : nullptr;
  if (m_lpStartGroup) SetCursorAt(g_Cursor.Top(), m_lpStartGroup->m_nCenterX, m_lpStartGroup->m_nCenterY);
  // A world page with variation set writes its value into the common variable it names; an index
  // outside the common variables is ignored.
  if (const cWorldEventPage* page = CurrentWorldPage()) {
    const int var = page->m_nVarGVal;
    if (page->m_bVariation && var >= 0 && var < static_cast<int>(g_Party.m_vCommon.size()))
      g_Party.m_vCommon[static_cast<size_t>(var)] = page->m_nVarValue;
  }
  g_Party.UpdateLeaderText();
  // The cursor stack starts over; the map cursor keeps its cell in the
  // view, which CursorFromView gives back.
  g_Cursor.Reset();
}

void cMapScene::SetupRosterUnits() {
  m_lpLeader = nullptr;
  // Every slot is reset, and slots past the roster's size stay empty units with no chara.
  for (int i = 0; i < kRosterSize; ++i) {
    MapUnit& unit = m_aRosterUnit[i];
    unit = MapUnit();
    if (i >= static_cast<int>(g_Roster.size())) continue;
    cFriend& chara = g_Roster[static_cast<size_t>(i)];
    ResetForBattleMode(chara);
    unit.m_lpChara = &chara;
    unit.m_nId = i;
  }
  RefreshRosterUnits();
}

void cMapScene::RefreshRosterUnits() {
  // The leader pointer is rebuilt from scratch; if several in-use units carry the leader flag, the
  // last in slot order wins.
  m_lpLeader = nullptr;
  for (MapUnit& unit : m_aRosterUnit) {
    if (!unit.m_lpChara) continue;
    unit.m_bLeader = unit.m_lpChara->m_bLeader;
    TakeClassMovement(unit);
    if (IsRosterSlotInUse(*unit.m_lpChara) && unit.m_bLeader) m_lpLeader = &unit;
  }
}

int cMapScene::PlaceStageEnemies(const VECTOR_CLASS<cPutEnemy>& placed) {
  // Store entries are matched by address, because m_vEnemy holds pointers into m_lUnitStore; each
  // old unit also leaves the grid before it is erased.
  for (MapUnit* u : m_vEnemy) {
    m_Grid.ClearUnitCells(u);
    m_lUnitStore.remove_if([u](const MapUnit& stored) { return &stored == u; });
  }
  m_lEnemyRecord.clear();
  m_vEnemy.clear();
  int position = 0;
  for (const cPutEnemy& request : placed) {
    // Id 0 and ids past the enemy table are skipped without using a position. A placement that
    // finds no free cell still counts, so this always returns 1.
    if (request.m_nEnemy == 0 || request.m_nEnemy >= static_cast<int>(g_EnemyTable.size())) continue;
    PlaceEnemies(position, request, 0);
    ++position;
  }
  return 1;
}

// Inserts a copy of the enemy table entry into m_lEnemyRecord, and a pointer to a new store unit
// into m_vEnemy, at the same clamped position. It returns 0 for a bad id, or when no free cell is
// found near an on-map spot; in that case the unit stays listed but off the map.
int cMapScene::PlaceEnemies(int position, const cPutEnemy& request, int exact) {
  const int id = request.m_nEnemy;
  if (id <= 0 || id >= static_cast<int>(g_EnemyTable.size())) return 0;
  // Example: position 9 with 4 enemies listed clamps to 4, which appends.
  position = std::clamp(position, 0, static_cast<int>(m_vEnemy.size()));
  auto at = std::next(m_lEnemyRecord.begin(), position);
  cEnemy& record = *m_lEnemyRecord.insert(at, g_EnemyTable[static_cast<size_t>(id)]);
  // The unit and its record are referred to by address, so both containers must keep addresses
  // stable as entries are added and removed.
  MapUnit& unit = m_lUnitStore.emplace_back();
  unit.m_lpChara = &record;
  unit.m_nSide = 1;
  SetPlacement(unit, record, request);
  SetupChara(record);
  TakeClassMovement(unit);
  m_vEnemy.insert(m_vEnemy.begin() + position, &unit);
  // Ungrouped enemies are always present; grouped ones are present only once their group has
  // appeared.
  const bool present = !unit.m_bGroup || IsGroupAppeared(unit.m_nGroup);
  if (m_Grid.IsInside(unit.m_nX, unit.m_nY) && present) {
    unit.m_bOnMap = 1;
    if (m_Grid.FindFreeCellNear(unit, unit.m_nX, unit.m_nY, exact)) return 1;
    unit.m_bOnMap = unit.m_bForced = 0;
    return 0;
  }
  // Outside the map or a group still hidden: it waits off the map until an
  // event brings its group in.
  unit.m_bOnMap = unit.m_bForced = 0;
  return 1;
}

int cMapScene::CopyEnemyAt(int position, int id, int x, int y, const VECTOR_CLASS<cMoveAI>& moveAI,
                           int exact) {
  cPutEnemy request;
  request.m_nEnemy = id;
  request.m_nX = x;
  request.m_nY = y;
  // The copy belongs to no group and has no chara id, so it goes onto the map at once if the cell
  // lies inside it.
  request.m_bGroup = request.m_nGroup = 0;
  request.m_bCharaId = request.m_nCharaId = 0;
  request.m_vMoveAI = moveAI;
  return PlaceEnemies(position, request, exact);
}

// Places a new enemy with the source's id at the source's cell, then carries over current HP and
// SP and both skill arrays. A source that is not a cEnemy gets an empty move AI.
int cMapScene::CopyUnit(int position, const MapUnit& source, int exact) {
  if (!source.m_lpChara) return 0;
  const auto* sourceEnemy = dynamic_cast<const cEnemy*>(source.m_lpChara);
  const int id = source.m_nId;
  if (!CopyEnemyAt(position, id, source.m_nX, source.m_nY,
                   sourceEnemy ? sourceEnemy->m_aMoveAI : VECTOR_CLASS<cMoveAI>(), exact))
    return 0;
  // PlaceEnemies clamped against the size before its insert, so clamping to size-1 after the
  // insert finds the same element. Example: position 9 with 4 enemies gives 4 both times, the new
  // last entry.
  position = std::clamp(position, 0, static_cast<int>(m_vEnemy.size()) - 1);
  cChara* copy = m_vEnemy[static_cast<size_t>(position)]->m_lpChara;
  for (int stat : {STAT_HP, STAT_SP})
    copy->m_aParam[stat].m_nCurrent = source.m_lpChara->m_aParam[stat].m_nCurrent;
  copy->m_aEquipSkill = source.m_lpChara->m_aEquipSkill;
  copy->m_aReserveSkill = source.m_lpChara->m_aReserveSkill;
  return 1;
}

void cMapScene::BindHeldEvents() {
  // Links on both sides are cleared first, so units and events that no longer share a cell end up
  // unlinked.
  for (cEvent& e : g_Stage.m_vEvent) e.m_lpHolder = nullptr;
  for (MapUnit& u : m_aRosterUnit) u.m_lpHeldEvent = nullptr;
  for (MapUnit& u : m_lUnitStore) u.m_lpHeldEvent = nullptr;
  for (cEvent& e : g_Stage.m_vEvent) {
    if (!e.m_bHeld) continue;
    // By cell alone: an enemy of a group that has not appeared yet holds the
    // event on its cell and brings it along when the group appears. When an
    // ally and an enemy both name the cell, the enemy ends as holder.
    for (const std::vector<MapUnit*>* list : {&m_vAlly, &m_vEnemy}) {
      auto it = std::find_if(list->begin(), list->end(),
                             [&e](const MapUnit* u) { return u->m_nX == e.m_nX && u->m_nY == e.m_nY; });
      if (it == list->end()) continue;
      (*it)->m_lpHeldEvent = &e;
      e.m_lpHolder = *it;
    }
  }
}

// Units without the chara-id flag never match; the first match in list order is returned, or null
// when there is none.
MapUnit* cMapScene::FindUnitById(const std::vector<MapUnit*>& units, int id) {
  for (MapUnit* u : units) {
    if (u->m_bCharaId && u->m_nCharaId == id) return u;
  }
  return nullptr;
}

int cMapScene::IsGroupAppeared(int group) const {
  // Group numbers outside the table count as not appeared.
  if (group < 0 || group >= static_cast<int>(m_vGroupAppeared.size())) return 0;
  return m_vGroupAppeared[static_cast<size_t>(group)] != 0;
}
