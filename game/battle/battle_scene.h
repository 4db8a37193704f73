// The battle scene: one fight between fighter A (left) and fighter B
// (right) from the battle request, from the fade-in through the commands,
// effect animations, damage pop-ups, messages and knock-outs to the
// results, then back to the map, to the preparation scene after training,
// or to the next battle of a training series.
#pragma once

#include <string>
#include <vector>

#include "game/battle/battle_effect.h"
#include "game/battle/battle_fight.h"
#include "game/battle/damage_popup.h"
#include "game/battle/fighter_figure.h"
#include "game/engine/scene.h"
#include "game/engine/scene_background.h"

// Phases of the battle scene.
enum BattlePhase {
  BATTLE_FADEIN = 0,
  BATTLE_TIMER = 1,
  BATTLE_COMMAND = 2,
  BATTLE_ATTACK = 3,
  BATTLE_SKILL = 4,
  BATTLE_QUICK = 5,
  BATTLE_STOCK = 6,
  BATTLE_AUTO = 7,
  BATTLE_ANNOUNCE = 8,
  BATTLE_EFFECT = 9,
  BATTLE_POPUPS = 10,
  BATTLE_MESSAGES = 11,
  BATTLE_KNOCKOUT = 12,
  BATTLE_CONTINUE = 13,
  BATTLE_END = 14,
  BATTLE_FADEOUT = 15,
};

// A screen point.
struct BattlePoint {
  int x = 0;
  int y = 0;
};

class cBattleScene : public cScene {
 public:
  cBattleScene();
  // Releases the battle's pictures.
  ~cBattleScene() override;
  // Input with the battle's button mask, Init on the first frame, then the
  // phase handler; every change of phase is added to the trace.
  void Update() override;
  // Music, pictures, both fighters from the request, placement, order.
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;

  // The whole battle screen.
  void Draw();
  // The terrain's battle background into the background slot.
  void SetBackgroundForLand(int land);
  // The action-order bar at (x, y) when the system shows it.
  void DrawActionOrderBar(int x, int y);
  // The terrain's description, centred on the terrain line.
  void DrawTerrainLine();
  // The battle commands at the acting side's command point.
  void DrawBattleCommands();
  // Where the target marker of the chosen action goes.
  BattlePoint PlaceTargetMarker();
  // The current gain message over the calculation target.
  void DrawGainMessage();
  // The current result message in the screen centre.
  void DrawResultMessage();
  // The effect of the chosen action: look, animation, position and the
  // actor's character animation.
  void PrepareEffect();
  // The stored effect sound as a database sound.
  void PlayEffectSound();
  // Runs both pop-ups one frame; 1 when one ended in this frame.
  int RunPopups();

  static void PhaseActionTimer(cScene* scene);
  static void PhaseCommandMenu(cScene* scene);
  static void PhaseAttack(cScene* scene);
  static void PhaseSkillSelect(cScene* scene);
  static void PhaseItemSelect(cScene* scene);
  static void PhaseAutoChoice(cScene* scene);
  static void PhaseAnnounce(cScene* scene);
  static void PhaseEffect(cScene* scene);
  static void PhaseDamagePopups(cScene* scene);
  static void PhaseMessages(cScene* scene);
  static void PhaseKnockOut(cScene* scene);
  static void PhaseContinue(cScene* scene);
  static void PhaseBattleEnd(cScene* scene);

  cBattleFight m_Fight;
  FighterFigure m_FigureA;
  FighterFigure m_FigureB;
  BattleEffect m_Effect;
  DamagePopup m_PopA;
  DamagePopup m_PopB;
  SceneBackground m_Background;
  BattlePoint m_PointA{64, 192};
  BattlePoint m_PointB{480, 192};
  int m_nTerrainY = 296;
  int m_bActorChosen = 0;  // an actor has been picked since Init
  int m_nCounter = 0;      // frames of the current phase step
  int m_bSoundPlayed = 0;
  int m_bPopSoundPlayed = 0;
  // Skill and stock menus.
  int m_nList = 0;
  int m_nListTop = 0;
  int m_nListRows = 0;
  int m_nNextScene = 0;
  std::vector<std::string> m_vGain;
  int m_nGain = 0;
  std::vector<std::string> m_vResult;
  int m_nResult = 0;
  // Phases in the order the scene entered them.
  std::vector<int> m_vTrace;

 private:
  cBattleChara& Actor() { return m_Fight.Actor(); }
  cBattleChara& Other() { return m_Fight.Other(); }
  FighterFigure& FigureOf(const cBattleChara& f) { return &f == &m_Fight.m_A ? m_FigureA : m_FigureB; }
  int TrainingEndCheck();
  void Go(int phase);
  void Compute();
  void StartActor(FighterSide side);
  void DrawMarker();
  void DrawMenuCursor();
  const cSkill* ChosenSkill() const;
  void SkillMenuFrame(int stock);
  void DecideEntry(int stock);
  void DrawSkillMenu(int stock, BattlePoint at, int flag, int quick);
  void EndBattle();
  void LeaveBattle();
};

// Where a gain message of length characters goes over a body: centred
// above it, kept inside the screen.
BattlePoint GainMessagePoint(const FigureRect& body, int length);
