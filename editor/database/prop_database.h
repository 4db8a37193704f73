// The database sheet "データベースの設定": 25 pages in a fixed tab order, each
// created when the sheet opens and given its window the first time its tab
// is shown. OK or Apply writes every page back and saves every database
// file; a file that cannot be written is named and the sheet stays open.
#pragma once

#include <functional>
#include <string>

#include "datamodel/containers.h"
#include "editor/database/db_page.h"
#include "framework/prop_class.h"

class AnimPlayer;
class DibImage;
class MciSound;
class MusicManager;

// What the editor lends the pages from its project: the symbol sheet of the
// enemy page's preview and the random-name files; and its players, which
// the sound-effect and music pages preview their files on.
struct DatabaseMedia {
  const DibImage* lpSymbolSheet = nullptr;
  const VECTOR_CLASS<std::string>* lpRandomNames = nullptr;
  // The editor's preview players: the animation stepper the previews share,
  // the sound devices (device 4 previews) and the music (slot 0 previews).
  AnimPlayer* lpAnimPlayer = nullptr;
  MciSound* lpSounds = nullptr;
  MusicManager* lpMusic = nullptr;
};

class PROP_DATABASE : public PROP_CLASS {
 public:
  static constexpr int kTabCount = 25;
  // Tabs the idle step treats apart.
  static constexpr int kSkillListTab = 3, kCharaAnimTab = 7, kEffectAnimTab = 8;

  // ownerVar: the opener's pointer to the sheet, emptied by the window list
  // when the closed sheet is deleted. afterClose runs when the sheet's
  // windows go (the opener brings its stage and windows back).
  PROP_DATABASE(int mode, DLG_CLASS* parent, WindowList* list, PROP_CLASS** ownerVar,
                std::function<void()> afterClose);
  ~PROP_DATABASE() override;

  // Builds the 25 pages and shows the sheet on tab 0.
  void CreatePages();
  // The idle step: the current animation page's preview steps (with
  // advance 1) and draws; any other current page draws.
  int OnIdle(int advance);
  // The skill-list page's skill sheet while it is open.
  PROP_CLASS* SkillSheet() const;
  // Applies every page (twice, in the save order), marks them for reload,
  // fits their working copies, saves every database file and re-validates
  // the open stage. 1 when every file was written.
  int SaveDatabase();
  // Set while the last save left a file unwritten: what it applied is in
  // the tables only. Set as the save fails, before the box that tells it,
  // so the session's end that comes while the box is open is held.
  int LastSaveFailed() const { return m_bSaveFailed; }
  // Called once when the page windows are destroyed.
  void OnPagesDestroyed();
  // The page of a tab (null before CreatePages).
  DB_PAGE* Page(int tab) const;

  // Set before CreatePages.
  void SetMedia(const DatabaseMedia& media) { m_Media = media; }
  const DatabaseMedia& Media() const { return m_Media; }

  // The dialog template of each tab.
  static int TabDialog(int tab);

 private:
  int SaveFiles();

  DB_PAGE* m_lpPage[kTabCount] = {};
  std::function<void()> m_AfterClose;
  DatabaseMedia m_Media;
  int m_bSaveFailed = 0;
};
