#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/clamp_limits.h"
#include "datamodel/database.h"
#include "datamodel/skill_list.h"
#include "datamodel/tables.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_surface.h"
#include "game/engine/font_record.h"
#include "game/engine/game_fonts.h"
#include "game/engine/worker_threads.h"
#include "game/rules/skill_list_use.h"
#include "game/scenes/held_skill_screen.h"
#include "game/scenes/ready_scene.h"
#include "tests/game/scenes/scene_world.h"

namespace {

constexpr uint16_t kKeyC = 0x04;
constexpr uint16_t kKeyF = 0x80;
constexpr int kMoneyVar = 3;  // common variable behind party variable 1

cSkill Skill(int id, const char* name, int price, int stockMax) {
  cSkill s;
  s.m_nIndex = id;
  s.m_strName = name;
  s.m_nPrice = price;
  s.m_nStockMax = stockMax;
  return s;
}

cSkillList List(const char* name, std::vector<cSkill> skills, int stock, int shop) {
  cSkillList l;
  l.m_strName = name;
  l.m_vSkill.assign(skills.begin(), skills.end());
  l.m_vScene.assign(11, 0);
  l.m_vScene[USE_PREP_STOCK] = stock;
  l.m_vScene[USE_PREP_SHOP] = shop;
  l.m_nTradeVar = 1;
  return l;
}

bool Same(const cHasSkill& e, int type, int skill, int count) {
  return e.m_nType == type && e.m_nSkill == skill && e.m_nCount == count;
}

// The preparation scene in its stock or shop phase over a small database:
// list 0 (stock and shop) with skills 1 price 10, 2 price 30 held up to 5,
// 3 without price; list 1 (stock and shop) with one skill; list 2 in
// neither. One currency, "G", in party variable 1.
class ReadyShopTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    limits_.skillLists = {
        List("道具",
             {Skill(0, "", 0, 0), Skill(1, "薬草", 10, 99), Skill(2, "毒消し", 30, 5), Skill(3, "石", 0, 9)},
             1, 1),
        List("武器", {Skill(0, "", 0, 0), Skill(1, "剣", 100, 3)}, 1, 1),
        List("秘密", {Skill(0, "", 0, 0), Skill(1, "謎", 1, 1)}, 0, 0),
    };
    g_SkillListTable = limits_.skillLists;  // the currencies are read there
    cPtVal money;
    money.m_nGVal = kMoneyVar;
    money.m_nMin = 0;
    money.m_nMax = 99999;
    money.m_strUnit = "G";
    g_Database.m_vPtVal = {cPtVal(), money};
    g_System.m_vShopCmd = Commands({"買う", "売る", "出る"});
    g_System.m_nSkillSellRate = 50;
    g_Party.Reset();
    g_Party.ShapeStock();
    SetMoney(1000);
    g_Input[0] = Input();
  }
  void TearDown() override {
    scene_.reset();
    g_SkillListTable.clear();
    SceneWorld::TearDown();
  }

  static void SetMoney(int value) { g_Party.m_vCommon[kMoneyVar] = value; }
  static int Money() { return g_Party.m_vCommon[kMoneyVar]; }

  // The scene at the main menu, then into the phase as the menu does it.
  cReadyScene& Enter(int phase) {
    scene_ = std::make_unique<cReadyScene>();
    scene_->Init();
    scene_->m_nPhase = phase;
    scene_->m_nStep = 0;
    g_Cursor.Push(1);
    g_requests.sounds.clear();
    Step();
    return *scene_;
  }
  // The shop at its command menu.
  HeldSkillScreen& OpenShop() {
    Enter(READY_SHOP);
    EXPECT_EQ(scene_->m_Shop.m_nState, SHOP_MENU);
    return scene_->m_Shop;
  }
  // One frame of the scene with these keys, then one with none.
  void Step(uint16_t dir = 0, uint16_t buttons = 0) {
    g_Input[0].m_wDir = dir;
    g_Input[0].m_wButton = buttons;
    scene_->Update();
    g_Input[0].m_wDir = 0;
    g_Input[0].m_wButton = 0;
    scene_->Update();
  }
  void Key(uint16_t buttons) { Step(0, buttons); }
  void Move(uint16_t dir) { Step(dir, 0); }
  // The shop's quantity window for goods row `row` of list 0.
  HeldSkillScreen& OpenBuyCount(int row) {
    HeldSkillScreen& shop = OpenShop();
    Key(1);
    for (int i = 0; i < row; ++i) Move(kDirDown);
    Key(1);
    EXPECT_EQ(shop.m_nState, SHOP_BUY_COUNT);
    return shop;
  }
  void ExpectBackAtMainMenu() {
    EXPECT_EQ(scene_->m_nPhase, READY_MENU);
    EXPECT_EQ(scene_->m_nStep, 0);
    EXPECT_EQ(g_Cursor.Count(), 1);
  }

  FixtureLimits limits_;
  std::unique_ptr<cReadyScene> scene_;
};

TEST_F(ReadyShopTest, AnEmptyGoodsListShowsOnePlaceholderRowThatIsWrittenBack) {
  g_Party.m_vGoods[0] = {cHasSkill(0, 1, kUnlimitedCount)};
  HeldSkillScreen& shop = OpenShop();
  ASSERT_EQ(shop.m_vGoods[1].size(), 1u);
  EXPECT_TRUE(Same(shop.m_vGoods[1][0], 0, 0, kUnlimitedCount));
  Key(1);      // buy
  Key(kKeyC);  // to list 1
  EXPECT_EQ(shop.m_nSkillList, 1);
  EXPECT_EQ(shop.m_nListRows, 1);
  Key(1);  // the empty row
  EXPECT_EQ(shop.m_nState, SHOP_GOODS);
  Key(2);
  Key(2);  // leaves
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 5, 3, 2, 2}));
  ASSERT_EQ(g_Party.m_vGoods[1].size(), 1u);
  EXPECT_TRUE(Same(g_Party.m_vGoods[1][0], 0, 0, kUnlimitedCount));
  EXPECT_TRUE(Same(g_Party.m_vGoods[0][0], 0, 1, kUnlimitedCount));
  ExpectBackAtMainMenu();
}

TEST_F(ReadyShopTest, BuyingTheLastPiecesRemovesTheRowAndTheCursorMovesToTheNewLastRow) {
  g_Party.m_vGoods[0] = {cHasSkill(0, 1, kUnlimitedCount), cHasSkill(0, 2, 2)};
  HeldSkillScreen& shop = OpenBuyCount(1);
  Move(kDirUp);  // 2
  Key(1);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 0, 1, 8}));
  EXPECT_EQ(shop.m_nState, SHOP_GOODS);
  ASSERT_EQ(shop.m_vGoods[0].size(), 1u);
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
  EXPECT_EQ(g_Cursor.Count(), 3);  // menu, shop, goods list
  EXPECT_EQ(g_Party.GetStockCount(0, 2), 2);
  EXPECT_EQ(Money(), 1000 - 60);
  EXPECT_EQ(g_Party.m_vGoods[0].size(), 2u);  // the party's goods change on leaving
}

TEST_F(ReadyShopTest, BuyingTheOnlyEntryOutLeavesThePlaceholderOnRowZero) {
  g_Party.m_vGoods[0] = {cHasSkill(0, 2, 1)};
  HeldSkillScreen& shop = OpenBuyCount(0);
  Key(1);
  ASSERT_EQ(shop.m_vGoods[0].size(), 1u);
  EXPECT_TRUE(Same(shop.m_vGoods[0][0], 0, 0, kUnlimitedCount));
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
  Key(1);  // the placeholder cannot be bought
  EXPECT_EQ(shop.m_nState, SHOP_GOODS);
  EXPECT_EQ(g_requests.sounds.back(), 3);
  Key(2);
  Key(2);
  EXPECT_TRUE(Same(g_Party.m_vGoods[0].at(0), 0, 0, kUnlimitedCount));
  EXPECT_EQ(g_Party.GetStockCount(0, 2), 1);
  ExpectBackAtMainMenu();
}

TEST_F(ReadyShopTest, TheQuantityToBuyKeepsToStockRoomGoodsAndCurrency) {
  struct Case {
    const char* what;
    int stockMax, inStock, goodsCount, price, money;
    std::vector<uint16_t> keys;
    int quantity;
  } cases[] = {
      {"up and down by one", 99, 0, kUnlimitedCount, 1, 1000, {kDirUp, kDirUp, kDirDown}, 2},
      {"right adds ten", 99, 0, kUnlimitedCount, 1, 1000, {kDirRight, kDirRight}, 21},
      {"left stops at zero", 99, 0, kUnlimitedCount, 1, 1000, {kDirLeft}, 0},
      {"room left in the stock", 5, 3, kUnlimitedCount, 1, 1000, {kDirRight}, 2},
      {"a full stock", 5, 5, kUnlimitedCount, 1, 1000, {}, 0},
      {"limited goods", 99, 0, 4, 1, 1000, {kDirRight}, 4},
      {"currency 25 at price 10", 99, 0, kUnlimitedCount, 10, 25, {kDirRight}, 2},
      {"no currency", 99, 0, kUnlimitedCount, 10, 0, {}, 0},
      {"free of charge", 99, 0, kUnlimitedCount, 0, 0, {kDirRight}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cSkill& skill = limits_.skillLists[0].m_vSkill[1];
    skill.m_nStockMax = c.stockMax;
    skill.m_nPrice = c.price;
    g_Party.ShapeStock();
    g_Party.m_vStock[0][0] = cHasSkill(0, 1, c.inStock);
    g_Party.m_vGoods[0] = {cHasSkill(0, 1, c.goodsCount)};
    SetMoney(c.money);
    HeldSkillScreen& shop = OpenBuyCount(0);
    for (uint16_t dir : c.keys) Move(dir);
    EXPECT_EQ(shop.m_nQuantity, c.quantity);
  }
}

TEST_F(ReadyShopTest, BuyingNothingIsRefusedAndChangesNothing) {
  g_Party.m_vGoods[0] = {cHasSkill(0, 1, 3)};
  SetMoney(5);
  HeldSkillScreen& shop = OpenBuyCount(0);
  Key(1);
  EXPECT_EQ(shop.m_nState, SHOP_BUY_COUNT);
  EXPECT_EQ(g_requests.sounds.back(), 3);
  Key(2);
  EXPECT_EQ(shop.m_nState, SHOP_GOODS);
  EXPECT_EQ(g_Cursor.Count(), 3);
  EXPECT_TRUE(Same(shop.m_vGoods[0][0], 0, 1, 3));
  EXPECT_EQ(g_Party.GetStockCount(0, 1), 0);
  EXPECT_EQ(Money(), 5);
}

TEST_F(ReadyShopTest, SellingKeepsTheQuantityWithinTheHeldCountAndPaysTheSellPrice) {
  g_Party.AddStockCount(0, 2, 4);  // price 30, sold at 50 %
  HeldSkillScreen& shop = OpenShop();
  Move(kDirDown);
  Key(1);  // sell
  EXPECT_EQ(shop.m_nState, SHOP_STOCK);
  Key(1);
  EXPECT_EQ(shop.m_nState, SHOP_SELL_COUNT);
  Move(kDirDown);
  EXPECT_EQ(shop.m_nQuantity, 1);
  Move(kDirRight);
  EXPECT_EQ(shop.m_nQuantity, 4);
  Move(kDirDown);
  Key(1);
  EXPECT_EQ(shop.m_nState, SHOP_STOCK);
  EXPECT_EQ(g_Party.GetStockCount(0, 2), 1);
  EXPECT_EQ(Money(), 1000 + 3 * 15);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{0, 1, 1, 8}));
  EXPECT_EQ(g_Cursor.Count(), 3);
}

TEST_F(ReadyShopTest, AnEmptyStockRowOrASkillWithoutPriceCannotBeSold) {
  g_Party.AddStockCount(0, 3, 2);  // no price
  HeldSkillScreen& shop = OpenShop();
  Move(kDirDown);
  Key(1);
  Key(1);  // row 0: the priceless skill
  Move(kDirDown);
  Key(1);  // row 1: empty
  EXPECT_EQ(shop.m_nState, SHOP_STOCK);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{0, 1, 3, 0, 3}));
  EXPECT_EQ(Money(), 1000);
}

TEST_F(ReadyShopTest, WithSellDisabledTheSecondRowLeavesTheShop) {
  g_System.m_vShopCmd[1].m_bEnabled = 0;
  g_Party.m_vGoods[2].clear();
  OpenShop();
  Move(kDirDown);
  Key(1);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{0, 1}));
  ExpectBackAtMainMenu();
  EXPECT_TRUE(Same(g_Party.m_vGoods[2].at(0), 0, 0, kUnlimitedCount));
}

TEST_F(ReadyShopTest, BuyingIsRefusedWhenNoSkillListIsOffered) {
  for (cSkillList& l : limits_.skillLists) l.m_vScene[USE_PREP_SHOP] = 0;
  HeldSkillScreen& shop = OpenShop();
  Key(1);
  EXPECT_EQ(shop.m_nState, SHOP_MENU);
  EXPECT_EQ(g_requests.sounds, std::vector<int>{3});
  EXPECT_EQ(g_Cursor.Count(), 2);
}

TEST_F(ReadyShopTest, StockEntriesAreExchangedByDecideOrFAndKeptOnCancel) {
  g_Party.AddStockCount(0, 1, 4);
  g_Party.AddStockCount(0, 2, 1);
  g_Party.AddStockCount(0, 3, 2);
  cReadyScene& scene = Enter(READY_STOCK);
  EXPECT_EQ(scene.m_nStep, 1);
  EXPECT_EQ(scene.m_nSkillList, 0);
  Key(1);  // marks row 0
  EXPECT_EQ(scene.m_nStep, 2);
  Move(kDirDown);
  Move(kDirDown);
  Key(1);
  const HeldSkillList& stock = g_Party.m_vStock[0];
  EXPECT_TRUE(Same(stock[0], 0, 3, 2));
  EXPECT_TRUE(Same(stock[2], 0, 1, 4));
  EXPECT_EQ(scene.m_nStep, 1);
  EXPECT_EQ(g_Cursor.Top().nCellY, 2);  // stays on the entry moved to
  Move(kDirUp);
  Key(kKeyF);  // marks row 1
  Move(kDirUp);
  Key(2);  // no exchange
  EXPECT_TRUE(Same(stock[0], 0, 3, 2));
  EXPECT_TRUE(Same(stock[1], 0, 2, 1));
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 0, 0, 1, 0, 1, 0, 2}));
  EXPECT_EQ(g_Cursor.Count(), 2);
}

TEST_F(ReadyShopTest, TheStockPhaseShowsOnlyListsMarkedForItAndReturnsToTheMenu) {
  limits_.skillLists[0].m_vScene[USE_PREP_STOCK] = 0;
  limits_.skillLists[2].m_vScene[USE_PREP_STOCK] = 1;
  cReadyScene& scene = Enter(READY_STOCK);
  EXPECT_EQ(scene.m_nSkillList, 1);
  Key(kKeyC);
  EXPECT_EQ(scene.m_nSkillList, 2);
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
  Key(kKeyC);
  EXPECT_EQ(scene.m_nSkillList, 1);
  Key(2);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{5, 5, 2}));
  ExpectBackAtMainMenu();
}

// The exchange shows the marked entry with the remembered cursor and the
// second one with the live cursor.
TEST_F(ReadyShopTest, TheMarkedStockEntryKeepsTheRememberedCursor) {
  constexpr uint32_t kLive = 0x10E020, kRemembered = 0x2030F0;
  ddtest::WritePng("image/Accessory.png", 128, 64, [&](int x, int y) {
    if (y < 16 && x >= 64 && x < 80) return kLive;
    if (y < 16 && x >= 80 && x < 96) return kRemembered;
    return 0x000000u;
  });
  const int picture[] = {IMG_ACCESSORY};
  ASSERT_TRUE(DDLoadImage(g_Surfaces, picture, 1));
  g_Party.AddStockCount(0, 1, 4);
  g_Party.AddStockCount(0, 2, 1);
  Enter(READY_STOCK);
  Key(1);
  Move(kDirDown);
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  EXPECT_EQ(ddtest::PixelAt(screen, 16 + 8, 64 + 8) & 0xFFFFFF, kRemembered);
  EXPECT_EQ(ddtest::PixelAt(screen, 16 + 8, 80 + 8) & 0xFFFFFF, kLive);
  DDReleaseSurface(&g_Surfaces[IMG_ACCESSORY]);
}

// The key help under the stock list (two lists for the stock: the list
// switch and the exchange key) stands in a window box fitted to its two
// lines, framed one pixel outside, not bare on the background.
TEST_F(ReadyShopTest, TheStockKeyHelpStandsInAFittedWindow) {
  FontRecord records[kFontCount];
  MakeFontRecords("ＭＳ ゴシック", records);
  g_Fonts[2].Create(records[2]);
  g_System.m_vText.assign(55, std::string());
  g_System.m_vText[8] = "Ｃキー：リスト切替";
  g_System.m_vText[12] = "Ｆキー：位置交換";
  g_Party.AddStockCount(0, 1, 4);
  g_Party.AddStockCount(0, 2, 1);
  Enter(READY_STOCK);
  // The list window (a title row and the stock's rows) from y 48; the help
  // starts 4 below it, nine cells wide and two rows high.
  const int kX = 16, kY = 48 + 16 * (scene_->m_nListRows + 1) + 4, kW = 9 * 16, kH = 2 * 16;
  constexpr uint32_t kFrame = 0xFAFAFA;
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  auto at = [&](int x, int y) { return ddtest::PixelAt(screen, x, y) & 0xFFFFFF; };
  for (int i = -1; i <= kW; ++i) {
    EXPECT_EQ(at(kX + i, kY - 1), kFrame) << "top " << i;
    EXPECT_EQ(at(kX + i, kY + kH), kFrame) << "bottom " << i;
  }
  for (int j = -1; j <= kH; ++j) {
    EXPECT_EQ(at(kX - 1, kY + j), kFrame) << "left " << j;
    EXPECT_EQ(at(kX + kW, kY + j), kFrame) << "right " << j;
  }
  g_Fonts[2].Release();
  records[2].nBorderWidth = 0;  // no frame left behind for the tests after this one
  g_Fonts[2].Create(records[2]);
  g_Fonts[2].Release();
}

// The prices stand inside the goods and sale lists: the list window is as
// wide as the price column with its unit, and no price runs past its right
// border.
TEST_F(ReadyShopTest, PricesStandInsideTheListWindow) {
  FontRecord records[kFontCount];
  MakeFontRecords("ＭＳ ゴシック", records);
  g_Fonts[2].Create(records[2]);
  g_Party.AddStockCount(0, 2, 4);
  g_Party.m_vGoods[0] = {cHasSkill(0, 2, kUnlimitedCount)};
  constexpr uint32_t kWhite = 0xFAFAFA;  // the frame
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  auto at = [&](int x, int y) { return ddtest::PixelAt(screen, x, y) & 0xFFFFFF; };
  for (int sell : {0, 1}) {
    SCOPED_TRACE(sell ? "sale list" : "goods list");
    OpenShop();
    if (sell) Move(kDirDown);
    Key(1);
    ASSERT_EQ(scene_->m_Shop.m_nState, sell ? SHOP_STOCK : SHOP_GOODS);
    // The right border: the frame column on the list's top line (y 64 + 15).
    int border = -1;
    for (int x = 639; x > 72 && border < 0; --x)
      if (at(x, 64 + 15) == kWhite && at(x, 64 + 8) == kWhite) border = x;
    ASSERT_GT(border, 72 + 208);
    // Ink of the first row's price: what differs from the background
    // beside it, the frame column aside.
    const uint32_t background = at(72 + 208, 64 + 16);
    int inside = 0, outside = 0;
    for (int y = 64 + 16; y < 64 + 32; ++y) {
      for (int x = 72 + 208; x < 640; ++x) {
        if (at(x, y) == background || x == border) continue;
        (x < border ? inside : outside) += 1;
      }
    }
    EXPECT_GT(inside, 20) << "the price of the first row";
    EXPECT_EQ(outside, 0) << "border at " << border;
  }
  g_Fonts[2].Release();
  records[2].nBorderWidth = 0;  // no frame left behind for the tests after this one
  g_Fonts[2].Create(records[2]);
  g_Fonts[2].Release();
}

// Stands for an event thread: waits for messages until it is stopped.
unsigned WaitForQuit(void*) {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
  }
  return 0;
}

TEST_F(ReadyShopTest, WhileAnEventRunsShopSoundsGoToTheEventThreadsRequests) {
  OpenShop();
  ASSERT_TRUE(g_EventThread.Start(WaitForQuit, nullptr));
  Key(2);
  WorkerThread::Message request{};
  ASSERT_TRUE(g_EventThread.TakeMsg(&request));
  EXPECT_EQ(request.kind, 1);
  EXPECT_EQ(request.first, 2);
  EXPECT_FALSE(g_EventThread.TakeMsg(&request));
  EXPECT_TRUE(g_requests.sounds.empty());
  EXPECT_TRUE(g_EventThread.Stop());
  ExpectBackAtMainMenu();
}

TEST(ShopQuantityTest, BuyMaximumAndSteps) {
  cSkill skill;
  skill.m_nStockMax = 10;
  EXPECT_EQ(ShopBuyMaximum(skill, 4, kUnlimitedCount), 6);
  EXPECT_EQ(ShopBuyMaximum(skill, 4, 2), 2);
  EXPECT_EQ(ShopBuyMaximum(skill, 12, kUnlimitedCount), 0);
  EXPECT_EQ(StepShopQuantity(5, kDirRight, 1, 12), 12);
  EXPECT_EQ(StepShopQuantity(5, kDirLeft, 1, 12), 1);
  EXPECT_EQ(StepShopQuantity(5, kDirUp, 1, 0), 1);
}

}  // namespace
