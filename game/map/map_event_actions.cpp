// The event actions' handlers on the stage map. Each reads the current
// action, event and page and returns 1 when its action is finished.
#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/chara_class.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "game/engine/cursor_class.h"
#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/engine/worker_threads.h"
#include "game/map/map_scene.h"
#include "game/rules/chara_setup.h"
#include "game/rules/event_executors.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/value_helpers.h"
#include "reportlog/report_log.h"

namespace {

// ActBgm's scene value for map music, and the offset added to a sound action's number.
constexpr int kMapMusicScene = 2;
constexpr int kDatabaseSoundBase = 17;
// Targets of the map chip action, chosen by its first parameter.
enum {
  kChipAll = 0,
  kChipEvent = 1,
  kChipAbove = 2,
  kChipBelow = 3,
  kChipLeft = 4,
  kChipRight = 5,
  kChipGroup = 6
};

void SetStrVar(int index, const std::string& text) {
  g_Party.EnsureStringVars();
  g_Party.m_vStrVar[static_cast<size_t>(index)] = text;
}

// Move and flying come from the chara's class, and a chara with no class entry gets move 0 and no
// flying.
void TakeClassMovement(MapUnit& unit) {
  const int c = unit.m_lpChara ? unit.m_lpChara->m_nClass : 0;
  const bool known = c >= 0 && c < static_cast<int>(g_ClassTable.size());
  unit.m_nMove = known ? g_ClassTable[static_cast<size_t>(c)].m_nMove : 0;
  unit.m_bFly = known ? g_ClassTable[static_cast<size_t>(c)].m_bFly : 0;
}

// Takes a roster character's unit off the map when an event removes the
// character from the party.
void LeaveMap(const cChara& chara, void* context) {
  // Installed by ActParty as the party leave hook for the duration of ExecParty.
  static_cast<cMapScene*>(context)->DropUnitReferences(&chara);
}

}  // namespace

MapUnit* cMapScene::ValidLeader() const { return IsActiveUnit(m_lpLeader) ? m_lpLeader : nullptr; }

// Returns 1 at stage start. Otherwise, in test play, it shows an error naming the action, and it
// returns 0 so that the caller finishes the action without effect.
int cMapScene::OnlyAtStageStart(const char* actionName) {
  if (m_nTrigger == TRIG_STAGE_START) return 1;
  if (g_bTestPlay) ErrorBoxPrintf("イベントエラー！\n「%s」は「ステージ開始前」のみ有効です。", actionName);
  return 0;
}

int cMapScene::ActNone() { return 1; }

int cMapScene::ActMessageStep() { return m_lpAct ? ActMessage(*m_lpAct, m_nActStep) : 1; }

int cMapScene::ActPictureStep() { return m_lpAct ? ActPicture(*m_lpAct, m_nActStep) : 1; }

// The first step sets a length of parameter 0 times 6 frames, scaled by the scene speed. Each
// later step draws the map and returns 0 until the count reaches it: parameter 5 waits 30 frames
// at speed 1.0 and 15 at 0.5.
int cMapScene::ActWait() {
  if (m_nActStep == 0) {
    m_nWaitCount = 0;
    m_nWaitLength = ActParam(0) * 6;
    m_nActStep = 1;
  }
  if (m_nWaitLength * g_SceneManager.m_dSpeed <= m_nWaitCount) return 1;
  ++m_nWaitCount;
  DrawMapDefault();
  return 0;
}

// Cursor target by parameter 0: the event cell, the active leader (no leader skips the move), a
// group's centre, or explicit coordinates. Other values do nothing.
int cMapScene::ActMoveMapCursor() {
  int x = 0, y = 0;
  switch (ActParam(0)) {
    case 0:
      x = m_lpEvent->m_nX;
      y = m_lpEvent->m_nY;
      break;
    case 1: {
      const MapUnit* leader = ValidLeader();
      if (!leader) return 1;
      x = leader->m_nX;
      y = leader->m_nY;
      break;
    }
    case 2: {
      const auto& groups = g_Stage.m_vGroupPos;
      const int g = ActParam(1);
      if (g < 0 || g >= static_cast<int>(groups.size())) return 1;
      x = groups[static_cast<size_t>(g)].m_nCenterX;
      y = groups[static_cast<size_t>(g)].m_nCenterY;
      break;
    }
    case 3:
      x = ActParam(2);
      y = ActParam(3);
      break;
    default:
      return 1;
  }
  SetCursorAt(g_Cursor.Top(), x, y);
  return 1;
}

// Parameter 0 picks the first condition unit or the leader, and parameters 1 and 2 give the
// destination. An inactive or absent unit is left where it is.
int cMapScene::ActWarp() {
  MapUnit* unit = nullptr;
  if (ActParam(0) == 0) {
    unit = m_vCondition.empty() ? nullptr : m_vCondition.front();
  } else if (ActParam(0) == 1) {
    unit = m_lpLeader;
  }
  if (!IsActiveUnit(unit)) return 1;
  m_Grid.MoveUnit(*unit, ActParam(1), ActParam(2), nullptr);
  return 1;
}

// Shows or hides enemy group `group`. A group already in the asked state is left alone, and
// undefeated members inside the grid are placed near their own cell or taken off it.
int cMapScene::ActEnemyGroup() {
  const int group = ActParam(0), on = ActParam(1) ? 1 : 0;
  if (group < 0 || group >= static_cast<int>(m_vGroupAppeared.size())) return 1;
  int& appeared = m_vGroupAppeared[static_cast<size_t>(group)];
  if (appeared == on) return 1;
  appeared = on;
  for (MapUnit* u : m_vEnemy) {
    if (u->m_bDefeated || !u->m_bGroup || u->m_nGroup != group || !m_Grid.IsInside(u->m_nX, u->m_nY))
      continue;
    if (on && !u->m_bOnMap) {
      u->m_bOnMap = 1;
      // A member shown with no free cell found stays off the map.
      if (!m_Grid.FindFreeCellNear(*u, u->m_nX, u->m_nY, ActParam(2))) u->m_bOnMap = 0;
    } else if (!on && u->m_bOnMap) {
      u->m_bOnMap = u->m_bForced = 0;
      m_Grid.ClearUnitCells(u);
    }
  }
  // The group's area is rebuilt except at stage start.
  if (m_nTrigger != TRIG_STAGE_START) m_Grid.BuildGroupArea(group, m_vEnemy);
  return 1;
}

// Copies every undefeated group member inside the grid. The sources are gathered first, so copies
// made in the loop are not copied again.
int cMapScene::ActCopyEnemy() {
  const int group = ActParam(0), exact = ActParam(1), fresh = ActParam(2);
  std::vector<MapUnit*> sources;
  for (MapUnit* u : m_vEnemy) {
    if (!u->m_bDefeated && u->m_bGroup && u->m_nGroup == group && m_Grid.IsInside(u->m_nX, u->m_nY))
      sources.push_back(u);
  }
  for (MapUnit* source : sources) {
    // Each copy goes in ahead of its source.
    const auto at = std::find(m_vEnemy.begin(), m_vEnemy.end(), source);
    const int position = static_cast<int>(at - m_vEnemy.begin());
    const auto* record = dynamic_cast<const cEnemy*>(source->m_lpChara);
    // Fresh copies are rebuilt from the enemy id and its move AI, and others copy the unit. The
    // copy ends up at `position`, so a placed copy is checked there and its source is marked as
    // acted.
    const int placed = fresh ? CopyEnemyAt(position, source->m_nId, source->m_nX, source->m_nY,
                                           record ? record->m_aMoveAI : VECTOR_CLASS<cMoveAI>(), exact)
                             : CopyUnit(position, *source, exact);
    if (placed && m_vEnemy[static_cast<size_t>(position)]->m_bOnMap) source->m_bActed = 1;
  }
  return 1;
}

// Stage start only. The cell is the event's when parameter 2 is set. Parameter 1 takes an unplaced
// roster unit with chara id `id`, and otherwise a guest is built from the friend table with unit
// id -1.
int cMapScene::ActPlaceAlly() {
  if (!OnlyAtStageStart("味方の強制配置")) return 1;
  const int id = ActParam(0);
  const int x = ActParam(2) ? m_lpEvent->m_nX : ActParam(3);
  const int y = ActParam(2) ? m_lpEvent->m_nY : ActParam(4);
  if (!m_Grid.IsInside(x, y)) return 1;
  MapUnit* unit = nullptr;
  if (ActParam(1)) {
    RefreshRosterUnits();
    for (MapUnit& u : m_aRosterUnit) {
      if (u.m_lpChara && IsRosterSlotInUse(*u.m_lpChara) && !u.m_bOnMap && u.m_lpChara->m_nId == id) {
        unit = &u;
        break;
      }
    }
  } else if (id >= 0 && id < static_cast<int>(g_FriendTable.size())) {
    cFriend& guest = m_lGuest.emplace_back(g_FriendTable[static_cast<size_t>(id)]);
    SetupChara(guest);
    unit = &m_lUnitStore.emplace_back();
    unit->m_lpChara = &guest;
    unit->m_bJoinAfterClear = ActParam(5);
    unit->m_nId = -1;
    TakeClassMovement(*unit);
  }
  if (!unit) return 1;
  unit->m_bOnMap = 1;
  if (!m_Grid.FindFreeCellNear(*unit, x, y, 0)) {
    unit->m_bOnMap = 0;
    return 1;
  }
  unit->m_bForced = 1;
  // A unit already among the allies is not added a second time.
  if (std::find(m_vAlly.begin(), m_vAlly.end(), unit) == m_vAlly.end()) m_vAlly.push_back(unit);
  SetStrVar(STRVAR_CHARA, unit->m_lpChara->m_strName);
  return 1;
}

int cMapScene::ActChangeInitialPosition() {
  if (!OnlyAtStageStart("初期位置の変更")) return 1;
  const auto& groups = g_Stage.m_vGroupPos;
  const int g = ActParam(0);
  g_Stage.m_nStartGroup = g;
  // The start group is stored even when it is out of range; the start-group pointer is then null
  // and the cursor is not moved.
  m_lpStartGroup = g >= 0 && g < static_cast<int>(groups.size()) ? &groups[static_cast<size_t>(g)] : nullptr;
  if (m_lpStartGroup) SetCursorAt(g_Cursor.Top(), m_lpStartGroup->m_nCenterX, m_lpStartGroup->m_nCenterY);
  return 1;
}

int cMapScene::ActEventVariable() {
  // The event's own variable is changed by the action's first two parameters and kept within
  // kEventValueMin to kEventValueMax.
  ApplyValueOp(&m_lpEvent->m_nReserved, ActParam(1), ActParam(0), kEventValueMin, kEventValueMax);
  return 1;
}

int cMapScene::ActCommonVariable() {
  ExecCommonVariable(*m_lpAct);
  return 1;
}

// Gathers the target cells and changes each one inside the grid, so a neighbour off the map's edge
// is skipped. With parameter 1 equal to 1, only chips equal to `from` become `to`.
int cMapScene::ActMapChip() {
  const int onlyMatching = ActParam(1) == 1, from = ActParam(2), to = ActParam(3);
  std::vector<GridPoint> cells;
  const int ex = m_lpEvent->m_nX, ey = m_lpEvent->m_nY;
  switch (ActParam(0)) {
    case kChipAll:
      for (int y = 0; y < g_Stage.m_nHeight; ++y)
        for (int x = 0; x < g_Stage.m_nWidth; ++x) cells.push_back(GridPoint{x, y});
      break;
    case kChipEvent:
      cells.push_back(GridPoint{ex, ey});
      break;
    case kChipAbove:
      cells.push_back(GridPoint{ex, ey - 1});
      break;
    case kChipBelow:
      cells.push_back(GridPoint{ex, ey + 1});
      break;
    case kChipLeft:
      cells.push_back(GridPoint{ex - 1, ey});
      break;
    case kChipRight:
      cells.push_back(GridPoint{ex + 1, ey});
      break;
    case kChipGroup: {
      const auto& groups = g_Stage.m_vGroupPos;
      const int g = ActParam(4);
      if (g >= 0 && g < static_cast<int>(groups.size())) {
        const auto& pos = groups[static_cast<size_t>(g)].m_vPos;
        cells.assign(pos.begin(), pos.end());
      }
      break;
    }
    default:
      break;
  }
  for (const GridPoint& p : cells) {
    if (!m_Grid.IsInside(p.x, p.y)) continue;
    int& chip = g_Stage.Cell(p.x, p.y);
    if (!onlyMatching || chip == from) chip = to;
  }
  return 1;
}

int cMapScene::ActEventGraphic() {
  // The change goes into the current page itself, so it lasts after the page has run.
  m_lpPage->m_nGraphic = ActParam(0);
  return 1;
}

int cMapScene::ActSound() {
  // Sound 0 plays nothing, and sound 3 plays 20.
  if (ActParam(0) != 0) PlayMapSound(ActParam(0) + kDatabaseSoundBase);
  return 1;
}

// PostMsg kind 0 matches the map music request that ServeEventRequest handles on the waiting
// thread.
int cMapScene::ActBgm() {
  ExecBgm(*m_lpAct);
  // The game-loop thread asks for the new map music.
  if (ActParam(0) == kMapMusicScene) g_EventThread.PostMsg(0, 0, 0);
  return 1;
}

// The condition units are the targets only when parameters 0 and 3 are both 0; otherwise
// ExecStatus runs once with no chara.
int cMapScene::ActStatus() {
  std::vector<MapUnit*> targets;
  if (ActParam(0) == 0 && ActParam(3) == 0) targets = m_vCondition;
  int* eventVar = &m_lpEvent->m_nReserved;
  if (targets.empty()) {
    ExecStatus(nullptr, *m_lpAct, 0, eventVar);
    return 1;
  }
  const int several = targets.size() > 1 ? 1 : 0;
  for (MapUnit* target : targets) {
    cChara* chara = target->m_lpChara;
    if (!chara) continue;
    const int sp = chara->m_aParam[STAT_SP].m_nCurrent;
    // A failed operation skips that target outside test play; in test play it shows the error and
    // stops.
    if (!ExecStatus(chara, *m_lpAct, several, eventVar)) {
      if (!g_bTestPlay) continue;
      ErrorBoxPrintf(
          "ステータスの操作に失敗しました。\n式の右辺が「キャラ」の場合、キャラが複数だと必ず失敗します。");
      return 1;
    }
    // An SP drop makes the chara choose its battle skill again.
    if (chara->m_aParam[STAT_SP].m_nCurrent < sp) SelectBattleSkill(*chara);
  }
  return 1;
}

int cMapScene::ActMoney() {
  ExecMoney(*m_lpAct);
  return 1;
}

// Only ally-side condition units learn the skill. The third argument is 1 when the skill list does
// not allow several skills of a kind.
int cMapScene::ActLearnSkill() {
  const int list = ActParam(0), skill = ActParam(1);
  const auto& lists = Limits().SkillLists();
  const int several = list >= 0 && list < static_cast<int>(lists.size())
                          ? lists[static_cast<size_t>(list)].m_bSeveralOfKind
                          : 0;
  for (MapUnit* u : m_vCondition) {
    if (u->IsEnemySide() || !u->m_lpChara) continue;
    u->m_lpChara->LearnSkill(list, skill, several == 0 ? 1 : 0);
    SetStrVar(STRVAR_SKILL, SkillSymbolText(list, skill));
  }
  return 1;
}

int cMapScene::ActStock() {
  ExecStock(*m_lpAct);
  return 1;
}

int cMapScene::ActAddGoods() {
  ExecAddGoods(*m_lpAct);
  return 1;
}

int cMapScene::ActRandomSkill() {
  ExecRandomSkill(*m_lpAct);
  return 1;
}

int cMapScene::ActRecruitShop() {
  ExecRecruitShop(*m_lpAct);
  return 1;
}

// The hook is set only around ExecParty, so removing a character drops its map unit references;
// the roster units are refreshed afterwards.
int cMapScene::ActParty() {
  SetPartyLeaveHook(LeaveMap, this);
  ExecParty(*m_lpAct);
  SetPartyLeaveHook(nullptr, nullptr);
  RefreshRosterUnits();
  return 1;
}

// The result ends EventThreadMain, and RunEvents then applies it.
int cMapScene::ActStageClear() {
  m_nEventResult = EVRES_CLEAR;
  return 1;
}

int cMapScene::ActGameOver() {
  m_nEventResult = EVRES_GAME_OVER;
  return 1;
}

// Stage start only; the party also records that it went back.
int cMapScene::ActGoBack() {
  if (!OnlyAtStageStart("引き返す")) return 1;
  m_nEventResult = EVRES_GO_BACK;
  g_Party.m_bWentBack = 1;
  return 1;
}
