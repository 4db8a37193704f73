// The database sheet's 適用 on a real display, as a person meets it: the
// editor runs with the SDL back end under a private Xvfb server (with and
// without a window manager) in a fresh copy of the bundled game; the sheet
// is opened by Alt+P then D, the class list's second row is clicked (適用
// lights), one more thing is done on a page, 適用 writes the tables (it goes
// dark), and a termination signal then ends the editor: nothing is left to
// apply, so nothing keeps it.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "datamodel/chara_class.h"
#include "datamodel/containers.h"
#include "platform/gdi/png_writer.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_screen.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

using desktop::DesktopFixture;
using desktop::kPatienceMs;
using desktop::Rgb;
using desktop::Until;
using testsupport::NowMs;

size_t CountOther(const Image& image, const RECT& r, uint32_t background) {
  size_t n = 0;
  for (int y = std::max<int>(r.top, 0); y < r.bottom && y < image.height; ++y)
    for (int x = std::max<int>(r.left, 0); x < r.right && x < image.width; ++x)
      n += image.At(x, y) != background;
  return n;
}

bool SameIn(const Image& a, const Image& b, const RECT& r) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = std::max<int>(r.top, 0); y < r.bottom && y < a.height; ++y)
    for (int x = std::max<int>(r.left, 0); x < r.right && x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// What is done on the sheet after the class row's click, before 適用.
enum class Act {
  NOTHING,        // the row's selection only
  TYPE_NAME,      // a letter typed into the class name
  TICK_FLY,       // 飛行 ticked
  PICK_ATTACK,    // the next row of 通常攻撃's list chosen
  SYSTEM1_NAME,   // システム1: a letter typed into ゲーム名
  PARTY_VAR_ROW,  // パーティー変数: its list's second row clicked
};

// The table of cases: what is done, then 適用 clicked or Alt+A.
struct Case {
  const char* name;  // the test's name
  Act act;
  bool altA;
};
const Case kCases[] = {
    {"RowOnly", Act::NOTHING, false},
    {"RowOnlyAltA", Act::NOTHING, true},
    {"ClassNameAltA", Act::TYPE_NAME, true},
    {"FlyTicked", Act::TICK_FLY, false},
    {"AttackList", Act::PICK_ATTACK, false},
    {"System1Name", Act::SYSTEM1_NAME, false},
    {"PartyVarRowAltA", Act::PARTY_VAR_ROW, true},
};

// Parameters: a window manager runs; the row of kCases.
class DatabaseApplyScreens : public DesktopFixture,
                             public ::testing::WithParamInterface<std::tuple<bool, int>> {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    const bool openbox = std::get<0>(GetParam());
    if (const std::string missing = MissingTools(openbox); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    ASSERT_TRUE(StartXvfb()) << "Xvfb did not start";
    if (openbox) StartManager();
    AdjustWindowRectEx(&insets_, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, FALSE,
                       WS_EX_DLGMODALFRAME);
  }
  void Stop() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      xvfb::WaitFor(child_, 10000);
      Forget(child_);
    }
    child_ = -1;
  }

  // The editor started on a copy of the bundled data (as first shipped:
  // no save has renumbered its tables yet); its stage editor once its
  // menu bar's item names are drawn.
  std::optional<Shown> StartEditor() {
    fs::copy("default", "data", fs::copy_options::recursive);
    child_ = Start(CV_EDITOR_PROGRAM);
    if (child_ <= 0) return std::nullopt;
    return WaitForEditor();
  }
  // A window not shown before, at least minWidth x minHeight (drawn or
  // not; the last one of them).
  std::optional<Shown> WaitForNewWindow(const std::set<unsigned long>& before, int minWidth, int minHeight) {
    std::optional<Shown> found;
    Until([&] {
      for (const Shown& w : screen_->Windows())
        if (!before.count(w.id) && w.width >= minWidth && w.height >= minHeight) found = w;
      return found.has_value();
    });
    return found;
  }

  // The sheet's parts in its window: its client area, the top of the
  // page (below the tabs' rows) and its 適用 button.
  int ClientLeft() const { return -insets_.left; }
  int ClientTop() const { return -insets_.top; }
  int ClientRight() const { return sheet_.width - insets_.right; }
  int ClientBottom() const { return sheet_.height - insets_.bottom; }
  RECT ApplyButton() const {
    return RECT{ClientRight() - 7 - 75, ClientBottom() - 7 - 23, ClientRight() - 7, ClientBottom() - 7};
  }
  // The lowest light line across the tab control: the page panel's top
  // edge (each row of tabs has one of its own above it); -1 when none.
  int PanelTop(const Image& i) const {
    const uint32_t light = Rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    const int left = ClientLeft() + 7, right = ClientRight() - 7;
    int found = -1;
    for (int y = ClientTop() + 7; y < ClientTop() + 7 + 2 + 8 * kTabHeight && y < i.height; ++y) {
      int lit = 0;
      for (int x = left; x < right && x < i.width; ++x) lit += i.At(x, y) == light;
      if (lit > (right - left) * 3 / 4) found = y;
    }
    return found;
  }
  // A page control's rectangle in the sheet's window, from its place in
  // the page's template (dialog units).
  RECT PageRect(int x, int y, int width, int height) const {
    const int left = ClientLeft() + 7 + 4, top = pageTop_;
    return RECT{left + x * kDialogBaseUnitX / 4, top + y * kDialogBaseUnitY / 8,
                left + (x + width) * kDialogBaseUnitX / 4, top + (y + height) * kDialogBaseUnitY / 8};
  }
  static POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // True while 適用's text is drawn in the buttons' text colour (lit), not
  // greyed.
  bool ApplyLit(const Image& i) const {
    const uint32_t text = Rgb(GetSysColor(COLOR_BTNTEXT));
    const RECT b = ApplyButton();
    for (int y = b.top + 3; y < b.bottom - 3 && y < i.height; ++y)
      for (int x = b.left + 3; x < b.right - 3 && x < i.width; ++x)
        if (i.At(x, y) == text) return true;
    return false;
  }
  bool WaitForApply(bool lit) {
    return Until([&] { return ApplyLit(screen_->Grab(sheet_)) == lit; });
  }

  // Opens the sheet (Alt+P, D) and waits for its first page drawn; the
  // error names the step that failed ("" when it showed).
  std::string OpenSheet(const Shown& editor) {
    const std::set<unsigned long> before = ShownIds();
    if (!screen_->Type(editor, {"key", "alt+p"})) return "xdotool failed";  // プロジェクト(&P)
    if (!WaitForNewWindow(before, 20, 20)) return "Alt+P opened no menu";
    if (!screen_->Type(editor, {"key", "d"})) return "xdotool failed";  // データベース(&D)
    std::optional<Shown> sheet = WaitForNewWindow(before, 300, 300);
    if (!sheet) return "no database sheet";
    sheet_ = *sheet;
    const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
    // Drawn: the tabs' rows above the page, the class list's rows in it.
    if (!Until([&] {
          const Image i = screen_->Grab(sheet_);
          const int panel = PanelTop(i);
          if (panel < 0) return false;
          pageTop_ = panel + 2;
          return CountOther(i, PageRect(4, 20, 120, 30), face) > 200;
        }))
      return "the sheet's first page is not drawn";
    return "";
  }
  // Clicks a point of the sheet and waits until the screen changes inside
  // the rectangle the click changes.
  bool ClickAndSee(POINT click, const RECT& changes) {
    const Image before = screen_->Grab(sheet_);
    if (!screen_->PointerClick(sheet_, click.x, click.y)) return false;
    return Until([&] { return !SameIn(screen_->Grab(sheet_), before, changes); });
  }
  // Types xdotool key words into the sheet and waits until the screen
  // changes inside the rectangle they change.
  bool TypeAndSee(const std::vector<std::string>& commands, const RECT& changes) {
    const Image before = screen_->Grab(sheet_);
    if (!screen_->Type(sheet_, commands)) return false;
    if (Until([&] { return !SameIn(screen_->Grab(sheet_), before, changes); })) return true;
    EXPECT_TRUE(WritePicture(before, "typed_before.png"));
    EXPECT_TRUE(WritePicture(screen_->Grab(sheet_), "typed_after.png"));
    return false;
  }
  // Clicks a tab of the sheet: where it lies comes from a tab control laid
  // out here as the sheet's is (its width, the pages' captions); the page's
  // area changes.
  bool ClickTab(int tab) {
    static const char* const kCaptions[] = {
        "　　クラス　　", "　味方キャラ　", "　敵キャラ　", "　　スキル　　",   "相性タイプ",
        "　　地形　　",   "パーティー変数", "キャラアニメ", "エフェクトアニメ", "ピクチャー",
        "　バック　",     "　効果音　",     "　BGM　",      "　ヘルプ　",       "ワールドチップ",
        "システム1",      "システム2",      "システム3",    "システム4",        "システム5",
        "システム6",      "システム7",      "システム8",    "システム9",        "システム10"};
    InitCommonControls();
    HWND tabs =
        CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP | TCS_MULTILINE, 0, 0,
                        ClientRight() - ClientLeft() - 2 * 7, 100, nullptr, nullptr, nullptr, nullptr);
    if (!tabs) return false;
    for (int i = 0; i < static_cast<int>(std::size(kCaptions)); ++i) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(kCaptions[i]);
      SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    RECT r{0, 0, 0, 0}, page{0, 0, ClientRight() - ClientLeft() - 2 * 7, 100};
    SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    DestroyWindow(tabs);
    // The layout matches the sheet's: its page begins where the screen shows it.
    EXPECT_EQ(ClientTop() + 7 + page.top, pageTop_) << "the tabs are laid out otherwise";
    const POINT click{ClientLeft() + 7 + (r.left + r.right) / 2, ClientTop() + 7 + (r.top + r.bottom) / 2};
    return ClickAndSee(click, PageRect(4, 20, 120, 60));
  }
  // Where the sheet shows now and whether it has the keys, as a failed
  // click's message tells it.
  std::string SheetNow() {
    std::string now = " (the sheet was at " + std::to_string(sheet_.x) + "," + std::to_string(sheet_.y);
    bool shown = false;
    for (const Shown& w : screen_->Windows())
      if (w.id == sheet_.id) {
        now += ", is at " + std::to_string(w.x) + "," + std::to_string(w.y);
        shown = true;
      }
    if (!shown) now += ", shows no more";
    return now + (screen_->HasFocus(sheet_) ? ", has the keys)" : ", has no keys)");
  }
  // A second row of a page's record list (at the template's 4, 20) clicked.
  bool ClickSecondRow() {
    const RECT list = PageRect(4, 20, 120, 360);
    const int rowHeight = 12;  // a list row of the sheet's font
    const RECT rows{list.left, list.top, list.right, list.top + 4 * rowHeight};
    return ClickAndSee(POINT{list.left + 30, list.top + 2 + rowHeight + rowHeight / 2}, rows);
  }

  // The editor's end after a termination signal: its exit status, with
  // *asked set when a window that was not shown before showed meanwhile (a
  // question); -1 when it still ran at the limit (then stopped).
  int EndBySignal(bool* asked) {
    const std::set<unsigned long> before = ShownIds();
    *asked = false;
    if (child_ <= 0 || kill(child_, SIGTERM) != 0) return -1;
    int status = 0;
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline; usleep(50 * 1000)) {
      if (waitpid(child_, &status, WNOHANG) == child_) {
        Forget(child_);
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      for (const Shown& w : screen_->Windows())
        if (!before.count(w.id) && w.width >= 60 && w.height >= 40 && !*asked) {
          *asked = true;
          EXPECT_TRUE(WritePicture(screen_->Grab(w), "question.png"));
        }
    }
    Stop();
    return -1;
  }
  bool WritePicture(const Image& image, const std::string& name) {
    return WriteRgbPng(folder_.File(name), image.width, image.height, image.pixels.data(), image.width);
  }

  pid_t child_ = -1;
  RECT insets_{0, 0, 0, 0};
  Shown sheet_;
  int pageTop_ = 0;
};

// After the class row's click and what the row does, 適用 (clicked or
// Alt+A) writes the tables: a signal then ends the editor, exit code 0,
// nothing asked.
TEST_P(DatabaseApplyScreens, AfterApplyASignalEndsTheEditor) {
  const Case& c = kCases[std::get<1>(GetParam())];
  std::optional<Shown> editor = StartEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  ASSERT_EQ(OpenSheet(*editor), "");
  ASSERT_FALSE(ApplyLit(screen_->Grab(sheet_))) << "適用 lit before any click";
  ASSERT_TRUE(ClickSecondRow()) << "the class list's second row took no click" << SheetNow();
  ASSERT_TRUE(WaitForApply(true)) << "適用 did not light";
  switch (c.act) {
    case Act::NOTHING:
      break;
    case Act::TYPE_NAME: {
      const RECT name = PageRect(176, 6, 90, 12);
      ASSERT_TRUE(screen_->PointerClick(sheet_, name.right - 4, Middle(name).y));
      ASSERT_TRUE(TypeAndSee({"type", "x"}, name)) << "the letter did not show";
      break;
    }
    case Act::TICK_FLY: {
      const RECT box = PageRect(132, 154, 40, 10);
      ASSERT_TRUE(ClickAndSee(POINT{box.left + 6, Middle(box).y}, box)) << "飛行 did not tick";
      break;
    }
    case Act::PICK_ATTACK: {
      const RECT combo = PageRect(352, 308, 180, 12);
      const std::set<unsigned long> before = ShownIds();
      ASSERT_TRUE(screen_->PointerClick(sheet_, Middle(combo).x, Middle(combo).y));
      ASSERT_TRUE(WaitForNewWindow(before, 40, 10)) << "the list did not drop down";
      ASSERT_TRUE(TypeAndSee({"key", "Down", "Return"}, combo)) << "no other row chosen";
      break;
    }
    case Act::SYSTEM1_NAME: {
      ASSERT_TRUE(ClickTab(15)) << "システム1 did not show";
      const RECT name = PageRect(60, 8, 110, 12);
      ASSERT_TRUE(screen_->PointerClick(sheet_, name.right - 4, Middle(name).y));
      ASSERT_TRUE(TypeAndSee({"type", "x"}, name)) << "the letter did not show";
      break;
    }
    case Act::PARTY_VAR_ROW:
      ASSERT_TRUE(ClickTab(6)) << "パーティー変数 did not show";
      ASSERT_TRUE(ClickSecondRow()) << "the list's second row took no click" << SheetNow();
      break;
  }
  EXPECT_TRUE(WritePicture(screen_->Grab(sheet_), "before_apply.png"));
  if (c.altA) {
    ASSERT_TRUE(screen_->Type(sheet_, {"key", "alt+a"}));
  } else {
    const POINT apply = Middle(ApplyButton());
    ASSERT_TRUE(screen_->PointerClick(sheet_, apply.x, apply.y));
  }
  ASSERT_TRUE(WaitForApply(false)) << "適用 did not go dark";
  bool asked = false;
  EXPECT_EQ(EndBySignal(&asked), 0) << "the editor did not end on the signal";
  EXPECT_FALSE(asked) << "a question showed";
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseApplyScreens,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Range(0, static_cast<int>(std::size(kCases)))),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
                           return std::string(std::get<0>(info.param) ? "Openbox_" : "None_") +
                                  kCases[std::get<1>(info.param)].name;
                         });

// The sheet's save fails (Class.dat cannot be written): its box opens,
// and a termination signal with the box open neither ends the editor nor
// drops the edit: the box answered, the cause gone and 適用 clicked again,
// the class is written; a signal then ends the editor, exit code 0.
class FailedSaveScreens : public DatabaseApplyScreens {};

TEST_P(FailedSaveScreens, ASignalWithTheBoxOpenKeepsTheEditorAndTheEdit) {
  std::optional<Shown> editor = StartEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  ASSERT_EQ(OpenSheet(*editor), "");
  const RECT name = PageRect(176, 6, 90, 12);
  ASSERT_TRUE(screen_->PointerClick(sheet_, name.right - 4, Middle(name).y));
  ASSERT_TRUE(TypeAndSee({"type", "x"}, name)) << "the letter did not show";
  ASSERT_TRUE(WaitForApply(true)) << "適用 did not light";
  fs::remove("data/database/Class.dat");
  fs::create_directories("data/database/Class.dat");
  const std::set<unsigned long> before = ShownIds();
  const POINT apply = Middle(ApplyButton());
  ASSERT_TRUE(screen_->PointerClick(sheet_, apply.x, apply.y));
  std::optional<Shown> box = WaitForNewWindow(before, 100, 50);
  ASSERT_TRUE(box) << "no box told the failed save";
  ASSERT_EQ(kill(child_, SIGTERM), 0);
  // The box answered: it goes, and the editor is still there.
  ASSERT_TRUE(screen_->Type(*box, {"key", "Return"}));
  ASSERT_TRUE(Until([&] {
    for (const Shown& w : screen_->Windows())
      if (w.id == box->id) return false;
    return true;
  })) << "the box did not go";
  const std::vector<Shown> left = screen_->Windows();
  ASSERT_TRUE(std::any_of(left.begin(), left.end(), [&](const Shown& w) { return w.id == sheet_.id; }))
      << "the sheet went with the box";
  int status = 0;
  ASSERT_EQ(waitpid(child_, &status, WNOHANG), 0) << "the editor ended on the signal";
  ASSERT_TRUE(ApplyLit(screen_->Grab(sheet_))) << "the sheet lost its edit";
  fs::remove("data/database/Class.dat");
  // Beside the first click: the pointer moves, so the move's wait ends.
  ASSERT_TRUE(screen_->PointerClick(sheet_, apply.x + 4, apply.y));
  ASSERT_TRUE(WaitForApply(false)) << "適用 did not go dark";
  // The class renamed: one more name ends in the letter typed.
  auto namesEndingInX = [](const char* path) {
    VECTOR_CLASS<cClass> classes;
    if (!LoadTableFile(classes, path)) return -1;
    int n = 0;
    for (const cClass& c : classes) n += !c.m_strName.empty() && c.m_strName.back() == 'x';
    return n;
  };
  EXPECT_EQ(namesEndingInX("data\\database\\Class.dat"), namesEndingInX("default\\database\\Class.dat") + 1);
  bool asked = false;
  EXPECT_EQ(EndBySignal(&asked), 0) << "the editor did not end on the signal";
  EXPECT_FALSE(asked) << "a question showed";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutManager, FailedSaveScreens,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(0)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
                           return std::string(std::get<0>(info.param) ? "Openbox" : "None");
                         });

}  // namespace
