// The message action's dialog: its new values, Cancel, the enable rules,
// the clamp of typed numbers, the whole text, the symbol preview and the
// rename of a common variable (written to its file at once).
#include "editor/events/dlg_eact_message.h"

#include "tests/editor/events/kind_dialog_fixture.h"

namespace {

using namespace kind_dialog;

// Control IDs for the erase check, the ID check, the position list, the time mode, the window
// check, the picture check and the picture position.
constexpr int kErase = 1577, kHasId = 1578, kPos = 1574, kTimeMode = 1575, kWindow = 1576, kPicOn = 1580,
              kPicPos = 1579;
constexpr int kSymbolList = 1068, kVarList = 1309, kRename = 1250, kText = 1268;

// Every control that a rule enables or disables, and the ID check.
const std::vector<int> kWatched = {1268, 1572, 1576, 1573, 1574, 1318, 1320, 1330, 1332,
                                   1583, 1584, 1575, 1322, 1589, 1580, 1582, 1579, 1585,
                                   1592, 1581, 1326, 1328, 1587, 1588, 1578, 1324};

// The 26 ints a new message action gets. Message() and the enable cases below start from these.
const std::vector<int> kNewInts = {3, 0, 0, 0, 0, 1, 1, 0, 30, 0, 1,   0, 1,
                                   0, 0, 0, 0, 1, 0, 0, 0, 0,  0, 255, 1, 100};

// The arguments are pairs of index and value applied to the new-action ints. A trailing odd entry
// is ignored because the loop needs i + 1 in range. For example, {0, 9, 7, 2} sets ints[0] to 9
// and ints[7] to 2. The text is always "こんにちは".
cEventAct Message(std::vector<int> changes) {
  std::vector<int> ints = kNewInts;
  for (size_t i = 0; i + 1 < changes.size(); i += 2) ints[changes[i]] = changes[i + 1];
  return Act(1, ints, {"こんにちは"});
}

// A 3 x 2 symbol sheet, cell n filled with the colour (n * 40, 0, 0).
void MakeSymbolSheet() {
  DibImage& sheet = ImageTable(IMG_SYMBOL);
  ASSERT_TRUE(sheet.Create(48, 32, 24, 0));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) {
      BYTE* pixel = sheet.PixelAt(x, y);
      pixel[0] = pixel[1] = 0;
      // The cells are 16 pixels square, and pixel[2] takes the red value. The pixel at (20, 20)
      // lies in cell 1 * 3 + 1 = 4, so its red is 160.
      pixel[2] = static_cast<BYTE>((y / 16 * 3 + x / 16) * 40);
    }
}

class DlgEactMessageTest : public KindDialogTest {
 protected:
  void SetUp() override {
    KindDialogTest::SetUp();
    // The sheet is built after the base set-up, so each test opens its dialog with the sheet in
    // place.
    MakeSymbolSheet();
  }
};

TEST_F(DlgEactMessageTest, NewActionGetsItsDefaultsAndCancelChangesNothing) {
  // Kind 0 with isNew 1: after OK, the action holds kNewInts and exactly one empty text.
  cEventAct fresh = Act(0, {});
  EXPECT_EQ(RunKind(1, fresh, 1, 0, {[](HWND d) { Press(d, 1006); }}), 1);
  EXPECT_EQ(Ints(fresh), kNewInts);
  ASSERT_EQ(fresh.m_vStr.size(), 1u);
  EXPECT_EQ(fresh.m_vStr[0], "");

  // The stored action starts with ints[0] = 9, ints[7] = 2 and ints[15] = 1. It is then edited in
  // five ways and cancelled, and both its ints and its text must match the copy taken before.
  cEventAct stored = Message({0, 9, 7, 2, 15, 1});
  const cEventAct before = stored;
  EXPECT_EQ(RunKind(1, stored, 0, 0, {[](HWND d) {
                      Toggle(d, kErase);
                      Choose(d, kPos, 1);
                      SetDlgItemTextA(d, kText, "さようなら");
                      Type(d, 1322, "77");
                      Press(d, 1007);
                    }}),
            0);
  EXPECT_EQ(Ints(stored), Ints(before));
  EXPECT_EQ(stored.m_vStr[0], "こんにちは");
}

// The sample's message, two lines joined by a lone LF, shows as two lines
// in the text box, and OK keeps its bytes as they were.
TEST_F(DlgEactMessageTest, AMessageWithALoneLfShowsTwoLinesAndKeepsItsBytes) {
  const std::string text = "ルーン村に魔物が現れた！\n仲間と共に村を守れ！";
  cEventAct stored = Act(1, kNewInts, {text});
  LRESULT lines = 0;
  std::string second;
  EXPECT_EQ(RunKind(1, stored, 0, 0, {[&](HWND d) {
                      lines = SendDlgItemMessageA(d, kText, EM_GETLINECOUNT, 0, 0);
                      char line[64] = {};
                      *reinterpret_cast<WORD*>(line) = sizeof line;
                      const LRESULT n =
                          SendDlgItemMessageA(d, kText, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line));
                      second.assign(line, static_cast<size_t>(n));
                      Press(d, 1006);
                    }}),
            1);
  // The text holds a single \n with no \r, yet the edit box counts two lines.
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(second, "仲間と共に村を守れ！");
  ASSERT_EQ(stored.m_vStr.size(), 1u);
  EXPECT_EQ(stored.m_vStr[0], text);
}

TEST_F(DlgEactMessageTest, EnableRulesFollowTheValues) {
  // newOn is the set of controls enabled for the new-action values. The picture set joins them
  // once the picture check is on.
  const std::set<int> newOn = {1268, 1572, 1576, 1573, 1574, 1330, 1332, 1583, 1575, 1580, 1578};
  const std::set<int> picture = {1582, 1579, 1585, 1592, 1587, 1588, 1581};
  std::set<int> withPicture = newOn;
  withPicture.insert(picture.begin(), picture.end());
  struct Case {
    const char* name;
    cEventAct act;
    Step change;
    std::set<int> on;
  };
  // Erase leaves only the ID check enabled, or the ID check and the ID box when an ID is set.
  // Position 9 with the window off swaps 1573 for the two offsets 1318 and 1320. Time mode 2
  // enables 1322. Picture position row 8 adds 1326 and 1328.
  const Case cases[] = {
      {"new values", Message({}), [](HWND) {}, newOn},
      {"erase with an ID", Message({15, 1, 13, 1}), [](HWND) {}, {1578, 1324}},
      {"erase turned on and off again", Message({}),
       [](HWND d) {
         Toggle(d, kErase);
         Toggle(d, kErase);
       },
       newOn},
      {"erase turned on", Message({}), [](HWND d) { Toggle(d, kErase); }, {1578}},
      {"ID turned on", Message({}), [](HWND d) { Toggle(d, kHasId); },
       [&] {
         std::set<int> on = newOn;
         on.insert(1324);
         return on;
       }()},
      {"screen position, no window",
       Message({}),
       [](HWND d) {
         Choose(d, kPos, 9);
         Toggle(d, kWindow);
       },
       {1268, 1572, 1576, 1574, 1318, 1320, 1330, 1332, 1583, 1575, 1580, 1578}},
      {"stage position, to the stage's end",
       Message({0, 10, 7, 1}),
       [](HWND) {},
       {1268, 1572, 1576, 1573, 1574, 1318, 1320, 1330, 1332, 1583, 1575, 1584, 1589, 1580, 1578}},
      {"timed",
       Message({}),
       [](HWND d) { Choose(d, kTimeMode, 2); },
       {1268, 1572, 1576, 1573, 1574, 1330, 1332, 1583, 1575, 1322, 1580, 1578}},
      {"picture beside the message", Message({}), [](HWND d) { Toggle(d, kPicOn); }, withPicture},
      {"picture at dots", Message({16, 1}), [](HWND d) { Choose(d, kPicPos, 8); },
       [&] {
         std::set<int> on = withPicture;
         on.insert({1326, 1328});
         return on;
       }()},
  };
  for (const Case& c : cases) {
    cEventAct act = c.act;
    std::set<int> on;
    // Every case ends with Cancel, and each copies its action first, so nothing one case does
    // reaches the next.
    RunKind(1, act, 0, 0, {[&](HWND d) {
              c.change(d);
              on = EnabledOf(d, kWatched);
              Press(d, 1007);
            }});
    EXPECT_EQ(on, c.on) << c.name;
  }
}

TEST_F(DlgEactMessageTest, TypedNumbersAreClampedOnOk) {
  struct Case {
    int id;
    const char* typed;
    int param;
    int want;
  };
  // Each entry is a control, the text typed into it, the int it is stored in and the value
  // expected after the clamp. For example, "9999" in 1330 becomes 640, and "0" in 1322 becomes 1.
  const Case cases[] = {{1318, "-99", 1, -20},    {1320, "99", 2, 15},    {1330, "9999", 3, 640},
                        {1332, "-9999", 4, -480}, {1322, "0", 8, 1},      {1324, "5000", 14, 999},
                        {1326, "-999", 19, -640}, {1328, "999", 20, 480}, {1592, "300", 23, 255},
                        {1585, "0", 25, 1}};
  // The starting values set position 9, time mode 2, an ID, the picture and picture position 8. By
  // the enable rules above, that turns on every field typed into below.
  cEventAct act = Message({0, 9, 7, 2, 13, 1, 16, 1, 18, 8});
  RunKind(1, act, 0, 0, {[&](HWND d) {
            for (const Case& c : cases) Type(d, c.id, c.typed);
            Press(d, 1006);
          }});
  for (const Case& c : cases) EXPECT_EQ(act.m_vInt[c.param], c.want) << c.id;
}

// Twenty-nine full lines of double-byte characters come back whole.
TEST_F(DlgEactMessageTest, LongTextIsStoredWhole) {
  // Twenty-nine lines of thirty "あ" are joined by CRLF, with no CRLF after the last line.
  std::string text;
  for (int line = 0; line < 29; ++line) {
    if (line) text += "\r\n";
    for (int i = 0; i < 30; ++i) text += "あ";
  }
  cEventAct act = Message({});
  RunKind(1, act, 0, 0, {[&](HWND d) {
            SetDlgItemTextA(d, kText, text.c_str());
            Press(d, 1006);
          }});
  EXPECT_EQ(act.m_vStr[0], text);
}

TEST_F(DlgEactMessageTest, SymbolPreviewShowsTheChosenCell) {
  cEventAct act = Message({});
  int rows = 0;
  std::vector<int> reds;
  RunKind(1, act, 0, 0, {[&](HWND d) {
            rows = ComboCount(d, kSymbolList);
            for (int symbol : {0, 4, 2}) {
              Choose(d, kSymbolList, symbol);
              // The preview is read through the dialog's static instance pointer while the dialog
              // is still open. Pixel (8, 8) lies inside the preview's first cell.
              reds.push_back(DLG_EACT_MESSAGE::Instance::s_lpInstance->m_Symbol.m_Back.PixelAt(8, 8)[2]);
            }
            Press(d, 1007);
          }});
  EXPECT_EQ(rows, 6);
  // The six rows match the 3 x 2 sheet. Cells 0, 4 and 2 give reds of 0, 160 and 80, that is n *
  // 40.
  EXPECT_EQ(reds, (std::vector<int>{0, 160, 80}));
}

// The rename stays after Cancel and is in the names file at once; a
// failed write is told and the name stays in memory.
TEST_F(DlgEactMessageTest, RenameWritesTheNamesFileAtOnce) {
  for (bool writable : {true, false}) {
    SCOPED_TRACE(writable);
    // The name is reset on every pass, because the writable pass has already renamed variable 5.
    g_GValInfoTable.At(5).m_strName = "変数5";
    // With the data folder removed, the immediate write of the names file fails. The rename must
    // still stay in memory, and one message box must report the failure.
    if (!writable) std::filesystem::remove_all("data");
    cEventAct act = Message({});
    std::string row;
    INT_PTR result = RunKind(1, act, 0, 0,
                             {[](HWND d) {
                                Choose(d, kVarList, 4);
                                Press(d, kRename);
                              },
                              [](HWND) { AnswerName("勇者の数"); },
                              [&](HWND d) {
                                row = ComboRow(d, kVarList, 4);
                                Press(d, 1007);
                              }});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_GValInfoTable.At(5).m_strName, "勇者の数");
    EXPECT_EQ(row, "005 勇者の数");
    auto boxes = headless::MessageBoxCalls();
    if (writable) {
      VECTOR_CLASS<cGValInfo> saved;
      ASSERT_TRUE(LoadGValInfoTable(saved, "data\\GValInfo.dat"));
      EXPECT_EQ(saved.At(5).m_strName, "勇者の数");
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "data\\GValInfo.dat の保存に失敗しました！\nフォルダが見つかりません。");
    }
  }
}

}  // namespace

namespace {

// The symbol and variable lists only look up what to type into the text:
// a row chosen in either, nothing inserted, leaves the dialog without an
// edit (the session's end may close it); a row chosen in a stored list is
// one.
TEST_F(DlgEactMessageTest, LookUpListsChosenHoldNoEdit) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> chosen;  // combo, row
    bool held;
  } cases[] = {
      {"symbol", {{kSymbolList, 4}}, false},
      {"variable", {{kVarList, 6}}, false},
      {"symbol and variable", {{kSymbolList, 2}, {kVarList, 3}}, false},
      {"symbol, variable and position", {{kSymbolList, 2}, {kVarList, 3}, {kPos, 1}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cEventAct act = Message({});
    const cEventAct before = act;
    // Both flags start opposite to the expected answer, so if the step never runs the checks fail
    // instead of passing.
    bool held = !c.held, anyHeld = !c.held;
    RunKind(1, act, 0, 0, {[&](HWND d) {
              for (const auto& [combo, row] : c.chosen) {
                // The row must exist in the combo before it is chosen.
                ASSERT_GT(ComboCount(d, combo), row);
                Choose(d, combo, row);
              }
              held = DLG_EACT_MESSAGE::Instance::s_lpInstance->HoldsEdits();
              anyHeld = DLG_CLASS::ModalHoldsEdits();
              Press(d, 1007);
            }});
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(anyHeld, c.held);
    // Equal compares the whole action after Cancel, not only its ints.
    EXPECT_TRUE(Equal(act, before));
  }
}

}  // namespace
