#include "platform/core/services.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/process.h"
#include "platform/core/program.h"

namespace {

class Services : public ::testing::Test {
 protected:
  void SetUp() override { headless::ResetServices(); }
  // The program kind is restored here so that a failing expectation in the close test cannot leave
  // PROGRAM_GAME for later tests.
  void TearDown() override {
    headless::ResetServices();
    SetProgramKind(PROGRAM_EDITOR);
  }
};

HWND FakeWindow(uintptr_t n) { return reinterpret_cast<HWND>(n); }

// The first box takes the queued IDNO; with the queue then empty, each box answers its default
// button. That is the first button unless an MB_DEFBUTTONn flag picks the nth, so MB_YESNOCANCEL
// with MB_DEFBUTTON3 gives IDCANCEL. Six calls are recorded: one scripted and five defaults.
TEST_F(Services, MessageBoxesAnswerTheirScriptThenTheirDefaultButton) {
  headless::QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxA(FakeWindow(0x10), "終了しますか？\n", "終了確認", MB_YESNO), IDNO);
  struct Case {
    UINT type;
    int answer;
  } defaults[] = {
      {MB_OK, IDOK},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
  };
  for (const Case& c : defaults) EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.type), c.answer) << c.type;
  auto calls = headless::MessageBoxCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].owner, FakeWindow(0x10));
  EXPECT_EQ(calls[0].text, "終了しますか？\n");
  EXPECT_EQ(calls[0].caption, "終了確認");
  EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(calls[0].answer, IDNO);
}

TEST_F(Services, BeepsAreCounted) {
  MessageBeep(0);
  MessageBeep(MB_ICONHAND);
  EXPECT_EQ(headless::Beeps(), (std::vector<UINT>{0, MB_ICONHAND}));
}

// The filter literal holds the pairs "PNG","*.png" and "All","*.*" as 18 bytes, each ending in
// NUL, and the literal's own terminator closes the list.
OPENFILENAMEA MakeOfn(char* buffer, DWORD size) {
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = size;
  ofn.lpstrFilter = "PNG\0*.png\0All\0*.*\0";
  ofn.lpstrTitle = "画像";
  ofn.lpstrInitialDir = "image";
  ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
  return ofn;
}

// One name comes back as the folder and name joined by a backslash. Several names come back as the
// folder, then each name, each ending in NUL, then one more NUL. The save call has nothing queued,
// so it counts as cancelled but is still recorded as the third call.
TEST_F(Services, FileChooserFillsOneOrSeveralNamesAndIsCancelledWhenUnscripted) {
  char buffer[64] = {};
  OPENFILENAMEA ofn = MakeOfn(buffer, sizeof(buffer));
  headless::QueueFileChooserAnswer({TRUE, "image", {"a.png"}});
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_STREQ(buffer, "image\\a.png");
  headless::QueueFileChooserAnswer({TRUE, "image", {"a.png", "b.png"}});
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(std::string(buffer, 20), std::string("image\0a.png\0b.png\0\0", 20));
  EXPECT_FALSE(GetSaveFileNameA(&ofn));
  auto calls = headless::FileChooserCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_FALSE(calls[0].save);
  EXPECT_TRUE(calls[2].save);
  EXPECT_EQ(calls[0].title, "画像");
  EXPECT_EQ(calls[0].initialDir, "image");
  EXPECT_EQ(calls[0].filter, std::string("PNG\0*.png\0All\0*.*\0", 18));
  EXPECT_EQ(calls[0].flags, static_cast<DWORD>(OFN_ALLOWMULTISELECT | OFN_EXPLORER));
}

// "image\long_name.png" needs 20 bytes with its NUL, more than the 8 given, so the call fails and
// the buffer is left empty.
TEST_F(Services, FileChooserFailsWhenTheAnswerDoesNotFit) {
  char buffer[8] = {};
  OPENFILENAMEA ofn = MakeOfn(buffer, sizeof(buffer));
  headless::QueueFileChooserAnswer({TRUE, "image", {"long_name.png"}});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(buffer[0], '\0');
}

// After reset no cursor is set, so the first SetCursor returns nullptr and each later call returns
// the one it replaces. The display count starts at 0 and may go below zero: +1, then 0, then -1.
TEST_F(Services, CursorShapeAndDisplayCount) {
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  EXPECT_NE(wait, arrow);
  EXPECT_EQ(SetCursor(wait), nullptr);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(headless::CurrentCursor(), arrow);
  EXPECT_EQ(ShowCursor(TRUE), 1);
  EXPECT_EQ(ShowCursor(FALSE), 0);
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(headless::CursorDisplayCount(), -1);
}

// Only a close request is recorded for g_hMainWnd. The editor asks for MAINWND_DESTROY and the
// game for MAINWND_POST_CLOSE.
TEST_F(Services, CloseMainWindowFollowsTheProgram) {
  HWND saved = g_hMainWnd;
  g_hMainWnd = FakeWindow(0x20);
  SetProgramKind(PROGRAM_EDITOR);
  CloseMainWindow(ProgramMainWindowClose());
  SetProgramKind(PROGRAM_GAME);
  CloseMainWindow(ProgramMainWindowClose());
  g_hMainWnd = saved;
  auto requests = headless::CloseRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].window, FakeWindow(0x20));
  EXPECT_EQ(requests[0].how, MAINWND_DESTROY);
  EXPECT_EQ(requests[1].how, MAINWND_POST_CLOSE);
}

// While a service is installed it answers in place of the headless one, and its calls are not
// recorded, so only the call after removal is counted.
TEST_F(Services, AnInstalledServiceReplacesTheHeadlessOne) {
  struct Always : MessageBoxService {
    int Show(HWND, const std::string&, const std::string&, UINT) override { return IDCANCEL; }
  } always;
  SetMessageBoxService(&always);
  EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_OK), IDCANCEL);
  SetMessageBoxService(nullptr);
  EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_OK), IDOK);
  EXPECT_EQ(headless::MessageBoxCalls().size(), 1u);
}

TEST(Process, HeadlessSessionOpensNoFileManager) {
  ASSERT_TRUE(IsHeadlessSession());  // CTest runs every test with CV_DISPLAY=headless
  headless::ClearOpenedFolders();
  EXPECT_TRUE(OpenFolderInFileManager("."));
  auto opened = headless::OpenedFolders();
  ASSERT_EQ(opened.size(), 1u);
  headless::ClearOpenedFolders();
}

// Starting "true" with one argument that contains a space and a semicolon succeeds. An unknown
// program and an empty vector both fail.
TEST(Process, StartsAProgramWithAnArgumentVector) {
  EXPECT_TRUE(StartProgram({"true", "a b;c"}, ""));
  EXPECT_FALSE(StartProgram({"no-such-program-here"}, ""));
  EXPECT_FALSE(StartProgram({}, ""));
}

}  // namespace
