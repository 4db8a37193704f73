// Saving, configuration, help and the end of the game: phases 9, 12, 13 and
// 14 of the preparation scene.
#include <algorithm>
#include <cstdio>
#include <string>

#include "datamodel/database.h"
#include "datamodel/database_save.h"
#include "datamodel/system.h"
#include "framework/base/message_text.h"
#include "framework/image/dib_image.h"
#include "game/engine/command_list.h"
#include "game/engine/command_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/sound_effects.h"
#include "game/engine/system_ini.h"
#include "game/engine/window_tint.h"
#include "game/rules/party.h"
#include "game/rules/save_file_info.h"
#include "game/rules/save_game.h"
#include "game/scenes/help_book.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/save_slot_list.h"
#include "game/scenes/system_sound.h"
#include "reportlog/report_log.h"

namespace {

// Row height in pixels. It also serves as the width of one character cell in the width sums below.
constexpr int kRow = 16;
constexpr int kSaveSound = 12;
constexpr int kPageSound = 13;
constexpr int kMaxRows = 20;

// Fixed points of these phases.
constexpr int kSaveListX = 8, kSaveListY = 32;
constexpr int kSaveAskX = 272, kSaveAskY = 400;
constexpr int kConfigY = 320;
constexpr int kHelpX = 32, kHelpY = 32;
constexpr int kEndAskX = 240, kEndAskY = 224;

// System messages of the two questions.
constexpr int kTextSave = 17, kTextSaveNot = 18, kTextEnd = 19, kTextEndNot = 20;

// The notice of a failed save, in the language of the quit question.
const char* SaveFailedText() {
  return g_IniSettings.English ? "The game could not be saved.\nThe previous save data is kept."
                               : "セーブできませんでした。\n前のセーブデータはそのまま残っています。";
}
// Passed as both x and y to the text-window drawers for the notice boxes.
constexpr int kCentre = 10000;

// Indices into g_System.m_vConfigCmd. Every item below CONFIG_BACK has a value, and CONFIG_BACK
// leaves the configuration.
enum ConfigItem { CONFIG_DIFFICULTY = 0, CONFIG_HUE, CONFIG_BRIGHT, CONFIG_ALPHA, CONFIG_BACK };

// The value being edited in the configuration, its range and its value
// before the edit.
struct ConfigEdit {
  int item = 0;
  // Points straight at the party field, so every step of the edit changes the party at once. saved
  // is what a cancel writes back.
  int* value = nullptr;
  int minimum = 0;
  int maximum = 0;
  int saved = 0;
};

// Filled by ConfigMenuStep through TakeConfigItem before the step switches to 3. ConfigEditStep
// then relies on value being set.
ConfigEdit g_edit;
// Rebuilt from the database each time help is opened. The category and topic command lists are
// derived from it.
HelpBook g_help;
VECTOR_CLASS<cCmd> g_categoryCmds;
VECTOR_CLASS<cCmd> g_topicCmds;
int g_page = 0;

SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// Bit 1 is decide and bit 2 is cancel, matching the sounds played beside each test.
int Pressed(int button) { return (g_Input[0].m_wButton & button) != 0; }

// An index outside the text table gives an empty string rather than a failure.
const char* Text(int n) {
  const auto& texts = g_System.m_vText;
  return n >= 0 && n < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(n)].c_str() : "";
}

std::string Question(int first, int second) { return std::string(Text(first)) + "\n" + Text(second); }

// A two-line question box with the text one cursor width right of x.
void DrawQuestion(int x, int y, int first, int second) {
  // Draws nothing without a surface. The box is two rows tall, one per line of the question.
  if (SurfaceDesc* screen = Screen())
    g_Fonts[2].DrawWindowText(screen, x, y, 0, 2 * kRow, Question(first, second).c_str(), kRow);
}

void DrawTopCursor() { DrawMenuCursor(g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 0); }

void DrawBelowCursor() {
  if (const CursorEntry* below = g_Cursor.Below()) DrawMenuCursor(below->nPixelX, below->nPixelY, 1);
}

void TintFromParty() {
  TintWindowPictureAll(WindowTint{static_cast<WORD>(g_Party.m_nWindowHue),
                                  static_cast<WORD>(g_Party.m_nWindowBright),
                                  static_cast<BYTE>(g_Party.m_nWindowAlpha)});
}

// snprintf returns the character count, so 99 gives 2 and -5 gives 2, the sign included. It sizes
// the difficulty value.
int Digits(int value) {
  char buffer[16];
  return std::snprintf(buffer, sizeof buffer, "%d", value);
}

// Null when the system's difficulty variable index is outside the database table.
const cPtVal* DifficultyVar() {
  const auto& vars = g_Database.m_vPtVal;
  const int index = g_System.m_nDifficultyVal;
  return index >= 0 && index < static_cast<int>(vars.size()) ? &vars[static_cast<size_t>(index)] : nullptr;
}

// The value an item edits and its range; false when it has none.
bool TakeConfigItem(int item, ConfigEdit* edit) {
  // Difficulty takes its range from the database variable, and the colour items use fixed ranges.
  // It returns false for CONFIG_BACK, unknown items, or a difficulty without a variable or
  // reference. On true, value is non-null and saved holds the value before editing.
  edit->item = item;
  switch (item) {
    case CONFIG_DIFFICULTY: {
      const cPtVal* var = DifficultyVar();
      edit->value = g_Party.GetDifficultyRef();
      if (!var || !edit->value) return false;
      edit->minimum = var->m_nMin;
      edit->maximum = var->m_nMax;
      break;
    }
    case CONFIG_HUE:
      *edit = ConfigEdit{item, &g_Party.m_nWindowHue, 0, 359, 0};
      break;
    case CONFIG_BRIGHT:
      *edit = ConfigEdit{item, &g_Party.m_nWindowBright, -255, 255, 0};
      break;
    case CONFIG_ALPHA:
      *edit = ConfigEdit{item, &g_Party.m_nWindowAlpha, 0, 255, 0};
      break;
    default:
      return false;
  }
  edit->saved = *edit->value;
  return true;
}

// The current value shown after an item's text.
int ConfigValue(int item) {
  // Items without a value show 0.
  switch (item) {
    case CONFIG_DIFFICULTY:
      return g_Party.GetDifficultyVar();
    case CONFIG_HUE:
      return g_Party.m_nWindowHue;
    case CONFIG_BRIGHT:
      return g_Party.m_nWindowBright;
    case CONFIG_ALPHA:
      return g_Party.m_nWindowAlpha;
    default:
      return 0;
  }
}

int ConfigWidth(const VECTOR_CLASS<cCmd>& cmds) {
  // Width is the widest label, or an enabled item's label plus room for its value. Difficulty adds
  // the digits of its maximum and 32 px, hue adds 5 cells, and brightness and alpha add 6 cells
  // for a sign. For example, a 4-character hue label gives (4 + 5) * 16 = 144.
  int width = CmdList::GetMaxLabelWidth(cmds, kRow);
  const cPtVal* var = DifficultyVar();
  for (int i = 0; i < static_cast<int>(cmds.size()) && i < CONFIG_BACK; ++i) {
    if (!cmds[static_cast<size_t>(i)].m_bEnabled) continue;
    const int length = MbTextLength(cmds[static_cast<size_t>(i)].m_strText.c_str());
    if (i == CONFIG_DIFFICULTY) width = std::max(width, (length + Digits(var ? var->m_nMax : 0)) * kRow + 32);
    if (i == CONFIG_HUE) width = std::max(width, (length + 5) * kRow);
    if (i >= CONFIG_BRIGHT) width = std::max(width, (length + 6) * kRow);
  }
  return width;
}

// Shared by the menu and edit steps so the window, the row cursor and the value cursor line up.
int ConfigLeft() { return CmdList::CommandWindowLeft(320, g_System.m_vConfigCmd); }

int ItemTextRight(int x, int item) {
  const auto& cmds = g_System.m_vConfigCmd;
  const int length = item >= 0 && item < static_cast<int>(cmds.size())
                         ? MbTextLength(cmds[static_cast<size_t>(item)].m_strText.c_str())
                         : 0;
  // Labels start one cell in from x, so this is the pixel just past the label. For example, x =
  // 100 with 3 characters gives 100 + 48 + 16 = 164. An unknown item gives x + 16.
  return x + kRow * length + kRow;
}

// The first visible rows of a command list in a box of its widest label.
void DrawListWindow(SurfaceDesc* screen, int x, int y, const VECTOR_CLASS<cCmd>& cmds, int first, int rows) {
  // Draws nothing for no surface or no rows. The loop also stops at the end of the list when rows
  // exceed what is left.
  if (!screen || rows <= 0) return;
  g_Fonts[2].DrawWindow(screen, x, y, CmdList::GetMaxLabelWidth(cmds, kRow), rows * kRow);
  for (int r = 0; r < rows && first + r < static_cast<int>(cmds.size()); ++r)
    g_Fonts[2].DrawText(screen, x + kRow, y + kRow * r,
                        cmds[static_cast<size_t>(first + r)].m_strText.c_str());
}

int VisibleRows(const VECTOR_CLASS<cCmd>& cmds) { return std::min(static_cast<int>(cmds.size()), kMaxRows); }

// The topic window sits 8 px right of the category window, whose width is its widest label.
int TopicListX() { return kHelpX + CmdList::GetMaxLabelWidth(g_categoryCmds, kRow) + 8; }

}  // namespace

// --- Saving ---

void cReadyScene::PhaseSave(cScene* scene) {
  auto* self = static_cast<cReadyScene*>(scene);
  // Step 0 falls through, so the first frame already moves and draws. Step 1 is the slot list, 2
  // the save question and 3 the failure notice.
  switch (self->m_nStep) {
    case 0:
      g_Cursor.Top() = CursorEntry();
      // Both the cursor and the first visible row start on the slot saved to last time.
      g_Cursor.Top().nCellY = g_Party.m_nLastSaveSlot;
      ScanSaveSlots(g_SaveFileInfo);
      self->m_nListRows = std::min(kSaveSlotCount, kMaxRows);
      self->m_nListTop = g_Party.m_nLastSaveSlot;
      self->m_nStep = 1;
      [[fallthrough]];
    case 1:
      self->SaveListStep();
      break;
    case 2:
      self->SaveAskStep();
      break;
    case 3:
      self->SaveFailedStep();
      break;
    default:
      break;
  }
}

void cReadyScene::SaveListStep() {
  const Input& input = g_Input[0];
  g_Cursor.MovePaged(input, 1, &m_nListTop, kSaveListY + kRow, kRow, kSaveListX, m_nListRows,
                     kSaveSlotCount, 1, nullptr);
  PlayCursorSound(input, 3, SE_CURSOR);
  if (Pressed(1)) {
    PlaySystemSound(SE_DECIDE);
    g_Cursor.Push(0);
    // The question starts on row 1, the kTextSaveNot line, so deciding without moving does not
    // save.
    g_Cursor.Top().nCellY = 1;
    m_nStep = 2;
    return;
  }
  if (Pressed(2)) {
    PlaySystemSound(SE_CANCEL);
    BackToMainMenu();
    return;
  }
  Redraw(0, 1);
  DrawSaveSlotList(Screen(), kSaveListX, kSaveListY, g_SaveFileInfo, m_nListTop, m_nListRows);
  DrawTopCursor();
}

void cReadyScene::SaveAskStep() {
  const Input& input = g_Input[0];
  g_Cursor.Move(input, kSaveAskX, kSaveAskY, 0, kRow, 1, 2);
  PlayCursorSound(input, 2, SE_CURSOR);
  if (Pressed(1) || Pressed(2)) {
    // The slot is the row of the list cursor kept one level down by the Push in SaveListStep.
    const int slot = g_Cursor.Below() ? g_Cursor.Below()->nCellY : 0;
    // Cancel and "no" count as done and go back to the list. Only a failed write leads to step 3.
    int saved = 1;
    if (Pressed(2)) {
      PlaySystemSound(SE_CANCEL);
    } else if (g_Cursor.Top().nCellY == 0) {
      saved = WriteSave(slot);
    } else {
      PlaySystemSound(SE_DECIDE);
    }
    // Popped on every path, so the list cursor is live again in step 1 or step 3.
    g_Cursor.Pop(1);
    m_nStep = saved ? 1 : 3;
    return;
  }
  Redraw(0, 1);
  DrawSaveSlotList(Screen(), kSaveListX, kSaveListY, g_SaveFileInfo, m_nListTop, m_nListRows);
  DrawBelowCursor();
  DrawQuestion(kSaveAskX, kSaveAskY, kTextSave, kTextSaveNot);
  DrawTopCursor();
}

// A save that cannot be written keeps the old file; the buzzer sounds
// instead of the save sound and the notice of sub-step 3 follows.
int cReadyScene::WriteSave(int slot) {
  // The slot is remembered before the write, so a failed attempt still becomes the slot offered
  // next time.
  g_Party.m_nLastSaveSlot = slot;
  if (SaveGame(slot)) {
    PlaySystemSound(kSaveSound);
    return 1;
  }
  // The Windows error code is read right after the failed SaveGame and turned into text for the
  // log line.
  const std::string why = SaveErrorText(GetLastError());
  LogPrintf("%s の保存に失敗しました。\n%s", MakeSaveFileName(slot).c_str(), why.c_str());
  PlaySystemSound(SE_BUZZER);
  return 0;
}

// The failed save told on screen over the slot list until decide or
// cancel.
void cReadyScene::SaveFailedStep() {
  if (Pressed(1) || Pressed(2)) {
    // Either key returns to the slot list with the slot cursor unchanged.
    PlaySystemSound(Pressed(1) ? SE_DECIDE : SE_CANCEL);
    m_nStep = 1;
    return;
  }
  Redraw(0, 1);
  DrawSaveSlotList(Screen(), kSaveListX, kSaveListY, g_SaveFileInfo, m_nListTop, m_nListRows);
  DrawTopCursor();
  if (SurfaceDesc* screen = Screen())
    g_Fonts[2].DrawPaddedWindowText(screen, kCentre, kCentre, SaveFailedText());
}

// --- Configuration ---

void cReadyScene::RenderConfigWindow(SurfaceDesc* screen, int x, int y) {
  if (!screen) return;
  // The window height counts enabled rows only. GetCmdNum maps each row back to its item, so
  // hidden items shift the rows up. Every row but CONFIG_BACK prints its value after the label.
  const auto& cmds = g_System.m_vConfigCmd;
  const int rows = CmdList::CountEnabled(cmds);
  g_Fonts[2].DrawWindow(screen, x, y, ConfigWidth(cmds), rows * kRow);
  DrawCommandWindow(screen, x, y, cmds, 0);
  for (int row = 0; row < rows; ++row) {
    const int item = CmdList::GetCmdNum(row, cmds);
    if (item < CONFIG_BACK)
      g_Fonts[2].Printf(screen, ItemTextRight(x, item), y + kRow * row, " %d", ConfigValue(item));
  }
}

void cReadyScene::PhaseConfig(cScene* scene) {
  auto* self = static_cast<cReadyScene*>(scene);
  // Step 3 edits a value. Steps other than 0, 1 and 3 do nothing.
  switch (self->m_nStep) {
    case 0:
      g_Cursor.Top() = CursorEntry();
      self->m_nStep = 1;
      [[fallthrough]];
    case 1:
      self->ConfigMenuStep();
      break;
    case 3:
      self->ConfigEditStep();
      break;
    default:
      break;
  }
}

void cReadyScene::ConfigMenuStep() {
  const Input& input = g_Input[0];
  const auto& cmds = g_System.m_vConfigCmd;
  const int rows = CmdList::CountEnabled(cmds);
  const int x = ConfigLeft();
  // At least one cell is passed even with no enabled item. Decide is then ignored through the rows
  // > 0 test.
  g_Cursor.Move(input, x, kConfigY, 0, kRow, 1, std::max(rows, 1));
  PlayCursorSound(input, 2, SE_CURSOR);
  if (Pressed(1) && rows > 0) {
    const int item = CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds);
    // The buzzer sounds when the chosen item has nothing to edit, such as a difficulty whose
    // variable is missing. CONFIG_BACK needs no edit.
    if (item != CONFIG_BACK && !TakeConfigItem(item, &g_edit)) {
      PlaySystemSound(SE_BUZZER);
      return;
    }
    PlaySystemSound(SE_DECIDE);
    if (item == CONFIG_BACK) {
      BackToMainMenu();
      return;
    }
    // The menu cursor is kept one level down. The edit step draws it as the marked row and places
    // the value cursor on that row.
    g_Cursor.Push(1);
    m_nStep = 3;
    return;
  }
  if (Pressed(2)) {
    PlaySystemSound(SE_CANCEL);
    BackToMainMenu();
    return;
  }
  Redraw(0, 0);
  RenderConfigWindow(Screen(), x, kConfigY);
  DrawTopCursor();
}

void cReadyScene::ConfigEditStep() {
  const Input& input = g_Input[0];
  const WORD dir = input.m_wDir;
  // Up and down step by 1, and right and left by 10, all through AddWrap with the item's range.
  // Several directions held in one frame all apply.
  if (dir & kDirUp) AddWrap(*g_edit.value, 1, g_edit.minimum, g_edit.maximum);
  if (dir & kDirDown) AddWrap(*g_edit.value, -1, g_edit.minimum, g_edit.maximum);
  if (dir & kDirRight) AddWrap(*g_edit.value, 10, g_edit.minimum, g_edit.maximum);
  if (dir & kDirLeft) AddWrap(*g_edit.value, -10, g_edit.minimum, g_edit.maximum);
  // Colour items retint the windows as they change so the result shows while editing. Difficulty
  // has no visible effect here.
  if (dir && g_edit.item != CONFIG_DIFFICULTY) TintFromParty();
  PlayCursorSound(input, 3, SE_CURSOR);
  if (Pressed(1) || Pressed(2)) {
    if (Pressed(2)) {
      PlaySystemSound(SE_CANCEL);
      *g_edit.value = g_edit.saved;
    } else {
      PlaySystemSound(SE_DECIDE);
    }
    // Runs after both keys, so a cancelled colour edit also puts the windows back to the restored
    // values.
    TintFromParty();
    g_Cursor.Pop(1);
    m_nStep = 1;
    return;
  }
  const int x = ConfigLeft();
  Redraw(0, 0);
  RenderConfigWindow(Screen(), x, kConfigY);
  DrawBelowCursor();
  if (const CursorEntry* below = g_Cursor.Below())
    DrawMenuCursor(ItemTextRight(x, g_edit.item), below->nPixelY, 0);
}

// --- Help ---

void cReadyScene::PhaseHelp(cScene* scene) {
  auto* self = static_cast<cReadyScene*>(scene);
  switch (self->m_nStep) {
    case 0:
      // Step 0 rebuilds the book and its category list each time help is opened, then falls
      // through to the category step.
      g_help.Build(g_Database.m_vHelp);
      g_categoryCmds = g_help.CategoryCommands();
      self->m_nListTop = 0;
      g_Cursor.Top() = CursorEntry();
      self->m_nStep = 1;
      [[fallthrough]];
    case 1:
      self->HelpCategoryStep();
      break;
    case 2:
      self->HelpTopicStep();
      break;
    case 3:
      self->HelpPageStep();
      break;
    default:
      break;
  }
}

void cReadyScene::HelpCategoryStep() {
  const Input& input = g_Input[0];
  const int total = static_cast<int>(g_categoryCmds.size());
  // The row count is taken from the category list each frame, up to kMaxRows.
  m_nListRows = VisibleRows(g_categoryCmds);
  g_Cursor.MovePaged(input, 1, &m_nListTop, kHelpY, kRow, kHelpX, m_nListRows, total, 0, nullptr);
  PlayCursorSound(input, 2, SE_CURSOR);
  // An empty help table has nothing to open.
  if (Pressed(1) && total > 0) {
    PlaySystemSound(SE_DECIDE);
    // The topic list is built for the category under the cursor before the Push, while the cursor
    // still points at that category.
    g_topicCmds = g_help.TopicCommands(g_Cursor.Top().nCellY);
    g_Cursor.Push(0);
    m_nListTop2 = 0;
    m_nStep = 2;
    return;
  }
  if (Pressed(2)) {
    PlaySystemSound(SE_CANCEL);
    BackToMainMenu();
    return;
  }
  DrawHelpLists(0);
  DrawTopCursor();
}

void cReadyScene::HelpTopicStep() {
  const Input& input = g_Input[0];
  const CursorEntry* category = g_Cursor.Below();
  const int categoryRow = category ? category->nCellY : 0;
  // The topic window and its cursor start at the pixel row of the chosen category, or kHelpY
  // without one.
  const int categoryY = category ? category->nPixelY : kHelpY;
  m_nListRows2 = VisibleRows(g_topicCmds);
  g_Cursor.MovePaged(input, 1, &m_nListTop2, categoryY, kRow, TopicListX(), m_nListRows2,
                     static_cast<int>(g_topicCmds.size()), 0, nullptr);
  PlayCursorSound(input, 2, SE_CURSOR);
  // A topic without pages has nothing to show.
  const HelpTopic* topic = g_help.Topic(categoryRow, g_Cursor.Top().nCellY);
  if (Pressed(1) && topic && !topic->pages.empty()) {
    PlaySystemSound(SE_DECIDE);
    g_page = 0;
    m_nStep = 3;
    return;
  }
  if (Pressed(2)) {
    PlaySystemSound(SE_CANCEL);
    g_Cursor.Pop(1);
    m_nStep = 1;
    return;
  }
  DrawHelpLists(1);
  DrawBelowCursor();
  DrawTopCursor();
}

void cReadyScene::HelpPageStep() {
  const CursorEntry* category = g_Cursor.Below();
  const HelpTopic* topic = g_help.Topic(category ? category->nCellY : 0, g_Cursor.Top().nCellY);
  const int pages = topic ? static_cast<int>(topic->pages.size()) : 0;
  if (Pressed(1)) {
    // Decide turns forward, and past the last page returns to the topics. For example, with 3
    // pages, decide on page 2 makes g_page 3 >= 3 and leaves. Cancel turns back, and going below
    // page 0 leaves the same way.
    const bool past = ++g_page >= pages;
    PlaySystemSound(past ? SE_DECIDE : kPageSound);
    if (past) m_nStep = 2;
    return;
  }
  if (Pressed(2)) {
    const bool before = --g_page < 0;
    PlaySystemSound(before ? SE_CANCEL : kPageSound);
    if (before) m_nStep = 2;
    return;
  }
  DrawHelpLists(1);
  // Only a page that g_page indexes is drawn. The topic lists stay visible underneath it.
  if (SurfaceDesc* screen = Screen(); screen && g_page >= 0 && g_page < pages)
    g_Fonts[2].DrawFittedWindowText(screen, 10000, 10000, topic->pages[static_cast<size_t>(g_page)].c_str());
}

void cReadyScene::DrawHelpLists(int withTopics) {
  Redraw(0, 0);
  SurfaceDesc* screen = Screen();
  DrawListWindow(screen, kHelpX, kHelpY, g_categoryCmds, m_nListTop, m_nListRows);
  if (!withTopics) return;
  const CursorEntry* category = g_Cursor.Below();
  // Like the cursor, the topic window follows the chosen category's row down the screen.
  DrawListWindow(screen, TopicListX(), category ? category->nPixelY : kHelpY, g_topicCmds, m_nListTop2,
                 m_nListRows2);
}

// --- Game end ---

void cReadyScene::PhaseGameEnd(cScene* scene) {
  auto* self = static_cast<cReadyScene*>(scene);
  if (self->m_nStep == 0) {
    g_Cursor.Top() = CursorEntry();
    // Starts on row 1, the kTextEndNot line, so deciding without moving keeps the game going.
    g_Cursor.Top().nCellY = 1;
    self->m_nStep = 1;
  }
  const Input& input = g_Input[0];
  g_Cursor.Move(input, kEndAskX, kEndAskY, 0, kRow, 1, 2);
  PlayCursorSound(input, 2, SE_CURSOR);
  if (Pressed(1)) {
    PlaySystemSound(SE_DECIDE);
    if (g_Cursor.Top().nCellY != 0) {
      self->BackToMainMenu();
      return;
    }
    // Row 0 ends the game. It names the title as the next scene and hands control to
    // READY_FADEOUT, starting it at step 0.
    g_SceneManager.m_nNext = SCENE_TITLE;
    self->m_nStep = 0;
    self->m_nPhase = READY_FADEOUT;
    return;
  }
  if (Pressed(2)) {
    PlaySystemSound(SE_CANCEL);
    self->BackToMainMenu();
    return;
  }
  self->Redraw(1, 1);
  DrawBelowCursor();
  DrawQuestion(kEndAskX, kEndAskY, kTextEnd, kTextEndNot);
  DrawTopCursor();
}
