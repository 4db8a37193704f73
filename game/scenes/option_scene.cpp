/*
 * Runs the option screen in three phases: fade in, options and fade out. Update runs Init once on
 * phase -1 and then calls the current phase's handler. The options phase has three sub-steps:
 * choosing a row, editing its value through a pointer into g_Option, and the notice of a failed
 * save. A volume change is applied at once, while the music switch is applied only at fade-out,
 * compared with its state at Init. The window is prerendered on a work surface and drawn again
 * whenever a value changes or the surface's content is lost.
 */
#include "game/scenes/option_scene.h"

#include <algorithm>
#include <cstdio>

#include "datamodel/database_save.h"
#include "datamodel/option.h"
#include "datamodel/system.h"
#include "framework/music/sound_slots.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_surface.h"
#include "game/engine/fade.h"
#include "game/engine/fatal_error.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/scene_music.h"
#include "game/engine/sound_effects.h"
#include "game/engine/system_ini.h"
#include "game/engine/text_cells.h"
#include "game/engine/window_tint.h"
#include "game/rules/party.h"
#include "game/scenes/system_sound.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

// Rows start at (64, 96), one every 16 pixels. Values are drawn at x 208 on the same row.
constexpr int kRowsX = 64;
constexpr int kRowsY = 96;
constexpr int kRowStep = 16;
constexpr int kValueX = 208;

// Null when there is no display device; the drawing steps check it before use.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

constexpr int kCentre = 10000;

// The notice of a failed save of the options, in the game's language.
const char* OptionsNotSavedText() {
  // The language flag chooses between the two texts; each is two lines split by a newline.
  return g_IniSettings.English ? "The options could not be saved.\nThey stay in force until the game ends."
                               : "設定を保存できませんでした。\nゲームを終えるまではこの設定のままです。";
}

// The enabled option commands in order; the music switch alone when none is.
VECTOR_CLASS<int> BuildRows(const VECTOR_CLASS<cCmd>& cmds) {
  VECTOR_CLASS<int> rows;
  // Indices past OPTION_BACK are ignored, so at most three rows appear. For example, commands {on,
  // off, on} give rows {0, 2}.
  for (size_t i = 0; i < cmds.size() && i <= OPTION_BACK; ++i)
    if (cmds[i].m_bEnabled) rows.push_back(static_cast<int>(i));
  // The cursor always gets at least one row to stand on.
  if (rows.empty()) rows.push_back(OPTION_MUSIC);
  return rows;
}

}  // namespace

// The step is converted once and set on every copy of every sound slot, so all effects change
// together.
void ApplySoundVolume(int step) {
  const LONG volume = VolumeToAttenuation(step);
  for (size_t slot = 0; slot < g_SoundSlots.size(); ++slot)
    for (size_t copy = 0; copy < g_SoundSlots[slot].buffers.size(); ++copy)
      DSSetVolume(static_cast<int>(slot), static_cast<int>(copy), volume, 0);
}

void ApplyMusicSwitch(int musicWasOn) {
  MusicManager& music = GameMusic();
  // Start-up runs the music whatever the switch says, so a switch turned on
  // may find it running: the next request must still be played.
  bool changed = (g_Option.m_bMusic != 0) != (musicWasOn != 0);
  // The music is restarted when the switch is on but the music is not initialised, and shut down
  // when the switch is off but the music is initialised. Either case counts as a change.
  if (g_Option.m_bMusic && !music.IsInitialised()) {
    music.Shutdown();
    StartGameMusic();
    changed = true;
  } else if (!g_Option.m_bMusic && music.IsInitialised()) {
    music.Shutdown();
    changed = true;
  }
  if (changed) g_SceneManager.m_nLastBgm = -1;
}

// m_nPhase indexes this list: 0 fades in, 1 handles the options and 2 fades out.
cOptionScene::cOptionScene() { m_vPhase = {CallSceneFadeIn, PhaseOptions, CallSceneFadeOut}; }

cOptionScene::~cOptionScene() { DDReleaseSurface(&m_sdWork); }

void cOptionScene::Update() {
  // The mask 3 is decide (1) plus cancel (2).
  g_Input[0].ApplyRepeat();
  g_Input[0].EdgeDetect(3);
  // Phase -1 means not yet initialised. Init runs once inside RunGuarded, and then the fade-in
  // follows.
  if (m_nPhase == -1) {
    RunGuarded([this] { Init(); });
    m_nPhase = 0;
  }
  // A phase outside the list does nothing instead of indexing past its end.
  if (m_nPhase >= 0 && m_nPhase < static_cast<int>(m_vPhase.size())) m_vPhase[m_nPhase](this);
}

void cOptionScene::Init() {
  const cSystem& sys = g_System;
  // A system table shorter than BGM_OPTION + 1 falls back to music 0.
  const int entry = sys.m_vSceneBgm.size() > BGM_OPTION ? sys.m_vSceneBgm[BGM_OPTION] : 0;
  const int loop = sys.m_vSceneBgmLoop.size() > BGM_OPTION ? sys.m_vSceneBgmLoop[BGM_OPTION] : 0;
  g_SceneManager.RequestBgm(entry, loop, BGM_OPTION);
  g_Cursor.Reset();
  m_vRowKind = BuildRows(sys.m_vOptionCmd);
  // The file is not trusted: the step indexes the volume table.
  g_Option.m_nSoundVolume = std::clamp(g_Option.m_nSoundVolume, 0, 10);
  // Kept so that FadeOut can tell whether the switch changed during the visit.
  m_bMusicAtStart = g_Option.m_bMusic;
  g_Party.m_nWindowHue = sys.m_sInitWindowColor;
  g_Party.m_nWindowBright = sys.m_sInitWindowBright;
  g_Party.m_nWindowAlpha = 255;
  // The party's window look goes back to the system defaults with full alpha, and every window
  // picture is re-tinted to match.
  TintWindowPictureAll(
      WindowTint{static_cast<WORD>(sys.m_sInitWindowColor), static_cast<WORD>(sys.m_sInitWindowBright), 255});
  // Without the 640 x 480 work surface, the main window is asked to close.
  if (!DDCreateSurface(&m_sdWork, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  } else {
    RenderOptionWindow();
  }
  // Sub-step 0 makes PhaseOptions put the cursor back on the first row.
  m_nStep = 0;
}

void cOptionScene::RenderOptionWindow() {
  // Does nothing when Init could not create the work surface.
  if (!m_sdWork.lpDT) return;
  DDFillSurface(&m_sdWork, 0xFF000000);
  g_Fonts[4].DrawWindow(&m_sdWork, 1, 1, 638, 478);
  const VECTOR_CLASS<cCmd>& titleCmds = g_System.m_vTitleCmd;
  if (titleCmds.size() > 2) {
    const char* title = titleCmds[2].m_strText.c_str();
    // The third title command's text is centred on x 320 at 16 pixels per cell. A 6-cell title
    // starts at 320 - 96 = 224.
    g_Fonts[4].DrawText(&m_sdWork, 320 - 16 * CountTextCells(title), 32, title);
  }
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vOptionCmd;
  for (size_t i = 0; i < m_vRowKind.size(); ++i) {
    const int kind = m_vRowKind[i];
    const int y = kRowsY + kRowStep * static_cast<int>(i);
    // This is false only in the fallback case where the music row exists without a command.
    if (static_cast<size_t>(kind) < cmds.size())
      g_Fonts[2].DrawText(&m_sdWork, kRowsX, y, cmds[kind].m_strText.c_str());
    if (kind == OPTION_MUSIC)
      g_Fonts[2].DrawText(&m_sdWork, kValueX, y, g_Option.m_bMusic == 1 ? "ON" : "OFF");
    if (kind == OPTION_VOLUME) g_Fonts[2].Printf(&m_sdWork, kValueX, y, "%d", g_Option.m_nSoundVolume);
  }
  // Clearing the lost flag after a full redraw keeps DrawFrame from drawing the window again every
  // frame.
  DDClearContentLost(&m_sdWork);
}

void cOptionScene::DrawFrame() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  if (DDIsContentLost(&m_sdWork)) RenderOptionWindow();
  DDBlt(screen, 0, 0, 640, 480, &m_sdWork, 0, 0, 0);
}

void cOptionScene::FadeIn() {
  DrawFrame();
  if (DDFadeIn(g_SceneManager.m_nFadeSpeed)) m_nPhase = 1;
}

void cOptionScene::FadeOut() {
  // Nothing else happens until the fade finishes. The music switch and the scene change then run
  // once.
  if (!DDFadeOut(g_SceneManager.m_nFadeSpeed)) return;
  if (SurfaceDesc* screen = Screen()) DDFillSurface(screen, 0xFF000000);
  ApplyMusicSwitch(m_bMusicAtStart);
  g_Cursor.Reset();
  // m_nNext was set to the title by GoToTitle.
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
  g_SceneManager.m_nPrevious = SCENE_OPTION;
}

void cOptionScene::PhaseOptions(cScene* scene) {
  auto* self = static_cast<cOptionScene*>(scene);
  if (self->m_nStep == 0) {
    g_Cursor.Top() = CursorEntry();
    self->m_nStep = 1;
  }
  if (self->m_nStep == 1) {
    self->ChooseRow();
  } else if (self->m_nStep == 2) {
    self->EditValue();
  } else if (self->m_nStep == 3) {
    self->SaveFailedStep();
  }
}

void cOptionScene::ChooseRow() {
  const Input& input = g_Input[0];
  // One column, placed at x 48 to the left of the labels, with one cell per row.
  g_Cursor.Move(input, 48, kRowsY, 0, kRowStep, 1, static_cast<int>(m_vRowKind.size()));
  PlayCursorSound(input, 2, SE_CURSOR);
  if (input.m_wButton & 1) {
    // Maps the cursor row to a command index. For example, rows {0, 2} with the cursor on row 1
    // give OPTION_BACK, which leaves the scene.
    m_nRowKind = m_vRowKind.At(g_Cursor.Top().nCellY);
    if (m_nRowKind == OPTION_MUSIC || m_nRowKind == OPTION_VOLUME) {
      PlaySystemSound(SE_DECIDE);
      // The pointer goes straight into g_Option, so each edit changes the live setting; m_nSaved
      // lets cancel restore it.
      m_pValue = m_nRowKind == OPTION_MUSIC ? &g_Option.m_bMusic : &g_Option.m_nSoundVolume;
      m_nMin = 0;
      m_nMax = m_nRowKind == OPTION_MUSIC ? 1 : 10;
      m_nSaved = *m_pValue;
      // The pushed level keeps the row cursor below it, so EditValue can draw that cursor in its
      // remembered look.
      g_Cursor.Push(1);
      m_nStep = 2;
    } else {
      Leave(SE_DECIDE);
    }
    return;
  }
  if (input.m_wButton & 2) {
    Leave(SE_CANCEL);
    return;
  }
  DrawFrame();
  if (SurfaceDesc* screen = Screen())
    DDBlt(screen, g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0,
          1);
}

// The options are saved as the scene is left. A failed save keeps the
// settings in force for this run; as after a failed slot save, the buzzer
// sounds instead of the leaving sound and the notice of sub-step 3 follows.
void cOptionScene::Leave(int sound) {
  // On failure the scene stays in sub-step 3, and SaveFailedStep later goes to the title.
  if (!g_Option.SaveFile(kOptionPath)) {
    LogSaveFailure(kOptionPath);
    PlaySystemSound(SE_BUZZER);
    m_nStep = 3;
    return;
  }
  PlaySystemSound(sound);
  GoToTitle();
}

void cOptionScene::GoToTitle() {
  g_SceneManager.m_nNext = SCENE_TITLE;
  m_nStep = 0;
  // Phase 2 is the fade-out; FadeOut makes the title current once the fade completes.
  m_nPhase = 2;
}

// The failed save told over the option window until decide or cancel.
void cOptionScene::SaveFailedStep() {
  const Input& input = g_Input[0];
  if (input.m_wButton & 3) {
    // Decide or cancel dismisses the notice; decide's sound wins when both are pressed.
    PlaySystemSound((input.m_wButton & 1) ? SE_DECIDE : SE_CANCEL);
    GoToTitle();
    return;
  }
  DrawFrame();
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  DDBlt(screen, g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0, 1);
  g_Fonts[2].DrawPaddedWindowText(screen, kCentre, kCentre, OptionsNotSavedText());
}

void cOptionScene::EditValue() {
  const Input& input = g_Input[0];
  // Up wins when both directions are held.
  const int delta = (input.m_wDir & kDirUp) ? 1 : (input.m_wDir & kDirDown) ? -1 : 0;
  if (delta) {
    int v = *m_pValue + delta;
    // Values wrap around: volume 10 plus one becomes 0, and music 0 minus one becomes 1.
    if (v < m_nMin) v = m_nMax;
    if (v > m_nMax) v = m_nMin;
    *m_pValue = v;
    // The volume is heard at once, while the music switch waits for FadeOut.
    if (m_nRowKind == OPTION_VOLUME) ApplySoundVolume(v);
    RenderOptionWindow();
  }
  PlayCursorSound(input, 2, SE_CURSOR);
  if (input.m_wButton & 1) {
    PlaySystemSound(SE_DECIDE);
    g_Cursor.Pop(1);
    m_nStep = 1;
    return;
  }
  if (input.m_wButton & 2) {
    PlaySystemSound(SE_CANCEL);
    *m_pValue = m_nSaved;
    if (m_nRowKind == OPTION_VOLUME) ApplySoundVolume(m_nSaved);
    g_Cursor.Pop(1);
    m_nStep = 1;
    RenderOptionWindow();
    return;
  }
  DrawFrame();
  SurfaceDesc* screen = Screen();
  // Below() is the row level kept by the push.
  CursorEntry* row = g_Cursor.Below();
  if (!screen || !row) return;
  DDBlt(screen, row->nPixelX, row->nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 80, 0, 1);
  // The row cursor is shown in its remembered look, and the active cursor sits at x 192 beside the
  // value.
  DDBlt(screen, 192, row->nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0, 1);
}
