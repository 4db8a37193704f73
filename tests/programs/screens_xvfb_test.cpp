// The two built programs on a real display: each runs with the SDL back end
// under a private Xvfb server in a copy of the bundled game; the test types
// and clicks into their windows through the X server (the events the SDL
// back end reads, as a person's would), reads back what the screen shows and
// keeps it as PNGs in the temporary folder.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/edit_config.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"
#include "platform/gdi/png_reader.h"
#include "platform/gdi/png_writer.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/nonclient_paint.h"
#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_screen.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

using desktop::kPatienceMs;
using desktop::Rgb;
using testsupport::NowMs;

size_t DistinctColours(const Image& image, int left, int top, int right, int bottom) {
  std::set<uint32_t> colours;
  for (int y = top; y < bottom && y < image.height; ++y) {
    for (int x = left; x < right && x < image.width; ++x) colours.insert(image.At(x, y));
  }
  return colours.size();
}

size_t CountOther(const Image& image, int left, int top, int right, int bottom, uint32_t background) {
  size_t n = 0;
  for (int y = top; y < bottom && y < image.height; ++y) {
    for (int x = left; x < right && x < image.width; ++x) n += image.At(x, y) != background;
  }
  return n;
}

bool SavePng(const Image& image, const std::string& path) {
  return WriteRgbPng(path, image.width, image.height, image.pixels.data(), image.width);
}

bool Greenish(uint32_t p) {
  const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
  return g > r + 30 && g > b + 30;
}
bool Bluish(uint32_t p) {
  const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
  return b > r + 50 && g > r + 30 && b >= g;  // water, not the purple cursor
}

// A water chip in the rows of a chip palette (below its caption and
// buttons): the rightmost of the first row that shows one, away from the
// palette's left edge, which the stage editor beside it may come to cover.
bool FindWater(const Image& i, int* waterX, int* waterY) {
  for (int y = i.height / 3; y + 8 < i.height; ++y) {
    for (int x = i.width - 9; x >= 0; --x) {
      if (Bluish(i.At(x, y)) && Bluish(i.At(x + 8, y + 8))) {
        *waterX = x + 4, *waterY = y + 4;
        return true;
      }
    }
  }
  return false;
}

// The palette's selection frame drawn around a chip point.
bool SelectionFramed(const Image& i, int x, int y) {
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -20; dx <= 20; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < i.width && py < i.height && i.At(px, py) == 0x7F00FF) return true;
    }
  return false;
}

class ProgramScreens : public desktop::DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (!xvfb::FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    ASSERT_TRUE(StartXvfb(screenSize_)) << "Xvfb did not start";
  }
  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      xvfb::WaitFor(child_, 10000);
    }
    DesktopFixture::TearDown();
  }
  // Starts a built program in the temporary folder on the server's display.
  void Start(const char* program) {
    child_ = xvfb::Spawn({program}, Environment(), -1);
    ASSERT_GT(child_, 0);
  }
  // True once the child has ended (its status kept for Finish).
  bool Ended() {
    int status = 0;
    if (child_ <= 0 || waitpid(child_, &status, WNOHANG) != child_) return false;
    ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    child_ = -1;
    return true;
  }
  // The child's exit status once it ends by itself (-1 when it had to be stopped).
  int Finish() {
    if (child_ > 0) ended_ = xvfb::WaitFor(child_, kPatienceMs);
    child_ = -1;
    return ended_;
  }

  // The stage editor window once it shows: a menu bar below its caption
  // with the item names drawn on it.
  std::optional<Shown> WaitForEditor(unsigned long other = 0) {
    return DesktopFixture::WaitForEditor([&](const Shown& w) { return w.id != other; });
  }
  // The game's 640 x 480 window once its title shows: the bundled game draws
  // its menu from the picture menu, near-white letters over the title
  // picture from (192, 320), with no box around them.
  std::optional<Shown> WaitForTitle() {
    RECT outer{0, 0, 640, 480};
    AdjustWindowRect(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE);
    gameLeft_ = -outer.left, gameTop_ = -outer.top;
    auto titleDrawn = [&](const Image& i) {
      if (i.width != outer.right - outer.left || i.height != outer.bottom - outer.top) return false;
      return CountIn(i, 192, 320, 352, 448, [](uint32_t p) { return (p & 0xE0E0E0) == 0xE0E0E0; }) > 200;
    };
    return WaitForWindow([&](const Shown& w) {
      // As a window manager does; one that runs focuses the window itself
      // (its frame, which a focus set here would take, passes on no keys).
      if (!screen_->HasWindowManager()) screen_->Focus(w);
      return titleDrawn(screen_->Grab(w));
    });
  }
  // Pixels of the game's client rectangle (x0, y0)-(x1, y1) that is() accepts.
  int CountIn(const Image& i, int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& is) const {
    int count = 0;
    for (int y = gameTop_ + y0; y < gameTop_ + y1 && y < i.height; ++y)
      for (int x = gameLeft_ + x0; x < gameLeft_ + x1 && x < i.width; ++x) count += is(i.At(x, y));
    return count;
  }
  // Polls the screen over a window until the pixel at (x, y) satisfies is().
  bool WaitForPixel(const Shown& w, int x, int y, const std::function<bool(uint32_t)>& is) {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      if (is(screen_->Grab(w).At(x, y))) return true;
      usleep(100 * 1000);
    }
    return false;
  }

  // Waits until the window is no longer shown.
  bool WaitForGone(const Shown& gone) {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      if (!ShownIds().count(gone.id)) return true;
      usleep(100 * 1000);
    }
    return false;
  }

  // From the stage editor: the file menu opened and its first item chosen
  // with the pointer (a new stage); waits for the editor showing grass at
  // the given points of the map and for the chip palette with a water chip
  // (its point kept in palette/waterX/waterY). The error names the step
  // that failed ("" when all showed).
  std::string NewStage(const std::vector<std::pair<int, int>>& grass) {
    std::optional<Shown> first = WaitForEditor();
    if (!first) {
      std::string seen = "no stage editor window; shown:";
      for (const Shown& w : screen_->Windows()) {
        seen += " " + std::to_string(w.width) + "x" + std::to_string(w.height) + "+" + std::to_string(w.x) +
                "+" + std::to_string(w.y);
      }
      return seen;
    }
    // A window manager may show windows the program keeps off the screen:
    // the menu is a window that was not there before the click.
    const std::set<unsigned long> before = ShownIds();
    if (!screen_->PointerClick(*first, side_ + 30, (menuTop_ + menuBottom_) / 2))  // "ファイル(F)"
      return "xdotool failed";
    std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
    if (!menu) return "the file menu did not open";
    EXPECT_TRUE(SavePng(screen_->Grab(*menu), folder_.File("editor_menu.png")));
    if (!screen_->PointerClick(*menu, 40, 11)) return "xdotool failed";  // "ステージの新規作成"
    std::optional<Shown> editor = WaitForWindow([&](const Shown& w) {
      if (w.height <= 250) return false;
      const Image i = screen_->Grab(w);
      return std::all_of(grass.begin(), grass.end(), [&](const std::pair<int, int>& p) {
        return p.first < i.width && p.second < i.height && Greenish(i.At(p.first, p.second));
      });
    });
    if (!editor) return "no grass drawn on the map";
    // The chip palette: a small tool window (the stage editor is far
    // larger) with a water chip in its rows, below its caption and buttons;
    // only its own pixels count, not a window lying over it.
    palette_ = WaitForWindow([&](const Shown& w) {
      if (before.count(w.id) || w.id == editor->id || w.id == menu->id || w.height > 250) return false;
      return FindWater(GrabUncovered(w), &waterX_, &waterY_);
    });
    if (!palette_) return "no chip palette with a water chip";
    EXPECT_TRUE(SavePng(screen_->Grab(*palette_), folder_.File("editor_palette.png")));
    // The stage editor as it is now (the one the program showed first may
    // have made way for another): the topmost large window.
    for (const Shown& w : screen_->Windows())
      if (w.height > 250) editor_ = w;
    return "";
  }
  // Clicks the palette's water chip and waits for its selection frame
  // drawn there (the palette took the click).
  bool PickWater() {
    if (!screen_->PointerClick(*palette_, waterX_, waterY_)) return false;
    return WaitForWindow([&](const Shown& w) {
             return w.id == palette_->id && SelectionFramed(GrabUncovered(w), waterX_, waterY_);
           })
        .has_value();
  }

  // The stage editor's map, scrolled to its top-left corner: where a
  // cell's middle lies in the editor's window.
  int MapTop() const { return menuBottom_ + 40; }
  int CellX(int column) const { return side_ + column * 32 + 16; }
  int CellY(int row) const { return MapTop() + row * 32 + 16; }
  // Moves the pointer, no button held, to a cell's middle.
  bool MovePointer(int column, int row) {
    return screen_->Pointer({"mousemove", "--sync", std::to_string(editor_->x + CellX(column)),
                             std::to_string(editor_->y + CellY(row))});
  }
  // A hand's right click on the map: pressed on a cell and, once the map's
  // cursor has followed the pointer to the next cell with the button held
  // (the editor has read the press), let go at (x, y) of the editor's
  // window, whose cursor box then moves with it.
  bool RightPressAndRelease(int column, int row, int x, int y) {
    auto at = [&](int px, int py) {
      return std::vector<std::string>{std::to_string(editor_->x + px), std::to_string(editor_->y + py)};
    };
    std::vector<std::string> press = {"mousemove", "--sync"};
    for (const std::string& word : at(CellX(column), CellY(row))) press.push_back(word);
    press.insert(press.end(), {"mousedown", "3", "mousemove", "--sync"});
    for (const std::string& word : at(CellX(column + 1), CellY(row))) press.push_back(word);
    if (!screen_->Pointer(press)) return false;
    if (!WaitForWindow([&](const Shown& w) {
          return w.id == editor_->id && CursorBoxOn(screen_->Grab(w), column + 1, row);
        })) {
      ADD_FAILURE() << "the map's cursor did not follow the pointer with the right button held";
      return false;
    }
    std::vector<std::string> release = {"mousemove", "--sync"};
    for (const std::string& word : at(x, y)) release.push_back(word);
    release.insert(release.end(), {"mouseup", "3"});
    return screen_->Pointer(release);
  }
  // The map's cursor box (the tool's or the picking one's colour) drawn
  // along a cell's left and right edges.
  bool CursorBoxOn(const Image& i, int column, int row) const {
    auto boxEdge = [&](int x) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (x + dx < 0 || x + dx >= i.width || CellY(row) >= i.height) continue;
        const uint32_t p = i.At(x + dx, CellY(row));
        if (p == 0x8000FF || p == 0xFF0080) return true;
      }
      return false;
    };
    return boxEdge(CellX(column) - 16) && boxEdge(CellX(column) + 16);
  }

  // The cells of an L on the map: pressed on (2,2), right to (10,2), down to (10,9).
  static std::vector<std::pair<int, int>> LCells() {
    std::vector<std::pair<int, int>> cells;
    for (int column = 2; column <= 10; ++column) cells.emplace_back(column, 2);
    for (int row = 3; row <= 9; ++row) cells.emplace_back(10, row);
    return cells;
  }
  // Draws along cells with the left button held, a step at a time as a
  // hand does: pressed on the first, each next step once the window shows
  // the cell before painted with water (the program has seen that move).
  // The button stays held. The error names the cell that did not show
  // painted ("" when all did).
  std::string StrokeAtAHandsPace(const Shown& w, const std::vector<std::pair<int, int>>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
      const auto [column, row] = cells[i];
      std::vector<std::string> step{"mousemove", "--sync", std::to_string(w.x + CellX(column)),
                                    std::to_string(w.y + CellY(row))};
      if (i == 0) step.insert(step.end(), {"mousedown", "1"});
      if (!screen_->Pointer(step)) return "xdotool failed";
      if (!WaitForPixel(w, CellX(column), CellY(row), Bluish))
        return "cell " + std::to_string(column) + "," + std::to_string(row) + " not painted";
    }
    return "";
  }
  // The map's columns [x0, x1) and rows [y0, y1) as a picture: a line of
  // '#' (water) and '.' (anything else) per row, as the screen shows them
  // over a window, or as cells given as painted.
  std::string WaterCells(const Image& i, int x0, int y0, int x1, int y1) const {
    std::string picture;
    for (int row = y0; row < y1; ++row) {
      for (int column = x0; column < x1; ++column) {
        const bool in = CellX(column) < i.width && CellY(row) < i.height;
        picture += in && Bluish(i.At(CellX(column), CellY(row))) ? '#' : '.';
      }
      picture += '\n';
    }
    return picture;
  }
  static std::string CellPicture(const std::vector<std::pair<int, int>>& painted, int x0, int y0, int x1,
                                 int y1) {
    std::string picture;
    for (int row = y0; row < y1; ++row) {
      for (int column = x0; column < x1; ++column)
        picture += std::count(painted.begin(), painted.end(), std::pair{column, row}) ? '#' : '.';
      picture += '\n';
    }
    return picture;
  }
  // Waits until the screen over the window shows the map's cells as
  // wanted (a picture as WaterCells makes); the last one seen.
  std::string WaitForCells(const Shown& w, const std::string& wanted, int x0, int y0, int x1, int y1) {
    std::string seen;
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline; usleep(100 * 1000)) {
      seen = WaterCells(GrabUncovered(w), x0, y0, x1, y1);
      if (seen == wanted) break;
    }
    return seen;
  }
  // A window's status line (the band along its bottom) once two looks in
  // a row show it the same.
  Image SettledStatus(const Shown& w) {
    auto band = [&] {
      Image i = GrabUncovered(w), out;
      out.width = i.width / 2 - side_;
      out.height = 16;
      for (int y = i.height - side_ - 19; y < i.height - side_ - 3; ++y)
        for (int x = side_; x < i.width / 2; ++x) out.pixels.push_back(y >= 0 ? i.At(x, y) : 0);
      return out;
    };
    Image last = band();
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      usleep(100 * 1000);
      Image now = band();
      if (now.pixels == last.pixels) break;
      last = std::move(now);
    }
    return last;
  }

  // What the screen shows over a window where no window above it lies:
  // the parts the windows stacked above it cover are black.
  Image GrabUncovered(const Shown& w) {
    Image image = screen_->Grab(w);
    const std::vector<Shown> shown = screen_->Windows();  // bottom first
    auto it = std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.id == w.id; });
    if (it == shown.end()) return Image{};
    for (++it; it != shown.end(); ++it) {
      for (int y = std::max(it->y - w.y, 0); y < std::min(it->y + it->height - w.y, image.height); ++y)
        for (int x = std::max(it->x - w.x, 0); x < std::min(it->x + it->width - w.x, image.width); ++x)
          image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + x] = 0;
    }
    return image;
  }

  std::string screenSize_ = "1024x768";
  std::optional<Shown> editor_, palette_;
  int waterX_ = -1, waterY_ = -1;
  int gameLeft_ = 0, gameTop_ = 0;
  pid_t child_ = -1;
  int ended_ = -1;

  // Sends the started program a signal; false (and nothing sent) once it
  // has ended, when its number is -1 (kill(-1) reaches every process).
  bool Signal(int sig) { return child_ > 0 && kill(child_, sig) == 0; }
};

// First start: the copy question ("default" to "data") is answered Yes with
// Enter, then the stage editor window shows with its caption and a menu bar
// whose item names are drawn.
TEST_F(ProgramScreens, EditorCopiesTheDefaultDataAndShowsTheStageEditor) {
  ASSERT_FALSE(fs::exists("data"));
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> question = WaitForWindow([&](const Shown& w) {
    Image i = screen_->Grab(w);
    return DistinctColours(i, 0, 0, i.width, i.height) > 2;
  });
  ASSERT_TRUE(question) << "no window showed";
  EXPECT_TRUE(SavePng(screen_->Grab(*question), folder_.File("editor_question.png")));
  screen_->Key(*question, XK_Return);

  std::optional<Shown> editor = WaitForEditor(question->id);
  ASSERT_TRUE(editor) << "no window with a drawn menu bar";
  Image shot = screen_->Grab(*editor);
  EXPECT_TRUE(SavePng(shot, folder_.File("editor.png")));
  EXPECT_TRUE(fs::exists(folder_.File("editor.png")));
  // The caption carries its text (several colours, not one fill).
  EXPECT_GT(DistinctColours(shot, side_, side_, shot.width - side_, menuTop_), 2u);
  EXPECT_TRUE(fs::is_directory("data"));
}

// An author's first minutes through real input events: the file menu
// clicked open and its first item chosen (a new stage: the map and the chip
// palette show), a water chip picked on the palette and painted on the map
// with a click, then Ctrl+Z typed, which takes the cell back to grass.
TEST_F(ProgramScreens, EditorPaintsACellWithTheMouseAndCtrlZTakesItBack) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  const int cellX = side_ + 5 * 32 + 16, cellY = menuBottom_ + 40 + 4 * 32 + 16;
  ASSERT_EQ(NewStage({{cellX, cellY}}), "");
  ASSERT_TRUE(PickWater()) << "the palette did not select the water chip";
  ASSERT_TRUE(screen_->PointerClick(*editor_, cellX, cellY));
  ASSERT_TRUE(WaitForPixel(*editor_, cellX, cellY, Bluish)) << "the click did not paint water";
  EXPECT_TRUE(SavePng(screen_->Grab(*editor_), folder_.File("editor_painted.png")));
  screen_->Chord(*editor_, {XK_Control_L, XK_z});
  EXPECT_TRUE(WaitForPixel(*editor_, cellX, cellY, Greenish)) << "Ctrl+Z did not take the water back";
}

// Alt and a letter open the stage editor's menu-bar item whose text marks
// that letter: Alt+P the project menu (the fourth item), whose drop-down
// shows below the menu bar, well right of where the file menu's does;
// Escape closes it. Opened with Alt still held (a hand lets go of it after
// the letter), the menu stays open for the keys that follow: Enter chooses
// its first item, the database, lit when the menu opened.
TEST_F(ProgramScreens, EditorAltAndAMarkedLetterOpenThatMenuAndEscapeClosesIt) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"})) << "xdotool failed";
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(menu) << "Alt+P opened no menu";
  EXPECT_TRUE(SavePng(screen_->Grab(*menu), folder_.File("editor_alt_menu.png")));
  EXPECT_GT(menu->x, editor->x + side_ + 150);
  EXPECT_NEAR(menu->y, editor->y + menuBottom_, 4);
  ASSERT_TRUE(screen_->Type(*editor, {"key", "Escape"}));
  ASSERT_TRUE(WaitForGone(*menu)) << "Escape left the menu open";

  before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"keydown", "alt", "key", "p"}));
  menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(screen_->Type(*editor, {"keyup", "alt"}));
  ASSERT_TRUE(menu) << "Alt+P with Alt held opened no menu";
  ASSERT_TRUE(screen_->Type(*editor, {"key", "Return"}));
  EXPECT_TRUE(WaitForNewWindow(before, 300, 300)) << "the menu did not stay open for Enter";
}

// On a screen wider than the window system's own desktop, the chip
// palette opens right of the stage editor (its close box stays clear), or
// inside the screen's right edge when it does not fit there.
class ProgramScreensWide : public ProgramScreens {
 protected:
  ProgramScreensWide() { screenSize_ = "1280x800"; }
};

TEST_F(ProgramScreensWide, ChipPaletteOpensRightOfTheStageEditor) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  ASSERT_EQ(NewStage({{side_ + 16, menuBottom_ + 40 + 16}}), "");
  EXPECT_TRUE(palette_->x >= editor_->x + editor_->width || palette_->x + palette_->width == 1280)
      << "palette at " << palette_->x << ", the stage editor's right edge at " << editor_->x + editor_->width;
  EXPECT_LE(palette_->x + palette_->width, 1280);
}

// The game's 640 x 480 window shows the title picture with the title menu
// drawn through the drawing engine; Escape (and Yes when the quit question
// comes) ends it with exit code 0.
TEST_F(ProgramScreens, GameShowsItsTitleAndEndsOnEscape) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> game = WaitForTitle();
  ASSERT_TRUE(game) << "no 640 x 480 window with the title menu drawn";
  Image shot = screen_->Grab(*game);
  EXPECT_TRUE(SavePng(shot, folder_.File("game.png")));
  EXPECT_TRUE(fs::exists(folder_.File("game.png")));
  // The title picture lies under the menu: the evening sky above, the
  // ground below, and the ground shows right of the menu's letters.
  EXPECT_NE(shot.At(gameLeft_ + 20, gameTop_ + 20), shot.At(gameLeft_ + 620, gameTop_ + 460));
  EXPECT_NE(shot.At(gameLeft_ + 620, gameTop_ + 460), Rgb(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(shot.At(gameLeft_ + 430, gameTop_ + 440), shot.At(gameLeft_ + 620, gameTop_ + 460));
  // No gap between the sky and the left mountain: nothing black there.
  EXPECT_EQ(CountIn(shot, 0, 290, 80, 335, [](uint32_t p) { return (p & 0xFFFFFF) == 0; }), 0);

  screen_->Key(*game, XK_Escape);
  // A quit question, should one come, is answered Yes.
  for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline && !Ended();) {
    std::optional<Shown> question;
    for (const Shown& w : screen_->Windows()) {
      if (w.id != game->id) question = w;
    }
    if (question) {
      screen_->Key(*question, XK_Return);
      break;
    }
    usleep(100 * 1000);
  }
  EXPECT_EQ(Finish(), 0);
  // Every picture the game looks for at its start was there.
  std::ifstream report(folder_.File("Report_Game.txt"), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.find("LoadImage Err"), std::string::npos) << log;
}

}  // namespace

bool WindowNavy(uint32_t p) {
  const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
  return b >= 100 && r < 70 && b > r + 50 && b > g + 40;
}

// A player's first minutes through real key events: Z on the title starts a
// new game (Z again takes its opening message away should it wait), and the
// preparation's command window shows: the window picture's navy with the
// commands' letters on it, where the title showed its picture.
TEST_F(ProgramScreens, GameStartsANewGameFromTheKeys) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> game = WaitForTitle();
  ASSERT_TRUE(game) << "no title";
  auto commandsShown = [&](const Image& i) {
    return CountIn(i, 90, 200, 180, 380, WindowNavy) > 8000 &&
           CountIn(i, 90, 200, 180, 380, [](uint32_t p) { return (p & 0xE0E0E0) == 0xE0E0E0; }) > 100;
  };
  EXPECT_FALSE(commandsShown(screen_->Grab(*game)));
  bool shown = false;
  for (int presses = 0; presses < 4 && !shown; ++presses) {
    screen_->Key(*game, XK_z);
    for (const long deadline = NowMs() + kPatienceMs / 4; NowMs() < deadline && !shown;) {
      shown = commandsShown(screen_->Grab(*game));
      if (!shown) usleep(100 * 1000);
    }
  }
  EXPECT_TRUE(SavePng(screen_->Grab(*game), folder_.File("game_preparation.png")));
  EXPECT_TRUE(shown) << "no preparation menu after Z on the title";
}

namespace {

// The opaque pixels of a piece of the game's own accessory sheet (its
// cursors), found on a screen where the game drew it.
class SheetPiece {
 public:
  SheetPiece(const PngImage& sheet, int sx, int sy, int w, int h) : w_(w), h_(h) {
    const int bytes = sheet.bitsPerPixel / 8;
    if ((bytes != 3 && bytes != 4) || sx + w > sheet.width || sy + h > sheet.height) return;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = &sheet.pixels[(static_cast<size_t>(sy + y) * sheet.width + sx + x) * bytes];
        const uint32_t rgb = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        // Black is the key colour of a sheet without alpha.
        if (bytes == 4 ? p[3] == 255 : rgb != 0) opaque_.push_back({x, y, rgb});
      }
    }
  }
  size_t Opaque() const { return opaque_.size(); }
  // Drawn with its top-left corner at (x, y) of the image.
  bool At(const Image& i, int x, int y) const {
    if (opaque_.empty() || x < 0 || y < 0 || x + w_ > i.width || y + h_ > i.height) return false;
    for (const Dot& d : opaque_) {
      const uint32_t p = i.At(x + d.x, y + d.y);
      for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(p >> shift & 0xFF) - static_cast<int>(d.rgb >> shift & 0xFF)) > 8)
          return false;
      }
    }
    return true;
  }
  // The first x in [x0, x1) where it is drawn at row y; -1 when nowhere.
  int FindInRow(const Image& i, int x0, int x1, int y) const {
    for (int x = x0; x < x1; ++x) {
      if (At(i, x, y)) return x;
    }
    return -1;
  }

 private:
  struct Dot {
    int x, y;
    uint32_t rgb;
  };
  int w_, h_;
  std::vector<Dot> opaque_;
};

PngImage ReadSheet(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PngImage sheet;
  if (DecodePng(bytes.data(), bytes.size(), sheet) != PngResult::kOk) sheet = PngImage();
  return sheet;
}

// The copied game starts its party on the world map's first stage point
// that is open from the start, which does not let the party pass: its menu
// opens as soon as the world map takes keys. Gives false when there is none.
bool StartOnFirstStagePoint() {
  cWorldMap map;
  if (!map.LoadFile("data\\database\\WorldMap.dat")) return false;
  cWorldEvent* chosen = nullptr;
  cWorldEventPage* page = nullptr;
  for (cWorldEvent& event : map.m_vEvent) {
    if (event.m_vPage.empty()) continue;
    cWorldEventPage& first = event.m_vPage[0];
    if (first.m_nType != 0 || first.m_nNeedStage >= 1 || first.m_nGVal != 0 || first.m_strStageFile.empty())
      continue;
    if (!page || first.m_nStageNo < page->m_nStageNo) chosen = &event, page = &first;
  }
  if (!page) return false;
  page->m_bPassThrough = 0;
  map.m_nStartX = chosen->m_nX;
  map.m_nStartY = chosen->m_nY;
  return map.SaveFile("data\\database\\WorldMap.dat") != 0;
}

}  // namespace

// The stage preparation's placement through real key events: from the
// title a new game, the world map's first stage point, the stage, its
// preparation menu and 配置. While an ally is picked, the cursor frame of
// the accessory sheet sits on the roster cell picked (it follows a press
// right), and no frame is drawn around the screen's top-left cell.
TEST_F(ProgramScreens, PlacementCursorSitsOnThePickedRosterCell) {
  fs::copy("default", "data", fs::copy_options::recursive);
  ASSERT_TRUE(StartOnFirstStagePoint()) << "no stage point open from the start";
  const PngImage sheet = ReadSheet("image/Accessory.png");
  const SheetPiece listCursor(sheet, 64, 0, 16, 16), gridCursor(sheet, 0, 32, 32, 32);
  ASSERT_GT(listCursor.Opaque(), 20u);
  ASSERT_GT(gridCursor.Opaque(), 20u);
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> game = WaitForTitle();
  ASSERT_TRUE(game) << "no title";
  const int gx = gameLeft_, gy = gameTop_;
  auto shot = [&] { return screen_->Grab(*game); };
  // More pixels than blinking map events change between two looks: a
  // window came or went.
  constexpr size_t kRedrawn = 8000;
  auto differing = [](const Image& a, const Image& b) {
    if (a.pixels.size() != b.pixels.size()) return a.pixels.size() + b.pixels.size();
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
  };
  // The window once two looks a moment apart show no more than blinking.
  auto settled = [&] {
    Image last = shot();
    for (const long deadline = NowMs() + kPatienceMs / 4; NowMs() < deadline;) {
      usleep(100 * 1000);
      Image now = shot();
      if (differing(now, last) < kRedrawn) return now;
      last = std::move(now);
    }
    return last;
  };
  // Presses key until shown() holds: each press once the screen has
  // settled, the next one as soon as that press changed the screen (a
  // message taken away for another), or after a long wait when it changed
  // nothing (a press the game was too busy to take).
  auto pressUntil = [&](unsigned long key, const std::function<bool(const Image&)>& shown, int presses = 4) {
    for (int press = 0; press < presses; ++press) {
      const Image before = settled();
      if (shown(before)) return true;
      screen_->Key(*game, key);
      for (const long deadline = NowMs() + kPatienceMs / 4; NowMs() < deadline;) {
        const Image now = shot();
        if (shown(now) || differing(now, before) >= kRedrawn) break;
        usleep(100 * 1000);
      }
    }
    return shown(settled());
  };
  auto waitFor = [&](const std::function<bool(const Image&)>& shown) {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      if (shown(shot())) return true;
      usleep(100 * 1000);
    }
    return false;
  };
  auto commandsShown = [&](const Image& i) {
    return CountIn(i, 90, 200, 180, 380, WindowNavy) > 8000 &&
           CountIn(i, 90, 200, 180, 380, [](uint32_t p) { return (p & 0xE0E0E0) == 0xE0E0E0; }) > 100;
  };
  ASSERT_TRUE(pressUntil(XK_z, commandsShown)) << "no preparation menu after Z on the title";
  // X leaves the preparation for the world map, where the point's menu
  // opens on its second row.
  ASSERT_TRUE(pressUntil(XK_x, [&](const Image& i) { return !commandsShown(i); })) << "X did not leave";
  int menuX = -1;
  ASSERT_TRUE(waitFor([&](const Image& i) {
    return (menuX = listCursor.FindInRow(i, gx, gx + 624, gy + 304)) >= 0;
  })) << "no stage point menu";
  EXPECT_TRUE(SavePng(shot(), folder_.File("game_point_menu.png")));
  ASSERT_TRUE(pressUntil(XK_Up, [&](const Image& i) { return listCursor.At(i, menuX, gy + 288); }));
  ASSERT_TRUE(pressUntil(XK_z, [&](const Image& i) { return !listCursor.At(i, menuX, gy + 288); }));
  // The stage: Z takes its opening messages away until its preparation
  // menu shows its cursor on the first row (配置).
  auto prepMenu = [&](const Image& i) { return listCursor.At(i, gx + 32, gy + 192); };
  ASSERT_TRUE(pressUntil(XK_z, prepMenu, 12)) << "no stage preparation menu";
  EXPECT_TRUE(SavePng(shot(), folder_.File("game_stage_prep.png")));
  ASSERT_TRUE(pressUntil(XK_z, [&](const Image& i) { return !prepMenu(i); })) << "配置 was not taken";

  // Picking an ally: the frame on roster cell 0, and none around the
  // screen's top-left cell (its two-pixel ring is not the near-white of a
  // drawn frame).
  const int gridX = gx + 208, gridY = gy + 192;
  ASSERT_TRUE(waitFor([&](const Image& i) { return gridCursor.At(i, gridX, gridY); }))
      << "no cursor frame on the first roster cell";
  const Image picking = shot();
  EXPECT_TRUE(SavePng(picking, folder_.File("game_placement.png")));
  int white = 0, ring = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (x >= 2 && x < 30 && y >= 2 && y < 30) continue;
      ++ring;
      white += (picking.At(gx + x, gy + y) & 0xF0F0F0) == 0xF0F0F0;
    }
  }
  EXPECT_LT(white, ring / 2) << "a frame is drawn at the top-left cell";
  // A press right takes the frame to cell 1.
  EXPECT_TRUE(pressUntil(XK_Right, [&](const Image& i) {
    return gridCursor.At(i, gridX + 32, gridY) && !gridCursor.At(i, gridX, gridY);
  })) << "the cursor frame did not move to the second roster cell";
  EXPECT_TRUE(SavePng(shot(), folder_.File("game_placement_right.png")));
}

namespace {

// The same screens with a window manager (openbox) and without one: what a
// person meets must not depend on it.
class ProgramScreensManaged : public ProgramScreens, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ProgramScreens::SetUp();
    if (IsSkipped() || HasFatalFailure() || !GetParam()) return;
    if (access("/usr/bin/openbox", X_OK) != 0) GTEST_SKIP() << "openbox is not installed";
    StartManager();
  }
  void TearDown() override {
    if (second_ > 0) {
      kill(second_, SIGKILL);
      xvfb::WaitFor(second_, 10000);
    }
    ProgramScreens::TearDown();
  }
  // Waits until the child has ended; false when it still runs.
  bool WaitForEnd() {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      if (Ended()) return true;
      usleep(100 * 1000);
    }
    return false;
  }
  // Watches the screen until the child ends: true when a window that was
  // not shown before, smaller than the game's, showed meanwhile (a
  // question). Its picture is kept.
  bool QuestionUntilEnd(const std::set<unsigned long>& before) {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline && !Ended();) {
      for (const Shown& w : screen_->Windows()) {
        if (before.count(w.id) || w.width < 60 || w.height < 40 || w.width >= 600) continue;
        EXPECT_TRUE(SavePng(screen_->Grab(w), folder_.File("unexpected_question.png")));
        return true;
      }
      usleep(50 * 1000);
    }
    return false;
  }
  // Answers a question with keys: typed to it as a keyboard types them when
  // a window manager has given it the focus, else given the focus first.
  bool Answer(const Shown& question, const std::vector<std::string>& keys) {
    if (screen_->HasWindowManager()) {
      // The window manager gives a new box the focus in its own time: keys
      // typed before it has come go to the window beneath.
      for (const long deadline = NowMs() + kPatienceMs; !screen_->HasFocus(question);) {
        if (NowMs() > deadline) {
          ADD_FAILURE() << "the question never took the input focus";
          return false;
        }
        usleep(50 * 1000);
      }
      std::vector<std::string> command = {"key"};
      command.insert(command.end(), keys.begin(), keys.end());
      return screen_->Type(question, command);
    }
    for (const std::string& key : keys)
      screen_->Key(question, key == "Tab"      ? XK_Tab
                             : key == "Escape" ? XK_Escape
                             : key == "n"      ? XK_n
                                               : XK_Return);
    return true;
  }
  // A new stage with a water chip painted on one of its cells (unsaved).
  bool PaintACell() {
    const int cellX = side_ + 5 * 32 + 16, cellY = menuBottom_ + 40 + 4 * 32 + 16;
    const std::string failed = NewStage({{cellX, cellY}});
    EXPECT_EQ(failed, "");
    if (!failed.empty()) return false;
    EXPECT_TRUE(PickWater()) << "the palette did not select the water chip";
    EXPECT_TRUE(screen_->PointerClick(*editor_, cellX, cellY));
    const bool painted = WaitForPixel(*editor_, cellX, cellY, Bluish);
    EXPECT_TRUE(painted) << "the click did not paint";
    return painted;
  }
  // Z on the title until the preparation's command window shows (a scene
  // where the game's close asks before it ends).
  bool ReachPreparation(const Shown& game) {
    auto commandsShown = [&](const Image& i) {
      return CountIn(i, 90, 200, 180, 380, WindowNavy) > 8000 &&
             CountIn(i, 90, 200, 180, 380, [](uint32_t p) { return (p & 0xE0E0E0) == 0xE0E0E0; }) > 100;
    };
    for (int presses = 0; presses < 4; ++presses) {
      // Typed as a keyboard does: a window manager gives the focus itself.
      if (!screen_->Type(game, {"key", "z"})) return false;
      for (const long deadline = NowMs() + kPatienceMs / 4; NowMs() < deadline;) {
        if (commandsShown(screen_->Grab(game))) return true;
        usleep(100 * 1000);
      }
    }
    return false;
  }
  // Where the window system puts the minimise box of a window of that
  // style and size: the middle of the points its hit test gives it,
  // relative to the window's rectangle.
  static POINT MinimiseBox(DWORD style, int width, int height) {
    WNDCLASSA c{};
    c.lpfnWndProc = DefWindowProcA;
    c.lpszClassName = "MinimiseBoxProbe";
    RegisterClassA(&c);
    HWND probe = CreateWindowExA(0, c.lpszClassName, "", style, 0, 0, width, height, nullptr, nullptr,
                                 nullptr, nullptr);
    RECT box{width, height, -1, -1};
    for (int y = 0; y < 48 && y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (SendMessageA(probe, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTMINBUTTON) continue;
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                   std::max<LONG>(box.bottom, y)};
      }
    }
    DestroyWindow(probe);
    return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
  // Waits until the server says of the window what is() accepts.
  bool WaitForState(unsigned long window, const std::function<bool(const xscreen::Screen::State&)>& is) {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      if (is(screen_->StateOf(window))) return true;
      usleep(100 * 1000);
    }
    return false;
  }
  // The editor's windows named as its top window, other than the stage
  // editor's own (which bears the same name while no stage is open).
  std::vector<unsigned long> OtherEditorWindows(const Shown& editor) {
    std::vector<unsigned long> others = screen_->AllNamed("Corvane2");
    const unsigned long own = screen_->ClientOf(editor);
    std::erase_if(others, [&](unsigned long id) { return id == own || id == editor.id; });
    return others;
  }
  pid_t second_ = -1;
};

// The editor with nothing unsaved ends at once on a termination signal (a
// desktop's logout): exit code 0, no question shown.
TEST_P(ProgramScreensManaged, EditorWithNothingUnsavedEndsAtOnceOnASignal) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  ASSERT_TRUE(WaitForEditor()) << "no stage editor window";
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(Signal(SIGTERM));
  EXPECT_FALSE(QuestionUntilEnd(before)) << "a question showed";
  EXPECT_EQ(Finish(), 0);
}

// With a painted cell unsaved, a signal brings the stage's save question
// only: its Cancel (Escape) keeps the editor, and a signal after that is a
// first one again, whose question a second signal cuts short.
TEST_P(ProgramScreensManaged, EditorAsksItsSaveQuestionOnASignalAndCancelKeepsIt) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  ASSERT_TRUE(PaintACell());
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(Signal(SIGTERM));
  std::optional<Shown> question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "no question after SIGTERM";
  EXPECT_TRUE(SavePng(screen_->Grab(*question), folder_.File("editor_sigterm.png")));
  // Where a person looks for it: the middle of the screen, not the corner
  // nearest the editor's top window (shown off the screen).
  const int middleX = question->x + question->width / 2, middleY = question->y + question->height / 2;
  EXPECT_TRUE(middleX > 1024 / 3 && middleX < 1024 * 2 / 3 && middleY > 768 / 3 && middleY < 768 * 2 / 3)
      << "the question lies at " << question->x << "," << question->y;
  ASSERT_TRUE(Answer(*question, {"Escape"}));
  ASSERT_TRUE(WaitForGone(*question)) << "Escape did not answer the question";
  EXPECT_FALSE(Ended()) << "the editor ended on Cancel";

  before = ShownIds();
  ASSERT_TRUE(Signal(SIGTERM));
  question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "a signal after Cancel brought no question";
  EXPECT_FALSE(Ended()) << "a signal after Cancel ended the editor";
  ASSERT_TRUE(Signal(SIGTERM));
  EXPECT_TRUE(WaitForEnd()) << "a second signal did not end the editor";
}

// The save question's No (its letter N, as a person presses it) ends the
// editor: exit code 0.
TEST_P(ProgramScreensManaged, EditorEndsOnTheSaveQuestionsNoAfterASignal) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  ASSERT_TRUE(PaintACell());
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(Signal(SIGTERM));
  std::optional<Shown> question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "no question after SIGTERM";
  ASSERT_TRUE(Answer(*question, {"n"}));  // "いいえ(&N)"
  EXPECT_TRUE(WaitForEnd()) << "No did not end the editor";
  EXPECT_EQ(ended_, 0);
}

// The game past its title (where its close asks "終了しますか？") ends at
// once on a hang-up signal: exit code 0, no question shown.
TEST_P(ProgramScreensManaged, GameEndsWithoutAQuestionOnASignal) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> game = WaitForTitle();
  ASSERT_TRUE(game) << "no title";
  ASSERT_TRUE(ReachPreparation(*game)) << "no preparation menu after Z on the title";
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(Signal(SIGHUP));
  EXPECT_FALSE(QuestionUntilEnd(before)) << "a question showed";
  EXPECT_EQ(Finish(), 0);
}

// A second copy of the game answered Yes ("二重起動"): the running copy,
// past its title, ends by itself (exit code 0, not terminated) without a
// question to its player, and the second copy goes on to its title.
TEST_P(ProgramScreensManaged, SecondCopyEndsTheRunningGameWithoutAskingItsPlayer) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> game = WaitForTitle();
  ASSERT_TRUE(game) << "no title";
  ASSERT_TRUE(ReachPreparation(*game)) << "no preparation menu after Z on the title";
  std::set<unsigned long> before = ShownIds();
  second_ = xvfb::Spawn({CV_GAME_PROGRAM}, Environment(), -1);
  ASSERT_GT(second_, 0);
  std::optional<Shown> question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "the second copy asked nothing";
  EXPECT_TRUE(SavePng(screen_->Grab(*question), folder_.File("game_second_copy.png")));
  before = ShownIds();
  ASSERT_TRUE(Answer(*question, {"Return"}));  // Yes
  EXPECT_FALSE(QuestionUntilEnd(before)) << "the running copy asked its player";
  EXPECT_EQ(Finish(), 0) << "the running copy did not end by itself";
  std::optional<Shown> second = WaitForTitle();
  EXPECT_TRUE(second) << "the second copy showed no title";
  ASSERT_TRUE(second_ > 0 && kill(second_, SIGTERM) == 0);
  EXPECT_EQ(xvfb::WaitFor(second_, kPatienceMs), 0);
  second_ = -1;
}

// The editor with its test-play settings open (Alt+T, then E, its item's letter)
// and nothing typed ends on a termination signal: the dialog goes with it,
// exit code 0.
TEST_P(ProgramScreensManaged, EditorWithAModalDialogOpenEndsOnASignal) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+t"})) << "xdotool failed";
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(menu) << "Alt+T opened no menu";
  ASSERT_TRUE(screen_->Type(*editor, {"key", "e"}));
  std::optional<Shown> settings = WaitForNewWindow(before, 200, 100);
  ASSERT_TRUE(settings) << "the test-play settings did not open";
  ASSERT_TRUE(Signal(SIGTERM));
  EXPECT_TRUE(WaitForEnd()) << "the editor did not end";
  EXPECT_EQ(ended_, 0);
}

// The game with its quit box open (Escape in the preparation screen) ends
// on a termination signal: exit code 0.
TEST_P(ProgramScreensManaged, GameWithItsQuitBoxOpenEndsOnASignal) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> game = WaitForTitle();
  ASSERT_TRUE(game) << "no title";
  ASSERT_TRUE(ReachPreparation(*game)) << "no preparation menu after Z on the title";
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*game, {"key", "Escape"}));
  std::optional<Shown> box = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(box) << "Escape brought no quit box";
  ASSERT_TRUE(Signal(SIGTERM));
  EXPECT_TRUE(WaitForEnd()) << "the game did not end";
  EXPECT_EQ(ended_, 0);
}

// Two quick clicks on neighbouring cells (32 pixels apart, well within the
// double-click time) are two clicks: both cells are painted.
TEST_P(ProgramScreensManaged, TwoQuickClicksOnNeighbouringCellsPaintBoth) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  const int cellX = side_ + 5 * 32 + 16, cellY = menuBottom_ + 40 + 4 * 32 + 16;
  ASSERT_EQ(NewStage({{cellX, cellY}, {cellX + 32, cellY}}), "");
  ASSERT_TRUE(PickWater()) << "the palette did not select the water chip";
  // Each click is one short xdotool run: the presses come well within the
  // double-click time.
  ASSERT_TRUE(screen_->PointerClick(*editor_, cellX, cellY));
  ASSERT_TRUE(screen_->PointerClick(*editor_, cellX + 32, cellY));
  ASSERT_TRUE(WaitForPixel(*editor_, cellX, cellY, Bluish)) << "the first click did not paint";
  EXPECT_TRUE(WaitForPixel(*editor_, cellX + 32, cellY, Bluish)) << "the second click did not paint";
}

// The map's cursor box follows the pointer moved over the map with no
// button held, cell by cell (the moves after the pointer came into the
// window, which the X server tells as moves only).
TEST_P(ProgramScreensManaged, TheMapCursorFollowsThePointerWithNoButtonHeld) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  ASSERT_EQ(NewStage({{side_ + 16, MapTop() + 16}}), "");
  for (auto [column, row] : {std::pair{2, 1}, {7, 4}, {3, 6}, {9, 2}}) {
    SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
    ASSERT_TRUE(MovePointer(column, row));
    EXPECT_TRUE(WaitForWindow([&](const Shown& w) {
      return w.id == editor_->id && CursorBoxOn(screen_->Grab(w), column, row);
    })) << "the cursor box is not on the cell under the pointer";
  }
}

// The map's popup in event mode (編集 → パレット変更 → イベント by their
// letters): a right click on a cell opens it once; Escape closes it and the
// keys go back to the stage editor (Alt+P opens its project menu). Then a
// right press on the map let go on the status bar, and ファイル →
// 新規作成 answered はい with the pointer coming back onto the map at once:
// no popup opens for that release, the stage editor is rebuilt on the new
// stage, and the editor ends on a signal with exit code 0 (no crash).
TEST_P(ProgramScreensManaged, MapPopupOpensOnceAndARebuildAfterARightReleaseOffTheMapCrashesNothing) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  ASSERT_EQ(NewStage({{CellX(5), CellY(4)}}), "");
  // The menus by their letters, each waited for; then the event palette.
  std::vector<Shown> menus;
  for (const char* key : {"alt+e", "p"}) {
    const std::set<unsigned long> before = ShownIds();
    ASSERT_TRUE(screen_->Type(*editor_, {"key", key})) << "xdotool failed";
    std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
    ASSERT_TRUE(menu) << key << " opened no menu";
    menus.push_back(*menu);
  }
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor_, {"key", "e"}));  // "イベント(&E)"
  for (const Shown& menu : menus) ASSERT_TRUE(WaitForGone(menu)) << "the menus stayed open";
  ASSERT_TRUE(WaitForNewWindow(before, 100, 150)) << "no event palette";

  // A right click on a cell: one popup, which Escape closes.
  before = ShownIds();
  ASSERT_TRUE(RightPressAndRelease(5, 4, CellX(6), CellY(4)));
  std::optional<Shown> popup = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(popup) << "the right click opened no popup";
  EXPECT_TRUE(SavePng(screen_->Grab(*popup), folder_.File("editor_map_popup.png")));
  ASSERT_TRUE(screen_->Type(*editor_, {"key", "Escape"}));
  ASSERT_TRUE(WaitForGone(*popup)) << "Escape left the popup open";
  before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor_, {"key", "alt+p"}));
  std::optional<Shown> project = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(project) << "the keys opened nothing (another popup?)";
  EXPECT_NEAR(project->y, editor_->y + menuBottom_, 4) << "not the project menu";
  ASSERT_TRUE(screen_->Type(*editor_, {"key", "Escape"}));
  ASSERT_TRUE(WaitForGone(*project)) << "Escape left the menu open";

  // Pressed on the map, let go on the status bar below the view.
  ASSERT_TRUE(RightPressAndRelease(5, 4, side_ + 100, editor_->height - side_ - kStatusBarHeight / 2));
  // ファイル → 新規作成, whose question is answered はい (Enter) as the
  // pointer comes back onto the map.
  before = ShownIds();
  ASSERT_TRUE(screen_->PointerClick(*editor_, side_ + 30, (menuTop_ + menuBottom_) / 2));  // "ファイル(F)"
  std::optional<Shown> file = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(file) << "the file menu did not open";
  before = ShownIds();
  ASSERT_TRUE(screen_->PointerClick(*file, 40, 11));  // "ステージの新規作成"
  std::optional<Shown> question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "新規作成 asked nothing";
  if (screen_->HasWindowManager()) {
    for (const long deadline = NowMs() + kPatienceMs; !screen_->HasFocus(*question) && NowMs() < deadline;)
      usleep(50 * 1000);
  } else {
    screen_->Focus(*question);
  }
  const std::set<unsigned long> beforeAnswer = ShownIds();
  ASSERT_TRUE(screen_->Type(
      *question, {"key", "Return", "mousemove", std::to_string(editor_->x + CellX(3)),
                  std::to_string(editor_->y + CellY(2)), "mousemove", std::to_string(editor_->x + CellX(4)),
                  std::to_string(editor_->y + CellY(2))}));
  ASSERT_TRUE(WaitForGone(*question)) << "Enter did not answer the question";
  // A new stage editor with its chip palette, on the new stage; the keys
  // reach it.
  std::optional<Shown> editor = WaitForWindow(
      [&](const Shown& w) { return !beforeAnswer.count(w.id) && w.width > 400 && w.height > 250; });
  ASSERT_TRUE(editor) << "no stage editor after the new stage";
  ASSERT_TRUE(WaitForWindow([&](const Shown& w) {
    return !beforeAnswer.count(w.id) && w.id != editor->id && w.width >= 100 && w.height >= 100;
  })) << "no chip palette after the new stage";
  // A window manager places and focuses the new editor in its own time:
  // keys typed before go elsewhere, and its first place may not be its last.
  if (screen_->HasWindowManager()) {
    ASSERT_TRUE(desktop::Until([&] { return screen_->HasFocus(*editor); })) << "the new stage editor took no keys";
  }
  before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"}));
  project = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(project) << "the keys opened nothing after the new stage (a popup?)";
  editor = WaitForWindow([&](const Shown& w) { return w.id == editor->id; });
  ASSERT_TRUE(editor) << "the new stage editor went";
  EXPECT_NEAR(project->y, editor->y + menuBottom_, 4) << "not the project menu";
  ASSERT_TRUE(screen_->Type(*editor, {"key", "Escape"}));
  ASSERT_TRUE(WaitForGone(*project)) << "Escape left the menu open";
  EXPECT_FALSE(Ended()) << "the editor ended";
  ASSERT_TRUE(Signal(SIGTERM));
  EXPECT_TRUE(WaitForEnd()) << "the editor did not end on the signal";
  EXPECT_EQ(ended_, 0);
}

// The map's popup (event mode) open over the middle of the screen when a
// signal brings the save question: the popup closes, nothing lies over the
// question, and a click on its いいえ ends the editor without saving.
TEST_P(ProgramScreensManaged, TheEndsQuestionOpenedUnderTheMapsPopupTakesAClickOnItsNo) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  ASSERT_TRUE(PaintACell());
  for (const char* key : {"alt+e", "p"}) {
    const std::set<unsigned long> before = ShownIds();
    ASSERT_TRUE(screen_->Type(*editor_, {"key", key})) << "xdotool failed";
    ASSERT_TRUE(WaitForNewWindow(before, 20, 20)) << key << " opened no menu";
  }
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor_, {"key", "e"}));  // "イベント(&E)"
  ASSERT_TRUE(WaitForNewWindow(before, 100, 150)) << "no event palette";
  // Opened on the cell nearest the screen's middle, where the question comes.
  const int column = std::clamp((1024 / 2 - 60 - editor_->x - side_) / 32, 0, 10);
  const int row = std::clamp((768 / 2 - 40 - editor_->y - MapTop()) / 32, 0, 7);
  before = ShownIds();
  ASSERT_TRUE(RightPressAndRelease(column, row, CellX(column + 1), CellY(row)));
  std::optional<Shown> popup = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(popup) << "the right click opened no popup";
  before = ShownIds();
  ASSERT_TRUE(Signal(SIGTERM));
  std::optional<Shown> question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "no question after SIGTERM";
  EXPECT_TRUE(WaitForGone(*popup)) << "the popup stayed open over the question";
  // Its buttons (はい, いいえ, キャンセル) once painted: their bottom edges,
  // the lowest row with dark runs of about a button's width.
  auto dark = [](uint32_t p) {
    return (p >> 16 & 0xFF) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
  };
  auto findButtons = [&](const Image& shot) {
    std::vector<std::pair<int, int>> found;  // (middle x, bottom y)
    for (int y = shot.height - 1; y > 0 && found.size() < 3; --y) {
      found.clear();
      for (int x = 0; x < shot.width;) {
        int end = x;
        while (end < shot.width && dark(shot.At(end, y))) ++end;
        if (end - x >= 60 && end - x <= 80) found.emplace_back((x + end) / 2, y);
        x = end + 1;
      }
    }
    return found;
  };
  // Nothing shown over the question (a window manager restacks in its own time).
  Image shot, seen;
  std::vector<std::pair<int, int>> buttons;
  auto clear = [&] {
    shot = screen_->Grab(*question);
    seen = GrabUncovered(*question);
    return seen.width == shot.width && seen.pixels == shot.pixels;
  };
  auto ready = [&] { return clear() && (buttons = findButtons(shot)).size() == 3; };
  bool shown = ready();
  for (const long deadline = NowMs() + kPatienceMs; !shown && NowMs() < deadline; shown = ready())
    usleep(100 * 1000);
  EXPECT_TRUE(SavePng(seen, folder_.File("editor_question_under_popup.png")));
  ASSERT_TRUE(shown) << (clear() ? "the question's buttons were not found"
                                 : "a window lies over the question");
  ASSERT_TRUE(screen_->PointerClick(*question, buttons[1].first, buttons[1].second - 10));  // いいえ
  EXPECT_TRUE(WaitForEnd()) << "a click on いいえ did not end the editor";
  EXPECT_EQ(ended_, 0);
}

// An open menu's lit item follows the pointer moved over it with no button
// held (the project menu's three items, one a third of its height each).
TEST_P(ProgramScreensManaged, AnOpenMenusLitItemFollowsThePointerWithNoButtonHeld) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"}));
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(menu) << "Alt+P opened no menu";
  const uint32_t lit = Rgb(GetSysColor(COLOR_HIGHLIGHT));
  // The item whose third of the menu holds the lit pixels, or -1.
  auto litItem = [&](const Image& shot) {
    long count = 0, rows = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x)
        if (shot.At(x, y) == lit) ++count, rows += y;
    return count ? static_cast<int>(rows / count * 3 / shot.height) : -1;
  };
  for (int item : {2, 1}) {
    SCOPED_TRACE("item " + std::to_string(item));
    ASSERT_EQ(Tool({"mousemove", "--sync", std::to_string(menu->x + menu->width / 2),
                    std::to_string(menu->y + menu->height * (2 * item + 1) / 6)}),
              0);
    EXPECT_TRUE(WaitForWindow([&](const Shown& w) {
      return w.id == menu->id && litItem(screen_->Grab(w)) == item;
    })) << "the item under the pointer is not lit";
  }
  ASSERT_TRUE(screen_->Type(*editor, {"key", "Escape"}));
  EXPECT_TRUE(WaitForGone(*menu)) << "Escape left the menu open";
}

// Right and Left in a menu opened by its letter open the bar's next and
// previous menus with their first items lit and run nothing (Alt+P, Right
// is not the database sheet); Escape closes the menu and leaves its item
// lit on the bar, where Right moves the light and Enter opens the lit
// item's menu; a second Escape leaves the bar. The bar's lit item is seen
// in the highlight colour, each menu opening under its item.
TEST_P(ProgramScreensManaged, RightLeftAndEscapeInAMenuOpenedByKeysMoveAlongTheBar) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  const std::set<unsigned long> editorOnly = ShownIds();
  const uint32_t lit = Rgb(GetSysColor(COLOR_HIGHLIGHT));
  // The left edge of the lit item on the bar, in the editor's window; -1 for none.
  auto barLit = [&](const Image& i) {
    int left = i.width;
    for (int y = menuTop_; y < menuBottom_ && y < i.height; ++y)
      for (int x = side_; x < i.width - side_; ++x)
        if (i.At(x, y) == lit) left = std::min(left, x);
    return left < i.width ? left : -1;
  };
  auto barShows = [&](int left) {
    return WaitForWindow([&](const Shown& w) {
             return w.id == editor->id && std::abs(barLit(screen_->Grab(w)) - left) <= 1;
           })
        .has_value();
  };
  // Its first item lit, no other: lit pixels only above the second item.
  auto firstLit = [&](const Image& i) {
    int count = 0, lowest = 0;
    for (int y = 0; y < i.height; ++y)
      for (int x = 0; x < i.width; ++x)
        if (i.At(x, y) == lit) ++count, lowest = y;
    return count > 50 && lowest < kDlgFrameSize + 18;
  };
  // A menu that was not shown before, its first item lit, under the bar.
  auto menuOpens = [&](const std::set<unsigned long>& before) -> std::optional<Shown> {
    std::optional<Shown> menu = WaitForWindow(
        [&](const Shown& w) { return !before.count(w.id) && w.height < 200 && firstLit(screen_->Grab(w)); });
    if (menu) {
      EXPECT_NEAR(menu->y, editor->y + menuBottom_, 4) << "not a menu of the bar";
    }
    return menu;
  };
  // Only the editor's own windows: no menu open, no window a command opened.
  auto onlyTheEditor = [&] {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      if (ShownIds() == editorOnly) return true;
      usleep(100 * 1000);
    }
    return false;
  };

  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"}));
  std::optional<Shown> project = menuOpens(editorOnly);
  ASSERT_TRUE(project) << "Alt+P opened no menu with its first item lit";
  EXPECT_TRUE(barShows(project->x - editor->x)) << "the project menu's item is not lit on the bar";

  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "Right"}));
  std::optional<Shown> testPlay = menuOpens(before);
  ASSERT_TRUE(testPlay) << "Right opened no menu with its first item lit";
  EXPECT_TRUE(SavePng(screen_->Grab(*testPlay), folder_.File("editor_menu_right.png")));
  EXPECT_GT(testPlay->x, project->x + 20) << "not the next menu of the bar";
  EXPECT_TRUE(WaitForGone(*project)) << "the project menu stayed open";
  EXPECT_TRUE(barShows(testPlay->x - editor->x)) << "the next menu's item is not lit on the bar";

  before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "Left"}));
  std::optional<Shown> back = menuOpens(before);
  ASSERT_TRUE(back) << "Left opened no menu with its first item lit";
  EXPECT_NEAR(back->x, project->x, 1) << "not the previous menu of the bar";
  EXPECT_TRUE(WaitForGone(*testPlay)) << "the next menu stayed open";

  ASSERT_TRUE(screen_->Type(*editor, {"key", "Escape"}));
  EXPECT_TRUE(WaitForGone(*back)) << "Escape left the menu open";
  EXPECT_TRUE(barShows(project->x - editor->x)) << "Escape did not leave the menu's item lit";
  EXPECT_TRUE(SavePng(screen_->Grab(*editor), folder_.File("editor_bar_lit.png")));

  ASSERT_TRUE(screen_->Type(*editor, {"key", "Right"}));
  EXPECT_TRUE(barShows(testPlay->x - editor->x)) << "Right did not move the light along the bar";
  EXPECT_TRUE(onlyTheEditor()) << "Right on the bar opened a window";
  ASSERT_TRUE(screen_->Type(*editor, {"key", "Return"}));
  std::optional<Shown> opened = menuOpens(editorOnly);
  ASSERT_TRUE(opened) << "Enter did not open the lit item's menu";
  EXPECT_NEAR(opened->x, testPlay->x, 1) << "not the lit item's menu";

  ASSERT_TRUE(screen_->Type(*editor, {"key", "Escape", "key", "Escape"}));
  EXPECT_TRUE(barShows(-1)) << "a second Escape left the bar's item lit";
  EXPECT_TRUE(onlyTheEditor()) << "a window is left open";
  EXPECT_FALSE(Ended()) << "the editor ended";
}

// A pen stroke begun right after a chip was picked on the palette (the
// press then also activates the stage editor) paints every cell it
// crosses, however fast the pointer goes.
TEST_P(ProgramScreensManaged, APenStrokeRightAfterPickingAChipPaintsEveryCell) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  const int first = 2, last = 8;
  const struct {
    int row;
    const char* pause;  // between two moves, in seconds
  } strokes[] = {{3, "0"}, {5, "0.05"}};
  std::vector<std::pair<int, int>> cells;
  for (const auto& s : strokes)
    for (int column = first; column <= last; ++column) cells.emplace_back(CellX(column), CellY(s.row));
  ASSERT_EQ(NewStage(cells), "");
  for (const auto& s : strokes) {
    SCOPED_TRACE(std::string("a move every ") + s.pause + " s");
    ASSERT_TRUE(PickWater()) << "the palette did not select the water chip";
    std::vector<std::string> stroke{"mousemove",
                                    "--sync",
                                    std::to_string(editor_->x + CellX(first)),
                                    std::to_string(editor_->y + CellY(s.row)),
                                    "mousedown",
                                    "1"};
    for (int column = first + 1; column <= last; ++column)
      stroke.insert(stroke.end(), {"sleep", s.pause, "mousemove", std::to_string(editor_->x + CellX(column)),
                                   std::to_string(editor_->y + CellY(s.row))});
    stroke.insert(stroke.end(), {"mouseup", "1"});
    ASSERT_TRUE(screen_->Pointer(stroke)) << "xdotool failed";
    for (int column = first; column <= last; ++column)
      EXPECT_TRUE(WaitForPixel(*editor_, CellX(column), CellY(s.row), Bluish))
          << "cell " << column << " not painted";
    EXPECT_TRUE(SavePng(screen_->Grab(*editor_), folder_.File("editor_stroke.png")));
  }
}

// An L drawn with the pen at a hand's pace (each step once the program has
// painted the one before, the pointer pausing meanwhile) paints exactly
// the L's cells, and the stage saved then holds them. While the button is
// held and the pointer pauses, the status line shows the pointer's cell,
// as it does once the button is let go there.
TEST_P(ProgramScreensManaged, AnLDrawnWithThePenAtAHandsPacePaintsItsCellsAndIsSaved) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  ASSERT_EQ(NewStage({{CellX(2), CellY(2)}, {CellX(10), CellY(9)}}), "");
  ASSERT_TRUE(PickWater()) << "the palette did not select the water chip";
  const std::vector<std::pair<int, int>> l = LCells();
  ASSERT_EQ(StrokeAtAHandsPace(*editor_, l), "");
  // The new stage is 16 x 12 cells.
  const std::string wanted = CellPicture(l, 0, 0, 16, 12);
  EXPECT_EQ(WaitForCells(*editor_, wanted, 0, 0, 16, 12), wanted) << "cells off the L painted, or left out";
  const Image held = SettledStatus(*editor_);
  EXPECT_TRUE(SavePng(GrabUncovered(*editor_), folder_.File("editor_l_held.png")));
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Pointer({"mouseup", "1"}));
  // Saved under a new name: the chooser opens once the release was taken.
  ASSERT_TRUE(screen_->Type(*editor_, {"key", "ctrl+s"}));
  std::optional<Shown> chooser = WaitForNewWindow(before, 200, 150);
  ASSERT_TRUE(chooser) << "Ctrl+S opened no file chooser";
  EXPECT_TRUE(SettledStatus(*editor_).pixels == held.pixels)
      << "the status line while the button was held differs from the one at its release, on the same cell";
  if (screen_->HasWindowManager()) {
    for (const long deadline = NowMs() + kPatienceMs; !screen_->HasFocus(*chooser) && NowMs() < deadline;)
      usleep(50 * 1000);
  }
  ASSERT_TRUE(screen_->Type(*chooser, {"type", "lstroke"}));
  ASSERT_TRUE(screen_->Type(*chooser, {"key", "Return"}));
  ASSERT_TRUE(WaitForGone(*chooser)) << "the chooser did not close";
  // A stage read here keeps only terrains the land table has.
  ASSERT_EQ(LoadLandTable(g_LandTable, "data\\database\\Land.dat"), 1);
  cStage saved;
  for (const long deadline = NowMs() + kPatienceMs; !saved.LoadFile("data\\stg\\lstroke.stg2");) {
    ASSERT_LT(NowMs(), deadline) << "no stage saved";
    usleep(100 * 1000);
  }
  ASSERT_EQ(saved.m_nWidth, 16);
  ASSERT_EQ(saved.m_nHeight, 12);
  const int water = saved.Cell(2, 2), grass = saved.Cell(0, 0);
  EXPECT_NE(water, grass);
  std::vector<std::pair<int, int>> painted;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      if (saved.Cell(x, y) == water) painted.emplace_back(x, y);
      EXPECT_TRUE(saved.Cell(x, y) == water || saved.Cell(x, y) == grass) << x << "," << y;
    }
  EXPECT_EQ(CellPicture(painted, 0, 0, 16, 12), wanted) << "the saved stage";
}

// The same L in the world-map editor (Alt+P, W) paints exactly its cells,
// and the world map saved then (Ctrl+S) holds them.
TEST_P(ProgramScreensManaged, AnLDrawnOnTheWorldMapAtAHandsPacePaintsItsCellsAndIsSaved) {
  fs::copy("default", "data", fs::copy_options::recursive);
  const char* file = "data\\database\\WorldMap.dat";
  cWorldMap original;
  ASSERT_TRUE(original.LoadFile(file));
  auto bytes = [] {
    std::ifstream in("data/database/WorldMap.dat", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string before = bytes();
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  const std::set<unsigned long> shown = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"}));
  ASSERT_TRUE(WaitForNewWindow(shown, 20, 20)) << "Alt+P opened no menu";
  ASSERT_TRUE(screen_->Type(*editor, {"key", "w"}));  // "ワールドマップ(&W)"
  // Its map shows grass inside a rim of water, and its chip palette a water chip.
  editor_ = WaitForWindow([&](const Shown& w) {
    if (w.height <= 250) return false;
    const Image i = screen_->Grab(w);
    return CellY(9) < i.height && Greenish(i.At(CellX(2), CellY(2))) && Greenish(i.At(CellX(10), CellY(9))) &&
           Bluish(i.At(CellX(0), CellY(2)));
  });
  ASSERT_TRUE(editor_) << "no world map drawn";
  palette_ = WaitForWindow([&](const Shown& w) {
    return !shown.count(w.id) && w.id != editor_->id && w.height < 250 &&
           FindWater(GrabUncovered(w), &waterX_, &waterY_);
  });
  ASSERT_TRUE(palette_) << "no chip palette with a water chip";
  ASSERT_TRUE(PickWater()) << "the palette did not select the water chip";
  const std::vector<std::pair<int, int>> l = LCells();
  ASSERT_EQ(StrokeAtAHandsPace(*editor_, l), "");
  // The grass inside the rim (events stand on a few cells off the L).
  const std::string wanted = CellPicture(l, 2, 1, 18, 14);
  EXPECT_EQ(WaitForCells(*editor_, wanted, 2, 1, 18, 14), wanted) << "cells off the L painted, or left out";
  EXPECT_TRUE(SavePng(GrabUncovered(*editor_), folder_.File("editor_world_l.png")));
  ASSERT_TRUE(screen_->Pointer({"mouseup", "1"}));
  ASSERT_TRUE(screen_->Type(*editor_, {"key", "ctrl+s"}));
  for (const long deadline = NowMs() + kPatienceMs; bytes() == before;) {
    ASSERT_LT(NowMs(), deadline) << "the world map was not saved";
    usleep(100 * 1000);
  }
  cWorldMap saved;
  ASSERT_TRUE(saved.LoadFile(file));
  ASSERT_EQ(saved.m_nWidth, original.m_nWidth);
  ASSERT_EQ(saved.m_nHeight, original.m_nHeight);
  const int water = saved.Cell(2, 2);
  EXPECT_NE(water, original.Cell(2, 2));
  std::vector<std::pair<int, int>> changed;
  for (int y = 0; y < saved.m_nHeight; ++y)
    for (int x = 0; x < saved.m_nWidth; ++x) {
      if (saved.Cell(x, y) == original.Cell(x, y)) continue;
      changed.emplace_back(x, y);
      EXPECT_EQ(saved.Cell(x, y), water) << x << "," << y;
    }
  EXPECT_EQ(CellPicture(changed, 0, 0, saved.m_nWidth, saved.m_nHeight),
            CellPicture(l, 0, 0, saved.m_nWidth, saved.m_nHeight))
      << "the saved world map";
}

// A placed enemy picked with the right button and painted with the pen at
// a hand's pace goes with the pen and ends on the last cell it painted
// (the first stage's slime, from (6, 3); the stroke from (2, 8) to (5, 9)).
TEST_P(ProgramScreensManaged, APickedEnemyPaintedWithThePenEndsOnTheLastCell) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "ctrl+o"}));
  std::optional<Shown> chooser = WaitForNewWindow(before, 200, 100);
  ASSERT_TRUE(chooser) << "Ctrl+O opened no chooser";
  ASSERT_TRUE(screen_->Type(*chooser, {"type", "Stage01.stg2"}));
  ASSERT_TRUE(screen_->Type(*chooser, {"key", "Return"}));
  ASSERT_TRUE(WaitForGone(*chooser)) << "the chooser stayed open";
  // The stage editor made for the stage, the slime drawn on its cell; the
  // map's top is the first row of grass on cell (3, 0).
  int mapTop = -1;
  auto cellY = [&](int row) { return mapTop + row * 32 + 16; };
  editor_ = WaitForWindow([&](const Shown& w) {
    const Image i = screen_->Grab(w);
    if (w.width < 500) return false;
    for (mapTop = menuBottom_; mapTop < i.height && !Greenish(i.At(CellX(3), mapTop));) ++mapTop;
    return cellY(3) < i.height && Bluish(i.At(CellX(6), cellY(3)));
  });
  ASSERT_TRUE(editor_) << "the stage's slime is not on (6, 3)";
  // The chip palette opens last; the stage editor as it is then is the
  // topmost large window.
  ASSERT_TRUE(WaitForWindow([&](const Shown& w) {
    return !before.count(w.id) && w.width < 500 && w.height < 250 && w.height > 60;
  })) << "no chip palette";
  for (const Shown& w : screen_->Windows())
    if (w.width > 500) editor_ = w;
  auto cellShows = [&](int column, int row, const std::function<bool(uint32_t)>& is) {
    return WaitForPixel(*editor_, CellX(column), cellY(row), is);
  };
  before = ShownIds();
  // The chip palette opened with the stage has the keys: a click on the
  // stage editor's caption gives them back to it.
  ASSERT_TRUE(screen_->PointerClick(*editor_, editor_->width / 2, menuTop_ / 2));
  if (!screen_->HasWindowManager()) screen_->Focus(*editor_);  // as a window manager does on the click
  ASSERT_TRUE(screen_->Type(*editor_, {"key", "alt+e", "key", "p", "key", "c"}));  // "敵キャラ(&C)"
  std::optional<Shown> enemies =
      WaitForWindow([&](const Shown& w) { return !before.count(w.id) && w.width < 500 && w.height > 300; });
  ASSERT_TRUE(enemies) << "no enemy palette";
  auto at = [&](int column, int row) {
    return std::vector<std::string>{std::to_string(editor_->x + CellX(column)),
                                    std::to_string(editor_->y + cellY(row))};
  };
  std::vector<std::string> pick{"mousemove", "--sync"};
  for (const std::string& word : at(6, 3)) pick.push_back(word);
  pick.insert(pick.end(), {"click", "3"});
  ASSERT_TRUE(screen_->Pointer(pick));
  std::vector<std::string> stroke{"mousemove", "--sync"};
  for (const std::string& word : at(2, 8)) stroke.push_back(word);
  stroke.insert(stroke.end(), {"mousedown", "1"});
  for (auto [column, row] : {std::pair{3, 8}, {4, 8}, {5, 9}}) {
    stroke.insert(stroke.end(), {"sleep", "0.1", "mousemove"});
    for (const std::string& word : at(column, row)) stroke.push_back(word);
  }
  stroke.insert(stroke.end(), {"sleep", "0.1", "mouseup", "1"});
  ASSERT_TRUE(screen_->Pointer(stroke)) << "xdotool failed";
  EXPECT_TRUE(cellShows(5, 9, Bluish)) << "the slime is not on the last cell painted";
  EXPECT_TRUE(cellShows(2, 8, Greenish)) << "the slime stayed on the pressed cell";
  EXPECT_TRUE(SavePng(screen_->Grab(*editor_), folder_.File("editor_enemy_stroke.png")));
}

// A save of the database that fails (a folder stands where Class.dat is
// written) is reported in a box that shows above the database sheet and is
// painted: its face and text, not a black square.
TEST_P(ProgramScreensManaged, DatabaseSaveErrorBoxShowsAboveTheSheetPainted) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"})) << "xdotool failed";  // "プロジェクト(&P)"
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(menu) << "Alt+P opened no menu";
  ASSERT_TRUE(screen_->Type(*editor, {"key", "Return"}));  // "データベース(&D)", lit
  std::optional<Shown> sheet = WaitForNewWindow(before, 300, 300);
  ASSERT_TRUE(sheet) << "no database sheet";
  EXPECT_TRUE(SavePng(screen_->Grab(*sheet), folder_.File("editor_database.png")));

  ASSERT_TRUE(fs::remove("data/database/Class.dat"));
  ASSERT_TRUE(fs::create_directory("data/database/Class.dat"));
  before = ShownIds();
  ASSERT_TRUE(screen_->Type(*sheet, {"key", "Return"}));  // OK
  std::optional<Shown> box = WaitForNewWindow(before, 100, 60);
  ASSERT_TRUE(box) << "no box after the failed save";
  // Painted where nothing lies over it: its face fills most of it, its text
  // is drawn on it, and its active caption spans its top (what lay there
  // before, the sheet, shows no caption there).
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
  const size_t all = static_cast<size_t>(box->width) * static_cast<size_t>(box->height);
  auto captionBlue = [](uint32_t p) {
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return b > r + 40 && b > g + 20;
  };
  auto captionRow = [&](const Image& i) {
    for (int y = 0; y < std::min(i.height, 30); ++y) {
      int blue = 0;
      for (int x = 0; x < i.width; ++x) blue += captionBlue(i.At(x, y));
      if (blue > i.width * 3 / 4) return true;
    }
    return false;
  };
  // Followed by the program's windows: a window manager may frame one anew
  // (its frame, the window shown, changes) as the stacking settles.
  const unsigned long boxClient = screen_->ClientOf(*box), sheetClient = screen_->ClientOf(*sheet);
  auto shownAs = [&](unsigned long client, Shown* found) {
    for (const Shown& w : screen_->Windows())
      if (screen_->ClientOf(w) == client) *found = w;
  };
  Image shot;
  bool painted = false;
  for (const long deadline = NowMs() + kPatienceMs; !painted && NowMs() < deadline;) {
    shownAs(boxClient, &*box);
    shot = GrabUncovered(*box);
    painted = shot.width == box->width && CountOther(shot, 0, 0, shot.width, shot.height, face) < all / 2 &&
              DistinctColours(shot, 0, 0, shot.width, shot.height) > 2 && captionRow(shot);
    if (!painted) usleep(100 * 1000);
  }
  EXPECT_TRUE(SavePng(shot, folder_.File("editor_save_error.png")));
  EXPECT_TRUE(painted) << "the box is not painted, or lies below another window";
  // The stacking as it settles (a window manager restacks in its own time).
  std::string order;
  auto boxAbove = [&] {
    long boxAt = -1, sheetAt = -1, i = 0;
    order.clear();
    for (const Shown& w : screen_->Windows()) {  // bottom first
      const unsigned long client = screen_->ClientOf(w);
      if (client == boxClient) boxAt = i;
      if (client == sheetClient) sheetAt = i;
      order += " " + std::to_string(client);
      ++i;
    }
    return boxAt >= 0 && sheetAt >= 0 && boxAt > sheetAt;
  };
  bool above = boxAbove();
  for (const long deadline = NowMs() + kPatienceMs; !above && NowMs() < deadline; above = boxAbove())
    usleep(100 * 1000);
  EXPECT_TRUE(above) << "the box (" << boxClient << ") is below the sheet (" << sheetClient
                     << "); shown bottom first:" << order;
}

// The same screens under each window manager there is (openbox; icewm,
// whose taskbar takes the screen's bottom) and under none.
class ProgramScreensUnderManagers : public ProgramScreens, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ProgramScreens::SetUp();
    const std::string manager = GetParam();
    if (IsSkipped() || HasFatalFailure() || manager.empty()) return;
    const std::string program = "/usr/bin/" + manager;
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << manager << " is not installed";
    std::vector<std::string> command{program};
    if (manager == "openbox") command.push_back("--sm-disable");
    StartManager(command);
  }
};

// A quick curve drawn with the pen right after a chip is picked on the
// palette: the press then also activates the stage editor, which a window
// manager does holding the press (the X server merges the moves made
// meanwhile into their last). The curve's cells are painted (right, down
// aslant, down), not a straight chord to its end. With no window manager
// the test holds the press itself while the curve is drawn.
TEST_P(ProgramScreensUnderManagers, AQuickCurveRightAfterPickingAChipPaintsTheCurvesCells) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  const std::vector<std::pair<int, int>> curve = {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 4},
                                                  {7, 5}, {8, 6}, {8, 7}, {8, 8}, {8, 9}};
  std::vector<std::pair<int, int>> grass;
  for (auto [column, row] : curve) grass.emplace_back(CellX(column), CellY(row));
  ASSERT_EQ(NewStage(grass), "");
  ASSERT_TRUE(PickWater()) << "the palette did not select the water chip";
  auto at = [&](std::pair<int, int> cell) {
    return std::vector<std::string>{std::to_string(editor_->x + CellX(cell.first)),
                                    std::to_string(editor_->y + CellY(cell.second))};
  };
  std::vector<std::string> press = {"mousemove",     "--sync",    at(curve[0])[0],
                                    at(curve[0])[1], "mousedown", "1"};
  std::vector<std::string> rest;
  for (size_t i = 1; i < curve.size(); ++i)
    rest.insert(rest.end(), {"mousemove", at(curve[i])[0], at(curve[i])[1]});
  if (screen_->HasWindowManager()) {
    press.insert(press.end(), rest.begin(), rest.end());
    press.insert(press.end(), {"mouseup", "1"});
    ASSERT_TRUE(screen_->Pointer(press)) << "xdotool failed";
  } else {
    screen_->HoldPresses(*editor_);
    ASSERT_TRUE(screen_->Pointer(press)) << "xdotool failed";
    for (const long deadline = NowMs() + kPatienceMs; !screen_->PressHeld();) {
      ASSERT_LT(NowMs(), deadline) << "the press was not held";
      usleep(50 * 1000);
    }
    // Its look at the pointer comes back once the server has taken every move.
    rest.push_back("getmouselocation");
    ASSERT_TRUE(screen_->Pointer(rest)) << "xdotool failed";
    screen_->LetThePressGo(*editor_);
    ASSERT_TRUE(screen_->Pointer({"mouseup", "1"})) << "xdotool failed";
  }
  const std::string wanted = CellPicture(curve, 0, 0, 16, 12);
  EXPECT_EQ(WaitForCells(*editor_, wanted, 0, 0, 16, 12), wanted) << "not the curve's cells";
  EXPECT_TRUE(SavePng(GrabUncovered(*editor_), folder_.File("editor_curve.png")));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ProgramScreensUnderManagers,
                         ::testing::Values("", "openbox", "icewm"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string name = info.param;
                           return name.empty() ? std::string("None")
                                               : std::string(1, static_cast<char>(name[0] - 'a' + 'A')) +
                                                     name.substr(1);
                         });

// The same on a screen of 800 x 600.
class ProgramScreensSmall : public ProgramScreensManaged {
 protected:
  ProgramScreensSmall() { screenSize_ = "800x600"; }

  // The database sheet as first drawn, and where its parts lie: its client
  // area's left, top, width and height, the top of its tab control's page
  // panel (all in the window), and the screen's x of the page's vertical
  // scroll bar.
  struct Sheet {
    Shown window;
    Image shot;
    int left = 0, top = 0, width = 0, height = 0, panel = -1, barX = 0;
  };
  // The panel's top edge in a picture of the sheet: the lowest light line
  // across the tab control (each row of tabs has one of its own above it);
  // -1 when none is drawn.
  static int PanelTop(const Sheet& sheet, const Image& i) {
    const uint32_t light = Rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    int found = -1;
    for (int y = sheet.top + 7; y < sheet.top + 7 + 2 + 8 * kTabHeight && y < i.height; ++y) {
      int lit = 0;
      for (int x = sheet.left + 7; x < sheet.left + sheet.width - 7; ++x) lit += i.At(x, y) == light;
      if (lit > (sheet.width - 14) * 3 / 4) found = y;
    }
    return found;
  }
  // Whether a window of that id is shown now.
  bool Shows(unsigned long id) {
    for (const Shown& w : screen_->Windows()) {
      if (w.id == id) return true;
    }
    return false;
  }
  // Opens the database sheet from the stage editor (Alt+P, Enter) and
  // waits until its first page is drawn; the error names the step that
  // failed ("" when it showed).
  std::string OpenDatabaseSheet(Sheet* sheet) {
    fs::copy("default", "data", fs::copy_options::recursive);
    Start(CV_EDITOR_PROGRAM);
    std::optional<Shown> editor = WaitForEditor();
    if (!editor) return "no stage editor window";
    std::set<unsigned long> before = ShownIds();
    if (!screen_->Type(*editor, {"key", "alt+p"})) return "xdotool failed";  // "プロジェクト(&P)"
    if (!WaitForNewWindow(before, 20, 20)) return "Alt+P opened no menu";
    if (!screen_->Type(*editor, {"key", "Return"})) return "xdotool failed";  // "データベース(&D)", lit
    std::optional<Shown> window = WaitForNewWindow(before, 300, 300);
    if (!window) return "no database sheet";
    sheet->window = *window;
    RECT insets{0, 0, 0, 0};
    AdjustWindowRectEx(&insets, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, FALSE,
                       WS_EX_DLGMODALFRAME);
    const int left = sheet->left = -insets.left;
    sheet->top = -insets.top;
    const int width = sheet->width = window->width - (insets.right - insets.left);
    sheet->height = window->height - (insets.bottom - insets.top);
    bool drawn = false;
    for (const long deadline = NowMs() + kPatienceMs; !drawn && NowMs() < deadline;) {
      // A window manager can take the sheet into its frame after it first
      // showed: the window shown for it then is the one to read.
      if (!Shows(window->id)) {
        std::optional<Shown> again = WaitForNewWindow(before, 300, 300);
        if (again && again->width == window->width && again->height == window->height)
          *window = sheet->window = *again;
      }
      sheet->shot = GrabUncovered(*window);
      sheet->panel = PanelTop(*sheet, sheet->shot);
      drawn = sheet->panel >= 0 && DistinctColours(sheet->shot, left + 12, sheet->panel + 8,
                                                   left + width - 40, sheet->panel + 300) > 4;
      if (!drawn) usleep(100 * 1000);
    }
    if (!drawn) {
      // Where the sheet shows now tells why: placed again after it first showed, or gone.
      std::string now = "gone";
      for (const Shown& w : screen_->Windows())
        if (w.id == window->id)
          now = std::to_string(w.x) + "," + std::to_string(w.y) + " " + std::to_string(w.width) + "x" +
                std::to_string(w.height);
      return "the sheet is not drawn (first shown at " + std::to_string(window->x) + "," +
             std::to_string(window->y) + " " + std::to_string(window->width) + "x" +
             std::to_string(window->height) + ", now " + now + ")";
    }
    // The vertical bar runs down the panel's right side, inside its edge.
    sheet->barX = window->x + left + width - 7 - 3 - kScrollBarSize / 2;
    return "";
  }
  // True when the page shows well apart from what it showed first (it scrolled).
  static bool PageMoved(const Sheet& sheet, const Image& i) {
    int changed = 0;
    for (int y = sheet.panel + 8; y < std::min(i.height, sheet.panel + 300); ++y)
      for (int x = sheet.left + 12; x < sheet.left + sheet.width - 40; ++x)
        changed += i.At(x, y) != sheet.shot.At(x, y);
    return changed > 2000;
  }
};

// On a screen smaller than the database sheet's pages the sheet fits the
// screen and a person reaches every part of it with the mouse: the last tab
// (its page shows), 適用 and OK (the sheet closes).
TEST_P(ProgramScreensSmall, DatabaseSheetFitsTheScreenAndItsLastTabAndButtonsTakeClicks) {
  Sheet opened;
  ASSERT_EQ(OpenDatabaseSheet(&opened), "");
  const Shown* sheet = &opened.window;
  EXPECT_GE(sheet->x, 0);
  EXPECT_GE(sheet->y, 0);
  EXPECT_LE(sheet->x + sheet->width, 800);
  EXPECT_LE(sheet->y + sheet->height, 600);
  // The sheet's client area and the tab control's page panel in it.
  const int left = opened.left, top = opened.top, width = opened.width, height = opened.height;
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE)), light = Rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
  // The buttons, right-aligned along the bottom: OK, キャンセル, 適用 (75 x 23,
  // 6 apart, 7 from the edges).
  const int buttonY = top + height - 7 - 23 / 2, okX = left + width - 7 - 3 * 75 - 2 * 6 + 75 / 2;
  const int applyX = okX + 2 * (75 + 6);
  auto buttonShown = [&](const Image& i, int x) {
    return CountOther(i, x - 30, buttonY - 6, x + 30, buttonY + 6, face) > 20;
  };
  // Drawn whole: the tabs, the first page's list and fields, each button's text.
  Image shot;
  int panel = -1;
  bool drawn = false;
  for (const long deadline = NowMs() + kPatienceMs; !drawn && NowMs() < deadline;) {
    shot = GrabUncovered(*sheet);
    panel = PanelTop(opened, shot);
    drawn = panel >= 0 && buttonShown(shot, okX) && buttonShown(shot, applyX) &&
            DistinctColours(shot, left + 12, panel + 8, left + width - 30, panel + 300) > 4;
    if (!drawn) usleep(100 * 1000);
  }
  EXPECT_TRUE(SavePng(shot, folder_.File("editor_database_small.png")));
  ASSERT_TRUE(drawn) << "the sheet is not drawn whole on the screen";
  // The last tab ends the last row: the first edge from the right there.
  const int rowY = panel - kTabHeight / 2;
  int lastRight = -1;
  for (int x = left + width - 8; x > left + 7 && lastRight < 0; --x)
    if (shot.At(x, rowY) != face) lastRight = x;
  ASSERT_GT(lastRight, 0) << "no tab in the last row";
  const int tabX = lastRight - 12;
  ASSERT_TRUE(screen_->PointerClick(*sheet, tabX, rowY));
  // Chosen, the tab opens into the panel (its edge line is gone under it)
  // and its page replaces the first one.
  auto lastChosen = [&](const Image& i) {
    int changed = 0;
    for (int y = panel + 8; y < std::min(i.height, panel + 300); ++y)
      for (int x = left + 12; x < left + width - 30; ++x) changed += i.At(x, y) != shot.At(x, y);
    return i.At(tabX, panel) != light && changed > 2000;
  };
  Image lastPage;
  bool chosen = false;
  for (const long deadline = NowMs() + kPatienceMs; !chosen && NowMs() < deadline;) {
    lastPage = GrabUncovered(*sheet);
    chosen = lastChosen(lastPage);
    if (!chosen) usleep(100 * 1000);
  }
  EXPECT_TRUE(SavePng(lastPage, folder_.File("editor_database_small_last.png")));
  EXPECT_TRUE(chosen) << "the last tab's page did not show";
  ASSERT_TRUE(screen_->PointerClick(*sheet, applyX, buttonY));
  ASSERT_TRUE(screen_->PointerClick(*sheet, okX, buttonY));
  EXPECT_TRUE(WaitForGone(*sheet)) << "OK did not close the sheet";
}

// The fitted sheet's page follows its vertical scroll bar's thumb dragged
// with the mouse: pressed near its top, moved down a few pixels at a time
// at a hand's pace (wavering a pixel across) and let go, the page shows its
// lower part. Where the server tells no move while the button is held, the
// thumb still ends where the button is let go.
TEST_P(ProgramScreensSmall, DatabaseSheetsPageFollowsItsDraggedThumb) {
  Sheet sheet;
  ASSERT_EQ(OpenDatabaseSheet(&sheet), "");
  // Its thumb starts below the up arrow.
  const int pressY = sheet.window.y + sheet.panel + 3 + kScrollBarSize + 10;
  std::vector<std::string> drag = {"mousemove", "--sync", std::to_string(sheet.barX), std::to_string(pressY),
                                   "mousedown", "1"};
  for (int step = 1; step <= 24; ++step) {
    const std::vector<std::string> move = {"sleep", "0.03", "mousemove",
                                           std::to_string(sheet.barX + (step % 3) - 1),
                                           std::to_string(pressY + step * 5)};
    drag.insert(drag.end(), move.begin(), move.end());
  }
  drag.insert(drag.end(), {"sleep", "0.2", "mouseup", "1"});
  ASSERT_TRUE(screen_->Type(sheet.window, drag)) << "xdotool failed";
  Image after;
  bool scrolled = false;
  for (const long deadline = NowMs() + kPatienceMs; !scrolled && NowMs() < deadline;) {
    after = GrabUncovered(sheet.window);
    scrolled = PageMoved(sheet, after);
    if (!scrolled) usleep(100 * 1000);
  }
  EXPECT_TRUE(SavePng(sheet.shot, folder_.File("editor_database_thumb_before.png")));
  EXPECT_TRUE(SavePng(after, folder_.File("editor_database_thumb_after.png")));
  EXPECT_TRUE(scrolled) << "the page did not follow the thumb";
}

// The fitted sheet's thumb dragged down at a hand's pace, each step once
// the screen shows the thumb where the step before took it: while the
// button is still held, the thumb lies where the pointer holds it and the
// page shows its lower part.
TEST_P(ProgramScreensSmall, DatabaseSheetsThumbFollowsAHeldDragAtAHandsPace) {
  Sheet sheet;
  ASSERT_EQ(OpenDatabaseSheet(&sheet), "");
  const int column = sheet.barX - sheet.window.x;
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
  // The thumb's top in the bar's column: the first row, below the up
  // arrow, of 20 rows of the button's face (the track is dotted).
  auto thumbTop = [&](const Image& i) {
    for (int y = sheet.panel + 3 + kScrollBarSize; y + 20 < i.height; ++y) {
      int run = 0;
      while (run < 20 && i.At(column, y + run) == face) ++run;
      if (run == 20) return y;
    }
    return -1;
  };
  const int first = thumbTop(sheet.shot);
  ASSERT_GT(first, 0) << "no thumb";
  const int pressY = sheet.window.y + first + 10;
  ASSERT_TRUE(screen_->Pointer(
      {"mousemove", "--sync", std::to_string(sheet.barX), std::to_string(pressY), "mousedown", "1"}));
  constexpr int kStep = 10, kSteps = 10;
  Image held;
  for (int step = 1; step <= kSteps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(screen_->Pointer(
        {"mousemove", "--sync", std::to_string(sheet.barX), std::to_string(pressY + kStep * step)}));
    bool followed = false;
    for (const long deadline = NowMs() + kPatienceMs; !followed && NowMs() < deadline;) {
      held = GrabUncovered(sheet.window);
      followed = std::abs(thumbTop(held) - (first + kStep * step)) <= 2;
      if (!followed) usleep(100 * 1000);
    }
    ASSERT_TRUE(followed) << "the thumb lies at " << thumbTop(held) << ", not at " << first + kStep * step;
  }
  EXPECT_TRUE(SavePng(held, folder_.File("editor_database_thumb_held.png")));
  EXPECT_TRUE(PageMoved(sheet, held)) << "the page did not follow the held thumb";
  ASSERT_TRUE(screen_->Pointer({"mouseup", "1"}));
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ProgramScreensSmall, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Openbox") : std::string("None");
                         });

// A window that disables the editor's others while it is open gives them
// back before it goes, so the keys return to the stage editor, never to the
// editor's top window outside the screen (there Escape would bring the end
// question, which Enter answers). Each is opened from the project menu and
// closed by its keys (the database sheet's Escape is its Cancel, the event
// editor has Alt+F4); then Escape and Alt+P open the project menu again.
TEST_P(ProgramScreensManaged, KeysGoBackToTheStageEditorWhenANestedWindowCloses) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  const struct {
    const char* what;
    std::vector<std::string> open;  // after Alt+P
    std::vector<std::string> close;
  } cases[] = {
      {"database", {"key", "Return"}, {"key", "Escape"}},
      {"initial event", {"key", "Down", "Return"}, {"key", "alt+F4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<unsigned long> before = ShownIds();
    ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"})) << "xdotool failed";
    std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
    ASSERT_TRUE(menu) << "Alt+P opened no menu";
    ASSERT_TRUE(screen_->Type(*editor, c.open));
    std::optional<Shown> nested = WaitForNewWindow(before, 200, 150);
    ASSERT_TRUE(nested) << "the window did not open";
    ASSERT_TRUE(screen_->Type(*nested, c.close));
    ASSERT_TRUE(WaitForGone(*nested)) << "its keys did not close it";
    editor = WaitForEditor();
    ASSERT_TRUE(editor) << "the stage editor did not come back";

    before = ShownIds();
    ASSERT_TRUE(screen_->Type(*editor, {"key", "Escape"}));
    ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"}));
    std::optional<Shown> next = WaitForNewWindow(before, 20, 20);
    ASSERT_TRUE(next) << "the keys opened nothing";
    EXPECT_TRUE(SavePng(screen_->Grab(*next), folder_.File("editor_keys_back.png")));
    EXPECT_NEAR(next->y, editor->y + menuBottom_, 4) << "not the project menu (the end question?)";
    EXPECT_FALSE(Ended()) << "the editor ended";
    ASSERT_TRUE(screen_->Type(*editor, {"key", "Escape"}));
    ASSERT_TRUE(WaitForGone(*next)) << "Escape left the menu open";
  }
}

// A menu opened by Alt and its letter lights its first item, so Enter
// chooses it; a letter an item marks chooses that item. Each window they
// open (the database sheet, the initial event's editor) is closed by its
// keys before the next case.
TEST_P(ProgramScreensManaged, MenuOpenedByItsLetterTakesEnterAndItsItemsLetters) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  const struct {
    const char* what;
    std::vector<std::string> keys;  // after Alt+P
    std::vector<std::string> close;
    bool database;
  } cases[] = {
      {"Enter", {"key", "Return"}, {"key", "Escape"}, true},
      {"D (データベース(&D))", {"key", "d"}, {"key", "Escape"}, true},
      {"E (初期イベント(&E))", {"key", "e"}, {"key", "alt+F4"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<unsigned long> before = ShownIds();
    ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"})) << "xdotool failed";
    ASSERT_TRUE(WaitForNewWindow(before, 20, 20)) << "Alt+P opened no menu";
    ASSERT_TRUE(screen_->Type(*editor, c.keys));
    std::optional<Shown> opened = WaitForNewWindow(before, 200, 150);
    ASSERT_TRUE(opened) << "the keys chose nothing";
    EXPECT_TRUE(SavePng(screen_->Grab(*opened), folder_.File("editor_menu_keys.png")));
    EXPECT_EQ(opened->height > 600, c.database) << "not the window of the item";  // the sheet is 750 tall
    ASSERT_TRUE(screen_->Type(*opened, c.close));
    ASSERT_TRUE(WaitForGone(*opened)) << "its keys did not close it";
    editor = WaitForEditor();
    ASSERT_TRUE(editor) << "the stage editor did not come back";
  }
}

// The editor's top window, kept off the screen, is never a window on the X
// server: neither mapped in a corner by a window manager nor anywhere else.
// A click on the stage editor's minimise box leaves one window, iconified,
// which a window manager restores (here as a taskbar's click does: it is
// activated), bringing back the stage editor with its menu bar drawn; with
// no window manager, which could restore nothing, the stage editor stays
// and takes the keys (Alt+P opens its project menu).
TEST_P(ProgramScreensManaged, EditorMinimisedFromItsBoxComesBackFromItsIcon) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  EXPECT_EQ(OtherEditorWindows(*editor).size(), 0u) << "the top window is a window on the X server";
  const unsigned long client = screen_->ClientOf(*editor);
  const POINT box = MinimiseBox(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME,
                                editor->width, editor->height);
  ASSERT_GT(box.x, 0) << "no minimise box";
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->PointerClick(*editor, box.x, box.y));
  if (!GetParam()) {
    ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"}));
    std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
    ASSERT_TRUE(menu) << "the keys reached no window after the minimise";
    EXPECT_NEAR(menu->y, editor->y + menuBottom_, 4) << "not the project menu";
    EXPECT_TRUE(screen_->StateOf(client).viewable) << "the stage editor went";
    EXPECT_FALSE(Ended());
    return;
  }
  ASSERT_TRUE(WaitForState(client, [](const auto& s) { return !s.viewable; })) << "the stage editor stayed";
  std::vector<unsigned long> icon;
  for (const long deadline = NowMs() + kPatienceMs; icon.empty() && NowMs() < deadline; usleep(100 * 1000)) {
    for (unsigned long id : OtherEditorWindows(*editor))
      if (screen_->StateOf(id).iconic) icon.push_back(id);
  }
  ASSERT_EQ(icon.size(), 1u) << "no iconified window to restore the editor from";
  EXPECT_FALSE(screen_->StateOf(icon[0]).viewable);
  EXPECT_EQ(Tool({"windowactivate", std::to_string(icon[0])}), 0);
  editor = WaitForEditor();
  ASSERT_TRUE(editor) << "the stage editor did not come back";
  EXPECT_TRUE(SavePng(screen_->Grab(*editor), folder_.File("editor_restored.png")));
  EXPECT_TRUE(WaitForState(icon[0], [](const auto& s) { return !s.viewable; })) << "the top window showed";
  EXPECT_FALSE(Ended());
}

// The game's minimise box: with a window manager the window is iconified
// (still there) and restored from its icon showing its title; with none the
// window stays. Either way it takes the keys after (Z leads to the
// preparation's commands).
TEST_P(ProgramScreensManaged, GameMinimisedFromItsBoxComesBackFromItsIcon) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> game = WaitForTitle();
  ASSERT_TRUE(game) << "no title";
  const unsigned long client = screen_->ClientOf(*game);
  const POINT box = MinimiseBox(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                game->width, game->height);
  ASSERT_GT(box.x, 0) << "no minimise box";
  ASSERT_TRUE(screen_->PointerClick(*game, box.x, box.y));
  if (GetParam()) {
    ASSERT_TRUE(WaitForState(client, [](const auto& s) { return s.iconic && !s.viewable; }))
        << "the window was not iconified";
    EXPECT_EQ(Tool({"windowactivate", std::to_string(client)}), 0);
    game = WaitForTitle();
    ASSERT_TRUE(game) << "the restored window shows no title";
  }
  EXPECT_EQ(screen_->ClientOf(*game), client);
  EXPECT_TRUE(ReachPreparation(*game)) << "the keys after the minimise reached nothing";
}

// Full screen (System.ini's WindowMode=0) covers the screen with or without
// a window manager, and the title is drawn over all of it: the 640 x 480
// frame scaled to 1024 x 768, its menu's letters where they fall then.
TEST_P(ProgramScreensManaged, GameFullScreenCoversTheScreen) {
  fs::copy("default", "data", fs::copy_options::recursive);
  {
    std::ofstream ini("System.ini", std::ios::binary);
    ini << "WindowMode=0\r\nColor=0\r\nVSync=1\r\nFrameRate=60\r\nShowFps=0\r\nEnglish=0\r\nExit\r\n";
  }
  Start(CV_GAME_PROGRAM);
  auto letters = [](const Image& i, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1 && y < i.height; ++y)
      for (int x = x0; x < x1 && x < i.width; ++x) count += (i.At(x, y) & 0xE0E0E0) == 0xE0E0E0;
    return count;
  };
  // The title menu from (192, 320) to (352, 448), times 1.6.
  std::optional<Shown> game = WaitForWindow([&](const Shown& w) {
    if (!screen_->HasWindowManager()) screen_->Focus(w);
    return w.width >= 1000 && w.height >= 700 && letters(screen_->Grab(w), 307, 512, 563, 717) > 400;
  });
  std::string shown;
  for (const Shown& w : screen_->Windows())
    shown += " " + std::to_string(w.width) + "x" + std::to_string(w.height) + "+" + std::to_string(w.x) +
             "+" + std::to_string(w.y);
  ASSERT_TRUE(game) << "no title over the screen; shown:" << shown;
  const Image shot = screen_->Grab(*game);
  EXPECT_TRUE(SavePng(shot, folder_.File("game_full_screen.png")));
  EXPECT_EQ(game->x, 0);
  EXPECT_EQ(game->y, 0);
  EXPECT_EQ(game->width, 1024);
  EXPECT_EQ(game->height, 768);
  // The picture reaches the screen's bottom-right corner: the ground there,
  // as right of the menu's letters (the window's (620, 460) and (430, 440)).
  EXPECT_NE(shot.At(992, 736) & 0xFFFFFF, 0u);
  EXPECT_EQ(shot.At(992, 736), shot.At(688, 704));
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ProgramScreensManaged, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Openbox") : std::string("None");
                         });

// The editor's dialogs at the session's end, on a screen that holds the
// event editor whole, with the stage "Stage01" (one victory explanation)
// open as the last stage the editor had.
class EditorDialogsAtTheEnd : public ProgramScreensManaged {
 protected:
  EditorDialogsAtTheEnd() { screenSize_ = "1280x1024"; }
  void SetUp() override {
    ProgramScreensManaged::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::copy("default", "data", fs::copy_options::recursive);
    fs::create_directory("e_data");
    cEditConfig config;
    config.SetDefault();
    config.m_strLastStage = "data\\stg\\Stage01.stg2";
    ASSERT_TRUE(config.SaveFile("e_data\\EditConfig.dat"));
  }
  // The editor started and its stage editor shown.
  std::optional<Shown> StartEditor() {
    Start(CV_EDITOR_PROGRAM);
    return WaitForEditor();
  }
  // A menu-bar item's menu opened by Alt and its letter, then an item
  // chosen by its letter: the dialog it opens.
  std::optional<Shown> OpenFromMenu(const Shown& editor, const char* menu, const char* item) {
    const std::set<unsigned long> before = ShownIds();
    if (!screen_->Type(editor, {"key", std::string("alt+") + menu})) return std::nullopt;
    if (!WaitForNewWindow(before, 20, 20)) return std::nullopt;
    if (!screen_->Type(editor, {"key", item})) return std::nullopt;
    return WaitForNewWindow(before, 200, 150);
  }
  // A pixel of the dialog's caption, away from its text and buttons.
  static POINT CaptionPoint(const Shown& dialog) { return POINT{dialog.width / 2, kDlgFrameSize + 4}; }
  // Another program takes the input focus; the dialog shows its caption
  // inactive. The caption's active colour is kept in active_.
  bool FocusElsewhere(const Shown& dialog) {
    const POINT c = CaptionPoint(dialog);
    active_ = screen_->Grab(dialog).At(c.x, c.y);
    other_ = screen_->ShowFocusedWindow(1180, 924, 90, 90);
    return WaitForPixel(dialog, c.x, c.y, [&](uint32_t p) { return p != active_; });
  }
  // After a signal: the dialog comes back to the front, active and with
  // the input focus, and the editor runs on.
  bool BackInFront(const Shown& dialog) {
    const POINT c = CaptionPoint(dialog);
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline && Running();) {
      if (screen_->HasFocus(dialog) && screen_->Grab(dialog).At(c.x, c.y) == active_) return true;
      usleep(100 * 1000);
    }
    return false;
  }
  // Closes the dialogs, innermost first, by Alt+F4; then a signal ends the
  // editor at once, exit code 0.
  void CloseAndEnd(const std::vector<Shown>& dialogs) {
    if (other_) screen_->Close(other_);
    other_ = 0;
    for (const Shown& d : dialogs) {
      ASSERT_TRUE(screen_->Type(d, {"key", "alt+F4"}));
      ASSERT_TRUE(WaitForGone(d)) << "Alt+F4 left a dialog open";
    }
    ASSERT_TRUE(Terminate());
    EXPECT_TRUE(WaitForEnd()) << "the editor did not end once its dialogs closed";
    EXPECT_EQ(ended_, 0);
  }

  // True while the editor runs (its exit not yet seen).
  bool Running() { return child_ > 0 && !Ended(); }
  // Sends the running editor a termination signal; false (and nothing
  // sent) once it has ended, when its number may be no process's or
  // another's.
  bool Terminate() { return Signal(SIGTERM); }
  // Waits until at least count windows that were not shown before show
  // (with atMost, until at most count do).
  bool NewWindowsShow(const std::set<unsigned long>& before, int count, bool atMost = false) {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      int shown = 0;
      for (unsigned long id : ShownIds()) shown += before.count(id) == 0;
      if (atMost ? shown <= count : shown >= count) return true;
      usleep(100 * 1000);
    }
    return false;
  }

  // Waits until every window not shown before has gone.
  bool NewWindowsGo(const std::set<unsigned long>& before) {
    return NewWindowsShow(before, 0, true);
  }

  uint32_t active_ = 0;
  unsigned long other_ = 0;
};

// Each kind of edit a dialog makes by its own commands keeps the editor on
// a termination signal: the dialog comes back to the front (from another
// program that had the focus) with its edit, nothing is asked; once it is
// closed, a signal ends the editor. The initial event editor's 削除 of an
// action, the stage settings' 削除 of a victory explanation, a cell clicked
// in the cell editor of a position group.
TEST_P(EditorDialogsAtTheEnd, AnEditByADialogsOwnCommandKeepsTheEditor) {
  std::optional<Shown> editor = StartEditor();
  ASSERT_TRUE(editor) << "no stage editor window";

  std::optional<Shown> events = OpenFromMenu(*editor, "p", "e");  // 初期イベント(&E)
  ASSERT_TRUE(events) << "no initial event editor";
  // 削除 (1069) under the action list (1266), whose first row is selected.
  ASSERT_TRUE(ClickAndSee(*events, ControlPoint(532, 258, 30, 14), ControlRect(468, 24, 216, 230)))
      << "削除 took no action from the list";
  ASSERT_TRUE(FocusElsewhere(*events)) << "the event editor stayed active";
  ASSERT_TRUE(Terminate());
  EXPECT_TRUE(BackInFront(*events)) << "the event editor did not come back to the front";
  ASSERT_TRUE(Running()) << "the editor ended with an action deleted";
  EXPECT_TRUE(SavePng(screen_->Grab(*events), folder_.File("editor_kept_event.png")));
  CloseAndEnd({*events});

  editor = StartEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::optional<Shown> settings = OpenFromMenu(*editor, "s", "e");  // ステージの設定(&E)
  ASSERT_TRUE(settings) << "no stage settings";
  // 削除 (1221) of the victory explanations (list 1222, its row selected).
  ASSERT_TRUE(ClickAndSee(*settings, ControlPoint(312, 69, 40, 14), ControlRect(224, 16, 168, 50)))
      << "削除 took no explanation from the list";
  ASSERT_TRUE(FocusElsewhere(*settings)) << "the stage settings stayed active";
  ASSERT_TRUE(Terminate());
  EXPECT_TRUE(BackInFront(*settings)) << "the stage settings did not come back to the front";
  ASSERT_TRUE(Running()) << "the editor ended with an explanation deleted";
  CloseAndEnd({*settings});

  editor = StartEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::optional<Shown> groups = OpenFromMenu(*editor, "s", "p");  // 位置グループの設定(&P)
  ASSERT_TRUE(groups) << "no position groups";
  std::set<unsigned long> before = ShownIds();
  const POINT edit = ControlPoint(182, 6, 48, 14);  // 編集 of group 1, selected
  ASSERT_TRUE(screen_->PointerClick(*groups, edit.x, edit.y));
  std::optional<Shown> cells = WaitForNewWindow(before, 600, 400);
  ASSERT_TRUE(cells) << "no cell editor";
  // Cell (3, 2) of its view, at the client's top left.
  const POINT client = ControlPoint(0, 0, 0, 0), cell{client.x + 3 * 32, client.y + 2 * 32};
  ASSERT_TRUE(ClickAndSee(*cells, POINT{cell.x + 16, cell.y + 16}, RECT{cell.x, cell.y, cell.x + 32, cell.y + 32}))
      << "the click marked no cell";
  ASSERT_TRUE(FocusElsewhere(*cells)) << "the cell editor stayed active";
  ASSERT_TRUE(Terminate());
  EXPECT_TRUE(BackInFront(*cells)) << "the cell editor did not come back to the front";
  ASSERT_TRUE(Running()) << "the editor ended with a cell clicked";
  CloseAndEnd({*cells, *groups});
}

// Dialogs opened and left untouched close with the editor on a termination
// signal, nothing asked, exit code 0: an action of the initial event opened
// with 編集 (the chooser opens its kind's dialog itself), left open or
// closed again by Alt+F4; the stage settings; the cell editor of a
// position group.
TEST_P(EditorDialogsAtTheEnd, UntouchedDialogsEndWithTheEditor) {
  const struct {
    const char* what;
    const char* menu;
    const char* item;
    POINT press;  // in the dialog the menu opened; -1: nothing
    int more;     // the dialogs the press opens
    bool closed;  // the innermost closed again (with the dialogs it closes)
  } cases[] = {
      {"an action opened with 編集", "p", "e", ControlPoint(500, 258, 30, 14), 2, false},
      {"an action opened with 編集 and closed", "p", "e", ControlPoint(500, 258, 30, 14), 2, true},
      {"the stage settings", "s", "e", POINT{-1, -1}, 0, false},
      {"a cell editor", "s", "p", ControlPoint(182, 6, 48, 14), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Shown> editor = StartEditor();
    ASSERT_TRUE(editor) << "no stage editor window";
    std::optional<Shown> dialog = OpenFromMenu(*editor, c.menu, c.item);
    ASSERT_TRUE(dialog) << "the menu opened no dialog";
    std::set<unsigned long> before = ShownIds();
    if (c.more) {
      // From elsewhere: xdotool's synchronous move to where the pointer
      // already is (the last row's press) waits for a motion that never comes.
      ASSERT_TRUE(screen_->Pointer({"mousemove", "0", "0"}));
      ASSERT_TRUE(screen_->PointerClick(*dialog, c.press.x, c.press.y));
      ASSERT_TRUE(NewWindowsShow(before, c.more)) << "the press opened fewer dialogs";
    }
    if (c.closed) {
      std::optional<Shown> innermost;  // the topmost of the new windows
      for (const Shown& w : screen_->Windows())
        if (!before.count(w.id)) innermost = w;
      ASSERT_TRUE(innermost);
      ASSERT_TRUE(screen_->Type(*innermost, {"key", "alt+F4"}));
      ASSERT_TRUE(NewWindowsGo(before)) << "Alt+F4 left the dialogs the press opened";
    }
    before = ShownIds();
    ASSERT_TRUE(Terminate());
    EXPECT_FALSE(QuestionUntilEnd(before)) << "a question showed";
    EXPECT_EQ(Finish(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, EditorDialogsAtTheEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Openbox") : std::string("None");
                         });

}  // namespace
