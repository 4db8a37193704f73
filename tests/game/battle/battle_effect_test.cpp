// The effect of an action: where it starts, which way it moves, when it
// ends and how its cells come out of the effect sheet.
#include "game/battle/battle_effect.h"

#include "game/battle/fighter_figure.h"
#include "game/engine/image_table.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

// Each test gets a 1024×512 work picture for composing cells and a second effect sheet painted in
// one row only. Fighter A is placed to the left of fighter B. TearDown releases both pictures
// before the base fixture's own teardown.
class BattleEffectTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    MakeBlank(&g_Surfaces[IMG_WORK], 1024, 512);
    MakeBlank(&g_Surfaces[IMG_EFFECT + 1], 1024, 1024);
    // Row 3 of the second sheet (picture 19): left half red, right half blue.
    Paint(&g_Surfaces[IMG_EFFECT + 1], [](int x, int y) {
      // Only rows 192–255 are painted. Every 64-pixel cell is red on its left 32 columns and blue
      // on the right, so a flipped cell shows the colours swapped.
      if (y < 192 || y >= 256) return 0u;
      return x % 64 < 32 ? 0xFFFF0000u : 0xFF0000FFu;
    });
    a_.Place(100, 64, 192, FighterSide::kA);
    b_.Place(100, 480, 192, FighterSide::kB);
  }
  void TearDown() override {
    DDReleaseSurface(&g_Surfaces[IMG_WORK]);
    DDReleaseSurface(&g_Surfaces[IMG_EFFECT + 1]);
    ddtest::DrawingFixture::TearDown();
  }
  // The pattern is cleared first so it holds exactly the given frames, and an empty list gives a
  // pattern without frames.
  static cEffectAnimPat Frames(std::initializer_list<cEffectAnim> frames) {
    cEffectAnimPat p;
    p.m_vFrame.clear();
    for (const cEffectAnim& f : frames) p.m_vFrame.push_back(f);
    return p;
  }
  // Vertical movement is always 0 here, so only x changes between draws.
  static cEffectAnim Frame(int cell, int time, int moveX, int instant = 0) {
    cEffectAnim f;
    f.m_nCell = cell;
    f.m_nTime = time;
    f.m_nMoveX = moveX;
    f.m_nMoveY = 0;
    f.m_bInstantMove = instant;
    return f;
  }
  EffectLook Look(int scale = 100) const {
    EffectLook l;
    l.picture = 19;
    l.scale = scale;
    return l;
  }

  FighterFigure a_;
  FighterFigure b_;
};

TEST_F(BattleEffectTest, StartsWhereItsTargetIs) {
  struct Case {
    EffectTarget where;
    int computer, scale;
    int x, y, direction, mirrored;
  };
  // Scale 50 shifts B's start from (496, 240) to (512, 256). Only fighter A's effect is mirrored
  // and moves left (-64). At the time position the direction follows the computer flag: 0 gives
  // 64, 1 gives -64.
  const Case cases[] = {
      {EffectTarget::kFighterA, 0, 100, 80, 240, -64, 1}, {EffectTarget::kFighterB, 1, 100, 496, 240, 64, 0},
      {EffectTarget::kFighterB, 0, 50, 512, 256, 64, 0},  {EffectTarget::kTime, 0, 100, 288, 8, 64, 0},
      {EffectTarget::kTime, 1, 100, 288, 8, -64, 0},      {EffectTarget::kLand, 1, 100, 288, 232, -64, 0},
  };
  const cEffectAnimPat anim = Frames({Frame(0, 2, 0)});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.where));
    BattleEffect e;
    e.Prepare(Look(c.scale), &anim, c.where, c.computer, a_, b_, 296, 1.0);
    EXPECT_EQ(e.x, c.x);
    EXPECT_EQ(e.y, c.y);
    EXPECT_EQ(e.direction, c.direction);
    EXPECT_EQ(e.mirrored, c.mirrored);
    EXPECT_EQ(e.sheet, IMG_EFFECT + 1);
    EXPECT_EQ(e.sourceY, 192);
  }
}

TEST_F(BattleEffectTest, OnFighterAItMovesLeftAndAZeroDisplayTimeMovesAtOnce) {
  // On fighter A, 8 pixels over 4 draws give 78, 76, 74, 72. The zero-time frame moves its 10 in a
  // single draw (62). The instant frame jumps its 6 at once (56) and holds there for its second
  // draw.
  const cEffectAnimPat anim = Frames({Frame(0, 4, 8), Frame(0, 0, 10), Frame(0, 2, 6, 1)});
  struct Case {
    EffectTarget where;
    int xs[7];
  };
  const Case cases[] = {
      {EffectTarget::kFighterA, {78, 76, 74, 72, 62, 56, 56}},
      {EffectTarget::kFighterB, {498, 500, 502, 504, 514, 520, 520}},
  };
  for (const Case& c : cases) {
    BattleEffect e;
    e.Prepare(Look(), &anim, c.where, 0, a_, b_, 296, 1.0);
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(e.Draw(nullptr, 1.0, 0, 0), 0);
      EXPECT_EQ(e.X(), c.xs[i]);
    }
    // Once finished, every further draw keeps reporting the end.
    EXPECT_EQ(e.Draw(nullptr, 1.0, 0, 0), 1);
    EXPECT_EQ(e.Draw(nullptr, 1.0, 0, 0), 1);
  }
}

TEST_F(BattleEffectTest, AnEffectWithoutFramesEndsAtOnce) {
  const cEffectAnimPat empty = Frames({});
  BattleEffect e;
  e.Prepare(Look(), &empty, EffectTarget::kFighterB, 0, a_, b_, 296, 1.0);
  // The first draw already returns 1.
  EXPECT_EQ(e.Draw(Screen(), 1.0, 0, 0), 1);
}

TEST_F(BattleEffectTest, CellsAreFlippedForFighterAAndFollowTheActor) {
  const cEffectAnimPat anim = Frames({Frame(0, 3, 0)});
  BattleEffect onB;
  onB.Prepare(Look(), &anim, EffectTarget::kFighterB, 0, a_, b_, 296, 1.0);
  onB.Draw(Screen(), 1.0, 0, 0);
  // On B the cell is drawn as painted: red 5 pixels in, blue 60 in. On A the same offsets read
  // blue then red, and y 260 becomes 360 with the 100-pixel actor offset.
  EXPECT_EQ(Pixel(Screen(), 496 + 5, 260), 0xFFFF0000u);
  EXPECT_EQ(Pixel(Screen(), 496 + 60, 260), 0xFF0000FFu);
  BattleEffect onA;
  onA.Prepare(Look(), &anim, EffectTarget::kFighterA, 0, a_, b_, 296, 1.0);
  onA.Draw(Screen(), 1.0, 0, 100);  // 100 pixels lower with the actor
  EXPECT_EQ(Pixel(Screen(), 80 + 5, 360), 0xFF0000FFu);
  EXPECT_EQ(Pixel(Screen(), 80 + 60, 360), 0xFFFF0000u);
}

TEST_F(BattleEffectTest, AtMostSixteenCellsAreComposed) {
  cEffectAnimPat anim;
  // Twenty one-draw frames, but a 1024-pixel row of 64-pixel cells holds only 16 of them.
  anim.m_vFrame.assign(20, Frame(0, 1, 0));
  anim.m_vFrame[0].m_nCell = 17;  // beyond the work picture: not drawn
  Paint(&g_Surfaces[IMG_WORK], [](int, int) { return 0xFF00FF00u; });
  const uint32_t before = Pixel(Screen(), 500, 260);
  BattleEffect e;
  e.Prepare(Look(), &anim, EffectTarget::kFighterB, 0, a_, b_, 296, 1.0);
  EXPECT_EQ(e.Draw(Screen(), 1.0, 0, 0), 0);
  // Cell 15 spans x 960–1023, so its last column is the blue right half.
  EXPECT_EQ(Pixel(&g_Surfaces[IMG_WORK], 1023, 10), 0xFF0000FFu);  // cell 15
  EXPECT_EQ(Pixel(&g_Surfaces[IMG_WORK], 5, 80), 0xFF00FF00u);     // below the cells: untouched
  // Frame 0 shows cell 17, which is not composed, so the screen stays as it was.
  EXPECT_EQ(Pixel(Screen(), 500, 260), before);
}

}  // namespace
