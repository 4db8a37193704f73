// The values of the training set-up that live for the whole program run:
// the two entries, the opponents the player may pick, the terrain choices
// and the menu cursor kept while a training battle runs.
#pragma once

#include <string>

#include "datamodel/chara.h"
#include "datamodel/containers.h"
#include "game/engine/cursor_class.h"

class cTraining;

class TrainingSetup {
 public:
  // Clears the entries, candidates and viewed character (the side stays).
  void ClearEntries();
  // The opponents (copies of the enemy table, set up afresh) and the
  // terrain choices (-1 first, then every terrain marked for training).
  void Rebuild();
  // The two entries from the party's record; a lost enemy row turns into an
  // ally entry, two equal entries move entry 2 on, a lost terrain becomes 0.
  void Resolve(cTraining& training);
  // Makes the ally or the enemy candidate the entry of the side.
  void Enter(cTraining& training, int side, int index);
  // 1 when both entries hold a character and they differ.
  int Ready() const { return fighter[0] && fighter[1] && fighter[0] != fighter[1]; }
  // Fills the global battle request from the entries. 0 when the entries
  // are not ready or no terrain is marked for training.
  int FillRequest(const cTraining& training, int attackA) const;
  // The name of terrain choice index, or the random text for the first.
  std::string TerrainText(int index) const;
  // The required wins as the training menu shows them (" -" for none).
  static std::string WinsText(int wins);

  int side = 0;
  cChara* fighter[2] = {};
  cFriend* ally[2] = {};
  cEnemy* enemy[2] = {};
  cFriend* allyCandidate = nullptr;
  cEnemy* enemyCandidate = nullptr;
  cChara* viewed = nullptr;
  int fromEntryMenu = 0;
  int numberCommand = 0;  // 3 terrain, 4 required wins
  int* numberValue = nullptr;
  int numberMin = 0;
  int numberMax = 0;
  int numberBefore = 0;
  int reserveView = 0;  // the skill view shows the reserve
  int keyHelpLists = 0;
  int backFromBattle = 0;  // the battle ran; the cursor waits to come back
  VECTOR_CLASS<cEnemy> enemies;
  VECTOR_CLASS<int> terrains;
  CURSOR_CLASS savedCursor;

 private:
  void ResolveSide(cTraining& training, int s);
  void SetAlly(int s, cFriend* chara);
  void SetEnemy(int s, cEnemy* chara);
  void MoveSecondEntry(cTraining& training);
  int StepSecondAlly(cTraining& training);
  int StepSecondEnemy(cTraining& training);
};

// The one set of the program run.
TrainingSetup& Training();
// 1 when the enemy of the table may be picked for training now.
int IsTrainingOpponent(const cEnemy& enemy, int index);
