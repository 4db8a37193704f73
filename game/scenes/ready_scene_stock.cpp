// The stock phase (reordering the party's stock of one skill list at a
// time) and the shop phase.
#include <algorithm>
#include <string>

#include "datamodel/system.h"
#include "game/battle/chara_windows.h"
#include "game/battle/skill_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/input.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/system_sound.h"
#include "platform/core/process_reset.h"

namespace {

// Bits tested against m_wButton. Decide and kExchange both open an exchange in the browse step and
// both confirm it in the exchange step.
constexpr uint16_t kDecide = 0x01;
constexpr uint16_t kCancel = 0x02;
constexpr uint16_t kSwitchList = 0x04;
constexpr uint16_t kExchange = 0x80;
constexpr int kSoundSwitch = 5;
constexpr int kListX = 16;
constexpr int kListY = 48;
constexpr int kListWidth = 288;
constexpr int kRow = 16;
// Caps how many rows are shown at once. A longer stock list scrolls through m_nListTop.
constexpr int kMaxRows = 20;
constexpr int kTextExchangeKey = 12;

// Skill lists shown in the stock phase, counted on entry for the key help.
int s_nStockListCount = 0;
// Registered for RESET_PROGRAMS so the count returns to 0 on that reset instead of carrying over a
// value counted earlier.
const ProcessResetPart kResetStockListCount(RESET_PROGRAMS, [] { s_nStockListCount = 0; });

// Null when there is no device, and every drawer here then skips drawing.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// Null for a negative or past-the-end index. For example, list 3 of a three-list stock gives null,
// so callers must check before use.
HeldSkillList* StockList(int list) {
  HeldSkillTable& stock = g_Party.m_vStock;
  return list >= 0 && static_cast<size_t>(list) < stock.size() ? &stock[static_cast<size_t>(list)] : nullptr;
}

// Null for a null list or a row outside it. Row -1 is how the exchange step asks for "no marked
// entry".
cHasSkill* StockEntry(HeldSkillList* list, int row) {
  if (!list || row < 0 || static_cast<size_t>(row) >= list->size()) return nullptr;
  return &(*list)[static_cast<size_t>(row)];
}

// The list-switch help is added only when more than one stock list was counted on entry. The
// exchange-key text is always appended, after a newline when switch help comes first.
std::string StockKeyHelp() {
  std::string help = s_nStockListCount > 1 ? SkillMenuKeyHelp(USE_PREP_STOCK) : std::string();
  if (!help.empty()) help += "\n";
  return help + g_System.m_vText.At(kTextExchangeKey);
}

}  // namespace

// Step 0 runs once per entry to reset the cursor, the scroll and the selected list and to count
// the lists. Step 1 browses, and any other step is the exchange.
void cReadyScene::PhaseStock(cScene* scene) {
  auto* self = static_cast<cReadyScene*>(scene);
  if (self->m_nStep == 0) {
    g_Cursor.Top() = CursorEntry();
    self->m_nListTop = 0;
    SelectSkillListWith(&self->m_nSkillList, 0, USE_PREP_STOCK);
    s_nStockListCount = CountSkillTypesWith(USE_PREP_STOCK);
    self->m_nStep = 1;
  }
  if (self->m_nStep == 1) {
    self->StockBrowse();
  } else {
    self->StockExchange();
  }
}

void cReadyScene::StockBrowse() {
  const Input& input = g_Input[0];
  if (input.m_wButton & kSwitchList) {
    PlaySystemSound(kSoundSwitch);
    int selection = -1;
    const int before = m_nSkillList;
    StepSkillList(&m_nSkillList, &selection, &g_Cursor.Top().nCellY, USE_PREP_STOCK);
    // The scroll goes back to the top only when StepSkillList really changed the list. Stepping
    // with a single list keeps the current view.
    if (m_nSkillList != before) m_nListTop = 0;
  }
  // The cursor moves before decide is checked, so the row the cursor reaches this frame is the one
  // that gets marked.
  MoveStockCursor(0);
  if (input.m_wButton & (kDecide | kExchange)) {
    PlaySystemSound(SE_DECIDE);
    // Push keeps the browsing cursor one level down as the marked entry. StockExchange and
    // DrawStock read it back through Below().
    g_Cursor.Push(1);
    m_nStep = 2;
    return;
  }
  if (input.m_wButton & kCancel) {
    PlaySystemSound(SE_CANCEL);
    BackToMainMenu();
    return;
  }
  DrawStock(0);
}

void cReadyScene::StockExchange() {
  const Input& input = g_Input[0];
  MoveStockCursor(1);
  // Decide and cancel both end the exchange, but only decide swaps, and only when both rows exist
  // in the list.
  const bool exchange = (input.m_wButton & (kDecide | kExchange)) != 0;
  if (exchange || (input.m_wButton & kCancel)) {
    PlaySystemSound(exchange ? SE_DECIDE : SE_CANCEL);
    HeldSkillList* list = StockList(m_nSkillList);
    const CursorEntry* marked = g_Cursor.Below();
    // With no marked cursor, row -1 gives a null entry, so no swap happens.
    cHasSkill* first = StockEntry(list, marked ? marked->nCellY : -1);
    cHasSkill* second = StockEntry(list, g_Cursor.Top().nCellY);
    if (exchange && first && second) SwapHeldSkill(*first, *second);
    // The cursor stays on the entry moved to.
    g_Cursor.Pop(2);
    const int row = g_Cursor.Top().nCellY;
    // Keeps the landing row visible by clamping the top into [row - rows + 1, row]. For example,
    // with 20 rows, row 25 and top 0: clamp(0, 6, 25) = 6. The max(1, ...) keeps the low bound at
    // or under row even when the list shows 0 rows.
    m_nListTop = std::clamp(m_nListTop, row - std::max(1, m_nListRows) + 1, row);
    m_nStep = 1;
    return;
  }
  DrawStock(1);
}

// The visible row count is recomputed every frame from the list size, so an empty or missing list
// gives 0 rows. A marker is passed only while an entry is marked.
void cReadyScene::MoveStockCursor(int marked) {
  CursorEntry* marker = marked ? g_Cursor.Below() : nullptr;
  const Input& input = g_Input[0];
  const HeldSkillList* list = StockList(m_nSkillList);
  const int total = list ? static_cast<int>(list->size()) : 0;
  m_nListRows = std::min(total, kMaxRows);
  g_Cursor.MovePaged(input, 1, &m_nListTop, kListY + kRow, kRow, kListX, m_nListRows, total, 1, marker);
  if (input.m_wDir) PlaySystemSound(SE_CURSOR);
}

void cReadyScene::DrawStock(int marked) {
  const CursorEntry* marker = marked ? g_Cursor.Below() : nullptr;
  // The background is redrawn before the early return, so the screen is still painted when there
  // is no surface list.
  Redraw(0, 1);
  SurfaceDesc* screen = Screen();
  HeldSkillList* list = StockList(m_nSkillList);
  if (!screen || !list) return;
  HeldListView view;
  view.width = kListWidth;
  view.first = m_nListTop;
  view.rows = m_nListRows;
  DrawHeldSkillList(screen, kListX, kListY, m_nSkillList, *list, view);
  if (const cHasSkill* entry = StockEntry(list, g_Cursor.Top().nCellY))
    DrawSkillDescription(screen, m_nSkillList, entry->m_nSkill, kListX, kListY - 24);
  const std::string help = StockKeyHelp();
  // The help goes 4 px under the last visible row. For example, 20 rows give y = 48 + 16 * 21 + 4
  // = 388.
  if (!help.empty())
    g_Fonts[2].DrawFittedWindowText(screen, kListX, kListY + kRow * (m_nListRows + 1) + 4, help.c_str());
  if (marker && marker->nPixelY != -9999) DrawMenuCursor(marker->nPixelX, marker->nPixelY, 1);
  // The live cursor is drawn last, so it covers the marked cursor when both are on one row.
  DrawMenuCursor(g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 0);
}

void cReadyScene::PhaseShop(cScene* scene) {
  auto* self = static_cast<cReadyScene*>(scene);
  if (self->m_nStep == 0) {
    g_Cursor.Top() = CursorEntry();
    self->m_Shop.m_nListTop = 0;
    self->m_Shop.BuildHeldSkillList(g_Party.m_vGoods);
    // The shop calls this to paint the preparation scene behind its own windows. Run returning
    // true ends the shop and goes back to the main menu.
    self->m_Shop.m_fnBackground = [self] { self->Redraw(0, 0); };
    self->m_nStep = 1;
  }
  if (self->m_Shop.Run()) self->BackToMainMenu();
}
