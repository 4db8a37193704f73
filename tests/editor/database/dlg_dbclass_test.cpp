/*
 * Tests the class tab, which edits g_ClassTable through m_vWork. The class list allows multiple
 * selection and ends with an append line. The fixture seeds classes A to E behind hidden entry 0
 * and selects rows with the same list messages a user's click causes. Keys pass through the
 * editor's message loop, so accelerators turn them into the same commands as buttons and menu ids.
 * Other tests cover the sub-lists built from the skill and element tables, the preview drawn from
 * IMG_CHARACTER into m_Preview.m_Back, the graphic picker, and a hint label's place. Cases reset
 * the harness or close the sheet before the next one.
 */
#include "editor/database/dlg_dbclass.h"

#include <functional>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "framework/image/dib_image.h"

namespace {

class DlgDbClassTest : public DatabaseSheetTest {
 public:
  // Five named classes in the working table, row 0 selected.
  void OpenWithClasses() {
    // Row r of the list shows entry r + 1, as "3 剣士" on row 2 shows later.
    g_ClassTable.resize(6);
    const char* names[] = {"", "A", "B", "C", "D", "E"};
    for (int i = 0; i < 6; ++i) g_ClassTable[static_cast<size_t>(i)].m_strName = names[i];
    Open();
  }
  // Joins the names from entry 1 on, with "_" for an empty name, so "A_CDE" means entry 2 was
  // emptied.
  std::string Names() {
    std::string names;
    for (size_t i = 1; i < ClassPage()->m_vWork.size(); ++i)
      names += ClassPage()->m_vWork[i].m_strName.empty() ? "_" : ClassPage()->m_vWork[i].m_strName;
    return names;
  }
  void Select(int row) {
    HWND box = harness::Control(ClassWindow(), IDC_CLASS_LIST);
    // Index -1 deselects every row first. The caret follows the selection so commands that use it
    // see the same row. LBN_SELCHANGE is sent by hand, and focus goes to the list so keys reach
    // it.
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    Command(IDC_CLASS_LIST, LBN_SELCHANGE);
    SetFocus(box);
  }
  // A key to the focused control through the editor's loop (accelerators).
  void Key(int key, UINT modifiers = 0) {
    // Control is held across the pump, so translation sees it down when the posted key is handled.
    if (modifiers & MK_CONTROL) harness::KeyDown(VK_CONTROL);
    PostMessageA(GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    Pump();
    if (modifiers & MK_CONTROL) harness::KeyUp(VK_CONTROL);
  }
};

TEST_F(DlgDbClassTest, ListOperationsByIdKeyAndMenu) {
  struct Case {
    const char* name;
    std::function<void(DlgDbClassTest&)> act;
    const char* names;
  };
  // Every case starts with row 1, B, selected. Paste inserts before the selected row: cutting B
  // leaves ACDE, row 2 is then D, and pasting gives ACBDE. Copying B and pasting at row 0 gives
  // BABCDE.
  const Case cases[] = {
      {"new button", [](DlgDbClassTest& t) { t.Command(IDC_DB_NEW); }, "ABCDE_"},
      {"ctrl+i", [](DlgDbClassTest& t) { t.Key('I', MK_CONTROL); }, "ABCDE_"},
      {"clear button", [](DlgDbClassTest& t) { t.Command(IDC_DB_CLEAR); }, "A_CDE"},
      {"delete key", [](DlgDbClassTest& t) { t.Key(VK_DELETE); }, "A_CDE"},
      {"clear menu", [](DlgDbClassTest& t) { t.Command(40081); }, "A_CDE"},
      {"cut and paste keys",
       [](DlgDbClassTest& t) {
         t.Key('X', MK_CONTROL);
         t.Select(2);
         t.Key('V', MK_CONTROL);
       },
       "ACBDE"},
      {"copy and paste menu",
       [](DlgDbClassTest& t) {
         t.Command(40024);
         t.Select(0);
         t.Command(40025);
       },
       "BABCDE"},
      {"cut menu", [](DlgDbClassTest& t) { t.Command(40027); }, "ACDE"},
      {"copy key", [](DlgDbClassTest& t) { t.Key('C', MK_CONTROL); t.Select(4); t.Key('V', MK_CONTROL); },
       "ABCDBE"},
  };
  for (const Case& c : cases) {
    OpenWithClasses();
    Select(1);
    c.act(*this);
    EXPECT_EQ(Names(), c.names) << c.name;
    // One row per entry plus the append line.
    EXPECT_EQ(Rows(IDC_CLASS_LIST), static_cast<int>(std::string(c.names).size()) + 1) << c.name;
    // The sheet saw a change.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet_->m_hSheet, 0x3021))) << c.name;
    // Deleting the sheet without Apply, then resetting, lets each case open a fresh sheet on the
    // reseeded table.
    delete sheet_;
    sheet_ = nullptr;
    harness::Reset();
  }
}

TEST_F(DlgDbClassTest, CountButtonAsksAndKeepsWithinBounds) {
  struct Case {
    const char* typed;
    size_t size;
  };
  // The count leaves out entry 0, so typing 3 gives size 4. Typing 0 still gives 2, one entry plus
  // entry 0. Typing 1200 stops at 1000.
  const Case cases[] = {{"3", 4}, {"0", 2}, {"1200", 1000}};
  for (const Case& c : cases) {
    OpenWithClasses();
    harness::OnIdle([&] {
      HWND input = GetActiveWindow();
      SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
      harness::TypeText(c.typed);
      harness::ClickControl(input, 1006);
    });
    Command(IDC_DB_COUNT, BN_CLICKED);
    EXPECT_EQ(ClassPage()->m_vWork.size(), c.size) << c.typed;
    delete sheet_;
    sheet_ = nullptr;
    harness::Reset();
  }
}

TEST_F(DlgDbClassTest, RowTextFollowsTypingAndAppendLineStoresNothing) {
  OpenWithClasses();
  Select(2);
  Fill(IDC_CLASS_NAME, "剣士");
  // Typing updates row 2 and m_vWork[3] at once, while g_ClassTable keeps "C" until Apply.
  EXPECT_EQ(Row(IDC_CLASS_LIST, 2), "3 剣士");
  EXPECT_EQ(ClassPage()->m_vWork[3].m_strName, "剣士");
  EXPECT_EQ(g_ClassTable[3].m_strName, "C");
  // With five entries, row 5 is the append line. Typing there adds no entry, as the unchanged
  // names show.
  Select(5);  // the append line
  Fill(IDC_CLASS_NAME, "X");
  EXPECT_EQ(Names(), "AB剣士DE");
}

TEST_F(DlgDbClassTest, SubListsShowTheDatabaseAndNoAttackDisablesTheCombos) {
  OpenWithClasses();
  EXPECT_EQ(Rows(IDC_CLASS_SENSE_LIST), 3);
  EXPECT_EQ(Row(IDC_CLASS_SENSE_LIST, 0), "剣 - 斬0 突0 ");
  EXPECT_EQ(Row(IDC_CLASS_SENSE_LIST, 1), "魔法 - 火0 ");
  // Element 0 is hidden; a class resists 100 by default.
  EXPECT_EQ(Row(IDC_CLASS_RESIST_LIST, 0), "炎 100");
  EXPECT_EQ(Row(IDC_CLASS_RESIST_LIST, 1), "氷 100");
  HWND skill = harness::Control(ClassWindow(), IDC_CLASS_ATTACK_SKILL);
  // The attack-skill combo offers two skills and is enabled while the no-attack box is clear.
  EXPECT_EQ(SendMessageA(skill, CB_GETCOUNT, 0, 0), 2);
  EXPECT_TRUE(IsWindowEnabled(skill));
  // BM_CLICK checks the box, and Pump delivers its notification. That disables the combo and sets
  // m_bNoAttack.
  SendDlgItemMessageA(ClassWindow(), IDC_CLASS_NO_ATTACK, BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindowEnabled(skill));
  EXPECT_EQ(ClassPage()->m_vWork[1].m_bNoAttack, 1);
}

TEST_F(DlgDbClassTest, WorkingCopiesFitTheTablesAfterASave) {
  OpenWithClasses();
  // The skill data shrinks to one list with one category and the elements to two.
  // UpdateOuterLimits and an Apply then make every working record fit those sizes and rebuild the
  // sub-lists.
  g_SkillListTable.resize(1);
  g_SkillListTable[0].m_vCateg.resize(1);
  g_System.m_vElem.resize(2);
  UpdateOuterLimits();
  SendMessageA(sheet_->m_hSheet, PSM_APPLY, 0, 0);
  Pump();
  for (const cClass& record : ClassPage()->m_vWork) {
    ASSERT_EQ(record.m_aSense.size(), 1u);
    EXPECT_EQ(record.m_aSense[0].size(), 1u);
    EXPECT_EQ(record.m_aElemResist.size(), 2u);
    EXPECT_EQ(record.m_aOrgSlot.size(), 1u);
  }
  EXPECT_EQ(Rows(IDC_CLASS_SENSE_LIST), 2);
  EXPECT_EQ(Row(IDC_CLASS_SENSE_LIST, 0), "剣 - 斬0 ");
  EXPECT_EQ(Rows(IDC_CLASS_RESIST_LIST), 2);
}

// Graphics 1 and 2 of the first character sheet: a red and a blue row.
TEST_F(DlgDbClassTest, PreviewShowsTheGraphicsFirstFrameAndFollowsTheNumber) {
  DibImage& sheet = ImageTable(IMG_CHARACTER);
  DibImage& buffer = ImageTable(IMG_RECOLOUR48);
  // The sheet is three 48-pixel rows. Bytes are in BGR order, so rows 48 to 95 are red and rows
  // from 96 are blue; graphic 1 is red and graphic 2 is blue.
  ASSERT_TRUE(sheet.Create(96, 48 * 3, 32, 0));
  ASSERT_TRUE(buffer.Create(960, 48, 32, 0));
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      BYTE* p = sheet.PixelAt(x, y);
      p[0] = y >= 96 ? 255 : 0;
      p[1] = 0;
      p[2] = y >= 48 && y < 96 ? 255 : 0;
    }
  g_ClassTable.resize(3);
  g_ClassTable[1].m_nGraphic = 1;
  g_ClassTable[2].m_nGraphic = 2;
  Open();
  // Samples the centre (24, 24) of the first 48x48 frame and turns the BGR bytes into a COLORREF.
  auto shown = [&] {
    const BYTE* p = ClassPage()->m_Preview.m_Back.PixelAt(24, 24);
    return RGB(p[2], p[1], p[0]);
  };
  // Row 0 is class 1, with graphic 1, so red. Row 1 is class 2, with graphic 2, so blue.
  EXPECT_EQ(shown(), RGB(255, 0, 0));
  Select(1);
  EXPECT_EQ(shown(), RGB(0, 0, 255));
  // Typing a number moves the preview too.
  SetDlgItemTextA(ClassWindow(), IDC_CLASS_GRAPHIC, "1");
  Command(IDC_CLASS_GRAPHIC, EN_CHANGE);
  EXPECT_EQ(shown(), RGB(255, 0, 0));
  sheet.Release();
  buffer.Release();
}

// The picker on the same two graphics: a click on graphic 2 fills the
// number, stores it in the class and recolours the preview; closing the
// picker changes nothing.
TEST_F(DlgDbClassTest, PickerOkTakesTheGraphicAndCancelKeepsIt) {
  DibImage& sheet = ImageTable(IMG_CHARACTER);
  DibImage& buffer = ImageTable(IMG_RECOLOUR48);
  DibImage& picker = ImageTable(IMG_PICKER48);
  ASSERT_TRUE(sheet.Create(96, 48 * 3, 32, 0));
  ASSERT_TRUE(buffer.Create(960, 48, 32, 0));
  ASSERT_TRUE(picker.Create(768, 480, 32, 0));
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      BYTE* p = sheet.PixelAt(x, y);
      p[0] = y >= 96 ? 255 : 0;
      p[1] = 0;
      p[2] = y >= 48 && y < 96 ? 255 : 0;
    }
  auto shown = [&] {
    const BYTE* p = ClassPage()->m_Preview.m_Back.PixelAt(24, 24);
    return RGB(p[2], p[1], p[0]);
  };
  const struct {
    bool ok;
    int graphic;
    COLORREF colour;
  } cases[] = {{true, 2, RGB(0, 0, 255)}, {false, 1, RGB(255, 0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ok);
    g_ClassTable.resize(2);
    g_ClassTable[1].m_nGraphic = 1;
    Open();
    int runs = 0;
    // The first idle callback counts that the picker opened and, in the ok case, clicks a cell.
    // The second closes the picker with WM_CLOSE.
    harness::OnIdle([&] {
      ++runs;
      // Graphic 2: first column of ten, third cell down.
      if (c.ok) harness::Click(GetActiveWindow(), 20, 100);
    });
    harness::OnIdle([] { SendMessageA(GetActiveWindow(), WM_CLOSE, 0, 0); });
    Command(IDC_CLASS_PICK_GRAPHIC, BN_CLICKED);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(harness::ControlText(ClassWindow(), IDC_CLASS_GRAPHIC), std::to_string(c.graphic));
    EXPECT_EQ(ClassPage()->m_vWork[1].m_nGraphic, c.graphic);
    // The picked number reaches only m_vWork; g_ClassTable keeps 1 until Apply.
    EXPECT_EQ(g_ClassTable[1].m_nGraphic, 1);
    EXPECT_EQ(shown(), c.colour);
    Close();
  }
  sheet.Release();
  buffer.Release();
  picker.Release();
}

// The colour sliders carry the hint that 0 is the graphic's own colour,
// beside them on the page.
TEST_F(DlgDbClassTest, ColourSlidersCarryTheirHint) {
  Open();
  struct Found {
    int count = 0;
    RECT rect{};
  } found;
  // EnumChildWindows visits every child. Those whose text equals the hint are counted and their
  // rectangle kept, and exactly one must match.
  EnumChildWindows(
      ClassWindow(),
      [](HWND child, LPARAM param) -> BOOL {
        char text[64] = {};
        GetWindowTextA(child, text, sizeof text);
        if (std::string(text) == "☆0が原色") {
          auto* f = reinterpret_cast<Found*>(param);
          ++f->count;
          GetWindowRect(child, &f->rect);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  ASSERT_EQ(found.count, 1);
  RECT hue{}, brightness{};
  GetWindowRect(harness::Control(ClassWindow(), 1552), &hue);
  GetWindowRect(harness::Control(ClassWindow(), 1554), &brightness);
  // Below the first slider and no farther down than a row under the last.
  EXPECT_GT(found.rect.top, hue.top);
  // The hint's top must be below the hue slider's top and above brightness.bottom plus twice that
  // slider's height.
  EXPECT_LT(found.rect.top, brightness.bottom + (brightness.bottom - brightness.top) * 2);
}

}  // namespace
