#include "editor/app/editor_state.h"

int g_bTestPlay = 0;
int g_bAppActive = 0;
int g_bFocusRestore = 0;
int g_bProjectLoaded = 0;
DLG_MAIN* g_lpMainDlg = nullptr;
WindowList g_WindowList;
PROP_CLASS* g_lpDatabaseSheet = nullptr;
PROP_CLASS* g_lpSkillSheet = nullptr;
int g_nDatabasePage = 0;

MusicManager& EditorMusic() {
  static MusicManager music;
  return music;
}

MciSound& EditorSounds() {
  static MciSound sounds;
  return sounds;
}

VECTOR_CLASS<std::string>& RandomNames() {
  static VECTOR_CLASS<std::string> names;
  return names;
}
