// The unit commands of the allies' turn (special, battle, wait, equip,
// skill, stock), the end of every ally's action, and the battle start that
// the enemy AI uses too.
#include <algorithm>
#include <string>

#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "game/engine/battle_request.h"
#include "game/engine/cursor_class.h"
#include "game/engine/game_loop.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/map/map_frames.h"
#include "game/map/map_scene.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"
#include "game/rules/skill_slots.h"
#include "platform/core/clock.h"

namespace {

constexpr DWORD kAutoTurnEndPause = 1000;

int Pressed(int button) { return (g_Input[0].m_wButton & button) != 0; }
int AutoBattle() { return g_System.m_nBattleMode == 1; }

// The slot of the list cursor's entry, or null.
const cAcqSkill* SlotAt(const MapUnit* unit, int type, int entry) {
  if (!unit || !unit->m_lpChara) return nullptr;
  const auto& table = unit->m_lpChara->m_aEquipSkill;
  if (type < 0 || type >= static_cast<int>(table.size())) return nullptr;
  const auto& slots = table[static_cast<size_t>(type)];
  return entry >= 0 && entry < static_cast<int>(slots.size()) ? &slots[static_cast<size_t>(entry)] : nullptr;
}

// 1 when some list of the battle-skill flag holds a skill the unit could
// select (SP not tested).
int HasSelectableBattleSkill(const cChara& chara) {
  for (size_t list = 0; list < chara.m_aEquipSkill.size(); ++list) {
    if (!SkillListHasFlag(static_cast<int>(list), USE_AUTO_BATTLE_MAP)) continue;
    for (const cAcqSkill& slot : chara.m_aEquipSkill[list]) {
      if (cMapScene::CanUseBattleSkill(chara, slot, 0)) return 1;
    }
  }
  return 0;
}

const std::string& NameOf(const MapUnit* unit) {
  static const std::string empty;
  return unit && unit->m_lpChara ? unit->m_lpChara->m_strName : empty;
}

}  // namespace

// Pop the command's level and go back to the unit's command menu; the unit
// stays on its new cell.
void cMapScene::BackToCommandMenu() {
  g_Cursor.Pop(1);
  ScrollToUnit(m_lpActor);
  SetPhase(MAP_UNIT_MENU, 2);
}

// The battle-skill list (flag 5) opened on the selected skill's type; 0
// (refused, back at the menu) when no type has the flag.
int cMapScene::StartBattleSkillChoice() {
  g_Cursor.Top() = CursorEntry();
  m_nSkillTypes = CountSkillTypesWith(USE_AUTO_BATTLE_MAP);
  int list = -1, slot = -1, type = 0;
  if (m_lpActor && m_lpActor->m_lpChara) GetBattleSkillPos(*m_lpActor->m_lpChara, &list, &slot);
  if (!SelectSkillListWith(&type, std::max(list, 0), USE_AUTO_BATTLE_MAP)) {
    PlayMapSound(3);
    BackToCommandMenu();
    return 0;
  }
  m_anListCursor[0] = type;
  m_anListCursor[1] = m_anListCursor[2] = 0;
  m_anListCursor[3] = 10;
  return 1;
}

// The near grid of the acting unit and a cursor level on its cell.
void cMapScene::AimFromActor() {
  m_Grid.FillRange(*m_lpActor, m_lpActor->m_nX, m_lpActor->m_nY, 1);
  g_Cursor.PushAt(m_lpActor->m_nX, m_lpActor->m_nY);
  SetCursorAt(g_Cursor.Top(), m_lpActor->m_nX, m_lpActor->m_nY);
}

// --- Phase 11: special ---

void cMapScene::PhaseSpecial(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  if (s->RunEventChain(s->m_lpActor, {TRIG_ALLY_SPECIAL, TRIG_HOLDER_SPECIAL})) return;
  s->SetPhase(MAP_WAIT, 3);
}

// --- Phase 12: battle target ---

void cMapScene::PhaseBattleTarget(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  MapUnit* actor = s->m_lpActor;
  if (!actor || !actor->m_lpChara) {
    s->BackToCommandMenu();
    return;
  }
  switch (s->m_nStep) {
    case 0:
      if (AutoBattle()) {
        GetBattleSkillPos(*actor->m_lpChara, &s->m_anSavedBattleSkill[0], &s->m_anSavedBattleSkill[1]);
        if (s->StartBattleSkillChoice()) s->m_nStep = 2;
      } else {
        g_Cursor.Top() = CursorEntry();
        s->m_Grid.FillRange(*actor, actor->m_nX, actor->m_nY, 1);
        s->SetCursorAt(g_Cursor.Top(), actor->m_nX, actor->m_nY);
        s->m_nStep = 1;
      }
      break;
    case 1:
      s->ChooseBattleTarget();
      break;
    case 2:
      s->ChooseBattleSkill();
      break;
    case 3:
      s->RequestMapBattle();
      break;
    default:
      break;
  }
}

void cMapScene::ChooseBattleSkill() {
  cChara& chara = *m_lpActor->m_lpChara;
  if (Pressed(MAPBTN_DECIDE)) {
    const cAcqSkill* slot = SlotAt(m_lpActor, m_anListCursor[0], m_anListCursor[1]);
    if (!slot || !CanUseBattleSkill(chara, *slot, 1)) {
      PlayMapSound(3);
      return;
    }
    PlayMapSound(1);
    EquipSkill(chara, m_anListCursor[0], m_anListCursor[1]);
    AimFromActor();
    m_nStep = 1;
  } else if (Pressed(MAPBTN_CANCEL)) {
    PlayMapSound(2);
    EquipSkill(chara, m_anSavedBattleSkill[0], m_anSavedBattleSkill[1]);
    BackToCommandMenu();
  } else {
    BrowseSkills(m_lpActor, USE_AUTO_BATTLE_MAP);
  }
}

void cMapScene::ChooseBattleTarget() {
  const Input& input = g_Input[0];
  MoveCursorByInput(g_Cursor.Top(), input);
  MapUnit* target = UnitAtCursor();
  m_lpTarget = target;
  if (input.m_wButton & MAPBTN_DECIDE) {
    if (target && m_Grid.IsUnitOnGrid(*target, m_Grid.NearGrid()) && IsHostileTarget(target, m_lpActor)) {
      PlayMapSound(1);
      m_nStep = 3;
    } else {
      PlayMapSound(3);
    }
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    if (AutoBattle()) {
      g_Cursor.Pop(1);
      m_nStep = 2;
    } else {
      BackToCommandMenu();
    }
  } else {
    DrawRangeFrame(m_Grid.NearGrid());
    mapframes::DrawUnitInfo(target);
  }
}

void cMapScene::RequestMapBattle() {
  BattleRequest& r = g_BattleRequest;
  r = BattleRequest{};
  r.m_bTraining = 0;
  r.m_pAllyA = m_lpActor->m_lpChara;
  r.m_pEnemyB = m_lpTarget ? m_lpTarget->m_lpChara : nullptr;
  r.m_nLand = m_lpTarget && m_Grid.IsInside(m_lpTarget->m_nX, m_lpTarget->m_nY)
                  ? g_Stage.Cell(m_lpTarget->m_nX, m_lpTarget->m_nY)
                  : 0;
  r.m_bAttackA = m_nSide;
  SetPhase(MAP_BATTLE_START);
}

// --- Phase 28: battle start ---

void cMapScene::PhaseBattleStart(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const int enemyActs = s->m_lpActor && s->m_lpActor->IsEnemySide();
  const MapUnit* allySide = enemyActs ? s->m_lpTarget : s->m_lpActor;
  const MapUnit* enemySide = enemyActs ? s->m_lpActor : s->m_lpTarget;
  g_Party.EnsureStringVars();
  g_Party.m_vStrVar[STRVAR_BTLFRIEND] = NameOf(allySide);
  g_Party.m_vStrVar[STRVAR_BTLENEMY] = NameOf(enemySide);
  if (s->RunEventChain(s->m_lpActor, {TRIG_BATTLE_START, TRIG_HOLDER_BATTLE_START})) return;
  g_SceneManager.m_nNext = SCENE_BATTLE;
  s->SetPhase(MAP_FADEOUT);
}

// --- Phase 13: wait, and every end of an ally's action ---

void cMapScene::PhaseWait(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  switch (s->m_nStep) {
    case 0:
      if (!AutoBattle() || !s->m_lpActor || !s->m_lpActor->m_lpChara ||
          !HasSelectableBattleSkill(*s->m_lpActor->m_lpChara)) {
        s->m_nStep = 3;
        s->EndOfAction();
      } else if (s->StartBattleSkillChoice()) {
        s->m_nStep = 1;
      }
      break;
    case 1:
      if (s->KeepBattleSkill() == 1) s->m_nStep = 3;
      break;
    case 3:
      s->EndOfAction();
      break;
    default:
      break;
  }
}

// The battle-skill list without the SP test: 1 when a skill was selected,
// 2 when the list was left, 0 while it stays.
int cMapScene::KeepBattleSkill() {
  if (Pressed(MAPBTN_DECIDE)) {
    const cAcqSkill* slot = SlotAt(m_lpActor, m_anListCursor[0], m_anListCursor[1]);
    if (!slot || !CanUseBattleSkill(*m_lpActor->m_lpChara, *slot, 0)) {
      PlayMapSound(3);
      return 0;
    }
    PlayMapSound(7);
    EquipSkill(*m_lpActor->m_lpChara, m_anListCursor[0], m_anListCursor[1]);
    return 1;
  }
  if (Pressed(MAPBTN_CANCEL)) {
    PlayMapSound(2);
    BackToCommandMenu();
    return 2;
  }
  BrowseSkills(m_lpActor, USE_AUTO_BATTLE_MAP);
  return 0;
}

void cMapScene::EndOfAction() {
  if (EndAction(m_lpActor)) return;
  if (m_bActAgain) {
    m_bActAgain = 0;
    if (m_lpActor) m_lpActor->m_bActed = 0;
  }
  int next = MAP_PLAYER_TURN;
  if (g_System.m_bAutoTurnEnd && m_nSide == 1) {
    const int someoneLeft = std::any_of(m_vAlly.begin(), m_vAlly.end(),
                                        [](const MapUnit* u) { return IsActiveUnit(u) && !u->m_bActed; });
    if (!someoneLeft) {
      if (TurnEnd(0) || TurnStart(1)) return;
      // The one pause the map makes on the game-loop thread: the last
      // action's frame stays a second before the enemies move.
      DrawMapDefault();
      PresentFrame();
      Sleep(kAutoTurnEndPause);
      DrawMapDefault();
      PresentFrame();
      next = MAP_ENEMY_TURN_NEXT;
    }
  }
  g_Cursor.ResetKeepTop();
  SetPhase(next);
}

// --- Phase 14: equip ---

void cMapScene::PhaseEquip(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  if (!AutoBattle() || !s->m_lpActor || !s->m_lpActor->m_lpChara) {
    PlayMapSound(3);
    s->BackToCommandMenu();
    return;
  }
  if (s->m_nStep == 0) {
    if (!s->StartBattleSkillChoice()) return;
    s->m_nStep = 1;
  }
  s->KeepBattleSkill();
}

// --- Phases 15 and 16: skill and stock ---

// Using a skill or stock item on the map needs the map's skill use, which
// is not here yet: the lists can be looked at, a use is refused.
void cMapScene::PhaseSkill(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  MapUnit* actor = s->m_lpActor;
  if (s->m_nStep == 0) {
    g_Cursor.Top() = CursorEntry();
    s->m_nSkillTypes = CountSkillTypesWith(USE_MAP_SKILL);
    int list = 0, slot = 0;
    if (!actor || !actor->m_lpChara || !GetMapSkillCursor(*actor->m_lpChara, &list, &slot)) {
      PlayMapSound(3);
      s->BackToCommandMenu();
      return;
    }
    s->m_anListCursor[0] = list;
    s->m_anListCursor[1] = s->m_anListCursor[2] = 0;
    s->m_anListCursor[3] = 10;
    s->m_nStep = 1;
  }
  if (Pressed(MAPBTN_DECIDE)) {
    PlayMapSound(3);
  } else if (Pressed(MAPBTN_CANCEL)) {
    PlayMapSound(2);
    s->BackToCommandMenu();
  } else {
    s->BrowseSkills(actor, USE_MAP_SKILL);
  }
}

void cMapScene::PhaseStock(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  if (s->m_nStep == 0) {
    g_Cursor.Top() = CursorEntry();
    int list = 0, entry = 0;
    if (!g_Party.GetMapStockCursor(&list, &entry)) {
      PlayMapSound(3);
      s->BackToCommandMenu();
      return;
    }
    s->m_anListCursor[0] = list;
    s->m_anListCursor[1] = s->m_anListCursor[2] = 0;
    s->m_nStep = 1;
  }
  if (Pressed(MAPBTN_DECIDE)) {
    PlayMapSound(3);
  } else if (Pressed(MAPBTN_CANCEL)) {
    PlayMapSound(2);
    s->BackToCommandMenu();
  } else {
    s->DrawMapDefault();
    mapframes::DrawStockRows(s->m_anListCursor[0], s->m_anListCursor[2], 10);
  }
}
