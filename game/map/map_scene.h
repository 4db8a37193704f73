// The stage map scene: one stage played on its square grid, as a state
// machine of 37 phases driven by one Update per frame. It owns the stage's
// units (the roster's allies, event guests and its own enemy copies), the
// grids, the view and the turn cycle, and it draws the map in layers.
#pragma once

#include <initializer_list>
#include <list>
#include <string>
#include <vector>

#include "datamodel/chara.h"
#include "datamodel/containers.h"
#include "datamodel/event.h"
#include "datamodel/put_enemy.h"
#include "framework/base/cursor_stack.h"
#include "game/engine/scene.h"
#include "game/engine/scene_background.h"
#include "game/map/event_message.h"
#include "game/map/map_frames.h"
#include "game/map/map_grid.h"
#include "game/map/map_unit.h"
#include "game/map/picture_layer.h"
#include "game/rules/has_skill.h"
#include "game/rules/roster.h"
#include "platform/core/win32.h"

class Input;
class cEndCond;
class cGroupPos;
class cStage;

// Phases of the map scene.
enum MapPhase {
  MAP_FADEIN = 0,
  MAP_PREP_MENU = 1,
  MAP_PLACE = 2,
  MAP_SWAP_PLACED = 3,
  MAP_UNPLACE = 4,
  MAP_VIEW_MAP = 5,
  MAP_RULES = 6,
  MAP_START_ATTACK = 7,
  MAP_TURN_BACK = 8,
  MAP_PLAYER_TURN = 9,
  MAP_UNIT_MENU = 10,
  MAP_SPECIAL = 11,
  MAP_BATTLE_TARGET = 12,
  MAP_WAIT = 13,
  MAP_EQUIP = 14,
  MAP_SKILL = 15,
  MAP_STOCK = 16,
  MAP_MAP_MENU = 17,
  MAP_SEARCH = 18,
  MAP_RULES_FROM_MENU = 19,
  MAP_STOCK_VIEW = 20,
  MAP_TURN_END = 21,
  MAP_TEST_MENU = 22,
  MAP_TEST_RETRY = 23,
  MAP_TEST_CLEAR = 24,
  MAP_TEST_TURN_SKIP = 25,
  MAP_COMMON_VAR_EDITOR = 26,
  MAP_TEST_GAME_END = 27,
  MAP_BATTLE_START = 28,
  MAP_ENEMY_TURN_NEXT = 29,
  MAP_ENEMY_AI = 30,
  MAP_EVENT_THREAD = 31,
  MAP_STAGE_CLEAR = 34,
  MAP_GAME_OVER = 35,
  MAP_FADEOUT = 36,
};
constexpr int kMapPhaseCount = 37;

// Event triggers (the label table's order).
enum MapTrigger {
  TRIG_ALLY_TURN_START = 0,
  TRIG_ALLY_TURN_END = 1,
  TRIG_ALLY_ACTED = 2,
  TRIG_ALLY_SPECIAL = 3,
  TRIG_ENEMY_TURN_START = 4,
  TRIG_ENEMY_TURN_END = 5,
  TRIG_ENEMY_ACTED = 6,
  TRIG_TURN_START = 7,
  TRIG_TURN_END = 8,
  TRIG_ACTED = 9,
  TRIG_BATTLE_START = 10,
  TRIG_BATTLE_END = 11,
  TRIG_BATTLE_WON = 12,
  TRIG_BATTLE_LOST = 13,
  TRIG_LEADER_LOST = 14,
  TRIG_HOLDER_ACTED = 15,
  TRIG_HOLDER_SPECIAL = 16,
  TRIG_HOLDER_BATTLE_START = 17,
  TRIG_HOLDER_BATTLE_END = 18,
  TRIG_HOLDER_BATTLE_WON = 19,
  TRIG_HOLDER_BATTLE_LOST = 20,
  TRIG_STAGE_START = 21,
  TRIG_STAGE_CLEAR = 22,
};

// Command numbers of the unit, map, preparation and test menus.
enum MapCommand {
  UNITCMD_SPECIAL = 0,
  UNITCMD_BATTLE = 1,
  MAPCMD_RULES = 1,
  PREPCMD_RULES = 4,
  TESTCMD_RETRY = 0,
  TESTCMD_GAME_END = 4,
};

// Event results.
enum MapEventResult { EVRES_NONE = 0, EVRES_CLEAR = 1, EVRES_GAME_OVER = 2, EVRES_GO_BACK = 3 };

// The map's buttons of input record 0.
enum MapButton {
  MAPBTN_DECIDE = 0x01,
  MAPBTN_CANCEL = 0x02,
  MAPBTN_FAST = 0x04,
  MAPBTN_HIDE_UNITS = 0x08,
  MAPBTN_TERRAIN = 0x10,
  MAPBTN_DISPLAY1 = 0x20,
  MAPBTN_DISPLAY2 = 0x40,
  MAPBTN_TEST = 0x80,
};

// The view: 20 x 15 cells of 32 pixels; the cursor sits on view cell (9, 7).
constexpr int kViewColumns = 20;
constexpr int kViewRows = 15;
constexpr int kMapCell = 32;
constexpr int kCursorViewX = 9;
constexpr int kCursorViewY = 7;

class cMapScene : public cScene {
 public:
  // Fills the phase table; takes the backups for a new entry or restores
  // them (and the stage file) for a retry.
  cMapScene();
  // Releases the map's pictures.
  ~cMapScene() override;
  // Key repeat, the map's button latch, Init on the first frame, then the
  // current phase.
  void Update() override;
  // Music, pictures, grids, the roster's reset, the enemies and the cursor.
  void Init() override;
  // Phase 0: fade in, then the entry's triggers.
  void FadeIn() override;
  // Phase 36: fade out, then hand over to the requested scene.
  void FadeOut() override;

  // --- Turn cycle (each nonzero when an event result took over) ---
  int TurnStart(int side);
  int TurnEnd(int side);
  int EndAction(MapUnit* unit);
  // Runs the stage events of a trigger, pass after pass, and gives the
  // event result; a nonzero result has set the phase.
  virtual int RunEvents(MapUnit* actor, int trigger);
  // RunEvents for each trigger in turn, stopping at the first result.
  int RunEventChain(MapUnit* actor, std::initializer_list<int> triggers);
  // The phase change of an event result (1 clear, 2 game over, 3 go back);
  // a clear on trigger 22 leaves the phase alone.
  void ApplyEventResult(int result, int trigger);

  // --- Cursor and units ---
  // Puts the cursor on a cell at pixel (288, 224) and scrolls to it.
  void SetCursorAt(CursorEntry& cursor, int x, int y);
  // The cursor back on view cell (9, 7).
  void CursorFromView(CursorEntry& cursor);
  // View origin := the cell - (9, 7); not clamped.
  void ScrollToCursor(const CursorEntry& cell);
  // One step (three with 0x04 held) in the input's direction, kept inside
  // the map, then scrolled.
  void MoveCursorByInput(CursorEntry& cursor, const Input& input);
  static int IsActiveUnit(const MapUnit* unit);
  // Active, not acted yet, and of the side whose turn it is.
  int CanAct(const MapUnit* unit) const;
  // Active and of the other side than the actor.
  static int IsHostileTarget(const MapUnit* target, const MapUnit* actor);
  static int IsOnMap(const MapUnit* unit);
  // A learned skill the unit may use as its battle skill: set, neither
  // weapon nor armour, usable in the battle's skill command and, with
  // checkSp, payable now.
  static int CanUseBattleSkill(const cChara& chara, const cAcqSkill& slot, int checkSp);
  // The time stamp of the enemy AI's timed steps.
  void StartStepTimer();
  // 1 once ms milliseconds passed since StartStepTimer.
  int StepTimerElapsed(DWORD ms) const;
  // The unit standing for a character (roster ally, guest or enemy copy).
  MapUnit* FindUnitOfChara(const cChara* chara);
  // Forgets a character the map no longer holds: takes its unit off the
  // grid and out of the lists, and clears the acting, target and leader
  // references to it.
  void DropUnitReferences(const cChara* chara);
  // The map's fallen filter: 0 for a guest placed without joining after a
  // clear.
  static int IsFallenRecorded(const cChara& chara);

  // --- Stage set-up and placement ---
  // Replaces the enemies with those the stage places; 1.
  int PlaceStageEnemies(const VECTOR_CLASS<cPutEnemy>& placed);
  // Creates enemy r at list position p and puts it on the map (exact: the
  // cell must be free). 0 for no enemy or no free cell.
  int PlaceEnemies(int position, const cPutEnemy& request, int exact);
  // A new enemy of a database id at a cell with its movement AI.
  int CopyEnemyAt(int position, int id, int x, int y, const VECTOR_CLASS<cMoveAI>& moveAI, int exact);
  // A new enemy like source (id, cell, movement AI, HP, SP and skills).
  int CopyUnit(int position, const MapUnit& source, int exact);
  // Binds the held events to the units on the map standing on their cells.
  void BindHeldEvents();
  // The first unit with character id `id`, or null.
  static MapUnit* FindUnitById(const std::vector<MapUnit*>& units, int id);
  // 1 when enemy group g is on the map (group 0 always).
  int IsGroupAppeared(int group) const;

  // --- Drawing ---
  // The map layers: grey, background, chips, events, overlay, units,
  // pictures.
  void DrawMap(int pictureArg, int overlay, const VECTOR_CLASS<GridPoint>* cells, int units);
  void DrawMapDefault() { DrawMap(0, 0, nullptr, 1); }
  void DrawMapWithPictureArg(int arg) { DrawMap(arg, 0, nullptr, 1); }
  void DrawMapWithCells(int flag, const VECTOR_CLASS<GridPoint>* cells) { DrawMap(0, flag, cells, 1); }
  void DrawChips();
  void DrawEventGraphics();
  void DrawUnits(int unitsFlag);
  // The blinking range tile on each listed cell.
  void DrawPointOverlay(const VECTOR_CLASS<GridPoint>& cells);
  // The first page whose conditions hold, or null.
  const cEventPage* FindActivePage(const cEvent& event);
  // Whether a page's conditions hold (turns, event and common variables,
  // first attempt).
  int CheckPageCondition(const cEvent& event, const cEventPage& page);
  void DrawPrepMenu();
  void DrawMapMenu();
  void DrawTestMenu();
  void DrawUnitMenu();
  void DrawConditionsWindow();
  // Button 0x10 toggles the terrain window; draws it while on.
  void DrawTerrainInfo(const Input& input);
  // The common-variable list of the test command: rows from `first`.
  void DrawCommonVarWindow(SurfaceDesc* target, int x, int y, const VECTOR_CLASS<int>& values, int first,
                           int rows);

  // --- Skill use on the map and the enemies' turn (map_scene_skill.cpp,
  // map_scene_ai.cpp, map_scene_enemy_turn.cpp) ---
  // A learned healing skill the user may use on the map now.
  static int CanHealWithSkill(const cChara& user, const cAcqSkill& slot);
  // A stock item naming a healing skill usable from the map's stock.
  static int CanHealWithStock(cChara& user, const cHasSkill& item);
  // The target rule of a skill aimed at a unit: active, on the side the
  // skill aims at and, for a heal, in need of it.
  static int IsSkillTarget(const MapUnit* target, const MapUnit& user, const cSkill& skill);
  // IsSkillTarget for the skill a learned-skill record names.
  static int CanSkillTargetLearned(const MapUnit* target, const MapUnit& user, const cAcqSkill& record);
  // Uses a skill on target (healing only has an effect); the learned skill
  // or the stock item pays. 1 when the use happened.
  static int UseSkillOnMap(MapUnit* target, MapUnit& user, const cSkill& skill, cAcqSkill* learned,
                           const cHasSkill* stock);
  static int UseLearnedSkillOnMap(MapUnit* target, MapUnit& user, cAcqSkill& learned);
  static int UseStockOnMap(MapUnit* target, MapUnit& user, const cHasSkill& item);
  // Heals a character by chance; 1 when the heal took place.
  static int ApplyHeal(cChara& chara, int hp, int sp, int success, int twice, int element);
  // Phase 29: the next enemy that may act, or the end of the enemies' turn.
  static void PhaseEnemyTurnNext(cScene* scene);
  // Phase 30: one enemy's AI in five steps 120 ms apart.
  static void PhaseEnemyAI(cScene* scene);
  // Walks the unit's movement-AI entries; sets the AI action and the unit's
  // destination and gives the target (null for none).
  MapUnit* AIChooseAction(MapUnit& unit);
  // The entry's search over the player's side (AI types 0 to 6).
  int AIEvaluateTargets(MapUnit& unit, const cMoveAI& entry, MapUnit** target);
  // The entry's search over the unit's own side (AI types 7 to 9).
  int AIFindFellow(MapUnit& unit, const cMoveAI& entry, MapUnit** target);
  // The entry's search over its destination points (AI type 10).
  int AIFindPlace(MapUnit& unit, const cMoveAI& entry, MapUnit** target);
  // Carries out the chosen action; 1 when a battle starts.
  int StartAIAction(MapUnit& unit, MapUnit* target);
  int m_nAIAction = 0;      // 0 wait, 1 fight, 2 heal
  int m_nAISkillList = 0;   // the heal's skill list
  int m_nAISkillSlot = -1;  // and the acting unit's slot of it
  // --- end of the skill use and enemies' turn block ---

  // --- Phases not built here (see map_scene_phases.cpp) ---
  static void PhasePending(cScene* scene);
  static void PhaseNothing(cScene* scene);

  // --- Player turn, unit commands, preparation, stage end and test menu
  // (map_scene_turn.cpp, map_scene_commands.cpp, map_scene_prepare.cpp,
  // map_scene_clear.cpp, map_scene_test.cpp) ---
  // Puts the handlers of phases 1 to 28, 34 and 35 into the phase table.
  void InstallPlayPhases();
  static void PhasePrepMenu(cScene* scene);
  static void PhasePlace(cScene* scene);
  static void PhaseSwapPlaced(cScene* scene);
  static void PhaseUnplace(cScene* scene);
  static void PhaseViewMap(cScene* scene);
  // Phases 6 and 19: the conditions window.
  static void PhaseRules(cScene* scene);
  static void PhaseStartAttack(cScene* scene);
  static void PhaseTurnBack(cScene* scene);
  static void PhasePlayerTurn(cScene* scene);
  static void PhaseUnitMenu(cScene* scene);
  static void PhaseSpecial(cScene* scene);
  static void PhaseBattleTarget(cScene* scene);
  static void PhaseWait(cScene* scene);
  static void PhaseEquip(cScene* scene);
  static void PhaseSkill(cScene* scene);
  static void PhaseStock(cScene* scene);
  static void PhaseMapMenu(cScene* scene);
  static void PhaseSearch(cScene* scene);
  static void PhaseStockView(cScene* scene);
  static void PhaseTurnEnd(cScene* scene);
  static void PhaseTestMenu(cScene* scene);
  static void PhaseTestRetry(cScene* scene);
  static void PhaseTestClear(cScene* scene);
  static void PhaseTestTurnSkip(cScene* scene);
  static void PhaseCommonVarEditor(cScene* scene);
  static void PhaseTestGameEnd(cScene* scene);
  static void PhaseBattleStart(cScene* scene);
  static void PhaseStageClear(cScene* scene);
  static void PhaseGameOver(cScene* scene);
  // The enabled unit commands for a unit: special only with a page that
  // offers it to the unit, battle only next to an active enemy.
  void BuildUnitMenu(MapUnit* unit);
  // The first page of trigger 3, or of trigger 16 on an event the unit
  // holds, that offers the special command now; its name. 0 for none.
  int FindSpecialCommand(MapUnit* unit, std::string* name);
  // The unit on the map cursor's cell, or null.
  MapUnit* UnitAtCursor() const;
  // Moves a unit over a range grid (its own cell allowed); 0 when refused.
  int MoveUnit(MapUnit* unit, int x, int y, const CellGrid& grid);
  // Scrolls the view so the unit stands where the map cursor sits.
  void ScrollToUnit(const MapUnit* unit);
  // The reward of a clear in the given turn (64-bit, never negative).
  static long long CalcStageReward(const cStage& stage, int turn, int clearedBefore);
  // Adds the reward to the stage's reward party variable within its bounds.
  static void AddStageReward(const cStage& stage, long long reward);
  // Stage clear's one-time part: guests join, candidates, the reward.
  void ApplyStageClear();

  // Changes phase; the sub-step starts at step.
  void SetPhase(int phase, int step = 0);
  // Starts browsing a unit's skills of a scene flag; 0 when it has no type
  // with the flag.
  int StartSkillBrowse(const MapUnit* unit, int flag);
  // One frame of skill browsing: next type on 0x04, the paged list, the
  // frame.
  void BrowseSkills(const MapUnit* unit, int flag);
  // Slots of a unit's skill list.
  static int SkillRowCount(const MapUnit* unit, int type);
  // Button 0x04 of a list phase: the next list of the flag (sound 5).
  void SwitchListType(int flag);
  // The paged list cursor over total entries of a list whose window is at
  // top.
  void MoveListCursor(int top, int total);
  // The list cursor on an entry of a list, `rows` rows visible.
  void OpenListAt(int type, int entry, int rows);
  // The list cursor as the list windows take it.
  mapframes::ListView ListCursorView() const;
  // A two-row question of system texts: 1 yes, 2 no or cancel, 0 waiting.
  int AskQuestion(int yesText, int noText);
  void ResetQuestionCursor();

  // Steps of the phases above, one frame each.
  void PlayerTurnCursor();
  void PickUnitOrMenu(MapUnit* unit);
  void ChooseDestination();
  void UnitCommandMenu();
  void BackToCommandMenu();
  int StartBattleSkillChoice();
  void AimFromActor();
  void ChooseBattleSkill();
  void ChooseBattleTarget();
  void RequestMapBattle();
  // One frame of the skill (stock 0) or stock (1) command.
  void UseOnMapStep(int stock);
  int StartUseChoice(int stock);
  void ChooseUseEntry(int stock);
  void BrowseStock();
  void ChooseUseTarget(int stock);
  // Uses the chosen skill (or stock item) on the target; 1 when it happened.
  int UseChosenOn(MapUnit* target, int stock);
  int KeepBattleSkill();
  void EndOfAction();
  void FinishStageClear();
  void FinishGameOver();
  int PlaceOnStart(MapUnit* unit, int x, int y);
  int IsSwappableCell(int x, int y) const;
  void BrowseUnitAtCursor();
  void BuildConditionRows();
  void ChooseConditionRow();
  void AimAtCondition(const cEndCond& cond);
  void LookAtConditionTarget();
  void StartStage();
  int TestQuestion(int yesText, int noText);
  void BrowseCommonVars();
  void EditCommonVar();
  void DrawCursorFrame();
  void DrawRangeFrame(const CellGrid& grid);
  void DrawPrepFrame();
  void DrawRosterFrame();
  void DrawCommonVarFrame();

  std::string m_strSpecialName;            // label of the special command offered
  int m_nSkillTypes = 0;                   // skill types with the browsing flag
  int m_anSavedBattleSkill[2] = {-1, -1};  // battle skill before a choice
  const cEndCond* m_apCondRow[18] = {};    // the conditions window's rows
  int m_bNoConds = 0;
  const cEndCond* m_lpShownCond = nullptr;  // the condition being looked at
  long long m_nClearReward = 0;
  double m_dClearCount = 0;
  double m_dGameOverCount = 0;
  int m_nTurnSkipOld = 0;
  VECTOR_CLASS<int> m_vCommonCopy;  // the common variables when the editor opened
  int m_nVarTop = 0;
  int m_nEditedVar = -1;  // common variable being edited, or -1
  int m_nEditOld = 0;
  // --- end of the player-turn block ---

  int m_nReturnPhase = 0;
  int m_nReturnStep = 0;
  VECTOR_CLASS<int> m_vUnitCmd;   // enabled unit commands
  VECTOR_CLASS<cCmd> m_vTestCmd;  // the test menu
  MapUnit* m_lpLeader = nullptr;
  std::vector<MapUnit*> m_vAlly;
  std::list<cEnemy> m_lEnemyRecord;  // the scene's enemy copies
  std::vector<MapUnit*> m_vEnemy;    // their units, in the same order
  MapGrid m_Grid;
  int m_anListCursor[4] = {};  // type, entry, first row, visible rows
  SceneBackground m_Background;
  int m_nViewX = 0;
  int m_nViewY = 0;
  int m_nTurn = 1;
  int m_bLatchOnce = 0;
  int m_nSide = 1;  // 1 allies' turn, 0 enemies'
  VECTOR_CLASS<int> m_vGroupAppeared;
  cChara* m_lpChosen = nullptr;
  MapUnit* m_lpActor = nullptr;
  MapUnit* m_lpTarget = nullptr;
  int m_nEventResult = 0;
  int m_bClearedBefore = 0;
  int m_bActAgain = 0;
  const cGroupPos* m_lpStartGroup = nullptr;  // the allies' start cells
  int m_bStageLost = 0;                       // a retry could not read the stage again
  MapUnit m_aRosterUnit[kRosterSize];
  std::list<MapUnit> m_lUnitStore;  // units of the enemies and guests
  std::list<cFriend> m_lGuest;      // allies placed from the ally table
  DWORD m_dwStepTime = 0;
  int m_nPointBlink = 0;  // frame counter of the point overlay

  // === Event interpreter and the event actions on the map
  // (event_interpreter.cpp, event_thread.cpp, map_event_actions.cpp) ===
  // An action handler: 1 when its action is finished, 0 to be called again
  // in the next frame.
  using ActionHandler = int (cMapScene::*)();
  // One pass over the stage's events for a trigger; 1 when a page ran.
  int RunEventPass(MapUnit* actor, int trigger);
  // Whether a page's character condition holds for the actor; fills list
  // with the matched units when one is given.
  int CheckPageCharaCondition(MapUnit* actor, const cEvent& event, const cEventPage& page,
                              std::vector<MapUnit*>* list);
  int FindCharasForCondition(MapUnit* actor, const cEvent& event, const cEventPage& page,
                             std::vector<MapUnit*>* list);
  int FindAlliesInArea(const cEvent& event, const cEventPage& page, int filters, std::vector<MapUnit*>* list);
  int FindEnemiesInArea(const cEvent& event, const cEventPage& page, int filters,
                        std::vector<MapUnit*>* list);
  int TestCharaForCondition(MapUnit* unit, const cEvent& event, const cEventPage& page, int filters,
                            std::vector<MapUnit*>* list);
  static int IsCharaAtEvent(const MapUnit& unit, const cEvent& event);
  static int IsCharaInGroup(const MapUnit& unit, int group);
  // Runs the current page's actions on the event thread and serves its
  // requests until it has ended.
  void RunCurrentPage();
  // The event thread's body: one action step per frame.
  void EventThreadMain();
  // Calls the current action's handler by its kind.
  int RunCurrentAction();
  // The game-loop thread's side of an event request.
  void ServeEventRequest(int kind, int value);
  // The int parameter i of the current action (0 when missing).
  int ActParam(size_t i) const;

  int ActNone();
  // The message and picture actions (kinds 1 and 2) on the current action.
  int ActMessageStep();
  int ActPictureStep();
  int ActWait();
  int ActMoveMapCursor();
  int ActWarp();
  int ActEnemyGroup();
  int ActCopyEnemy();
  int ActPlaceAlly();
  int ActChangeInitialPosition();
  int ActEventVariable();
  int ActCommonVariable();
  int ActMapChip();
  int ActEventGraphic();
  int ActSound();
  int ActBgm();
  int ActStatus();
  int ActMoney();
  int ActLearnSkill();
  int ActStock();
  int ActAddGoods();
  int ActRandomSkill();
  int ActRecruitShop();
  int ActParty();
  int ActStageClear();
  int ActGameOver();
  int ActGoBack();
  // The stage-start-only actions: 1 under the stage-start trigger, else 0
  // after the test-play report of the action's name.
  int OnlyAtStageStart(const char* actionName);
  // The unit of the leader when it is on the map and not defeated, or null.
  MapUnit* ValidLeader() const;

  int m_nTrigger = 0;
  cEvent* m_lpEvent = nullptr;         // the event the event thread runs
  cEventPage* m_lpPage = nullptr;      // its page
  cEventAct* m_lpAct = nullptr;        // the action being executed
  int m_nActStep = 0;                  // the running handler's own state
  int m_bPageRan = 0;                  // a page of the current event ran in this pass
  std::vector<MapUnit*> m_vCondition;  // units the page's character condition matched
  int m_nWaitCount = 0;
  int m_nWaitLength = 0;
  DWORD m_dwEventSeed = 0;  // the event thread's random seed
  // Passes of one RunEvents call at most: a chain of events that keep
  // enabling each other stops there.
  int m_nEventPassLimit = 100000;
  // === end of the event interpreter block ===

  // --- Event pictures and messages (the message and picture actions), the
  // battle forecast ---
  // Set-up of a message action (kind 1: 26 ints, the text): replaces or
  // erases by id, makes the window and its picture. 0 when nothing is shown.
  int RunMessage(const cEventAct& act);
  // One frame of a message action; step is the action step (0 on the first
  // call). Waits for the decide button or the timer; 1 when finished.
  int ActMessage(const cEventAct& act, int& step);
  // Set-up of a picture action (kind 2: 18 ints). 0 when nothing is shown.
  int RunPicture(const cEventAct& act);
  // One frame of a picture action, as ActMessage.
  int ActPicture(const cEventAct& act, int& step);
  // Draws the picture list (the map's picture layer).
  void DrawEventPictures(int pictureArg);
  // Draws every message, over the pictures.
  void DrawEventMessages();
  // Releases every message and picture (the stage ends).
  void ReleaseEventLayers();
  // The entry at an index of a list, or null.
  EventMessage* MessageAt(int index);
  cPictureLayer* PictureAt(int index);

  std::list<EventMessage> m_lMessage;
  std::list<cPictureLayer> m_lPicture;
  int m_nLastMessage = -1;  // the entry the running action made
  int m_nLastPicture = -1;
  // The forecast panel of two map characters at y (the map uses 300):
  // nothing for a missing one, two of one side, or with the forecast off.
  void ShowBattleForecast(int y, cChara* a, cChara* b, int land);
  // Who draws that panel: the battle's drawing, installed with the scenes.
  using ForecastPanel = void (*)(SurfaceDesc* screen, int y, cChara& a, cChara& b, int land);
  static void SetForecastPanel(ForecastPanel panel);
  // The test key F6 on the map: asks, then restores HP, SP and uses of
  // every ally in use on the map. 1 when the player said yes.
  int TestRestoreAllies();
  // --- end of event pictures, messages and the battle forecast ---

 private:
  // The constructor's part: backups or the retry's restore, and the
  // members' starting values.
  void EnterStage();
  void AfterBattle();
  int RunAfterBattleChain(MapUnit* ally, MapUnit* enemy);
  void SetupRosterUnits();
  // Class movement, flying and leader flags of the roster slots' units from
  // their characters as they stand (the party may change during a stage).
  void RefreshRosterUnits();
  void DrawUnitSprite(SurfaceDesc* screen, const MapUnit& unit, int px, int py);
};

// The blink counter of the event graphics, shared by all map drawing.
extern int g_nEventBlink;

// System text n (empty when missing).
const std::string& MapText(int n);

// Asks the main window to play system sound n.
void PlayMapSound(int n);

// Copies a placement into a unit and its enemy record: id, cell, group and
// character id where flagged, and the movement AI.
void SetPlacement(MapUnit& unit, cEnemy& record, const cPutEnemy& request);
