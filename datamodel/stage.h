// The stage record: one battle map with its chips, placed enemies, events,
// position groups, condition texts and settings ("*.stg2").
#pragma once

#include <string>

#include "datamodel/end_cond.h"
#include "datamodel/event.h"
#include "datamodel/group_pos.h"
#include "datamodel/put_enemy.h"

class cStage : public cSerial {
 public:
  cStage();
  ~cStage() override;
  cStage(const cStage&) = default;
  cStage& operator=(const cStage&) = default;
  cStage(cStage&&) noexcept = default;
  cStage& operator=(cStage&&) noexcept = default;
  // Load starts with Reset, so a guarded load reads into a new stage rather
  // than a copy of this one.
  static constexpr bool kLoadStartsAfresh = true;

  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Starts from a new stage, reads, checks the geometry (a map outside
  // 1-64 x 1-64, a stride other than the width's, or a cell count other
  // than stride x height fails the load), then Normalise.
  int Load(HANDLE file) override;
  // Normalise, then writes.
  int Save(HANDLE file) override;
  // A new empty 20 x 15 stage named "ステージ".
  int Reset();
  // New map size; the chips inside both sizes stay.
  void Resize(int width, int height);
  // Every reference back in range; placed enemies outside the map are
  // unplaced, events outside it removed. 1 when that changed anything.
  int Normalise();
  // Every cell := chip 0.
  void ClearChips();
  // 1 when the stored geometry is one that Resize makes within 64 x 64.
  int GeometryValid() const;
  // Cell (x, y) of m_vCells (checked access).
  int& Cell(int x, int y);
  int Cell(int x, int y) const { return const_cast<cStage*>(this)->Cell(x, y); }

  int HasEventAt(int x, int y) const;
  // The first event at (x, y), or null.
  cEvent* FindEventAt(int x, int y);
  // Removes every event at (x, y); 1 when one was removed.
  int RemoveEventsAt(int x, int y);
  // Removes that element of m_vEvent (by address); 1 when found.
  int RemoveEvent(const cEvent* event);
  // Replaces the events at (x, y) with a copy of event placed there (the
  // caller's event gets the position too); the copy is clamped against
  // this stage (palette templates are kept against the largest stage).
  void PutEventAt(cEvent& event, int x, int y);

  int m_nWidth;
  int m_nHeight;
  int m_nRowStride;            // cells per stored row: 1 << m_nRowShift
  int m_nRowShift;             // cell (x, y) is m_vCells[x + (y << shift)]
  VECTOR_CLASS<int> m_vCells;  // terrain index of every cell
  VECTOR_CLASS<cPutEnemy> m_vPutEnemy;
  VECTOR_CLASS<cEvent> m_vEvent;  // at most one event per cell
  int m_nStartGroup;              // group of the allies' start positions
  int m_nCurStartGroup;           // start group during play; never stored
  int m_bLoadNormalised;          // the last Load's Normalise changed it; never stored
  VECTOR_CLASS<cGroupPos> m_vGroupPos;
  VECTOR_CLASS<cEndCond> m_vWinCond;
  VECTOR_CLASS<cEndCond> m_vLoseCond;
  VECTOR_CLASS<cEndCond> m_vOtherCond;
  int m_nRewardVal;  // party variable that receives the reward
  int m_nReward;
  int m_nRewardDec;         // reward decrease per elapsed turn
  int m_bRewardDecPercent;  // m_nRewardDec is a percentage of the reward
  int m_nRepeatRate;        // reward percentage once cleared before
  int m_nExRate;            // experience percentage
  int m_nExRateCleared;     // the same once cleared before
  int m_nMoneyRate;         // enemy money percentage
  int m_nMoneyRateCleared;  // the same once cleared before
  std::string m_strName;
  int m_nBack;              // database background
  int m_nBgm;               // database music entry
  int m_bAllGroupsAtStart;  // every enemy group appears from the start
  int m_bShowClear;         // show the clear image (and the reward)
  int m_bShowGameOver;      // show the game-over image

 private:
  void WalkLists(FieldWalk<cStage>& w);
};

// The stage being edited (editor) or played (game).
extern cStage g_Stage;
// 1 once g_Stage has been built (clamps made before then see no stage).
int GlobalStageReady();

// The stage row shift: the bit length of the width (20 gives 5, 16 gives 5).
int StageRowShift(int width);
