// The event-graphic action's dialog: the new action's graphic, the preview
// cell on the headless display, the graphic picker, OK (held in 0..511)
// and Cancel.
#include "editor/events/dlg_eact_changeeventpic.h"

#include <gtest/gtest.h>

#include "framework/image/dib_image.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_surfaces.h"
#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

constexpr int kGraphic = 1511, kPick = 1510, kPreview = 1070;
constexpr COLORREF kCell1 = RGB(200, 40, 40);
constexpr COLORREF kCell33 = RGB(30, 160, 90);

// Fills graphic n's 32 x 32 cell of the event graphic sheet.
void FillCell(DibImage& sheet, int n, COLORREF colour) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      BYTE* p = sheet.PixelAt((n / 32) * 64 + x, (n % 32) * 32 + y);
      p[0] = GetBValue(colour), p[1] = GetGValue(colour), p[2] = GetRValue(colour);
    }
}

// The colour at client point (x, y) of a control as its dialog's surface
// shows it, after painting what is pending.
COLORREF ShownPixel(HWND control, int x, int y) {
  HWND top = GetAncestor(control, GA_ROOT);
  ui::PaintPendingTree(top);
  auto surface = ui::CurrentWindowSurfaces()->SurfaceOf(top);
  RECT outer{};
  GetWindowRect(top, &outer);
  POINT p{x, y};
  ClientToScreen(control, &p);
  int sx = p.x - outer.left, sy = p.y - outer.top;
  if (!surface || sx < 0 || sy < 0 || sx >= surface->width || sy >= surface->height) return CLR_INVALID;
  uint32_t v = surface->pixels[static_cast<size_t>(sy) * surface->width + sx];
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

class DlgEactChangeEventPicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    ui::InstallWindowSurfaces();
    DibImage& sheet = ImageTable(IMG_EVENT);
    ASSERT_TRUE(sheet.Create(128, 1024, 24, 0));
    sheet.Clear(RGB(255, 255, 255));
    FillCell(sheet, 1, kCell1);
    FillCell(sheet, 33, kCell33);
  }
  void TearDown() override {
    ReleaseImageTable();
    harness::Reset();
    ui::SetPaintBackend(nullptr);
  }
};

TEST_F(DlgEactChangeEventPicTest, NewActionShowsNoGraphic) {
  EXPECT_EQ(Ints(NewActionOnOk(13)), (std::vector<int>{0}));
}

// The preview follows the typed number: graphic n is the cell at
// ((n div 32) x 64, (n mod 32) x 32) of the sheet; 0 leaves it empty.
TEST_F(DlgEactChangeEventPicTest, PreviewShowsTheTypedGraphicsCell) {
  struct Case {
    const char* typed;
    COLORREF centre;
  };
  const Case cases[] = {{"33", kCell33}, {"1", kCell1}, {"0", RGB(0, 0, 0)}, {"2", RGB(255, 255, 255)}};
  std::vector<COLORREF> shown;
  cEventAct act = Act(13, {33});
  EditAndEnd(
      act,
      [&](HWND d) {
        HWND preview = GetDlgItem(d, kPreview);
        shown.push_back(ShownPixel(preview, 16, 16));
        for (const Case& c : cases) {
          Type(d, kGraphic, c.typed);
          shown.push_back(ShownPixel(preview, 16, 16));
        }
        shown.push_back(ShownPixel(preview, 31, 31));
      },
      1007);
  ASSERT_EQ(shown.size(), std::size(cases) + 2);
  EXPECT_EQ(shown[0], kCell33) << "as opened";
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(shown[i + 1], cases[i].centre) << cases[i].typed;
  EXPECT_EQ(shown.back(), RGB(255, 255, 255)) << "the whole cell";
}

TEST_F(DlgEactChangeEventPicTest, PickerChoiceBecomesTheGraphicCancelKeepsTheTypedOne) {
  struct Case {
    const char* name;
    Step inPicker;
    std::string shown;
  };
  const Case cases[] = {
      // Cell 18 of the picker's 32-pixel grid.
      {"chosen", [](HWND picker) { harness::Click(picker, 40, 70); }, "18"},
      {"cancelled", [](HWND picker) { SendMessageA(picker, WM_CLOSE, 0, 0); }, "7"},
  };
  for (const Case& c : cases) {
    cEventAct act = Act(13, {0});
    std::string shown;
    RunKind(act, 0,
            {[&](HWND d) {
               Type(d, kGraphic, "7");
               Press(d, kPick);
               shown = harness::ControlText(d, kGraphic);
               Press(d, 1006);
             },
             c.inPicker});
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(Ints(act), (std::vector<int>{std::stoi(c.shown)})) << c.name;
  }
}

TEST_F(DlgEactChangeEventPicTest, OkStoresClampedGraphicCancelKeepsTheAction) {
  struct Case {
    const char* typed;
    int end;
    INT_PTR result;
    int want;
  };
  const Case cases[] = {{"40", 1006, 1, 40}, {"600", 1006, 1, 511}, {"40", 1007, 0, 5}};
  for (const Case& c : cases) {
    cEventAct act = Act(13, {5});
    INT_PTR result = EditAndEnd(
        act, [&](HWND d) { Type(d, kGraphic, c.typed); }, c.end);
    EXPECT_EQ(result, c.result) << c.typed;
    EXPECT_EQ(Ints(act), (std::vector<int>{c.want})) << c.typed;
  }
}

}  // namespace
