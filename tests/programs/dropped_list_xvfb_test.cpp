// Return, Escape, Alt+Down and Alt+Up typed into the editor's dropped lists,
// with real X keys under Xvfb, with and without a window manager: they drop,
// choose or cancel and close the list only; the dialog around it stays open
// until Return is typed with the list closed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

// The test-play settings' トレーニング list (dialog units (110, 132), 140 x
// 12 of a 260 x 188 dialog) in the editor started under X.
struct TrainingList {
  Shown settings{};
  unsigned long dialog = 0;
  int left = 0, right = 0, top = 0, bottom = 0;  // its field, in the dialog's window
};

class DroppedListKeys : public DesktopFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // Return with the list closed presses OK, which closes the settings and
  // saves the choice: the item before the first (トレーニング starts at 2,
  // its last).
  void ReturnSavesTheItemBefore(const TrainingList& t) {
    ASSERT_TRUE(screen_->Type(t.settings, {"key", "Return"}));
    ASSERT_TRUE(Until([&] { return !screen_->StateOf(t.dialog).viewable; }, kAnswerMs))
        << "Return with the list closed closed no dialog";
    cTestPlay saved;
    ASSERT_TRUE(Until([&] { return saved.LoadFile("e_data\\Testplay.dat") == 1; }, kAnswerMs))
        << "OK saved no settings";
    EXPECT_EQ(saved.m_nTraining, 1);
  }
  // Opens the settings and finds the list's field; the error names the step
  // that failed ("" when all did).
  std::string OpenTrainingList(TrainingList* list) {
    std::optional<Shown> editor = WaitForEditor();
    if (!editor) return "no stage editor window";
    std::optional<Shown> settings = OpenTestPlaySettings(*editor);
    if (!settings) return "the test-play settings did not open";
    list->settings = *settings;
    list->dialog = screen_->ClientOf(*settings);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    const int clientWidth = settings->width - (frame.right - frame.left);
    const int clientHeight = settings->height - (frame.bottom - frame.top);
    list->left = -frame.left + 112 * clientWidth / 260, list->right = -frame.left + 236 * clientWidth / 260;
    list->top = -frame.top + 134 * clientHeight / 188, list->bottom = -frame.top + 142 * clientHeight / 188;
    return "";
  }

  void SetUp() override {
    DesktopFixture::SetUp();
    if (const std::string missing = MissingTools(GetParam()); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    ASSERT_TRUE(StartXvfb()) << "Xvfb did not start";
    if (GetParam()) StartManager();
  }
};

// Dropped by a click: Up and Return choose the item before and close the
// list, the dialog stays open (the list drops again); Escape in the dropped
// list closes it, the dialog stays open; Return with the list closed
// presses OK, which saves the choice.
TEST_P(DroppedListKeys, ReturnAndEscapeInTheTrainingListCloseOnlyTheList) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM, Environment({"ASAN_OPTIONS=detect_leaks=0"})), 0);
  TrainingList t;
  ASSERT_EQ(OpenTrainingList(&t), "");
  const Shown& settings = t.settings;
  // The field's pixels: the chosen item's text.
  auto field = [&] {
    const Image i = screen_->Grab(settings);
    std::string pixels;
    for (int y = t.top; y < t.bottom && y < i.height; ++y)
      for (int x = t.left; x < t.right && x < i.width; ++x) pixels += std::to_string(i.At(x, y)) + ",";
    return pixels;
  };
  // Each click a little to the right of the last (xdotool's move waits for
  // a pointer that has to move).
  int clicks = 0;
  auto drop = [&]() -> std::optional<Shown> {
    const std::set<unsigned long> before = ShownIds();
    if (!screen_->PointerClick(settings, (t.left + t.right) / 2 + 4 * clicks++, (t.top + t.bottom) / 2))
      return std::nullopt;
    return WaitForNewWindow(before, 40, 20);
  };
  auto closes = [&](const Shown& list) { return Until([&] { return !ShownIds().count(list.id); }, kAnswerMs); };
  const std::string first = field();

  std::optional<Shown> list = drop();
  ASSERT_TRUE(list) << "the list did not drop";
  ASSERT_TRUE(screen_->Type(settings, {"key", "Up"}));
  ASSERT_TRUE(screen_->Type(settings, {"key", "Return"}));
  ASSERT_TRUE(closes(*list)) << "Return did not close the list";
  EXPECT_TRUE(Until([&] { return field() != first; }, kAnswerMs)) << "the field does not show the item before";

  list = drop();
  ASSERT_TRUE(list) << "Return in the dropped list closed the dialog";
  ASSERT_TRUE(screen_->Type(settings, {"key", "Escape"}));
  ASSERT_TRUE(closes(*list)) << "Escape did not close the list";
  list = drop();
  ASSERT_TRUE(list) << "Escape in the dropped list closed the dialog";
  ASSERT_TRUE(screen_->Type(settings, {"key", "Escape"}));
  ASSERT_TRUE(closes(*list)) << "Escape did not close the list";

  ASSERT_TRUE(screen_->StateOf(t.dialog).viewable);
  ReturnSavesTheItemBefore(t);
}

// The keys alone, as on Windows: with the focus on the list (a click drops
// it, Escape closes it), Alt+Down drops it, Up highlights the item before
// and Alt+Up closes it on that item; Alt+Up drops it again and Escape
// closes the list only; Return with the list closed presses OK, which
// saves the choice.
TEST_P(DroppedListKeys, AltDownAndAltUpDropAndCloseTheTrainingList) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM, Environment({"ASAN_OPTIONS=detect_leaks=0"})), 0);
  TrainingList t;
  ASSERT_EQ(OpenTrainingList(&t), "");
  const Shown& settings = t.settings;
  auto closes = [&](const Shown& list) { return Until([&] { return !ShownIds().count(list.id); }, kAnswerMs); };
  auto dropBy = [&](const std::vector<std::string>& keys) -> std::optional<Shown> {
    const std::set<unsigned long> before = ShownIds();
    if (!screen_->Type(settings, keys)) return std::nullopt;
    return WaitForNewWindow(before, 40, 20);
  };
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->PointerClick(settings, (t.left + t.right) / 2, (t.top + t.bottom) / 2));
  std::optional<Shown> list = WaitForNewWindow(before, 40, 20);
  ASSERT_TRUE(list) << "the list did not drop";
  ASSERT_TRUE(screen_->Type(settings, {"key", "Escape"}));
  ASSERT_TRUE(closes(*list)) << "Escape did not close the list";

  list = dropBy({"key", "alt+Down"});
  ASSERT_TRUE(list) << "Alt+Down did not drop the list";
  ASSERT_TRUE(screen_->Type(settings, {"key", "Up"}));
  ASSERT_TRUE(screen_->Type(settings, {"key", "alt+Up"}));
  ASSERT_TRUE(closes(*list)) << "Alt+Up did not close the list";
  list = dropBy({"key", "alt+Up"});
  ASSERT_TRUE(list) << "Alt+Up did not drop the list";
  ASSERT_TRUE(screen_->Type(settings, {"key", "Escape"}));
  ASSERT_TRUE(closes(*list)) << "Escape did not close the list";

  ASSERT_TRUE(screen_->StateOf(t.dialog).viewable) << "Escape closed the dialog";
  ReturnSavesTheItemBefore(t);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DroppedListKeys, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

}  // namespace
