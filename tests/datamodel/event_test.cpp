// Events and pages: defaults, older page layouts, the ally clamp, the
// holder slot, and the palette files with their fallback and clamps.
#include <gtest/gtest.h>

#include <filesystem>

#include "datamodel/palette_files.h"
#include "tests/datamodel/stage_fixture.h"

namespace {

class EventTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // The palettes are saved here and restored after each test, since the tests below overwrite
    // the globals.
    savedPalette_ = g_EventPalette;
    savedActions_ = g_ActionPalette;
    // The plt folder is made so the fallback palette file can be written into it.
    std::filesystem::create_directories("data/plt");
  }
  void TearDown() override {
    g_EventPalette = savedPalette_;
    g_ActionPalette = savedActions_;
    StageTest::TearDown();
  }

 private:
  VECTOR_CLASS<cEvent> savedPalette_;
  VECTOR_CLASS<cEventActPlt> savedActions_;
};

TEST_F(EventTest, NewEventHasOnePageOnTheSecondGroupWhenThereIsOne) {
  const struct { int groups, want; } cases[] = {{2, 1}, {5, 1}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    // A new event reads g_Stage's group count when built: with two or more groups its page sits at
    // group 1, otherwise at 0.
    g_Stage.m_vGroupPos.resize(static_cast<size_t>(c.groups));
    cEvent e;
    ASSERT_EQ(e.m_vPage.size(), 1u);
    EXPECT_EQ(e.m_vPage[0].m_nGroupPos, c.want) << c.groups << " groups";
    EXPECT_TRUE(e.m_vPage[0].m_vAct.empty());
  }
}

TEST_F(EventTest, OlderPagesLeaveMissingFieldsAtTheirDefaults) {
  struct Case {
    DWORD version;
    int turnFlag, turnStep, friendIndex, enemyGroup, chain;
  };
  const Case cases[] = {
      {26, 0, 0, 0, 0, 0},  {41, 1, 2, 0, 0, 0},  {74, 1, 2, 2, 0, 0},
      {113, 1, 2, 2, 0, 1}, {230, 1, 2, 2, 6, 1},
  };
  for (const Case& c : cases) {
    PageFields f;
    f.turnA = 12;
    f.friendIndex = 2;
    f.enemyGroup = 6;
    f.chain = 1;
    f.groupPos = 1;
    cEventPage page;
    // The expected values show which fields each layout carries: of these versions, 41 is the
    // first with turn flag and step, 74 with the ally, 113 with the chain and 230 with the enemy
    // group; turn value and group position load at every version.
    ASSERT_TRUE(LoadBody(page, PageBytes(c.version, f), c.version)) << c.version;
    EXPECT_EQ(page.m_nTurnA, 12) << c.version;
    EXPECT_EQ(page.m_bTurnA, c.turnFlag) << c.version;
    EXPECT_EQ(page.m_nTurnAStep, c.turnStep) << c.version;
    EXPECT_EQ(page.m_nFriend, c.friendIndex) << c.version;
    EXPECT_EQ(page.m_nEnemyGroup, c.enemyGroup) << c.version;
    EXPECT_EQ(page.m_bChain, c.chain) << c.version;
    EXPECT_EQ(page.m_nGroupPos, 1) << c.version;
  }
}

TEST_F(EventTest, AllyIndexEqualToTheAllyCountBecomesZero) {
  PageFields f;
  f.friendIndex = 3;  // three allies
  cEventPage page;
  // An index equal to the ally count is out of range; it becomes 0 on load, and saving resets it
  // on the page itself too.
  ASSERT_TRUE(LoadBody(page, PageBytes(230, f)));
  EXPECT_EQ(page.m_nFriend, 0);
  page.m_nFriend = 3;
  SaveBody(page);
  EXPECT_EQ(page.m_nFriend, 0);
}

TEST_F(EventTest, HolderIsStoredAsZeroAndVariableIsKept) {
  cEvent e;
  int character = 0;
  e.m_lpHolder = &character;
  e.m_nReserved = -42;
  cEvent copy(e);
  copy.CopyFrom(e);
  EXPECT_EQ(copy.m_lpHolder, &character);
  // Copies keep the holder pointer, and the comparison counts it.
  EXPECT_TRUE(Equal(copy, e));
  std::string image = SaveBody(e);
  // The body writes 0 into the holder slot at bytes 12 to 15, with the reserved value right after
  // it.
  EXPECT_EQ(image.substr(12, 8), Bytes().I32(0).I32(-42).str());
  Bytes withHolder;
  // Puts a nonzero value into the holder slot; loading still gives a null holder.
  withHolder.Raw(image.substr(0, 12)).I32(0x1234).Raw(image.substr(16));
  cEvent loaded;
  ASSERT_TRUE(LoadBody(loaded, withHolder.str()));
  EXPECT_EQ(loaded.m_lpHolder, nullptr);
  EXPECT_EQ(loaded.m_nReserved, -42);
  EXPECT_FALSE(Equal(loaded, e));  // the holders differ
  e.m_lpHolder = nullptr;
  EXPECT_TRUE(Equal(loaded, e));
}

TEST_F(EventTest, EventPaletteFallsBackOnTheDefaultPalette) {
  // Neither file: one event named "デフォルト" with one new page.
  g_EventPalette.resize(4);
  // With neither file the load returns 0 and replaces the four entries with one fresh event of the
  // fixed name.
  EXPECT_EQ(LoadEventPalette(g_EventPalette), 0);
  ASSERT_EQ(g_EventPalette.size(), 1u);
  EXPECT_EQ(g_EventPalette[0].m_strName, "デフォルト");
  cEvent fresh;
  fresh.m_strName = "デフォルト";
  EXPECT_TRUE(Equal(g_EventPalette[0], fresh));

  // Only the fallback.
  WriteDataFile("data/plt/default.plt", 230, ListBytes({EventBytes(0, 0, "既定", {PageBytes(230, {})})}));
  // Return 2 means only the fallback default.plt was read.
  EXPECT_EQ(LoadEventPalette(g_EventPalette), 2);
  ASSERT_EQ(g_EventPalette.size(), 1u);
  EXPECT_EQ(g_EventPalette[0].m_strName, "既定");

  // The palette itself.
  WriteDataFile("data/EventPlt.dat", 230, ListBytes({EventBytes(0, 0, "a", {}), EventBytes(1, 1, "b", {})}));
  // Return 1 means EventPlt.dat was read; it wins although the fallback file is still there.
  EXPECT_EQ(LoadEventPalette(g_EventPalette), 1);
  ASSERT_EQ(g_EventPalette.size(), 2u);
  EXPECT_EQ(g_EventPalette[1].m_strName, "b");
}

// The palettes keep what only a larger stage or more groups would allow.
TEST_F(EventTest, PalettesAreClampedAgainstTheLargestStage) {
  cEventAct act;
  act.m_nKind = 4;
  act.NormaliseParams();
  act.m_vInt = {0, 7, 50, 70};  // group 7, cell (50, 70)
  cEvent ev;
  ev.m_vPage[0].m_nGroupPos = 9;
  ev.m_vPage[0].m_vAct = {act};
  g_EventPalette = {ev};
  cEventActPlt entry;
  entry.m_vAct = {act};
  g_ActionPalette = {entry};
  cMoveAITemplate tmpl;
  tmpl.m_aMoveAI.resize(1);
  tmpl.m_aMoveAI[0].m_nGoal = 8;
  VECTOR_CLASS<cMoveAITemplate> templates = {tmpl};

  ASSERT_EQ(SaveEventPalette(g_EventPalette), 1);
  ASSERT_EQ(SaveActionPalette(g_ActionPalette), 1);
  ASSERT_EQ(SaveMoveAITemplates(templates), 1);
  g_EventPalette.clear();
  g_ActionPalette.clear();
  templates.clear();
  ASSERT_EQ(LoadEventPalette(g_EventPalette), 1);
  ASSERT_EQ(LoadActionPalette(g_ActionPalette), 1);
  ASSERT_EQ(LoadMoveAITemplates(templates), 1);

  // On load the palettes are clamped to the largest stage: the y of 70 comes back as 63, while
  // group 7, x 50, page group 9 and goal 8 stay.
  const ActInts want = {0, 7, 50, 63};
  EXPECT_EQ(g_EventPalette.At(0).m_vPage.At(0).m_nGroupPos, 9);
  EXPECT_EQ(g_EventPalette.At(0).m_vPage.At(0).m_vAct.At(0).m_vInt, want);
  EXPECT_EQ(g_ActionPalette.At(0).m_vAct.At(0).m_vInt, want);
  EXPECT_EQ(templates.At(0).m_aMoveAI.At(0).m_nGoal, 8);

  // Put into the 20 x 15 stage of two groups, the event is clamped there.
  g_Stage.PutEventAt(g_EventPalette[0], 1, 1);
  const cEventPage& placed = g_Stage.m_vEvent.At(0).m_vPage.At(0);
  EXPECT_EQ(placed.m_nGroupPos, 0);
  EXPECT_EQ(placed.m_vAct.At(0).m_vInt, (ActInts{0, 1, 19, 14}));
}

TEST_F(EventTest, StartEventRoundTrips) {
  cEvent saved(g_StartEvent);
  g_StartEvent.m_strName = "はじまり";
  g_StartEvent.m_vPage[0].m_vAct.resize(2);
  g_StartEvent.m_vPage[0].m_vAct[1].m_nKind = 17;
  std::filesystem::create_directories("data/database");
  ASSERT_EQ(g_StartEvent.SaveFile("data\\database\\StartEvent.dat"), 1);
  cEvent loaded;
  ASSERT_EQ(loaded.LoadFile("data\\database\\StartEvent.dat"), 1);
  EXPECT_TRUE(Equal(loaded, g_StartEvent));
  // The resize left kind 17 without parameters; loading sizes them by kind, giving one int.
  EXPECT_EQ(loaded.m_vPage[0].m_vAct[1].m_vInt.size(), 1u);
  // The global is put back so later tests see the start event as it was.
  g_StartEvent = saved;
}

}  // namespace
