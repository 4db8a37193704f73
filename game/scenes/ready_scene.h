// The preparation scene: the player's base between stages. A main menu of
// up to thirteen commands leads into one phase per command (phase = command
// number + 2); every phase returns to the main menu by popping the cursor
// level it pushed.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "datamodel/skill.h"
#include "game/engine/scene.h"
#include "game/engine/scene_background.h"
#include "game/rules/has_skill.h"
#include "game/scenes/held_skill_screen.h"

class cChara;
class cFriend;
class cSkill;
class cAcqSkill;

// Phases of the preparation scene.
enum ReadyPhase {
  READY_FADEIN = 0,
  READY_MENU = 1,
  READY_STATUS = 2,
  READY_STOCK = 3,
  READY_SHOP = 4,
  READY_LEADER = 5,
  READY_SCOUT = 6,
  READY_REVIVE = 7,
  READY_RELEASE = 8,
  READY_SAVE = 9,
  READY_MOVE = 10,
  READY_TRAINING = 11,
  READY_CONFIG = 12,
  READY_HELP = 13,
  READY_GAMEEND = 14,
  READY_FADEOUT = 15,
};

// Fixed points of the common screen.
constexpr int kReadyMenuX = 64;
constexpr int kReadyMenuY = 192;
constexpr int kReadyGridX = 208;
constexpr int kReadyGridY = 192;
constexpr int kReadyValuesX = 16;
constexpr int kReadyValuesY = 460;

class cReadyScene : public cScene {
 public:
  cReadyScene();
  // Releases the map-chip picture and the background's picture.
  ~cReadyScene() override;
  // Music, pictures, background, the command table, stage flags, cursor.
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;

  // The common screen: grey fill, background, with grid the main menu and
  // the roster grid, with values the party-value line.
  void Redraw(int grid, int values);
  // Back to the main menu: pops the level the phase pushed, sub-step 0.
  void BackToMainMenu();

  // Phase handlers, one call per frame.
  static void PhaseMainMenu(cScene* scene);  // 1
  static void PhaseStatus(cScene* scene);    // 2  status and formation
  static void PhaseStock(cScene* scene);     // 3
  static void PhaseShop(cScene* scene);      // 4
  static void PhaseLeader(cScene* scene);    // 5
  static void PhaseScout(cScene* scene);     // 6
  static void PhaseRevive(cScene* scene);    // 7
  static void PhaseRelease(cScene* scene);   // 8
  static void PhaseSave(cScene* scene);      // 9
  static void PhaseMove(cScene* scene);      // 10 to the world map
  static void PhaseTraining(cScene* scene);  // 11
  static void PhaseConfig(cScene* scene);    // 12
  static void PhaseHelp(cScene* scene);      // 13
  static void PhaseGameEnd(cScene* scene);   // 14

  // --- Scene frame ---
  VECTOR_CLASS<cCmd> m_vMainCmd;  // the system's preparation commands, copied at Init
  int m_nListTop = 0;             // first visible row of the phase's list
  int m_nListTop2 = 0;            // ... and of its second-level list
  int m_nListRows = 0;
  int m_nListRows2 = 0;
  cFriend* m_pChara = nullptr;    // the character a phase works on
  int m_nSkillList = 0;           // the skill list shown
  int m_nRestoreCount = 0;        // quantity of the status phase's restore
  int m_nReturnStep = 0;          // sub-step after a message window
  std::string m_strMessage;       // text of the status phase's message
  HeldSkillScreen m_Shop;
  SceneBackground m_Background;
  // A main-menu command chosen: its phase, or the buzzer for an empty list.
  void OnMainCommand(int command);

  // --- Status and formation ---
  int m_nCharaIndex = 0;  // roster slot of the current character
  int m_nSlot = 0;        // the slot a slot command works on
  // Exchanges the whole records of two roster slots; either may be free.
  static void SwapFriends(cFriend& a, cFriend& b);

  // --- Stock and shop ---
  // Stock phase sub-steps 1 (browse) and 2 (the second entry to exchange).
  void StockBrowse();
  void StockExchange();
  // Scrolls the stock list; with marked, the first entry's cursor follows.
  void MoveStockCursor(int marked);
  // Common screen with values, the stock list, detail, key help, cursors.
  void DrawStock(int marked);

  // --- Leader, scouting, revival and release ---

  // --- Saving, configuration, help and game end ---
  // The configuration window at (x, y): the enabled commands with the
  // current values of items 0 to 3.
  static void RenderConfigWindow(SurfaceDesc* screen, int x, int y);
  // Sub-steps of those phases, one call per frame.
  void SaveListStep();
  void SaveAskStep();
  void SaveFailedStep();
  // Saves into the slot and remembers it; 0 (and the buzzer) when writing
  // fails.
  int WriteSave(int slot);
  void ConfigMenuStep();
  void ConfigEditStep();
  void HelpCategoryStep();
  void HelpTopicStep();
  void HelpPageStep();
  // The common screen with the help categories, and with the topics.
  void DrawHelpLists(int withTopics);

  // --- Training ---
};

// The 16 x 16 menu cursor at (x, y): active, or remembered (a lower level).
void DrawMenuCursor(int x, int y, int remembered);
// The 32 x 32 grid cursor at (x, y): live, or the marked first cell.
void DrawGridCursor(int x, int y, int marked);
