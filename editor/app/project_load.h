// The editor's project: the default-data copy, the data folders, the
// settings file, every data file in its fixed order, the 38 image sheets and
// the stage that is open.
#pragma once

#include <string>

#include "framework/base/default_data.h"
#include "framework/image/dib_image.h"
#include "platform/ui/winuser.h"

// Number of the editor's image sheets.
constexpr int kImageSheetCount = 38;
static_assert(kImageSheetCount == IMG_TABLE_SIZE);
// The sheet of the 16 x 16 symbols.
constexpr int kSymbolSheet = 22;
// The sheets (the framework's image table, which its drawing functions and
// the graphic picker read) and the table they are loaded from (each entry
// names the file that was used once loaded).
extern ImageTableEntries& g_aImageSheet;
extern ImageLoadRequest g_aImageRequest[kImageSheetCount];
// The request table as built in (the load writes names into the live one).
const ImageLoadRequest& BuiltInImageRequest(int slot);

// Creates the editor's folders (failures, such as existing ones, ignored).
void CreateDataFolders();
// Loads g_EditConfig from "e_data\EditConfig.dat", or moves the settings
// over from the older place; the defaults stay when neither reads.
void LoadEditConfig();
// Saves g_EditConfig to "e_data\\EditConfig.dat"; 1 on success. A failure
// is told in the report log with its cause; a link out of the game folder
// that keeps it also, once a session, in a box.
int SaveEditConfig();
// Loads every project file in the fixed order; the first fatal failure is
// shown and gives 0. ignoreFailures goes on after failures.
int LoadProject(int ignoreFailures);
// Test-play settings of a project older than 221 taken from the editor
// settings (run after the load attempt of "e_data\Testplay.dat").
void MigrateTestPlaySettings();
// Loads the sheets (slot 19 is the world map's own background picture);
// 0 after the first failing sheet other than 19.
int LoadImageSheets();
// Fills sheets 32 to 35 from the character, effect, chip and event sheets.
void ArrangeImageSheets();
// Opens a stage into g_Stage and the stage editor state; 1 when loaded.
// The stage counts as changed when loading had to mend its references.
int OpenStage(const std::string& path);
// Opens the stage the settings name as the last one, unless its path leads
// out of the game folder (then no stage is open); 1 when loaded.
int ReopenLastStage();
// Writes "data\GValInfo.dat"; 1 on success.
int SaveGValInfo();
