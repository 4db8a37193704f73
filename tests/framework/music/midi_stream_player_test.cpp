#include "framework/music/midi_stream_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "reportlog/report_log.h"
#include "platform/ui/winuser.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

// Renders in small spans, letting the player's thread handle what each span
// posted (and what that handling posted in turn), until it reaches the state.
bool RenderUntil(cSmfPlay& player, int state, int maxFrames) {
  for (int done = 0; done < maxFrames; done += 480) {
    Render(480);
    for (int i = 0; i < 3 && player.State() != state; ++i) player.SyncWithThread();
    if (player.State() == state) return true;
  }
  return false;
}

TEST(SmfPlayTest, ASongShorterThanABufferPlaysEndsAndLoops) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.mid"), NoteSmf(96, 96)));  // 0.5 s
  cSmfPlay player(dir.File("a.mid").c_str());
  ASSERT_TRUE(player.IsLoaded());
  EXPECT_DOUBLE_EQ(player.Length(), 0.5);
  EXPECT_LT(Peak(Render(4800)), 1e-4);  // nothing before Restart
  player.Restart(0);
  EXPECT_EQ(player.State(), cSmfPlay::STATE_PLAYING);
  EXPECT_GT(Rms(Render(9600)), 0.005);
  EXPECT_TRUE(RenderUntil(player, cSmfPlay::STATE_STOPPED, 48000));

  player.Restart(1);
  Render(24000);  // past the end: rewound and started again
  player.SyncWithThread();
  EXPECT_EQ(player.State(), cSmfPlay::STATE_PLAYING);
  Render(2400);
  EXPECT_GT(Rms(Render(4800)), 0.005);
  player.Stop(1);
  EXPECT_EQ(player.State(), cSmfPlay::STATE_PAUSED);
  player.Stop(0);
  EXPECT_EQ(player.State(), cSmfPlay::STATE_STOPPED);
}

TEST(SmfPlayTest, PlayersAreDeletedWhilePlayingWithoutLeavingThreads) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.mid"), NoteSmf(96, 960)));
  std::vector<DWORD> threads;
  for (int i = 0; i < 20; ++i) {
    auto player = std::make_unique<cSmfPlay>(dir.File("a.mid").c_str());
    ASSERT_TRUE(player->IsLoaded());
    ASSERT_NE(player->ThreadId(), 0u);
    EXPECT_NE(player->ThreadId(), GetCurrentThreadId());
    EXPECT_TRUE(PostThreadMessageA(player->ThreadId(), WM_APP, 0, 0));
    threads.push_back(player->ThreadId());
    player->Restart(1);
    Render(480);
  }
  // Each player's thread and its queue are gone with the player.
  for (DWORD thread : threads) EXPECT_FALSE(PostThreadMessageA(thread, WM_APP, 0, 0)) << thread;
  EXPECT_LT(Peak(Render(48000 * 2)), 0.01);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A playback thread that cannot be created, or whose queue never answers
// within the bounded wait, leaves the player unloaded and says why. The wait
// runs on the virtual clock: it gives up once the limit has passed there.
TEST(SmfPlayTest, AThreadThatDoesNotStartLeavesThePlayerUnloaded) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.mid"), NoteSmf(96, 96)));
  const struct {
    cSmfPlay::ThreadFault fault;
    const char* reason;
    DWORD waited;  // virtual milliseconds spent in the constructor
  } cases[] = {
      {cSmfPlay::ThreadFault::kNotCreated, "スレッドが作れません", 0},
      {cSmfPlay::ThreadFault::kNoQueue, "スレッドが応答しません", cSmfPlay::kQueueWaitMs},
  };
  ScopedVirtualClock clock(5000);
  for (const auto& c : cases) {
    ASSERT_EQ(CreateLogFile(dir.File("report.txt").c_str()), 1);
    cSmfPlay::SetThreadFaultForTests(c.fault);
    {
      const DWORD start = timeGetTime();
      cSmfPlay player(dir.File("a.mid").c_str());
      EXPECT_EQ(TimeElapsed(start, timeGetTime()), c.waited) << c.reason;
      cSmfPlay::SetThreadFaultForTests(cSmfPlay::ThreadFault::kNone);
      EXPECT_TRUE(player.HasImage());
      EXPECT_FALSE(player.IsLoaded());
      player.Restart(1);
      EXPECT_EQ(player.State(), cSmfPlay::STATE_STOPPED);
      EXPECT_LT(Peak(Render(4800)), 1e-4);
    }  // a thread that did start is ended here
    const std::string want = "Midi " + dir.File("a.mid") + " Open " + c.reason;
    EXPECT_NE(ReadAll(dir.File("report.txt")).find(want), std::string::npos) << c.reason;
  }
}

TEST(SmfPlayTest, AMissingOrBadFileLoadsNothing) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("b.mid"), Smf(2, 96, {Track({})})));
  for (const std::string& name : {dir.File("none.mid"), dir.File("b.mid")}) {
    cSmfPlay player(name.c_str());
    EXPECT_FALSE(player.IsLoaded());
    player.Restart(1);
    EXPECT_EQ(player.State(), cSmfPlay::STATE_STOPPED);
  }
}

}  // namespace
