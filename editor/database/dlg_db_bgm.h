// The music page of the database sheet (tab 12): the game's background
// music, each a name, a MIDI or Ogg file and a volume, with a button that
// plays the piece on the editor's music player until the sheet closes.
#pragma once

#include <string>

#include "datamodel/media.h"
#include "editor/database/db_media_page.h"
#include "framework/ctrl_slider_class.h"

// Control ids of the music page.
enum DbBgmId {
  IDC_BGM_LIST = 1381,
  IDC_BGM_VOLUME = 1642,
  IDC_BGM_VOLUME_TEXT = 1641,
};

class DLG_DB_BGM : public DB_MEDIA_PAGE<DLG_DB_BGM, cEdBgm> {
 public:
  DLG_DB_BGM(int resourceId, DLG_CLASS* parent, WindowList* list);

  // The music stops when the page's window goes.
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Plays the entry's file looped from its start at the slider's volume;
  // 0 when it could not be played (told in an error box).
  int Play();

  VECTOR_CLASS<CTRL_SLIDER_CLASS<int>> m_Sliders;

 protected:
  void AddMoreCtrls() override { AddCtrls(this, m_Sliders); }
  int BeforeCommon(WORD id, WORD code) override;
};

// A row shows the entry's name.
void BgmRowText(std::string* text, int index, cEdBgm* record);
