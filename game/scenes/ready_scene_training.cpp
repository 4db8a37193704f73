/*
 * Runs the training phase of the preparation scene, where the player sets up a practice fight
 * between two fighters on a chosen terrain and win count, then goes to battle and comes back.
 * PhaseTraining dispatches on m_nStep to one Step function per TrainingStep. Each step reads
 * input, may switch steps, and otherwise draws. State is shared through the TrainingSetup from
 * Training() and the party's training record, and nested menus use the global cursor stack. Each
 * Push on entering a submenu is matched by a Pop on leaving, and g_Cursor.GetMemory(1) reads the
 * row chosen one level down. Before battle the whole cursor is copied into the setup and restored
 * on return.
 */
#include <algorithm>
#include <string>

#include "datamodel/clamp_limits.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "framework/base/message_text.h"
#include "framework/image/dib_image.h"
#include "game/battle/chara_windows.h"
#include "game/battle/skill_window.h"
#include "game/engine/battle_request.h"
#include "game/engine/command_list.h"
#include "game/engine/command_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_device.h"
#include "game/engine/fade.h"
#include "game/engine/game_fonts.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/sound_effects.h"
#include "game/map/roster_grid.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/skill_list_use.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/system_sound.h"
#include "game/scenes/training_setup.h"
#include "platform/core/crt.h"

namespace {

// Indices of m_vTrainingCmd, m_vEntryCmd and m_vEntrySideCmd. CmdList::GetCmdNum maps a cursor row
// to them, so hidden commands do not shift the meanings.
enum TrainingCommand { TR_START = 0, TR_ENTRY1, TR_ENTRY2, TR_TERRAIN, TR_WINS, TR_END };
enum EntryCommand { EN_ALLY = 0, EN_ENEMY, EN_SKILL, EN_BACK };
enum ConfirmCommand { CF_ENTRY = 0, CF_SKILL, CF_BACK };
// Step 8 has no handler. Any step value without a case falls back to ST_MENU in PhaseTraining.
enum TrainingStep {
  ST_START = 0,
  ST_MENU = 1,
  ST_NUMBER = 2,
  ST_ENTRY = 3,
  ST_ALLY = 4,
  ST_ENEMY = 5,
  ST_CONFIRM = 6,
  ST_SKILLS = 7,
  ST_TO_BATTLE = 9,
  ST_FROM_BATTLE = 10,
  ST_MESSAGE = 11,
};

constexpr int kMenuX = 128;
constexpr int kMenuY = 256;
constexpr int kRow = 16;
constexpr int kInfoX = 16;
constexpr int kInfoY = 16;
constexpr int kGridX = kReadyGridX;
constexpr int kGridY = kReadyGridY;
constexpr int kGridStep = 32;
constexpr int kListX = 208;
constexpr int kListY = 256;
constexpr int kListWidth = 256;
constexpr int kMaxRows = 10;
constexpr int kConfirmX = 272;
constexpr int kConfirmY = 300;
constexpr int kSlotX = 16;
constexpr int kSlotY = 232;
constexpr int kSlotRowY = 248;
constexpr int kSkillTextY = 208;
constexpr int kPreviewX = 248;
constexpr int kSameCharaText = 25;
// The skill-list flag used for every list query and key help in this phase.
constexpr int kSkillFlag = USE_UNNAMED;
constexpr int kCentre = 10000;

constexpr uint16_t kDecide = 0x01;
constexpr uint16_t kCancel = 0x02;
constexpr uint16_t kKeyNextList = 0x04;
constexpr uint16_t kKeyReserve = 0x08;
constexpr int kSoundSwitch = 5;
constexpr int kSoundEquip = 7;

SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }
const Input& In() { return g_Input[0]; }
bool Pressed(uint16_t button) { return (In().m_wButton & button) != 0; }
cTraining& Record() { return g_Party.m_Training; }

int LabelLength(const VECTOR_CLASS<cCmd>& cmds, int command) {
  return MbTextLength(cmds.At(command).m_strText.c_str());
}

void Go(cReadyScene& s, int step) { s.m_nStep = step; }

void Push() { g_Cursor.Push(0); }

// Pops one stack level per call, so Pop(3) unwinds three nested menus.
void Pop(int times = 1) {
  for (int i = 0; i < times; ++i) g_Cursor.Pop(1);
}

// --- Drawing ---

void RenderTrainingWindow(SurfaceDesc* screen, const TrainingSetup& setup) {
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vTrainingCmd;
  const int count = CmdList::CountEnabled(cmds);
  if (!screen || count == 0) return;
  // The terrain text gets a leading space so it stands apart from its label.
  const std::string terrain = " " + setup.TerrainText(Record().m_nTerrain);
  const std::string wins = TrainingSetup::WinsText(Record().m_nWins);
  const bool hasTerrain = cmds.size() > TR_TERRAIN && cmds[TR_TERRAIN].m_bEnabled;
  const bool hasWins = cmds.size() > TR_WINS && cmds[TR_WINS].m_bEnabled;
  // Width is the widest label, or the terrain label plus its text plus one cell, or the wins label
  // plus 48 px. For example, a 2-character label with " Sea" gives 32 + 64 + 16 = 112.
  int width = CmdList::GetMaxLabelWidth(cmds, 16);
  if (hasTerrain)
    width = std::max(width, 16 * LabelLength(cmds, TR_TERRAIN) + 16 * MbTextLength(terrain.c_str()) + 16);
  if (hasWins) width = std::max(width, 16 * LabelLength(cmds, TR_WINS) + 48);
  DDFont& font = g_Fonts[2];
  font.DrawWindow(screen, kMenuX, kMenuY, width, kRow * count);
  DrawCommandWindow(screen, kMenuX, kMenuY, cmds, 0);
  const auto value = [&](int command, const std::string& text) {
    // Values go one cell past the label, on the row GetCursorPos gives for the command among the
    // enabled ones.
    const int x = kMenuX + 16 * (LabelLength(cmds, command) + 1);
    font.DrawText(screen, x, kMenuY + kRow * CmdList::GetCursorPos(command, cmds), text.c_str());
  };
  if (hasTerrain) value(TR_TERRAIN, terrain);
  if (hasWins) value(TR_WINS, wins);
}

void DrawTrainingEnemyList(SurfaceDesc* screen, int x, int y, int first, int rows,
                           const VECTOR_CLASS<cEnemy>& list) {
  if (!screen || rows <= 0) return;
  g_Fonts[2].DrawWindow(screen, x, y, kListWidth, kRow * rows);
  for (int i = 0; i < rows; ++i) {
    const int index = first + i;
    // Rows past the end of the list are left blank instead of read.
    if (index < 0 || index >= static_cast<int>(list.size())) continue;
    g_Fonts[2].DrawText(screen, x + 16, y + kRow * i, list[static_cast<size_t>(index)].m_strName.c_str());
  }
}

void DrawTrainingEntryMenu(SurfaceDesc* screen) {
  DrawCommandWindow(screen, kMenuX, kMenuY, g_System.m_vEntryCmd, 1);
}

void DrawInfoOf(const cChara* c) {
  if (c) DrawInfoWindow(Screen(), *c, kInfoX, kInfoY, 1);
}

void DrawTopCursor() { DrawMenuCursor(g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 0); }

void DrawMenuScreen(cReadyScene& s) {
  const TrainingSetup& setup = Training();
  s.Redraw(0, 0);
  RenderTrainingWindow(Screen(), setup);
  DrawVersusPortraits(Screen(), setup.fighter[0], setup.fighter[1]);
}

// --- Sub-steps ---

void StepMenu(cReadyScene& s);

void StepStart(cReadyScene& s) {
  TrainingSetup& setup = Training();
  g_Cursor.Top() = CursorEntry();
  // The setup is rebuilt and its fighters resolved from the record on each entry. StepMenu then
  // runs in the same frame, so the first frame already takes input and draws.
  setup.Rebuild();
  setup.Resolve(Record());
  s.m_nListTop = 0;
  setup.keyHelpLists = CountSkillTypesWith(kSkillFlag);
  Go(s, ST_MENU);
  StepMenu(s);
}

void StartBattle(cReadyScene& s) {
  TrainingSetup& setup = Training();
  // The buzzer sounds with no message when either side is empty.
  if (!setup.fighter[0] || !setup.fighter[1]) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  if (setup.fighter[0] == setup.fighter[1]) {
    // The fighter is the same on both sides. This push gives StepMessage a level to pop when it
    // returns to ST_MENU.
    Push();
    PlaySystemSound(SE_BUZZER);
    s.m_strMessage = g_System.m_vText.At(kSameCharaText);
    s.m_nReturnStep = ST_MENU;
    Go(s, ST_MESSAGE);
    return;
  }
  // Only the random entry: there is no terrain to fight on.
  if (setup.terrains.size() < 2) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  PlaySystemSound(SE_DECIDE);
  // crt_rand() % 2 passes 0 or 1 to FillRequest.
  setup.FillRequest(Record(), crt_rand() % 2);
  g_SceneManager.m_nNext = SCENE_BATTLE;
  Go(s, ST_TO_BATTLE);
}

void EditNumber(cReadyScene& s, int command) {
  TrainingSetup& setup = Training();
  PlaySystemSound(SE_DECIDE);
  setup.numberCommand = command;
  setup.numberValue = command == TR_TERRAIN ? &Record().m_nTerrain : &Record().m_nWins;
  setup.numberMin = 0;
  // Terrain runs from 0 to the last terrain index, and wins from 0 to 9. numberBefore keeps the
  // value so a cancel can restore it.
  setup.numberMax = command == TR_TERRAIN ? static_cast<int>(setup.terrains.size()) - 1 : 9;
  setup.numberBefore = *setup.numberValue;
  Push();
  Go(s, ST_NUMBER);
}

void OnMenuCommand(cReadyScene& s, int command) {
  switch (command) {
    case TR_START:
      StartBattle(s);
      break;
    case TR_ENTRY1:
    case TR_ENTRY2:
      PlaySystemSound(SE_DECIDE);
      // The side indexes fighter[] for the entry, info and skill views that follow.
      Training().side = command == TR_ENTRY1 ? 0 : 1;
      Push();
      Go(s, ST_ENTRY);
      break;
    case TR_TERRAIN:
    case TR_WINS:
      EditNumber(s, command);
      break;
    case TR_END:
      PlaySystemSound(SE_DECIDE);
      s.BackToMainMenu();
      break;
    default:
      break;
  }
}

void StepMenu(cReadyScene& s) {
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vTrainingCmd;
  g_Cursor.Move(In(), kMenuX, kMenuY, 0, kRow, 1, CmdList::CountEnabled(cmds));
  PlayCursorSound(In(), 2, SE_CURSOR);
  if (Pressed(kDecide)) {
    OnMenuCommand(s, CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds));
  } else if (Pressed(kCancel)) {
    PlaySystemSound(SE_CANCEL);
    s.BackToMainMenu();
  } else {
    DrawMenuScreen(s);
    DrawTopCursor();
  }
}

void StepNumber(cReadyScene& s) {
  TrainingSetup& setup = Training();
  // Only one of up or down applies per frame, and up wins when both are held.
  if (In().m_wDir & kDirUp) {
    AddWrap(*setup.numberValue, 1, setup.numberMin, setup.numberMax);
  } else if (In().m_wDir & kDirDown) {
    AddWrap(*setup.numberValue, -1, setup.numberMin, setup.numberMax);
  }
  PlayCursorSound(In(), 2, SE_CURSOR);
  if (Pressed(kDecide) || Pressed(kCancel)) {
    PlaySystemSound(Pressed(kDecide) ? SE_DECIDE : SE_CANCEL);
    if (!Pressed(kDecide)) *setup.numberValue = setup.numberBefore;
    Pop();
    Go(s, ST_MENU);
    return;
  }
  DrawMenuScreen(s);
  // GetMemory(1) is the menu row kept by the Push in EditNumber. Without it the cursors are not
  // drawn.
  const CursorEntry* row = g_Cursor.GetMemory(1);
  if (!row) return;
  DrawMenuCursor(row->nPixelX, row->nPixelY, 1);
  const int offset = 16 * (LabelLength(g_System.m_vTrainingCmd, setup.numberCommand) + 1);
  DrawMenuCursor(row->nPixelX + offset, row->nPixelY, 0);
}

// Opens the skill view of c; 0 (the buzzer) when c has no list to show.
int OpenSkillView(cReadyScene& s, cChara* c, int fromEntryMenu) {
  // The first list is found through FirstSkillListForChara. fromEntryMenu decides whether cancel
  // in the skill view returns to ST_ENTRY or ST_CONFIRM.
  int list = 0;
  if (!c || !FirstSkillListForChara(&list, kSkillFlag, *c)) {
    PlaySystemSound(SE_BUZZER);
    return 0;
  }
  TrainingSetup& setup = Training();
  s.m_nSkillList = list;
  setup.reserveView = 0;
  setup.viewed = c;
  setup.fromEntryMenu = fromEntryMenu;
  s.m_nListTop2 = 0;
  Push();
  Go(s, ST_SKILLS);
  return 1;
}

void OnEntryCommand(cReadyScene& s, int command) {
  TrainingSetup& setup = Training();
  switch (command) {
    case EN_ALLY:
      PlaySystemSound(SE_DECIDE);
      Push();
      Go(s, ST_ALLY);
      break;
    case EN_ENEMY:
      if (setup.enemies.empty()) {
        PlaySystemSound(SE_BUZZER);
        break;
      }
      PlaySystemSound(SE_DECIDE);
      s.m_nListTop = 0;
      Push();
      Go(s, ST_ENEMY);
      break;
    case EN_SKILL:
      // OpenSkillView already sounds the buzzer on failure, so the decide sound plays only when
      // the view opened.
      if (OpenSkillView(s, setup.fighter[setup.side], 1)) PlaySystemSound(SE_DECIDE);
      break;
    case EN_BACK:
      PlaySystemSound(SE_DECIDE);
      // Matches the Push made by OnMenuCommand on entering this menu.
      Pop();
      Go(s, ST_MENU);
      break;
    default:
      break;
  }
}

void StepEntry(cReadyScene& s) {
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vEntryCmd;
  g_Cursor.Move(In(), kMenuX, kMenuY, 0, kRow, 1, CmdList::CountEnabled(cmds));
  PlayCursorSound(In(), 2, SE_CURSOR);
  if (Pressed(kDecide)) {
    OnEntryCommand(s, CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds));
  } else if (Pressed(kCancel)) {
    PlaySystemSound(SE_CANCEL);
    Pop();
    Go(s, ST_MENU);
  } else {
    const TrainingSetup& setup = Training();
    s.Redraw(0, 0);
    DrawInfoOf(setup.fighter[setup.side]);
    DrawTrainingEntryMenu(Screen());
    DrawTopCursor();
  }
}

// Index on the 8-column roster grid. For example, cell (3, 2) gives 3 + 16 = 19.
int GridIndexOf(const CursorEntry& e) { return e.nCellX + 8 * e.nCellY; }

// Decide on a candidate: the buzzer for none, else on to the confirmation.
void DecideCandidate(cReadyScene& s, bool usable) {
  if (!usable) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  PlaySystemSound(SE_DECIDE);
  Push();
  Go(s, ST_CONFIRM);
}

void BackToEntryMenu(cReadyScene& s) {
  PlaySystemSound(SE_CANCEL);
  Pop();
  Go(s, ST_ENTRY);
}

void StepAlly(cReadyScene& s) {
  TrainingSetup& setup = Training();
  g_Cursor.Move(In(), kGridX, kGridY, kGridStep, kGridStep, 8, 8);
  PlayCursorSound(In(), 3, SE_CURSOR);
  const int index = GridIndexOf(g_Cursor.Top());
  // Cells past the end of the roster have no candidate.
  setup.allyCandidate =
      index < static_cast<int>(g_Roster.size()) ? &g_Roster[static_cast<size_t>(index)] : nullptr;
  setup.viewed = setup.allyCandidate;
  // Only one candidate is ever set. BackToCandidates and OnConfirmCommand tell the ally and enemy
  // paths apart by whether allyCandidate is null.
  setup.enemyCandidate = nullptr;
  if (Pressed(kDecide)) {
    // Only a roster slot in use may be entered.
    DecideCandidate(s, setup.allyCandidate && IsRosterSlotInUse(*setup.allyCandidate));
  } else if (Pressed(kCancel)) {
    BackToEntryMenu(s);
  } else {
    // The roster grid alone, without the main menu beside it.
    s.Redraw(0, 0);
    if (SurfaceDesc* screen = Screen()) DrawRosterGrid(screen, kReadyGridX, kReadyGridY, 0);
    DrawInfoOf(setup.viewed);
    DrawGridCursor(g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 0);
  }
}

void StepEnemy(cReadyScene& s) {
  TrainingSetup& setup = Training();
  const int total = static_cast<int>(setup.enemies.size());
  s.m_nListRows = std::min(total, kMaxRows);
  g_Cursor.MovePaged(In(), 1, &s.m_nListTop, kListY, kRow, kListX, s.m_nListRows, total, 1, nullptr);
  PlayCursorSound(In(), 3, SE_CURSOR);
  const int row = g_Cursor.Top().nCellY;
  setup.enemyCandidate = row >= 0 && row < total ? &setup.enemies[static_cast<size_t>(row)] : nullptr;
  setup.viewed = setup.enemyCandidate;
  setup.allyCandidate = nullptr;
  if (Pressed(kDecide)) {
    // An enemy with class 0 cannot be entered.
    DecideCandidate(s, setup.enemyCandidate && setup.enemyCandidate->m_nClass != 0);
  } else if (Pressed(kCancel)) {
    BackToEntryMenu(s);
  } else {
    s.Redraw(0, 0);
    DrawInfoOf(setup.viewed);
    DrawTrainingEnemyList(Screen(), kListX, kListY, s.m_nListTop, s.m_nListRows, setup.enemies);
    DrawTopCursor();
  }
}

void BackToCandidates(cReadyScene& s) {
  Pop();
  Go(s, Training().allyCandidate ? ST_ALLY : ST_ENEMY);
}

void OnConfirmCommand(cReadyScene& s, int command) {
  TrainingSetup& setup = Training();
  PlaySystemSound(SE_DECIDE);
  switch (command) {
    case CF_ENTRY: {
      const CursorEntry* below = g_Cursor.GetMemory(1);
      // The candidate cursor is one level down. It gives a grid index for an ally or a list row
      // for an enemy, and 0 without it. Pop(3) then unwinds the confirm, candidate and entry
      // levels to reach the menu.
      const int index = !below ? 0 : setup.allyCandidate ? GridIndexOf(*below) : below->nCellY;
      setup.Enter(Record(), setup.side, index);
      Pop(3);
      Go(s, ST_MENU);
      break;
    }
    case CF_SKILL: {
      cChara* c = setup.allyCandidate ? static_cast<cChara*>(setup.allyCandidate) : setup.enemyCandidate;
      // fromEntryMenu 0 makes cancel in the skill view come back to this confirmation.
      OpenSkillView(s, c, 0);
      break;
    }
    case CF_BACK:
      BackToCandidates(s);
      break;
    default:
      break;
  }
}

void StepConfirm(cReadyScene& s) {
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vEntrySideCmd;
  g_Cursor.Move(In(), kConfirmX, kConfirmY, 0, kRow, 1, CmdList::CountEnabled(cmds));
  PlayCursorSound(In(), 2, SE_CURSOR);
  if (Pressed(kDecide)) {
    OnConfirmCommand(s, CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds));
  } else if (Pressed(kCancel)) {
    PlaySystemSound(SE_CANCEL);
    BackToCandidates(s);
  } else {
    s.Redraw(0, 0);
    DrawInfoOf(Training().viewed);
    DrawCommandWindow(Screen(), kConfirmX, kConfirmY, cmds, 1);
    DrawTopCursor();
  }
}

// The slots (or the reserve) of the shown list; null when the list is missing.
const VECTOR_CLASS<cAcqSkill>* ShownSkills(const cReadyScene& s) {
  const TrainingSetup& setup = Training();
  const cChara* c = setup.viewed;
  // reserveView chooses between the reserve lists and the equipped lists of the viewed fighter.
  const auto& lists = setup.reserveView ? c->m_aReserveSkill : c->m_aEquipSkill;
  if (s.m_nSkillList < 0 || s.m_nSkillList >= static_cast<int>(lists.size())) return nullptr;
  return &lists[static_cast<size_t>(s.m_nSkillList)];
}

void DecideBattleSkill(const cReadyScene& s) {
  const TrainingSetup& setup = Training();
  // Equipping happens only in battle mode 1 and in the equip view. Enemies get the buzzer, and
  // EquipSkill's result picks the sound.
  if (Limits().BattleMode() != 1 || setup.reserveView) return;
  if (setup.viewed->m_bEnemy) {
    PlaySystemSound(SE_BUZZER);
    return;
  }
  const int done = EquipSkill(*setup.viewed, s.m_nSkillList, g_Cursor.Top().nCellY);
  PlaySystemSound(done ? kSoundEquip : SE_BUZZER);
}

void SwitchReserve(cReadyScene& s) {
  TrainingSetup& setup = Training();
  const cSkillList* list = s.m_nSkillList >= 0 && s.m_nSkillList < static_cast<int>(g_SkillListTable.size())
                               ? &g_SkillListTable[static_cast<size_t>(s.m_nSkillList)]
                               : nullptr;
  // Only lists flagged m_bReserve have a reserve view. The cursor and scroll reset because the
  // other list can have a different length.
  if (!list || !list->m_bReserve) return;
  PlaySystemSound(kSoundSwitch);
  setup.reserveView ^= 1;
  g_Cursor.Top() = CursorEntry();
  s.m_nListTop2 = 0;
}

void DrawSkillView(cReadyScene& s, int total) {
  const TrainingSetup& setup = Training();
  SurfaceDesc* screen = Screen();
  s.Redraw(0, 0);
  DrawInfoOf(setup.viewed);
  SkillDetailView view;
  view.first = s.m_nListTop2;
  view.rows = s.m_nListRows2;
  view.reserve = setup.reserveView;
  // In automatic battle the skills the battle's skill command cannot use are greyed.
  view.context = g_System.m_nBattleMode == 1 ? kMenuBattleSkill : 0;
  DrawSkillDetail(screen, *setup.viewed, kSlotX, kSlotY, s.m_nSkillList, view);
  const VECTOR_CLASS<cAcqSkill>* shown = ShownSkills(s);
  const int row = g_Cursor.Top().nCellY;
  if (shown && row >= 0 && row < total)
    DrawSkillDescription(screen, s.m_nSkillList, (*shown)[static_cast<size_t>(row)].m_nSkill, kSlotX,
                         kSkillTextY);
  // The reserve view shows no preview. PreviewList gives the list shown beside the current one,
  // and a negative value means none.
  const int next = setup.reserveView ? -1 : PreviewList(s.m_nSkillList, kSkillFlag);
  if (next >= 0 && next < static_cast<int>(setup.viewed->m_aEquipSkill.size())) {
    SkillDetailView preview;
    preview.context = view.context;
    preview.rows =
        std::min(kMaxRows, static_cast<int>(setup.viewed->m_aEquipSkill[static_cast<size_t>(next)].size()));
    DrawSkillDetail(screen, *setup.viewed, kPreviewX, kSlotY, next, preview);
  }
  // Key help appears only with more than one list to switch between, and never in the reserve
  // view.
  const std::string help = setup.keyHelpLists > 1 && !setup.reserveView ? SkillMenuKeyHelp(kSkillFlag) : "";
  if (screen && !help.empty())
    g_Fonts[2].DrawText(screen, kSlotX, kSlotY + kRow * (s.m_nListRows2 + 1) + 4, help.c_str());
  DrawTopCursor();
}

void StepSkills(cReadyScene& s) {
  TrainingSetup& setup = Training();
  // Lists switch only in the equip view, where the reserve view does not hold a list of its own.
  if (Pressed(kKeyNextList) && !setup.reserveView) {
    PlaySystemSound(kSoundSwitch);
    const int before = s.m_nSkillList;
    int selection = 0;
    StepSkillList(&s.m_nSkillList, &selection, &g_Cursor.Top().nCellY, kSkillFlag);
    if (s.m_nSkillList != before) s.m_nListTop2 = 0;
  }
  const VECTOR_CLASS<cAcqSkill>* shown = ShownSkills(s);
  const int total = shown ? static_cast<int>(shown->size()) : 0;
  // Rows are recomputed each frame because a list switch or reserve toggle can change the length.
  s.m_nListRows2 = std::min(total, kMaxRows);
  g_Cursor.MovePaged(In(), 1, &s.m_nListTop2, kSlotRowY, kRow, kSlotX, s.m_nListRows2, total, 1, nullptr);
  PlayCursorSound(In(), 3, SE_CURSOR);
  if (Pressed(kDecide)) DecideBattleSkill(s);
  if (Pressed(kCancel)) {
    PlaySystemSound(SE_CANCEL);
    Pop();
    // The step to return to is read before fromEntryMenu is cleared.
    Go(s, setup.fromEntryMenu ? ST_ENTRY : ST_CONFIRM);
    setup.fromEntryMenu = 0;
    return;
  }
  // The reserve key is ignored in a frame where the next-list key is also pressed.
  if (Pressed(kKeyReserve) && !Pressed(kKeyNextList)) SwitchReserve(s);
  DrawSkillView(s, total);
}

void DrawMenuWithCursor(cReadyScene& s) {
  DrawMenuScreen(s);
  DrawTopCursor();
}

void StepToBattle(cReadyScene& s) {
  DrawMenuWithCursor(s);
  // The menu is drawn each frame until the fade-out finishes. Only then does the scene manager
  // switch to the battle.
  if (!DDFadeOut(g_SceneManager.m_nFadeSpeed)) return;
  // The step is set before the switch, so when this scene resumes it continues in ST_FROM_BATTLE.
  Go(s, ST_FROM_BATTLE);
  SceneManager& m = g_SceneManager;
  m.m_bKeep = 1;
  m.m_nCurrent = m.m_nNext;
  m.m_nPrevious = SCENE_READY;
  Training().savedCursor = g_Cursor;
  Training().backFromBattle = 1;
}

void RequestReadyMusic() {
  // Uses entry 1 of the party's music list and of the scene loop flags, or 0 when a list is too
  // short.
  const int entry = g_Party.m_vBgm.size() > 1 ? g_Party.m_vBgm[1] : 0;
  const int loop = g_System.m_vSceneBgmLoop.size() > 1 ? g_System.m_vSceneBgmLoop[1] : 0;
  g_SceneManager.RequestBgm(entry, loop, SCENE_READY);
}

void StepFromBattle(cReadyScene& s) {
  TrainingSetup& setup = Training();
  // The flag makes the cursor restore and music request happen once, on the first frame back from
  // battle.
  if (setup.backFromBattle) {
    setup.backFromBattle = 0;
    g_Cursor = setup.savedCursor;
    RequestReadyMusic();
  }
  DrawMenuWithCursor(s);
  // The menu becomes interactive only after the fade-in completes.
  if (DDFadeIn(g_SceneManager.m_nFadeSpeed)) Go(s, ST_MENU);
}

void StepMessage(cReadyScene& s) {
  if (Pressed(kDecide)) {
    PlaySystemSound(SE_DECIDE);
    // Matches the Push made before the message was shown. m_nReturnStep picks the step to go back
    // to.
    Pop();
    Go(s, s.m_nReturnStep);
    return;
  }
  s.Redraw(0, 0);
  if (SurfaceDesc* screen = Screen())
    g_Fonts[2].DrawFittedWindowText(screen, kCentre, kCentre, s.m_strMessage.c_str());
}

}  // namespace

void cReadyScene::PhaseTraining(cScene* scene) {
  cReadyScene& s = *static_cast<cReadyScene*>(scene);
  switch (s.m_nStep) {
    case ST_START:
      StepStart(s);
      break;
    case ST_MENU:
      StepMenu(s);
      break;
    case ST_NUMBER:
      StepNumber(s);
      break;
    case ST_ENTRY:
      StepEntry(s);
      break;
    case ST_ALLY:
      StepAlly(s);
      break;
    case ST_ENEMY:
      StepEnemy(s);
      break;
    case ST_CONFIRM:
      StepConfirm(s);
      break;
    case ST_SKILLS:
      StepSkills(s);
      break;
    case ST_TO_BATTLE:
      StepToBattle(s);
      break;
    case ST_FROM_BATTLE:
      StepFromBattle(s);
      break;
    case ST_MESSAGE:
      StepMessage(s);
      break;
    default:
      Go(s, ST_MENU);
      break;
  }
}
