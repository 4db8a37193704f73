// The animation stepper, the frames' version fix-ups and frame movement.
#include <vector>

#include "datamodel/anim.h"
#include "tests/datamodel/database_fixture.h"

namespace {

class AnimPlayerTest : public DatabaseTest {};

AnimPattern Steps(std::initializer_list<AnimStep> steps) { return AnimPattern(steps); }

// Calls Advance n times and keeps each result in order, so a case's expected list reads as what
// each successive tick hands back.
std::vector<int> AdvanceTimes(AnimPlayer& p, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(p.Advance());
  return out;
}

TEST_F(AnimPlayerTest, SequencesOfTheStepCodes) {
  // current is what Current() reports straight after the forced Start, before any Advance;
  // advances lists the Advance results that follow.
  struct Case {
    const char* name;
    VECTOR_CLASS<AnimPattern> patterns;
    int start;  // pattern started with force
    int current;
    std::vector<int> advances;
  };
  // Trace of the first case: Current() and the first two Advance calls give cell 5, the third
  // gives 7, then the -2 step goes back to step 0, so 5, 5, 7 repeats; a pattern holding only a
  // code step keeps reporting that code, and one with no code step wraps to its first step.
  const Case cases[] = {
      {"restart loops", {Steps({{5, 2, 0}, {7, 1, 0}, {-2, 0, 0}})}, 0, 5, {5, 5, 7, 5, 5, 7, 5}},
      {"hold keeps the step before", {Steps({{5, 2, 0}, {-1, 0, 0}})}, 0, 5, {5, 5, 5, 5, 5, 5}},
      {"jump returns to pattern 0",
       {Steps({{0, 10, 0}, {-2, 0, 0}}), Steps({{3, 1, 0}, {-3, 0, 0}})},
       1,
       3,
       {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // the jump, ten ticks, the restart
      {"frames 0 entered by advancing shows once",
       {Steps({{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {-2, 0, 0}})},
       0,
       1,
       {1, 2, 3, 1, 2}},
      {"frames 0 first step is skipped", {Steps({{4, 0, 0}, {6, 2, 0}, {-1, 0, 0}})}, 0, 4, {6, 6, 6}},
      {"other negative codes come back like cells", {Steps({{8, 1, 0}, {-4, 0, 0}})}, 0, 8, {8, -4}},
      {"a lone restart code stays in its pattern", {Steps({{-2, 0, 0}})}, 0, -2, {-2, -2, -2}},
      {"a lone hold code stays in its pattern", {Steps({{-1, 0, 0}})}, 0, -1, {-1, -1, -1}},
      {"a pattern starting on a jump", {Steps({{-3, 1, 0}}), Steps({{7, 2, 0}})}, 0, -3, {-3, 7, 7, 7, 7}},
      {"a pattern without a closing code starts over", {Steps({{3, 1, 0}, {4, 1, 0}})}, 0, 3, {3, 4, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimPlayer p;
    p.SetPatterns(c.patterns);
    EXPECT_EQ(p.Start(c.start, 1), 1);
    EXPECT_EQ(p.Current(), c.current);
    EXPECT_EQ(AdvanceTimes(p, static_cast<int>(c.advances.size())), c.advances);
  }
  // Each -3 here lands on pattern 0, which exists, so no case may reach the bad-index path that
  // asks the main window to close.
  EXPECT_TRUE(headless::CloseRequests().empty());
}

TEST_F(AnimPlayerTest, LockedStepRefusesAnUnforcedStart) {
  AnimPlayer p;
  // A new player sits on pattern 0, whose first step has its third field set and INT_MAX ticks, so
  // the unforced Start(1, 0) returns 0, pattern() stays 0 and Advance keeps giving cell 0.
  p.SetPatterns({Steps({{0, 2147483647, 1}, {-2, 0, 0}}), Steps({{9, 1, 0}, {-3, 0, 0}})});
  EXPECT_EQ(p.Start(1, 0), 0);
  EXPECT_EQ(p.pattern(), 0);
  EXPECT_EQ(p.Advance(), 0);
  EXPECT_EQ(p.Start(1, 1), 1);
  EXPECT_EQ(p.Current(), 9);
}

// With no patterns Advance and tick give 0 and Start still returns 1; asking for pattern 3 of one
// logs the index with the count 1 and posts one close, as a bad vector index does.
TEST_F(AnimPlayerTest, EmptyPlayerAndBadPatternIndex) {
  AnimPlayer p;
  EXPECT_EQ(p.Advance(), 0);
  EXPECT_EQ(p.tick(), 0);
  EXPECT_EQ(p.Start(0, 0), 1);
  p.SetPatterns({Steps({{1, 1, 0}, {-2, 0, 0}})});
  p.PatternAt(3);
  auto closes = headless::CloseRequests();
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].how, MAINWND_POST_CLOSE);
  EXPECT_NE(ReportLog().find("err V[3] ( 1 , "), std::string::npos);
}

// Frame 1's time is left as a new frame holds it; the run shows cell 4 for two ticks, cell 5 for
// one, then starts again at frame 0.
TEST_F(AnimPlayerTest, PreviewLoopsOverTheFrames) {
  cCharaAnimPat anim;
  anim.m_vFrame.resize(2);
  anim.m_vFrame[0].m_nCell = 4;
  anim.m_vFrame[0].m_nTime = 2;
  anim.m_vFrame[1].m_nCell = 5;
  AnimPlayer p;
  p.SetPatterns(PreviewPatterns(anim));
  EXPECT_EQ(AdvanceTimes(p, 7), (std::vector<int>{4, 4, 5, 4, 4, 5, 4}));
}

// Frames of older files: fields they lack keep the new frame's values; the
// effect frames of files up to 200 move at once.
TEST_F(AnimPlayerTest, FrameFieldsByFileVersion) {
  struct Case {
    bool effect;
    DWORD version;
    int moveX;
    int instant;
  };
  // Trace of {false, 119}: the chara body gets its extra int and, as 119 >= 28, the move ints 3
  // and 4, but not the int gated at 120, so moveX reads 3 and the flag keeps 0; effect version 28
  // is below 29, so moveX keeps 0.
  const Case cases[] = {
      {true, 200, 3, 1}, {true, 201, 3, 0}, {true, 28, 0, 1}, {false, 119, 3, 0}, {false, 27, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Bytes body;  // name, preview, one frame: cell 7, time 2, ...
    body.Text("a").I16(1).I32(1).I32(7).I32(2);
    if (!c.effect) body.I32(0);
    if (c.version >= (c.effect ? 29u : 28u)) body.I32(3).I32(4);
    if (c.version >= (c.effect ? 201u : 120u)) body.I32(0);
    int moveX = 0;
    int instant = 0;
    if (c.effect) {
      cEffectAnimPat pat;
      ASSERT_TRUE(LoadBody(pat, body.str(), c.version));
      moveX = pat.m_vFrame.At(0).m_nMoveX;
      instant = pat.m_vFrame.At(0).m_bInstantMove;
    } else {
      cCharaAnimPat pat;
      ASSERT_TRUE(LoadBody(pat, body.str(), c.version));
      moveX = pat.m_vFrame.At(0).m_nMoveX;
      instant = pat.m_vFrame.At(0).m_bInstantMove;
    }
    EXPECT_EQ(moveX, c.moveX);
    EXPECT_EQ(instant, c.instant);
  }
}

TEST_F(AnimPlayerTest, FrameMovementWithoutDisplayTimeIsInstant) {
  struct Case {
    int distance, time, instant, speed, instantResult;
  };
  // Speed is distance over time truncated toward zero (10 / 3 = 3, -10 / 3 = -3); a time of 0 or
  // below, or the instant flag, gives the whole distance at once and reports the frame as instant.
  const Case cases[] = {
      {10, 3, 0, 3, 0}, {-10, 3, 0, -3, 0}, {10, 0, 0, 10, 1}, {10, -2, 0, 10, 1}, {10, 5, 1, 10, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameMoveSpeed(c.distance, c.time, c.instant), c.speed) << c.distance << " " << c.time;
    EXPECT_EQ(FrameMovesInstantly(c.time, c.instant), c.instantResult);
  }
}

}  // namespace
