// The action palette from the event settings dialog's action list: the
// per-entry menu items for every entry, paste, overwrite, save new and the
// palette dialog's reordering, renaming and deleting, with
// "data\EventActionPlt.dat" written after each change and a failed write
// told to the author.
#include "editor/events/dlg_eventactplt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/event.h"
#include "datamodel/g_val_info.h"
#include "datamodel/palette_files.h"
#include "datamodel/tables.h"
#include "editor/events/dlg_event_set.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "tests/editor/events/dialog_steps.h"
#include "tests/support/temp_folder.h"

namespace {

using dialog_steps::Command;
using dialog_steps::MenuItems;
using dialog_steps::Press;
using dialog_steps::Rows;
using dialog_steps::SelectRow;
using dialog_steps::SelectRows;

constexpr int kActList = 1266;
constexpr int kEntryList = 1587;
constexpr int kSaveNew = 40127;
constexpr int kReorder = 40126;
constexpr const char* kPaletteFile = "data/EventActionPlt.dat";

cEventAct Act(int kind, std::vector<int> ints) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_vInt.assign(ints.begin(), ints.end());
  return act;
}

std::vector<int> Kinds(const VECTOR_CLASS<cEventAct>& acts) {
  std::vector<int> kinds;
  for (const cEventAct& act : acts) kinds.push_back(act.m_nKind);
  return kinds;
}

std::vector<std::string> Names(const VECTOR_CLASS<cEventActPlt>& palette) {
  std::vector<std::string> names;
  for (const cEventActPlt& entry : palette) names.push_back(entry.m_strName);
  return names;
}

cEventActPlt Entry(const std::string& name, VECTOR_CLASS<cEventAct> acts) {
  cEventActPlt entry;
  entry.m_strName = name;
  entry.m_vAct = acts;
  return entry;
}

// A page with a wait (30), a money action (+100) and a stage clear.
cEvent FixtureEvent() {
  cEvent event;
  event.m_vPage[0].m_vAct.push_back(Act(3, {30}));
  event.m_vPage[0].m_vAct.push_back(Act(17, {100}));
  event.m_vPage[0].m_vAct.push_back(Act(24, {}));
  return event;
}

// The palette as its file holds it (empty when it cannot be read).
VECTOR_CLASS<cEventActPlt> FilePalette() {
  VECTOR_CLASS<cEventActPlt> palette;
  if (!LoadActionPalette(palette)) palette.clear();
  return palette;
}

HWND EventDialog() { return DLG_EVENT_SET::Instance::s_lpInstance.Dialog()->GetHwnd(); }
DLG_EVENT_SET* EventSet() { return DLG_EVENT_SET::Instance::s_lpInstance; }
HWND PaletteDialog() { return DLG_EVENTACTPLT::Instance::s_lpInstance.Dialog()->GetHwnd(); }
bool PaletteDialogOpen() { return DLG_EVENTACTPLT::Instance::s_lpInstance.Dialog() != nullptr; }

HMENU SubMenu(int position, int inner = -1) {
  HMENU menu = GetSubMenu(EventSet()->m_ActList.PopupMenu(), position);
  return inner >= 0 ? GetSubMenu(menu, inner) : menu;
}
HMENU PasteMenu() { return SubMenu(8); }
HMENU OverwriteMenu() { return SubMenu(9, 1); }

class DlgEventActPltTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    g_GValInfoTable.resize(5);
    std::filesystem::create_directories("data/database");
  }
  void TearDown() override { harness::Reset(); }

  // 999 entries, entry n holding one wait of n frames.
  static void FullPalette() {
    g_ActionPalette.clear();
    for (int n = 0; n < kActionPaletteMax; ++n)
      g_ActionPalette.push_back(Entry("e" + std::to_string(n), {Act(3, {n})}));
  }
  // Runs the event settings dialog on target; the steps run one per idle
  // moment, and the dialog is cancelled at the end.
  static void Run(cEvent* target, int mode, std::vector<std::function<void()>> steps) {
    for (auto& step : steps) harness::OnIdle(step);
    harness::OnIdle([] {
      if (PaletteDialogOpen()) Press(PaletteDialog(), 1007);
    });
    harness::OnIdle([] { Press(EventDialog(), 1007); });
    g_lpTargetEvent = target;
    DLG_EVENT_SET::RunModal(0, nullptr, nullptr, mode);
  }

  TempFolder folder_;
};

TEST_F(DlgEventActPltTest, MenusListEveryEntryUnderItsOwnIds) {
  FullPalette();
  cEvent target = FixtureEvent();
  std::vector<dialog_steps::MenuItem> paste, overwrite;
  Run(&target, 0, {[&] {
    paste = MenuItems(PasteMenu());
    overwrite = MenuItems(OverwriteMenu());
  }});
  ASSERT_EQ(paste.size(), 999u);
  ASSERT_EQ(overwrite.size(), 999u);
  const struct {
    int n;
    const char* text;
  } cases[] = {{0, "01 e0"}, {9, "10 e9"}, {500, "501 e500"}, {998, "999 e998"}};
  for (const auto& c : cases) {
    EXPECT_EQ(paste[c.n].text, c.text);
    EXPECT_EQ(overwrite[c.n].text, c.text);
    EXPECT_EQ(paste[c.n].id, static_cast<UINT>(kPalettePasteBase + c.n));
    EXPECT_EQ(overwrite[c.n].id, static_cast<UINT>(kPaletteOverwriteBase + c.n));
  }
  std::set<UINT> ids;
  for (const auto& item : paste) ids.insert(item.id);
  for (const auto& item : overwrite) ids.insert(item.id);
  EXPECT_EQ(ids.size(), 1998u);
}

TEST_F(DlgEventActPltTest, EmptyPaletteLeavesTheSubmenusEmpty) {
  cEvent target = FixtureEvent();
  int pasteCount = -1, overwriteCount = -1;
  UINT reorder = 0;
  Run(&target, 0, {[&] {
    pasteCount = GetMenuItemCount(PasteMenu());
    overwriteCount = GetMenuItemCount(OverwriteMenu());
    reorder = GetMenuItemID(EventSet()->m_ActList.PopupMenu(), 10);
  }});
  EXPECT_EQ(pasteCount, 0);
  EXPECT_EQ(overwriteCount, 0);
  EXPECT_EQ(reorder, static_cast<UINT>(kReorder));
}

// Pasting puts the entry's actions in front of the current row; the
// initial event takes only the kinds usable outside a stage.
TEST_F(DlgEventActPltTest, PasteInsertsTheEntryBeforeTheCurrentRow) {
  struct Case {
    int mode;
    int entry;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {0, 0, {3, 3, 17, 24}},        {0, 500, {3, 3, 17, 24}}, {0, 998, {3, 3, 17, 24, 11, 17, 24}},
      {0, 999, {3, 17, 24}},  // past the palette: nothing
      {1, 998, {3, 17, 11, 17, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.entry);
    FullPalette();
    g_ActionPalette[998].m_vAct = {Act(3, {1}), Act(17, {5}), Act(24, {}), Act(11, {1, 0, 2})};
    cEvent target = FixtureEvent();
    std::vector<int> kinds;
    std::vector<std::string> rows;
    Run(&target, c.mode, {[&] {
      SelectRow(EventDialog(), kActList, 1);
      Command(EventDialog(), kPalettePasteBase + c.entry);
      kinds = Kinds(EventSet()->m_Page.m_vAct);
      rows = Rows(EventDialog(), kActList);
    }});
    EXPECT_EQ(kinds, c.kinds);
    if (c.mode == 0 && c.entry < 999) {
      EXPECT_EQ(rows[1], "ウエイト : " + std::to_string(c.entry == 998 ? 1 : c.entry));
    }
  }
}

// Overwriting asks first; Yes replaces the entry's actions with the
// selected ones and writes the file at once, though the event dialog is
// cancelled afterwards.
TEST_F(DlgEventActPltTest, OverwriteReplacesTheEntryAndWritesTheFile) {
  const struct {
    int entry;
    int answer;
  } cases[] = {{500, IDYES}, {998, IDYES}, {500, IDNO}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << " " << c.answer);
    std::filesystem::remove(kPaletteFile);
    harness::Reset();
    FullPalette();
    cEvent target = FixtureEvent();
    headless::QueueMessageBoxAnswer(c.answer);
    Run(&target, 0, {[&] {
      SelectRows(EventDialog(), kActList, {1, 2});
      Command(EventDialog(), kPaletteOverwriteBase + c.entry);
    }});
    auto boxes = headless::MessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "「e" + std::to_string(c.entry) + "」を上書きします。\nよろしいですか？\n");
    EXPECT_EQ(boxes[0].caption, "アクションパレットの上書き保存");
    if (c.answer == IDYES) {
      EXPECT_EQ(Kinds(g_ActionPalette[c.entry].m_vAct), (std::vector<int>{17, 24}));
      VECTOR_CLASS<cEventActPlt> file = FilePalette();
      ASSERT_EQ(file.size(), 999u);
      EXPECT_EQ(Kinds(file[c.entry].m_vAct), (std::vector<int>{17, 24}));
    } else {
      EXPECT_EQ(Kinds(g_ActionPalette[c.entry].m_vAct), (std::vector<int>{3}));
      EXPECT_FALSE(std::filesystem::exists(kPaletteFile));
    }
    EXPECT_EQ(target.m_vPage[0].m_vAct.size(), 3u);
  }
}

TEST_F(DlgEventActPltTest, OverwriteWithNothingSelectedAsksNothing) {
  FullPalette();
  cEvent target = FixtureEvent();
  Run(&target, 0, {[&] {
    SelectRow(EventDialog(), kActList, 3);  // the append line
    Command(EventDialog(), kPaletteOverwriteBase + 500);
  }});
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  EXPECT_FALSE(std::filesystem::exists(kPaletteFile));
}

// "新規保存" opens the palette dialog on the new last entry; only its OK
// keeps the entry (named there), writes the file and rebuilds the menus.
TEST_F(DlgEventActPltTest, SaveNewKeepsTheEntryOnlyOnOk) {
  for (int end : {1006, 1007}) {
    SCOPED_TRACE(end);
    std::filesystem::remove(kPaletteFile);
    g_ActionPalette = {Entry("A", {Act(3, {1})}), Entry("B", {Act(24, {})})};
    cEvent target = FixtureEvent();
    int selected = -1;
    std::string content;
    std::vector<dialog_steps::MenuItem> paste;
    Run(&target, 0,
        {[] {
           SelectRows(EventDialog(), kActList, {0, 1});
           Command(EventDialog(), kSaveNew);
         },
         [&] {
           selected = DLG_EVENTACTPLT::Instance::s_lpInstance->m_List.GetCurSel();
           content = harness::ControlText(PaletteDialog(), 1588);
           dialog_steps::TypeInto(PaletteDialog(), 1044, "開幕");
           Press(PaletteDialog(), end);
         },
         [&] { paste = MenuItems(PasteMenu()); }});
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(content, "内容： ウエイト → お金の操作");
    if (end == 1006) {
      ASSERT_EQ(Names(g_ActionPalette), (std::vector<std::string>{"A", "B", "開幕"}));
      EXPECT_EQ(Kinds(g_ActionPalette[2].m_vAct), (std::vector<int>{3, 17}));
      EXPECT_EQ(Names(FilePalette()), (std::vector<std::string>{"A", "B", "開幕"}));
      ASSERT_EQ(paste.size(), 3u);
      EXPECT_EQ(paste[2].text, "03 開幕");
    } else {
      EXPECT_EQ(Names(g_ActionPalette), (std::vector<std::string>{"A", "B"}));
      EXPECT_FALSE(std::filesystem::exists(kPaletteFile));
      EXPECT_EQ(paste.size(), 2u);
    }
  }
}

// Nothing selected, or a full palette, opens no palette dialog.
TEST_F(DlgEventActPltTest, SaveNewRefusesWithoutActionsOrRoom) {
  const struct {
    bool full;
    int row;
    const char* box;
  } cases[] = {{false, 3, nullptr}, {true, 0, "999個までしか保存できません！"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.full);
    harness::Reset();
    if (c.full) {
      FullPalette();
    } else {
      g_ActionPalette = {Entry("A", {Act(3, {1})})};
    }
    const size_t before = g_ActionPalette.size();
    cEvent target = FixtureEvent();
    bool opened = true;
    Run(&target, 0,
        {[&] {
           SelectRow(EventDialog(), kActList, c.row);
           Command(EventDialog(), kSaveNew);
         },
         [&] { opened = PaletteDialogOpen(); }});
    EXPECT_FALSE(opened);
    EXPECT_EQ(g_ActionPalette.size(), before);
    auto boxes = headless::MessageBoxCalls();
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.box);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

// The sort dialog moves entries with its arrows (not past either end),
// renames and deletes; OK writes it all back and to the file, Cancel
// leaves the palette and its file alone.
TEST_F(DlgEventActPltTest, ReorderMovesRenamesAndDeletes) {
  for (int end : {1006, 1007}) {
    SCOPED_TRACE(end);
    std::filesystem::remove(kPaletteFile);
    g_ActionPalette = {Entry("A", {Act(3, {1})}), Entry("B", {Act(17, {5}), Act(24, {})}),
                       Entry("C", {Act(24, {})})};
    cEvent target = FixtureEvent();
    std::vector<std::string> rowsAfterMoves;
    std::string contentAfterDown, contentAfterDelete;
    std::vector<dialog_steps::MenuItem> paste;
    Run(&target, 0,
        {[] { Command(EventDialog(), kReorder); },
         [&] {
           HWND d = PaletteDialog();
           SelectRow(d, kEntryList, 0);
           Press(d, 1068);  // up on the first: nothing
           Press(d, 1069);  // A goes below B
           contentAfterDown = harness::ControlText(d, 1588);
           SelectRow(d, kEntryList, 2);
           Press(d, 1069);  // down on the last: nothing
           rowsAfterMoves = Rows(d, kEntryList);
           SelectRow(d, kEntryList, 0);
           dialog_steps::TypeInto(d, 1044, "B2");
           SelectRow(d, kEntryList, 1);
           Press(d, 1067);
           contentAfterDelete = harness::ControlText(d, 1588);
           Press(d, end);
         },
         [&] { paste = MenuItems(PasteMenu()); }});
    EXPECT_EQ(contentAfterDown, "内容： ウエイト");
    EXPECT_EQ(rowsAfterMoves, (std::vector<std::string>{"1 B", "2 A", "3 C", std::string(64, '-')}));
    EXPECT_EQ(contentAfterDelete, "内容： ステージクリア");
    if (end == 1006) {
      EXPECT_EQ(Names(g_ActionPalette), (std::vector<std::string>{"B2", "C"}));
      EXPECT_EQ(Kinds(g_ActionPalette[0].m_vAct), (std::vector<int>{17, 24}));
      EXPECT_EQ(Names(FilePalette()), (std::vector<std::string>{"B2", "C"}));
      ASSERT_EQ(paste.size(), 2u);
      EXPECT_EQ(paste[0].text, "01 B2");
    } else {
      EXPECT_EQ(Names(g_ActionPalette), (std::vector<std::string>{"A", "B", "C"}));
      EXPECT_FALSE(std::filesystem::exists(kPaletteFile));
    }
  }
}

// What the palette dialog holds for the session's end is what its OK would
// make the palette: an entry moved, renamed or deleted by its own controls,
// and the new entry of "新規保存" even untouched (the list it shows already
// holds it); the sort dialog only looked at holds nothing.
TEST_F(DlgEventActPltTest, ThePaletteDialogHoldsWhatItsOkWouldStore) {
  const struct {
    const char* what;
    int command;
    std::function<void(HWND)> act;
    bool held;
  } cases[] = {
      {"sort, looked at", kReorder, [](HWND d) { SelectRow(d, kEntryList, 1); }, false},
      {"sort, moved down", kReorder, [](HWND d) { Press(d, 1069); }, true},
      {"sort, moved down and up again", kReorder,
       [](HWND d) {
         Press(d, 1069);
         Press(d, 1068);
       },
       false},
      {"sort, deleted", kReorder, [](HWND d) { Press(d, 1067); }, true},
      {"sort, renamed", kReorder, [](HWND d) { dialog_steps::TypeInto(d, 1044, "A2"); }, true},
      {"new entry, untouched", kSaveNew, [](HWND) {}, true},
      {"new entry, named", kSaveNew, [](HWND d) { dialog_steps::TypeInto(d, 1044, "N"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_ActionPalette = {Entry("A", {Act(3, {1})}), Entry("B", {Act(24, {})})};
    cEvent target = FixtureEvent();
    bool opened = false, held = false, anyHeld = false;
    Run(&target, 0,
        {[&] {
           if (c.command == kSaveNew) SelectRows(EventDialog(), kActList, {0, 1});
           Command(EventDialog(), c.command);
         },
         [&] {
           opened = PaletteDialogOpen();
           if (!opened) return;
           c.act(PaletteDialog());
           held = DLG_EVENTACTPLT::Instance::s_lpInstance->HoldsEdits();
           anyHeld = DLG_CLASS::ModalHoldsEdits();
         }});
    ASSERT_TRUE(opened);
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(anyHeld, c.held);
    EXPECT_EQ(Names(g_ActionPalette), (std::vector<std::string>{"A", "B"}));
  }
}

TEST_F(DlgEventActPltTest, DeletingEveryEntryLeavesAnEmptyFile) {
  g_ActionPalette = {Entry("A", {Act(3, {1})}), Entry("B", {Act(24, {})})};
  cEvent target = FixtureEvent();
  Run(&target, 0,
      {[] { Command(EventDialog(), kReorder); },
       [] {
         SelectRows(PaletteDialog(), kEntryList, {0, 1});
         Press(PaletteDialog(), 1067);
         Press(PaletteDialog(), 1006);
       }});
  EXPECT_TRUE(g_ActionPalette.empty());
  ASSERT_TRUE(std::filesystem::exists(kPaletteFile));
  EXPECT_EQ(std::filesystem::file_size(kPaletteFile), 8u);  // version and a count of 0
}

// A write that fails is told with the file's name; the palette in memory
// keeps the change.
TEST_F(DlgEventActPltTest, FailedWriteIsTold) {
  const struct {
    const char* what;
    std::vector<std::function<void()>> steps;
  } cases[] = {
      {"overwrite", {[] {
         SelectRow(EventDialog(), kActList, 0);
         headless::QueueMessageBoxAnswer(IDYES);
         Command(EventDialog(), kPaletteOverwriteBase + 1);
       }}},
      {"palette dialog's OK",
       {[] { Command(EventDialog(), kReorder); },
        [] {
          SelectRow(PaletteDialog(), kEntryList, 1);
          Press(PaletteDialog(), 1067);
          Press(PaletteDialog(), 1006);
        }}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Reset();
    g_ActionPalette = {Entry("A", {Act(3, {1})}), Entry("B", {Act(24, {})})};
    std::filesystem::remove_all("data");
    cEvent target = FixtureEvent();
    Run(&target, 0, c.steps);
    auto boxes = headless::MessageBoxCalls();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text,
              "data\\EventActionPlt.dat の保存に失敗しました！\nフォルダが見つかりません。");
    EXPECT_FALSE(std::filesystem::exists(kPaletteFile));
    if (std::string(c.what) == "overwrite") {
      EXPECT_EQ(Kinds(g_ActionPalette[1].m_vAct), std::vector<int>{3});
    } else {
      EXPECT_EQ(Names(g_ActionPalette), std::vector<std::string>{"A"});
    }
  }
}

}  // namespace
