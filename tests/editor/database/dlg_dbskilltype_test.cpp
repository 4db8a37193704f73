/*
 * Tests the compatibility-type page (sheet index 4), which edits a working copy m_vWork of
 * g_Database.m_vCompatiType. Index 0 is held but not listed: Names starts at 1, and list row 0
 * shows type 1. Influences are edited in the modal DLG_INFL dialog, driven by InDialog, which
 * queues steps on harness::OnIdle before the page command that opens it. InflRowText formats one
 * influence row, looking its target name up in the database. Apply copies the types back and
 * writes them to their file.
 */
#include "editor/database/dlg_dbskilltype.h"

#include <functional>

#include "database_fixture.h"

namespace {

// Builds a cInfl from its four fields so test cases fit on one line.
cInfl Infl(int target, int kind, int op, int value) {
  cInfl infl;
  infl.m_nTarget = target;
  infl.m_nKind = kind;
  infl.m_nOp = op;
  infl.m_nValue = value;
  return infl;
}

class DlgDbSkillTypeTest : public DatabaseSheetTest {
 public:
  // Types A, B, C; A holds two influences.
  void OpenWithTypes() {
    // Index 0 is left unnamed. Type A, at index 1, gets two influences, targeting types 2 and 3.
    g_Database.m_vCompatiType.resize(4);
    const char* names[] = {"", "A", "B", "C"};
    for (int i = 0; i < 4; ++i) g_Database.m_vCompatiType[static_cast<size_t>(i)].m_strName = names[i];
    g_Database.m_vCompatiType[1].m_vInfl = {Infl(2, 0, 1, 10), Infl(3, 2, 3, 2)};
    OpenPage();
  }
  void OpenPage() {
    Open();
    SendMessageA(sheet_->m_hSheet, PSM_SETCURSEL, 4, 0);
    Pump();
  }
  DLG_DBSKILLTYPE* Page() { return static_cast<DLG_DBSKILLTYPE*>(Sheet()->Page(4)); }
  HWND Window() { return Page()->GetHwnd(); }
  void PageCommand(int id, int code = BN_CLICKED) {
    SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(id, code), 0);
    Pump();
  }
  std::string PageRow(int id, int row) {
    char text[512] = {};
    SendDlgItemMessageA(Window(), id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  int PageRows(int id) { return static_cast<int>(SendDlgItemMessageA(Window(), id, LB_GETCOUNT, 0, 0)); }
  void SelectRow(int id, int row) {
    HWND box = harness::Control(Window(), id);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    PageCommand(id, LBN_SELCHANGE);
    SetFocus(box);
  }
  // Joins the names from index 1 on, writing "_" for an empty name. So "ABC_" means A, B, C and
  // one unnamed new type.
  std::string Names() {
    std::string names;
    for (size_t i = 1; i < Page()->m_vWork.size(); ++i)
      names += Page()->m_vWork[i].m_strName.empty() ? "_" : Page()->m_vWork[i].m_strName;
    return names;
  }
  // Runs steps in the influence dialog, then ends it with end.
  static void InDialog(std::function<void(HWND)> steps, int end) {
    // steps and end are captured by value because the callback runs after InDialog returns. The
    // tests show that ending with 1006 keeps the dialog's edits and ending with 1007 drops them.
    harness::OnIdle([steps, end] {
      HWND dialog = DLG_INFL::Instance::s_lpInstance.Dialog()->GetHwnd();
      steps(dialog);
      SendMessageA(dialog, WM_COMMAND, end, 0);
    });
  }
  static void SetValue(HWND dialog, int value) {
    // Selecting the whole edit first makes the typed number replace the old value.
    SetFocus(GetDlgItem(dialog, IDC_INFL_VALUE));
    SendDlgItemMessageA(dialog, IDC_INFL_VALUE, EM_SETSEL, 0, -1);
    harness::TypeText(std::to_string(value));
  }
};

TEST_F(DlgDbSkillTypeTest, ASingleTypeTableIsGrownToOneEmptyShownType) {
  OpenPage();
  // A table holding only entry 0 is grown to two entries. The list then shows one unnamed type and
  // the append line, and the influence list shows only its append line.
  EXPECT_EQ(g_Database.m_vCompatiType.size(), 2u);
  EXPECT_EQ(PageRows(IDC_TYPE_LIST), 2);
  EXPECT_EQ(PageRow(IDC_TYPE_LIST, 0), "1 ");
  EXPECT_EQ(PageRows(IDC_INFL_LIST), 1);
  EXPECT_EQ(harness::WindowText(Window()), "相性タイプ");
}

TEST_F(DlgDbSkillTypeTest, TypeListOperationsFollowThePattern) {
  struct Case {
    const char* name;
    std::function<void(DlgDbSkillTypeTest&)> act;
    const char* names;
    size_t firstInfls;
  };
  // Each case starts from a fresh sheet with A selected. New appends an unnamed type, and clear
  // empties A's name and influences. Cut (40027) and then paste (40025) at row 2 move A after C,
  // leaving B, with no influences, at index 1.
  const Case cases[] = {
      {"new", [](DlgDbSkillTypeTest& t) { t.PageCommand(IDC_DB_NEW); }, "ABC_", 2},
      {"clear drops name and influences", [](DlgDbSkillTypeTest& t) { t.PageCommand(IDC_DB_CLEAR); }, "_BC", 0},
      {"cut and paste menu",
       [](DlgDbSkillTypeTest& t) {
         t.PageCommand(40027);
         t.SelectRow(IDC_TYPE_LIST, 2);
         t.PageCommand(40025);
       },
       "BCA", 0},
  };
  for (const Case& c : cases) {
    OpenWithTypes();
    SelectRow(IDC_TYPE_LIST, 0);
    c.act(*this);
    EXPECT_EQ(Names(), c.names) << c.name;
    EXPECT_EQ(Page()->m_vWork[1].m_vInfl.size(), c.firstInfls) << c.name;
    // Deleting the sheet and resetting the harness lets the next OpenWithTypes open a new sheet.
    delete sheet_;
    sheet_ = nullptr;
    harness::Reset();
  }
}

TEST_F(DlgDbSkillTypeTest, InfluenceRowsLookTypesUpInTheDatabaseWithABound) {
  // Only three entries, so target 2 names 竜 and target 1 gives an empty name. Targets 3 and -1
  // fall outside the table and print "？", as do kind 3 and op 7.
  g_Database.m_vCompatiType.resize(3);
  g_Database.m_vCompatiType[2].m_strName = "竜";
  const struct {
    cInfl infl;
    const char* text;
  } cases[] = {
      {Infl(2, 0, 1, 10), "竜 に対して 命中率 ＋ 10"},
      {Infl(1, 2, 6, -5), " に対して ダメージ X ％ -5"},
      {Infl(3, 1, 0, 0), "？ に対して 必殺率 ＝ 0"},
      {Infl(-1, 3, 7, 1), "？ に対して ？ ？ 1"},
  };
  for (const auto& c : cases) {
    cInfl infl = c.infl;
    std::string text;
    InflRowText(&text, 0, &infl);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(DlgDbSkillTypeTest, InsertOkKeepsOrderCancelRemovesAndOnlySavedTypesAreOffered) {
  OpenWithTypes();
  // The new type exists only in m_vWork. The target combo offers the 3 saved types, and row 2 is
  // C, stored as m_nTarget 3.
  PageCommand(IDC_DB_NEW);  // type 4, not in the database yet
  SelectRow(IDC_TYPE_LIST, 1);
  SelectRow(IDC_INFL_LIST, 0);  // the append line of an empty list
  // Inserting three times at the append line keeps the values 1, 2, 3 in order. A fourth insert
  // ended with 1007 adds nothing.
  for (int value : {1, 2, 3}) {
    InDialog(
        [value](HWND dialog) {
          EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_INFL_TARGET, CB_GETCOUNT, 0, 0), 3);
          SendDlgItemMessageA(dialog, IDC_INFL_TARGET, CB_SETCURSEL, 2, 0);
          SetValue(dialog, value);
        },
        1006);
    PageCommand(IDC_INFL_INSERT);
  }
  InDialog([](HWND dialog) { SetValue(dialog, 9); }, 1007);
  PageCommand(IDC_INFL_INSERT);
  const VECTOR_CLASS<cInfl>& infls = Page()->m_vWork[2].m_vInfl;
  ASSERT_EQ(infls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(infls[static_cast<size_t>(i)].m_nValue, i + 1);
    EXPECT_EQ(infls[static_cast<size_t>(i)].m_nTarget, 3);
  }
  EXPECT_EQ(PageRow(IDC_INFL_LIST, 2), "C に対して 命中率 ＝ 3");
}

TEST_F(DlgDbSkillTypeTest, EditWritesOnOkOnlyAndDeleteEmptiesTheList) {
  OpenWithTypes();
  SelectRow(IDC_INFL_LIST, 1);
  // Ending with 1007 leaves m_nOp at 3. The second run sends CBN_SELCHANGE and ends with 1006,
  // which stores 4 and updates the row text.
  InDialog([](HWND dialog) { SendDlgItemMessageA(dialog, IDC_INFL_OP, CB_SETCURSEL, 4, 0); }, 1007);
  PageCommand(IDC_INFL_EDIT);
  EXPECT_EQ(Page()->m_vWork[1].m_vInfl[1].m_nOp, 3);
  InDialog(
      [](HWND dialog) {
        SendDlgItemMessageA(dialog, IDC_INFL_OP, CB_SETCURSEL, 4, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_INFL_OP, CBN_SELCHANGE), 0);
      },
      1006);
  PageCommand(IDC_INFL_EDIT);
  EXPECT_EQ(Page()->m_vWork[1].m_vInfl[1].m_nOp, 4);
  EXPECT_EQ(PageRow(IDC_INFL_LIST, 1), "C に対して ダメージ ÷ 2");
  HWND box = harness::Control(Window(), IDC_INFL_LIST);
  // Index -1 with TRUE selects every row, so delete empties m_vInfl and only the append line
  // remains.
  SendMessageA(box, LB_SETSEL, TRUE, -1);
  PageCommand(IDC_INFL_LIST, LBN_SELCHANGE);
  PageCommand(IDC_INFL_DELETE);
  EXPECT_TRUE(Page()->m_vWork[1].m_vInfl.empty());
  EXPECT_EQ(PageRows(IDC_INFL_LIST), 1);
}

TEST_F(DlgDbSkillTypeTest, ApplyWritesTheTypesToTheirFile) {
  OpenWithTypes();
  SelectRow(IDC_TYPE_LIST, 1);
  // Typing into the name edit updates the list row at once, but g_Database changes only on Apply.
  SetFocus(harness::Control(Window(), IDC_TYPE_NAME));
  SendDlgItemMessageA(Window(), IDC_TYPE_NAME, EM_SETSEL, 0, -1);
  harness::TypeText("炎");
  Pump();
  EXPECT_EQ(PageRow(IDC_TYPE_LIST, 1), "2 炎");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vCompatiType[2].m_strName, "炎");
  // Apply writes CompatiType.dat. The test checks the file's first eight bytes and that the new
  // name appears in it.
  const std::string bytes = TempFolder::Read("data/database/CompatiType.dat");
  EXPECT_EQ(bytes.substr(0, 8), std::string("\xE6\x00\x00\x00\x04\x00\x00\x00", 8));
  EXPECT_NE(bytes.find(std::string("\x03\x00\x00\x00炎\0", 7)), std::string::npos);
}

}  // namespace
