// A close by hand with a failed save held, on a real display (Xvfb, with and
// without a window manager): the test-play settings cannot be written, OK
// tells it; Alt+F4 on the stage editor (the window manager's close, or the
// editor's own system key without one) then asks, and キャンセル keeps the
// editor; once the file can be written, Alt+F4 writes it and the editor
// ends, exit code 0.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "datamodel/test_play.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_screen.h"
#include "tests/support/immutable_file.h"

namespace {

namespace fs = std::filesystem;
using desktop::DesktopFixture;
using desktop::Until;
using xscreen::Shown;

// The file's time of last change, in seconds (-1 when it cannot be read).
long long ChangedAt(const char* path) {
  struct stat st{};
  return stat(path, &st) == 0 ? static_cast<long long>(st.st_mtime) : -1;
}

class HeldSaveEnd : public DesktopFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (const std::string missing = MissingTools(GetParam()); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    fs::create_directories("e_data");
    ASSERT_TRUE(cTestPlay().SaveFile("e_data\\Testplay.dat"));
    ASSERT_TRUE(StartXvfb()) << "Xvfb did not start";
    if (GetParam()) StartManager();
  }
  bool Running() {
    int status = 0;
    return waitpid(child_, &status, WNOHANG) == 0;
  }
  // A window not shown before, at least 100 x 50, while the editor runs.
  std::optional<Shown> NewBox(const std::set<unsigned long>& before) {
    std::optional<Shown> found;
    Until([&] {
      for (const Shown& w : screen_->Windows())
        if (!before.count(w.id) && w.width >= 100 && w.height >= 50) found = w;
      return found.has_value() || !Running();
    });
    return found;
  }
  bool Gone(const Shown& window) {
    return Until([&] { return !ShownIds().count(window.id); });
  }

  pid_t child_ = -1;
};

TEST_P(HeldSaveEnd, AltF4AsksWhileTheSettingsCannotBeWrittenAndWritesThemOnceTheyCan) {
  child_ = Start(CV_EDITOR_PROGRAM, Environment({"ASAN_OPTIONS=detect_leaks=0"}));
  ASSERT_GT(child_, 0);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  // A day back: a save from now on shows in its time.
  const struct timeval dayBack[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
  ASSERT_EQ(utimes("e_data/Testplay.dat", dayBack), 0);
  const long long old = ChangedAt("e_data/Testplay.dat");
  {
    ImmutableFile immutable(folder_.File("e_data/Testplay.dat"));
    ASSERT_TRUE(immutable.held());
    std::optional<Shown> settings = OpenTestPlaySettings(*editor);
    ASSERT_TRUE(settings) << "the test-play settings did not open";
    std::set<unsigned long> before = ShownIds();
    ASSERT_TRUE(screen_->Type(*settings, {"key", "Return"}));
    std::optional<Shown> told = NewBox(before);
    ASSERT_TRUE(told) << "no box told the failed save";
    ASSERT_TRUE(screen_->Type(*told, {"key", "Return"}));
    ASSERT_TRUE(Gone(*told)) << "the box did not go";
    ASSERT_TRUE(Gone(*settings)) << "the settings did not close";

    before = ShownIds();
    ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+F4"}));
    std::optional<Shown> question = NewBox(before);
    ASSERT_TRUE(Running()) << "the editor ended with the settings unsaved";
    ASSERT_TRUE(question) << "the end asked nothing";
    ASSERT_TRUE(screen_->Type(*question, {"key", "Escape"}));
    ASSERT_TRUE(Gone(*question)) << "キャンセル did not close the question";
    EXPECT_TRUE(Running()) << "キャンセル ended the editor";
    EXPECT_EQ(ChangedAt("e_data/Testplay.dat"), old);
  }
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+F4"}));
  EXPECT_EQ(Finish(child_), 0) << "the editor did not end";
  EXPECT_GT(ChangedAt("e_data/Testplay.dat"), old) << "the settings were not written";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, HeldSaveEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Openbox" : "None");
                         });

}  // namespace
