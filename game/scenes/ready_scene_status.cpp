// Status and formation: the roster grid with its exchange of places, and a
// character's skill screen (main slots, reserve, slot commands).
#include <algorithm>
#include <iterator>
#include <string>

#include "datamodel/clamp_limits.h"
#include "datamodel/system.h"
#include "game/battle/chara_windows.h"
#include "game/battle/skill_value.h"
#include "game/battle/skill_window.h"
#include "game/engine/command_list.h"
#include "game/engine/command_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/input.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/reserve_swap.h"
#include "game/rules/roster.h"
#include "game/rules/skill_list_use.h"
#include "game/rules/skill_prices.h"
#include "game/rules/skill_slots.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/system_sound.h"

namespace {

// Runs the ready scene's status phase as a per-frame state machine. Each frame,
// cReadyScene::PhaseStatus builds a StatusScreen, and Frame runs the handler chosen by the scene's
// m_nStep; that handler reads input, changes data, and either moves to another step or draws. All
// lasting state lives in the scene (character index, skill list, slot, scroll tops, restore count,
// message text and return step) and in the global cursor stack g_Cursor. Entering a deeper menu
// pushes a level there, and backing out pops the same number of levels. From the roster grid the
// player can exchange places or open a character's skill screen. The main slot list leads to the
// reserve, to swaps and to slot commands, and a refused command shows a system message that
// returns to the step that raised it.
enum StatusStep {
  ST_START = 0,
  ST_GRID = 1,
  ST_PLACES = 2,
  ST_MAIN = 3,
  ST_MAIN_SWAP = 4,
  ST_RESERVE = 5,
  ST_RESERVE_SWAP = 6,
  ST_COMMAND = 7,
  ST_LEARN = 8,
  ST_LEARN_CONFIRM = 9,
  ST_EXCHANGE = 10,
  ST_RESTORE = 11,
  // Values 12 to 14 have no handler. Frame's table holds null there, so such a step sends the
  // scene back to the main menu.
  ST_SELL = 15,
  ST_FORGET = 16,
  ST_MESSAGE = 17,
};

// These values are compared with CmdList::GetCmdNum results in RunCommand, so their order must
// match the command numbering of the skill list's menu.
enum SlotCommand { CMD_LEARN, CMD_RESERVE, CMD_EQUIP, CMD_RESTORE, CMD_SELL, CMD_FORGET, CMD_BACK };

// These are bit masks tested against m_wButton. Passing two masks in one Pressed call, as
// BTN_DECIDE | BTN_F does, accepts either button.
enum StatusButton {
  BTN_DECIDE = 0x01,
  BTN_CANCEL = 0x02,
  BTN_C = 0x04,
  BTN_V = 0x08,
  BTN_A = 0x10,
  BTN_S = 0x20,
  BTN_F = 0x80
};

// These sound numbers go to PlaySystemSound alongside the named SE_ constants.
constexpr int kSeSwitch = 5;
constexpr int kSeLearn = 6;
constexpr int kSeEquip = 7;
constexpr int kSeTrade = 8;

// These are indices into the system text table, read through SysText by ShowMessage.
constexpr int kMsgFullUses = 14;
constexpr int kMsgNoForget = 15;
constexpr int kMsgStockFull = 16;

// kRow is the pixel height of one list, command or question row. kCell is the grid cell size, and
// the grid has kGridSide cells on each side.
constexpr int kRow = 16;
constexpr int kCell = 32;
constexpr int kGridSide = 8;
// Lists taller than kMaxRows scroll through their list-top value instead of growing.
constexpr int kMaxRows = 10;
constexpr int kInfoX = 16;
constexpr int kInfoY = 16;
constexpr int kMainX = 16;
constexpr int kSideX = 360;
constexpr int kListY = 232;
constexpr int kCmdX = 256;
constexpr int kCmdY = 248;
constexpr int kDescY = 208;
constexpr int kHelpY = 412;
constexpr int kGridHelpX = kReadyGridX + 256 + 16;  // right of the roster grid
// This is the x offset of the learn question from the side list, so the question sits beside the
// stock row it asks about.
constexpr int kConfirmShift = 64;

// Main-menu level, grid level, then the skill screen's levels.
constexpr int kFirstSkillLevel = 2;

// Returns 1 when any bit of the given mask is set in player 0's buttons this frame.
int Pressed(int button) { return (g_Input[0].m_wButton & button) != 0; }

// Returns null when there is no device, and every drawing call below checks for that before
// printing.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// An out-of-range number yields a function-static empty string, so the returned reference stays
// valid after the call.
const std::string& SysText(int n) {
  static const std::string empty;
  const auto& texts = g_System.m_vText;
  return n >= 0 && n < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(n)] : empty;
}

// Bounds-checked index into the skill list settings; out of range gives null.
cSkillList* ListOf(int list) {
  auto& lists = Limits().SkillLists();
  return list >= 0 && list < static_cast<int>(lists.size()) ? &lists[static_cast<size_t>(list)] : nullptr;
}

// Returns the per-list entry vector of a character's slot or reserve table, or null when the list
// index is outside the table.
VECTOR_CLASS<cAcqSkill>* EntriesOf(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& table, int list) {
  return list >= 0 && list < static_cast<int>(table.size()) ? &table[static_cast<size_t>(list)] : nullptr;
}

int CountOf(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& table, int list) {
  const auto* entries = EntriesOf(table, list);
  return entries ? static_cast<int>(entries->size()) : 0;
}

// The party's held stock for one list, or null when the list has no stock vector.
HeldSkillList* StockOf(int list) {
  auto& stock = g_Party.m_vStock;
  return list >= 0 && list < static_cast<int>(stock.size()) ? &stock[static_cast<size_t>(list)] : nullptr;
}

int StockCount(int list) {
  const HeldSkillList* stock = StockOf(list);
  return stock ? static_cast<int>(stock->size()) : 0;
}

// Keeps at least one row so an empty list still shows a frame. For example, 0 entries give 1 row
// and 25 give 10.
int VisibleRows(int total) { return std::clamp(total, 1, kMaxRows); }

// This is the selected row of the active (top) cursor level.
int CursorRow() { return g_Cursor.Top().nCellY; }

// Returns the row remembered one level down: the first entry marked in a swap, or the stock row
// under a learn question. It returns 0 when there is no lower level.
int BelowRow() {
  const CursorEntry* below = g_Cursor.Below();
  return below ? below->nCellY : 0;
}

// Pops one level per call, n times.
void PopTimes(int n) {
  for (int i = 0; i < n; ++i) g_Cursor.Pop(1);
}

// A fresh level with the cursor on the second of two choices.
void PushQuestion() {
  g_Cursor.Push(0);
  g_Cursor.Top().nCellY = 1;
}

int MovedAnyDirection() { return g_Input[0].m_wDir != 0; }

// The first list with use flag 0 that gives the character at least one slot.
int FindOpenableList(const cChara& c, int* list) {
  if (!FirstSkillListForChara(list, USE_PREP_ALL, c)) return 0;
  auto& slots = const_cast<cChara&>(c).m_aEquipSkill;
  for (int i = 0; i <= Limits().SkillListCount(); ++i) {
    if (CountOf(slots, *list) > 0) return 1;
    if (!NextSkillListWith(list, USE_PREP_ALL)) return 0;
  }
  return 0;
}

// Steps the roster index by delta to the next slot in use, wrapping.
int StepRosterIndex(int index, int delta) {
  // Adding kRosterSize before the modulo keeps the index positive. With index 0 and delta -1, the
  // result is kRosterSize-1, the last slot. If no slot is in use, a full loop of ±1 steps lands
  // back on the starting index, which is returned.
  for (int i = 0; i < kRosterSize; ++i) {
    index = (index + delta + kRosterSize) % kRosterSize;
    if (IsRosterSlotInUse(g_Roster[static_cast<size_t>(index)])) return index;
  }
  return index;
}

// Holds only a reference to the scene, so building a fresh instance each frame loses nothing.
class StatusScreen {
 public:
  explicit StatusScreen(cReadyScene& s) : s_(s) {}

  void Frame();

 private:
  cFriend& Chara() { return g_Roster[static_cast<size_t>(s_.m_nCharaIndex)]; }
  int List() const { return s_.m_nSkillList; }
  cSkillList* Settings() { return ListOf(List()); }
  // Returns null when the list has no slot vector or the slot index is outside it.
  cAcqSkill* SlotEntry(int slot) {
    auto* slots = EntriesOf(Chara().m_aEquipSkill, List());
    return slots && slot >= 0 && slot < static_cast<int>(slots->size()) ? &(*slots)[static_cast<size_t>(slot)]
                                                                        : nullptr;
  }
  // Returns null for an empty slot, whose skill id is 0.
  const cSkill* SlotSkill() {
    const cAcqSkill* entry = SlotEntry(s_.m_nSlot);
    return entry && entry->m_nSkill ? LookupSkill(List(), entry->m_nSkill) : nullptr;
  }
  int ReserveAllowed() {
    const cSkillList* l = Settings();
    return l && l->m_bReserve;
  }
  void SetStep(int step) { s_.m_nStep = step; }

  void Start();
  void Grid();
  void Places();
  void MainList();
  void MainSwap();
  // Decide on a second entry exchanges the two with swap (the marked first
  // one only buzzes); then, or on cancel, back to backStep.
  void FinishSwap(int (*swap)(cChara&, int, int, int), int backStep);
  void Reserve();
  void ReserveSwap();
  void Command();
  void Learn();
  void LearnConfirm();
  void Exchange();
  void Restore();
  void Sell();
  void Forget();
  void Message();

  void MoveOnGrid();
  void MoveMain(CursorEntry* marker);
  void MoveSide(int total, int rows, CursorEntry* marker);
  void OpenSkillScreen(int cell);
  void RunCommand(int command);
  void LearnFromStock(int skill, int pops);
  void ForgetSlot(int pops);
  void ShowMessage(int number);
  int QuestionAnswer(int x, int y);
  int CommandWindowRight();
  int CommandRowY();

  void DrawGrid(int marked);
  void DrawSkillScreen();
  void DrawSideList();
  void DrawCommandWindows();
  void DrawQuestion(const VECTOR_CLASS<cCmd>& texts, int x, int y);
  void DrawSkillCursors();
  void DrawKeyHelp();
  void DrawDescription();

  cReadyScene& s_;
};

void StatusScreen::Frame() {
  using Step = void (StatusScreen::*)();
  // Indexed directly by step value, so entries must stay in StatusStep order, with nulls filling
  // the unused numbers.
  static constexpr Step kSteps[] = {&StatusScreen::Start,
                                    &StatusScreen::Grid,
                                    &StatusScreen::Places,
                                    &StatusScreen::MainList,
                                    &StatusScreen::MainSwap,
                                    &StatusScreen::Reserve,
                                    &StatusScreen::ReserveSwap,
                                    &StatusScreen::Command,
                                    &StatusScreen::Learn,
                                    &StatusScreen::LearnConfirm,
                                    &StatusScreen::Exchange,
                                    &StatusScreen::Restore,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    &StatusScreen::Sell,
                                    &StatusScreen::Forget,
                                    &StatusScreen::Message};
  const int step = s_.m_nStep;
  // An unknown step, or one with no handler, leaves the phase instead of calling through a null
  // member pointer.
  if (step < 0 || step >= static_cast<int>(std::size(kSteps)) || !kSteps[step]) {
    s_.BackToMainMenu();
    return;
  }
  (this->*kSteps[step])();
}

// Resets the top cursor entry and scroll top, then runs Grid in the same frame, so the grid is
// drawn and takes input at once.
void StatusScreen::Start() {
  g_Cursor.Top() = CursorEntry();
  s_.m_nListTop = 0;
  SetStep(ST_GRID);
  Grid();
}

// --- Roster grid ---

void StatusScreen::MoveOnGrid() {
  // The grid starts at kReadyGridX/kReadyGridY with 32-pixel cells, 8 by 8.
  g_Cursor.Move(g_Input[0], kReadyGridX, kReadyGridY, kCell, kCell, kGridSide, kGridSide);
  if (MovedAnyDirection()) PlaySystemSound(SE_CURSOR);
}

// Turns a cursor position into a roster index row by row. For example, column 3 in row 2 gives 3 +
// 8*2 = 19.
int GridCell(const CursorEntry& e) { return e.nCellX + kGridSide * e.nCellY; }

void StatusScreen::Grid() {
  MoveOnGrid();
  if (Pressed(BTN_DECIDE)) {
    OpenSkillScreen(GridCell(g_Cursor.Top()));
  } else if (Pressed(BTN_F)) {
    PlaySystemSound(SE_DECIDE);
    // The pushed level leaves the current grid position below it, and Places reads that position
    // as the first cell of the exchange.
    g_Cursor.Push(1);
    SetStep(ST_PLACES);
  } else if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    s_.BackToMainMenu();
  } else {
    DrawGrid(0);
  }
}

// Buzzes on an unused roster slot or a character with no openable list. On success it records the
// character, its pointer and the list, resets the scroll, and pushes the main-list level.
void StatusScreen::OpenSkillScreen(int cell) {
  const cFriend& c = g_Roster[static_cast<size_t>(cell)];
  int list = 0;
  if (!IsRosterSlotInUse(c) || !FindOpenableList(c, &list)) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  PlaySystemSound(SE_DECIDE);
  s_.m_nCharaIndex = cell;
  s_.m_pChara = &Chara();
  s_.m_nSkillList = list;
  s_.m_nListTop = 0;
  g_Cursor.Push(0);
  SetStep(ST_MAIN);
}

// Exchanging a cell with itself only buzzes. Either way, the marking level is left and the grid
// resumes.
void StatusScreen::Places() {
  MoveOnGrid();
  if (Pressed(BTN_DECIDE | BTN_F)) {
    const int first = GridCell(*g_Cursor.Below());
    const int cell = GridCell(g_Cursor.Top());
    if (first == cell) {
      PlaySystemSound(SE_BUZZER);
    } else {
      PlaySystemSound(SE_DECIDE);
      cReadyScene::SwapFriends(g_Roster[static_cast<size_t>(first)], g_Roster[static_cast<size_t>(cell)]);
    }
    g_Cursor.Pop(2);
    SetStep(ST_GRID);
  } else if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(2);
    SetStep(ST_GRID);
  } else {
    DrawGrid(1);
  }
}

// --- Main slots and reserve ---

void StatusScreen::MoveMain(CursorEntry* marker) {
  const int total = CountOf(Chara().m_aEquipSkill, List());
  s_.m_nListRows = VisibleRows(total);
  g_Cursor.MovePaged(g_Input[0], 1, &s_.m_nListTop, kListY + kRow, kRow, kMainX, s_.m_nListRows, total, 0,
                     marker);
  if (MovedAnyDirection()) PlaySystemSound(SE_CURSOR);
}

// This is the side column's pager, with its own scroll top and row count, shared by the reserve,
// learn and exchange lists.
void StatusScreen::MoveSide(int total, int rows, CursorEntry* marker) {
  s_.m_nListRows2 = rows;
  g_Cursor.MovePaged(g_Input[0], 1, &s_.m_nListTop2, kListY + kRow, kRow, kSideX, rows, total, 0, marker);
  if (MovedAnyDirection()) PlaySystemSound(SE_CURSOR);
}

// S and A step to the next or previous roster character in use. C steps the skill list, and V or F
// open the reserve or a swap.
void StatusScreen::MainList() {
  if (Pressed(BTN_S)) {
    PlaySystemSound(kSeSwitch);
    s_.m_nCharaIndex = StepRosterIndex(s_.m_nCharaIndex, 1);
  } else if (Pressed(BTN_A)) {
    PlaySystemSound(kSeSwitch);
    s_.m_nCharaIndex = StepRosterIndex(s_.m_nCharaIndex, -1);
  }
  // Refreshed every frame because S or A may have just changed the character index.
  s_.m_pChara = &Chara();
  if (Pressed(BTN_C)) {
    PlaySystemSound(kSeSwitch);
    int selection = 0;
    const int before = s_.m_nSkillList;
    // StepSkillList may also move the cursor row through the pointer. The scroll top is reset only
    // when the list really changed.
    StepSkillList(&s_.m_nSkillList, &selection, &g_Cursor.Top().nCellY, USE_PREP_ALL);
    if (s_.m_nSkillList != before) s_.m_nListTop = 0;
  }
  MoveMain(nullptr);
  if (Pressed(BTN_DECIDE)) {
    // An empty position past the list's entries buzzes and nothing opens.
    if (!SlotEntry(CursorRow())) {
      PlaySystemSound(SE_BUZZER);
      return;
    }
    PlaySystemSound(SE_DECIDE);
    const cSkillList* l = Settings();
    // With no enabled commands the decide sound still plays, but no command level opens.
    if (l && CmdList::CountEnabled(l->m_vMenuCmd) > 0) {
      s_.m_nSlot = CursorRow();
      g_Cursor.Push(0);
      SetStep(ST_COMMAND);
    }
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    SetStep(ST_GRID);
    return;
  }
  // When C is pressed in the same frame, only the list switch happens and V is ignored. V also
  // needs the list's reserve flag.
  if (!Pressed(BTN_C) && Pressed(BTN_V) && ReserveAllowed()) {
    PlaySystemSound(kSeSwitch);
    s_.m_nListTop2 = 0;
    g_Cursor.Push(0);
    SetStep(ST_RESERVE);
    return;
  }
  if (!Pressed(BTN_C) && !Pressed(BTN_V) && Pressed(BTN_F)) {
    PlaySystemSound(SE_DECIDE);
    g_Cursor.Push(1);
    SetStep(ST_MAIN_SWAP);
    return;
  }
  DrawSkillScreen();
}

void StatusScreen::MainSwap() {
  MoveMain(g_Cursor.Below());
  FinishSwap(SwapSkillSlots, ST_MAIN);
}

void StatusScreen::FinishSwap(int (*swap)(cChara&, int, int, int), int backStep) {
  int back = 0;
  if (Pressed(BTN_DECIDE | BTN_F)) {
    // Picking the same entry twice ends the swap with a buzz. A refused swap buzzes but stays, so
    // another entry can be chosen.
    if (BelowRow() == CursorRow()) {
      PlaySystemSound(SE_BUZZER);
      back = 1;
    } else if (!swap(Chara(), List(), BelowRow(), CursorRow())) {
      PlaySystemSound(SE_BUZZER);
    } else {
      PlaySystemSound(SE_DECIDE);
      back = 1;
    }
  } else if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    back = 1;
  }
  if (back) {
    g_Cursor.Pop(2);
    SetStep(backStep);
    return;
  }
  DrawSkillScreen();
}

// Cancel here leaves both the reserve and main-list levels and goes straight back to the grid. V
// instead returns to the main list.
void StatusScreen::Reserve() {
  const int total = CountOf(Chara().m_aReserveSkill, List());
  MoveSide(total, VisibleRows(total), nullptr);
  if (Pressed(BTN_DECIDE | BTN_F)) {
    PlaySystemSound(SE_DECIDE);
    g_Cursor.Push(1);
    SetStep(ST_RESERVE_SWAP);
  } else if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    PopTimes(2);
    SetStep(ST_GRID);
  } else if (!Pressed(BTN_C) && Pressed(BTN_V)) {
    PlaySystemSound(kSeSwitch);
    g_Cursor.Pop(1);
    SetStep(ST_MAIN);
  } else {
    DrawSkillScreen();
  }
}

// Same as the main swap, but on the reserve column and with the reserve exchange rule.
void StatusScreen::ReserveSwap() {
  const int total = CountOf(Chara().m_aReserveSkill, List());
  MoveSide(total, VisibleRows(total), g_Cursor.Below());
  FinishSwap(SwapReserveEntries, ST_RESERVE);
}

// --- Slot commands ---

void StatusScreen::Command() {
  const cSkillList* l = Settings();
  const int rows = l ? CmdList::CountEnabled(l->m_vMenuCmd) : 0;
  // Only enabled commands take rows, and GetCmdNum maps the row back to a command number, so
  // hidden commands do not shift meanings.
  g_Cursor.Move(g_Input[0], kCmdX, kCmdY, 0, kRow, 1, rows);
  if (g_Input[0].m_wDir & (kDirUp | kDirDown)) PlaySystemSound(SE_CURSOR);
  if (Pressed(BTN_DECIDE) && l) {
    RunCommand(CmdList::GetCmdNum(CursorRow(), l->m_vMenuCmd));
  } else if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    SetStep(ST_MAIN);
  } else {
    DrawSkillScreen();
  }
}

// A command that cannot apply breaks out to the buzzer at the end, and each command that opens a
// step or acts returns early.
void StatusScreen::RunCommand(int command) {
  // Command calls this only when Settings() is non-null.
  cSkillList& l = *Settings();
  cFriend& c = Chara();
  const cAcqSkill* entry = SlotEntry(s_.m_nSlot);
  const cSkill* skill = SlotSkill();
  switch (command) {
    case CMD_LEARN:
      // Learning replaces the slot's skill, so that skill must be releasable first. Otherwise a
      // message is shown.
      if (!CanForget(c, List(), s_.m_nSlot, l.m_bForgetToStock)) {
        ShowMessage(kMsgFullUses);
        return;
      }
      PlaySystemSound(SE_DECIDE);
      s_.m_nListTop2 = 0;
      g_Cursor.Push(0);
      SetStep(ST_LEARN);
      return;
    case CMD_RESERVE:
      if (!l.m_bReserve) break;
      PlaySystemSound(SE_DECIDE);
      s_.m_nListTop2 = 0;
      g_Cursor.Push(0);
      SetStep(ST_EXCHANGE);
      return;
    case CMD_EQUIP:
      if (!EquipSkill(c, List(), s_.m_nSlot)) break;
      g_Cursor.Pop(1);
      PlaySystemSound(kSeEquip);
      SetStep(ST_MAIN);
      return;
    case CMD_RESTORE:
      // Restoring needs a skill with limited uses that are not already full and a non-zero price.
      // The count starts at the missing uses; for example, limit 10 with 3 left gives 7. Restore
      // then lowers that to what the party can pay.
      if (!skill || !HasLimitedUses(*skill) || entry->m_nUses == skill->m_nUseLimit || skill->m_nPrice == 0)
        break;
      PlaySystemSound(SE_DECIDE);
      s_.m_nRestoreCount = skill->m_nUseLimit - entry->m_nUses;
      g_Cursor.Push(0);
      SetStep(ST_RESTORE);
      return;
    case CMD_SELL:
      // Selling needs a skill that may be forgotten and has a price. The question opens with the
      // cursor on its second choice.
      if (!skill || skill->m_bNoForget || skill->m_nPrice == 0) break;
      PlaySystemSound(SE_DECIDE);
      PushQuestion();
      SetStep(ST_SELL);
      return;
    case CMD_FORGET:
      // An empty slot buzzes. When the list asks for confirmation, a question opens; otherwise the
      // slot is forgotten at once, popping only the command level.
      if (!entry || entry->m_nSkill == 0) break;
      if (!CanForget(c, List(), s_.m_nSlot, l.m_bForgetToStock)) {
        ShowMessage(kMsgFullUses);
      } else if (l.m_bConfirmForget) {
        PlaySystemSound(SE_DECIDE);
        PushQuestion();
        SetStep(ST_FORGET);
      } else {
        ForgetSlot(1);
      }
      return;
    case CMD_BACK:
      PlaySystemSound(SE_DECIDE);
      g_Cursor.Pop(1);
      SetStep(ST_MAIN);
      return;
    default:
      break;
  }
  PlaySystemSound(SE_BUZZER);
}

// Forgets the chosen slot's skill under the list's return-to-stock rule;
// done, pops levels back to the main list.
void StatusScreen::ForgetSlot(int pops) {
  // UNEQUIP_DONE returns to the main list; UNEQUIP_KEPT and any other result each show their own
  // message, which returns to the current step.
  switch (UnequipSkill(Chara(), List(), s_.m_nSlot, Settings()->m_bForgetToStock, &g_Party)) {
    case UNEQUIP_DONE:
      PlaySystemSound(SE_DECIDE);
      PopTimes(pops);
      SetStep(ST_MAIN);
      break;
    case UNEQUIP_KEPT:
      ShowMessage(kMsgNoForget);
      break;
    default:
      ShowMessage(kMsgStockFull);
      break;
  }
}

// Lists the party's stock for this list. Decide on a row past the end, or on an entry without a
// skill, buzzes.
void StatusScreen::Learn() {
  const int total = StockCount(List());
  MoveSide(total, VisibleRows(total), nullptr);
  if (Pressed(BTN_DECIDE)) {
    const HeldSkillList* stock = StockOf(List());
    const cHasSkill* held =
        stock && CursorRow() < total ? &(*stock)[static_cast<size_t>(CursorRow())] : nullptr;
    if (!held || !held->HasSkill()) {
      PlaySystemSound(SE_BUZZER);
    } else if (Settings()->m_bConfirmLearn) {
      PlaySystemSound(SE_DECIDE);
      PushQuestion();
      SetStep(ST_LEARN_CONFIRM);
    } else if (!Settings()->m_bForgetToStock) {
      PlaySystemSound(SE_BUZZER);
    } else {
      LearnFromStock(held->m_nSkill, 2);
    }
  } else if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    SetStep(ST_COMMAND);
  } else {
    DrawSkillScreen();
  }
}

void StatusScreen::LearnFromStock(int skill, int pops) {
  // Result 0 learns and returns to the main list, 2 and 3 show their messages, and any other
  // result buzzes.
  switch (EquipSkillFromStock(Chara(), List(), s_.m_nSlot, skill, g_Party)) {
    case 0:
      PlaySystemSound(kSeLearn);
      PopTimes(pops);
      SetStep(ST_MAIN);
      break;
    case 2:
      ShowMessage(kMsgNoForget);
      break;
    case 3:
      ShowMessage(kMsgStockFull);
      break;
    default:
      PlaySystemSound(SE_BUZZER);
      break;
  }
}

// 1 first choice, 2 second choice, 3 cancel, 0 nothing yet.
int StatusScreen::QuestionAnswer(int x, int y) {
  // A two-row vertical cursor at x,y; the up and down keys move it.
  g_Cursor.Move(g_Input[0], x, y, 0, kRow, 1, 2);
  if (g_Input[0].m_wDir & (kDirUp | kDirDown)) PlaySystemSound(SE_CURSOR);
  if (Pressed(BTN_DECIDE)) return CursorRow() == 0 ? 1 : 2;
  if (Pressed(BTN_CANCEL)) return 3;
  return 0;
}

// The question sits beside the chosen stock row, using the pixel y of the level below. It falls
// back to the first list row.
void StatusScreen::LearnConfirm() {
  const CursorEntry* entry = g_Cursor.Below();
  const int answer = QuestionAnswer(kSideX + kConfirmShift, entry ? entry->nPixelY : kListY + kRow);
  if (answer == 1) {
    const HeldSkillList* stock = StockOf(List());
    const int row = BelowRow();
    // The skill comes from the stock row remembered below. A row past the end gives 0, which is
    // passed on unchanged.
    const int skill =
        stock && row < static_cast<int>(stock->size()) ? (*stock)[static_cast<size_t>(row)].m_nSkill : 0;
    // Three pops leave the question, learn and command levels.
    LearnFromStock(skill, 3);
    return;
  }
  // The second choice and cancel both close only the question, returning to the stock list.
  if (answer != 0) {
    PlaySystemSound(answer == 2 ? SE_DECIDE : SE_CANCEL);
    g_Cursor.Pop(1);
    SetStep(ST_LEARN);
    return;
  }
  DrawSkillScreen();
}

void StatusScreen::Exchange() {
  const int total = CountOf(Chara().m_aReserveSkill, List());
  // Unlike the other side lists, an empty reserve gives 0 rows here. DrawSideList filters this
  // view by the chosen slot.
  MoveSide(total, std::min(total, kMaxRows), nullptr);
  if (Pressed(BTN_DECIDE)) {
    if (!SwapSlotWithReserve(Chara(), List(), s_.m_nSlot, CursorRow())) {
      PlaySystemSound(SE_BUZZER);
      return;
    }
    PlaySystemSound(kSeLearn);
    PopTimes(2);
    SetStep(ST_MAIN);
  } else if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    SetStep(ST_COMMAND);
  } else {
    DrawSkillScreen();
  }
}

// If the slot has become empty, the step backs out to the commands.
void StatusScreen::Restore() {
  cAcqSkill* entry = SlotEntry(s_.m_nSlot);
  const cSkill* skill = SlotSkill();
  if (!entry || !skill) {
    g_Cursor.Pop(1);
    SetStep(ST_COMMAND);
    return;
  }
  const int most = std::max(0, skill->m_nUseLimit - entry->m_nUses);
  const uint16_t dir = g_Input[0].m_wDir;
  int q = s_.m_nRestoreCount;
  // Up and down change the count by 1, left and right by 10. The result is then clamped and
  // lowered to what can be paid. For example, 7 missing uses and Right give 17, clamped to 7; Left
  // from 7 gives -3, clamped to 0.
  if (dir & kDirUp) q += 1;
  if (dir & kDirDown) q -= 1;
  if (dir & kDirLeft) q -= 10;
  if (dir & kDirRight) q += 10;
  q = std::clamp(q, 0, most);
  const int unit = RestoreUnitPrice(*skill);
  s_.m_nRestoreCount = AffordableRestoreQuantity(q, g_Party.GetSkillTypeVar(List()), unit);
  if (Pressed(BTN_DECIDE)) {
    if (s_.m_nRestoreCount < 1) {
      PlaySystemSound(SE_BUZZER);
      return;
    }
    PlaySystemSound(kSeTrade);
    // The clamp keeps uses within 0 and the limit even if the count is off.
    entry->m_nUses = std::clamp(entry->m_nUses + s_.m_nRestoreCount, 0, skill->m_nUseLimit);
    // Pays count × unit from the list's party variable; for example, 4 uses at 25 each cost 100.
    g_Party.AddSkillTypeVar(List(), -s_.m_nRestoreCount * unit);
    PopTimes(2);
    SetStep(ST_MAIN);
  } else if (Pressed(BTN_CANCEL)) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    SetStep(ST_COMMAND);
  } else {
    DrawSkillScreen();
  }
}

// Sells only on the first choice. The other choice or cancel closes the question and returns to
// the commands.
void StatusScreen::Sell() {
  const int answer = QuestionAnswer(CommandWindowRight(), CommandRowY());
  if (answer == 1) {
    const cAcqSkill* entry = SlotEntry(s_.m_nSlot);
    const cSkill* skill = SlotSkill();
    // The value is computed before unequipping, while the slot still holds the skill and its
    // remaining uses.
    const int value = skill ? SkillSaleValue(*skill, GetSellPrice(*skill), entry->m_nUses) : 0;
    // Passing 0 as the return-to-stock flag removes the skill without putting it back into stock.
    if (UnequipSkill(Chara(), List(), s_.m_nSlot, 0, &g_Party) != UNEQUIP_DONE) {
      PlaySystemSound(SE_BUZZER);
      return;
    }
    PlaySystemSound(kSeTrade);
    PopTimes(2);
    SetStep(ST_MAIN);
    // The party is credited only after the unequip succeeded.
    g_Party.AddSkillTypeVar(List(), value);
    return;
  }
  if (answer != 0) {
    PlaySystemSound(answer == 2 ? SE_DECIDE : SE_CANCEL);
    g_Cursor.Pop(1);
    SetStep(ST_COMMAND);
    return;
  }
  DrawSkillScreen();
}

void StatusScreen::Forget() {
  const int answer = QuestionAnswer(CommandWindowRight(), CommandRowY());
  if (answer == 1) {
    // Two pops leave the question and command levels.
    ForgetSlot(2);
    return;
  }
  if (answer != 0) {
    PlaySystemSound(answer == 2 ? SE_DECIDE : SE_CANCEL);
    g_Cursor.Pop(1);
    SetStep(ST_COMMAND);
    return;
  }
  DrawSkillScreen();
}

// --- Messages ---

void StatusScreen::ShowMessage(int number) {
  PlaySystemSound(SE_BUZZER);
  g_Cursor.Push(0);
  s_.m_strMessage = SysText(number);
  s_.m_nReturnStep = s_.m_nStep;
  SetStep(ST_MESSAGE);
}

void StatusScreen::Message() {
  if (Pressed(BTN_DECIDE)) {
    PlaySystemSound(SE_DECIDE);
    g_Cursor.Pop(1);
    SetStep(s_.m_nReturnStep);
    return;
  }
  // Redraws the scene behind the message each frame until decide is pressed.
  s_.Redraw(0, 0);
  if (SurfaceDesc* screen = Screen())
    g_Fonts[2].DrawFittedWindowText(screen, 10000, 10000, s_.m_strMessage.c_str());
}

// --- Drawing ---

int StatusScreen::CommandWindowRight() {
  const cSkillList* l = Settings();
  return kCmdX + (l ? CmdList::GetMaxLabelWidth(l->m_vMenuCmd, kRow) : kRow) + 8;
}

// The pixel row of the chosen command: the level just below the top.
int StatusScreen::CommandRowY() {
  const CursorEntry* command = g_Cursor.Below();
  return command ? command->nPixelY : kCmdY;
}

// marked adds the first cell's cursor from the level below during a place exchange. The info
// window follows the cell under the cursor.
void StatusScreen::DrawGrid(int marked) {
  s_.Redraw(1, 1);
  SurfaceDesc* screen = Screen();
  const CursorEntry& top = g_Cursor.Top();
  DrawInfoWindow(screen, g_Roster[static_cast<size_t>(GridCell(top))], kInfoX, kInfoY, 0);
  // GetMemory(count - 1 - level) addresses a level from the bottom, so count - 1 is level 0, the
  // main-menu entry.
  if (CursorEntry* menu = g_Cursor.GetMemory(g_Cursor.Count() - 1))
    DrawMenuCursor(menu->nPixelX, menu->nPixelY, 1);
  if (marked) DrawGridCursor(g_Cursor.Below()->nPixelX, g_Cursor.Below()->nPixelY, 1);
  DrawGridCursor(top.nPixelX, top.nPixelY, 0);
  if (screen) g_Fonts[2].DrawFittedWindowText(screen, kGridHelpX, kReadyGridY, SysText(12).c_str());
}

// The cursors are drawn last so they sit above the lists and windows.
void StatusScreen::DrawSkillScreen() {
  s_.Redraw(0, 1);
  SurfaceDesc* screen = Screen();
  DrawInfoWindow(screen, Chara(), kInfoX, kInfoY, 0);
  SkillDetailView main;
  main.first = s_.m_nListTop;
  main.rows = VisibleRows(CountOf(Chara().m_aEquipSkill, List()));
  DrawSkillDetail(screen, Chara(), kMainX, kListY, List(), main);
  DrawSideList();
  DrawCommandWindows();
  DrawDescription();
  DrawKeyHelp();
  DrawSkillCursors();
}

void StatusScreen::DrawSideList() {
  SurfaceDesc* screen = Screen();
  const int step = s_.m_nStep;
  // Reserve steps show the reserve column, and the exchange view is filtered by the chosen slot.
  // The learn steps show the party stock for the list instead.
  if (step == ST_RESERVE || step == ST_RESERVE_SWAP || step == ST_EXCHANGE) {
    SkillDetailView reserve;
    reserve.first = s_.m_nListTop2;
    reserve.rows = s_.m_nListRows2;
    reserve.reserve = 1;
    if (step == ST_EXCHANGE) reserve.filterSlot = s_.m_nSlot;
    DrawSkillDetail(screen, Chara(), kSideX, kListY, List(), reserve);
  } else if ((step == ST_LEARN || step == ST_LEARN_CONFIRM) && StockOf(List())) {
    HeldListView view;
    view.first = s_.m_nListTop2;
    view.rows = s_.m_nListRows2;
    view.chara = &Chara();
    view.slot = s_.m_nSlot;
    DrawHeldSkillList(screen, kSideX, kListY, List(), *StockOf(List()), view);
  }
}

void StatusScreen::DrawCommandWindows() {
  const int step = s_.m_nStep;
  const cSkillList* l = Settings();
  // Relies on the enum order: every step numbered from ST_COMMAND up is reached through the
  // command window, so the window stays visible beneath them.
  if (step < ST_COMMAND || !l) return;
  SurfaceDesc* screen = Screen();
  DrawCommandWindow(screen, kCmdX, kCmdY, l->m_vMenuCmd, 1);
  const int x = CommandWindowRight();
  const int y = CommandRowY();
  if (step == ST_LEARN_CONFIRM) {
    const CursorEntry* entry = g_Cursor.Below();
    DrawQuestion(l->m_vLearnConfirm, kSideX + kConfirmShift, entry ? entry->nPixelY : kListY + kRow);
  } else if (step == ST_FORGET) {
    DrawQuestion(l->m_vForgetConfirm, x, y);
  } else if (step == ST_SELL) {
    DrawQuestion(l->m_vSellConfirm, x, y);
    const cAcqSkill* entry = SlotEntry(s_.m_nSlot);
    const cSkill* skill = SlotSkill();
    const int value = skill ? SkillSaleValue(*skill, GetSellPrice(*skill), entry->m_nUses) : 0;
    // The sale value is printed 20 pixels above the question, with the unit of the list's trade
    // variable.
    if (screen)
      g_Fonts[2].PrintfWindow(screen, x, y - 20, 0, 0, "+%d%s", value,
                              g_Party.GetPartyVarUnit(l->m_nTradeVar).c_str());
  } else if (step == ST_RESTORE && screen && SlotSkill()) {
    const cSkill& skill = *SlotSkill();
    g_Fonts[2].DrawWindow(screen, x, y, 220, 32);
    g_Fonts[2].Printf(screen, x, y, "%s", skill.m_strName.c_str());
    g_Fonts[2].Printf(screen, x + 160, y, "+%d", s_.m_nRestoreCount);
    // The cost line multiplies the current count by the unit price, as Restore charges.
    g_Fonts[2].Printf(screen, x, y + kRow, "%8d%s", s_.m_nRestoreCount * RestoreUnitPrice(skill),
                      g_Party.GetPartyVarUnit(l->m_nTradeVar).c_str());
  }
}

void StatusScreen::DrawQuestion(const VECTOR_CLASS<cCmd>& texts, int x, int y) {
  std::string text;
  // Joins at most the first two texts, one per line, to fill the two question rows.
  for (size_t i = 0; i < texts.size() && i < 2; ++i) text += (i ? "\n" : "") + texts[i].m_strText;
  if (SurfaceDesc* screen = Screen())
    g_Fonts[2].DrawWindowText(screen, x, y, 0, 2 * kRow, text.c_str(), kRow);
}

// The skill screen's levels: remembered below, active on top.
void StatusScreen::DrawSkillCursors() {
  const int count = g_Cursor.Count();
  // Starts at kFirstSkillLevel so the main-menu and grid levels are not drawn here. Lower levels
  // use style 1 and the top level style 0.
  for (int level = kFirstSkillLevel; level < count; ++level) {
    const CursorEntry* e = g_Cursor.GetMemory(count - 1 - level);
    if (e && e->nPixelY > -9999) DrawMenuCursor(e->nPixelX, e->nPixelY, level < count - 1 ? 1 : 0);
  }
}

void StatusScreen::DrawKeyHelp() {
  // Starts from the list-switch help, then adds lines only on the main list and the reserve. The
  // reserve line appears only when the list allows it.
  std::string help = SkillMenuKeyHelp(USE_PREP_ALL);
  auto add = [&help](int text) { help += (help.empty() ? "" : "\n") + SysText(text); };
  if (s_.m_nStep == ST_MAIN) {
    add(11);
    if (ReserveAllowed()) add(10);
    add(12);
  } else if (s_.m_nStep == ST_RESERVE) {
    add(9);
    add(12);
  }
  SurfaceDesc* screen = Screen();
  if (screen && !help.empty()) g_Fonts[2].DrawFittedWindowText(screen, kSideX, kHelpY, help.c_str());
}

// The described skill follows the active list: the reserve or stock row under the cursor, the main
// row while browsing or swapping, and otherwise the chosen slot.
void StatusScreen::DrawDescription() {
  const int step = s_.m_nStep;
  int skill = 0;
  if (step == ST_RESERVE || step == ST_RESERVE_SWAP || step == ST_EXCHANGE) {
    const auto* reserve = EntriesOf(Chara().m_aReserveSkill, List());
    if (reserve && CursorRow() < static_cast<int>(reserve->size()))
      skill = (*reserve)[static_cast<size_t>(CursorRow())].m_nSkill;
  } else if (step == ST_LEARN) {
    const HeldSkillList* stock = StockOf(List());
    if (stock && CursorRow() < static_cast<int>(stock->size()))
      skill = (*stock)[static_cast<size_t>(CursorRow())].m_nSkill;
  } else if (const cAcqSkill* entry =
                 SlotEntry(step == ST_MAIN || step == ST_MAIN_SWAP ? CursorRow() : s_.m_nSlot)) {
    skill = entry->m_nSkill;
  }
  DrawSkillDescription(Screen(), List(), skill, kInfoX, kDescY);
}

}  // namespace

// Builds a StatusScreen for this frame only; all lasting state stays in the scene.
void cReadyScene::PhaseStatus(cScene* scene) { StatusScreen(*static_cast<cReadyScene*>(scene)).Frame(); }

// Exchanges two whole roster entries through a temporary copy.
void cReadyScene::SwapFriends(cFriend& a, cFriend& b) {
  cFriend kept = a;
  a = b;
  b = kept;
}
