// Return and Escape typed into the editor's dropped lists, with real X keys
// under Xvfb, with and without a window manager: they choose or cancel and
// close the list only; the dialog around it stays open until Return is
// typed with the list closed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "datamodel/test_play.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_screen.h"

namespace {

namespace fs = std::filesystem;
using desktop::DesktopFixture;
using desktop::Until;
using xscreen::Image;
using xscreen::Shown;

// What follows a key comes well within this.
constexpr int kAnswerMs = 40000;

class DroppedListKeys : public DesktopFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not installed";
    if (!xvfb::FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    if (GetParam() && access("/usr/bin/openbox", X_OK) != 0) GTEST_SKIP() << "openbox is not installed";
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    ASSERT_TRUE(StartXvfb()) << "Xvfb did not start";
    if (GetParam()) StartManager();
  }
};

// The test-play settings' トレーニング list (dialog units (110, 132), 140 x
// 12 of a 260 x 188 dialog), dropped by a click: Up and Return choose the
// item before and close the list, the dialog stays open (the list drops
// again); Escape in the dropped list closes it, the dialog stays open;
// Return with the list closed presses OK, which saves the choice.
TEST_P(DroppedListKeys, ReturnAndEscapeInTheTrainingListCloseOnlyTheList) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM, Environment({"ASAN_OPTIONS=detect_leaks=0"})), 0);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::optional<Shown> settings = OpenTestPlaySettings(*editor);
  ASSERT_TRUE(settings) << "the test-play settings did not open";
  const unsigned long dialog = screen_->ClientOf(*settings);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  const int clientWidth = settings->width - (frame.right - frame.left);
  const int clientHeight = settings->height - (frame.bottom - frame.top);
  const int left = -frame.left + 112 * clientWidth / 260, right = -frame.left + 236 * clientWidth / 260;
  const int top = -frame.top + 134 * clientHeight / 188, bottom = -frame.top + 142 * clientHeight / 188;
  // The field's pixels: the chosen item's text.
  auto field = [&] {
    const Image i = screen_->Grab(*settings);
    std::string pixels;
    for (int y = top; y < bottom && y < i.height; ++y)
      for (int x = left; x < right && x < i.width; ++x) pixels += std::to_string(i.At(x, y)) + ",";
    return pixels;
  };
  // Each click a little to the right of the last (xdotool's move waits for
  // a pointer that has to move).
  int clicks = 0;
  auto drop = [&]() -> std::optional<Shown> {
    const std::set<unsigned long> before = ShownIds();
    if (!screen_->PointerClick(*settings, (left + right) / 2 + 4 * clicks++, (top + bottom) / 2)) return std::nullopt;
    return WaitForNewWindow(before, 40, 20);
  };
  auto closes = [&](const Shown& list) { return Until([&] { return !ShownIds().count(list.id); }, kAnswerMs); };
  const std::string first = field();

  std::optional<Shown> list = drop();
  ASSERT_TRUE(list) << "the list did not drop";
  ASSERT_TRUE(screen_->Type(*settings, {"key", "Up"}));
  ASSERT_TRUE(screen_->Type(*settings, {"key", "Return"}));
  ASSERT_TRUE(closes(*list)) << "Return did not close the list";
  EXPECT_TRUE(Until([&] { return field() != first; }, kAnswerMs)) << "the field does not show the item before";

  list = drop();
  ASSERT_TRUE(list) << "Return in the dropped list closed the dialog";
  ASSERT_TRUE(screen_->Type(*settings, {"key", "Escape"}));
  ASSERT_TRUE(closes(*list)) << "Escape did not close the list";
  list = drop();
  ASSERT_TRUE(list) << "Escape in the dropped list closed the dialog";
  ASSERT_TRUE(screen_->Type(*settings, {"key", "Escape"}));
  ASSERT_TRUE(closes(*list)) << "Escape did not close the list";

  ASSERT_TRUE(screen_->StateOf(dialog).viewable);
  ASSERT_TRUE(screen_->Type(*settings, {"key", "Return"}));
  ASSERT_TRUE(Until([&] { return !screen_->StateOf(dialog).viewable; }, kAnswerMs))
      << "Return with the list closed closed no dialog";
  // OK saved the choice: the item before the first (トレーニング starts at 2, its last).
  cTestPlay saved;
  ASSERT_TRUE(Until([&] { return saved.LoadFile("e_data\\Testplay.dat") == 1; }, kAnswerMs))
      << "OK saved no settings";
  EXPECT_EQ(saved.m_nTraining, 1);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DroppedListKeys, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

}  // namespace
