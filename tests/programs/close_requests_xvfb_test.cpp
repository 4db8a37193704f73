// The editor's ends a desktop asks for, on a private Xvfb with openbox and
// with no window manager: a taskbar's Close for the stage editor while a
// dialog holds it, a second Close while the end's question is open, and a
// termination signal while the window manager does not map the question
// (stopped) or the server answers nothing; and, on a screen that holds
// the event editor whole, that the edits a dialog held when the desktop
// asked reach their files after its OK.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/event.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "platform/gdi/png_writer.h"
#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_desktop_requests.h"
#include "tests/programs/x_screen.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;
using desktop::DesktopFixture;
using desktop::Until;
using xscreen::Shown;

bool SavePng(const xscreen::Image& image, const std::string& path) {
  return WriteRgbPng(path, image.width, image.height, image.pixels.data(), image.width);
}

class DesktopCloses : public DesktopFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (const std::string missing = MissingTools(GetParam()); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    ASSERT_TRUE(StartXvfb(screenSize_)) << "Xvfb did not start";
    if (GetParam()) StartManager();
  }
  bool StartProgram(const char* program) { return (child_ = Start(program)) > 0; }
  void TearDown() override {
    if (manager_ > 0) kill(manager_, SIGCONT);
    if (xvfb_) kill(xvfb_->Pid(), SIGCONT);
    DesktopFixture::TearDown();
  }

  // True once the program has ended (how: status_).
  bool Ended() {
    if (child_ <= 0) return true;
    if (waitpid(child_, &status_, WNOHANG) != child_) return false;
    Forget(child_);
    child_ = -1;
    return true;
  }
  // A taskbar's Close for the window shown as window.
  bool AskToClose(const Shown& window) {
    return xscreen::AskToClose(display_, screen_->ClientOf(window), GetParam());
  }
  // Alt and a menu's letter, then its item's letter: the window it opens.
  std::optional<Shown> OpenFromMenu(const Shown& editor, const std::string& menu, const std::string& item) {
    const std::set<unsigned long> before = ShownIds();
    if (!screen_->Type(editor, {"key", "alt+" + menu}) || !WaitForNewWindow(before, 20, 20))
      return std::nullopt;
    if (!screen_->Type(editor, {"key", item})) return std::nullopt;
    return WaitForNewWindow(before, 200, 100);
  }
  // A new stage whose settings were taken with OK (ステージの設定 with its
  // name edited, Return): the stage is changed, unsaved.
  bool ChangedStage(Shown* editor) {
    Shown palette;
    const std::string failed = NewStage(editor, &palette);
    EXPECT_EQ(failed, "");
    if (!failed.empty()) return false;
    std::optional<Shown> settings = OpenFromMenu(*editor, "s", "e");
    EXPECT_TRUE(settings) << "ステージの設定 did not open";
    if (!settings || !screen_->Type(*settings, {"type", "x"}) || !screen_->Type(*settings, {"key", "Return"}))
      return false;
    const bool taken = Until([&] { return !ShownIds().count(settings->id); });
    EXPECT_TRUE(taken) << "Return did not take the settings";
    return taken;
  }
  // The windows shown now that were not in before and look like a question.
  std::vector<Shown> Questions(const std::set<unsigned long>& before) {
    std::vector<Shown> found;
    for (const Shown& w : screen_->Windows())
      if (!before.count(w.id) && w.width >= 60 && w.height >= 40 && w.width < 600) found.push_back(w);
    return found;
  }

  // The game's 640 x 480 window at its title (near-white letters of its
  // menu over the title picture from (192, 320)), given the focus with no
  // window manager to give it; then Z until the preparation's commands show
  // (where the game's close asks before it ends).
  std::optional<Shown> GameAtItsPreparation() {
    RECT outer{0, 0, 640, 480};
    AdjustWindowRect(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE);
    auto count = [&](const xscreen::Image& i, int x0, int y0, int x1, int y1, bool (*is)(uint32_t)) {
      int n = 0;
      for (int y = y0 - outer.top; y < y1 - outer.top && y < i.height; ++y)
        for (int x = x0 - outer.left; x < x1 - outer.left && x < i.width; ++x) n += is(i.At(x, y));
      return n;
    };
    auto white = [](uint32_t p) { return (p & 0xE0E0E0) == 0xE0E0E0; };
    auto navy = [](uint32_t p) {
      const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      return b >= 100 && r < 70 && b > r + 50 && b > g + 40;
    };
    std::optional<Shown> game = WaitForWindow([&](const Shown& w) {
      if (w.width != outer.right - outer.left || w.height != outer.bottom - outer.top) return false;
      if (!screen_->HasWindowManager()) screen_->Focus(w);
      return count(screen_->Grab(w), 192, 320, 352, 448, white) > 200;
    });
    if (!game) return std::nullopt;
    for (int presses = 0; presses < 4; ++presses) {
      if (!screen_->Type(*game, {"key", "z"})) return std::nullopt;
      if (Until(
              [&] {
                const xscreen::Image i = screen_->Grab(*game);
                return count(i, 90, 200, 180, 380, navy) > 8000 && count(i, 90, 200, 180, 380, white) > 100;
              },
              desktop::kPatienceMs / 4))
        return game;
    }
    return std::nullopt;
  }

  std::string screenSize_ = "1024x768";
  pid_t child_ = -1;
  int status_ = 0;
};

// A taskbar's Close for the stage editor while one of its dialogs holds
// it (another program's window has the keys meanwhile): the editor does
// not end under the dialog; the dialog comes forward with the keys, which
// then close it, and the editor runs on.
TEST_P(DesktopCloses, ACloseForTheStageEditorUnderADialogBringsTheDialogForward) {
  const struct {
    const char* what;
    bool stage;  // opened on a new stage
    const char* menu;
    const char* item;
    std::vector<std::string> edit;  // typed into it first
    std::vector<std::string> close;
  } cases[] = {
      {"初期イベント", false, "p", "e", {}, {"key", "alt+F4"}},
      {"テストプレイの設定", false, "t", "e", {}, {"key", "Return"}},
      {"ステージの設定, its name edited", true, "s", "e", {"type", "x"}, {"key", "Return"}},
  };
  ASSERT_TRUE(StartProgram(CV_EDITOR_PROGRAM));
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stage) {
      Shown palette;
      ASSERT_EQ(NewStage(&*editor, &palette), "");
    }
    std::optional<Shown> dialog = OpenFromMenu(*editor, c.menu, c.item);
    ASSERT_TRUE(dialog) << "the dialog did not open";
    if (!c.edit.empty()) {
      ASSERT_TRUE(screen_->Type(*dialog, c.edit));
    }
    const unsigned long other = screen_->ShowFocusedWindow(900, 650, 90, 90);
    ASSERT_TRUE(Until([&] { return !screen_->HasFocus(*dialog); })) << "the other window took no keys";
    ASSERT_TRUE(AskToClose(*editor));
    ASSERT_TRUE(Until([&] { return screen_->HasFocus(*dialog) || Ended(); }));
    ASSERT_FALSE(Ended()) << "the editor ended under its dialog (status " << status_ << ")";
    EXPECT_TRUE(ShownIds().count(dialog->id)) << "the dialog went";
    EXPECT_TRUE(SavePng(screen_->Grab(*dialog), folder_.File("dialog_forward.png")));
    screen_->Close(other);
    ASSERT_TRUE(screen_->Type(*dialog, c.close));
    ASSERT_TRUE(Until([&] { return !ShownIds().count(dialog->id); })) << "its keys did not close it";
    editor = WaitForEditor();
    ASSERT_TRUE(editor) << "the stage editor did not come back";
    EXPECT_FALSE(Ended());
  }
}

// A second Close while the end's question (保存確認) is open goes to that
// question: no second one shows, and the question's Cancel (Escape)
// leaves the editor running with its stage.
TEST_P(DesktopCloses, ASecondCloseWhileTheEndsQuestionIsOpenGoesToIt) {
  ASSERT_TRUE(StartProgram(CV_EDITOR_PROGRAM));
  Shown editor;
  ASSERT_TRUE(ChangedStage(&editor));
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(AskToClose(editor));
  std::optional<Shown> question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "the close asked nothing";
  ASSERT_TRUE(AskToClose(editor));
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*question) || Questions(before).size() > 1 || Ended(); }));
  ASSERT_EQ(Questions(before).size(), 1u) << "a second question showed";
  ASSERT_TRUE(screen_->Type(*question, {"key", "Escape"}));
  std::vector<Shown> left;
  ASSERT_TRUE(Until([&] { return (left = Questions(before)).size() != 1 || Ended(); }));
  EXPECT_TRUE(SavePng(screen_->Grab(left.empty() ? editor : left.back()), folder_.File("after_cancel.png")));
  EXPECT_EQ(left.size(), 0u) << "a second question showed, or the first stayed";
  EXPECT_FALSE(Ended()) << "the editor ended";
}

// The same for the game past its title: a second Close while its
// "終了しますか？" is open goes to it, and its No keeps the game.
TEST_P(DesktopCloses, ASecondCloseWhileTheGamesQuestionIsOpenGoesToIt) {
  ASSERT_TRUE(StartProgram(CV_GAME_PROGRAM));
  std::optional<Shown> game = GameAtItsPreparation();
  ASSERT_TRUE(game) << "no preparation menu after Z on the title";
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(AskToClose(*game));
  std::optional<Shown> question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "the close asked nothing";
  ASSERT_TRUE(AskToClose(*game));
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*question) || Questions(before).size() > 1 || Ended(); }));
  ASSERT_EQ(Questions(before).size(), 1u) << "a second question showed";
  ASSERT_TRUE(screen_->Type(*question, {"key", "n"}));  // "いいえ(&N)"
  std::vector<Shown> left;
  ASSERT_TRUE(Until([&] { return (left = Questions(before)).size() != 1 || Ended(); }));
  EXPECT_EQ(left.size(), 0u) << "a second question showed, or the first stayed";
  EXPECT_FALSE(Ended()) << "the game ended";
}

// The window manager stopped (as one busy at a logout) with the stage
// changed, then SIGTERM: the editor does not wait on the window manager's
// map of its question (it tells its own wait the question is mapped, seen
// here) and is not ended by the net for a silent server; once the window
// manager runs again the question shows, and its Cancel keeps the editor.
TEST_P(DesktopCloses, AWindowManagerSlowToMapTheEndsQuestionLosesNothing) {
  if (!GetParam()) GTEST_SKIP() << "a window manager's part";
  ASSERT_TRUE(StartProgram(CV_EDITOR_PROGRAM));
  Shown editor;
  ASSERT_TRUE(ChangedStage(&editor));
  const std::set<unsigned long> before = ShownIds();
  xscreen::SentMapNotices notices(display_);
  ASSERT_TRUE(notices.Running());
  ASSERT_EQ(kill(manager_, SIGSTOP), 0);
  ASSERT_EQ(kill(child_, SIGTERM), 0);
  const bool told = Until([&] { return notices.Count() > 0 || Ended(); });
  ASSERT_EQ(kill(manager_, SIGCONT), 0);
  ASSERT_TRUE(told);
  ASSERT_FALSE(Ended()) << "the editor ended (status " << status_ << ")";
  std::optional<Shown> question = WaitForNewWindow(before, 60, 40);
  ASSERT_TRUE(question) << "no question once the window manager ran again";
  EXPECT_TRUE(SavePng(screen_->Grab(*question), folder_.File("late_question.png")));
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*question); })) << "the question has no keys";
  ASSERT_TRUE(screen_->Type(*question, {"key", "Escape"}));
  EXPECT_TRUE(Until([&] { return !ShownIds().count(question->id) || Ended(); }));
  EXPECT_FALSE(Ended()) << "Cancel ended the editor";
}

// The X server stopped (it answers nothing) with the stage changed: SIGTERM
// still ends the editor, by the signal's own action.
TEST_P(DesktopCloses, ASignalStillEndsTheEditorUnderAServerThatAnswersNothing) {
  ASSERT_TRUE(StartProgram(CV_EDITOR_PROGRAM));
  Shown editor;
  ASSERT_TRUE(ChangedStage(&editor));
  ASSERT_EQ(kill(xvfb_->Pid(), SIGSTOP), 0);
  ASSERT_EQ(kill(child_, SIGTERM), 0);
  const bool ended = Until([&] { return Ended(); });
  kill(xvfb_->Pid(), SIGCONT);
  ASSERT_TRUE(ended) << "SIGTERM did not end the editor";
  EXPECT_TRUE(WIFSIGNALED(status_) && WTERMSIG(status_) == SIGTERM) << "status " << status_;
}

// The same closes with an edit held in the dialog, on a screen that holds
// the initial event's editor whole.
class EditsUnderDesktopCloses : public DesktopCloses {
 protected:
  EditsUnderDesktopCloses() { screenSize_ = "1280x1024"; }

  // Another program takes the keys from window (a desktop's Close comes
  // from a taskbar or pager, not from the editor's own window).
  bool KeysElsewhere(const Shown& window) {
    other_ = screen_->ShowFocusedWindow(1180, 924, 90, 90);
    return Until([&] { return !screen_->HasFocus(window); });
  }
  // A Close for window (its X client) while dialog holds the editor: the
  // dialog comes forward with the keys; nothing else shows (no question),
  // and the editor runs on. Before is what was shown before.
  void CloseBringsForward(unsigned long client, const Shown& dialog, const std::set<unsigned long>& before) {
    ASSERT_TRUE(KeysElsewhere(dialog)) << "the other window took no keys";
    ASSERT_TRUE(xscreen::AskToClose(display_, client, GetParam()));
    auto others = [&] {
      int n = 0;
      for (const Shown& w : screen_->Windows()) n += !before.count(w.id) && screen_->ClientOf(w) != other_;
      return n;
    };
    ASSERT_TRUE(Until([&] { return screen_->HasFocus(dialog) || others() > 0 || Ended(); }));
    ASSERT_FALSE(Ended()) << "the editor ended under its dialog (status " << status_ << ")";
    EXPECT_TRUE(SavePng(screen_->Grab(dialog), folder_.File("dialog_forward.png")));
    ASSERT_EQ(others(), 0) << "a window (a question?) showed instead of the dialog coming forward";
    ASSERT_TRUE(ShownIds().count(dialog.id)) << "the dialog went";
    screen_->Close(other_);
    other_ = 0;
  }
  // A question not in before that has the keys (given them with no window
  // manager to give them); none once the editor has ended.
  std::optional<Shown> QuestionWithKeys(const std::set<unsigned long>& before) {
    std::optional<Shown> question;
    Until([&] {
      for (const Shown& w : Questions(before)) {
        if (!screen_->HasWindowManager()) screen_->Focus(w);
        if (screen_->HasFocus(w)) question = w;
      }
      return question.has_value() || Ended();
    });
    return Ended() ? std::nullopt : question;
  }
  // The editor's end by a Close for its stage editor once that takes the
  // keys again (Alt+P opens its project menu, Escape closes it; a Close
  // for it while still disabled would only bring a window forward), each
  // question it asks answered by Return (はい, or OK): exit code 0.
  void EndByAClose(const Shown& editor) {
    std::set<unsigned long> before = ShownIds();
    ASSERT_TRUE(screen_->Type(editor, {"key", "alt+p"}));
    std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
    ASSERT_TRUE(menu) << "the stage editor took no keys";
    ASSERT_TRUE(screen_->Type(editor, {"key", "Escape"}));
    ASSERT_TRUE(Until([&] { return !ShownIds().count(menu->id); })) << "Escape left the menu open";
    ASSERT_TRUE(AskToClose(editor));
    for (int asked = 0; asked < 4 && !Ended(); ++asked) {
      std::optional<Shown> question = QuestionWithKeys(before);
      if (!question) break;
      before.insert(question->id);
      ASSERT_TRUE(screen_->Type(*question, {"key", "Return"}));
    }
    ASSERT_TRUE(Until([&] { return Ended(); }))
        << "the editor did not end; shown: " << Described(screen_->Windows());
    EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0) << "status " << status_;
  }

  static std::string Described(const std::vector<Shown>& windows) {
    std::string text;
    for (const Shown& w : windows)
      text += std::to_string(w.width) + "x" + std::to_string(w.height) + "+" + std::to_string(w.x) + "+" +
              std::to_string(w.y) + " ";
    return text;
  }
  // The tables an action's references are kept within as it is read, from
  // the game folder's data, as the editor holds them.
  static bool LoadReferredTables() {
    const bool read = g_Database.LoadFiles() && LoadSystemSettings() &&
                      LoadLandTable(g_LandTable, "data\\database\\Land.dat") &&
                      LoadTableFile(g_SkillListTable, "data\\database\\Skill.dat") &&
                      LoadTableFile(g_FriendTable, "data\\database\\Friend.dat") &&
                      LoadTableFile(g_EnemyTable, "data\\database\\Enemy.dat");
    UpdateOuterLimits();
    return read;
  }
  // The initial event's name and actions (its page's conditions are not
  // the initial event's to edit).
  static bool SameActions(const cEvent& a, const cEvent& b) {
    if (a.m_strName != b.m_strName || a.m_vPage.size() != b.m_vPage.size()) return false;
    for (size_t p = 0; p < a.m_vPage.size(); ++p) {
      const auto &x = a.m_vPage[p].m_vAct, &y = b.m_vPage[p].m_vAct;
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i)
        if (!Equal(x[i], y[i])) return false;
    }
    return true;
  }

  unsigned long other_ = 0;
};

// The initial event's editor open (Alt+P, E) and one of its actions deleted
// (削除, or Delete in the action list); a desktop's Close for the stage
// editor: the editor does not end, the dialog comes forward with the keys,
// and its OK (a click, or Return) writes StartEvent.dat without the action.
// The editor's end by a Close then keeps the file as OK wrote it.
TEST_P(EditsUnderDesktopCloses, AnActionDeletedInTheInitialEventIsWrittenAfterACloseForTheStageEditor) {
  const char* file = "data\\database\\StartEvent.dat";
  ASSERT_TRUE(LoadReferredTables());
  cEvent expected;
  ASSERT_TRUE(expected.LoadFile(file));
  ASSERT_GE(expected.m_vPage.size(), 1u);
  ASSERT_GE(expected.m_vPage[0].m_vAct.size(), 3u);
  // Each deletion shows (the first actions, one ally each, are told apart).
  ASSERT_FALSE(Equal(expected.m_vPage[0].m_vAct[0], expected.m_vPage[0].m_vAct[1]));
  ASSERT_FALSE(Equal(expected.m_vPage[0].m_vAct[1], expected.m_vPage[0].m_vAct[2]));
  const RECT list = ControlRect(468, 24, 216, 230);
  const struct {
    const char* what;
    std::function<bool(const Shown&)> remove;  // the first action, its row selected
    std::function<bool(const Shown&)> ok;
  } cases[] = {
      {"削除, then a click on OK",
       [&](const Shown& d) { return ClickAndSee(d, ControlPoint(532, 258, 30, 14), list); },
       [&](const Shown& d) {
         const POINT ok = ControlPoint(400, 262, 62, 14);
         return screen_->PointerClick(d, ok.x, ok.y);
       }},
      {"Delete in the list, then Return",
       [&](const Shown& d) {
         const POINT row = ControlPoint(468, 24, 216, 8);
         return screen_->PointerClick(d, row.x, row.y) && ActAndSee(d, list, [&] {
                  return screen_->Type(d, {"key", "Delete"});
                });
       },
       [&](const Shown& d) {
         return screen_->Type(d, {"key", "Return"});
       }},
  };
  ASSERT_TRUE(StartProgram(CV_EDITOR_PROGRAM));
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Shown> dialog = OpenFromMenu(*editor, "p", "e");
    ASSERT_TRUE(dialog) << "the initial event's editor did not open";
    ASSERT_TRUE(c.remove(*dialog)) << "no action was taken from the list";
    expected.m_vPage[0].m_vAct.erase(expected.m_vPage[0].m_vAct.begin());
    const std::set<unsigned long> before = ShownIds();
    CloseBringsForward(screen_->ClientOf(*editor), *dialog, before);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(c.ok(*dialog));
    ASSERT_TRUE(Until([&] { return !ShownIds().count(dialog->id); })) << "OK did not close the dialog";
    cEvent written;
    ASSERT_TRUE(written.LoadFile(file));
    EXPECT_TRUE(SameActions(written, expected)) << "StartEvent.dat does not hold the deletion";
    editor = WaitForEditor();
    ASSERT_TRUE(editor) << "the stage editor did not come back";
  }
  EndByAClose(*editor);
  cEvent written;
  ASSERT_TRUE(written.LoadFile(file));
  EXPECT_TRUE(SameActions(written, expected)) << "the end changed StartEvent.dat";
}

// The world map open (Alt+P, W) and a placed event's イベント dialog opened
// by a click on it with the event palette (編集 → パレット変更 → イベント),
// its name edited; a desktop's Close for the world map's window, and for
// the stage editor's should it have one on the server: each time the
// dialog comes forward with the keys, nothing is asked and the editor runs
// on. Its OK (Return) puts the name on the world map, whose Close then
// asks its own question; its はい writes WorldMap.dat with the name, which
// the editor's end keeps.
TEST_P(EditsUnderDesktopCloses, AWorldEventsEditReachesTheWorldMapAfterClosesBroughtItsDialogForward) {
  const char* file = "data\\database\\WorldMap.dat";
  cWorldMap expected;
  ASSERT_TRUE(expected.LoadFile(file));
  const int column = 9, row = 6;  // 東の森
  cWorldEvent* edited = expected.FindEventAt(column, row);
  ASSERT_TRUE(edited) << "no event at (" << column << ", " << row << ")";
  edited->m_strName += "x";
  ASSERT_TRUE(StartProgram(CV_EDITOR_PROGRAM));
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor";
  const unsigned long stage = screen_->ClientOf(*editor);
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"}));
  ASSERT_TRUE(WaitForNewWindow(before, 20, 20)) << "Alt+P opened no menu";
  ASSERT_TRUE(screen_->Type(*editor, {"key", "w"}));  // ワールドマップ(&W)
  std::optional<Shown> map =
      WaitForEditor([&](const Shown& w) { return !before.count(w.id) && w.height > 300; });
  ASSERT_TRUE(map) << "no world map";
  ASSERT_TRUE(WaitForWindow([&](const Shown& w) { return !before.count(w.id) && w.id != map->id; }))
      << "no chip palette";
  // 編集 → パレット変更 → イベント by their letters: the event palette.
  for (const char* key : {"alt+e", "p"}) {
    const std::set<unsigned long> menus = ShownIds();
    ASSERT_TRUE(screen_->Type(*map, {"key", key}));
    ASSERT_TRUE(WaitForNewWindow(menus, 20, 20)) << key << " opened no menu";
  }
  before = ShownIds();
  ASSERT_TRUE(screen_->Type(*map, {"key", "e"}));
  ASSERT_TRUE(WaitForNewWindow(before, 100, 100)) << "no event palette";
  before = ShownIds();
  ASSERT_TRUE(screen_->PointerClick(*map, side_ + column * 32 + 16, menuBottom_ + 40 + row * 32 + 16));
  std::optional<Shown> dialog = WaitForNewWindow(before, 400, 250);
  ASSERT_TRUE(dialog) << "the click on the event opened no dialog";
  const POINT name = ControlPoint(46, 4, 90, 12);
  ASSERT_TRUE(screen_->PointerClick(*dialog, name.x, name.y));
  ASSERT_TRUE(ActAndSee(*dialog, ControlRect(46, 4, 90, 12), [&] {
    return screen_->Type(*dialog, {"key", "End", "type", "x"});
  })) << "the name took no letter";
  before = ShownIds();
  {
    SCOPED_TRACE("a Close for the world map");
    CloseBringsForward(screen_->ClientOf(*map), *dialog, before);
    if (HasFatalFailure()) return;
  }
  // The stage editor hidden under the world map has no window on the
  // server, which no desktop can ask to close; should it keep one, the same.
  if (screen_->StateOf(stage).exists) {
    SCOPED_TRACE("a Close for the stage editor");
    CloseBringsForward(stage, *dialog, before);
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(screen_->Type(*dialog, {"key", "Return"}));
  ASSERT_TRUE(Until([&] { return !ShownIds().count(dialog->id); })) << "Return did not close the dialog";
  before = ShownIds();
  ASSERT_TRUE(AskToClose(*map));
  std::optional<Shown> question = QuestionWithKeys(before);
  ASSERT_TRUE(question) << "the world map's Close asked nothing";
  EXPECT_TRUE(SavePng(screen_->Grab(*question), folder_.File("world_map_question.png")));
  ASSERT_TRUE(screen_->Type(*question, {"key", "Return"}));  // はい
  ASSERT_TRUE(Until([&] { return !ShownIds().count(map->id) || Ended(); })) << "the world map stayed";
  ASSERT_FALSE(Ended()) << "the editor ended with the world map";
  auto written = [&] {
    cWorldMap saved;
    if (!saved.LoadFile(file)) return std::string("WorldMap.dat unread");
    if (saved.m_vEvent.size() != expected.m_vEvent.size()) return std::string("events added or lost");
    if (saved.m_vCells != expected.m_vCells) return std::string("cells changed");
    for (const cWorldEvent& e : expected.m_vEvent) {
      const cWorldEvent* s = saved.FindEventAt(e.m_nX, e.m_nY);
      if (!s || s->m_strName != e.m_strName)
        return "the event at " + std::to_string(e.m_nX) + ", " + std::to_string(e.m_nY) + " is not as edited";
    }
    return std::string();
  };
  EXPECT_EQ(written(), "");
  editor = WaitForEditor();
  ASSERT_TRUE(editor) << "the stage editor did not come back";
  EndByAClose(*editor);
  EXPECT_EQ(written(), "") << "after the end";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DesktopCloses, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

INSTANTIATE_TEST_SUITE_P(WindowManager, EditsUnderDesktopCloses, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

}  // namespace
