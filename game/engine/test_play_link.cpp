/*
 * Sends start and end notices to the editor's window by WM_COPYDATA and runs the installed
 * test-key action for F1 to F8, with both worker threads held around it.
 */
#include "game/engine/test_play_link.h"

#include <cstdint>

#include "datamodel/tables.h"
#include "game/engine/scene_manager.h"
#include "game/engine/worker_threads.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

namespace {

TestKeyAction g_testKeyAction = nullptr;

void SendToEditor(HWND window, ULONG_PTR data, int32_t value) {
  // The editor is found by window class and title; when it is not open, nothing is sent.
  HWND editor = FindWindowA("Corvane2_Editor", "Corvane2");
  if (!editor) return;
  COPYDATASTRUCT copy{};
  copy.dwData = data;
  copy.cbData = sizeof value;
  copy.lpData = &value;
  SendMessageA(editor, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&copy));
}

}  // namespace

void NotifyEditorStart(HWND window) { SendToEditor(window, 1, 1); }

void NotifyEditorEnd(int result) { SendToEditor(g_hMainWnd, 0, result); }

void LoadTestPlaySettings() {
  cTestPlay& settings = TestPlaySettings();
  if (!settings.LoadFile("e_data\\Testplay.dat")) settings.SetDefault();
}

void SetTestKeyAction(TestKeyAction action) { g_testKeyAction = action; }

bool HandleTestKey(WPARAM key) {
  if (key < VK_F1 || key > VK_F9) return false;
  // On the title scene, F1 to F9 are all reported as handled and do nothing. Elsewhere F9 is left
  // unhandled, and F1..F8 reach the action as 1..8.
  if (g_SceneManager.m_nCurrent == SCENE_TITLE) return true;
  if (key == VK_F9) return false;
  SuspendWorkerThreads();
  if (g_testKeyAction) g_testKeyAction(static_cast<int>(key - VK_F1) + 1);
  ResumeWorkerThreads();
  return true;
}
