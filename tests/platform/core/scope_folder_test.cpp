#include "platform/core/scope_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Sets an environment variable (or removes it) for the life of the object.
class EnvScope {
 public:
  EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvScope() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The temporary folder's predictable name may already be taken (here: a
// folder anyone may write, as another user would leave it); the user's own
// programs still meet, in a folder of the home.
TEST(ScopeFolder, FallsBackToTheHomeWhenTheTemporaryNameIsTaken) {
  struct Case {
    const char* name;
    bool taken;
    const char* expectedBelow;
  } cases[] = {{"free", false, "tmp"}, {"taken", true, "home/.cache/cv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string root = std::filesystem::current_path().string();
    std::filesystem::create_directories(root + "/tmp");
    std::filesystem::create_directories(root + "/home");
    std::filesystem::create_directories(root + "/game");
    EnvScope runtime("XDG_RUNTIME_DIR", nullptr);
    EnvScope temp("TMPDIR", (root + "/tmp").c_str());
    EnvScope home("HOME", (root + "/home").c_str());
    std::string predictable = root + "/tmp/cv-" + std::to_string(getuid());
    if (c.taken) {
      ASSERT_EQ(mkdir(predictable.c_str(), 0777), 0);
      chmod(predictable.c_str(), 0777);
    }
    std::string dir;
    ASSERT_TRUE(GetScopeFolderFor(root + "/game", dir));
    EXPECT_TRUE(StartsWith(dir, root + "/" + c.expectedBelow + "/")) << dir;
    std::string again;
    EXPECT_TRUE(GetScopeFolderFor(root + "/game", again));
    EXPECT_EQ(again, dir);
  }
}

}  // namespace
