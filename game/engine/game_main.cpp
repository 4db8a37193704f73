#include "game/engine/game_main.h"

#include <algorithm>

#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "datamodel/database_save.h"
#include "datamodel/event.h"
#include "datamodel/land.h"
#include "datamodel/option.h"
#include "datamodel/program_profile.h"
#include "datamodel/random_names.h"
#include "datamodel/serial.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "framework/base/default_data.h"
#include "framework/base/game_folder_name.h"
#include "game/engine/chara_texture.h"
#include "game/engine/display_report.h"
#include "game/engine/game_fonts.h"
#include "game/engine/game_loop.h"
#include "game/engine/dd_device.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/scene_music.h"
#include "game/engine/shell_state.h"
#include "game/engine/sound_effects.h"
#include "game/engine/startup_pictures.h"
#include "game/engine/system_ini.h"
#include "game/engine/test_play_link.h"
#include "game/engine/view_main.h"
#include "game/engine/worker_threads.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/files.h"
#include "platform/core/kernel_object.h"
#include "platform/core/mutex.h"
#include "platform/core/process_handles.h"
#include "platform/core/program.h"
#include "platform/core/shell_execute.h"
#include "platform/display/display.h"
#include "platform/display/host_quit.h"
#include "platform/display/present_window_sink.h"
#include "platform/gdi/wingdi.h"
#include "platform/ui/cross_process.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
const char* const kFolders[] = {"user_data", "data",  "data\\database", "data\\stg",     "data\\random_name", "csv",
                                "image",     "image\\back", "image\\picture", "wave", "bgm"};

// The report log; the program ends silently when it cannot be made.
bool StartReportLog() {
  SetEcLogFile(0, "EC_Game.txt");
  if (!CreateLogFile("Report_Game.txt")) return false;
  LogPrintf("App : ver %s", "230");
  WriteSystemReport();
  if (display::FellBackToHeadless()) LogPrintf("画面を開けませんでした。ウィンドウは表示されません。");
  return true;
}

// The desktop's colour depth.
int DesktopBitsPerPixel(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(hwnd, dc);
  return bits;
}

// How long the running copy may take to end before it is terminated.
constexpr DWORD kRunningCopyGraceMs = 10000;

// A second copy: asks whether to end the running one. false ends this start.
bool HandleRunningCopy(HANDLE mutex) {
  int answer = MessageBoxA(nullptr, "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nWould you like to restart the game?",
                           "二重起動", MB_YESNO);
  if (answer != IDYES) return false;
  HWND running = FindWindowA("Corvane2", nullptr);
  if (!running) return true;
  DWORD processId = 0;
  GetWindowThreadProcessId(running, &processId);
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
  if (!process) {
    MessageBoxA(nullptr, "プログラムの終了に失敗しました。", "二重起動", MB_OK);
    return false;
  }
  // It ends as at the end of the session (no question to its player, a save
  // in progress finished); only a copy that does not is terminated.
  EndRunningCopy(running, process, kRunningCopyGraceMs);
  CloseHandle(process);
  (void)mutex;
  return true;
}

bool RegisterMainClass() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
  wc.lpfnWndProc = MainWndProc;
  wc.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(101));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "Corvane2";
  return RegisterClassExA(&wc) != 0;
}

HWND CreateMainWindow() {
  RECT r{0, 0, 640, 480};
  AdjustWindowRect(&r, kWindowStyle, FALSE);
  HWND hwnd = CreateWindowExA(0, "Corvane2", "", kWindowStyle, 100, 100, r.right - r.left, r.bottom - r.top, nullptr,
                              nullptr, nullptr, nullptr);
  if (!hwnd) return nullptr;
  RECT w{}, desk{};
  GetWindowRect(hwnd, &w);
  GetWindowRect(GetDesktopWindow(), &desk);
  SetWindowPos(hwnd, nullptr, (w.left + desk.right - w.right) / 2, (w.top + desk.bottom - w.bottom) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  return hwnd;
}

bool LoadOrReport(cSerial& record, const char* path) {
  if (record.LoadFile(path)) return true;
  ErrorBoxPrintf("%s のロードに失敗！", path);
  return false;
}

template <class T>
bool LoadTableOrReport(VECTOR_CLASS<T>& table, const char* path) {
  if (LoadTableFile(table, path)) return true;
  ErrorBoxPrintf("%s のロードに失敗！", path);
  return false;
}

bool ReadDisplaySettings(HWND hwnd) {
  SetSystemIniDefaults(&g_IniSettings, g_System.m_vIni);
  if (!ReadSystemIni("System.ini", &g_IniSettings, g_System.m_vIni)) {
    LogPrintfBox("System.ini の読み込みに失敗しました！\nSystem.ini のバージョンが古い可能性があります。");
    SetSystemIniDefaults(&g_IniSettings, g_System.m_vIni);
  }
  g_bWindowed = g_IniSettings.WindowMode != 0;
  ApplyFrameRateRules(&g_IniSettings);
  g_SceneManager.SetFrameRate(g_IniSettings.FrameRate);
  SetRepeatForFrameRate(&g_Input[0], g_IniSettings.FrameRate);
  if (const char* refused = CheckDisplayMode(&g_IniSettings, DesktopBitsPerPixel(hwnd))) {
    ErrorBoxText(refused);
    return false;
  }
  g_nColorBits = g_IniSettings.Color;
  if (g_IniSettings.WindowMode == 2) SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) | WS_THICKFRAME);
  // A window of fixed size cannot be maximised: its box is shown disabled.
  if (g_IniSettings.WindowMode == 1)
    SetWindowLongPtrA(hwnd, GWL_STYLE,
                      GetWindowLongPtrA(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX));
  return true;
}

// The saved placement (windows only); may turn the show command into
// SW_MAXIMIZE.
void RestoreWindowPlacement(HWND hwnd, int* show) {
  if (g_IniSettings.WindowMode == 0 || !g_WindowInfo.LoadFile(kWindowInfoPath)) return;
  g_WindowInfo.ClampPosition(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
  SetWindowPos(hwnd, nullptr, g_WindowInfo.m_nX, g_WindowInfo.m_nY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  if (g_IniSettings.WindowMode == 2)
    SetWindowPos(hwnd, nullptr, 0, 0, g_WindowInfo.m_nWidth, g_WindowInfo.m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
  if (g_WindowInfo.m_bMaximized && CanMaximise(hwnd)) *show = SW_MAXIMIZE;
}

// Each entry's id becomes its index.
template <class T>
void NumberByIndex(VECTOR_CLASS<T>& table) {
  for (size_t i = 0; i < table.size(); ++i) table[i].m_nId = static_cast<int>(i);
}

void NumberSkills() {
  NumberByIndex(g_SkillListTable);
  for (cSkillList& list : g_SkillListTable) {
    for (size_t j = 0; j < list.m_vSkill.size(); ++j) list.m_vSkill[j].m_nIndex = static_cast<int>(j);
  }
}

void PrepareEnemyTable() {
  // Entry 0 is never a character: not in use.
  if (!g_EnemyTable.empty()) g_EnemyTable[0].m_nClass = 0;
  NumberByIndex(g_EnemyTable);
  for (cEnemy& enemy : g_EnemyTable) enemy.ApplyClassStats(0);
}

bool LoadGameTables() {
  if (!LoadTableOrReport(g_LandTable, "data\\database\\Land.dat")) return false;
  NumberByIndex(g_LandTable);
  if (!LoadTableOrReport(g_SkillListTable, "data\\database\\Skill.dat")) return false;
  NumberSkills();
  if (!LoadTableOrReport(g_ClassTable, "data\\database\\Class.dat")) return false;
  NumberByIndex(g_ClassTable);
  // The ally table's own records are not party characters: an earlier start
  // in this process (a test play before) must not have them rebuilt from
  // the table being read.
  PlayState().bAllyTableReady = 0;
  if (!LoadTableOrReport(g_FriendTable, "data\\database\\Friend.dat")) return false;
  PrepareAllyTableForGame();
  if (!LoadTableOrReport(g_EnemyTable, "data\\database\\Enemy.dat")) return false;
  PrepareEnemyTable();
  if (!LoadOrReport(g_WorldMap, "data\\database\\WorldMap.dat")) return false;
  return LoadOrReport(g_StartEvent, "data\\database\\StartEvent.dat");
}

bool InitGame(HWND hwnd, int showCommand) {
  timeBeginPeriod(1);
  crt_srand(timeGetTime());
  DATA_VERSION = 230;
  g_bNormalizeOnLoad = 1;
  g_bNewerFile = 0;
  if (!CreateDefaultData(hwnd)) {
    ReportDefaultDataFailure(GetLastError());
    return false;
  }
  // Tables of two saves are never read together.
  if (!FinishDatabaseSave()) {
    const std::string why = UnfinishedDatabaseSaveText(GetLastError());
    ErrorBoxPrintf("data\\database のロードに失敗！\n%s", why.c_str());
    return false;
  }
  for (const char* folder : kFolders) CreateDirectoryA(folder, nullptr);
  if (g_bTestPlay) LoadTestPlaySettings();
  LoadRandomNames(g_RandomNames);
  if (!g_Database.LoadFiles()) return false;
  if (!LoadSystemSettings()) {
    ErrorBoxPrintf("%s のロードに失敗！", kSystemFilePath);
    return false;
  }
  if (!ReadDisplaySettings(hwnd)) return false;
  g_hMainWnd = hwnd;
  int vsync = g_IniSettings.VSync != 0;
  if (!StartDrawing(hwnd, g_nColorBits, vsync, g_bWindowed)) return false;
  RestoreWindowPlacement(hwnd, &showCommand);
  ShowWindow(hwnd, showCommand);
  // Shown active while the application already was: no WM_ACTIVATEAPP comes.
  if (GetActiveWindow() == hwnd) bActive = 1;
  WriteDisplayReport();
  DDSetTransmit(g_System.m_cTransR, g_System.m_cTransG, g_System.m_cTransB);
  if (!LoadStartupPictures()) return false;
  if (!CreateGameFonts()) return false;
  g_Option.LoadFile(kOptionPath);
  // The file is not trusted: the step indexes the volume table.
  g_Option.m_nSoundVolume = std::clamp(g_Option.m_nSoundVolume, 0, 10);
  // Started whatever the music switch says; the switch gates playing.
  StartGameMusic();
  InitGameSounds(hwnd);
  SetJoyButtonBits(&g_Input[0]);
  if (!LoadKeyConfig(kKeyConfigPath, &g_KeyConfig)) SetDefaultKeyConfig(&g_KeyConfig);
  LoadTableFile(g_GValInfoTable, "data\\GValInfo.dat");
  if (!LoadGameTables()) return false;
  BuildCharaTextures();
  SetWindowTextA(hwnd, g_System.m_strGameName.c_str());
  return true;
}

void UnInitGame() {
  timeEndPeriod(1);
  SoundSlots::ReleaseAll();
  GameMusic().Shutdown();
  DeleteAllScenes();
  ReleaseCharaTextures();
  ReleaseGameFonts();
  DDRelease();
}

// Pumps the main thread's messages until WM_QUIT; returns its exit code.
int RunMessageLoop() {
  for (;;) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      Sleep(1);
      continue;
    }
    if (!bActive) WaitMessage();
    Sleep(1);
  }
}

void StartGameLoop() {
  g_bStarted = true;
  g_GameLoopThread.Start(GameLoop, nullptr);
  while (!PostThreadMessageA(g_GameLoopThread.ThreadId(), WM_APP, 0, 0)) {
  }
}

// Ends a failed start: the editor hears of it, everything is released.
int FailStart(HANDLE mutex) {
  if (g_bTestPlay) NotifyEditorEnd(0);
  UnInitGame();
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return 0;
}

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
  SetProgramKind(PROGRAM_GAME);
  SetMainWindowCloseForced(0);
  if (!CheckGameFolderName() || !StartReportLog()) return 0;
  g_bTestPlay = showCommand == SW_SHOW ? 1 : 0;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, "Tessaly2_Game");
  if (GetLastError() == ERROR_ALREADY_EXISTS && !HandleRunningCopy(mutex)) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return 0;
  }
  if (!RegisterMainClass()) {
    ReleaseMutex(mutex);
    return 0;
  }
  HWND hwnd = CreateMainWindow();
  if (!hwnd) {
    ErrorBoxText("ウインドウが生成出来ません！");
    if (g_bTestPlay) NotifyEditorEnd(0);
    ReleaseMutex(mutex);
    return 0;
  }
  g_MainView.m_hWnd = hwnd;
  if (g_bTestPlay) NotifyEditorStart(hwnd);
  if (!InitGame(hwnd, showCommand)) {
    int code = FailStart(mutex);
    // The editor has heard of the failure once; the window goes silently.
    g_bTestPlay = 0;
    DestroyWindow(hwnd);
    return code;
  }
  StartGameLoop();
  int code = RunMessageLoop();
  if (g_bTestPlay) NotifyEditorEnd(1);
  UnInitGame();
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return code;
}

}  // namespace

// The entry-point stand-in: the show command the starter asked for (see
// ShellExecuteA), and windows findable by the other program of a test play.
int GameMain(int argc, char** argv) {
  int showCommand = StartupShowCommand();
  display::StartDisplay(argc, argv);
  display::HandleQuitSignals();
  // Frames go into the game window, so the display shows them.
  display::PresentWindowSink::Install();
  PublishWindowsToOtherPrograms();
  int result = WinMain(nullptr, nullptr, nullptr, showCommand);
  // The process ends here; a caller that runs the game again (tests) may
  // register the class anew.
  UnregisterClassA("Corvane2", nullptr);
  display::PresentWindowSink::Uninstall();
  display::StopDisplay();
  return result;
}

HWND StartGameInProcess(int showCommand) {
  SetProgramKind(PROGRAM_GAME);
  SetMainWindowCloseForced(0);
  display::StartDisplay(0, nullptr);
  display::PresentWindowSink::Install();
  if (!CheckGameFolderName() || !StartReportLog() || !RegisterMainClass()) return nullptr;
  HWND hwnd = CreateMainWindow();
  if (!hwnd) return nullptr;
  g_MainView.m_hWnd = hwnd;
  if (InitGame(hwnd, showCommand)) return hwnd;
  EndGameInProcess();
  return nullptr;
}

void EndGameInProcess() {
  UnInitGame();
  if (g_hMainWnd) DestroyWindow(g_hMainWnd);
  g_hMainWnd = nullptr;
  UnregisterClassA("Corvane2", nullptr);
  display::PresentWindowSink::Uninstall();
  display::StopDisplay();
}
