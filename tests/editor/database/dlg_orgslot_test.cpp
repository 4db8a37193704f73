/*
 * Runs the slot-organisation dialog modally on a cOrgSlotList and checks it: the own-slots check
 * enables the list and its buttons, each row shows "無制限" or its category names, and New, Clear,
 * Count and Edit change a working list that reaches the record only on OK (1006), never on cancel
 * (1007). Edit opens the nested DLG_SLOT on the selected slot. The last tests open the same dialog
 * from the class page's slot button, where OK writes into that page's working class and the nested
 * slot dialog offers every cell of the sheet's symbol image.
 */
#include "editor/database/dlg_orgslot.h"

#include <functional>

#include "database_fixture.h"
#include "editor/database/dlg_slot.h"

namespace {

// A restricted slot (m_bAllClassCateg 0) with one acquisition condition per category given.
cSlot Categories(std::initializer_list<int> categs) {
  cSlot slot;
  slot.m_bAllClassCateg = 0;
  for (int c : categs) {
    slot.m_vCateg.push_back(cAcqCond());
    slot.m_vCateg.back().m_nCateg = c;
  }
  return slot;
}

class DlgOrgSlotTest : public DatabaseSheetTest {
 public:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    record_.m_bOwnSlots = 1;
    // A default slot, shown as unlimited, one restricted to categories 1 and 0, and one to
    // category 5.
    record_.m_vSlot = {cSlot(), Categories({1, 0}), Categories({5})};
  }
  static HWND Dialog() { return DLG_ORGSLOT::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  static std::string DialogRow(int row) {
    char text[256] = {};
    SendDlgItemMessageA(Dialog(), IDC_ORGSLOT_LIST, LB_GETTEXT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(text));
    return text;
  }
  static int DialogRows() {
    return static_cast<int>(SendDlgItemMessageA(Dialog(), IDC_ORGSLOT_LIST, LB_GETCOUNT, 0, 0));
  }
  static void Click(int id) { SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Clears every selection (FALSE with index -1), selects one row and moves the caret there, then
  // sends LBN_SELCHANGE, which LB_SETSEL does not send by itself.
  static void SelectRow(int row) {
    HWND box = harness::Control(Dialog(), IDC_ORGSLOT_LIST);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_ORGSLOT_LIST, LBN_SELCHANGE), 0);
  }
  INT_PTR Run(const std::function<void()>& steps, int end) {
    harness::OnIdle([steps, end] {
      steps();
      // end is the WM_COMMAND id: 1006 for OK, which returns 1, or 1007 for cancel, which returns
      // 0.
      SendMessageA(Dialog(), WM_COMMAND, end, 0);
    });
    return DLG_ORGSLOT::RunModal(0, nullptr, nullptr, nullptr, &record_, 0);
  }
  cOrgSlotList record_;
};

TEST_F(DlgOrgSlotTest, RowsReadUnlimitedOrTheCategoryNamesWithABoundedLookup) {
  Run(
      [] {
        EXPECT_EQ(DialogRow(0), "1 無制限");
        // Categories 1 and 0 are named "突" and "斬", shown in the stored order.
        EXPECT_EQ(DialogRow(1), "2 突 斬 ");
        // Category 5 is past the list's two: shown, and kept, as 0.
        EXPECT_EQ(DialogRow(2), "3 斬 ");
        // Three slots plus the append line.
        EXPECT_EQ(DialogRows(), 4);
      },
      1006);
  // OK writes the 0 shown for category 5 back into the record.
  EXPECT_EQ(record_.m_vSlot[2].m_vCateg[0].m_nCateg, 0);
}

TEST_F(DlgOrgSlotTest, OkWritesSlotsAndFlagCancelKeepsBoth) {
  const struct {
    int end;
    INT_PTR result;
    size_t slots;
    int own;
  } cases[] = {{1006, 1, 4, 0}, {1007, 0, 3, 1}};
  for (const auto& c : cases) {
    // Restores the three-slot record with own slots on before each case.
    SetUp();
    INT_PTR result = Run(
        [] {
          Click(IDC_ORGSLOT_NEW);
          SelectRow(1);
          Click(IDC_ORGSLOT_CLEAR);
          EXPECT_EQ(DialogRow(1), "2 無制限");
          // New appended an unlimited slot 4; Clear made slot 2 unlimited too. The own-slots click
          // then turns the flag from 1 to 0.
          EXPECT_EQ(DialogRow(3), "4 無制限");
          SendDlgItemMessageA(Dialog(), IDC_ORGSLOT_OWN, BM_CLICK, 0, 0);
        },
        c.end);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(record_.m_vSlot.size(), c.slots) << c.end;
    EXPECT_EQ(record_.m_bOwnSlots, c.own) << c.end;
    // Clear set slot 1's all-class flag, which only OK stores.
    EXPECT_EQ(record_.m_vSlot[1].m_bAllClassCateg, c.result ? 1 : 0) << c.end;
  }
}

TEST_F(DlgOrgSlotTest, OwnSlotsCheckEnablesTheListAndButtons) {
  record_.m_bOwnSlots = 0;
  Run(
      [] {
        // With own slots off, the list and all four buttons start disabled.
        for (int id :
             {IDC_ORGSLOT_LIST, IDC_ORGSLOT_NEW, IDC_ORGSLOT_EDIT, IDC_ORGSLOT_CLEAR, IDC_ORGSLOT_COUNT})
          EXPECT_FALSE(IsWindowEnabled(harness::Control(Dialog(), id))) << id;
        SendDlgItemMessageA(Dialog(), IDC_ORGSLOT_OWN, BM_CLICK, 0, 0);
        for (int id :
             {IDC_ORGSLOT_LIST, IDC_ORGSLOT_NEW, IDC_ORGSLOT_EDIT, IDC_ORGSLOT_CLEAR, IDC_ORGSLOT_COUNT})
          EXPECT_TRUE(IsWindowEnabled(harness::Control(Dialog(), id))) << id;
      },
      1007);
  // Cancel drops the toggle, so the record is unchanged.
  EXPECT_EQ(record_.m_bOwnSlots, 0);
  EXPECT_EQ(record_.m_vSlot.size(), 3u);
}

TEST_F(DlgOrgSlotTest, CountStaysBetweenOneAndNinetyNine) {
  const struct {
    const char* typed;
    size_t slots;
  } cases[] = {{"0", 1}, {"5", 5}, {"250", 99}};
  for (const auto& c : cases) {
    SetUp();
    Run(
        [&] {
          // Queued before Click opens the count input box, so these steps run inside that nested
          // modal box.
          harness::OnIdle([&] {
            HWND input = GetActiveWindow();
            SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
            harness::TypeText(c.typed);
            harness::ClickControl(input, 1006);
          });
          Click(IDC_ORGSLOT_COUNT);
        },
        1006);
    EXPECT_EQ(record_.m_vSlot.size(), c.slots) << c.typed;
  }
}

TEST_F(DlgOrgSlotTest, EditOpensTheSlotDialogOnTheStoredCategories) {
  const INT_PTR result = Run(
      [] {
        harness::OnIdle([] {
          HWND slot = DLG_SLOT::Instance::s_lpInstance.Dialog()->GetHwnd();
          char text[64] = {};
          SendDlgItemMessageA(slot, IDC_SLOT_ENTRIES, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
          // Row 1's first category 1 appears as "1 突" in the slot dialog.
          EXPECT_STREQ(text, "1 突");
          SendDlgItemMessageA(slot, IDC_SLOT_ALL, BM_CLICK, 0, 0);
          SendMessageA(slot, WM_COMMAND, 1006, 0);
        });
        SelectRow(1);
        Click(IDC_ORGSLOT_EDIT);
        // Ticking all-class and OK there makes the row read "無制限" at once.
        EXPECT_EQ(DialogRow(1), "2 無制限");
      },
      1006);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(record_.m_vSlot[1].m_bAllClassCateg, 1);
  // The all-class flag is set but the two stored categories are kept.
  EXPECT_EQ(record_.m_vSlot[1].m_vCateg.size(), 2u);
}

TEST_F(DlgOrgSlotTest, ClassPageSlotButtonStoresTheClassOnOk) {
  g_ClassTable.resize(3);
  Open();
  harness::OnIdle([] {
    SendDlgItemMessageA(Dialog(), IDC_ORGSLOT_OWN, BM_CLICK, 0, 0);
    Click(IDC_ORGSLOT_NEW);
    SendMessageA(Dialog(), WM_COMMAND, 1006, 0);
  });
  Command(IDC_CLASS_SLOT_EDIT, BN_CLICKED);
  // The class page's working copy gets the change; g_ClassTable still has one slot fewer.
  const cOrgSlotList& slots = ClassPage()->m_vWork[1].m_aOrgSlot[0];
  EXPECT_EQ(slots.m_bOwnSlots, 1);
  EXPECT_EQ(slots.m_vSlot.size(), g_ClassTable[1].m_aOrgSlot[0].m_vSlot.size() + 1);
}

// Opened from the class page, the slot dialog offers every cell of the
// database sheet's symbol sheet and shows the chosen one.
TEST_F(DlgOrgSlotTest, ClassPageSlotDialogOffersAndShowsTheSymbolSheet) {
  g_ClassTable.resize(3);
  // Two columns, three rows of 16 x 16 cells; cell n has red 10 n.
  ASSERT_TRUE(symbols_.Create(32, 48, 32, 0));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 32; ++x) {
      BYTE* p = symbols_.PixelAt(x, y);
      p[0] = p[1] = 0;
      // Two columns and three rows of 16 x 16 cells make six, and cell n = row x 2 + column gets
      // red 10 n; cell 5 (row 2, column 1) is therefore red 50.
      p[2] = static_cast<BYTE>((y / 16 * 2 + x / 16) * 10);
    }
  Open();
  LRESULT items = -1;
  int red = -1;
  harness::OnIdle([&] {
    SendDlgItemMessageA(Dialog(), IDC_ORGSLOT_OWN, BM_CLICK, 0, 0);
    Click(IDC_ORGSLOT_NEW);
    // Inner steps run inside DLG_SLOT, opened by Edit on row 0, the new slot; the outer steps run
    // inside the slot-organisation dialog.
    harness::OnIdle([&] {
      DLG_SLOT* slot = DLG_SLOT::Instance::s_lpInstance;
      HWND window = slot->GetHwnd();
      items = SendDlgItemMessageA(window, IDC_SLOT_SYMBOL, CB_GETCOUNT, 0, 0);
      SendDlgItemMessageA(window, IDC_SLOT_SYMBOL, CB_SETCURSEL, 5, 0);
      SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SLOT_SYMBOL, CBN_SELCHANGE), 0);
      // Guarded by Exists, red stays -1 if no preview image was made.
      if (slot->m_Preview.m_Back.Exists()) red = slot->m_Preview.m_Back.PixelAt(8, 8)[2];
      SendMessageA(window, WM_COMMAND, 1007, 0);
    });
    SelectRow(0);
    Click(IDC_ORGSLOT_EDIT);
    SendMessageA(Dialog(), WM_COMMAND, 1007, 0);
  });
  Command(IDC_CLASS_SLOT_EDIT, BN_CLICKED);
  // One combo item per cell of the symbol image.
  EXPECT_EQ(items, 6);
  EXPECT_EQ(red, 50);
}

}  // namespace
