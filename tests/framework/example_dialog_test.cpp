// A dialog written on DLG_BASE the way every editor dialog is: a template,
// wrappers bound to a record, and OnInitDialog. The tests run it as a user
// would and follow its instance pointer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dlg_test_support.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_ops.h"
#include "framework/dlg_base.h"
#include "framework/window_list.h"

namespace {

// Dialog template ids for the two classes; the control ids below are shared by both templates.
enum { kUnitTemplate = 9201, kNoteTemplate = 9202 };
enum { kName = 1301, kLevel = 1302, kLevelSpin = 1303, kLeader = 1304 };

// The record the dialog edits through pointers. The defaulted == compares all three fields, as the
// tests expect.
struct Unit {
  std::string strName;
  int nLevel = 1;
  int bLeader = 0;
  bool operator==(const Unit&) const = default;
};

// The example dialog: a unit's name, level and leader flag.
class UnitDlg : public DLG_BASE<UnitDlg> {
 public:
  explicit UnitDlg(Unit* unit, WindowList* list = nullptr) : DLG_BASE(kUnitTemplate, nullptr, 1, list) {
    m_Names.resize(1);
    m_Names[0].m_Setup.nId = kName;
    m_Names[0].m_Setup.lpField = &unit->strName;
    // Limits the name to 17 characters.
    m_Names[0].m_Setup.nMaxLength = 17;
    m_Levels.resize(1);
    // The edited case expects a typed 150 to be stored as 99, matching the 99 bound given here.
    // kLevelSpin pairs the spin control with the edit.
    m_Levels[0].m_Setup = {kLevel, &unit->nLevel, 1, 99, kLevelSpin, 1};
    m_Checks.resize(1);
    m_Checks[0].m_Setup = {kLeader, &unit->bLeader};
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    // The wrappers are added after the base init. DataToCtrlAll then fills them from the record,
    // so the dialog opens showing "Ann" and "5".
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(this, m_Names);
    AddCtrls(this, m_Levels);
    AddCtrls(this, m_Checks);
    DataToCtrlAll();
    m_bReady = 1;
  }

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Names;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Levels;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
};

// A second class: a modeless note over one text.
class NoteDlg : public DLG_BASE<NoteDlg> {
 public:
  NoteDlg(std::string* text, WindowList* list) : DLG_BASE(kNoteTemplate, nullptr, 1, list) {
    m_Texts.resize(1);
    m_Texts[0].m_Setup.nId = kName;
    m_Texts[0].m_Setup.lpField = text;
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(this, m_Texts);
    DataToCtrlAll();
    m_bReady = 1;
  }

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Texts;
};

// Each DLG_BASE<T> class has its own instance pointer. The tests check that it is set on
// construction and null once the window is gone.
UnitDlg* CurrentUnit() { return UnitDlg::Instance::s_lpInstance; }
NoteDlg* CurrentNote() { return NoteDlg::Instance::s_lpInstance; }

class ExampleDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { dlgtest::ResetAll(); }
  void TearDown() override { dlgtest::ResetAll(); }
};

// Replaces the whole text of an edit as the user would.
void Fill(HWND dialog, int id, const std::string& text) {
  // Focus, then select all, so the typed text replaces the old text instead of being inserted.
  SetFocus(harness::Control(dialog, id));
  SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
  harness::TypeText(text);
}

const Unit kBefore{"Ann", 5, 0};
const Unit kEdited{"Rin", 99, 1};  // level typed as 150, clamped on OK

TEST_F(ExampleDialogTest, EditsReachTheRecordOnlyThroughOk) {
  struct Case {
    const char* name;
    std::function<void(HWND)> end;
    INT_PTR result;
    const Unit& expected;
  };
  // The escape case checks that Escape leaves the dialog open, then ends it with Cancel.
  bool openAfterEscape = false;
  const Case cases[] = {
      {"ok", [](HWND d) { harness::ClickControl(d, 1006); }, 1, kEdited},
      {"enter", [](HWND) { harness::PressKey(VK_RETURN); }, 1, kEdited},
      {"cancel", [](HWND d) { harness::ClickControl(d, 1007); }, 0, kBefore},
      {"close box", [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }, 0, kBefore},
      {"escape is passed over",
       [&](HWND d) {
         harness::PressKey(VK_ESCAPE);
         openAfterEscape = IsWindow(d) && IsWindowVisible(d);
         harness::ClickControl(d, 1007);
       },
       0, kBefore},
  };
  for (const Case& c : cases) {
    Unit unit = kBefore;
    std::string shown;
    bool routed = false;
    // Each run records what the dialog showed and whether the instance pointer names the active
    // window, then edits every field and ends the dialog.
    harness::OnIdle([&]() {
      HWND dialog = GetActiveWindow();
      routed = CurrentUnit() && CurrentUnit()->GetHwnd() == dialog;
      shown = harness::ControlText(dialog, kName) + "/" + harness::ControlText(dialog, kLevel);
      Fill(dialog, kName, "Rin");
      Fill(dialog, kLevel, "150");
      harness::ClickControl(dialog, kLeader);
      c.end(dialog);
    });
    // RunModal returns 1 for OK or Enter and 0 otherwise. Only the first two cases change the
    // record.
    EXPECT_EQ(UnitDlg::RunModal(0, &unit), c.result) << c.name;
    EXPECT_TRUE(unit == c.expected) << c.name << ": " << unit.strName << " " << unit.nLevel << " "
                                    << unit.bLeader;
    EXPECT_EQ(shown, "Ann/5") << c.name;
    EXPECT_TRUE(routed) << c.name;
    EXPECT_EQ(CurrentUnit(), nullptr) << c.name;
  }
  EXPECT_TRUE(openAfterEscape);
}

TEST_F(ExampleDialogTest, PointerClearedWhenTheWindowGoesFirst) {
  struct Case {
    const char* name;
    std::function<void(UnitDlg&)> run;
  };
  // In the modal runs, the ending is applied only when the pointer matches. Otherwise the window
  // is destroyed so DoModal cannot hang.
  auto modal = [](std::function<void(HWND)> end) {
    return [end](UnitDlg& dlg) {
      bool routed = false;
      harness::OnIdle([&]() {
        routed = CurrentUnit() == &dlg;
        if (routed) {
          end(GetActiveWindow());
        } else {
          DestroyWindow(GetActiveWindow());  // it would never close by itself
        }
      });
      dlg.DoModal(0);
      EXPECT_TRUE(routed);
    };
  };
  auto modeless = [](std::function<void(HWND)> end) {
    return [end](UnitDlg& dlg) {
      dlg.CreateModeless(0, 1);
      // Pumping lets creation finish before the ending, and lets the close or destroy messages run
      // after it.
      harness::Pump();
      end(dlg.GetHwnd());
      harness::Pump();
    };
  };
  const Case cases[] = {
      {"modal ok", modal([](HWND d) { harness::ClickControl(d, 1006); })},
      {"modal destroyed", modal([](HWND d) { DestroyWindow(d); })},
      {"modeless closed", modeless([](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); })},
      {"modeless destroyed", modeless([](HWND d) { DestroyWindow(d); })},
  };
  for (const Case& c : cases) {
    Unit unit = kBefore;
    UnitDlg dlg(&unit);
    EXPECT_EQ(CurrentUnit(), &dlg) << c.name;
    // Run twice: the second run binds the object again.
    for (int run = 0; run < 2; ++run) {
      c.run(dlg);
      EXPECT_EQ(CurrentUnit(), nullptr) << c.name << " run " << run;
      EXPECT_FALSE(IsWindow(dlg.GetHwnd())) << c.name << " run " << run;
    }
  }
  Unit unit;
  { UnitDlg never(&unit); }
  EXPECT_EQ(CurrentUnit(), nullptr);
}

TEST_F(ExampleDialogTest, DeletedWhileOpenClosesAndGivesTheOthersBack) {
  WindowList list;
  std::string text = "memo";
  NoteDlg note(&text, &list);
  note.CreateModeless(0, 1);
  Unit unit = kBefore;
  auto dlg = std::make_unique<UnitDlg>(&unit, &list);
  // The unit dialog hides and disables the note, so deleting it below must give both back.
  dlg->CreateModeless(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS, 1);
  harness::Pump();
  HWND window = dlg->GetHwnd();
  ASSERT_TRUE(IsWindow(window));
  ASSERT_FALSE(IsWindowVisible(note.GetHwnd()));
  ASSERT_EQ(list.Windows().size(), 2u);

  // Destroying the object while its window is open must destroy the window, unregister it, restore
  // the note and leave the record unchanged.
  dlg.reset();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(CurrentUnit(), nullptr);
  EXPECT_TRUE(IsWindowVisible(note.GetHwnd()));
  EXPECT_EQ(GetWindowLongA(note.GetHwnd(), GWL_STYLE) & WS_DISABLED, 0);
  ASSERT_EQ(list.Windows().size(), 1u);
  EXPECT_EQ(list.Windows()[0], &note);
  EXPECT_EQ(CurrentNote(), &note);
  EXPECT_TRUE(unit == kBefore);
}

// A modeless note and a modal unit dialog are open together. The note's OK stores and closes only
// the note, clearing CurrentNote but not CurrentUnit. The unit's OK then stores "Rin" while the
// untouched level stays 5.
TEST_F(ExampleDialogTest, TwoClassesKeepTheirOwnInstances) {
  std::string text = "memo";
  NoteDlg note(&text, nullptr);
  note.CreateModeless(0, 1);
  harness::Pump();
  Unit unit = kBefore;
  NoteDlg* noteDuring = nullptr;
  NoteDlg* noteAfterItsOk = &note;
  UnitDlg* unitAfterNoteOk = nullptr;
  harness::OnIdle([&]() {
    HWND dialog = GetActiveWindow();
    noteDuring = CurrentNote();
    Fill(dialog, kName, "Rin");
    // The note's OK stores the note's text only and closes the note.
    SetDlgItemTextA(note.GetHwnd(), kName, "plan");
    SendMessageA(note.GetHwnd(), WM_COMMAND, 1006, 0);
    noteAfterItsOk = CurrentNote();
    unitAfterNoteOk = CurrentUnit();
    harness::ClickControl(dialog, 1006);
  });
  EXPECT_EQ(UnitDlg::RunModal(0, &unit), 1);
  EXPECT_EQ(noteDuring, &note);
  EXPECT_EQ(noteAfterItsOk, nullptr);
  EXPECT_NE(unitAfterNoteOk, nullptr);
  EXPECT_EQ(text, "plan");
  EXPECT_EQ(unit.strName, "Rin");
  EXPECT_EQ(unit.nLevel, 5);
}

}  // namespace
