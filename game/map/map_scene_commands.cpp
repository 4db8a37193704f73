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
#include "game/engine/screen_layout.h"
#include "game/engine/sound_effects.h"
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

constexpr int kUseListRows = 10;
constexpr int kForecastTop = 300;
constexpr int kCursorSound = 0;  // the system sound slot of the cursor

// The slot of the list cursor's entry, or null.
cAcqSkill* SlotAt(MapUnit* unit, int type, int entry) {
  if (!unit || !unit->m_lpChara) return nullptr;
  auto& table = unit->m_lpChara->m_aEquipSkill;
  if (type < 0 || type >= static_cast<int>(table.size())) return nullptr;
  auto& slots = table[static_cast<size_t>(type)];
  return entry >= 0 && entry < static_cast<int>(slots.size()) ? &slots[static_cast<size_t>(entry)] : nullptr;
}

// The party's stock entry of the list cursor, or null.
const cHasSkill* StockAt(int type, int entry) {
  const auto& stock = g_Party.m_vStock;
  if (type < 0 || type >= static_cast<int>(stock.size())) return nullptr;
  const auto& list = stock[static_cast<size_t>(type)];
  return entry >= 0 && entry < static_cast<int>(list.size()) ? &list[static_cast<size_t>(entry)] : nullptr;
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

// The chip number of the unit's cell (0 off the map).
int LandOf(const MapGrid& grid, const MapUnit* unit) {
  return unit && grid.IsInside(unit->m_nX, unit->m_nY) ? g_Stage.Cell(unit->m_nX, unit->m_nY) : 0;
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
  PlayCursorSound(input, 3, kCursorSound);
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
    if (AutoBattle() && target)
      ShowBattleForecast(kForecastTop, m_lpActor->m_lpChara, target->m_lpChara, LandOf(m_Grid, target));
  }
}

void cMapScene::RequestMapBattle() {
  BattleRequest& r = g_BattleRequest;
  r = BattleRequest{};
  r.m_bTraining = 0;
  r.m_pAllyA = m_lpActor->m_lpChara;
  r.m_pEnemyB = m_lpTarget ? m_lpTarget->m_lpChara : nullptr;
  r.m_nLand = LandOf(m_Grid, m_lpTarget);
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

void cMapScene::PhaseSkill(cScene* scene) { static_cast<cMapScene*>(scene)->UseOnMapStep(0); }

void cMapScene::PhaseStock(cScene* scene) { static_cast<cMapScene*>(scene)->UseOnMapStep(1); }

void cMapScene::UseOnMapStep(int stock) {
  if (m_nStep != 0 && (!m_lpActor || !m_lpActor->m_lpChara)) {
    BackToCommandMenu();
    return;
  }
  switch (m_nStep) {
    case 0:
      if (!StartUseChoice(stock)) return;
      m_nStep = 1;
      [[fallthrough]];
    case 1:
      ChooseUseEntry(stock);
      break;
    case 3:
      ChooseUseTarget(stock);
      break;
    default:
      break;
  }
}

// The list opens on the remembered skill (the unit's) or stock item (the
// party's) while it may still be used, else on the first list of the flag;
// 0 (refused, back at the menu) when there is none.
int cMapScene::StartUseChoice(int stock) {
  g_Cursor.Top() = CursorEntry();
  m_nSkillTypes = CountSkillTypesWith(stock ? USE_MAP_STOCK : USE_MAP_SKILL);
  int list = 0, entry = 0;
  int found = 0;
  if (m_lpActor && m_lpActor->m_lpChara)
    found = stock ? g_Party.GetMapStockCursor(&list, &entry)
                  : GetMapSkillCursor(*m_lpActor->m_lpChara, &list, &entry);
  if (!found) {
    PlayMapSound(3);
    BackToCommandMenu();
    return 0;
  }
  OpenListAt(list, entry, kUseListRows);
  return 1;
}

void cMapScene::ChooseUseEntry(int stock) {
  if (Pressed(MAPBTN_DECIDE)) {
    cChara& user = *m_lpActor->m_lpChara;
    const cAcqSkill* slot = stock ? nullptr : SlotAt(m_lpActor, m_anListCursor[0], m_anListCursor[1]);
    const cHasSkill* item = stock ? StockAt(m_anListCursor[0], m_anListCursor[1]) : nullptr;
    const int usable = stock ? item && CanHealWithStock(user, *item) : slot && CanHealWithSkill(user, *slot);
    if (!usable) {
      PlayMapSound(3);
      return;
    }
    PlayMapSound(1);
    AimFromActor();
    m_nStep = 3;
  } else if (Pressed(MAPBTN_CANCEL)) {
    PlayMapSound(2);
    BackToCommandMenu();
  } else if (stock) {
    BrowseStock();
  } else {
    BrowseSkills(m_lpActor, USE_MAP_SKILL);
  }
}

void cMapScene::BrowseStock() {
  SwitchListType(USE_MAP_STOCK);
  const int top = mapframes::ListTop(m_lpActor);
  MoveListCursor(top, mapframes::StockRowCount(m_anListCursor[0]));
  DrawMapDefault();
  mapframes::DrawUnitInfo(m_lpActor);
  mapframes::DrawStockBrowse(ListCursorView(), USE_MAP_STOCK, top, layout::kMapTradeRight.x);
  mapframes::DrawListCursor();
}

// The target of the chosen skill or stock item, within the near grid; a
// use ends the unit's action.
void cMapScene::ChooseUseTarget(int stock) {
  const Input& input = g_Input[0];
  MoveCursorByInput(g_Cursor.Top(), input);
  PlayCursorSound(input, 3, kCursorSound);
  MapUnit* target = UnitAtCursor();
  m_lpTarget = target;
  if (input.m_wButton & MAPBTN_DECIDE) {
    if (!target || !m_Grid.IsUnitOnGrid(*target, m_Grid.NearGrid()) || !UseChosenOn(target, stock)) {
      PlayMapSound(3);
      return;
    }
    PlayMapSound(16);
    int* remembered = stock ? g_Party.m_anMapStockCursor : m_lpActor->m_lpChara->m_aSkillCursor;
    remembered[0] = m_anListCursor[0];
    remembered[1] = m_anListCursor[1];
    SetPhase(MAP_WAIT, 3);
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    m_nStep = 1;
  } else {
    DrawRangeFrame(m_Grid.NearGrid());
    mapframes::DrawUnitInfo(target);
  }
}

int cMapScene::UseChosenOn(MapUnit* target, int stock) {
  if (stock) {
    const cHasSkill* item = StockAt(m_anListCursor[0], m_anListCursor[1]);
    // A copy: spending the last one empties the entry it names.
    return item ? UseStockOnMap(target, *m_lpActor, cHasSkill(*item)) : 0;
  }
  cAcqSkill* slot = SlotAt(m_lpActor, m_anListCursor[0], m_anListCursor[1]);
  return slot ? UseLearnedSkillOnMap(target, *m_lpActor, *slot) : 0;
}
