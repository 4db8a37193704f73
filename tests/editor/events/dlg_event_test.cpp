// The stage event palette on a small palette of named templates: the
// current row is what the event pen places, templates are inserted and
// edited in place through the event settings dialog, the list's cut, copy,
// paste and delete change the palette and raise the palette-changed flag,
// and the window keeps its place and row across a reopening.
#include "editor/events/dlg_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/edit_config.h"
#include "datamodel/palette_files.h"
#include "datamodel/stage_edit_state.h"
#include "editor/events/dlg_event_set.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "tests/editor/events/dialog_steps.h"

namespace {

using dialog_steps::Command;
using dialog_steps::Press;
using dialog_steps::Rows;
using dialog_steps::SelectRow;

constexpr int kList = 1241;

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const cEvent& event : g_EventPalette) names.push_back(event.m_strName);
  return names;
}

HWND EventSetDialog() { return DLG_EVENT_SET::Instance::s_lpInstance.Dialog()->GetHwnd(); }

class DlgEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    SetPalette({"扉", "宝箱", "罠"});
    Open();
  }
  void TearDown() override {
    palette_.reset();
    harness::Reset();
  }
  static void SetPalette(const std::vector<std::string>& names) {
    g_EventPalette.clear();
    for (const std::string& name : names) g_EventPalette.emplace_back().m_strName = name;
  }
  void Open() {
    palette_.reset();
    palette_ = std::make_unique<DLG_EVENT>(nullptr, nullptr);
    palette_->CreateModeless(0, 1);
    ASSERT_NE(palette_->GetHwnd(), nullptr);
  }
  HWND Palette() const { return palette_->GetHwnd(); }
  // Runs id on the palette while steps answer the event settings dialog.
  void RunWithEventSet(int id, std::vector<std::function<void()>> steps) {
    for (auto& step : steps) harness::OnIdle(step);
    Command(Palette(), id);
    harness::Pump();
  }

  std::unique_ptr<DLG_EVENT> palette_;
};

TEST_F(DlgEventTest, CurrentRowIsTheTemplateThePenPlaces) {
  const struct {
    int row, entry, stamp;
    const char* name;
  } cases[] = {{2, 2, 1, "罠"}, {0, 0, 1, "扉"}, {3, -1, 0, nullptr}};  // row 3: the append line
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    SelectRow(Palette(), kList, c.row);
    const StageEditState& s = g_StageEditState;
    EXPECT_EQ(s.m_nListSel, c.row);
    EXPECT_EQ(s.m_nSelEntry, c.entry);
    EXPECT_EQ(s.m_nPatternWidth, c.stamp);
    EXPECT_EQ(s.m_nPatternHeight, c.stamp);
    if (c.name) {
      EXPECT_EQ(s.m_SelEvent.m_strName, c.name);
    }
  }
  EXPECT_EQ(g_StageEditState.m_bPaletteChanged, 0);
}

// Insert, Ctrl+I and the menu's "新規挿入" put a new template in front of
// the current row and edit it; Cancel takes it out again without raising
// the flag.
TEST_F(DlgEventTest, InsertedTemplateStaysOnlyAfterOk) {
  for (int id : {1066, 40069, 40070}) {
    for (int end : {1006, 1007}) {
      SCOPED_TRACE(testing::Message() << id << " " << end);
      SetPalette({"扉", "宝箱", "罠"});
      Open();
      g_StageEditState.m_bPaletteChanged = 0;
      SelectRow(Palette(), kList, 1);
      RunWithEventSet(id, {[end] {
                        dialog_steps::TypeInto(EventSetDialog(), 1044, "新しい扉");
                        Press(EventSetDialog(), end);
                      }});
      if (end == 1006) {
        EXPECT_EQ(Names(), (std::vector<std::string>{"扉", "新しい扉", "宝箱", "罠"}));
        EXPECT_EQ(g_StageEditState.m_bPaletteChanged, 1);
        EXPECT_EQ(g_StageEditState.m_SelEvent.m_strName, "新しい扉");
        EXPECT_EQ(Rows(Palette(), kList)[1], "2 新しい扉");
      } else {
        EXPECT_EQ(Names(), (std::vector<std::string>{"扉", "宝箱", "罠"}));
        EXPECT_EQ(g_StageEditState.m_bPaletteChanged, 0);
      }
      EXPECT_EQ(g_lpTargetEvent, nullptr);
    }
  }
}

// Editing works on the template itself; the flag goes up after Cancel too.
TEST_F(DlgEventTest, EditChangesTheTemplateInPlace) {
  const struct {
    int end;
    const char* name;
  } cases[] = {{1006, "鍵付きの宝箱"}, {1007, "宝箱"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    SetPalette({"扉", "宝箱", "罠"});
    Open();
    g_StageEditState.m_bPaletteChanged = 0;
    SelectRow(Palette(), kList, 1);
    RunWithEventSet(1226, {[&] {
                      dialog_steps::TypeInto(EventSetDialog(), 1044, "鍵付きの宝箱");
                      Press(EventSetDialog(), c.end);
                    }});
    EXPECT_EQ(g_EventPalette[1].m_strName, c.name);
    EXPECT_EQ(g_StageEditState.m_SelEvent.m_strName, c.name);
    EXPECT_EQ(g_StageEditState.m_bPaletteChanged, 1);
    EXPECT_EQ(g_EventPalette.size(), 3u);
  }
}

// The list's commands from keys and menu: what the palette holds after
// each, whether the flag goes up and what the stage editor's clipboard
// holds.
TEST_F(DlgEventTest, ListCommandsChangeThePaletteAndTheClipboard) {
  struct Case {
    const char* what;
    std::vector<int> steps;  // select row (>= 0) or a command (<= -1 as -id)
    std::vector<std::string> names;
    int changed;
    const char* clip;  // null: clipboard untouched
  };
  const Case cases[] = {
      {"copy (key)", {2, -40031}, {"扉", "宝箱", "罠"}, 0, "罠"},
      {"copy (menu) and paste (key)", {1, -40024, 0, -40032}, {"宝箱", "扉", "宝箱", "罠"}, 1, "宝箱"},
      {"cut (key)", {0, -40030}, {"宝箱", "罠"}, 1, "扉"},
      {"cut (menu) and paste (menu)", {2, -40027, 0, -40025}, {"罠", "扉", "宝箱"}, 1, "罠"},
      {"delete (key)", {1, -40034}, {"扉", "罠"}, 1, nullptr},
      {"delete (menu)", {1, -40029}, {"扉", "罠"}, 1, nullptr},
      {"delete (button)", {0, -1067}, {"宝箱", "罠"}, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetPalette({"扉", "宝箱", "罠"});
    Open();
    g_StageEditState.m_bPaletteChanged = 0;
    g_StageEditState.m_bClipboard = 0;
    g_StageEditState.m_ClipEvent.m_strName = "前";
    for (int step : c.steps) {
      if (step >= 0) {
        SelectRow(Palette(), kList, step);
      } else {
        SetFocus(palette_->m_List.Window());
        Command(Palette(), -step);
      }
    }
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(g_StageEditState.m_bPaletteChanged, c.changed);
    EXPECT_EQ(g_StageEditState.m_bClipboard, c.clip ? 1 : 0);
    EXPECT_EQ(g_StageEditState.m_ClipEvent.m_strName, c.clip ? c.clip : "前");
    // The pen follows the current row after every command.
    const int entry = palette_->m_List.GetDataPos();
    EXPECT_EQ(g_StageEditState.m_nSelEntry, entry);
    if (entry >= 0) {
      EXPECT_EQ(g_StageEditState.m_SelEvent.m_strName, g_EventPalette[entry].m_strName);
    }
  }
}

// A right click on a template selects it and opens the list's menu; on
// the append line no menu opens.
TEST_F(DlgEventTest, RightClickOnATemplateOpensTheListMenu) {
  const struct {
    int row;
    UINT choice;
    bool shown;
    const char* clip;
  } cases[] = {{1, 40024, true, "宝箱"}, {3, 40024, false, nullptr}, {0, 40027, true, "扉"}};
  HWND list = palette_->m_List.Window();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    g_StageEditState.m_bClipboard = 0;
    const int shown = harness::PopupMenusShown();
    SetActiveWindow(Palette());
    if (c.shown) harness::QueuePopupMenuChoice(c.choice);
    harness::RightClick(list, 10, 2 + c.row * 12 + 6);
    harness::Pump();
    EXPECT_EQ(harness::PopupMenusShown(), shown + (c.shown ? 1 : 0));
    EXPECT_EQ(g_StageEditState.m_bClipboard, c.clip ? 1 : 0);
    if (c.clip) {
      EXPECT_EQ(g_StageEditState.m_ClipEvent.m_strName, c.clip);
    }
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"宝箱", "罠"}));
}

TEST_F(DlgEventTest, LastTemplateIsNeverDeleted) {
  SetPalette({"扉"});
  Open();
  SelectRow(Palette(), kList, 0);
  Press(Palette(), 1067);
  SetFocus(palette_->m_List.Window());
  Command(Palette(), 40034);
  EXPECT_EQ(Names(), std::vector<std::string>{"扉"});
}

// The stage editor's cut and copy hand the event to the list, which can
// paste it among the templates.
TEST_F(DlgEventTest, EventFromTheStageEditorPastesIntoThePalette) {
  cEvent fromMap;
  fromMap.m_strName = "看板";
  palette_->SetListClip(fromMap);
  SelectRow(Palette(), kList, 2);
  Command(Palette(), 40032);
  EXPECT_EQ(Names(), (std::vector<std::string>{"扉", "宝箱", "看板", "罠"}));
  EXPECT_EQ(g_StageEditState.m_bPaletteChanged, 1);
}

TEST_F(DlgEventTest, CountButtonSetsTheNumberOfTemplates) {
  SelectRow(Palette(), kList, 0);
  harness::OnIdle([] {
    HWND input = GetActiveWindow();
    dialog_steps::TypeInto(input, 1077, "5");
    Press(input, 1006);
  });
  Press(Palette(), 11071);
  harness::Pump();
  EXPECT_EQ(Names(), (std::vector<std::string>{"扉", "宝箱", "罠", "", ""}));
  EXPECT_EQ(g_StageEditState.m_bPaletteChanged, 1);
}

TEST_F(DlgEventTest, ClosingDoesNothingAndReopeningKeepsPlaceAndRow) {
  SendMessageA(Palette(), WM_CLOSE, 0, 0);
  harness::Pump();
  ASSERT_TRUE(IsWindow(Palette()));
  SelectRow(Palette(), kList, 2);
  SetWindowPos(Palette(), nullptr, 300, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  palette_.reset();
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_EVENT];
  EXPECT_EQ(place.m_bValid, 1);
  g_StageEditState.m_nSelEntry = -1;
  Open();
  RECT frame{};
  GetWindowRect(Palette(), &frame);
  EXPECT_EQ(frame.left, 300);
  EXPECT_EQ(frame.top, 120);
  EXPECT_EQ(palette_->m_List.GetCurSel(), 2);
  EXPECT_EQ(g_StageEditState.m_nSelEntry, 2);
}

// Stands in for the stage editor as the palette's parent.
class StageEditorStandIn : public DLG_BASE<StageEditorStandIn> {
 public:
  StageEditorStandIn() : DLG_BASE(9401, nullptr, 1, nullptr) {}
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return WndProc(hwnd, message, wParam, lParam) ? 1 : 0;
  }
};

// Space, F5 and the stage editor's own accelerator commands are posted on
// to the stage editor; the list's keys are not.
TEST_F(DlgEventTest, StageEditorKeysArePassedOn) {
  StageEditorStandIn editor;
  editor.CreateModeless(0, 1);
  palette_.reset();
  palette_ = std::make_unique<DLG_EVENT>(&editor, nullptr);
  palette_->CreateModeless(0, 1);
  const struct {
    UINT message;
    WPARAM wParam;
    UINT wantMessage;  // 0: nothing reaches the stage editor
    WPARAM wantWParam;
  } cases[] = {
      {WM_KEYDOWN, VK_SPACE, WM_KEYDOWN, VK_SPACE}, {WM_KEYDOWN, VK_F5, WM_COMMAND, 40108},
      {WM_COMMAND, 40108, WM_COMMAND, 40108},       {WM_COMMAND, 40026, WM_COMMAND, 40026},
      {WM_COMMAND, 40063, WM_COMMAND, 40063},       {WM_COMMAND, 40031, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.message << " " << c.wParam);
    SendMessageA(Palette(), c.message, c.wParam, 0);
    MSG msg{};
    const BOOL posted = PeekMessageA(&msg, editor.GetHwnd(), c.wantMessage ? c.wantMessage : WM_KEYDOWN,
                                     c.wantMessage ? c.wantMessage : WM_COMMAND, PM_REMOVE);
    EXPECT_EQ(posted != 0, c.wantMessage != 0);
    if (posted) {
      EXPECT_EQ(msg.wParam, c.wantWParam);
    }
  }
  palette_.reset();
}

// The two check boxes are the pen's options in the editor settings.
TEST_F(DlgEventTest, CheckBoxesStoreThePenOptionsAtOnce) {
  for (int id : {1037, 1035}) {
    int& option = id == 1037 ? g_EditConfig.m_bEditPlaced : g_EditConfig.m_bEditBeforePut;
    const int before = option;
    HWND box = harness::Control(Palette(), id);
    SendMessageA(box, BM_SETCHECK, before ? BST_UNCHECKED : BST_CHECKED, 0);
    Press(Palette(), id);
    EXPECT_EQ(option, before ? 0 : 1) << id;
  }
}

}  // namespace
