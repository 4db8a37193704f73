/*
 * Runs the battle scene as a state machine. Update calls the handler at index m_nPhase of
 * m_vPhase; each handler draws, reads input and moves on with Go, which also resets m_nStep so a
 * handler can do one-time setup on step 0. A turn passes through timer, command menu or automatic
 * choice, announce, effect, damage pop-ups, gain messages, knock-out and continue. It then loops
 * back to the timer until a fighter is down or time runs out, after which EndBattle collects
 * result lines and LeaveBattle chooses the next scene. The choice lives in m_Fight.m_Chosen,
 * Compute turns it into m_Fight.m_Calc, and the effect phase executes that.
 */
#include "game/battle/battle_scene.h"

#include <algorithm>

#include "datamodel/clamp_limits.h"
#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "framework/base/message_text.h"
#include "game/battle/skill_window.h"
#include "game/engine/battle_request.h"
#include "game/engine/command_list.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_surface.h"
#include "game/engine/fade.h"
#include "game/engine/fatal_error.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/sound_effects.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kBattleMusic = 3;
// Mask of the buttons that get edge detection each frame; the button constants below are bits
// tested against m_wButton.
constexpr int kButtonMask = 63;
constexpr int kButtonDecide = 1;
constexpr int kButtonCancel = 2;
constexpr int kButtonNextList = 4;
constexpr int kButtonEndTraining = 8;
// At most 10 list rows are visible at once; longer lists page.
constexpr int kMaxRows = 10;
constexpr int kCommandQuick = 2;
// Top-left corners of the open list and of the preview of the next list, for skills and for stock.
constexpr BattlePoint kSkillList{148, 104};
constexpr BattlePoint kStockList{64, 104};
constexpr BattlePoint kSkillPreview{380, 104};
constexpr BattlePoint kStockPreview{344, 104};

enum BattleSound {
  kSoundDecide = 1,
  kSoundCancel = 2,
  kSoundRefuse = 3,
  kSoundList = 5,
  kSoundHit = 14,
  kSoundCritical = 15
};

// Sound is requested by sending WM_USER + 4 to the main window with the sound number as wParam;
// SendMessageA waits until the message is handled.
void PlaySound(int n) { SendMessageA(g_hMainWnd, WM_USER + 4, static_cast<WPARAM>(n), 0); }

// PostMessageA only queues the close, so the caller carries on running.
void CloseMainWindow() { PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0); }

// Frame-count thresholds in the phases are multiplied by this speed factor.
double Factor() { return g_SceneManager.m_dSpeed; }

int Pressed(int button) { return g_Input[0].m_wButton & button; }

// In battle mode 1 every turn goes through PhaseAutoChoice instead of the command menu.
int AutoBattle() { return g_System.m_nBattleMode == 1 ? 1 : 0; }

const cClass* ClassOf(const cBattleChara& f) {
  VECTOR_CLASS<cClass>& classes = Limits().Classes();
  return f.m_nClass >= 0 && f.m_nClass < static_cast<int>(classes.size())
             ? &classes[static_cast<size_t>(f.m_nClass)]
             : nullptr;
}

// The first list of the menu's filter holding an entry f can use now.
int FindUsableList(cBattleChara& f, int flag, int quick, int stock, int* out) {
  // Stock lists belong to the party and skill lists to the fighter, but both are filtered by the
  // same list index passed to SkillListHasFlag.
  const size_t count = stock ? g_Party.m_vStock.size() : f.m_aEquipSkill.size();
  for (size_t i = 0; i < count; ++i) {
    if (!SkillListHasFlag(static_cast<int>(i), flag)) continue;
    bool usable = false;
    if (stock) {
      for (const cHasSkill& e : g_Party.m_vStock[i])
        usable = usable || (e.HasSkill() && CanUseStockItem(f, e));
    } else {
      for (const cAcqSkill& e : f.m_aEquipSkill[i])
        usable = usable || (e.m_nSkill != 0 && CanUseSkill(f, e, quick));
    }
    // The first list holding any usable entry is written to out; when none is found, out is left
    // unchanged and 0 is returned.
    if (usable) {
      *out = static_cast<int>(i);
      return 1;
    }
  }
  return 0;
}

void RestoreChara(cChara* c) {
  if (!c) return;
  // Resets the current values of parameters 0 and 1 to their full values.
  for (int i = 0; i < 2; ++i) c->m_aParam[i].m_nCurrent = c->m_aParam[i].m_nValue;
}

void KeepHpSp(const cBattleChara& f) {
  if (!f.m_pChara) return;
  // Copies the battle's current values of parameters 0 and 1 back to the character so they carry
  // into the next round.
  for (int i = 0; i < 2; ++i) f.m_pChara->m_aParam[i].m_nCurrent = f.Cur(i);
}

}  // namespace

cBattleScene::cBattleScene() {
  // The index in this table is the phase number passed to Go; Go(command + BATTLE_ATTACK) relies
  // on the attack, two skill-select and item handlers following each other.
  m_vPhase = {CallSceneFadeIn,  PhaseActionTimer, PhaseCommandMenu,  PhaseAttack,
              PhaseSkillSelect, PhaseSkillSelect, PhaseItemSelect,   PhaseAutoChoice,
              PhaseAnnounce,    PhaseEffect,      PhaseDamagePopups, PhaseMessages,
              PhaseKnockOut,    PhaseContinue,    PhaseBattleEnd,    CallSceneFadeOut};
  // -1 means Init has not run yet; FadeOut sets it back so the next Update re-initialises.
  m_nPhase = -1;
}

cBattleScene::~cBattleScene() {
  for (int slot : {IMG_BACK_BATTLE, IMG_TIME, IMG_WORK, IMG_NUMBER, IMG_BACK_GRASS})
    DDReleaseSurface(&g_Surfaces[slot]);
}

void cBattleScene::Update() {
  g_Input[0].ApplyRepeat();
  g_Input[0].EdgeDetect(kButtonMask);
  if (m_nPhase == -1) {
    // Init runs once on the first Update, wrapped in RunGuarded, and phase 0, the fade-in, starts
    // at once.
    RunGuarded([this] { Init(); });
    m_nPhase = 0;
    m_vTrace.push_back(0);
  }
  const int before = m_nPhase;
  if (m_nPhase >= 0 && m_nPhase < static_cast<int>(m_vPhase.size()))
    m_vPhase[static_cast<size_t>(m_nPhase)](this);
  // m_vTrace records each phase entered; a change to -1 is not recorded.
  if (m_nPhase != before && m_nPhase >= 0) m_vTrace.push_back(m_nPhase);
}

void cBattleScene::Init() {
  const cSystem& sys = g_System;
  // The party's music for battles (a new game copies the system's, events
  // change it), looping as the system says.
  const int entry = g_Party.m_vBgm.size() > kBattleMusic ? g_Party.m_vBgm[kBattleMusic] : 0;
  const int loop = sys.m_vSceneBgmLoop.size() > kBattleMusic ? sys.m_vSceneBgmLoop[kBattleMusic] : 0;
  g_SceneManager.RequestBgm(entry, loop, kBattleMusic);
  const int pictures[] = {IMG_BACK_BATTLE, IMG_TIME, IMG_WORK, IMG_NUMBER};
  // On failure an error box is shown and a close is posted, but Init still carries on.
  if (!DDLoadImage(g_Surfaces, pictures, 4)) {
    ErrorBoxPrintf("ビットマップの読み込みに失敗！");
    CloseMainWindow();
  }
  m_Fight.Init(g_BattleRequest);
  SetBackgroundForLand(m_Fight.m_nLand);
  // In automatic battles without the forecast panel, the figures and terrain are moved 50 pixels
  // down.
  if (AutoBattle() && !sys.m_bShowForecast) {
    m_PointA.y += 50;
    m_PointB.y += 50;
    m_nTerrainY += 50;
  }
  const auto scaleOf = [](const cBattleChara& f) {
    const cClass* cls = ClassOf(f);
    // A fighter whose class index is out of range is drawn at scale 100.
    return cls ? cls->m_nScale : 100;
  };
  m_FigureA.Place(scaleOf(m_Fight.m_A), m_PointA.x, m_PointA.y, FighterSide::kA);
  m_FigureB.Place(scaleOf(m_Fight.m_B), m_PointB.x, m_PointB.y, FighterSide::kB);
  g_Cursor.Reset();
  m_nStep = 0;
}

void cBattleScene::FadeIn() {
  Draw();
  if (DDFadeIn(g_SceneManager.m_nFadeSpeed)) Go(BATTLE_TIMER);
}

void cBattleScene::FadeOut() {
  Draw();
  if (!DDFadeOut(g_SceneManager.m_nFadeSpeed)) return;
  // A training round that leads to another battle asks for the scene to be recreated; any other
  // exit clears the keep flag.
  if (m_Fight.m_bTraining && m_nNextScene == SCENE_BATTLE) {
    g_SceneManager.m_bRecreate = 1;
  } else {
    g_SceneManager.m_bKeep = 0;
  }
  m_nPhase = -1;
  g_SceneManager.m_nNext = m_nNextScene;
  g_SceneManager.m_nCurrent = m_nNextScene;
  g_SceneManager.m_nPrevious = SCENE_BATTLE;
}

void cBattleScene::Go(int phase) {
  m_nPhase = phase;
  m_nStep = 0;
}

int cBattleScene::TrainingEndCheck() {
  // Every phase except continue checks this, so training can end at any point. A return of 1 tells
  // the caller to skip the rest of its frame.
  if (!m_Fight.m_bTraining || !Pressed(kButtonEndTraining)) return 0;
  m_Fight.m_bTrainingEnded = 1;
  m_nNextScene = SCENE_READY;
  Go(BATTLE_FADEOUT);
  return 1;
}

void cBattleScene::Compute() {
  const ChosenAction& c = m_Fight.m_Chosen;
  // Must run after m_Chosen and the acting side are set, since Actor and Other follow m_nActing.
  m_Fight.m_Calc.Setup(&m_Fight.m_A, &m_Fight.m_B, &Actor(), &Other(), m_Fight.m_nLand, c.type, c.skillList,
                       c.skill);
}

void cBattleScene::StartActor(FighterSide side) {
  m_Fight.m_nActing = side;
  m_bActorChosen = 1;
  Actor().StartAction();
}

const cSkill* cBattleScene::ChosenSkill() const {
  const ChosenAction& c = m_Fight.m_Chosen;
  if (c.type == kActAttack) {
    // A plain attack uses the class's attack skill; const_cast is needed because Actor is not
    // const.
    const cClass* cls = ClassOf(const_cast<cBattleScene*>(this)->Actor());
    return cls ? FindSkill(cls->m_nAttackList, cls->m_nAttackSkill) : nullptr;
  }
  return FindSkill(c.skillList, c.skill);
}

// --- Phases ---

void cBattleScene::PhaseActionTimer(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  if (self->m_nStep == 0) {
    g_Cursor.Reset();
    self->m_nCounter = 0;
    self->m_nStep = 1;
  }
  if (self->m_nStep == 1) {
    ++self->m_nCounter;
    // Waits 12 frames times the speed factor; at factor 2 the clock is first asked on frame 25.
    if (self->m_nCounter > 12 * Factor()) self->m_nStep = 2;
  }
  // Once the wait is over the clock is asked every frame.
  if (self->m_nStep == 2) {
    cBattleFight& fight = self->m_Fight;
    const int next = fight.Clock().ChooseNextActor();
    if (next == kFighterAActs || next == kFighterBActs) {
      self->StartActor(next == kFighterAActs ? FighterSide::kA : FighterSide::kB);
      const int automatic = AutoBattle() || self->Actor().m_bComputer;
      self->Go(automatic ? BATTLE_AUTO : BATTLE_COMMAND);
    } else if (next == kBattleTimeOver) {
      self->EndBattle();
    } else {
      // The counter is not reset, so the next frame goes straight back to step 2.
      self->m_nStep = 1;
    }
    // In turn mode 0 the clock is rebuilt after each ask, unless time is over.
    if (g_System.m_nTurnMode == 0 && next != kBattleTimeOver) fight.Clock().Rebuild(fight.m_nLand, 0);
  }
  self->Draw();
}

void cBattleScene::PhaseCommandMenu(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vBattleCmd;
  const BattlePoint at =
      self->Actor().Side() == FighterSide::kA ? BattlePoint{160, 224} : BattlePoint{400, 224};
  // Cursor rows are 16 pixels apart, one per enabled command, placed on the acting fighter's side.
  g_Cursor.Move(g_Input[0], at.x, at.y, 0, 16, 1, CmdList::CountEnabled(cmds));
  PlayCursorSound(g_Input[0], 2, 0);
  if (Pressed(kButtonDecide)) {
    const int command = CmdList::GetCmdNum(g_Cursor.Top().nCellY, cmds);
    // The quick command is refused once m_bQuickUsed is set, which happens when a quick action is
    // confirmed.
    if (command == kCommandQuick && self->Actor().m_bQuickUsed) {
      PlaySound(kSoundRefuse);
      return;
    }
    PlaySound(kSoundDecide);
    // Quick mode is kept so the skill menu filters by USE_BATTLE_QUICK and produces kActQuick.
    self->m_Fight.m_Chosen.quickMode = command == kCommandQuick ? 1 : 0;
    // Each submenu pushes a cursor level, and each cancel pops one.
    g_Cursor.Push(1);
    self->Go(command + BATTLE_ATTACK);
    return;
  }
  self->Draw();
  self->DrawBattleCommands();
  self->DrawMenuCursor();
}

void cBattleScene::PhaseAttack(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  if (self->m_nStep == 0) {
    // The choice is cleared so nothing from an earlier skill is left over, and the attack is
    // computed once on step 0.
    self->m_Fight.m_Chosen = ChosenAction{};
    self->m_Fight.m_Chosen.type = kActAttack;
    self->Compute();
    self->m_nStep = 1;
  }
  if (Pressed(kButtonDecide)) {
    PlaySound(kSoundDecide);
    self->Go(BATTLE_ANNOUNCE);
    return;
  }
  if (Pressed(kButtonCancel)) {
    PlaySound(kSoundCancel);
    g_Cursor.Pop(1);
    self->Go(BATTLE_COMMAND);
    return;
  }
  self->Draw();
  self->DrawMarker();
}

void cBattleScene::PhaseSkillSelect(cScene* scene) { static_cast<cBattleScene*>(scene)->SkillMenuFrame(0); }

void cBattleScene::PhaseItemSelect(cScene* scene) { static_cast<cBattleScene*>(scene)->SkillMenuFrame(1); }

void cBattleScene::SkillMenuFrame(int stock) {
  if (TrainingEndCheck()) return;
  const int quick = m_Fight.m_Chosen.quickMode;
  const int flag = stock ? USE_BATTLE_STOCK : quick ? USE_BATTLE_QUICK : USE_BATTLE_SKILL;
  if (m_nStep == 0) {
    // When no list in the filter holds a usable entry, the menu is refused and control returns to
    // the command menu.
    if (!FindUsableList(Actor(), flag, quick, stock, &m_nList)) {
      PlaySound(kSoundRefuse);
      g_Cursor.Pop(1);
      Go(BATTLE_COMMAND);
      return;
    }
    m_nListTop = 0;
    g_Cursor.Top() = CursorEntry();
    m_nStep = 1;
  }
  const BattlePoint at = stock ? kStockList : kSkillList;
  if (m_nStep == 1) {
    const int total = stock ? static_cast<int>(g_Party.m_vStock.At(m_nList).size())
                            : static_cast<int>(Actor().m_aEquipSkill.At(m_nList).size());
    // For example, 14 entries show 10 rows, with m_nListTop paging through the rest.
    m_nListRows = std::min(kMaxRows, total);
    g_Cursor.MovePaged(g_Input[0], 1, &m_nListTop, at.y + 16, 16, at.x, m_nListRows, total, 0, nullptr);
    if (Pressed(kButtonNextList)) {
      // The sound plays only when another list is found, but the top and the cursor are reset
      // either way.
      if (NextSkillListWith(&m_nList, flag)) PlaySound(kSoundList);
      m_nListTop = 0;
      g_Cursor.Top() = CursorEntry();
      return;
    }
    if (Pressed(kButtonDecide)) {
      DecideEntry(stock);
      return;
    }
    if (Pressed(kButtonCancel)) {
      PlaySound(kSoundCancel);
      g_Cursor.Pop(1);
      Go(BATTLE_COMMAND);
      return;
    }
    DrawSkillMenu(stock, at, flag, quick);
    DrawMenuCursor();
    return;
  }
  // Step 2 is the confirmation reached from DecideEntry; cancelling pops the level DecideEntry
  // pushed and returns to the list.
  if (Pressed(kButtonDecide)) {
    PlaySound(kSoundDecide);
    // The quick use is spent only on confirmation, not on picking the entry.
    if (quick) Actor().m_bQuickUsed = 1;
    Go(BATTLE_ANNOUNCE);
    return;
  }
  if (Pressed(kButtonCancel)) {
    PlaySound(kSoundCancel);
    g_Cursor.Pop(1);
    m_nStep = 1;
    return;
  }
  Draw();
  DrawMarker();
}

void cBattleScene::DrawSkillMenu(int stock, BattlePoint at, int flag, int quick) {
  Draw();
  SurfaceDesc* screen = lpDTCon ? &lpDTCon->backBuffer : nullptr;
  if (!screen) return;
  const int row = g_Cursor.Top().nCellY;
  if (stock) {
    DrawStockWindow(screen, Actor(), at.x, at.y, m_nList, m_nListTop, m_nListRows);
    const HeldSkillList& entries = g_Party.m_vStock.At(m_nList);
    if (row >= 0 && row < static_cast<int>(entries.size())) {
      const cHasSkill& e = entries[static_cast<size_t>(row)];
      DrawSkillDescription(screen, e.m_nType, e.m_nSkill, 16, at.y - 24);
    }
  } else {
    DrawSkillWindow(screen, Actor(), at.x, at.y, m_nList, m_nListTop, m_nListRows, quick);
    if (const cAcqSkill* e = Actor().SlotEntry(m_nList, row))
      DrawSkillDescription(screen, m_nList, e->m_nSkill, 16, at.y - 24);
  }
  // A negative result means there is no other list to preview.
  const int next = PreviewList(m_nList, flag);
  if (next >= 0 && stock) {
    const int rows = std::min(kMaxRows, static_cast<int>(g_Party.m_vStock.At(next).size()));
    DrawStockWindow(screen, Actor(), kStockPreview.x, kStockPreview.y, next, 0, rows);
  } else if (next >= 0) {
    const int rows = std::min(kMaxRows, static_cast<int>(Actor().m_aEquipSkill.At(next).size()));
    DrawSkillWindow(screen, Actor(), kSkillPreview.x, kSkillPreview.y, next, 0, rows, quick);
  }
  const std::string help = SkillMenuKeyHelp(flag);
  // The key help sits below the visible rows; with 10 rows and y 104 it is drawn at y 284.
  if (!help.empty()) g_Fonts[2].DrawText(screen, at.x, at.y + 16 * (m_nListRows + 1) + 4, help.c_str());
}

void cBattleScene::DecideEntry(int stock) {
  const int row = g_Cursor.Top().nCellY;
  ChosenAction& c = m_Fight.m_Chosen;
  const int quick = c.quickMode;
  if (stock) {
    const cHasSkill* entry = &g_Party.m_vStock.At(m_nList).At(row);
    if (!entry->HasSkill() || !CanUseStockItem(Actor(), *entry)) {
      PlaySound(kSoundRefuse);
      return;
    }
    // A stock action stores the item's type in the skill-list slot and points at the stock entry.
    c = ChosenAction{kActStock, entry->m_nType, entry->m_nSkill, nullptr, entry, quick};
  } else {
    cAcqSkill* entry = Actor().SlotEntry(m_nList, row);
    if (!entry || entry->m_nSkill == 0 || !CanUseSkill(Actor(), *entry, quick)) {
      PlaySound(kSoundRefuse);
      return;
    }
    c = ChosenAction{quick ? kActQuick : kActSkill, m_nList, entry->m_nSkill, entry, nullptr, quick};
  }
  PlaySound(kSoundDecide);
  Compute();
  g_Cursor.Push(1);
  m_nStep = 2;
}

void cBattleScene::PhaseAutoChoice(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  self->m_Fight.AutoChoose(self->Actor(), self->Other());
  // AutoChoose may choose nothing, and the turn then goes back to the timer.
  if (self->m_Fight.m_Chosen.type == kActNone) {
    self->Go(BATTLE_TIMER);
    return;
  }
  self->Compute();
  self->Go(BATTLE_ANNOUNCE);
}

void cBattleScene::PhaseAnnounce(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  if (self->m_nStep == 0) {
    self->m_nCounter = 0;
    self->m_nStep = 1;
  }
  self->Draw();
  const int type = self->m_Fight.m_Chosen.type;
  // Skill, quick and stock actions show their name above the actor and count by 1, so they wait 60
  // frames at factor 1; an attack counts by 2 and waits 30.
  if (type >= kActSkill && type <= kActStock) {
    const cSkill* skill = self->ChosenSkill();
    const FighterFigure& fig = self->FigureOf(self->Actor());
    if (skill && lpDTCon) {
      // Centres the name window over the figure at 8 pixels per half character, less 8 for the
      // border, and clamps it at 0.
      const int x = (fig.figure.left + fig.figure.right) / 2 - 8 * MbTextLength(skill->m_strName.c_str()) - 8;
      g_Fonts[2].DrawFittedWindowText(&lpDTCon->backBuffer, std::max(0, x), fig.figure.top - 36,
                                      skill->m_strName.c_str());
    }
    self->m_nCounter += 1;
  } else {
    self->m_nCounter += 2;
  }
  if (self->m_nCounter < 60 * Factor()) return;
  self->PrepareEffect();
  self->Go(BATTLE_EFFECT);
}

void cBattleScene::PhaseEffect(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  if (self->m_nStep == 0) {
    self->m_bSoundPlayed = 0;
    self->m_nStep = 1;
  }
  self->Draw();
  // Nothing more happens until the actor's figure reaches the start of its effect.
  if (!self->FigureOf(self->Actor()).AtEffectStart()) return;
  if (!self->m_bSoundPlayed) {
    self->m_bSoundPlayed = 1;
    self->PlayEffectSound();
  }
  const FighterFigure& own = self->FigureOf(self->Actor());
  // When the actor targets itself, the effect follows the actor figure's offset.
  const int follow = self->m_Fight.m_Calc.m_pTarget == &self->Actor();
  SurfaceDesc* screen = lpDTCon ? &lpDTCon->backBuffer : nullptr;
  // Draw returns nonzero once the effect is finished, and only then is the action executed, so its
  // results land after the animation.
  if (!self->m_Effect.Draw(screen, g_SceneManager.m_dStep, follow ? own.offsetX : 0.0,
                           follow ? own.offsetY : 0.0))
    return;
  // Pop-ups are cleared so that ExecuteChosenAction fills fresh ones.
  self->m_Fight.m_A.m_Pop = self->m_Fight.m_B.m_Pop = DamagePop{};
  // HP changes show as pop-ups; the sub-effects' parameter changes as
  // messages, as they are applied (not the skill's own cost).
  self->m_Fight.m_Calc.m_pGainTexts = &self->m_vGain;
  const int land = self->m_Fight.m_nLand;
  self->m_Fight.ExecuteChosenAction();
  self->m_Fight.m_Calc.m_pGainTexts = nullptr;
  // The action can change the land, so the background is refreshed to match.
  if (self->m_Fight.m_nLand != land) self->SetBackgroundForLand(self->m_Fight.m_nLand);
  self->m_Fight.m_A.Time();
  self->m_Fight.m_B.Time();
  self->Go(BATTLE_POPUPS);
}

void cBattleScene::PhaseDamagePopups(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  SurfaceDesc* work = &g_Surfaces[IMG_WORK];
  SurfaceDesc* digits = &g_Surfaces[IMG_NUMBER];
  const unsigned key = lpDTCon ? lpDTCon->dwBackBufferKey : 0;
  cBattleFight& fight = self->m_Fight;
  if (self->m_nStep == 0) {
    const int a = self->m_PopA.Prepare(fight.m_A.m_Pop, work, 64, digits, key);
    const int b = self->m_PopB.Prepare(fight.m_B.m_Pop, work, 96, digits, key);
    fight.m_A.m_Pop.armed = fight.m_B.m_Pop.armed = 0;
    // If neither side has a pop-up to show, the phase skips straight to the messages.
    if (!a && !b) {
      self->Go(BATTLE_MESSAGES);
      return;
    }
    for (cBattleChara* f : {&fight.m_A, &fight.m_B}) {
      if (f->m_nHitFlash <= 0) continue;
      // Each flashing fighter plays a hit sound, or the critical sound when a critical was shown;
      // the critical flag is then cleared.
      PlaySound(f->m_bCritShown ? kSoundCritical : kSoundHit);
      f->m_bCritShown = 0;
    }
    self->m_nStep = 1;
  }
  self->Draw();
  const int ended = self->RunPopups();
  // The phase waits until both hit flashes are over and the pop-ups report that they have ended.
  if (fight.m_A.m_nHitFlash <= 0 && fight.m_B.m_nHitFlash <= 0 && ended) self->Go(BATTLE_MESSAGES);
}

void cBattleScene::PhaseMessages(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  if (self->m_vGain.empty()) {
    self->Go(BATTLE_KNOCKOUT);
    return;
  }
  if (self->m_nStep == 0) {
    self->m_nGain = 0;
    self->m_nCounter = 0;
    self->m_nStep = 1;
  }
  self->Draw();
  self->DrawGainMessage();
  // Each gain message stays for 70 frames times the speed factor.
  if (++self->m_nCounter < 70 * Factor()) return;
  self->m_nCounter = 0;
  if (++self->m_nGain >= static_cast<int>(self->m_vGain.size())) self->Go(BATTLE_KNOCKOUT);
}

void cBattleScene::PhaseKnockOut(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  for (cBattleChara* f : {&self->m_Fight.m_A, &self->m_Fight.m_B})
    if (f->m_nDown == kJustDown) f->m_nDown = kDownShown;
  self->Draw();
  self->Go(BATTLE_CONTINUE);
}

void cBattleScene::PhaseContinue(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  cBattleFight& fight = self->m_Fight;
  self->Draw();
  if (fight.m_A.m_nDown != kStanding || fight.m_B.m_nDown != kStanding) {
    self->EndBattle();
    return;
  }
  self->m_vGain.clear();
  g_Cursor.Reset();
  // After a quick action the same actor acts again without waiting on the timer, unless the
  // rebuilt clock has reached its end.
  if (fight.m_Chosen.type != kActQuick) {
    self->Go(BATTLE_TIMER);
    return;
  }
  if (g_System.m_nTurnMode == 0) fight.Clock().Rebuild(fight.m_nLand, 0);
  if (fight.Clock().tick_ >= fight.Clock().end_) {
    self->EndBattle();
    return;
  }
  self->Go(AutoBattle() || self->Actor().m_bComputer ? BATTLE_AUTO : BATTLE_COMMAND);
}

void cBattleScene::EndBattle() {
  m_vResult.clear();
  m_nResult = 0;
  // m_nResult indexes the result line now on screen.
  m_Fight.ApplyResults(m_vResult);
  Go(BATTLE_END);
}

void cBattleScene::PhaseBattleEnd(cScene* scene) {
  auto* self = static_cast<cBattleScene*>(scene);
  if (self->TrainingEndCheck()) return;
  if (self->m_nResult < static_cast<int>(self->m_vResult.size())) {
    // Each press advances one line, and after the last line the scene leaves in the same frame.
    if (Pressed(kButtonDecide)) {
      PlaySound(kSoundDecide);
      ++self->m_nResult;
    } else {
      self->Draw();
      self->DrawResultMessage();
      return;
    }
    if (self->m_nResult < static_cast<int>(self->m_vResult.size())) return;
  }
  self->LeaveBattle();
}

void cBattleScene::LeaveBattle() {
  cBattleFight& fight = m_Fight;
  BattleRequest& request = g_BattleRequest;
  const bool down = fight.m_A.m_nDown != kStanding || fight.m_B.m_nDown != kStanding;
  // During an unfinished training series, both fighters are restored in full after a knock-out;
  // otherwise their current values carry into the next round.
  if (fight.m_bTraining && !fight.m_bTrainingEnded && request.m_nSeries > 0) {
    if (down) {
      RestoreChara(fight.m_A.m_pChara);
      RestoreChara(fight.m_B.m_pChara);
    } else {
      KeepHpSp(fight.m_A);
      KeepHpSp(fight.m_B);
    }
    request.NextRound(request.m_bAttackA ? 0 : 1);
    m_nNextScene = SCENE_BATTLE;
  } else if (fight.m_bTraining) {
    RestoreChara(fight.m_A.m_pChara);
    RestoreChara(fight.m_B.m_pChara);
    m_nNextScene = SCENE_READY;
  } else {
    for (cBattleChara* f : {&fight.m_A, &fight.m_B}) {
      // In automatic battles, a fighter whose selected battle skill can no longer be used gets its
      // class attack skill equipped in its place.
      cAcqSkill* entry = AutoBattle() ? f->BattleSkillEntry() : nullptr;
      if (entry && f->m_pChara && !CanUseSkill(*f, *entry, 0)) EquipClassAttackSkill(*f->m_pChara);
    }
    RenewMapChara(fight.m_A, 0);
    RenewMapChara(fight.m_B, 0);
    m_nNextScene = SCENE_MAP;
  }
  Go(BATTLE_FADEOUT);
}
