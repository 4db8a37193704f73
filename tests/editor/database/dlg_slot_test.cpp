/*
 * Tests the slot dialog modally over a fixture-owned slot, three named categories and a 256 x 32
 * symbol sheet. The sheet is painted so that each 16 x 16 cell can be told apart by its pixels.
 * Run queues one idle callback per step and then the ending command, so each step finds the dialog
 * open and RunModal returns the dialog's result. The tests then read slot_ to see what the dialog
 * stored. Helpers send the notifications a user's action would, since setting a control by message
 * alone does not tell the dialog.
 */
#include "editor/database/dlg_slot.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/image/dib_image.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"

namespace {

class DlgSlotTest : public ::testing::Test {
 public:
  // Resetting the harness and headless services first keeps idle callbacks or queued answers from
  // an earlier test out of this one.
  void SetUp() override {
    harness::Reset();
    headless::ResetServices();
    ResetSlot();
    // 16 columns of 16 x 16 cells in two rows; cell n has red n and green
    // 100 times its row.
    ASSERT_TRUE(symbols_.Create(256, 32, 32, 0));
    // Example: pixel (40, 20) lies in column 2 of row 1, so red is 2 + 16 = 18 and green is 100;
    // byte 0 is written as 0.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 256; ++x) {
        BYTE* p = symbols_.PixelAt(x, y);
        p[0] = 0;
        p[1] = static_cast<BYTE>(y / 16 * 100);
        p[2] = static_cast<BYTE>(x / 16 + y / 16 * 16);
      }
  }
  // Three categories and a slot holding category 1.
  void ResetSlot() {
    // assign rather than resize, so every case starts from fresh categories.
    categs_.assign(3, cCateg());
    categs_[0].m_strName = "斬";
    categs_[1].m_strName = "突";
    categs_[2].m_strName = "打";
    // Both overriding checks off and empty symbol 2, the cell the preview test expects to see
    // before any choice.
    slot_.m_bAllClassCateg = 0;
    slot_.m_bShowAllSymbols = 0;
    slot_.m_nEmptySymbol = 2;
    slot_.m_vCateg.resize(1);
    slot_.m_vCateg[0].m_nCateg = 1;
  }
  void TearDown() override { harness::Reset(); }

  static HWND Dialog() { return DLG_SLOT::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  static void Command(int id, int code = BN_CLICKED) {
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, code), 0);
  }
  // Same pattern as a user's click: deselect all, select row, move the caret, then notify
  // LBN_SELCHANGE by hand.
  static void SelectRow(int row) {
    HWND box = harness::Control(Dialog(), IDC_SLOT_ENTRIES);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    Command(IDC_SLOT_ENTRIES, LBN_SELCHANGE);
  }
  // CB_SETCURSEL does not notify, so CBN_SELCHANGE is sent after it.
  static void Choose(int id, int item) {
    SendDlgItemMessageA(Dialog(), id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    Command(id, CBN_SELCHANGE);
  }
  static std::string Row(int row) {
    char text[256] = {};
    SendDlgItemMessageA(Dialog(), IDC_SLOT_ENTRIES, LB_GETTEXT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(text));
    return text;
  }
  static bool Enabled(int id) { return IsWindowEnabled(harness::Control(Dialog(), id)) != FALSE; }
  // Runs each step at its own idle time, then ends the dialog with end.
  INT_PTR Run(std::vector<std::function<void()>> steps, int end) {
    // One idle callback per step, so what one step posts is handled before the next runs.
    for (auto& step : steps) harness::OnIdle(step);
    harness::OnIdle([end] { Command(end); });
    return DLG_SLOT::RunModal(0, nullptr, nullptr, nullptr, &slot_, &categs_, &symbols_);
  }
  // The category numbers in order, so a whole list compares at once.
  std::vector<int> Entries() const {
    std::vector<int> entries;
    for (const cAcqCond& c : slot_.m_vCateg) entries.push_back(c.m_nCateg);
    return entries;
  }

  VECTOR_CLASS<cCateg> categs_;
  cSlot slot_;
  // Filled by SetUp and handed to the dialog by address.
  DibImage symbols_;
};

TEST_F(DlgSlotTest, InsertPutsTheChosenCategoryAtTheSelectedRow) {
  struct Case {
    int row;  // 1: the append line
    std::vector<int> entries;
  };
  // Row 0 inserts category 2 before the existing entry, giving {2, 1}; row 1, the append line,
  // adds it after, giving {1, 2}.
  for (const Case& c : {Case{0, {2, 1}}, Case{1, {1, 2}}}) {
    ResetSlot();
    EXPECT_EQ(Run({[&] {
                    EXPECT_EQ(Row(0), "1 突");
                    Choose(IDC_SLOT_CHOSEN, 2);
                    SelectRow(c.row);
                    Command(IDC_SLOT_INSERT);
                  }},
                  1006),
              1);
    EXPECT_EQ(Entries(), c.entries) << c.row;
  }
}

TEST_F(DlgSlotTest, OkStoresEverythingCancelNothing) {
  const auto edit = [] {
    SelectRow(0);
    Command(IDC_SLOT_DELETE);
    SendDlgItemMessageA(Dialog(), IDC_SLOT_ALL_SYMBOLS, BM_CLICK, 0, 0);
    Choose(IDC_SLOT_SYMBOL, 5);
  };
  // Ending with 1007 returns 0 and leaves the entry, the all-symbols flag and the empty symbol
  // untouched.
  EXPECT_EQ(Run({edit}, 1007), 0);
  EXPECT_EQ(Entries(), std::vector<int>{1});
  EXPECT_EQ(slot_.m_bShowAllSymbols, 0);
  EXPECT_EQ(slot_.m_nEmptySymbol, 2);

  // The same edits ended with 1006 return 1 and store all three.
  EXPECT_EQ(Run({edit}, 1006), 1);
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(slot_.m_bShowAllSymbols, 1);
  EXPECT_EQ(slot_.m_nEmptySymbol, 5);
}

TEST_F(DlgSlotTest, ChecksDisableWhatTheyOverride) {
  Run({[] {
        EXPECT_TRUE(Enabled(IDC_SLOT_ENTRIES));
        EXPECT_TRUE(Enabled(IDC_SLOT_SYMBOL));
        SendDlgItemMessageA(Dialog(), IDC_SLOT_ALL, BM_CLICK, 0, 0);
        SendDlgItemMessageA(Dialog(), IDC_SLOT_ALL_SYMBOLS, BM_CLICK, 0, 0);
        // The all-categories tick disables the entry list and its editing controls, and the
        // all-symbols tick disables the symbol combo.
        for (int id : {IDC_SLOT_ENTRIES, IDC_SLOT_CHOSEN, IDC_SLOT_INSERT, IDC_SLOT_DELETE, IDC_SLOT_SYMBOL})
          EXPECT_FALSE(Enabled(id)) << id;
      }},
      1006);
  // The tick is stored on 1006.
  EXPECT_EQ(slot_.m_bAllClassCateg, 1);
  EXPECT_EQ(Entries(), std::vector<int>{1});  // kept, though not applied
}

TEST_F(DlgSlotTest, CtrlIAppendsOneEntryOnly) {
  // The empty second step gives the keypress an idle turn to be handled before the dialog ends;
  // exactly one entry, category 0, is appended.
  Run({[] {
         SetFocus(harness::Control(Dialog(), IDC_SLOT_ENTRIES));
         harness::PressKey('I', MK_CONTROL);
       },
       [] {}},
      1006);
  EXPECT_EQ(Entries(), (std::vector<int>{1, 0}));
}

// The symbol combo offers every cell of the sheet; the preview shows the
// cell the combo shows, at 16 x 16, and follows each new choice.
TEST_F(DlgSlotTest, PreviewShowsTheChosenSymbolCell) {
  // Red and green of a preview pixel, taken from bytes 2 and 1.
  struct Seen {
    BYTE red, green;
  };
  std::vector<Seen> seen;
  LRESULT items = 0;
  Run({[&] {
        DLG_SLOT* dialog = DLG_SLOT::Instance::s_lpInstance;
        items = SendDlgItemMessageA(Dialog(), IDC_SLOT_SYMBOL, CB_GETCOUNT, 0, 0);
        auto look = [&] {
          // Opposite corners of the 16 x 16 preview; both must come from the same cell.
          for (POINT at : {POINT{0, 0}, POINT{15, 15}}) {
            const BYTE* p = dialog->m_Preview.m_Back.PixelAt(at.x, at.y);
            ASSERT_NE(p, nullptr);
            seen.push_back({p[2], p[1]});
          }
        };
        look();
        // Item 17 is column 1 of row 1, so the expected red is 1 + 16 = 17 and green is 100.
        Choose(IDC_SLOT_SYMBOL, 17);
        look();
      }},
      1007);
  // 256 / 16 columns times 32 / 16 rows gives 32 items.
  EXPECT_EQ(items, 32);
  ASSERT_EQ(seen.size(), 4u);
  // Before the choice both corners show cell 2, the empty symbol from ResetSlot; after it both
  // corners show cell 17.
  const int want[4][2] = {{2, 0}, {2, 0}, {17, 100}, {17, 100}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].red, want[i][0]) << i;
    EXPECT_EQ(seen[i].green, want[i][1]) << i;
  }
  // The dialog ends with 1007, so the choice of 17 is not stored.
  EXPECT_EQ(slot_.m_nEmptySymbol, 2);
}

TEST_F(DlgSlotTest, CategoryNamesAreNumberedFromOne) {
  VECTOR_CLASS<std::string> names;
  // Each name is prefixed with its 1-based position and a space.
  MakeCategNameList(names, categs_, 1);
  EXPECT_EQ(names, (VECTOR_CLASS<std::string>{"1 斬", "2 突", "3 打"}));
}

}  // namespace
