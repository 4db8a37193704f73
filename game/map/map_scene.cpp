/*
 * The stage map's core loop: the constructor fills the phase table and enters the stage, then
 * Update runs one phase handler per frame and runs Init first (or goes straight to fade-out when
 * the stage was lost). FadeIn and FadeOut hand control between this scene and the title, world map
 * and battle scenes. Turn starts and ends, finished actions and battle outcomes pass through
 * chains of event triggers, and the first nonzero event result has already changed the phase, so
 * callers stop there. The constructor installs two global hooks, a battle skill test and a fallen
 * filter, which the destructor removes.
 */
#include "game/map/map_scene.h"

#include <algorithm>
#include <string>

#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "game/battle/battle_chara.h"
#include "game/engine/battle_request.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_surface.h"
#include "game/engine/fade.h"
#include "game/engine/fatal_error.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/chara_setup.h"
#include "game/rules/party.h"
#include "platform/core/clock.h"

namespace {

// Cursor pixels are view cell (9, 7) times the 32-pixel cell: 9 * 32 = 288 and 7 * 32 = 224.
constexpr int kCursorPixelX = 288;
constexpr int kCursorPixelY = 224;
constexpr int kMapBgmCode = 2;

// The loop setting of a scene's music code from the system table, or 0 when the table has no entry
// for that code.
int SceneLoop(int code) {
  const auto& loops = g_System.m_vSceneBgmLoop;
  return code < static_cast<int>(loops.size()) ? loops[static_cast<size_t>(code)] : 0;
}

}  // namespace

cMapScene::cMapScene() : m_Grid(g_Stage, g_LandTable) {
  // Every phase defaults to PhasePending until a handler is installed below or by
  // InstallPlayPhases.
  m_vPhase.assign(kMapPhaseCount, PhasePending);
  m_vPhase[MAP_FADEIN] = CallSceneFadeIn;
  // Phases 31 to 33 do nothing in the game loop.
  for (int p : {31, 32, 33}) m_vPhase[static_cast<size_t>(p)] = PhaseNothing;
  m_vPhase[MAP_ENEMY_TURN_NEXT] = PhaseEnemyTurnNext;
  m_vPhase[MAP_ENEMY_AI] = PhaseEnemyAI;
  m_vPhase[MAP_FADEOUT] = CallSceneFadeOut;
  InstallPlayPhases();
  EnterStage();
  // Set after EnterStage so that the first Update runs Init, or goes to fade-out when EnterStage
  // set m_bStageLost.
  m_nPhase = -1;
  SetMapBattleSkillTest([](const cChara& c, const cAcqSkill& slot) { return CanUseBattleSkill(c, slot, 1); });
  SetFallenFilter(IsFallenRecorded);
}

cMapScene::~cMapScene() {
  for (int slot : {IMG_MAPCHIP, IMG_EVENT, IMG_WORD, IMG_BACK_STAGEMAP}) DDReleaseSurface(&g_Surfaces[slot]);
  // Clears the global only while it still points here, so a newer scene's registration survives.
  if (g_MapScene == this) g_MapScene = nullptr;
  SetMapBattleSkillTest(nullptr);
  SetFallenFilter(nullptr);
}

// A guest an event placed without joining the party after a clear never
// belonged to the party, so it is not recorded as fallen.
int cMapScene::IsFallenRecorded(const cChara& chara) {
  // When no map scene is current, every character counts as recorded. The match is by object
  // address, so only the guest object itself qualifies, and a guest with no unit gives 0.
  auto* scene = dynamic_cast<cMapScene*>(g_MapScene);
  if (!scene) return 1;
  for (const cFriend& guest : scene->m_lGuest) {
    if (&guest != &chara) continue;
    const MapUnit* unit = scene->FindUnitOfChara(&chara);
    return unit && unit->m_bJoinAfterClear;
  }
  return 1;
}

int cMapScene::CanUseBattleSkill(const cChara& chara, const cAcqSkill& slot, int checkSp) {
  const cSkill* s = FindSkill(slot.m_nList, slot.m_nSkill);
  // A missing skill, an empty slot (skill 0) or a skill outside the command set gives 0. A checkSp
  // of 0 skips the SP test.
  if (!s || slot.m_nSkill == 0 || !s->IsCommandSkill()) return 0;
  return !checkSp || IsSlotUsable(slot, chara.m_aParam[STAT_SP].m_nCurrent) ? 1 : 0;
}

void cMapScene::Update() {
  Input& input = g_Input[0];
  input.ApplyRepeat();
  // 0x04 and 0x08 act while held, except in the list phases, which ask for
  // one frame's latch of 0x04 too.
  int mask = 0xF3;
  if (m_bLatchOnce) {
    mask = 0xF7;
    // Cleared at once, so the wider mask applies for one frame only.
    m_bLatchOnce = 0;
  }
  input.EdgeDetect(mask);
  if (m_nPhase == -1) {
    if (m_bStageLost) {
      m_nPhase = MAP_FADEOUT;
    } else {
      RunGuarded([this] { Init(); });
      m_nPhase = MAP_FADEIN;
    }
  }
  // A phase outside the table runs nothing.
  if (m_nPhase >= 0 && m_nPhase < static_cast<int>(m_vPhase.size()))
    m_vPhase[static_cast<size_t>(m_nPhase)](this);
}

void cMapScene::FadeIn() {
  // The map is drawn on every fade frame; the rest waits until DDFadeIn returns nonzero.
  DrawMapDefault();
  if (!DDFadeIn(g_SceneManager.m_nFadeSpeed)) return;
  switch (g_SceneManager.m_nPrevious) {
    case SCENE_WORLDMAP:
    case SCENE_MAP:
      // A nonzero result has set the phase and its step, so the step is not reset.
      if (RunEvents(nullptr, TRIG_STAGE_START)) return;
      g_Cursor.Reset();
      m_nPhase = MAP_PREP_MENU;
      break;
    case SCENE_BATTLE:
      AfterBattle();
      if (m_nPhase == MAP_WAIT) return;  // sub-step 3 stays
      break;
    default:
      break;
  }
  m_nStep = 0;
}

void cMapScene::AfterBattle() {
  // Entry 2 of the party's music list, or 0 when the list has fewer than three entries.
  const int entry = g_Party.m_vBgm.size() > 2 ? g_Party.m_vBgm[2] : 0;
  g_SceneManager.RequestBgm(entry, SceneLoop(kMapBgmCode), kMapBgmCode);
  g_Cursor.Reset();
  const BattleRequest& r = g_BattleRequest;
  // Each side's unit comes from the first non-null of its two battle characters.
  MapUnit* ally = FindUnitOfChara(r.m_pAllyA ? r.m_pAllyA : r.m_pAllyB);
  MapUnit* enemy = FindUnitOfChara(r.m_pEnemyA ? r.m_pEnemyA : r.m_pEnemyB);
  // The battle marks the fallen on their characters; a fallen unit gives up
  // its cell.
  for (MapUnit* u : {ally, enemy}) {
    if (!u || !u->m_lpChara) continue;
    u->m_bDefeated = u->m_lpChara->m_aPlay[kPlayDead] != 0;
    if (u->m_bDefeated) m_Grid.ClearUnitCells(u);
  }
  // The event result has already chosen the phase.
  if (RunAfterBattleChain(ally, enemy)) return;
  // On the allies' turn the player continues at the wait phase, sub-step 3. On the enemies' turn
  // the enemy's action ends and the next enemy follows, unless an event took over.
  if (m_nSide == 1) {
    if (IsActiveUnit(ally)) SetCursorAt(g_Cursor.Top(), ally->m_nX, ally->m_nY);
    if (g_System.m_bActAgainOnKill && enemy && enemy->m_bDefeated) m_bActAgain = 1;
    m_nPhase = MAP_WAIT;
    m_nStep = 3;
    return;
  }
  if (!EndAction(enemy)) {
    g_Cursor.ResetKeepTop();
    m_nPhase = MAP_ENEMY_TURN_NEXT;
  }
}

// Events get m_lpActor, not the battle's units. The battle-end triggers run first. After that, a
// defeated enemy runs only the won chain, even when the ally also fell. The leader-lost trigger
// precedes the lost chain.
int cMapScene::RunAfterBattleChain(MapUnit* ally, MapUnit* enemy) {
  MapUnit* actor = m_lpActor;
  if (const int r = RunEventChain(actor, {TRIG_BATTLE_END, TRIG_HOLDER_BATTLE_END})) return r;
  if (enemy && enemy->m_bDefeated) return RunEventChain(actor, {TRIG_BATTLE_WON, TRIG_HOLDER_BATTLE_WON});
  if (!ally || !ally->m_bDefeated) return 0;
  if (ally->m_bLeader) {
    if (const int r = RunEvents(actor, TRIG_LEADER_LOST)) return r;
  }
  return RunEventChain(actor, {TRIG_BATTLE_LOST, TRIG_HOLDER_BATTLE_LOST});
}

void cMapScene::FadeOut() {
  if (!DDFadeOut(g_SceneManager.m_nFadeSpeed)) return;
  // Runs only when the device context exists.
  if (lpDTCon) DDFillSurface(&lpDTCon->backBuffer, 0xFF000000);
  SceneManager& m = g_SceneManager;
  switch (m.m_nNext) {
    case SCENE_TITLE:
    case SCENE_WORLDMAP:
      m_nPhase = -1;
      break;
    case SCENE_MAP:
      m.m_bRecreate = 1;
      break;
    case SCENE_BATTLE:
      // The scene is kept and resumes at phase 0, whose battle branch runs AfterBattle.
      m.m_bKeep = 1;
      m_nPhase = MAP_FADEIN;
      break;
    default:
      break;
  }
  // The switch is made by the scene manager; this scene becomes the previous one.
  m.m_nCurrent = m.m_nNext;
  m.m_nPrevious = SCENE_MAP;
}

// --- Turn cycle ---

int cMapScene::TurnStart(int side) {
  // Here side 0 is the allies and 1 the enemies.
  const int first = side == 0 ? TRIG_ALLY_TURN_START : TRIG_ENEMY_TURN_START;
  if (const int r = RunEventChain(nullptr, {first, TRIG_TURN_START})) return r;
  if (side == 1) {
    // Group areas 1 and up are rebuilt from the enemy list only when no event took over.
    for (int g = 1; g < kGroupAreaCount; ++g) m_Grid.BuildGroupArea(g, m_vEnemy);
  }
  return 0;
}

int cMapScene::TurnEnd(int side) {
  // Only the ending side's units become able to act again.
  for (MapUnit* u : side == 0 ? m_vAlly : m_vEnemy) u->m_bActed = 0;
  // Ending the allies' turn (0) gives m_nSide 0, the enemies' turn; ending the enemies' turn gives
  // 1.
  m_nSide = side == 0 ? 0 : 1;
  const int first = side == 0 ? TRIG_ALLY_TURN_END : TRIG_ENEMY_TURN_END;
  const int r = RunEventChain(nullptr, {first, TRIG_TURN_END});
  // The turn count rises after the enemies' turn even when an event result came back: turn 3
  // becomes 4 and the string variable "4".
  if (side != 0) {
    ++m_nTurn;
    g_Party.EnsureStringVars();
    g_Party.m_vStrVar[STRVAR_TURN] = std::to_string(m_nTurn);
  }
  return r;
}

int cMapScene::EndAction(MapUnit* unit) {
  if (!unit) return 0;
  unit->m_bActed = 1;
  g_Party.EnsureStringVars();
  // Set before the triggers so events can read the acting character's name; empty without a
  // character.
  g_Party.m_vStrVar[STRVAR_ACTCHARA] = unit->m_lpChara ? unit->m_lpChara->m_strName : std::string();
  const int first = unit->IsEnemySide() ? TRIG_ENEMY_ACTED : TRIG_ALLY_ACTED;
  return RunEventChain(unit, {first, TRIG_ACTED, TRIG_HOLDER_ACTED});
}

// Triggers after the first nonzero result are not run.
int cMapScene::RunEventChain(MapUnit* actor, std::initializer_list<int> triggers) {
  for (int trigger : triggers) {
    if (const int r = RunEvents(actor, trigger)) return r;
  }
  return 0;
}

void cMapScene::ApplyEventResult(int result, int trigger) {
  switch (result) {
    case EVRES_CLEAR:
      if (trigger == TRIG_STAGE_CLEAR) return;
      m_nPhase = MAP_STAGE_CLEAR;
      break;
    case EVRES_GAME_OVER:
      m_nPhase = MAP_GAME_OVER;
      break;
    case EVRES_GO_BACK:
      g_SceneManager.m_nNext = SCENE_WORLDMAP;
      m_nPhase = MAP_FADEOUT;
      break;
    default:
      // Other results leave the phase and step as they are.
      return;
  }
  m_nStep = 0;
}

// --- Cursor and units ---

void cMapScene::SetCursorAt(CursorEntry& cursor, int x, int y) {
  cursor.nCellX = x;
  cursor.nCellY = y;
  cursor.nPixelX = kCursorPixelX;
  cursor.nPixelY = kCursorPixelY;
  ScrollToCursor(cursor);
}

void cMapScene::CursorFromView(CursorEntry& cursor) {
  // The inverse of ScrollToCursor: the view origin plus (9, 7).
  cursor.nCellX = m_nViewX + kCursorViewX;
  cursor.nCellY = m_nViewY + kCursorViewY;
  cursor.nPixelX = kCursorPixelX;
  cursor.nPixelY = kCursorPixelY;
}

void cMapScene::ScrollToCursor(const CursorEntry& cell) {
  m_nViewX = cell.nCellX - kCursorViewX;
  m_nViewY = cell.nCellY - kCursorViewY;
}

void cMapScene::MoveCursorByInput(CursorEntry& cursor, const Input& input) {
  // Left wins over right and up over down. On a 20-wide map, x 18 moving right with 0x04 held
  // gives min(21, 19) = 19.
  const int step = (input.m_wButton & MAPBTN_FAST) ? 3 : 1;
  const int w = g_Stage.m_nWidth, h = g_Stage.m_nHeight;
  if (input.m_wDir & kDirLeft) {
    cursor.nCellX = std::max(cursor.nCellX - step, 0);
  } else if (input.m_wDir & kDirRight) {
    cursor.nCellX = std::min(cursor.nCellX + step, w - 1);
  }
  if (input.m_wDir & kDirUp) {
    cursor.nCellY = std::max(cursor.nCellY - step, 0);
  } else if (input.m_wDir & kDirDown) {
    cursor.nCellY = std::min(cursor.nCellY + step, h - 1);
  }
  ScrollToCursor(cursor);
}

int cMapScene::IsActiveUnit(const MapUnit* unit) { return unit && unit->IsActive(); }

int cMapScene::CanAct(const MapUnit* unit) const {
  if (!IsActiveUnit(unit) || unit->m_bActed) return 0;
  // Enemy units map to 0 and allies to 1, matching m_nSide.
  return (unit->IsEnemySide() ? 0 : 1) == m_nSide;
}

int cMapScene::IsHostileTarget(const MapUnit* target, const MapUnit* actor) {
  return IsActiveUnit(target) && actor && target->IsEnemySide() != actor->IsEnemySide();
}

int cMapScene::IsOnMap(const MapUnit* unit) { return unit && unit->m_bOnMap; }

void cMapScene::StartStepTimer() { m_dwStepTime = timeGetTime(); }

// The unsigned DWORD subtraction still gives the elapsed time when timeGetTime wraps around.
int cMapScene::StepTimerElapsed(DWORD ms) const { return timeGetTime() - m_dwStepTime >= ms; }

MapUnit* cMapScene::FindUnitOfChara(const cChara* chara) {
  if (!chara) return nullptr;
  // Roster slots are searched before the store, and the first match wins.
  for (MapUnit& u : m_aRosterUnit) {
    if (u.m_lpChara == chara) return &u;
  }
  for (MapUnit& u : m_lUnitStore) {
    if (u.m_lpChara == chara) return &u;
  }
  return nullptr;
}

void cMapScene::DropUnitReferences(const cChara* chara) {
  MapUnit* unit = FindUnitOfChara(chara);
  if (!unit) return;
  m_Grid.ClearUnitCells(unit);
  unit->m_bOnMap = 0;
  unit->m_bForced = 0;
  // The held event is unlinked on both sides.
  if (unit->m_lpHeldEvent) unit->m_lpHeldEvent->m_lpHolder = nullptr;
  unit->m_lpHeldEvent = nullptr;
  m_vAlly.erase(std::remove(m_vAlly.begin(), m_vAlly.end(), unit), m_vAlly.end());
  for (MapUnit** ref : {&m_lpActor, &m_lpTarget, &m_lpLeader}) {
    if (*ref == unit) *ref = nullptr;
  }
  // m_lpChosen holds a character, so it is compared with the character rather than the unit.
  if (m_lpChosen == chara) m_lpChosen = nullptr;
}
