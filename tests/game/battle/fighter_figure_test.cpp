// A fighter's figure: its rectangles, the motion of its character
// animation and the hit flash.
#include "game/battle/fighter_figure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One call to Place and the two rectangles it must produce, the whole figure and its body.
struct PlaceCase {
  int scale;
  int x, y;
  FighterSide side;
  FigureRect figure;
  FigureRect body;
};

void ExpectRect(const FigureRect& got, const FigureRect& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

TEST(FighterFigureTest, PlacementFollowsScaleAndSide) {
  const PlaceCase cases[] = {
      {100, 64, 192, FighterSide::kA, {96, 240, 144, 288}, {96, 256, 128, 288}},
      {100, 480, 192, FighterSide::kB, {496, 240, 544, 288}, {512, 256, 544, 288}},
      {150, 64, 192, FighterSide::kA, {88, 216, 160, 288}, {88, 240, 136, 288}},
      {75, 480, 192, FighterSide::kB, {504, 252, 540, 288}, {516, 264, 540, 288}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.scale);
    FighterFigure f;
    f.Place(c.scale, c.x, c.y, c.side);
    ExpectRect(f.figure, c.figure);
    ExpectRect(f.body, c.body);
  }
}

// The 30 calls from 30 to 0 make two periods of 15, each 7 shown then 8 hidden. The two calls
// after that find the counter already at 0, still show the figure and leave the counter at 0.
TEST(FighterFigureTest, AHitFlashShowsSevenAndHidesEightFrames) {
  int counter = 30;
  std::string shown;
  for (int i = 0; i < 32; ++i) shown += HitFlashShows(&counter) ? '#' : '.';
  EXPECT_EQ(shown, "#######........#######........##");
  EXPECT_EQ(counter, 0);
}

// Frame 0 spreads its move of (8, -4) over its 4 ticks. Frame 1 has no time, so its 10 is added at
// once. Frame 2 has the instant flag, so its 6 is added at the start and the frame then holds for
// 2 ticks.
cCharaAnimPat ThreeFrames() {
  cCharaAnimPat a;
  a.m_vFrame.resize(3);
  a.m_vFrame[0].m_nCell = 1;
  a.m_vFrame[0].m_nTime = 4;
  a.m_vFrame[0].m_nMoveX = 8;
  a.m_vFrame[0].m_nMoveY = -4;
  a.m_vFrame[0].m_bInstantMove = 0;
  // No display time: the move happens at once instead of dividing by zero.
  a.m_vFrame[1].m_nCell = 2;
  a.m_vFrame[1].m_nTime = 0;
  a.m_vFrame[1].m_nMoveX = 10;
  a.m_vFrame[1].m_nMoveY = 0;
  a.m_vFrame[1].m_bInstantMove = 0;
  a.m_vFrame[1].m_bEffectStart = 1;
  a.m_vFrame[2].m_nCell = 3;
  a.m_vFrame[2].m_nTime = 2;
  a.m_vFrame[2].m_nMoveX = 6;
  a.m_vFrame[2].m_nMoveY = 0;
  a.m_vFrame[2].m_bInstantMove = 1;
  return a;
}

struct Frame {
  int cell;
  int x, y;
  int atEffect;
};

// Traced from ThreeFrames, x runs 2, 4, 6, 8, then 8 + 10 = 18, then 18 + 6 = 24 for two steps,
// then back to cell 0 at (0, 0). Side kB mirrors only x. The effect flag turns on at frame 1 and
// stays on after the return to idle.
TEST(FighterFigureTest, CharacterAnimationMovesStepByStepThenReturnsToIdle) {
  const Frame want[] = {{1, 2, -1, 0},  {1, 4, -2, 0},  {1, 6, -3, 0},  {1, 8, -4, 0},
                        {2, 18, -4, 1}, {3, 24, -4, 1}, {3, 24, -4, 1}, {0, 0, 0, 1}};
  const cCharaAnimPat anim = ThreeFrames();
  for (FighterSide side : {FighterSide::kA, FighterSide::kB}) {
    FighterFigure f;
    f.Place(100, 0, 0, side);
    f.SetCharaAnim(&anim, 1.0);
    const int sign = side == FighterSide::kA ? 1 : -1;
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(f.Step(1.0), want[i].cell);
      EXPECT_EQ(static_cast<int>(f.offsetX), sign * want[i].x);
      EXPECT_EQ(static_cast<int>(f.offsetY), want[i].y);
      EXPECT_EQ(f.AtEffectStart(), want[i].atEffect);
    }
  }
}

// With a rate of 2.0 and steps of 0.5, frame 0's 4 ticks last 8 steps. Its 8 pixels arrive 1 per
// step instead of 2, and the ninth step enters frame 1 with its immediate 10.
TEST(FighterFigureTest, AtTwiceTheFrameRateStepsLastTwiceAsLongAndMoveHalfAsFar) {
  const cCharaAnimPat anim = ThreeFrames();
  FighterFigure f;
  f.SetCharaAnim(&anim, 2.0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.Step(0.5), 1);
  EXPECT_EQ(static_cast<int>(f.offsetX), 8);
  EXPECT_EQ(f.Step(0.5), 2);
  EXPECT_EQ(static_cast<int>(f.offsetX), 18);
}

// With no frames the first step already returns cell 0 and pattern 0, and reports the effect start
// as reached.
TEST(FighterFigureTest, AnAnimationWithoutFramesGoesBackToIdle) {
  cCharaAnimPat empty;
  empty.m_vFrame.clear();
  FighterFigure f;
  f.SetCharaAnim(&empty, 1.0);
  EXPECT_EQ(f.Step(1.0), 0);
  EXPECT_EQ(f.player.pattern(), 0);
  EXPECT_EQ(f.AtEffectStart(), 1);
}

}  // namespace
