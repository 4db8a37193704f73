// The allies' turn: the free cursor, moving a unit and its command menu,
// the map menu with search, stock view and the end-turn question, and the
// skill list browsing the list phases share.
#include <algorithm>
#include <string>

#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "game/engine/command_list.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/input.h"
#include "game/engine/screen_layout.h"
#include "game/engine/sound_effects.h"
#include "game/map/map_frames.h"
#include "game/map/map_scene.h"
#include "game/map/roster_grid.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"

namespace {

// Runs the allies' turn as per-frame phase handlers that cMapScene finds in m_vPhase by phase
// number, each branching on m_nStep. Every frame reads pad 0 once and then either acts on decide,
// cancel or another button, or only draws. Entering a sub-view pushes onto g_Cursor and cancelling
// pops from it, so the cursor stack follows how deep the player has gone. m_anListCursor holds a
// list's type, selected entry, first shown row and visible row count, and the skill and stock
// browsers share it. The unit menu and the map menu turn a chosen command into a phase by adding
// its number to MAP_SPECIAL or MAP_SEARCH.
constexpr int kRow = 16;
// Visible rows of a unit's skill list, stored in m_anListCursor[3] by StartSkillBrowse.
constexpr int kMenuRows = 10;
// Visible rows of the stock list that PhaseStockView opens.
constexpr int kStockRows = 20;
constexpr int kCursorSound = 0;  // the system sound slot of the cursor

// 1 when any bit of button is set in pad 0's buttons for this frame.
int Pressed(int button) { return (g_Input[0].m_wButton & button) != 0; }

// Null when there is no device context; FormatPartyValues returns at once on a null screen, so the
// party line is simply not drawn.
SurfaceDesc* BackBuffer() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

}  // namespace

// An index outside the system text table, for example -1 or the table size, gives a static empty
// string, so the returned reference stays valid either way.
const std::string& MapText(int n) {
  static const std::string empty;
  const auto& texts = g_System.m_vText;
  return n >= 0 && n < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(n)] : empty;
}

// MAP_RULES and MAP_RULES_FROM_MENU share PhaseRules; the map menu stores a return phase before it
// opens the rules.
void cMapScene::InstallPlayPhases() {
  const struct {
    int phase;
    ScenePhase handler;
  } table[] = {
      {MAP_PREP_MENU, PhasePrepMenu},
      {MAP_PLACE, PhasePlace},
      {MAP_SWAP_PLACED, PhaseSwapPlaced},
      {MAP_UNPLACE, PhaseUnplace},
      {MAP_VIEW_MAP, PhaseViewMap},
      {MAP_RULES, PhaseRules},
      {MAP_START_ATTACK, PhaseStartAttack},
      {MAP_TURN_BACK, PhaseTurnBack},
      {MAP_PLAYER_TURN, PhasePlayerTurn},
      {MAP_UNIT_MENU, PhaseUnitMenu},
      {MAP_SPECIAL, PhaseSpecial},
      {MAP_BATTLE_TARGET, PhaseBattleTarget},
      {MAP_WAIT, PhaseWait},
      {MAP_EQUIP, PhaseEquip},
      {MAP_SKILL, PhaseSkill},
      {MAP_STOCK, PhaseStock},
      {MAP_MAP_MENU, PhaseMapMenu},
      {MAP_SEARCH, PhaseSearch},
      {MAP_RULES_FROM_MENU, PhaseRules},
      {MAP_STOCK_VIEW, PhaseStockView},
      {MAP_TURN_END, PhaseTurnEnd},
      {MAP_TEST_MENU, PhaseTestMenu},
      {MAP_TEST_RETRY, PhaseTestRetry},
      {MAP_TEST_CLEAR, PhaseTestClear},
      {MAP_TEST_TURN_SKIP, PhaseTestTurnSkip},
      {MAP_COMMON_VAR_EDITOR, PhaseCommonVarEditor},
      {MAP_TEST_GAME_END, PhaseTestGameEnd},
      {MAP_BATTLE_START, PhaseBattleStart},
      {MAP_STAGE_CLEAR, PhaseStageClear},
      {MAP_GAME_OVER, PhaseGameOver},
  };
  // m_vPhase must already hold a slot for every phase number in the table, because the index is
  // used unchecked.
  for (const auto& entry : table) m_vPhase[static_cast<size_t>(entry.phase)] = entry.handler;
}

// --- Shared pieces ---

MapUnit* cMapScene::UnitAtCursor() const {
  // Null when the top cursor's cell is outside the grid; otherwise whatever the grid holds on that
  // cell.
  const CursorEntry& c = g_Cursor.Top();
  return m_Grid.IsInside(c.nCellX, c.nCellY) ? m_Grid.UnitAt(c.nCellX, c.nCellY) : nullptr;
}

// Returns 0 for a null unit, a cell outside the map, or a move that the grid refuses against the
// given range grid. On success the event the unit carries is moved to the unit's new cell.
int cMapScene::MoveUnit(MapUnit* unit, int x, int y, const CellGrid& grid) {
  if (!unit || !m_Grid.IsInside(x, y)) return 0;
  if (!m_Grid.MoveUnit(*unit, x, y, &grid)) return 0;
  unit->SyncHeldEvent();
  return 1;
}

// Sets the view origin so that the unit sits at the kCursorViewX/kCursorViewY offset inside it; no
// clamping to the map edges happens here.
void cMapScene::ScrollToUnit(const MapUnit* unit) {
  if (!unit) return;
  m_nViewX = unit->m_nX - kCursorViewX;
  m_nViewY = unit->m_nY - kCursorViewY;
}

// Starts from the index of every enabled system unit command, then drops Special when no event
// page offers one and Battle when no active enemy-side unit stands next to the unit. The indexes
// are later added to MAP_SPECIAL to choose a phase.
void cMapScene::BuildUnitMenu(MapUnit* unit) {
  m_vUnitCmd.clear();
  const auto& cmds = g_System.m_vUnitCmd;
  for (size_t i = 0; i < cmds.size(); ++i) {
    if (cmds[i].m_bEnabled) m_vUnitCmd.push_back(static_cast<int>(i));
  }
  auto drop = [this](int cmd) {
    m_vUnitCmd.erase(std::remove(m_vUnitCmd.begin(), m_vUnitCmd.end(), cmd), m_vUnitCmd.end());
  };
  // Cleared first so that a name from an earlier unit does not survive when no special command is
  // found.
  m_strSpecialName.clear();
  if (!FindSpecialCommand(unit, &m_strSpecialName)) drop(UNITCMD_SPECIAL);
  int enemyNear = 0;
  // Only the four orthogonal neighbours count; a diagonal enemy does not enable Battle.
  const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, -1, 1};
  // With a null unit the loop never runs, so Battle is always dropped.
  for (int i = 0; unit && i < 4; ++i) {
    const int x = unit->m_nX + dx[i], y = unit->m_nY + dy[i];
    if (!m_Grid.IsInside(x, y)) continue;
    const MapUnit* other = m_Grid.UnitAt(x, y);
    if (IsActiveUnit(other) && other->IsEnemySide()) enemyNear = 1;
  }
  if (!enemyNear) drop(UNITCMD_BATTLE);
}

// Scans the stage's events and their pages in order. The first page that has the ally-special
// trigger or the holder-special trigger and passes both the page condition and the character
// condition wins, and its command text goes to name. Returns 1 when such a page is found.
int cMapScene::FindSpecialCommand(MapUnit* unit, std::string* name) {
  for (const cEvent& event : g_Stage.m_vEvent) {
    for (const cEventPage& page : event.m_vPage) {
      const int holderPage = page.m_nTrigger == TRIG_HOLDER_SPECIAL;
      if (page.m_nTrigger != TRIG_ALLY_SPECIAL && !holderPage) continue;
      // A holder page is only offered to the unit carrying its event:
      // trigger 16 runs for nobody else.
      if (holderPage && (!unit || event.m_lpHolder != unit)) continue;
      if (!CheckPageCondition(event, page) || !CheckPageCharaCondition(unit, event, page, nullptr)) continue;
      if (name) *name = page.m_strCommand;
      return 1;
    }
  }
  return 0;
}

// Starts browsing a unit's skills of a scene flag; 0 (nothing changed)
// when the unit has no type with it.
int cMapScene::StartSkillBrowse(const MapUnit* unit, int flag) {
  if (!unit || !unit->m_lpChara) return 0;
  int type = 0;
  if (!FirstSkillListForChara(&type, flag, *unit->m_lpChara)) return 0;
  // Counted over all types with this flag, not only the unit's types.
  m_nSkillTypes = CountSkillTypesWith(flag);
  // The list opens on the unit's first type, with entry 0 selected, row 0 shown first and
  // kMenuRows rows visible.
  m_anListCursor[0] = type;
  m_anListCursor[1] = 0;
  m_anListCursor[2] = 0;
  m_anListCursor[3] = kMenuRows;
  return 1;
}

// Switching type comes before moving the cursor, so the move is limited by the row count of the
// type that is now shown.
void cMapScene::BrowseSkills(const MapUnit* unit, int flag) {
  SwitchListType(flag);
  const int top = mapframes::ListTop(unit);
  MoveListCursor(top, SkillRowCount(unit, m_anListCursor[0]));
  DrawMapDefault();
  mapframes::DrawUnitInfo(unit);
  mapframes::DrawSkillBrowse(unit, ListCursorView(), flag, top);
  mapframes::DrawListCursor();
}

void cMapScene::SwitchListType(int flag) {
  m_bLatchOnce = 1;
  // Only a frame with the fast button held changes the type; m_bLatchOnce is set on every call
  // anyway.
  if (!(g_Input[0].m_wButton & MAPBTN_FAST)) return;
  PlayMapSound(5);
  int entry = m_anListCursor[1];
  // StepSkillList works on a copy of the selected entry and on the top cursor's row. When the copy
  // comes back as -1, the selection and the first shown row both restart at 0.
  StepSkillList(&m_anListCursor[0], &entry, &g_Cursor.Top().nCellY, flag);
  if (entry == -1) m_anListCursor[1] = m_anListCursor[2] = 0;
}

// Rows are kRow pixels apart, starting one row below top; [2] is the first shown row, [3] the
// visible rows and total the entry count. The cursor's row then becomes the selected entry.
void cMapScene::MoveListCursor(int top, int total) {
  g_Cursor.MovePaged(g_Input[0], 1, &m_anListCursor[2], top + kRow, kRow, layout::kMapUnitLeft.x,
                     m_anListCursor[3], total, 1, nullptr);
  m_anListCursor[1] = g_Cursor.Top().nCellY;
}

// A negative entry becomes 0. The first shown row keeps the entry on the last visible row: entry
// 25 with 20 rows starts at row 6, and entry 3 starts at row 0 because 3 - 20 + 1 is below zero.
void cMapScene::OpenListAt(int type, int entry, int rows) {
  m_anListCursor[0] = type;
  m_anListCursor[1] = std::max(entry, 0);
  m_anListCursor[2] = std::max(0, m_anListCursor[1] - rows + 1);
  m_anListCursor[3] = rows;
  g_Cursor.Top().nCellY = m_anListCursor[1];
}

mapframes::ListView cMapScene::ListCursorView() const {
  return mapframes::ListView{m_anListCursor[0], m_anListCursor[1], m_anListCursor[2], m_anListCursor[3]};
}

// The size of the character's equip-skill table for that type; 0 for a missing unit or character,
// or for a type outside the table.
int cMapScene::SkillRowCount(const MapUnit* unit, int type) {
  if (!unit || !unit->m_lpChara) return 0;
  const auto& table = unit->m_lpChara->m_aEquipSkill;
  return type >= 0 && type < static_cast<int>(table.size())
             ? static_cast<int>(table[static_cast<size_t>(type)].size())
             : 0;
}

// A two-row question at the screen's middle; row 1 selected at the start.
// 1 for a decide on row 0, 2 for row 1 or a cancel, 0 while it stays.
int cMapScene::AskQuestion(int yesText, int noText) {
  const std::string text = MapText(yesText) + "\n" + MapText(noText);
  const int x = mapframes::QuestionLeft(text);
  // A two-row cursor at the x that fits the text, y 224.
  g_Cursor.Move(g_Input[0], x, 224, 0, kRow, 1, 2);
  PlayCursorSound(g_Input[0], 2, kCursorSound);
  if (Pressed(MAPBTN_DECIDE)) {
    PlayMapSound(1);
    return g_Cursor.Top().nCellY == 0 ? 1 : 2;
  }
  if (Pressed(MAPBTN_CANCEL)) {
    PlayMapSound(2);
    return 2;
  }
  // The question is drawn only on frames without an answer, so the answering frame draws nothing.
  DrawMapDefault();
  mapframes::DrawQuestion(x, text);
  return 0;
}

// The cursor of a question reset onto its second row.
void cMapScene::ResetQuestionCursor() {
  g_Cursor.Top() = CursorEntry();
  g_Cursor.Top().nCellY = 1;
}

// --- Phase 9: the free cursor ---

void cMapScene::PhasePlayerTurn(cScene* scene) {
  // Step 0 resets the whole cursor stack, places the cursor from the view and counts the map-wide
  // skill types, then already reads input on the same frame. Step 2 is a skill list opened with
  // cancel; step 3 shows an enemy's move range that PickUnitOrMenu opened. Cancel returns both of
  // them to step 1.
  auto* s = static_cast<cMapScene*>(scene);
  switch (s->m_nStep) {
    case 0:
      g_Cursor.Reset();
      s->CursorFromView(g_Cursor.Top());
      s->m_nSkillTypes = CountSkillTypesWith(USE_MAP_ALL);
      s->m_nStep = 1;
      s->PlayerTurnCursor();
      break;
    case 1:
      s->PlayerTurnCursor();
      break;
    case 2:
      if (Pressed(MAPBTN_CANCEL)) {
        PlayMapSound(2);
        g_Cursor.Pop(1);
        s->m_nStep = 1;
        return;
      }
      s->BrowseSkills(s->m_lpActor, USE_MAP_ALL);
      break;
    case 3:
      if (Pressed(MAPBTN_CANCEL)) {
        PlayMapSound(2);
        g_Cursor.Pop(2);
        s->m_nStep = 1;
        return;
      }
      s->DrawRangeFrame(s->m_Grid.MoveGrid());
      break;
    default:
      break;
  }
}

// m_lpActor follows the cell under the cursor on every frame, so later phases act on the unit that
// was under it when decide was pressed. Decide is tested first, then cancel, then the test key;
// drawing happens only on a frame with none of them.
void cMapScene::PlayerTurnCursor() {
  const Input& input = g_Input[0];
  MoveCursorByInput(g_Cursor.Top(), input);
  PlayCursorSound(input, 3, kCursorSound);
  MapUnit* unit = UnitAtCursor();
  m_lpActor = unit;
  if (input.m_wButton & MAPBTN_DECIDE) {
    PickUnitOrMenu(unit);
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    if (!IsActiveUnit(unit)) return;
    // Cancel on an active unit opens its skill list; a unit without any type carrying the flag
    // gets sound 3 and the cursor stays.
    if (!StartSkillBrowse(unit, USE_MAP_ALL)) {
      PlayMapSound(3);
      return;
    }
    PlayMapSound(1);
    g_Cursor.Push(0);
    m_nStep = 2;
  } else if (input.m_wButton & MAPBTN_TEST) {
    PlayMapSound(1);
    g_Cursor.Push(0);
    SetPhase(MAP_TEST_MENU);
  } else {
    DrawCursorFrame();
    mapframes::DrawUnitInfo(unit);
    DrawTerrainInfo(input);
  }
}

// An empty cell or an inactive unit opens the map menu. An ally that cannot act gets sound 3.
// Otherwise the move range is computed from the unit's own cell: an enemy only shows it in step 3,
// and an ally goes on to the unit menu.
void cMapScene::PickUnitOrMenu(MapUnit* unit) {
  if (!IsActiveUnit(unit)) {
    PlayMapSound(1);
    g_Cursor.Push(0);
    SetPhase(MAP_MAP_MENU);
    return;
  }
  const int enemy = unit->IsEnemySide();
  if (!enemy && !CanAct(unit)) {
    PlayMapSound(3);
    return;
  }
  PlayMapSound(1);
  m_Grid.CalcMoveRange(*unit, unit->m_nX, unit->m_nY);
  g_Cursor.Push(1);
  if (enemy) {
    m_nStep = 3;
  } else {
    SetPhase(MAP_UNIT_MENU);
  }
}

void cMapScene::SetPhase(int phase, int step) {
  m_nPhase = phase;
  m_nStep = step;
}

// --- Phase 10: move, then the command menu ---

void cMapScene::PhaseUnitMenu(cScene* scene) {
  // Step 0 falls through, so the first frame of the phase already reads the destination input.
  auto* s = static_cast<cMapScene*>(scene);
  switch (s->m_nStep) {
    case 0:
      s->CursorFromView(g_Cursor.Top());
      s->m_nStep = 1;
      [[fallthrough]];
    case 1:
      s->ChooseDestination();
      break;
    case 2:
      s->UnitCommandMenu();
      break;
    default:
      break;
  }
}

// Decide moves the actor onto the cursor cell only where the move grid allows. The menu is built
// after the move, so Battle's neighbour test uses the destination cell. Cancel leaves the unit
// where it is and goes back to the free cursor.
void cMapScene::ChooseDestination() {
  const Input& input = g_Input[0];
  CursorEntry& c = g_Cursor.Top();
  MoveCursorByInput(c, input);
  PlayCursorSound(input, 3, kCursorSound);
  if (input.m_wButton & MAPBTN_DECIDE) {
    if (!MoveUnit(m_lpActor, c.nCellX, c.nCellY, m_Grid.MoveGrid())) {
      PlayMapSound(3);
      return;
    }
    PlayMapSound(1);
    g_Cursor.Push(0);
    BuildUnitMenu(m_lpActor);
    m_nStep = 2;
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    SetPhase(MAP_PLAYER_TURN);
  } else {
    DrawRangeFrame(m_Grid.MoveGrid());
  }
}

void cMapScene::UnitCommandMenu() {
  const Input& input = g_Input[0];
  const int count = static_cast<int>(m_vUnitCmd.size());
  // The row bound is at least 1, so an empty menu still has a cursor, but decide is ignored while
  // count is 0.
  g_Cursor.Move(input, layout::kMapUnitMenu.x, layout::kMapUnitMenu.y, 0, kRow, 1, std::max(count, 1));
  PlayCursorSound(input, 2, kCursorSound);
  if ((input.m_wButton & MAPBTN_DECIDE) && count > 0) {
    PlayMapSound(1);
    // The row is clamped into the list, and command index i opens phase MAP_SPECIAL + i.
    const int row = std::clamp(g_Cursor.Top().nCellY, 0, count - 1);
    g_Cursor.Push(0);
    SetPhase(m_vUnitCmd[static_cast<size_t>(row)] + MAP_SPECIAL);
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    // The entry that Below() returns is taken as the unit's starting cell. The unit is moved back
    // there, the cursor is set onto it and the view scrolls to it; without such an entry the unit
    // stays on its new cell.
    if (const CursorEntry* below = g_Cursor.Below()) {
      const CursorEntry origin = *below;
      MoveUnit(m_lpActor, origin.nCellX, origin.nCellY, m_Grid.MoveGrid());
      g_Cursor.Top() = origin;
      ScrollToCursor(origin);
    }
    m_nStep = 1;
  } else {
    DrawMapDefault();
    DrawUnitMenu();
  }
}

// --- Phase 17: the map menu, and what it opens ---

void cMapScene::PhaseMapMenu(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const Input& input = g_Input[0];
  const auto& cmds = g_System.m_vMapCmd;
  // Only enabled map commands are listed, and GetCmdNum turns the cursor's row back into the
  // command number.
  const int count = CmdList::CountEnabled(cmds);
  g_Cursor.Move(input, layout::kMapMenu.x, layout::kMapMenu.y, 0, kRow, 1, std::max(count, 1));
  PlayCursorSound(input, 2, kCursorSound);
  if ((input.m_wButton & MAPBTN_DECIDE) && count > 0) {
    PlayMapSound(1);
    const int cmd = CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds);
    // The rules phase is shared, so the return phase and step are stored here for it to come back
    // to this menu.
    if (cmd == MAPCMD_RULES) {
      s->m_nReturnPhase = MAP_MAP_MENU;
      s->m_nReturnStep = s->m_nStep;
    }
    g_Cursor.Push(0);
    // Command number n opens phase MAP_SEARCH + n.
    s->SetPhase(cmd + MAP_SEARCH);
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    s->SetPhase(MAP_PLAYER_TURN);
  } else {
    s->DrawMapDefault();
    FormatPartyValues(BackBuffer(), layout::kMapHelp.x, layout::kMapHelp.y);
    s->DrawMapMenu();
    mapframes::DrawListCursor();
  }
}

// A one-frame phase. The cursor goes to the first active ally that has not acted, or to the view
// when every ally has acted. The pushed entries are then dropped while the top one, holding that
// cell, is kept.
void cMapScene::PhaseSearch(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  CursorEntry& c = g_Cursor.Top();
  auto it = std::find_if(s->m_vAlly.begin(), s->m_vAlly.end(),
                         [](const MapUnit* u) { return IsActiveUnit(u) && !u->m_bActed; });
  if (it != s->m_vAlly.end()) {
    s->SetCursorAt(c, (*it)->m_nX, (*it)->m_nY);
  } else {
    s->CursorFromView(c);
  }
  g_Cursor.ResetKeepTop();
  s->SetPhase(MAP_PLAYER_TURN);
}

void cMapScene::PhaseStockView(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  // Step 0 clears the top cursor, picks a type through SelectSkillListWithStock and opens it at
  // entry 0 with kStockRows rows.
  if (s->m_nStep == 0) {
    g_Cursor.Top() = CursorEntry();
    int type = 0;
    SelectSkillListWithStock(&type, USE_MAP_STOCK, g_Party.m_vStock);
    s->OpenListAt(type, 0, kStockRows);
    s->m_nSkillTypes = CountSkillTypesWith(USE_MAP_STOCK);
    s->m_nStep = 1;
  }
  // Cancel is tested before anything else, even on the first frame.
  if (Pressed(MAPBTN_CANCEL)) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    s->SetPhase(MAP_MAP_MENU);
    return;
  }
  s->SwitchListType(USE_MAP_STOCK);
  const int top = layout::kMapStockLeft.y;
  s->MoveListCursor(top, mapframes::StockRowCount(s->m_anListCursor[0]));
  s->DrawMapDefault();
  FormatPartyValues(BackBuffer(), layout::kMapHelp.x, layout::kMapHelp.y);
  mapframes::DrawStockBrowse(s->ListCursorView(), USE_MAP_STOCK, top, layout::kMapStockRight.x);
  mapframes::DrawListCursor();
}

void cMapScene::PhaseTurnEnd(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  if (s->m_nStep == 0) {
    s->ResetQuestionCursor();
    s->m_nStep = 1;
  }
  // The yes and no rows are system texts 41 and 42.
  switch (s->AskQuestion(41, 42)) {
    case 1:
      // TurnStart runs only when TurnEnd gives 0. A nonzero result from either leaves the phase as
      // those calls left it.
      if (s->TurnEnd(0) || s->TurnStart(1)) return;
      g_Cursor.ResetKeepTop();
      s->SetPhase(MAP_ENEMY_TURN_NEXT);
      break;
    case 2:
      g_Cursor.Pop(1);
      s->SetPhase(MAP_MAP_MENU);
      break;
    default:
      break;
  }
}

// --- Frames ---

void cMapScene::DrawCursorFrame() {
  DrawMapDefault();
  // The frame uses screen cells: the cursor cell minus the view origin.
  mapframes::DrawCellFrame(g_Cursor.Top().nCellX - m_nViewX, g_Cursor.Top().nCellY - m_nViewY);
}

// Collects each map cell whose value in grid is above zero; cells past the grid's size are
// skipped. The map is then drawn with those cells marked, and the cursor frame on top.
void cMapScene::DrawRangeFrame(const CellGrid& grid) {
  VECTOR_CLASS<GridPoint> cells;
  for (int y = 0; y < m_Grid.Height(); ++y) {
    for (int x = 0; x < m_Grid.Width(); ++x) {
      const int i = m_Grid.GridIndex(x, y);
      if (i < static_cast<int>(grid.size()) && grid[static_cast<size_t>(i)] > 0)
        cells.push_back(GridPoint{x, y});
    }
  }
  DrawMap(0, 1, &cells, 1);
  mapframes::DrawCellFrame(g_Cursor.Top().nCellX - m_nViewX, g_Cursor.Top().nCellY - m_nViewY);
}
