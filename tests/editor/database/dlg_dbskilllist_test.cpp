/*
 * Drives the skill-list page of the database sheet (index 3) with the same window messages a
 * user's actions produce. The page edits a working copy, m_vWork, which reaches g_SkillListTable
 * only when the sheet is applied. Modal helper dialogs are answered from harness::OnIdle
 * callbacks. Each callback is registered before the command that opens its dialog, so it runs
 * while that dialog waits. The tests cover the nested skill sheet, the append line, menu texts,
 * slot type, categories and their symbols, where count inputs open, and the list limit.
 */
#include "editor/database/dlg_dbskilllist.h"

#include "database_fixture.h"
#include "editor/database/dlg_categ.h"
#include "editor/database/dlg_slot.h"
#include "editor/database/prop_dbskill.h"

namespace {

class DlgDbSkillListTest : public DatabaseSheetTest {
 public:
  // Switches the opened sheet to index 3 with PSM_SETCURSEL. Pump then lets the page create and
  // fill its controls before any helper reads them.
  void OpenPage() {
    Open();
    SendMessageA(sheet_->m_hSheet, PSM_SETCURSEL, 3, 0);
    Pump();
  }
  // The cast holds only while index 3 of the sheet is a DLG_DBSKILLLIST.
  DLG_DBSKILLLIST* Page() { return static_cast<DLG_DBSKILLLIST*>(Sheet()->Page(3)); }
  HWND Window() { return Page()->GetHwnd(); }
  void PageCommand(int id, int code = BN_CLICKED) {
    SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(id, code), 0);
    Pump();
  }
  // The page reacts to the LBN_SELCHANGE notification, not to the box state, so the notification
  // is sent after the selection and caret are set.
  void SelectRow(int id, int row) {
    HWND box = harness::Control(Window(), id);
    // Index -1 clears every row first, so the row selected next is the only selection.
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    PageCommand(id, LBN_SELCHANGE);
  }
  std::string PageRow(int id, int row) {
    // The buffer is zeroed, so a row index past the end gives an empty string instead of leftover
    // bytes.
    char text[512] = {};
    SendDlgItemMessageA(Window(), id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  void Click(int id) {
    SendDlgItemMessageA(Window(), id, BM_CLICK, 0, 0);
    Pump();
  }
  void PageFill(int id, const std::string& text) {
    // Focusing the edit and selecting all of its text makes TypeText replace the old contents, not
    // append to them.
    SetFocus(harness::Control(Window(), id));
    SendDlgItemMessageA(Window(), id, EM_SETSEL, 0, -1);
    harness::TypeText(text);
    Pump();
  }
  bool Enabled(int id) { return IsWindowEnabled(harness::Control(Window(), id)) != FALSE; }
};

TEST_F(DlgDbSkillListTest, SkillSheetEditsTheSelectedListUntilTheDatabaseIsApplied) {
  OpenPage();
  EXPECT_EQ(PageRow(IDC_SKILLLIST_LIST, 0), "1 剣");
  EXPECT_EQ(PageRow(IDC_SKILLLIST_LIST, 1), "2 魔法");
  // Opens the skill sheet for list 0, renames one skill and confirms with OK. The table is then
  // checked before and after PSBTN_APPLYNOW.
  SelectRow(IDC_SKILLLIST_LIST, 0);
  PageCommand(IDC_SKILLLIST_SKILLS);
  ASSERT_NE(Page()->m_lpSkillSheet, nullptr);
  auto* skills = static_cast<PROP_DBSKILL*>(Page()->m_lpSkillSheet);
  HWND skillPage = skills->Page()->GetHwnd();
  // The database sheet stays disabled while the nested skill sheet is open. Once OK closes the
  // nested sheet, m_lpSkillSheet is null again and the database sheet is enabled.
  EXPECT_FALSE(IsWindowEnabled(sheet_->m_hSheet));
  SetFocus(harness::Control(skillPage, IDC_SKILL_NAME));
  SendDlgItemMessageA(skillPage, IDC_SKILL_NAME, EM_SETSEL, 0, -1);
  harness::TypeText("疾風");
  Pump();
  SendMessageA(skills->m_hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  Pump();
  EXPECT_EQ(Page()->m_lpSkillSheet, nullptr);
  EXPECT_TRUE(IsWindowEnabled(sheet_->m_hSheet));
  // OK copies the edit into the working list only. g_SkillListTable keeps the old name until
  // Apply.
  EXPECT_EQ(Page()->m_vWork[0].m_vSkill[1].m_strName, "疾風");
  EXPECT_EQ(g_SkillListTable[0].m_vSkill[1].m_strName, "一閃");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_SkillListTable[0].m_vSkill[1].m_strName, "疾風");
}

TEST_F(DlgDbSkillListTest, SkillSheetIsRefusedOnTheAppendLine) {
  OpenPage();
  // With two lists, row 2 is the append line. Asking for its skills opens no sheet and beeps once.
  SelectRow(IDC_SKILLLIST_LIST, 2);
  PageCommand(IDC_SKILLLIST_SKILLS);
  EXPECT_EQ(Page()->m_lpSkillSheet, nullptr);
  EXPECT_EQ(headless::Beeps().size(), 1u);
}

TEST_F(DlgDbSkillListTest, MenuTextsFollowTheirChecksAndAClearedListIsPaddedWhenStored) {
  OpenPage();
  EXPECT_TRUE(Enabled(IDC_SKILLLIST_MENU_TEXT));
  // Clicking the check clears it. This disables its text edit and stores m_bEnabled 0, but the
  // text is kept.
  Click(IDC_SKILLLIST_MENU_ON);
  EXPECT_FALSE(Enabled(IDC_SKILLLIST_MENU_TEXT));
  EXPECT_EQ(Page()->m_vWork[0].m_vMenuCmd[0].m_bEnabled, 0);
  EXPECT_EQ(Page()->m_vWork[0].m_vMenuCmd[0].m_strText, "覚える");

  SelectRow(IDC_SKILLLIST_LIST, 1);
  // Clearing list 1 leaves its menu command vector empty. Touching the third check and text
  // (offset +2) refills it, padded to 7 menu commands, 2 learn confirmations and
  // kScenePermissionCount scenes.
  PageCommand(IDC_DB_CLEAR);
  EXPECT_TRUE(Page()->m_vWork[1].m_vMenuCmd.empty());
  Click(IDC_SKILLLIST_MENU_ON + 2);
  PageFill(IDC_SKILLLIST_MENU_TEXT + 2, "装う");
  const cSkillList& cleared = Page()->m_vWork[1];
  ASSERT_EQ(cleared.m_vMenuCmd.size(), 7u);
  EXPECT_EQ(cleared.m_vMenuCmd[2].m_strText, "装う");
  EXPECT_EQ(cleared.m_vMenuCmd[2].m_bEnabled, 1);
  EXPECT_EQ(cleared.m_vLearnConfirm.size(), 2u);
  EXPECT_EQ(cleared.m_vScene.size(), static_cast<size_t>(kScenePermissionCount));
}

TEST_F(DlgDbSkillListTest, SlotTypeGovernsTheSlotListAndSlotTextsNameCategories) {
  // Before the page opens, list 0 gets a second slot limited to two categories, with the first set
  // to category 1. The row then reads "2 突 斬 ", while the first slot shows "無制限".
  g_SkillListTable[0].m_vSlot.resize(2);
  g_SkillListTable[0].m_vSlot[1].m_bAllClassCateg = 0;
  g_SkillListTable[0].m_vSlot[1].m_vCateg.resize(2);
  g_SkillListTable[0].m_vSlot[1].m_vCateg[0].m_nCateg = 1;
  OpenPage();
  EXPECT_EQ(PageRow(IDC_SKILLLIST_SLOTS, 0), "1 無制限");
  EXPECT_EQ(PageRow(IDC_SKILLLIST_SLOTS, 1), "2 突 斬 ");
  // Slot type row 0 enables the slot list and its edit button. Row 2 disables both and is stored
  // as m_nSlotType 2.
  SendDlgItemMessageA(Window(), IDC_SKILLLIST_SLOT_TYPE, CB_SETCURSEL, 0, 0);
  PageCommand(IDC_SKILLLIST_SLOT_TYPE, CBN_SELCHANGE);
  EXPECT_TRUE(Enabled(IDC_SKILLLIST_SLOTS));
  EXPECT_TRUE(Enabled(IDC_SKILLLIST_SLOT_EDIT));
  SendDlgItemMessageA(Window(), IDC_SKILLLIST_SLOT_TYPE, CB_SETCURSEL, 2, 0);
  PageCommand(IDC_SKILLLIST_SLOT_TYPE, CBN_SELCHANGE);
  EXPECT_FALSE(Enabled(IDC_SKILLLIST_SLOTS));
  EXPECT_FALSE(Enabled(IDC_SKILLLIST_SLOT_EDIT));
  EXPECT_EQ(Page()->m_vWork[0].m_nSlotType, 2);
}

TEST_F(DlgDbSkillListTest, CategoryEditsReachTheSlotTexts) {
  g_SkillListTable[0].m_vSlot[0].m_bAllClassCateg = 0;
  g_SkillListTable[0].m_vSlot[0].m_vCateg.resize(2);
  g_SkillListTable[0].m_vSlot[0].m_vCateg[1].m_nCateg = 1;
  OpenPage();
  EXPECT_EQ(PageRow(IDC_SKILLLIST_SLOTS, 0), "1 斬 突 ");
  // The callback renames the category in the DLG_CATEG dialog and ends it with command 1006. The
  // new name shows in the category row and in m_vCateg. It also shows in the slot text that refers
  // to that category.
  harness::OnIdle([] {
    HWND dialog = DLG_CATEG::Instance::s_lpInstance.Dialog()->GetHwnd();
    SetDlgItemTextA(dialog, IDC_CATEG_NAME, "刺");
    SendMessageA(dialog, WM_COMMAND, 1006, 0);
  });
  SelectRow(IDC_SKILLLIST_CATEGS, 1);
  PageCommand(IDC_SKILLLIST_CATEG_EDIT);
  EXPECT_EQ(PageRow(IDC_SKILLLIST_CATEGS, 1), "2 刺");
  EXPECT_EQ(PageRow(IDC_SKILLLIST_SLOTS, 0), "1 斬 刺 ");
  EXPECT_EQ(Page()->m_vWork[0].m_vCateg[1].m_strName, "刺");

  // Entering 1 in the count input shrinks m_vCateg to one entry. The slot that referred to
  // category 1 then reads "1 斬 斬 ".
  harness::OnIdle([] {
    HWND input = GetActiveWindow();
    SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
    harness::TypeText("1");
    harness::ClickControl(input, 1006);
  });
  PageCommand(IDC_SKILLLIST_CATEG_COUNT);
  EXPECT_EQ(Page()->m_vWork[0].m_vCateg.size(), 1u);
  EXPECT_EQ(PageRow(IDC_SKILLLIST_SLOTS, 0), "1 斬 斬 ");
}

// The category dialog offers every cell of the symbol sheet, and a symbol
// chosen there reaches the category.
TEST_F(DlgDbSkillListTest, CategoryDialogOffersEverySymbolCell) {
  // A 64 × 32 image with 32-pixel cells gives 4 × 2 = 8 symbols. The count is read before cell 5
  // is chosen, and m_nSymbol stores that index.
  ASSERT_TRUE(symbols_.Create(64, 32, 32, 0));  // 4 x 2 cells
  OpenPage();
  LRESULT offered = -1;
  harness::OnIdle([&] {
    HWND dialog = DLG_CATEG::Instance::s_lpInstance.Dialog()->GetHwnd();
    offered = SendDlgItemMessageA(dialog, IDC_CATEG_SYMBOL, CB_GETCOUNT, 0, 0);
    SendDlgItemMessageA(dialog, IDC_CATEG_SYMBOL, CB_SETCURSEL, 5, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_CATEG_SYMBOL, CBN_SELCHANGE), 0);
    SendMessageA(dialog, WM_COMMAND, 1006, 0);
  });
  SelectRow(IDC_SKILLLIST_CATEGS, 0);
  PageCommand(IDC_SKILLLIST_CATEG_EDIT);
  EXPECT_EQ(offered, 8);
  EXPECT_EQ(Page()->m_vWork[0].m_vCateg[0].m_nSymbol, 5);
}

// So does the slot dialog, for the symbol of an empty slot.
TEST_F(DlgDbSkillListTest, SlotDialogOffersEverySymbolCell) {
  ASSERT_TRUE(symbols_.Create(64, 32, 32, 0));  // 4 x 2 cells
  OpenPage();
  LRESULT offered = -1;
  harness::OnIdle([&] {
    HWND dialog = DLG_SLOT::Instance::s_lpInstance.Dialog()->GetHwnd();
    offered = SendDlgItemMessageA(dialog, IDC_SLOT_SYMBOL, CB_GETCOUNT, 0, 0);
    // Ending with 1007 leaves the slot as it was, so only the offered count matters here.
    SendMessageA(dialog, WM_COMMAND, 1007, 0);
  });
  SelectRow(IDC_SKILLLIST_SLOTS, 0);
  PageCommand(IDC_SKILLLIST_SLOT_EDIT);
  EXPECT_EQ(offered, 8);
}

// Each count button opens the number input at itself, the page's own
// skill-list count included.
TEST_F(DlgDbSkillListTest, CountInputsOpenAtTheirButtons) {
  OpenPage();
  // Covers the page's list count as well as the category and slot counts. Each input dialog is
  // closed with 1007 after its rectangle is read.
  for (int id : {int{IDC_DB_COUNT}, int{IDC_SKILLLIST_CATEG_COUNT}, int{IDC_SKILLLIST_SLOT_COUNT}}) {
    RECT button{}, input{};
    GetWindowRect(harness::Control(Window(), id), &button);
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      GetWindowRect(dialog, &input);
      harness::ClickControl(dialog, 1007);
    });
    PageCommand(id);
    EXPECT_EQ(input.left, button.left) << id;  // the top may be pulled into the screen
  }
}

TEST_F(DlgDbSkillListTest, TheSeventeenthListIsRefused) {
  // Starting with 16 lists, IDC_DB_NEW leaves m_vWork at 16 entries and beeps once.
  g_SkillListTable.resize(16);
  OpenPage();
  PageCommand(IDC_DB_NEW);
  EXPECT_EQ(Page()->m_vWork.size(), 16u);
  EXPECT_EQ(headless::Beeps().size(), 1u);
}

}  // namespace
