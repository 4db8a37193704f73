// What the world-map event editor holds for the session's end: whatever its
// OK would write differs from the event it was given, by its controls, its
// own buttons or its page list; what is only looked at, or put back as it
// was, holds nothing.
#include <functional>

#include "editor/app/dlg_worldevent_set.h"
#include "tests/editor/app/world_map_fixture.h"

namespace {

// Control ids of the event editor's name edit, stage file edit, stage file button, page list and
// insert and delete buttons.
constexpr int kName = 1044, kStageFile = 1247, kFileButton = 1248, kPages = 1254, kInsert = 1066,
              kDelete = 1067;

// The event with a second page, on stage 7.
class WorldEventEditsTest : public WorldEventSetTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WorldEventSetTest::SetUp());
    // A copy of page 0 that differs only in its stage number, so that viewing or deleting it can
    // be told apart from page 0.
    target_.m_vPage.push_back(target_.m_vPage[0]);
    target_.m_vPage[1].m_nStageNo = 7;
  }
  static void Type(HWND dialog, int id, const std::string& text) {
    SetFocus(GetDlgItem(dialog, id));
    // Selects the whole text so that the typed text replaces it.
    SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
    harness::TypeText(text);
  }
  static void SelectPage(HWND dialog, int row) {
    // The -1 clears the selection of every row before the one wanted is selected.
    SendDlgItemMessageA(dialog, kPages, LB_SETSEL, FALSE, -1);
    SendDlgItemMessageA(dialog, kPages, LB_SETSEL, TRUE, row);
    SendDlgItemMessageA(dialog, kPages, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    // Setting the selection by message sends no notification, so the change notice is sent by
    // hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kPages, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kPages)));
  }
};

TEST_F(WorldEventEditsTest, TheEditorHoldsWhatItsOkWouldWrite) {
  const struct {
    const char* what;
    std::function<void(HWND)> act;  // none: the stage file's button, a file chosen
    bool held;
  } cases[] = {
      {"untouched", [](HWND) {}, false},
      {"second page looked at", [](HWND d) { SelectPage(d, 1); }, false},
      {"renamed", [](HWND d) { Type(d, kName, "町"); }, true},
      {"renamed, then another page looked at",
       [](HWND d) {
         Type(d, kName, "町");
         SelectPage(d, 1);
       },
       true},
      {"renamed and named back",
       [](HWND d) {
         Type(d, kName, "町");
         // Typing the event's own name back leaves the text as it was, so nothing is held.
         Type(d, kName, "村");
       },
       false},
      {"stage file chosen with its button", nullptr, true},
      {"page inserted", [](HWND d) { harness::ClickControl(d, kInsert); }, true},
      {"second page deleted",
       [](HWND d) {
         SelectPage(d, 1);
         harness::ClickControl(d, kDelete);
       },
       true},
      {"page inserted and deleted again",
       [](HWND d) {
         harness::ClickControl(d, kInsert);
         // Deleting the page just inserted brings the page list back to its starting state.
         harness::ClickControl(d, kDelete);
       },
       false},
  };
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A case with no action stands for picking the stage file through its button and the queued
    // chooser answer.
    const bool chooses = c.act == nullptr;
    if (chooses) {
      headless::FileChooserAnswer answer;
      answer.ok = TRUE;
      answer.folder = std::string(current) + "\\data\\stg";
      answer.names = {"Default.stg2"};
      headless::QueueFileChooserAnswer(answer);
    }
    const cWorldEvent before = target_;
    // Both start opposite to the expected result, so a callback that never runs shows up as a
    // failure.
    bool held = !c.held, anyHeld = !c.held;
    std::string file;
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      if (chooses) {
        harness::ClickControl(dialog, kFileButton);
      } else {
        c.act(dialog);
      }
      // Lets the dialog handle the pending edit messages before it is asked what it holds.
      harness::Pump();
      file = harness::ControlText(dialog, kStageFile);
      held = DLG_WORLDEVENT_SET::Instance::s_lpInstance->HoldsEdits();
      // The check on whatever modal dialog is open must agree with the editor's own answer.
      anyHeld = DLG_CLASS::ModalHoldsEdits();
      // Cancel ends every case, so the event handed in must come back unchanged.
      harness::ClickControl(dialog, 1007);
    });
    EXPECT_EQ(DLG_WORLDEVENT_SET::RunModal(0, nullptr, nullptr, &target_), 0);
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(anyHeld, c.held);
    EXPECT_TRUE(Equal(target_, before));
    if (chooses) {
      // A file under the current directory is shown as a path relative to it.
      EXPECT_EQ(file, ".\\data\\stg\\Default.stg2");
    }
  }
}

}  // namespace
