/*
 * Holds the editor's two players as function-local statics, created on first use. A process-reset
 * part for RESET_PROGRAMS closes and shuts them down. Each preview checks the combo's value
 * against its database table with ChosenEntry, then hands that entry's path to a player. A failed
 * play shows an error box and returns 0.
 */
#include "editor/events/sound_preview.h"

#include <string>
#include <vector>

#include "datamodel/database.h"
#include "framework/ctrl_ops.h"
#include "framework/dlg_class.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kPreviewDevice = 4;

// The combo's value when it names an entry 1 .. count - 1, else 0.
int ChosenEntry(CTRL_COMBO_CLASS<int>* combo, size_t count) {
  if (!combo) return 0;
  int value = combo->GetSelValue();
  // A value of 0, a negative value, or one at or past count all give 0, which the callers take as
  // nothing to play.
  return value > 0 && static_cast<size_t>(value) < count ? value : 0;
}

int ReportUnplayable() {
  ErrorBoxText("読み込み失敗！");
  return 0;
}

// The players belong to the program; tests start each with them closed.
const ProcessResetPart kResetPlayers(RESET_PROGRAMS, [] {
  EditorSounds().CloseAll();
  EditorMusic().Shutdown();
});

}  // namespace

MusicManager& EditorMusic() {
  static MusicManager music;
  return music;
}

MciSound& EditorSounds() {
  static MciSound sounds;
  return sounds;
}

int PlaySoundPreview(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id) {
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(combos, id);
  int entry = ChosenEntry(combo, g_Database.m_vSound.size());
  if (!entry) return 0;
  const std::string& path = g_Database.m_vSound[entry].m_strPath;
  // The player rewrites a ".MID" ending in place.
  std::vector<char> file(path.begin(), path.end());
  file.push_back('\0');
  // A combo without an owner passes a null window handle.
  HWND owner = combo->Owner() ? combo->Owner()->GetHwnd() : nullptr;
  if (!EditorSounds().Play(owner, kPreviewDevice, file.data(), 0)) return ReportUnplayable();
  return 1;
}

int PlayBgmPreview(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id) {
  int entry = ChosenEntry(FindCtrl(combos, id), g_Database.m_vBgm.size());
  if (!entry) return 0;
  const cEdBgm& bgm = g_Database.m_vBgm[entry];
  MusicManager& music = EditorMusic();
  music.SetFile(0, bgm.m_strPath.c_str(), bgm.m_nVolume);
  if (!music.Play(0, 0, 1, 0, 1)) return ReportUnplayable();
  return 1;
}
