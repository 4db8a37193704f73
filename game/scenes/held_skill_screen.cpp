/*
 * Runs the skill shop one frame at a time as a state machine: the command menu, then the goods or
 * stock list, then a quantity step. Each step pushes and pops its own level on the shared cursor.
 * Buying takes from a working copy of the goods and adds to the party's stock, while selling takes
 * from the party's stock directly. Both move the current skill list's currency variable at once,
 * and only the goods copy waits for Leave to write it back. The switch button cycles through the
 * skill lists usable in the shop.
 */
#include "game/scenes/held_skill_screen.h"

#include <algorithm>
#include <string>

#include "datamodel/clamp_limits.h"
#include "datamodel/skill_list.h"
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
#include "game/engine/worker_threads.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"
#include "game/rules/skill_prices.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/system_sound.h"

namespace {

// Button bits tested in Input::m_wButton: decide, cancel and switch list.
constexpr uint16_t kDecide = 0x01;
constexpr uint16_t kCancel = 0x02;
constexpr uint16_t kSwitchList = 0x04;
// Sound numbers passed to ShopSound for switching lists and for a finished trade.
constexpr int kSoundSwitch = 5;
constexpr int kSoundTrade = 8;
// The event thread's request kind for a sound effect.
constexpr int kSoundRequest = 1;

// Layout in screen pixels: the command menu is centred on x 320, list rows are 16 high, and at
// most 15 rows show at once.
constexpr int kMenuCentreX = 320;
constexpr int kMenuY = 272;
constexpr int kRow = 16;
constexpr int kListX = 72;
constexpr int kListY = 64;
constexpr int kListWidth = 288;
// Room right of the price column, as the names have left of theirs.
constexpr int kPriceMargin = 16;
constexpr int kMaxRows = 15;
constexpr int kLineX = 240;

// Indexes into the system text table for the count unit, the held label and the quantity prompt.
enum { kTextCountUnit = 13, kTextHeld = 21, kTextHowMany = 22 };
enum { kPriceBuying = 1, kPriceSelling = 2 };

// Null while there is no drawing context. DrawList and DrawQuantity return early when it is null.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

const char* Text(int i) { return g_System.m_vText.At(i).c_str(); }

// While an event runs the game-loop thread waits, so the event thread's
// request list carries the sound instead of a send to the main window.
void ShopSound(int n) {
  if (g_EventThread.IsRunning()) {
    g_EventThread.PostMsg(kSoundRequest, n, 0);
  } else {
    PlaySystemSound(n);
  }
}

const cSkillList* SkillListAt(int list) {
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  return list >= 0 && static_cast<size_t>(list) < lists.size() ? &lists[static_cast<size_t>(list)] : nullptr;
}

// Empty for an unknown list; otherwise the unit of the party variable that the list trades in.
std::string CurrencyUnit(int list) {
  const cSkillList* l = SkillListAt(list);
  return l ? g_Party.GetPartyVarUnit(l->m_nTradeVar) : std::string();
}

// Top of the line `offset` pixels below the list window of `rows` rows.
int LineY(int rows, int offset) { return kListY + kRow * rows + offset; }

}  // namespace

int ShopBuyMaximum(const cSkill& skill, int inStock, int goodsCount) {
  // Example: with a maximum of 10, 7 in stock and a goods entry of 2, min(3, 2) = 2. An unlimited
  // entry gives 3, and a stock above the maximum gives 0.
  int most = skill.m_nStockMax - inStock;
  if (goodsCount != kUnlimitedCount) most = std::min(most, goodsCount);
  return std::max(0, most);
}

int StepShopQuantity(int quantity, uint16_t dir, int low, int high) {
  if (dir & kDirUp) quantity += 1;
  if (dir & kDirDown) quantity -= 1;
  if (dir & kDirLeft) quantity -= 10;
  if (dir & kDirRight) quantity += 10;
  // Example: 5 moved right becomes 15 and is clamped to a high of 8. Raising high to low keeps the
  // clamp's range valid, so a high of 0 with a low of 1 gives 1.
  return std::clamp(quantity, low, std::max(low, high));
}

void HeldSkillScreen::BuildHeldSkillList(const HeldSkillTable& goods) {
  m_vGoods = goods;
  for (HeldSkillList& list : m_vGoods)
    if (list.empty()) list.push_back(cHasSkill(0, 0, kUnlimitedCount));
  m_nState = SHOP_START;
}

int HeldSkillScreen::Run() {
  switch (m_nState) {
    case SHOP_START:
      // The list search starts from 0 each time the shop opens, and the count decides whether
      // buying is offered.
      SelectSkillListWith(&m_nSkillList, 0, USE_PREP_SHOP);
      m_nListCount = CountSkillTypesWith(USE_PREP_SHOP);
      m_nState = SHOP_MENU;
      break;
    case SHOP_MENU:
      return RunMenuFrame();
    case SHOP_GOODS:
    case SHOP_STOCK:
      RunList(m_nState == SHOP_GOODS);
      break;
    case SHOP_BUY_COUNT:
    case SHOP_SELL_COUNT:
      RunQuantity(m_nState == SHOP_BUY_COUNT);
      break;
    default:
      break;
  }
  return 0;
}

void HeldSkillScreen::WriteBack() { g_Party.m_vGoods = m_vGoods; }

int HeldSkillScreen::RunMenuFrame() {
  const Input& input = g_Input[0];
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vShopCmd;
  const int count = CmdList::CountEnabled(cmds);
  // Only enabled commands count, and the cursor's row is mapped back to a command number below.
  g_Cursor.Move(input, CmdList::CommandWindowLeft(kMenuCentreX, cmds), kMenuY, 0, kRow, 1, count);
  if (input.m_wDir & (kDirUp | kDirDown)) ShopSound(SE_CURSOR);
  if (input.m_wButton & kCancel) return Leave(SE_CANCEL);
  if ((input.m_wButton & kDecide) && count > 0) {
    switch (CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds)) {
      case SHOPCMD_BUY:
        // Buying needs goods and at least one shop list, while selling opens even without them.
        if (m_vGoods.empty() || m_nListCount == 0) {
          ShopSound(SE_BUZZER);
          break;
        }
        OpenList(SHOP_GOODS);
        return 0;
      case SHOPCMD_SELL:
        OpenList(SHOP_STOCK);
        return 0;
      case SHOPCMD_LEAVE:
        return Leave(SE_DECIDE);
      default:
        break;
    }
  }
  DrawMenu();
  return 0;
}

int HeldSkillScreen::Leave(int sound) {
  ShopSound(sound);
  WriteBack();
  // Resetting to the start state makes the next Run pick the list and count the lists again.
  m_nState = SHOP_START;
  return 1;
}

void HeldSkillScreen::OpenList(int state) {
  ShopSound(SE_DECIDE);
  m_nListTop = 0;
  g_Cursor.Push(0);
  m_nState = state;
}

void HeldSkillScreen::RunList(int buying) {
  const Input& input = g_Input[0];
  // The list switches before the rows are counted, so this frame already shows the new list.
  if (input.m_wButton & kSwitchList) {
    ShopSound(kSoundSwitch);
    NextSkillListWith(&m_nSkillList, USE_PREP_SHOP);
  }
  const HeldSkillList* list = CurrentList(buying);
  const int total = list ? static_cast<int>(list->size()) : 0;
  m_nListRows = std::min(total, kMaxRows);
  g_Cursor.MovePaged(input, 1, &m_nListTop, kListY + kRow, kRow, kListX, m_nListRows, total, 1, nullptr);
  if (input.m_wDir) ShopSound(SE_CURSOR);
  // The row is stored because the trade, limit and drawing routines read it instead of the cursor.
  m_nSelected = g_Cursor.Top().nCellY;
  if (input.m_wButton & kDecide) {
    if (CanTrade(buying)) {
      ShopSound(SE_DECIDE);
      m_nQuantity = 1;
      // The quantity starts at 1 on a new cursor level. Finishing or cancelling pops that level
      // and returns to the list.
      g_Cursor.Push(1);
      m_nState = buying ? SHOP_BUY_COUNT : SHOP_SELL_COUNT;
      return;
    }
    ShopSound(SE_BUZZER);
  } else if (input.m_wButton & kCancel) {
    ShopSound(SE_CANCEL);
    g_Cursor.Pop(1);
    m_nState = SHOP_MENU;
    return;
  }
  DrawList(buying, 0);
}

int HeldSkillScreen::CanTrade(int buying) {
  const cHasSkill* entry = SelectedEntry(buying);
  // Buying refuses the placeholder with skill 0. Selling also needs a set entry and a non-zero
  // price.
  if (buying) return entry && entry->m_nSkill != 0 ? 1 : 0;
  const cSkill* skill = SelectedSkill(buying);
  return entry && entry->IsSet() && skill && skill->m_nPrice != 0 ? 1 : 0;
}

void HeldSkillScreen::RunQuantity(int buying) {
  const Input& input = g_Input[0];
  // Buying's low bound is 0, so the quantity can show 0 when nothing is allowed. After the step, a
  // purchase is cut to what the currency covers.
  m_nQuantity = StepShopQuantity(m_nQuantity, input.m_wDir, buying ? 0 : 1, QuantityHigh(buying));
  if (buying) {
    const int currency = g_Party.GetSkillTypeVar(m_nSkillList);
    m_nQuantity = std::max(0, AffordableRestoreQuantity(m_nQuantity, currency, UnitPrice(buying)));
  }
  if (input.m_wButton & kDecide) {
    // A purchase of 0 buzzes and stays. A sale needs no check, since its quantity never falls
    // below 1.
    if (!buying || m_nQuantity >= 1) {
      if (buying) {
        Buy();
      } else {
        Sell();
      }
      g_Cursor.Pop(1);
      m_nState = buying ? SHOP_GOODS : SHOP_STOCK;
      return;
    }
    ShopSound(SE_BUZZER);
  } else if (input.m_wButton & kCancel) {
    ShopSound(SE_CANCEL);
    g_Cursor.Pop(1);
    m_nState = buying ? SHOP_GOODS : SHOP_STOCK;
    return;
  }
  DrawQuantity(buying);
}

void HeldSkillScreen::Buy() {
  cHasSkill* entry = SelectedEntry(1);
  if (!entry) return;
  ShopSound(kSoundTrade);
  g_Party.AddStockCount(m_nSkillList, entry->m_nSkill, m_nQuantity);
  // The currency drops by the quantity times the buying price, and both stock and currency change
  // in the party itself.
  g_Party.AddSkillTypeVar(m_nSkillList, -m_nQuantity * UnitPrice(1));
  // An unlimited goods entry never runs down. A limited one is removed once its count falls below
  // 1.
  if (entry->m_nCount == kUnlimitedCount) return;
  entry->m_nCount -= m_nQuantity;
  if (entry->m_nCount < 1) RemoveSelectedGoods();
}

// The list keeps one row at least: an emptied list gets the placeholder
// back, so the remembered row never falls to -1.
void HeldSkillScreen::RemoveSelectedGoods() {
  HeldSkillList* list = CurrentList(1);
  list->EraseAt(m_nSelected);
  if (list->empty()) list->push_back(cHasSkill(0, 0, kUnlimitedCount));
  const int last = static_cast<int>(list->size()) - 1;
  // At this point the top cursor level is the quantity box, so the level below it belongs to the
  // list, and its row is pulled back to the new last row.
  if (CursorEntry* row = g_Cursor.Below(); row && row->nCellY > last) row->nCellY = last;
}

void HeldSkillScreen::Sell() {
  const cHasSkill* entry = SelectedEntry(0);
  if (!entry) return;
  ShopSound(kSoundTrade);
  // The value uses the selling price of the entry under the cursor, read before the stock count is
  // lowered.
  const int value = UnitPrice(0) * m_nQuantity;
  g_Party.AddStockCount(m_nSkillList, entry->m_nSkill, -m_nQuantity);
  g_Party.AddSkillTypeVar(m_nSkillList, value);
}

HeldSkillList* HeldSkillScreen::CurrentList(int buying) {
  // Buying reads the working goods copy, while selling reads the party's stock table itself.
  HeldSkillTable& table = buying ? m_vGoods : g_Party.m_vStock;
  if (m_nSkillList < 0 || static_cast<size_t>(m_nSkillList) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(m_nSkillList)];
}

cHasSkill* HeldSkillScreen::SelectedEntry(int buying) {
  HeldSkillList* list = CurrentList(buying);
  if (!list || m_nSelected < 0 || static_cast<size_t>(m_nSelected) >= list->size()) return nullptr;
  return &(*list)[static_cast<size_t>(m_nSelected)];
}

const cSkill* HeldSkillScreen::SelectedSkill(int buying) {
  const cHasSkill* entry = SelectedEntry(buying);
  // The placeholder's skill 0 yields no skill, so its price and limit come out as 0.
  return entry && entry->m_nSkill != 0 ? LookupSkill(m_nSkillList, entry->m_nSkill) : nullptr;
}

int HeldSkillScreen::QuantityHigh(int buying) {
  const cHasSkill* entry = SelectedEntry(buying);
  const cSkill* skill = SelectedSkill(buying);
  if (!entry || !skill) return 0;
  // A sale is limited by the count held, and a purchase by ShopBuyMaximum.
  if (!buying) return entry->m_nCount;
  return ShopBuyMaximum(*skill, g_Party.GetStockCount(m_nSkillList, entry->m_nSkill), entry->m_nCount);
}

int HeldSkillScreen::UnitPrice(int buying) {
  const cSkill* skill = SelectedSkill(buying);
  if (!skill) return 0;
  // Selling uses GetSellPrice rather than the skill's buying price.
  return buying ? skill->m_nPrice : GetSellPrice(*skill);
}

void HeldSkillScreen::DrawMenu() {
  if (m_fnBackground) m_fnBackground();
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vShopCmd;
  DrawCommandWindow(Screen(), CmdList::CommandWindowLeft(kMenuCentreX, cmds), kMenuY, cmds, 1);
  DrawMenuCursor(g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 0);
}

void HeldSkillScreen::DrawList(int buying, int remembered) {
  if (m_fnBackground) m_fnBackground();
  SurfaceDesc* screen = Screen();
  const HeldSkillList* list = CurrentList(buying);
  if (!screen || !list) return;
  const cSkillList* skills = SkillListAt(m_nSkillList);
  std::string title;
  if (buying) {
    const VECTOR_CLASS<cCmd>& cmds = g_System.m_vShopCmd;
    // The buying title joins the first shop command's text and the list name with ">".
    title = (cmds.empty() ? std::string() : cmds[0].m_strText) + ">" + (skills ? skills->m_strName : "");
  }
  HeldListView view;
  // The list is as wide as its price column needs.
  view.width = std::max(kListWidth, SkillPriceColumnEnd(CurrencyUnit(m_nSkillList)) + kPriceMargin);
  view.first = m_nListTop;
  view.rows = m_nListRows;
  view.title = buying ? title.c_str() : nullptr;
  view.price = buying ? kPriceBuying : kPriceSelling;
  view.stockStyle = buying ? 0 : 1;
  DrawHeldSkillList(screen, kListX, kListY, m_nSkillList, *list, view);
  const std::string help = SkillMenuKeyHelp(USE_PREP_SHOP);
  if (!help.empty()) g_Fonts[2].DrawText(screen, kListX, LineY(m_nListRows + 1, 4), help.c_str());
  const cHasSkill* entry = SelectedEntry(buying);
  const int skill = entry ? entry->m_nSkill : 0;
  // Below the list, the description sits 36 pixels down, the currency 56 and the held count 76,
  // and the quantity box takes 96.
  DrawSkillDescription(screen, m_nSkillList, skill, 16, LineY(m_nListRows, 36));
  const std::string unit = CurrencyUnit(m_nSkillList);
  g_Fonts[2].PrintfWindow(screen, kLineX, LineY(m_nListRows, 56), 0, 0, "%d%s",
                          g_Party.GetSkillTypeVar(m_nSkillList), unit.c_str());
  g_Fonts[2].PrintfWindow(screen, kLineX, LineY(m_nListRows, 76), 0, 0, "%d%s",
                          g_Party.GetStockCount(m_nSkillList, skill), Text(kTextHeld));
  // remembered is 1 only while the quantity box is open over the list.
  DrawMenuCursor(g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, remembered);
}

void HeldSkillScreen::DrawQuantity(int buying) {
  DrawList(buying, 1);
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const std::string unit = CurrencyUnit(m_nSkillList);
  // Shows the prompt, then the quantity and its total price in the list's currency.
  g_Fonts[2].PrintfWindow(screen, kLineX, LineY(m_nListRows, 96), 0, 0, "%s\n %2d%s %6d%s",
                          Text(kTextHowMany), m_nQuantity, Text(kTextCountUnit),
                          m_nQuantity * UnitPrice(buying), unit.c_str());
}
