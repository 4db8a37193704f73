// The stage editor's stage files: the save questions, open, save, the
// default stage, and the start of a test play.
#include "datamodel/database_save.h"
#include "datamodel/edit_config.h"
#include "datamodel/label_tables.h"
#include "datamodel/palette_files.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "editor/app/project_load.h"
#include "editor/app/test_play.h"
#include "editor/app/view_main.h"
#include "framework/base/paths.h"
#include "framework/failed_saves.h"
#include "framework/file_dialogs.h"
#include "platform/core/clock.h"
#include "reportlog/report_log.h"

namespace {

constexpr const char* kOtherDrive =
    "Corvane2本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "全てのファイルは同一ドライブに保存することを推奨します。";
// Each label and pattern ends in a null, and the literal's own final null ends the list.
constexpr const char* kStageFilter = "StageFile ( *.stg2 )\0*.stg2\0";

// These ids tell SaveQuestion which question is asking. ConfirmSaveAtEnd compares the open
// question against them.
constexpr int kStageQuestion = 1;
constexpr int kPaletteQuestion = 2;
constexpr const char* kStageText = "ステージが変更された可能性があります。\n保存しますか？";
constexpr const char* kPaletteText = "イベントパレットが変更された可能性があります。\n保存しますか？";

// Runs the open chooser for a stage file; 1 when one was chosen.
int ChooseStageFile(HWND owner, const char* title, std::string& path) {
  char buffer[MAX_PATH] = {};
  if (!ChooseOpenFile(owner, buffer, MAX_PATH, "data\\stg", title, kStageFilter, "stg2", 0, nullptr)) return 0;
  path = buffer;
  return 1;
}

}  // namespace

int DLG_MAIN::ConfirmSave() {
  if (!AskSaveStage()) return 0;
  return AskSavePalette();
}

int DLG_MAIN::ConfirmSaveAtEnd() {
  // Open gives the id of the question whose box is running, or 0 for none. ActOnStageAnswer and
  // ActOnPaletteAnswer return 0 for kAnswerTaken, which is how the command that asked stops.
  const int open = m_Question.Open();
  if (!open) return ConfirmSave();
  const int answer = m_Question.TakeAnswer();
  // If the stage's question was interrupted, the palette's question is still asked once the stage
  // answer lets the end go on.
  if (open == kPaletteQuestion) return ActOnPaletteAnswer(answer);
  if (!ActOnStageAnswer(answer)) return 0;
  return AskSavePalette();
}

// The stage's save question when it changed; 0 when the user cancels or a
// wanted save did not happen (the changes stay).
int DLG_MAIN::AskSaveStage() {
  StageEditState& state = g_StageEditState;
  // No question is asked when no stage is open or nothing changed.
  if (!state.m_bStageOpen || !state.m_bStageChanged) return 1;
  return ActOnStageAnswer(m_Question.Ask(m_hWnd, kStageQuestion, kStageText));
}

int DLG_MAIN::ActOnStageAnswer(int answer) {
  if (answer == SaveQuestion::kAnswerTaken || answer == IDCANCEL) return 0;
  // Any answer other than Yes or Cancel, such as No, goes on without saving and leaves the changed
  // flag set.
  if (answer != IDYES) return 1;
  StageEditState& state = g_StageEditState;
  // This overwrites the known file, or opens the chooser when the stage has no path yet.
  int saved = SaveStage(1);
  if (saved) state.m_bStageChanged = 0;
  UpdateTitle();
  return saved;
}

int DLG_MAIN::SaveEventPaletteOrTell() {
  if (!SaveEventPalette(g_EventPalette)) return TellSaveFailure(kEventPalettePath);
  g_StageEditState.m_bPaletteChanged = 0;
  return 1;
}

int DLG_MAIN::AskSavePalette() {
  if (!g_StageEditState.m_bPaletteChanged) return 1;
  return ActOnPaletteAnswer(m_Question.Ask(m_hWnd, kPaletteQuestion, kPaletteText));
}

int DLG_MAIN::ActOnPaletteAnswer(int answer) {
  if (answer == SaveQuestion::kAnswerTaken || answer == IDCANCEL) return 0;
  if (answer != IDYES) return 1;
  // A palette that could not be written holds what asked, as a stage does.
  return SaveEventPaletteOrTell();
}

int DLG_MAIN::OpenStage() {
  std::string path;
  if (!ChooseStageFile(m_hWnd, "読み込むファイルの選択", path)) return 0;
  // A path that cannot be made relative only gives a warning box, and the load goes on either way.
  if (!MakeRelativePathStd(path)) ErrorBoxText(kOtherDrive);
  return ::OpenStage(path);
}

int DLG_MAIN::SaveStage(int overwrite) {
  StageEditState& state = g_StageEditState;
  // Overwrite needs a known path. Without one it falls through to the chooser, so the first Save
  // of a new stage asks for a file.
  if (overwrite && !state.m_strStagePath.empty()) {
    if (g_Stage.SaveFile(state.m_strStagePath.c_str())) return 1;
    return TellSaveFailure(state.m_strStagePath.c_str());
  }
  char buffer[MAX_PATH] = {};
  if (!ChooseSaveFile(m_hWnd, buffer, "data\\stg\\", "保存先のファイルの選択", kStageFilter, "stg2", 0)) return 0;
  if (!g_Stage.SaveFile(buffer)) {
    // Named as the title would name it.
    const DWORD error = GetLastError();
    std::string named = buffer;
    MakeRelativePathStd(named);
    SetLastError(error);
    return TellSaveFailure(named.c_str());
  }
  // The path is stored only after a successful write, and then made relative.
  state.m_strStagePath = buffer;
  if (!MakeRelativePathStd(state.m_strStagePath)) ErrorBoxText(kOtherDrive);
  return 1;
}

int DLG_MAIN::ChooseDefaultStage() {
  std::string path;
  if (!ChooseStageFile(m_hWnd, "デフォルトステージの選択", path)) return 0;
  // Unlike in Open and Save, a path that cannot be made relative is dropped here without a
  // message.
  if (!MakeRelativePathStd(path)) return 0;
  g_EditConfig.m_strDefaultStage = path;
  // Kept for this session either way; a choice not stored is told, and
  // held until the settings are written.
  auto save = [] { return g_EditConfig.SaveFile(g_aDataPath[4]); };
  // save() writes once now. NoteSave is given that result together with the lambda to write again.
  if (!NoteSave(save(), g_aDataPath[4], save)) return TellSaveFailure(g_aDataPath[4]);
  return 1;
}

int DLG_MAIN::LoadDefaultStage() {
  const std::string& path = g_EditConfig.m_strDefaultStage;
  // If the default fails to load, a message is shown, but the stage still counts as open and has
  // no path, so Save will ask for a file.
  if (!g_Stage.LoadFile(path.c_str())) {
    g_Stage.Reset();
    g_Stage.Normalise();
    ErrorBoxPrintf("デフォルトステージ %s の読み込みに失敗しました！", path.c_str());
  }
  g_StageEditState.m_bStageOpen = 1;
  g_StageEditState.m_strStagePath.clear();
  return 1;
}

void DLG_MAIN::StartTestPlay() {
  static DWORD s_dwLastStart = 0;
  char path[MAX_PATH] = {};
  if (!GetGameExePath(path)) {
    ErrorBoxPrintf("ゲームプログラムが見つかりません！");
    return;
  }
  if (g_bTestPlay) {
    // The DWORD subtraction stays correct when timeGetTime wraps around. A request within 3000 ms
    // of a start is dropped silently, and later ones get the box.
    if (timeGetTime() - s_dwLastStart < 3000) return;
    ErrorBoxPrintf(
        "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラムとゲームプログラムの"
        "バージョンが合っていない可能性があります。");
    return;
  }
  s_dwLastStart = timeGetTime();
  // The flag is raised before the saves, and each failure below lowers it again.
  g_bTestPlay = 1;
  StageEditState& state = g_StageEditState;
  // With no stage open, the game starts without anything being saved.
  if (state.m_bStageOpen) {
    if (state.m_strStagePath.empty()) {
      ErrorBoxPrintf("ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
      g_bTestPlay = 0;
      return;
    }
    // The path is known at this point, so SaveStage overwrites that file and never opens a
    // chooser.
    if (!SaveStage(1)) {
      ErrorBoxPrintf("ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！");
      g_bTestPlay = 0;
      return;
    }
    state.m_bStageChanged = 0;
    SaveEventPaletteOrTell();
    ClearUndoHistory(state);
    UpdateUndoButtons();
    UpdateUndoMenu();
  }
  // On a failed launch the windows are enabled again. g_bAppActive is cleared whether or not the
  // launch succeeded.
  if (!StartGameProcess(g_ViewMain.GetHwnd(), path)) {
    EnableWithPalettes(1);
    g_bTestPlay = 0;
    ShowMessage(g_ViewMain.GetHwnd(), "ゲームプログラムが呼び出せません！", "エラー", MB_OK);
  }
  g_bAppActive = 0;
}
