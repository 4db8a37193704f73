// The world-map event editor: OK writes the working copy back with exactly
// one world undo snapshot, Cancel writes nothing; a road or wall page loses
// its stage number and its row text follows; a common variable renamed
// from the dialog stays renamed, in the names file too, after Cancel.
#include "editor/app/dlg_worldevent_set.h"

#include "datamodel/g_val_info.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_worldmap.h"
#include "tests/editor/app/world_map_fixture.h"

namespace {

class DlgWorldEventSetTest : public WorldEventSetTest {
 protected:
  // Runs the editor modally on the fixture's event and returns 1 for OK and 0 for Cancel.
  INT_PTR Run() { return DLG_WORLDEVENT_SET::RunModal(0, nullptr, nullptr, &target_); }
  static void Choose(HWND dialog, int combo, int row) {
    SendDlgItemMessageA(dialog, combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // Setting the selection by message sends no notification, so the change notice is sent by
    // hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, combo)));
  }
  static std::string Row(HWND dialog, int row) {
    char text[128] = "";
    // Row text of the page list. It shows each page's stage number.
    SendDlgItemMessageA(dialog, 1254, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
};

TEST_F(DlgWorldEventSetTest, OkWritesBackWithOneSnapshotAndCancelWritesNothing) {
  // The first pass presses Cancel and the second presses OK. Each pass starts from an empty undo
  // history and a clear change flag.
  for (int button : {1007, 1006}) {
    SCOPED_TRACE(button);
    ClearWorldUndoHistory(g_WorldMapEditState);
    WorldMapChanged() = 0;
    harness::OnIdle([button] {
      HWND dialog = GetActiveWindow();
      SetDlgItemTextA(dialog, 1044, "町");
      harness::ClickControl(dialog, button);
    });
    const INT_PTR result = Run();
    const bool ok = button == 1006;
    EXPECT_EQ(result, ok ? 1 : 0);
    EXPECT_EQ(target_.m_strName, ok ? "町" : "村");
    // OK adds exactly one snapshot of the cells and one of the events.
    EXPECT_EQ(g_WorldMapEditState.m_lUndoCells.size(), ok ? 1u : 0u);
    EXPECT_EQ(g_WorldMapEditState.m_lUndoEvents.size(), ok ? 1u : 0u);
    EXPECT_EQ(WorldMapChanged(), ok ? 1 : 0);
  }
}

TEST_F(DlgWorldEventSetTest, RoadOrWallZeroesTheStageNumberAndTheRowText) {
  for (int type : {1, 2}) {
    SCOPED_TRACE(type);
    target_.m_vPage[0].m_nType = 0;
    // A page of type 0 with stage 5, so its row first shows the stage number.
    target_.m_vPage[0].m_nStageNo = 5;
    std::string before, after;
    BOOL numberEnabled = TRUE;
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      before = Row(dialog, 0);
      Choose(dialog, 1033, type);
      after = Row(dialog, 0);
      // Once type 1 or 2 is chosen, the stage number control is disabled, and OK stores 0.
      numberEnabled = IsWindowEnabled(GetDlgItem(dialog, 1245));
      harness::ClickControl(dialog, 1006);
    });
    ASSERT_EQ(Run(), 1);
    EXPECT_NE(before.find("ステージ番号 5"), std::string::npos) << before;
    EXPECT_NE(after.find("ステージ番号 0"), std::string::npos) << after;
    EXPECT_FALSE(numberEnabled);
    EXPECT_EQ(target_.m_vPage[0].m_nType, type);
    EXPECT_EQ(target_.m_vPage[0].m_nStageNo, 0);
  }
}

TEST_F(DlgWorldEventSetTest, RenameSurvivesCancelAndTheNamesFileHoldsIt) {
  harness::OnIdle([] {
    HWND dialog = GetActiveWindow();
    Choose(dialog, 1249, 3);  // common variable 3
    // The rename button opens an input box. The next idle callback answers it before the Cancel
    // click ends the editor.
    harness::ClickControl(dialog, 1250);
    harness::ClickControl(dialog, 1007);
  });
  harness::OnIdle([] {
    HWND input = GetActiveWindow();
    // A null text clears the input's edit.
    SendMessageA(GetDlgItem(input, 1077), WM_SETTEXT, 0, 0);
    harness::TypeText("難易度");
    harness::PressKey(VK_RETURN);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(g_GValInfoTable.At(3).m_strName, "難易度");
  VECTOR_CLASS<cGValInfo> saved;
  // The names file is read back from disk, so the rename was written even though the editor was
  // cancelled.
  ASSERT_TRUE(LoadGValInfoTable(saved, "data\\GValInfo.dat"));
  EXPECT_EQ(saved.At(3).m_strName, "難易度");
  // The cancel still leaves the event's own name untouched.
  EXPECT_EQ(target_.m_strName, "村");
}

// A common variable's new name takes 12 characters, a two-byte character
// counting one, as in every other rename of it.
TEST_F(DlgWorldEventSetTest, RenameTakesTwelveCharacters) {
  harness::OnIdle([] {
    HWND dialog = GetActiveWindow();
    Choose(dialog, 1249, 3);
    harness::ClickControl(dialog, 1250);
    harness::ClickControl(dialog, 1007);
  });
  harness::OnIdle([] {
    HWND input = GetActiveWindow();
    SendMessageA(GetDlgItem(input, 1077), WM_SETTEXT, 0, 0);
    // Thirteen two-byte characters are typed, and only the first 12 are kept.
    harness::TypeText("一二三四五六七八九十百千万");
    harness::PressKey(VK_RETURN);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(g_GValInfoTable.At(3).m_strName, "一二三四五六七八九十百千");
}

TEST_F(DlgWorldEventSetTest, RenameWithoutAVariableOnlyBeeps) {
  const std::string name = g_GValInfoTable.At(1).m_strName;
  harness::OnIdle([] {
    HWND dialog = GetActiveWindow();
    Choose(dialog, 1249, 0);  // "コモン変数条件なし"
    harness::ClickControl(dialog, 1250);
    harness::ClickControl(dialog, 1007);
  });
  EXPECT_EQ(Run(), 0);
  // With no variable chosen, the rename leaves the name of variable 1 as it was.
  EXPECT_EQ(g_GValInfoTable.At(1).m_strName, name);
}

TEST_F(DlgWorldEventSetTest, TextEditsStopAtTheirByteLimitsWithoutSplittingACharacter) {
  struct Case {
    int control;
    std::string typed;
    std::string kept;
  };
  const std::string kanji = "あ";  // two bytes in the program's code page
  std::string ten, fifteen;
  for (int i = 0; i < 10; ++i) ten += kanji;
  for (int i = 0; i < 15; ++i) fifteen += kanji;
  // The name edit takes at most 20 bytes. "a" plus 9 kanji is 19 bytes, and a tenth kanji would
  // fill bytes 20 and 21, so it is dropped. The stage name likewise keeps "a" plus 14 kanji, which
  // is 29 of its 30 bytes.
  const Case cases[] = {
      {1044, "a" + ten, "a" + ten.substr(0, 18)},            // name: 20 bytes
      {1255, "a" + fifteen, "a" + fifteen.substr(0, 28)},    // stage name: 30 bytes
      {1247, std::string(270, 'x'), std::string(260, 'x')},  // stage file: 260 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    std::string shown;
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      // The limit applies to text set by message too, not only to typed text.
      SetDlgItemTextA(dialog, c.control, c.typed.c_str());
      char text[512] = "";
      GetDlgItemTextA(dialog, c.control, text, sizeof text);
      shown = text;
      harness::ClickControl(dialog, 1006);
    });
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(shown, c.kept);
    // Picks the event field that the control writes on OK.
    const std::string stored = c.control == 1044   ? target_.m_strName
                               : c.control == 1255 ? target_.m_vPage[0].m_strStageName
                                                   : target_.m_vPage[0].m_strStageFile;
    EXPECT_EQ(stored, c.kept);
  }
}

}  // namespace
