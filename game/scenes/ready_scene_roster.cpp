// The roster phases of the preparation scene: naming the leader, hiring
// scout candidates, reviving the fallen (one handler over two lists) and
// releasing a roster character.
#include <algorithm>

#include "datamodel/clamp_limits.h"
#include "datamodel/skill_list.h"
#include "datamodel/system.h"
#include "game/battle/chara_windows.h"
#include "game/battle/skill_window.h"
#include "game/engine/command_list.h"
#include "game/engine/command_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/sound_effects.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/skill_list_use.h"
#include "game/rules/skill_slots.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/system_sound.h"

namespace {

// Button bits: decide 1, cancel 2, C 4 and V 8.
constexpr uint16_t kDecide = 0x01;
constexpr uint16_t kCancel = 0x02;
constexpr uint16_t kKeyC = 0x04;
constexpr uint16_t kKeyV = 0x08;

enum RosterSound { SE_SWITCH = 5, SE_HIRE = 9, SE_REVIVE = 10, SE_RELEASE = 11 };

// An 8 x 8 grid of 32-pixel cells, where slot = column + 8 x row.
constexpr int kGridCells = 8;
constexpr int kGridStep = 32;
constexpr int kInfoX = 16, kInfoY = 16;
constexpr int kPriceX = 264, kPriceY = 181;
constexpr int kCommandCentreX = 320, kCommandY = 320;
constexpr int kRow = 16;
// Two candidates per screen, 200 pixels apart.
constexpr int kCandidatesShown = 2;
constexpr int kCandidateStep = 200;
constexpr int kCandidateInfoX = 24, kCandidateInfoY = 64;
constexpr int kCandidateCursorY = 128;
constexpr int kCandidatePriceY = 229;
constexpr int kCentred = 10000;
// The read-only skill view.
constexpr int kSkillX = 16, kSkillY = 232, kSkillRows = 10;
// Text-table indices of the hint for switching the skill view.
constexpr int kTextToMain = 9, kTextToReserve = 10;

SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// One of the two list phases: scouting or revival.
struct ListPhase {
  // References into g_Party and g_System; ListPhaseOf builds a fresh set on every frame.
  VECTOR_CLASS<cFriend>& list;
  int (*price)(const cChara&);
  int currency;
  // A zero return means the party refused, and TakeIntoRoster then charges nothing.
  int (cParty::*action)(const cFriend*);
  int sound;
  const VECTOR_CLASS<cCmd>& commands;
};

// Any phase other than READY_SCOUT gets the revival set.
ListPhase ListPhaseOf(int phase) {
  if (phase == READY_SCOUT)
    return {g_Party.m_vScout,    GetHirePrice, g_System.m_nHireCostVal,
            &cParty::ScoutChara, SE_HIRE,      g_System.m_vScoutCmd};
  return {g_Party.m_vFallen,    GetRevivePrice, g_System.m_nReviveCostVal,
          &cParty::ReviveChara, SE_REVIVE,      g_System.m_vReviveCmd};
}

// The skill view of each list phase: 0 main skills, 1 reserve.
int g_anSkillView[2] = {};

// Kept per phase at file level, so the chosen view lasts from frame to frame; OpenSkillView resets
// it to the main skills.
int& SkillView(int phase) { return g_anSkillView[phase == READY_SCOUT ? 0 : 1]; }

const Input& Keys() { return g_Input[0]; }

int CursorRow() { return g_Cursor.Top().nCellY; }

void DrawActiveCursor() {
  const CursorEntry& top = g_Cursor.Top();
  DrawMenuCursor(top.nPixelX, top.nPixelY, 0);
}

// The amount with the currency's unit in a window fitted to it.
void DrawAmount(int x, int y, int amount, int currency) {
  if (SurfaceDesc* screen = Screen())
    g_Fonts[2].PrintfWindow(screen, x, y, 0, 0, "%d%s", amount, g_Party.GetPartyVarUnit(currency).c_str());
}

// A command window centred on x = 320 with the live cursor.
void DrawCommands(const VECTOR_CLASS<cCmd>& cmds) {
  // CommandWindowLeft places the window so that it is centred on x 320.
  DrawCommandWindow(Screen(), CmdList::CommandWindowLeft(kCommandCentreX, cmds), kCommandY, cmds, 1);
  DrawActiveCursor();
}

// Moves the command cursor; true when decide chose an enabled command.
bool MoveCommandCursor(const VECTOR_CLASS<cCmd>& cmds, int* command) {
  const int count = CmdList::CountEnabled(cmds);
  g_Cursor.Move(Keys(), CmdList::CommandWindowLeft(kCommandCentreX, cmds), kCommandY, 0, kRow, 1,
                std::max(count, 1));
  PlayCursorSound(Keys(), 2, SE_CURSOR);
  if (!(Keys().m_wButton & kDecide) || count == 0) return false;
  *command = CmdList::GetCmdNum(CursorRow(), cmds);
  return true;
}

// Opens a command menu with the cursor on command index.
void PushCommandMenu(int index, const VECTOR_CLASS<cCmd>& cmds) {
  // In both uses the starting command is one that only goes back: index 2 for the candidates and 1
  // for release.
  g_Cursor.PushAt(0, CmdList::GetCursorPos(index, cmds));
}

// --- The roster grid (leader and release) ---

cFriend* RosterCharaAt(int slot) {
  // Null for an index outside the roster or a free slot.
  if (slot < 0 || slot >= static_cast<int>(g_Roster.size())) return nullptr;
  cFriend* c = &g_Roster[static_cast<size_t>(slot)];
  return IsRosterSlotInUse(*c) ? c : nullptr;
}

// Moves the grid cursor; the roster slot under it.
int MoveGridCursor() {
  g_Cursor.Move(Keys(), kReadyGridX, kReadyGridY, kGridStep, kGridStep, kGridCells, kGridCells);
  PlayCursorSound(Keys(), 3, SE_CURSOR);
  const CursorEntry& top = g_Cursor.Top();
  // For example, cell (3, 2) is slot 3 + 8 x 2 = 19.
  return top.nCellX + kGridCells * top.nCellY;
}

void DrawGridScreen(cReadyScene& s, int slot) {
  s.Redraw(1, 1);
  if (const cFriend* c = RosterCharaAt(slot)) DrawInfoWindow(Screen(), *c, kInfoX, kInfoY, 0);
  // The main-menu cursor one level below is drawn in its remembered look.
  if (const CursorEntry* menu = g_Cursor.Below()) DrawMenuCursor(menu->nPixelX, menu->nPixelY, 1);
  const CursorEntry& top = g_Cursor.Top();
  DrawGridCursor(top.nPixelX, top.nPixelY, 0);
}

// --- Scouting and revival ---

void DrawCandidates(cReadyScene& s, const ListPhase& p) {
  // Leaves out the main menu and the roster grid, but keeps the party-value line.
  s.Redraw(0, 1);
  SurfaceDesc* screen = Screen();
  for (int i = 0; i < kCandidatesShown; ++i) {
    const int index = s.m_nListTop + i;
    // Stops at the end of the list, so the last page may show only one candidate.
    if (index < 0 || index >= static_cast<int>(p.list.size())) break;
    const cFriend& c = p.list[static_cast<size_t>(index)];
    DrawInfoWindow(screen, c, kCandidateInfoX, kCandidateInfoY + kCandidateStep * i, 0);
    // A free entry still gets a status window, but no price.
    if (IsRosterSlotInUse(c))
      DrawAmount(kCentred, kCandidatePriceY + kCandidateStep * i, p.price(c), p.currency);
  }
  const CursorEntry& top = g_Cursor.Top();
  if (screen) DDBlt(screen, top.nPixelX, top.nPixelY, 32, 32, &g_Surfaces[IMG_ACCESSORY], 0, 0, 1);
}

// The current character's status window and price.
void DrawCurrent(cReadyScene& s, int price, int currency) {
  s.Redraw(0, 1);
  DrawInfoWindow(Screen(), *s.m_pChara, kInfoX, kInfoY, 0);
  if (IsRosterSlotInUse(*s.m_pChara)) DrawAmount(kPriceX, kPriceY, price, currency);
}

void ChooseCandidate(cReadyScene& s, const ListPhase& p) {
  const int row = CursorRow();
  // The cursor row is used as the index into the whole list; a row past its end sounds the buzzer.
  if (row < 0 || row >= static_cast<int>(p.list.size())) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  PlaySystemSound(SE_DECIDE);
  // Points into the party's list and is cleared after a hire or revival.
  s.m_pChara = &p.list[static_cast<size_t>(row)];
  PushCommandMenu(2, p.commands);
  s.m_nStep = 2;
}

void CandidateList(cReadyScene& s, const ListPhase& p) {
  // Two rows 200 pixels apart starting at y 128, with m_nListTop as the scroll.
  g_Cursor.MovePaged(Keys(), 1, &s.m_nListTop, kCandidateCursorY, kCandidateStep, 0, kCandidatesShown,
                     static_cast<int>(p.list.size()), 0, nullptr);
  PlayCursorSound(Keys(), 3, SE_CURSOR);
  if (Keys().m_wButton & kDecide) {
    ChooseCandidate(s, p);
  } else if (Keys().m_wButton & kCancel) {
    PlaySystemSound(SE_CANCEL);
    s.BackToMainMenu();
  } else {
    DrawCandidates(s, p);
  }
}

void OpenSkillView(cReadyScene& s, int phase) {
  int list = 0;
  // Sounds the buzzer when the character has no skill list usable in preparation; otherwise the
  // first list found is shown.
  if (!FirstSkillListForChara(&list, USE_PREP_ALL, *s.m_pChara)) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  SkillView(phase) = 0;
  PlaySystemSound(SE_DECIDE);
  s.m_nSkillList = list;
  s.m_nListTop2 = 0;
  // A new cursor level for the skill view, which cancel pops.
  g_Cursor.Push(0);
  s.m_nStep = 3;
}

// Hires or revives the current character when the roster and the currency
// allow it.
void TakeIntoRoster(cReadyScene& s, const ListPhase& p) {
  const int price = p.price(*s.m_pChara);
  // Both the currency and a free roster slot are checked first. For example, a price of 300 with
  // 250 in the party variable sounds the buzzer.
  if (g_Party.GetPartyVar(p.currency) < price || CountUsedRosterSlots(g_Roster) >= kRosterSize) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  if (!(g_Party.*p.action)(s.m_pChara)) return;
  // The charge is made only after the party has accepted the character.
  g_Party.AddPartyVar(p.currency, -price);
  PlaySystemSound(p.sound);
  // The pointer is cleared and the cursor goes back to the candidate list.
  s.m_pChara = nullptr;
  g_Cursor.Pop(1);
  s.m_nStep = 1;
}

void CandidateCommands(cReadyScene& s, const ListPhase& p, int phase) {
  int command = 0;
  if (MoveCommandCursor(p.commands, &command)) {
    // Command 0 opens the skill view, 1 hires or revives, and any other command goes back.
    if (command == 0) {
      OpenSkillView(s, phase);
    } else if (command == 1) {
      TakeIntoRoster(s, p);
    } else {
      PlaySystemSound(SE_DECIDE);
      g_Cursor.Pop(1);
      s.m_nStep = 1;
    }
  } else if (Keys().m_wButton & kCancel) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    s.m_nStep = 1;
  } else {
    DrawCurrent(s, p.price(*s.m_pChara), p.currency);
    DrawCommands(p.commands);
  }
}

// --- The read-only skill view ---

int ListAllowsReserve(int list) {
  // A list index out of range counts as allowing no reserve.
  if (list < 0 || list >= Limits().SkillListCount()) return 0;
  return Limits().SkillLists()[static_cast<size_t>(list)].m_bReserve;
}

const VECTOR_CLASS<cAcqSkill>* ViewedSkills(const cChara& c, int list, int view) {
  // View 1 reads the reserve skills; view 0 reads the equipped ones.
  const auto& table = view ? c.m_aReserveSkill : c.m_aEquipSkill;
  if (list < 0 || list >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<size_t>(list)];
}

int ViewedCount(const cChara& c, int list, int view) {
  const VECTOR_CLASS<cAcqSkill>* skills = ViewedSkills(c, list, view);
  return skills ? static_cast<int>(skills->size()) : 0;
}

void StepViewedList(cReadyScene& s) {
  PlaySystemSound(SE_SWITCH);
  int& row = g_Cursor.Top().nCellY;
  StepSkillList(&s.m_nSkillList, &row, &s.m_nListTop2, USE_PREP_ALL);
  // StepSkillList can change the row through its pointer; a negative row is raised to 0.
  row = std::max(row, 0);
}

void SwitchReserveView(cReadyScene& s, int phase) {
  PlaySystemSound(SE_SWITCH);
  SkillView(phase) ^= 1;
  // The cursor and scroll are reset because the other view has a different length.
  g_Cursor.Top() = CursorEntry();
  s.m_nListTop2 = 0;
}

void DrawSkillView(cReadyScene& s, const ListPhase& p, int view) {
  DrawCurrent(s, p.price(*s.m_pChara), p.currency);
  SurfaceDesc* screen = Screen();
  const cChara& c = *s.m_pChara;
  SkillDetailView detail;
  detail.first = s.m_nListTop2;
  detail.rows = s.m_nListRows2;
  detail.reserve = view;
  DrawSkillDetail(screen, c, kSkillX, kSkillY, s.m_nSkillList, detail);
  const VECTOR_CLASS<cAcqSkill>* skills = ViewedSkills(c, s.m_nSkillList, view);
  const int row = CursorRow();
  // The description is drawn only when the cursor is on an existing skill, 24 pixels above the
  // view.
  if (skills && row >= 0 && row < static_cast<int>(skills->size()))
    DrawSkillDescription(screen, s.m_nSkillList, (*skills)[static_cast<size_t>(row)].m_nSkill, kSkillX,
                         kSkillY - 24);
  std::string help = SkillMenuKeyHelp(USE_PREP_ALL);
  if (ListAllowsReserve(s.m_nSkillList)) {
    if (!help.empty()) help += "  ";
    // The hint names the view to switch to: text 9 in the reserve view, 10 in the main view.
    help += g_System.m_vText.At(view ? kTextToMain : kTextToReserve);
  }
  if (screen && !help.empty())
    g_Fonts[2].DrawText(screen, kSkillX, kSkillY + kRow * (s.m_nListRows2 + 1) + 4, help.c_str());
  DrawActiveCursor();
}

void SkillViewStep(cReadyScene& s, const ListPhase& p, int phase) {
  const int view = SkillView(phase);
  const int total = ViewedCount(*s.m_pChara, s.m_nSkillList, view);
  // At most 10 rows are visible.
  s.m_nListRows2 = std::min(total, kSkillRows);
  g_Cursor.MovePaged(Keys(), 1, &s.m_nListTop2, kSkillY + kRow, kRow, 0, s.m_nListRows2, total, 0, nullptr);
  PlayCursorSound(Keys(), 3, SE_CURSOR);
  const uint16_t buttons = Keys().m_wButton;
  // C steps through the lists only in the main view. Holding C also blocks the V switch below.
  if ((buttons & kKeyC) && view == 0) {
    StepViewedList(s);
  } else if (buttons & kDecide) {
    // The view is read-only, so decide only sounds.
    PlaySystemSound(SE_DECIDE);
  } else if (buttons & kCancel) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    // Back to the command menu of sub-step 2.
    s.m_nStep = 2;
  } else if ((buttons & kKeyV) && !(buttons & kKeyC) && ListAllowsReserve(s.m_nSkillList)) {
    SwitchReserveView(s, phase);
  } else {
    DrawSkillView(s, p, view);
  }
}

// Scouting and revival: one algorithm over two lists.
void ListPhaseFrame(cReadyScene& s, int phase) {
  const ListPhase p = ListPhaseOf(phase);
  switch (s.m_nStep) {
    case 0:
      g_Cursor.Top() = CursorEntry();
      s.m_nListTop = 0;
      s.m_nStep = 1;
      // Falling through handles the list in the same frame as the reset.
      [[fallthrough]];
    case 1:
      CandidateList(s, p);
      break;
    case 2:
      CandidateCommands(s, p, phase);
      break;
    case 3:
      SkillViewStep(s, p, phase);
      break;
    default:
      break;
  }
}

// --- Release ---

void ReleaseChara(cReadyScene& s) {
  cFriend& c = *s.m_pChara;
  if (c.m_bNoRelease) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  PlaySystemSound(SE_RELEASE);
  // The release value is taken and paid before SetDefault clears the record.
  g_Party.AddPartyVar(g_System.m_nReleasePriceVal, GetReleaseValue(c));
  ReturnSkillsToStockOnRelease(c);
  c.SetDefault();
  c.m_nClass = 0;
  s.m_pChara = nullptr;
  g_Cursor.Pop(1);
  s.m_nStep = 1;
}

void ReleaseCommands(cReadyScene& s) {
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vReleaseCmd;
  int command = 0;
  if (MoveCommandCursor(cmds, &command)) {
    // Command 0 releases the character; any other command goes back.
    if (command == 0) {
      ReleaseChara(s);
    } else {
      PlaySystemSound(SE_DECIDE);
      g_Cursor.Pop(1);
      s.m_nStep = 1;
    }
  } else if (Keys().m_wButton & kCancel) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    s.m_nStep = 1;
  } else {
    DrawCurrent(s, GetReleaseValue(*s.m_pChara), g_System.m_nReleasePriceVal);
    DrawCommands(cmds);
  }
}

void ReleaseGrid(cReadyScene& s) {
  const int slot = MoveGridCursor();
  if (Keys().m_wButton & kDecide) {
    cFriend* c = RosterCharaAt(slot);
    // A free slot sounds the buzzer and keeps the grid open.
    if (!c) {
      PlaySystemSound(SE_BUZZER);
      return;
    }
    PlaySystemSound(SE_DECIDE);
    s.m_pChara = c;
    PushCommandMenu(1, g_System.m_vReleaseCmd);
    s.m_nStep = 2;
  } else if (Keys().m_wButton & kCancel) {
    PlaySystemSound(SE_CANCEL);
    s.BackToMainMenu();
  } else {
    DrawGridScreen(s, slot);
  }
}

}  // namespace

void cReadyScene::PhaseLeader(cScene* scene) {
  auto& s = *static_cast<cReadyScene*>(scene);
  if (s.m_nStep == 0) {
    // The grid cursor returns to the first cell on each entry to the phase.
    g_Cursor.Top() = CursorEntry();
    s.m_nStep = 1;
  }
  const int slot = MoveGridCursor();
  if (Keys().m_wButton & kDecide) {
    PlaySystemSound(SE_DECIDE);
    if (!RosterCharaAt(slot)) {
      PlaySystemSound(SE_BUZZER);
      return;
    }
    // The chosen slot becomes the leader, and the menu level is popped.
    g_Party.SetLeader(slot);
    s.BackToMainMenu();
  } else if (Keys().m_wButton & kCancel) {
    PlaySystemSound(SE_CANCEL);
    s.BackToMainMenu();
  } else {
    DrawGridScreen(s, slot);
  }
}

void cReadyScene::PhaseScout(cScene* scene) {
  // Scouting and revival share ListPhaseFrame and differ only in the set that ListPhaseOf returns.
  ListPhaseFrame(*static_cast<cReadyScene*>(scene), READY_SCOUT);
}

void cReadyScene::PhaseRevive(cScene* scene) {
  ListPhaseFrame(*static_cast<cReadyScene*>(scene), READY_REVIVE);
}

void cReadyScene::PhaseRelease(cScene* scene) {
  auto& s = *static_cast<cReadyScene*>(scene);
  switch (s.m_nStep) {
    case 0:
      g_Cursor.Top() = CursorEntry();
      s.m_nListTop = 0;
      s.m_nStep = 1;
      [[fallthrough]];
    case 1:
      ReleaseGrid(s);
      break;
    case 2:
      ReleaseCommands(s);
      break;
    default:
      break;
  }
}
