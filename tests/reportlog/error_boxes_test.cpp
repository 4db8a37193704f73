/*
 * Checks the error-box helpers against the headless recorder: each box's owner, text and caption,
 * the answers that were queued, and the close request and beep that the fatal exits send. With a
 * drawing engine hook that reports full screen, the box is wrapped in dialog box mode switches and
 * owned by the engine's window.
 */
#include "reportlog/dd_message_box.h"
#include "log_fixture.h"
#include "platform/core/program.h"

namespace {

using ErrorBoxes = LogFolder;

// These handles are only compared, never used as real windows.
HWND FakeWindow(uintptr_t n) { return reinterpret_cast<HWND>(n); }

// With no owner given, boxes go to the headless active window 0x30, while ShowMessage's explicit
// 0x40 wins. The queued IDNO answers the first box only, and the rest answer IDOK.
TEST_F(ErrorBoxes, PlainBoxesAreOwnedByTheActiveWindow) {
  headless::SetHeadlessActiveWindow(FakeWindow(0x30));
  headless::QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(ErrorBox("質問", "確認", MB_YESNO), IDNO);
  EXPECT_EQ(ErrorBoxText("失敗"), IDOK);
  EXPECT_EQ(ErrorBoxPrintf("%d 件", 3), IDOK);
  EXPECT_EQ(ShowMessage(FakeWindow(0x40), "t", "c", MB_OK), IDOK);
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].owner, FakeWindow(0x30));
  EXPECT_EQ(boxes[1].caption, "エラー");
  EXPECT_EQ(boxes[2].text, "3 件");
  EXPECT_EQ(boxes[2].caption, "エラー");
  EXPECT_EQ(boxes[3].owner, FakeWindow(0x40));
}

TEST_F(ErrorBoxes, OutOfMemoryShowsItsBoxThenPostsClose) {
  OutOfMemoryExit();
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "メモリが不足しています！");
  auto closes = headless::CloseRequests();
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].how, MAINWND_POST_CLOSE);
}

TEST_F(ErrorBoxes, ResourceShortageIsShownThenBeepsAndPostsClose) {
  SetEcLogFile(0, "EC_Editor.txt");
  ResourceShortageExit();
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "システムリソース不足です！");
  EXPECT_EQ(boxes[0].caption, "エラー");
  EXPECT_EQ(headless::Beeps(), std::vector<UINT>{MB_OK});
  auto closes = headless::CloseRequests();
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].how, MAINWND_POST_CLOSE);
}

// A drawing engine stand-in that records the mode switches.
class FakeEngine : public DrawingEngineHooks {
 public:
  bool IsFullScreen() override { return fullScreen; }
  // Each switch is recorded. With failOn set, switching on returns 0, which the no-box test
  // expects to suppress the box.
  int SetDialogBoxMode(int on) override {
    modes.push_back(on);
    return failOn && on ? 0 : 1;
  }
  void EndSceneIfOpen() override { ++endScenes; }
  HWND DisplayWindow() override { return FakeWindow(0x50); }
  bool fullScreen = true;
  bool failOn = false;
  std::vector<int> modes;
  int endScenes = 0;
};

// Mode 1 comes before the box and 0 after it, and the box is owned by the engine's window 0x50.
TEST_F(ErrorBoxes, FullScreenBoxesGoOverTheDrawingDevice) {
  FakeEngine engine;
  SetDrawingEngineHooks(&engine);
  headless::QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(ErrorBox("text", "cap", MB_YESNO), 1);  // DDMesBox gives 1 whatever was pressed
  EXPECT_EQ(engine.modes, (std::vector<int>{1, 0}));
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, FakeWindow(0x50));
  // DDEndSceneIfOpen reaches the hook exactly once.
  DDEndSceneIfOpen();
  EXPECT_EQ(engine.endScenes, 1);
}

TEST_F(ErrorBoxes, NoBoxWhenTheDeviceCannotGiveWay) {
  FakeEngine engine;
  engine.failOn = true;
  SetDrawingEngineHooks(&engine);
  EXPECT_EQ(ErrorBoxText("hidden"), 0);
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

// In window mode, SetDialogBoxMode returns 1 without touching the engine, and the YES/NO box, with
// nothing queued, answers IDYES.
TEST_F(ErrorBoxes, WindowModeUsesPlainBoxes) {
  FakeEngine engine;
  engine.fullScreen = false;
  SetDrawingEngineHooks(&engine);
  EXPECT_EQ(SetDialogBoxMode(1), 1);
  EXPECT_EQ(ErrorBox("t", "c", MB_YESNO), IDYES);
  EXPECT_TRUE(engine.modes.empty());
}

}  // namespace
