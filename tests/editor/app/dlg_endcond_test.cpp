// The explanation entry dialog: the fields its target kind enables, the
// group combos, and what OK and Cancel leave in the stage dialog's copy.
#include "editor/app/dlg_endcond.h"

#include <functional>
#include <string>
#include <vector>

#include "editor/app/dlg_stage.h"
#include "tests/editor/app/stage_dialog_fixture.h"

namespace {

// Control ids as these tests drive them: kWinList, kWinInsert and kWinEdit belong to the stage
// dialog's victory list, and the rest are the entry dialog's fields.
constexpr int kWinList = 1222;
constexpr int kWinInsert = 1219;
constexpr int kWinEdit = 1220;
constexpr int kTarget = 1226;
constexpr int kGroup = 1227;
constexpr int kShown = 1225;
constexpr int kChara = 1299;
constexpr int kX = 1297;
constexpr int kY = 1201;

class DlgEndCondTest : public StageDialogTest {
 protected:
  void SetUp() override {
    StageDialogTest::SetUp();
    // Entry 0 is left unnamed and only entries 1 and 2 get names, so the group combos list exactly
    // two groups, "01 A" and "02 B".
    g_Stage.m_vGroupPos.assign(3, cGroupPos());
    g_Stage.m_vGroupPos[1].m_strName = "A";
    g_Stage.m_vGroupPos[2].m_strName = "B";
  }
  // Opens the stage settings, then the entry dialog through button (on
  // row 0 of the victory list); entry acts in it and ends it, then the
  // stage dialog ends with stageButton.
  static void RunEntry(int button, const std::function<void(HWND)>& entry, int stageButton) {
    RunCommand(IDM_STAGE_SETTINGS, [=] {
      HWND stage = DLG_STAGE::Instance::s_lpInstance->GetHwnd();
      SelectRows(stage, kWinList, {0});
      // This is queued before the press because the press opens the entry dialog modally and
      // returns only after it closes. The idle step is what acts inside that dialog.
      harness::OnIdle([=] { entry(DLG_ENDCOND::Instance::s_lpInstance->GetHwnd()); });
      Press(stage, button);
      Press(stage, stageButton);
    });
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand. That notification is
  // what makes the dialog enable and disable its fields for the new kind.
  static void ChooseKind(HWND entry, int kind) {
    HWND combo = harness::Control(entry, kTarget);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
    SendMessageA(entry, WM_COMMAND, MAKEWPARAM(kTarget, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  }
  // Returns the combo's selected row, or CB_ERR (-1) when none is selected.
  static int Sel(HWND entry, int id) {
    return static_cast<int>(SendMessageA(harness::Control(entry, id), CB_GETCURSEL, 0, 0));
  }
  static bool On(HWND entry, int id) { return IsWindowEnabled(harness::Control(entry, id)) != FALSE; }
};

TEST_F(DlgEndCondTest, TheTargetKindEnablesItsFieldsOnly) {
  const struct {
    int kind;
    bool group, chara, cell;
  } cases[] = {{0, false, false, false}, {1, false, false, false}, {2, false, true, false},
               {3, true, false, false},  {4, false, false, true},  {0, false, false, false}};
  // These start at -1 so that the assertions fail if the entry callback never runs.
  int kindShown = -1, shownShown = -1;
  bool fresh = true;
  RunEntry(
      kWinInsert,
      [&](HWND entry) {
        kindShown = Sel(entry, kTarget);
        shownShown = Sel(entry, kShown);
        // Checked before any kind is chosen: a fresh entry opens on kind 0 with all group,
        // character and cell fields off.
        fresh = !On(entry, kGroup) && !On(entry, kChara) && !On(entry, kX) && !On(entry, kY);
        for (const auto& c : cases) {
          ChooseKind(entry, c.kind);
          EXPECT_EQ(On(entry, kGroup), c.group) << c.kind;
          EXPECT_EQ(On(entry, kChara), c.chara) << c.kind;
          EXPECT_EQ(On(entry, kX), c.cell) << c.kind;
          EXPECT_EQ(On(entry, kY), c.cell) << c.kind;
          EXPECT_TRUE(On(entry, kShown));
          // 1223 is the field whose text becomes m_strText, as CancelKeepsAnEditedEntry shows.
          // Like kShown, it stays enabled for every kind.
          EXPECT_TRUE(On(entry, 1223));
        }
        // Cancel the entry, then OK the stage dialog. No condition may reach g_Stage.
        Press(entry, 1007);
      },
      1006);
  EXPECT_EQ(kindShown, 0);
  EXPECT_EQ(shownShown, 0);
  EXPECT_TRUE(fresh);
  EXPECT_TRUE(g_Stage.m_vWinCond.empty());
}

TEST_F(DlgEndCondTest, CoordinatesTakeUpToSixtyFourAndOkBringsThemInside) {
  RunEntry(
      kWinInsert,
      [](HWND entry) {
        ChooseKind(entry, 4);
        SetDlgItemTextA(entry, kX, "70");
        SetDlgItemTextA(entry, kY, "3");
        // The insert has already added a row to the stage dialog's working copy while the entry
        // dialog is still open.
        EXPECT_EQ(DLG_STAGE::Instance::s_lpInstance->m_vCond[0].size(), 1u);
        Press(entry, 1006);
        // The entry's own OK clamps 70 to 64. The stage dialog's OK then clamps it to 19 on this
        // stage's map.
        EXPECT_EQ(DLG_STAGE::Instance::s_lpInstance->m_vCond[0][0].m_nX, 64);
      },
      1006);
  ASSERT_EQ(g_Stage.m_vWinCond.size(), 1u);
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_nTarget, 4);
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_nX, 19);
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_nY, 3);
}

TEST_F(DlgEndCondTest, GroupCombosListGroupsFromOne) {
  std::vector<std::string> groups, shown;
  RunEntry(
      kWinInsert,
      [&](HWND entry) {
        groups = ComboRows(entry, kGroup);
        shown = ComboRows(entry, kShown);
        ChooseKind(entry, 3);
        // Group row 1 is group 2, so m_nGroupPos becomes row + 1. On the shown combo, row 0 is the
        // "表示しない" line, so row 1 stores 1.
        SendMessageA(harness::Control(entry, kGroup), CB_SETCURSEL, 1, 0);
        SendMessageA(harness::Control(entry, kShown), CB_SETCURSEL, 1, 0);
        SendMessageA(harness::Control(entry, 1299), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
        Press(entry, 1006);
      },
      1006);
  EXPECT_EQ(groups, (std::vector<std::string>{"01 A", "02 B"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"表示しない", "01 A", "02 B"}));
  ASSERT_EQ(g_Stage.m_vWinCond.size(), 1u);
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_nGroupPos, 2);
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_nShowGroupPosNum, 1);
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_nCharaId, 1);  // the edit's minimum
}

TEST_F(DlgEndCondTest, CancelKeepsAnEditedEntry) {
  cEndCond old;
  old.m_strText = "A";
  old.m_nTarget = 2;
  old.m_nCharaId = 7;
  g_Stage.m_vWinCond = {old};
  bool charaOn = false;
  RunEntry(
      kWinEdit,
      [&](HWND entry) {
        // Kind 2 was stored, so the character field opens enabled.
        charaOn = On(entry, kChara);
        SetDlgItemTextA(entry, 1223, "B");
        ChooseKind(entry, 4);
        // Cancelling after changing the text and the kind must leave the stored entry exactly as
        // it was.
        Press(entry, 1007);
      },
      1006);
  EXPECT_TRUE(charaOn);
  ASSERT_EQ(g_Stage.m_vWinCond.size(), 1u);
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_strText, "A");
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_nTarget, 2);
  EXPECT_EQ(g_Stage.m_vWinCond[0].m_nCharaId, 7);
}

}  // namespace
