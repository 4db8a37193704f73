/*
 * Exercises the text dialog opened from the help page of the database sheet. The tests check how
 * the body wraps at 39 characters and stops at 29 lines, that only the 1006 ending stores the
 * text, and how the symbol picker and preview read a symbol sheet. OpenWithSheet prepares one help
 * entry holding one text and selects it. InDialog queues the steps and the ending message for the
 * next idle time, then clicks the page's edit button, which runs the dialog modally. Stored reads
 * the page's working copy, since these tests never apply the sheet.
 */
#include "editor/database/dlg_text.h"

#include <functional>

#include "database_fixture.h"
#include "editor/database/dlg_db_help.h"

namespace {

class DlgTextTest : public DatabaseSheetTest {
 public:
  // The help page with one entry of one text; a symbol sheet of
  // width x height, blue but for cell 17 (red).
  void OpenWithSheet(int width, int height) {
    // A width of 0 leaves symbols_ uncreated, for tests that do not look at symbols.
    if (width > 0) {
      symbols_.Create(width, height, 24, 0);
      symbols_.Clear(RGB(0, 0, 255));
      // Paints the cell from (16, 16) to (31, 31), clipped to the sheet, so a small sheet is only
      // partly painted.
      for (int y = 16; y < 32 && y < height; ++y)
        for (int x = 16; x < 32 && x < width; ++x) {
          BYTE* pixel = symbols_.PixelAt(x, y);
          pixel[0] = 0, pixel[1] = 0, pixel[2] = 255;
        }
    }
    g_Database.m_vHelp.resize(1);
    g_Database.m_vHelp[0].m_vText[0].m_strText = "元";
    Open();
    // Tab 13 is the help page, the one Stored reads through Sheet()->Page(13).
    ShowTab(13);
    Select(IDC_HELP_TEXTS, 0);
  }
  const std::string& Stored() {
    return static_cast<DLG_DB_HELP*>(Sheet()->Page(13))->m_vWork[0].m_vText[0].m_strText;
  }
  // Opens the dialog on the text, runs steps in it, then sends end.
  void InDialog(std::function<void(DLG_TEXT&)> steps, UINT end, WPARAM endParam = 0) {
    harness::OnIdle([steps, end, endParam] {
      DLG_TEXT& dialog = *static_cast<DLG_TEXT*>(DLG_TEXT::Instance::s_lpInstance.Dialog());
      steps(dialog);
      // endParam goes in wParam and lParam is 0, so WM_COMMAND carries the button id and WM_CLOSE
      // gets the default 0.
      SendMessageA(dialog.GetHwnd(), end, endParam, 0);
    });
    Command(IDC_HELP_EDIT, BN_CLICKED);
  }
  static void Type(DLG_TEXT& dialog, const std::string& text) {
    // Focus and select-all come first, so the typed text replaces the body instead of adding to
    // it.
    SetFocus(GetDlgItem(dialog.GetHwnd(), IDC_TEXT_BODY));
    SendDlgItemMessageA(dialog.GetHwnd(), IDC_TEXT_BODY, EM_SETSEL, 0, -1);
    harness::TypeText(text);
  }
};

std::string Line(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST_F(DlgTextTest, LinesOfThirtyNineCharactersCarryOverUntilTheTwentyNinth) {
  OpenWithSheet(0, 0);
  struct Case {
    const char* name;
    std::string typed;
    std::string stored;
  };
  // full is the expected body: the same 29 lines joined by CR LF.
  std::string typed, full;  // 29 lines of 39; the return key types "\r"
  for (int i = 0; i < 29; ++i) {
    typed += (i ? "\r" : "") + Line('a', 39);
    full += (i ? "\r\n" : "") + Line('a', 39);
  }
  // The escape is five bytes but counts as one character, so 38 letters after it make 39, and the
  // b that follows is the 40th and wraps.
  const std::string escape = "#P12.";
  const Case cases[] = {
      {"the 40th character starts the next line", Line('a', 40), Line('a', 39) + "\r\na"},
      {"a double-byte character counts one", "あ" + Line('a', 38) + "い", "あ" + Line('a', 38) + "\r\nい"},
      {"an escape counts one", "x\r" + escape + Line('a', 38) + "b",
       "x\r\n" + escape + Line('a', 38) + "\r\nb"},
  };
  // Each case ends with 1006, so the wrapped text is stored. Example: 40 letters wrap after the
  // 39th, storing 39 letters, CR LF, then a.
  for (const Case& c : cases) {
    InDialog([&](DLG_TEXT& dialog) { Type(dialog, c.typed); }, WM_COMMAND, 1006);
    EXPECT_EQ(Stored(), c.stored) << c.name;
  }
  // 29 full lines are kept; past the 29th line nothing more fits, and a
  // 30th line cannot be started.
  std::string shown;
  InDialog(
      [&](DLG_TEXT& dialog) {
        Type(dialog, typed);
        // A b on the full 29th line and a return followed by b are both refused, so the body stays
        // equal to full.
        harness::TypeText("b");
        harness::TypeText("\rb");
        shown = harness::ControlText(dialog.GetHwnd(), IDC_TEXT_BODY);
      },
      WM_COMMAND, 1006);
  EXPECT_EQ(shown, full);
  EXPECT_EQ(Stored(), full);
}

TEST_F(DlgTextTest, CancelAndTheCloseBoxLeaveTheText) {
  OpenWithSheet(0, 0);
  // Both 1007 and WM_CLOSE leave the stored text as it was.
  InDialog([](DLG_TEXT& dialog) { Type(dialog, "変更"); }, WM_COMMAND, 1007);
  EXPECT_EQ(Stored(), "元");
  InDialog([](DLG_TEXT& dialog) { Type(dialog, "変更"); }, WM_CLOSE);
  EXPECT_EQ(Stored(), "元");
}

TEST_F(DlgTextTest, PickerListsTheSymbolCellsAndPreviewsOneDoubled) {
  // 256 x 64 holds 16 x 4 = 64 whole 16-pixel cells.
  OpenWithSheet(256, 64);
  int rows = 0;
  COLORREF inside = 0, outside = 0;
  InDialog(
      [&](DLG_TEXT& dialog) {
        HWND combo = GetDlgItem(dialog.GetHwnd(), IDC_TEXT_SYMBOL);
        rows = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        // Cell 17 is column 1 of row 1, the red square; the selection change is notified by hand.
        SendMessageA(combo, CB_SETCURSEL, 17, 0);
        SendMessageA(dialog.GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_TEXT_SYMBOL, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        const DibImage& back = dialog.m_Preview.m_Back;
        // The preview doubles the 16-pixel cell to 32 x 32, so (31, 31) is still red and (32, 32)
        // lies outside the picture.
        inside = GetPixel(back.Dc(), 31, 31);
        outside = GetPixel(back.Dc(), 32, 32);
      },
      WM_COMMAND, 1006);
  EXPECT_EQ(rows, 64);
  EXPECT_EQ(inside, RGB(255, 0, 0));
  EXPECT_EQ(outside, CLR_INVALID);  // the picture is 32 by 32
  EXPECT_EQ(Stored(), "元");
}

TEST_F(DlgTextTest, ASheetWithoutWholeCellsGivesAnEmptyPickerAndABlackPreview) {
  // At 12 pixels wide, not one 16-pixel cell fits across, so there are no whole cells even though
  // the sheet is 40 rows tall.
  OpenWithSheet(12, 40);
  int rows = -1;
  COLORREF corner = 0;
  InDialog(
      [&](DLG_TEXT& dialog) {
        rows = static_cast<int>(SendDlgItemMessageA(dialog.GetHwnd(), IDC_TEXT_SYMBOL, CB_GETCOUNT, 0, 0));
        // Called directly, because an empty picker gives no selection change that would draw the
        // preview.
        dialog.DrawSymbolPreview();
        corner = GetPixel(dialog.m_Preview.m_Back.Dc(), 0, 0);
      },
      WM_COMMAND, 1007);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(corner, RGB(0, 0, 0));
}

}  // namespace
