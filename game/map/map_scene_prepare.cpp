// The preparation before the first turn: placing, swapping and removing
// allies on the start cells, looking at the map and the conditions, and
// starting the stage or going back to the world map.
#include <algorithm>

#include "datamodel/end_cond.h"
#include "datamodel/group_pos.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "game/engine/command_list.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/screen_layout.h"
#include "game/engine/sound_effects.h"
#include "game/map/map_frames.h"
#include "game/map/map_scene.h"
#include "game/map/roster_grid.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/skill_list_use.h"

namespace {

constexpr int kRow = 16;
constexpr int kRosterColumns = 8;
// Three condition lists of six rows each: a heading, four conditions and a blank row.
constexpr int kRulesRows = 18;
constexpr int kCondsPerList = 4;
// The passed sound slot is used for the cursor's movement sound.
constexpr int kCursorSound = 0;  // the system sound slot of the cursor

int Pressed(int button) { return (g_Input[0].m_wButton & button) != 0; }

// The map cursor's step with its sound, as in the allies' turn.
void MoveMapCursor(cMapScene& scene, const Input& input) {
  scene.MoveCursorByInput(g_Cursor.Top(), input);
  PlayCursorSound(input, 3, kCursorSound);
}

// Gives null when the stage has no start group; every caller handles that case.
const VECTOR_CLASS<GridPoint>* StartCells(const cGroupPos* group) { return group ? &group->m_vPos : nullptr; }

}  // namespace

// --- Shared frames ---

void cMapScene::DrawPrepFrame() {
  static const VECTOR_CLASS<GridPoint> none;
  const VECTOR_CLASS<GridPoint>* cells = StartCells(m_lpStartGroup);
  // An empty list stands in when there is no start group, so the overlay is still requested with
  // no cells.
  DrawMapWithCells(1, cells ? cells : &none);
  const CursorEntry& c = g_Cursor.Top();
  mapframes::DrawCellFrame(c.nCellX - m_nViewX, c.nCellY - m_nViewY);
  mapframes::DrawUnitInfo(UnitAtCursor());
  DrawTerrainInfo(g_Input[0]);
}

void cMapScene::DrawRosterFrame() {
  DrawMapDefault();
  SurfaceDesc* screen = lpDTCon ? &lpDTCon->backBuffer : nullptr;
  const LayoutPos grid = layout::kMapReadySubMenu;
  DrawRosterGrid(screen, grid.x, grid.y, 1);
  mapframes::MarkPlacedRosterCells(grid.x, grid.y, m_aRosterUnit);
  FormatPartyValues(screen, layout::kMapHelp.x, layout::kMapHelp.y);
  DrawPrepMenu();
}

int cMapScene::PlaceOnStart(MapUnit* unit, int x, int y) {
  const VECTOR_CLASS<GridPoint>* cells = StartCells(m_lpStartGroup);
  // Gives 0 when there is no start group; otherwise the grid decides whether the ally may go on
  // that cell.
  return cells && m_Grid.PlaceAllyOnStart(unit, GridPoint{x, y}, *cells);
}

// A start cell that is empty or holds an ally not placed by force.
int cMapScene::IsSwappableCell(int x, int y) const {
  const VECTOR_CLASS<GridPoint>* cells = StartCells(m_lpStartGroup);
  // The cell must be one of the start cells and inside the grid.
  if (!cells || !IsCellInList(x, y, *cells) || !m_Grid.IsInside(x, y)) return 0;
  const MapUnit* unit = m_Grid.UnitAt(x, y);
  return !unit || (!unit->IsEnemySide() && !unit->m_bForced);
}

// --- Phase 1: the preparation menu ---

void cMapScene::PhasePrepMenu(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const Input& input = g_Input[0];
  const auto& cmds = g_System.m_vStageReadyCmd;
  // The cursor range is at least one row, so an empty menu still has a place for the cursor.
  // Deciding does nothing while no command is enabled.
  const int count = CmdList::CountEnabled(cmds);
  s->m_nStep = 1;
  g_Cursor.Move(input, layout::kMapReadyMenu.x, layout::kMapReadyMenu.y, 0, kRow, 1, std::max(count, 1));
  if ((input.m_wButton & MAPBTN_DECIDE) && count > 0) {
    PlayMapSound(1);
    const int cmd = CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds);
    if (cmd == PREPCMD_RULES) {
      // The rules phase goes back through these stored values, so cancelling there returns to this
      // menu.
      s->m_nReturnPhase = MAP_PREP_MENU;
      s->m_nReturnStep = s->m_nStep;
    }
    // Each sub-phase gets its own cursor level and pops it when it is cancelled.
    g_Cursor.Push(0);
    // Command numbers are offsets from MAP_PLACE, so the command order must match the order of the
    // phase numbers.
    s->SetPhase(cmd + MAP_PLACE);
    return;
  }
  s->DrawRosterFrame();
  mapframes::DrawListCursor();
}

// --- Phase 2: place ---

void cMapScene::PhasePlace(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const Input& input = g_Input[0];
  switch (s->m_nStep) {
    case 0:
      g_Cursor.Top() = CursorEntry();
      s->m_nStep = 1;
      [[fallthrough]];
    case 1: {
      const LayoutPos at = layout::kMapReadySubMenu;
      g_Cursor.Move(input, at.x, at.y, 32, 32, kRosterColumns, kRosterColumns);
      const CursorEntry& c = g_Cursor.Top();
      // The roster is an 8-by-8 grid of 32-pixel cells. Example: cursor (3, 2) is slot 3 + 8*2 =
      // 19.
      const int slot = c.nCellX + kRosterColumns * c.nCellY;
      if (input.m_wButton & MAPBTN_DECIDE) {
        const bool usable = slot < static_cast<int>(g_Roster.size()) &&
                            IsRosterSlotInUse(g_Roster[static_cast<size_t>(slot)]) &&
                            !s->m_aRosterUnit[slot].m_bForced;
        if (!usable) {
          PlayMapSound(3);
          return;
        }
        PlayMapSound(1);
        s->m_lpChosen = &g_Roster[static_cast<size_t>(slot)];
        g_Cursor.Push(0);
        s->CursorFromView(g_Cursor.Top());
        s->m_nStep = 2;
      } else if (input.m_wButton & MAPBTN_CANCEL) {
        PlayMapSound(2);
        g_Cursor.Pop(1);
        s->SetPhase(MAP_PREP_MENU);
      } else {
        s->DrawRosterFrame();
        if (const CursorEntry* menu = g_Cursor.Below())
          mapframes::DrawInactiveListCursor(menu->nPixelX, menu->nPixelY);
        if (slot < kRosterSize) mapframes::DrawUnitInfo(&s->m_aRosterUnit[slot]);
        mapframes::DrawGridCursor(c.nPixelX, c.nPixelY);
      }
      break;
    }
    case 2: {
      CursorEntry& c = g_Cursor.Top();
      MoveMapCursor(*s, input);
      if (input.m_wButton & MAPBTN_DECIDE) {
        MapUnit* unit = s->FindUnitOfChara(s->m_lpChosen);
        // The step stays at 2 after deciding, so the chosen character can be moved again until the
        // player cancels.
        PlayMapSound(unit && s->PlaceOnStart(unit, c.nCellX, c.nCellY) ? 1 : 3);
      } else if (input.m_wButton & MAPBTN_CANCEL) {
        PlayMapSound(2);
        g_Cursor.Pop(1);
        s->m_nStep = 1;
      } else {
        s->DrawPrepFrame();
      }
      break;
    }
    default:
      break;
  }
}

// --- Phase 3: swap two start cells ---

void cMapScene::PhaseSwapPlaced(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const Input& input = g_Input[0];
  if (s->m_nStep == 0) {
    s->CursorFromView(g_Cursor.Top());
    s->m_nStep = 1;
  }
  CursorEntry& c = g_Cursor.Top();
  MoveMapCursor(*s, input);
  if (input.m_wButton & MAPBTN_DECIDE) {
    if (!s->IsSwappableCell(c.nCellX, c.nCellY)) {
      PlayMapSound(3);
      return;
    }
    PlayMapSound(1);
    // The first decide pushes a cursor level to remember the first cell. The second decide reads
    // that cell from the level below.
    if (s->m_nStep == 1) {
      g_Cursor.Push(1);
      s->m_nStep = 2;
      return;
    }
    const CursorEntry first = *g_Cursor.Below();
    MapUnit* a = s->m_Grid.UnitAt(first.nCellX, first.nCellY);
    // Either unit may be null when its cell is empty. Each unit is placed on the other's cell.
    MapUnit* b = s->m_Grid.UnitAt(c.nCellX, c.nCellY);
    s->PlaceOnStart(b, first.nCellX, first.nCellY);
    s->PlaceOnStart(a, c.nCellX, c.nCellY);
    g_Cursor.Pop(2);
    s->m_nStep = 1;
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    // Cancelling the first pick leaves to the menu; cancelling the second goes back to choosing
    // the first cell.
    g_Cursor.Pop(s->m_nStep == 1 ? 1 : 2);
    if (s->m_nStep == 1) {
      s->SetPhase(MAP_PREP_MENU);
    } else {
      s->m_nStep = 1;
    }
  } else {
    s->DrawPrepFrame();
    // While the second cell is being chosen, the first cell is framed as well.
    if (const CursorEntry* first = s->m_nStep == 2 ? g_Cursor.Below() : nullptr)
      mapframes::DrawCellFrame(first->nCellX - s->m_nViewX, first->nCellY - s->m_nViewY);
  }
}

// --- Phase 4: take an ally off the map ---

void cMapScene::PhaseUnplace(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const Input& input = g_Input[0];
  if (s->m_nStep == 0) {
    s->CursorFromView(g_Cursor.Top());
    s->m_nStep = 1;
  }
  MoveMapCursor(*s, input);
  if (input.m_wButton & MAPBTN_DECIDE) {
    MapUnit* unit = s->UnitAtCursor();
    // Only units that are not on the enemy side can be taken off. The grid's result chooses the
    // sound.
    const int removed = unit && !unit->IsEnemySide() && s->m_Grid.RemoveUnitFromMap(unit);
    PlayMapSound(removed ? 1 : 3);
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    s->SetPhase(MAP_PREP_MENU);
  } else {
    s->DrawPrepFrame();
  }
}

// --- Phase 5: look at the map ---

void cMapScene::PhaseViewMap(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  const Input& input = g_Input[0];
  switch (s->m_nStep) {
    case 0:
      s->CursorFromView(g_Cursor.Top());
      // The skill-type count is made once on entry to the phase.
      s->m_nSkillTypes = CountSkillTypesWith(USE_MAP_ALL);
      s->m_nStep = 1;
      [[fallthrough]];
    case 1:
      MoveMapCursor(*s, input);
      if (input.m_wButton & MAPBTN_DECIDE) {
        s->BrowseUnitAtCursor();
      } else if (input.m_wButton & MAPBTN_CANCEL) {
        PlayMapSound(2);
        g_Cursor.Pop(1);
        s->SetPhase(MAP_PREP_MENU);
      } else {
        s->DrawPrepFrame();
      }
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
    default:
      break;
  }
}

// Decide on a map cell while looking: the unit's skills, refused for a
// unit without a type to show; nothing on an empty cell.
void cMapScene::BrowseUnitAtCursor() {
  MapUnit* unit = UnitAtCursor();
  if (!unit) return;
  if (!StartSkillBrowse(unit, USE_MAP_ALL)) {
    PlayMapSound(3);
    return;
  }
  PlayMapSound(1);
  m_lpActor = unit;
  // A cursor level is pushed for the skill browser; cancelling step 2 pops it.
  g_Cursor.Push(0);
  m_nStep = 2;
}

// --- Phases 6 and 19: the conditions window ---

void cMapScene::BuildConditionRows() {
  std::fill(std::begin(m_apCondRow), std::end(m_apCondRow), nullptr);
  const VECTOR_CLASS<cEndCond>* lists[] = {&g_Stage.m_vWinCond, &g_Stage.m_vLoseCond, &g_Stage.m_vOtherCond};
  for (int l = 0; l < 3; ++l) {
    const int count = std::min(static_cast<int>(lists[l]->size()), kCondsPerList);
    // List l's heading is row 6*l and its conditions are rows 6*l+1 to 6*l+4. Example: the second
    // lose condition (l = 1, i = 1) is row 8.
    for (int i = 0; i < count; ++i) m_apCondRow[6 * l + 1 + i] = &(*lists[l])[static_cast<size_t>(i)];
  }
  // When every list is empty the row skipping below is turned off.
  m_bNoConds = lists[0]->empty() && lists[1]->empty() && lists[2]->empty();
}

void cMapScene::PhaseRules(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  switch (s->m_nStep) {
    case 0:
      s->BuildConditionRows();
      g_Cursor.Top() = CursorEntry();
      s->m_nSkillTypes = CountSkillTypesWith(USE_MAP_ALL);
      s->m_nStep = 1;
      [[fallthrough]];
    case 1:
      s->ChooseConditionRow();
      break;
    case 3:
      s->LookAtConditionTarget();
      break;
    case 2:
      if (Pressed(MAPBTN_CANCEL)) {
        PlayMapSound(2);
        g_Cursor.Pop(1);
        s->m_nStep = 3;
        return;
      }
      s->BrowseSkills(s->m_lpActor, USE_MAP_ALL);
      break;
    default:
      break;
  }
}

void cMapScene::ChooseConditionRow() {
  const Input& input = g_Input[0];
  const LayoutPos at = layout::kMapEndCond;
  // The rows start two rows below the window top, which lines row 0 up with the win heading.
  g_Cursor.Move(input, at.x, at.y + 2 * kRow, 0, kRow, 1, kRulesRows);
  CursorEntry& c = g_Cursor.Top();
  // The cursor passes over headings and empty rows in the way it went.
  const int step = (input.m_wDir & kDirUp) ? -1 : 1;
  // Example: moving down onto blank row 5 steps to heading row 6, then to row 7 if a lose
  // condition exists. The count bound stops the search after one full lap.
  for (int n = 0; !m_bNoConds && n < kRulesRows && !m_apCondRow[c.nCellY]; ++n)
    c.nCellY = (c.nCellY + step + kRulesRows) % kRulesRows;
  // The pixel position is recomputed because skipping may have moved the row.
  c.nPixelY = at.y + 2 * kRow + kRow * c.nCellY;
  if (input.m_wButton & MAPBTN_DECIDE) {
    const cEndCond* cond = m_apCondRow[c.nCellY];
    // An empty row, or a condition with neither a target nor a group to show, is refused.
    if (!cond || (cond->m_nTarget == 0 && cond->m_nShowGroupPosNum == 0)) {
      PlayMapSound(3);
      return;
    }
    PlayMapSound(1);
    m_lpShownCond = cond;
    g_Cursor.Push(0);
    AimAtCondition(*cond);
    m_nStep = 3;
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    SetPhase(m_nReturnPhase, m_nReturnStep);
  } else {
    DrawMapDefault();
    DrawConditionsWindow();
    mapframes::DrawListCursor();
  }
}

// The map cursor on what a condition points at; the view's cell when its
// unit is missing.
void cMapScene::AimAtCondition(const cEndCond& cond) {
  CursorEntry& c = g_Cursor.Top();
  CursorFromView(c);
  const MapUnit* unit = nullptr;
  // Targets 1 and 2 aim at the leader or at an enemy by id, 3 at a group's centre and 4 at a fixed
  // cell. Any other value leaves the cursor on the view's cell.
  switch (cond.m_nTarget) {
    case 1:
      unit = m_lpLeader;
      break;
    case 2:
      unit = FindUnitById(m_vEnemy, cond.m_nCharaId);
      break;
    case 3: {
      const auto& groups = g_Stage.m_vGroupPos;
      if (cond.m_nGroupPos >= 0 && cond.m_nGroupPos < static_cast<int>(groups.size())) {
        const cGroupPos& g = groups[static_cast<size_t>(cond.m_nGroupPos)];
        SetCursorAt(c, g.m_nCenterX, g.m_nCenterY);
      }
      return;
    }
    case 4:
      SetCursorAt(c, cond.m_nX, cond.m_nY);
      return;
    default:
      return;
  }
  if (IsActiveUnit(unit)) SetCursorAt(c, unit->m_nX, unit->m_nY);
}

void cMapScene::LookAtConditionTarget() {
  const Input& input = g_Input[0];
  MoveMapCursor(*this, input);
  if (input.m_wButton & MAPBTN_DECIDE) {
    BrowseUnitAtCursor();
  } else if (input.m_wButton & MAPBTN_CANCEL) {
    PlayMapSound(2);
    g_Cursor.Pop(1);
    m_nStep = 1;
  } else {
    static const VECTOR_CLASS<GridPoint> none;
    const auto& groups = g_Stage.m_vGroupPos;
    const int shown = m_lpShownCond ? m_lpShownCond->m_nShowGroupPosNum : 0;
    // Group 0 counts as none here, as it does when the row is chosen.
    const bool valid = shown > 0 && shown < static_cast<int>(groups.size());
    DrawMapWithCells(1, valid ? &groups[static_cast<size_t>(shown)].m_vPos : &none);
    const CursorEntry& c = g_Cursor.Top();
    mapframes::DrawCellFrame(c.nCellX - m_nViewX, c.nCellY - m_nViewY);
  }
}

// --- Phase 7: start the stage ---

void cMapScene::PhaseStartAttack(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  switch (s->m_nStep) {
    case 0:
      // A result of -1 means no leader is on the map. The stage then shows text 31 until decide is
      // pressed, and returns to the menu.
      if (s->m_Grid.FindLeaderCell() != -1) {
        s->ResetQuestionCursor();
        s->m_nStep = 2;
      } else {
        PlayMapSound(3);
        s->m_nStep = 1;
      }
      break;
    case 1:
      if (Pressed(MAPBTN_DECIDE)) {
        PlayMapSound(1);
        g_Cursor.Pop(1);
        s->SetPhase(MAP_PREP_MENU);
        return;
      }
      s->DrawMapDefault();
      if (lpDTCon)
        g_Fonts[2].DrawWindowText(&lpDTCon->backBuffer, 10000, 10000, 0, 0, MapText(31).c_str(), 16);
      break;
    case 2:
      // Answer 1 starts the stage and answer 2 goes back. Any other result keeps asking next
      // frame.
      switch (s->AskQuestion(37, 38)) {
        case 1:
          s->StartStage();
          break;
        case 2:
          g_Cursor.Pop(1);
          s->SetPhase(MAP_PREP_MENU);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// The placed roster characters join the allies (after those events
// placed), the held events find their holders, and the first turn starts.
void cMapScene::StartStage() {
  for (MapUnit& unit : m_aRosterUnit) {
    // Only units on the map that are not already allies are added, so no unit appears twice and
    // allies placed by events stay first.
    if (!unit.m_bOnMap || std::find(m_vAlly.begin(), m_vAlly.end(), &unit) != m_vAlly.end()) continue;
    m_vAlly.push_back(&unit);
  }
  BindHeldEvents();
  // The phase becomes the player's turn only when TurnStart returns 0.
  if (TurnStart(0)) return;
  SetPhase(MAP_PLAYER_TURN);
}

// --- Phase 8: go back ---

void cMapScene::PhaseTurnBack(cScene* scene) {
  auto* s = static_cast<cMapScene*>(scene);
  if (s->m_nStep == 0) {
    s->ResetQuestionCursor();
    s->m_nStep = 2;
  }
  switch (s->AskQuestion(39, 40)) {
    case 1:
      // Going back marks the party and fades out to the world map.
      g_Party.m_bWentBack = 1;
      g_SceneManager.m_nNext = SCENE_WORLDMAP;
      s->SetPhase(MAP_FADEOUT);
      break;
    case 2:
      g_Cursor.Pop(1);
      s->SetPhase(MAP_PREP_MENU);
      break;
    default:
      break;
  }
}
