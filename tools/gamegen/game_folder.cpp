/*
 * Creates the game's folder tree and fills it with every generated file: folders first, then
 * pictures, sound effects and music, System.ini and the random-name lists, and finally the sample
 * data under "default". Each writer stops at the first failure. It stores the failing path in the
 * optional out-string and returns a failure result. WriteContactSheet separately draws the
 * pictures marked for it into a labelled grid of 256-pixel cells and saves that grid as one PNG.
 */
#include "tools/gamegen/game_folder.h"

#include <algorithm>

#include "tools/gamegen/output_files.h"
#include "tools/gamegen/pictures.h"
#include "tools/gamegen/sample_data.h"
#include "tools/gamegen/sounds.h"
#include "tools/gamegen/text_files.h"

// Each parent folder comes before its subfolders.
const char* const kGameFolders[] = {
    "image", "image\\back", "image\\picture",    "e_image",      "wave",
    "bgm",   "default",     "default\\database", "default\\stg", "default\\random_name"};
const int kGameFolderCount = static_cast<int>(sizeof(kGameFolders) / sizeof(kGameFolders[0]));

namespace {

// Leaves failed untouched when it is null. Returns false so callers can end with return Fail(...).
bool Fail(std::string* failed, const std::string& path) {
  if (failed) *failed = path;
  return false;
}

bool WritePictures(std::string* failed) {
  for (const PictureFile& file : PictureFiles()) {
    Canvas picture = file.make();
    if (!(file.bmp ? picture.SaveBmp(file.path) : picture.SavePng(file.path))) return Fail(failed, file.path);
  }
  return true;
}

bool WriteSounds(std::string* failed) {
  // All sound effects are written before any music.
  for (const auto& files : {MakeSoundFiles(), MakeMusicFiles()})
    for (const SoundFile& file : files)
      if (!WriteWholeFile(file.path, file.bytes)) return Fail(failed, file.path);
  return true;
}

bool WriteTexts(std::string* failed) {
  if (!WriteWholeFile("System.ini", SystemIniText())) return Fail(failed, "System.ini");
  for (const NameList& list : RandomNameLists()) {
    std::string path = "default\\random_name\\" + list.fileName;
    if (!WriteWholeFile(path, NameListText(list))) return Fail(failed, path);
  }
  return true;
}

// The part of a sheet that holds something other than the key colour, so
// that large sheets with a few cells show those cells large enough.
Canvas UsedPart(const Canvas& picture) {
  // right and bottom end up one past the last non-key pixel. The crop is at least 16 × 16, or the
  // whole sheet if it is smaller. An all-key 640 × 480 sheet becomes a 16 × 16 crop.
  int right = 0, bottom = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.At(x, y) != kKey) right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
  right = std::max(right, std::min(picture.Width(), 16)),
  bottom = std::max(bottom, std::min(picture.Height(), 16));
  Canvas used(right, bottom);
  used.Blit(picture, 0, 0, right, bottom, 0, 0);
  return used;
}

}  // namespace

int WriteGameFolder(std::string* failed) {
  for (int i = 0; i < kGameFolderCount; ++i)
    if (!MakeFolder(kGameFolders[i])) return Fail(failed, kGameFolders[i]);
  // The writers short-circuit, so a failure in pictures skips sounds and texts. The 0 returned
  // here is the failure result.
  if (!WritePictures(failed) || !WriteSounds(failed) || !WriteTexts(failed)) return 0;
  return WriteSampleData("default", failed);
}

int WriteContactSheet(const std::string& hostPath) {
  constexpr int kCell = 256, kLabel = 18, kColumns = 6;
  std::vector<const PictureFile*> shown;
  for (const PictureFile& file : PictureFiles())
    if (file.onContactSheet) shown.push_back(&file);
  // Rounds up, so 13 pictures fill 3 rows of 6.
  const int rows = (static_cast<int>(shown.size()) + kColumns - 1) / kColumns;
  Canvas sheet(kColumns * (kCell + 8) + 8, rows * (kCell + kLabel + 8) + 8, 0x505860);
  TextStyle label;
  label.height = 12;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    Canvas picture = UsedPart(shown[i]->make());
    int x = 8 + static_cast<int>(i % kColumns) * (kCell + 8),
        y = 8 + static_cast<int>(i / kColumns) * (kCell + kLabel + 8);
    // Small sheets are enlarged by whole factors, large ones shrunk to fit.
    double scale = std::min(double(kCell) / picture.Width(), double(kCell) / picture.Height());
    // A 100-pixel picture gives 2.56, rounded down to 2. A 32-pixel one gives 8, capped at 4. A
    // 640-pixel one keeps 0.4.
    if (scale > 1) scale = std::min(4.0, static_cast<double>(static_cast<int>(scale)));
    int w = std::max(1, static_cast<int>(picture.Width() * scale)),
        h = std::max(1, static_cast<int>(picture.Height() * scale));
    sheet.FillRect(x, y, kCell, kCell, 0x202428);
    sheet.BlitScaled(picture, x, y, w, h);
    sheet.Text(x, y + kCell + 2, shown[i]->path, label);
  }
  return sheet.SaveHostPng(hostPath);
}
