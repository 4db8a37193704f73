/*
 * Connects the music page to the shared media-page base. It supplies the database's music vector,
 * the list control, a name-only row text and browse settings for MIDI and Ogg files. One slider
 * edits the current entry's volume. A play click hands the path and the slider's position to the
 * music manager, and destroying the window stops playback.
 */
#include "editor/database/dlg_db_bgm.h"

#include "datamodel/database.h"
#include "framework/music/music_manager.h"
#include "reportlog/report_log.h"

namespace {

const MediaBrowse kBrowse = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )\0*.mid;*.ogg\0", "mid;ogg"};

}  // namespace

void BgmRowText(std::string* text, int, cEdBgm* record) { *text = record->m_strName; }

DLG_DB_BGM::DLG_DB_BGM(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_MEDIA_PAGE(resourceId, parent, list, &g_Database.m_vBgm, IDC_BGM_LIST, BgmRowText, kBrowse) {
  m_Sliders.resize(1);
  // The volume runs from 0 to 100 and is bound to m_Current, so moving the slider edits the
  // current entry.
  m_Sliders[0].m_Setup = {IDC_BGM_VOLUME, &m_Current.m_nVolume, 0, 100, 10, 1, IDC_BGM_VOLUME_TEXT};
}

INT_PTR DLG_DB_BGM::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base handles every message first; only WM_DESTROY adds a step here, and it replaces the
  // base's result with 1.
  INT_PTR result = DB_MEDIA_PAGE::DlgProc(hwnd, message, wParam, lParam);
  if (message != WM_DESTROY) return result;
  const DatabaseMedia* media = Media();
  if (media && media->lpMusic) media->lpMusic->Stop();
  return 1;
}

// A piece that cannot be played ends the command unstored.
int DLG_DB_BGM::BeforeCommon(WORD id, WORD code) {
  // Any other command, or a code other than BN_CLICKED, returns 1 so the base goes on; a play
  // click passes on Play's result.
  return id == IDC_MEDIA_PLAY && code == BN_CLICKED ? Play() : 1;
}

int DLG_DB_BGM::Play() {
  const DatabaseMedia* media = Media();
  if (m_Current.m_strPath.empty() || !media || !media->lpMusic) return 1;
  // The volume is read from the slider's live position rather than m_Current.m_nVolume, so an
  // unstored drag is what gets heard.
  const int volume = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_BGM_VOLUME, TBM_GETPOS, 0, 0));
  MusicManager& music = *media->lpMusic;
  music.SetFile(0, m_Current.m_strPath.c_str(), volume);
  if (music.Play(0, 0, 1, 0, 1)) return 1;
  ErrorBoxText("読み込み失敗！");
  return 0;
}
