// An author makes a small game in the editor, in a folder holding only the
// bundled game, and test-plays it. With CV_ACCEPTANCE_KEEP naming a folder,
// the made game is copied there for the player's side of the suite.
#include "tests/acceptance/editor/author.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "editor/app/editor_app.h"
#include "editor/app/editor_state.h"
#include "platform/core/scope_folder.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

class AuthorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_FALSE(folder_.path().empty());
    ASSERT_EQ(fs::current_path(), fs::path(folder_.path()));
    CopyGame(false);
    fs::copy_file(CV_GAME_PROGRAM, "Game.exe");
    chmod("Game.exe", 0755);
  }
  void TearDown() override {
    if (g_bProjectLoaded) ExitApp();
    EditorTest::TearDown();  // its windows go first, or the class stays registered
    UnregisterClassA(kEditorClassName, nullptr);
    std::string scope;
    if (GetScopeFolder(scope, false)) fs::remove_all(scope);
  }
  // The made game (without the programs and their logs) into CV_ACCEPTANCE_KEEP.
  void Keep() const {
    const char* keep = getenv("CV_ACCEPTANCE_KEEP");
    if (!keep || !*keep) return;
    fs::create_directories(keep);
    for (const fs::directory_entry& e : fs::directory_iterator(folder_.path())) {
      const std::string name = e.path().filename().string();
      if (name == "Game.exe" || name.rfind("Report_", 0) == 0) continue;
      fs::copy(e.path(), fs::path(keep) / name,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
};

#define STEP(call)                 \
  do {                             \
    call;                          \
    if (HasFatalFailure()) return; \
  } while (0)

TEST_F(AuthorTest, MakesAGameAndTestPlaysIt) {
  STEP(author::StartEditor());
  STEP(author::MakeDatabaseEntries());
  STEP(author::MakeStageMap());
  STEP(author::PlaceEnemiesAndEvent());
  STEP(author::PlaceStageOnWorldMap());
  STEP(author::TestPlay());
  STEP(author::CloseEditor());
  Keep();
}

}  // namespace
