// The shop's state machine: buying skills from the goods into the party's
// stock and selling from the stock, in each skill list's currency. Works on
// a copy of the goods that replaces the party's when the player leaves.
#pragma once

#include <cstdint>
#include <functional>

#include "game/rules/has_skill.h"

class cSkill;

// The shop's states (the sub-steps of its frame).
enum ShopState {
  SHOP_START = 0,
  SHOP_MENU = 1,
  SHOP_GOODS = 2,
  SHOP_BUY_COUNT = 3,
  SHOP_STOCK = 4,
  SHOP_SELL_COUNT = 5,
};

// Commands of the system's shop command table, by index.
enum ShopCommand { SHOPCMD_BUY = 0, SHOPCMD_SELL = 1, SHOPCMD_LEAVE = 2 };

// The most of a skill one purchase may take: its maximum held count less
// what the stock holds, and no more than a limited goods entry holds.
int ShopBuyMaximum(const cSkill& skill, int inStock, int goodsCount);
// A quantity moved by the directions (up/down 1, right/left 10), clamped
// into low..high.
int StepShopQuantity(int quantity, uint16_t dir, int low, int high);

class HeldSkillScreen {
 public:
  // The working copy := goods, an empty list getting one placeholder entry
  // (skill 0, count 9999) at its front; state 0.
  void BuildHeldSkillList(const HeldSkillTable& goods);
  // One frame of the shop; 1 when the player leaves.
  int Run();
  // The party's goods := the working copy.
  void WriteBack();

  // Draws the screen behind the shop's windows; none leaves the frame.
  std::function<void()> m_fnBackground;

  int m_nState = SHOP_START;
  int m_nListTop = 0;
  int m_nListRows = 0;
  int m_nSkillList = 0;
  int m_nListCount = 0;     // skill lists offered in the shop
  HeldSkillTable m_vGoods;  // the working copy
  int m_nSelected = 0;      // row of the entry being bought or sold
  int m_nQuantity = 0;

 private:
  int RunMenuFrame();
  // Leaves the shop with the sound: goods written back, state 0; 1.
  int Leave(int sound);
  // Opens the goods or stock list in a new cursor level.
  void OpenList(int state);
  void RunList(int buying);
  int CanTrade(int buying);
  void RunQuantity(int buying);
  void Buy();
  void RemoveSelectedGoods();
  void Sell();
  // The list of the current state and the entry under the cursor, or null.
  HeldSkillList* CurrentList(int buying);
  cHasSkill* SelectedEntry(int buying);
  const cSkill* SelectedSkill(int buying);
  // The quantity's upper limit and the unit price for the selected entry.
  int QuantityHigh(int buying);
  int UnitPrice(int buying);
  void DrawMenu();
  void DrawList(int buying, int remembered);
  void DrawQuantity(int buying);
};
