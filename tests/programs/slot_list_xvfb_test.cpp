// The game on an Xvfb screen in a copy of the bundled game whose 99 save
// slots are files of just under a data file's bound (sparse: no disk
// taken): つづきから lists the slots from the start of each file, without
// reading any whole, and SIGTERM on the list ends the game. A game that
// reads every slot whole is caught reading (its read count past what the
// slots' starts and the game hold).
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/whole_file.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_screen.h"
#include "tests/support/in_child.h"
#include "tests/support/process_io.h"
#include "tests/support/sparse_file.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

constexpr int kSlots = 99;
// The game reads some tens of MiB to reach its title, and the start of
// each slot for the list: one that has read this much more is reading the
// slots whole.
constexpr long long kReadingWhole = 4ll << 30;
// What the list reads at least: the start of every slot.
constexpr long long kSlotStarts = kSlots * static_cast<long long>(whole_file::kChunkBytes);

// Pixels that differ between two grabs of one window.
int Changed(const Image& a, const Image& b) {
  int count = 0;
  for (int y = 0; y < a.height && y < b.height; ++y)
    for (int x = 0; x < a.width && x < b.width; ++x) count += a.At(x, y) != b.At(x, y);
  return count;
}

class SlotListScreen : public desktop::DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (const std::string missing = MissingTools(false); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    for (int slot = 1; slot <= kSlots; ++slot) {
      char name[40];
      std::snprintf(name, sizeof name, "user_data/SaveData%02d.dat", slot);
      ASSERT_TRUE(MakeSparseFile(name, whole_file::kDataBytes - 1));
    }
  }

  // The game's title in its window (its picture's menu letters near white).
  std::optional<Shown> WaitForTitle() {
    RECT outer{0, 0, 640, 480};
    AdjustWindowRect(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE);
    return WaitForWindow([&](const Shown& w) {
      if (w.width != outer.right - outer.left || w.height != outer.bottom - outer.top) return false;
      screen_->Focus(w);
      const Image i = screen_->Grab(w);
      int letters = 0;
      for (int y = -outer.top + 320; y < -outer.top + 448 && y < i.height; ++y)
        for (int x = -outer.left + 192; x < -outer.left + 352 && x < i.width; ++x)
          letters += (i.At(x, y) & 0xE0E0E0) == 0xE0E0E0;
      return letters > 200;
    });
  }
};

TEST_F(SlotListScreen, ContinueListsHugeSlotsFromTheirStartsAndEndsOnSigterm) {
  if (!StartXvfb()) GTEST_SKIP() << "Xvfb is not installed or did not start";
  const pid_t game = Start(CV_GAME_PROGRAM);
  ASSERT_GT(game, 0);
  std::optional<Shown> title = WaitForTitle();
  ASSERT_TRUE(title) << "no title";
  const Image before = screen_->Grab(*title);
  const long long base = BytesRead(game);
  ASSERT_GE(base, 0);
  screen_->Key(*title, XK_Down);  // つづきから
  screen_->Key(*title, XK_z);
  std::string state = "stuck";
  desktop::Until([&] {
    if (BytesRead(game) - base > kReadingWhole) {
      state = "reading whole";
      return true;
    }
    // Every slot's start was read, and the list covers much of the title.
    if (BytesRead(game) - base >= kSlotStarts && Changed(before, screen_->Grab(*title)) > 640 * 480 / 8) {
      state = "listed";
      return true;
    }
    return false;
  });
  EXPECT_EQ(state, "listed");
  kill(game, state == "reading whole" ? SIGKILL : SIGTERM);
  const bool ended = WaitForEnd(game, desktop::kPatienceMs);
  EXPECT_TRUE(ended) << "the game did not end on SIGTERM";
  if (ended) {
    int status = 0;
    waitpid(game, &status, 0);
    Forget(game);
  }
}

}  // namespace
