/*
 * Connects the sound-effect page to the shared media-page base with browse settings for wave
 * files. A play click passes a writable copy of the entry's path to the sound player on a fixed
 * preview device, and a load failure is shown in an error box.
 */
#include "editor/database/dlg_db_sound.h"

#include <vector>

#include "datamodel/database.h"
#include "framework/music/mci_sound.h"
#include "reportlog/report_log.h"

namespace {

const MediaBrowse kBrowse = {"wave", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0", "wav"};
// This is the device number passed to the sound player for every preview.
constexpr int kPreviewDevice = 4;

}  // namespace

void SoundRowText(std::string* text, int, cEdSound* record) { *text = record->m_strName; }

DLG_DB_SOUND::DLG_DB_SOUND(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_MEDIA_PAGE(resourceId, parent, list, &g_Database.m_vSound, IDC_SOUND_LIST, SoundRowText, kBrowse) {}

// A failed preview still counts as a change, like any click.
int DLG_DB_SOUND::BeforeCommon(WORD id, WORD code) {
  if (id == IDC_MEDIA_PLAY && code == BN_CLICKED) Play();
  // Unlike the music page, this always returns 1, so the play click then goes through the base's
  // usual path.
  return 1;
}

int DLG_DB_SOUND::Play() {
  const DatabaseMedia* media = Media();
  // An empty path or a missing player counts as nothing to play, not as a failure.
  if (m_Current.m_strPath.empty() || !media || !media->lpSounds) return 1;
  // The player rewrites a ".MID" ending in place.
  std::vector<char> file(m_Current.m_strPath.begin(), m_Current.m_strPath.end());
  // The player takes a writable, null-terminated buffer, so the std::string's own storage is not
  // passed to it.
  file.push_back('\0');
  if (media->lpSounds->Play(m_hWnd, kPreviewDevice, file.data(), 0)) return 1;
  ErrorBoxText("読み込み失敗！");
  return 0;
}
