/*
 * Loads and saves the editor's project: the settings file, the data tables, the image sheets and
 * the open stage. LoadProject runs the kLoadSteps table in a fixed order because later steps read
 * what earlier ones loaded. The key colour comes from g_System, the skill numbering follows the
 * skill-list load, and the sheet load reads the world map's background name. LoadImageSheets fills
 * g_aImageSheet from g_aImageRequest and writes the world map's file name into slot 19 of the live
 * request table. ArrangeImageSheets then composes sheets 32 to 35 from the loaded ones, and
 * OpenStage and ReopenLastStage keep g_Stage and g_StageEditState in step.
 */
#include "editor/app/project_load.h"

#include <vector>

#include "datamodel/containers.h"
#include "datamodel/database.h"
#include "datamodel/database_save.h"
#include "datamodel/edit_config.h"
#include "datamodel/event.h"
#include "datamodel/label_tables.h"
#include "datamodel/land.h"
#include "datamodel/palette_files.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "framework/base/paths.h"
#include "framework/failed_saves.h"
#include "platform/core/files.h"
#include "platform/core/game_folder.h"
#include "platform/core/host_path.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

// Bound once, during static initialisation, to the framework's image table, which holds the sheets
// themselves.
ImageTableEntries& g_aImageSheet = ImageTableAll();
// One entry per sheet slot, kImageSheetCount in all. Each sheet load replaces slot 19's file name
// with the world map's background.
ImageLoadRequest g_aImageRequest[kImageSheetCount] = {
    {"image\\MapChip.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\MapChara.*", 24, 1, 0, 0, 0, 0, 0},
    {"image\\Character1.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Character2.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character3.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character4.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character5.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character6.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character7.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character8.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character1_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character2_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character3_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character4_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character5_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character6_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character7_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character8_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Event.*", 24, 1, 0, 0, 0, 0, 0},
    {"image\\WorldBack.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\WorldMapChip.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\WorldEvent.*", 24, 1, 0, 0, 0, 0, 0},
    {"image\\Symbol.*", 24, 1, 0, 0, 0, 0, 0},
    {"image\\Effect1.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect2.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect3.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect4.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect5.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect6.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect7.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect8.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Accessory.*", 24, 1, 0, 0, 0, 0, 0},
    {"E", 24, 1, 0, 0, 768, 480, 0},
    {"E", 24, 1, 0, 0, 1024, 512, 0},
    {"E", 24, 1, 0, 0, 512, 512, 0},
    {"E", 24, 1, 0, 0, 2048, 512, 0},
    {"E", 24, 1, 0, 0, 960, 48, 0},
    {"E", 24, 1, 0, 0, 1024, 64, 0},
};

namespace {

// The world map's own background, whose name comes from g_WorldMap rather than from the request
// table.
constexpr int kWorldBackSlot = 19;

// Any successful attribute read counts, so a folder of that name also counts as existing.
bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// The shell's file operation on one source and one target (a double-NUL
// list each); 1 on success.
// A table file: reported and fatal when it fails.
template <class T>
bool LoadReported(VECTOR_CLASS<T>& table, const char* path) {
  // Both overloads report the failing path before giving false, so the steps that use them need no
  // reporting of their own.
  if (LoadTableFile(table, path)) return true;
  ReportLoadFailure(path);
  return false;
}

bool LoadReported(cSerial& record, const char* path) {
  if (record.LoadFile(path)) return true;
  ReportLoadFailure(path);
  return false;
}

// Sets each list's m_nId and each skill's m_nIndex to its position, so after a load the ids match
// the indices whatever the file held.
void NumberSkillLists() {
  for (size_t i = 0; i < g_SkillListTable.size(); ++i) {
    cSkillList& list = g_SkillListTable[i];
    list.m_nId = static_cast<int>(i);
    for (size_t k = 0; k < list.m_vSkill.size(); ++k) list.m_vSkill[k].m_nIndex = static_cast<int>(k);
  }
}

// Step table of the project load: each step gives true on success.
struct LoadStep {
  // Steps take no arguments and work on globals.
  bool (*run)();
};

bool LoadGValInfo() {
  if (LoadGValInfoTable(g_GValInfoTable, g_aDataPath[6])) return true;
  ReportLoadFailure(g_aDataPath[6]);
  return false;
}
bool LoadDatabase() { return g_Database.LoadFiles() != 0; }
bool LoadSystem() { return LoadReported(g_System, g_aDataPath[26]); }
bool LoadTestPlay() {
  // The load's result is ignored, so this step never fails, and migration runs either way.
  TestPlaySettings().LoadFile(g_aDataPath[5]);
  MigrateTestPlaySettings();
  return true;
}
bool ApplyKeyColour() {
  // Reads g_System, which is why this step follows LoadSystem in kLoadSteps.
  SetKeyColour(RGB(g_System.m_cTransR, g_System.m_cTransG, g_System.m_cTransB));
  return true;
}
bool LoadLands() { return LoadReported(g_LandTable, g_aDataPath[17]); }
bool LoadSkillLists() {
  if (!LoadReported(g_SkillListTable, g_aDataPath[15])) return false;
  NumberSkillLists();
  return true;
}
bool LoadClasses() { return LoadReported(g_ClassTable, g_aDataPath[12]); }
bool LoadFriends() { return LoadReported(g_FriendTable, g_aDataPath[13]); }
bool LoadEnemies() { return LoadReported(g_EnemyTable, g_aDataPath[14]); }
bool LoadDefaultStage() {
  // A default stage that fails to load is no error; the step always succeeds.
  g_Stage.LoadFile(g_EditConfig.m_strDefaultStage.c_str());
  return true;
}
bool LoadTemplates() {
  if (LoadMoveAITemplates(g_MoveAITemplates)) return true;
  ReportLoadFailure(g_aDataPath[7]);
  return false;
}
bool LoadPalette() {
  LoadEventPalette(g_EventPalette);
  return true;
}
bool LoadActions() {
  if (LoadActionPalette(g_ActionPalette)) return true;
  ReportLoadFailure(g_aDataPath[9]);
  return false;
}
bool LoadWorldMap() { return LoadReported(g_WorldMap, g_aDataPath[10]); }
bool LoadStartEvent() { return LoadReported(g_StartEvent, g_aDataPath[11]); }
// Slot 19 reads g_WorldMap, so this step has to come after LoadWorldMap.
bool LoadSheets() { return LoadImageSheets() != 0; }
bool ArrangeSheets() {
  ArrangeImageSheets();
  return true;
}
bool CloseStage() {
  // Runs last, so a load never leaves a stage marked open; g_Stage keeps the default stage loaded
  // earlier.
  g_StageEditState.m_bStageOpen = 0;
  g_StageEditState.m_strStagePath.clear();
  return true;
}

// LoadProject stops at the first false unless told to ignore failures, so the steps after a
// failing one run only in that mode.
constexpr LoadStep kLoadSteps[] = {
    {LoadGValInfo}, {LoadDatabase}, {LoadSystem},   {LoadTestPlay},  {ApplyKeyColour}, {LoadLands},
    {LoadSkillLists}, {LoadClasses}, {LoadFriends}, {LoadEnemies},   {LoadDefaultStage}, {LoadTemplates},
    {LoadPalette},  {LoadActions},  {LoadWorldMap}, {LoadStartEvent}, {LoadSheets},    {ArrangeSheets},
    {CloseStage},
};

// Both halves of a tall sheet side by side: rows 0..h/2 at x, the rest at
// x + width.
void SplitHalves(DibImage& target, int x, const DibImage& source, int sx, int width, int height) {
  // For a 48-wide, 960-high source, rows 0..479 go to x and rows 480..959 go to x + 48, making a
  // strip 96 wide and 480 high.
  target.Blt(x, 0, width, height / 2, source, sx, 0, 1);
  target.Blt(x + width, 0, width, height / 2, source, sx, height / 2, 1);
}

}  // namespace

const ImageLoadRequest& BuiltInImageRequest(int slot) {
  // The copy is made on the first call, from whatever the live table holds at that moment, and is
  // kept for the rest of the process.
  static const std::vector<ImageLoadRequest> table(g_aImageRequest, g_aImageRequest + kImageSheetCount);
  return table[slot];
}

void CreateDataFolders() {
  static const char* const kFolders[] = {"e_data",    "e_image",          "user_data",   "data",
                                         "data\\database", "data\\stg", "data\\random_name", "csv",
                                         "image",     "image\\back",      "image\\picture", "wave",
                                         "bgm"};
  // Results are not checked. Parents are listed before their children because CreateDirectoryA
  // makes only the last level of a path.
  for (const char* folder : kFolders) CreateDirectoryA(folder, nullptr);
}

namespace {

// The author has been told this session that a link keeps the settings from being saved.
bool g_toldOfLinkOut = false;

// A RESET_PROGRAMS process reset clears the flag, so the link notice can be shown again.
const ProcessResetPart kResetEditConfigNotice(RESET_PROGRAMS, [] { g_toldOfLinkOut = false; });

}  // namespace

int SaveEditConfig() {
  const char* path = g_aDataPath[4];
  if (g_EditConfig.SaveFile(path)) {
    // A default stage held since its own save failed is written with them.
    ForgetFailedSave(path);
    return 1;
  }
  // GetLastError is read right after the failed save and before LogSaveFailure, whose own calls
  // could change it.
  const bool linkOut = GetLastError() == ERROR_SYMLINK_CLASS_DISABLED;
  const std::string told = LogSaveFailure(path);
  // Every failure is logged, but the box appears only for a link-caused failure and only the first
  // time in a session.
  if (linkOut && !g_toldOfLinkOut) {
    g_toldOfLinkOut = true;
    ErrorBoxText(told.c_str());
  }
  return 0;
}

void LoadEditConfig() {
  const char* path = g_aDataPath[4];
  const char* oldPath = g_aDataPath[3];
  // When the new file exists, its load result is final: the old path is not tried even if the new
  // file fails to read.
  if (FileExists(path)) {
    if (!g_EditConfig.LoadFile(path)) ECSP("EditConfig.Load 失敗");
    return;
  }
  if (!g_EditConfig.LoadFile(oldPath)) {
    ECSP("EditConfig.Load 失敗 (旧パス)");
    return;
  }
  // The settings read from the old path are written to the new one. The old file is deleted only
  // when that save succeeds, so a failed save keeps the old copy for the next start.
  if (SaveEditConfig() && !DeleteFileA(oldPath)) ECSP("EditConfig.DeleteFile 失敗 (旧パス)");
}

void MigrateTestPlaySettings() {
  // Projects read at version 221 or later keep their test-play settings as loaded.
  if (g_ReadVersion >= 221) return;
  cTestPlay& settings = TestPlaySettings();
  // Reset to defaults first, so the fields the old editor settings never held get their default
  // values.
  settings.SetDefault();
  settings.m_bAutoFind = g_EditConfig.m_bOldAutoFind;
  settings.m_strGamePath = g_EditConfig.m_strOldGamePath;
  settings.m_nTraining = 2;  // "全ての敵と闘える"
}

int LoadProject(int ignoreFailures) {
  int result = 1;
  for (const LoadStep& step : kLoadSteps) {
    if (step.run()) continue;
    // Any failing step makes the result 0, even when the loop goes on.
    result = 0;
    if (!ignoreFailures) break;
  }
  return result;
}

int LoadImageSheets() {
  for (int slot = 0; slot < kImageSheetCount; ++slot) {
    ImageLoadRequest& request = g_aImageRequest[slot];
    // Slot 19 never stops the load. An empty name releases the sheet, and a named one is loaded
    // through a copy with bOptional set, so the live request keeps its own flag.
    if (slot == kWorldBackSlot) {
      if (g_WorldMap.m_strBackImage.empty()) {
        g_aImageSheet[slot].Release();
        continue;
      }
      // snprintf cuts a name longer than szFile rather than writing past it.
      snprintf(request.szFile, sizeof request.szFile, "%s", g_WorldMap.m_strBackImage.c_str());
      // A background the author named but that cannot be read is no error.
      ImageLoadRequest quiet = request;
      quiet.bOptional = 1;
      g_aImageSheet[slot].LoadFile(quiet);
      continue;
    }
    // The first failing sheet shows a box and gives 0, and the later slots are not loaded.
    if (!g_aImageSheet[slot].LoadFile(request)) {
      ErrorBoxPrintf("%s が読み込めません！", request.szFile);
      return 0;
    }
  }
  return 1;
}

void ArrangeImageSheets() {
  // Character sheet k is 48 wide and 960 high; its two 480-high halves land at x = 96k and 96k +
  // 48, so the eight sheets fill 768 pixels across.
  DibImage& charas = g_aImageSheet[32];
  charas.Clear(0);
  for (int k = 0; k < 8; ++k) SplitHalves(charas, 96 * k, g_aImageSheet[2 + k], 0, 48, 960);
  DibImage& effects = g_aImageSheet[33];
  effects.Clear(0);
  // Effect sheet k is 64 wide and 1024 high; its halves land at 128k and 128k + 64.
  for (int k = 0; k < 8; ++k) SplitHalves(effects, 128 * k, g_aImageSheet[23 + k], 0, 64, 1024);
  DibImage& chips = g_aImageSheet[34];
  chips.Clear(0);
  // The chip sheet's two halves, 256 wide each, sit side by side from x = 0.
  SplitHalves(chips, 0, g_aImageSheet[0], 0, 256, 1024);
  DibImage& events = g_aImageSheet[35];
  events.Clear(0);
  // x runs 0, 64, ..., 960, which is sixteen passes. Each 32-wide column of the event sheet is
  // placed with its lower half 32 pixels to the right, filling the space before the next column.
  for (int x = 0; x <= 960; x += 64) SplitHalves(events, x, g_aImageSheet[18], x, 32, 1024);
}

int OpenStage(const std::string& path) {
  StageEditState& state = g_StageEditState;
  // An empty path never loads. A failed load of a non-empty path resets g_Stage, while an empty
  // path leaves g_Stage untouched and only marks no stage open.
  if (!path.empty() && g_Stage.LoadFile(path.c_str())) {
    state.m_bStageOpen = 1;
    state.m_strStagePath = path;
    // A stage pointing past shrunk tables was mended and needs saving.
    state.m_bStageChanged = g_Stage.m_bLoadNormalised;
    return 1;
  }
  if (!path.empty()) g_Stage.Reset();
  state.m_bStageOpen = 0;
  state.m_strStagePath.clear();
  return 0;
}

int ReopenLastStage() {
  // The name comes from the folder's own data: one leading out of the
  // folder is not taken (its save would replace a file elsewhere).
  const std::string& path = g_EditConfig.m_strLastStage;
  std::string host;
  // An empty name passes this check and reaches OpenStage, which treats it as no stage. A name
  // that cannot be mapped to a host path, or whose host path lies outside the game folder, is not
  // opened.
  if (!path.empty() && (!MapToHostPath(path.c_str(), host) || !game_folder::InsideByItsWords(host)))
    return OpenStage("");
  return OpenStage(path);
}

int SaveGValInfo() {
  // NoteSave gets the result of the first save together with a lambda that repeats the same save.
  if (NoteSave(SaveTableFile(g_GValInfoTable, g_aDataPath[6]), g_aDataPath[6],
               [] { return SaveTableFile(g_GValInfoTable, g_aDataPath[6]); }))
    return 1;
  // When NoteSave gives false, TellSaveFailure's value becomes the result.
  return TellSaveFailure(g_aDataPath[6]);
}
