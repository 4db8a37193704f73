// The fixed word lists of both programs. A row's index is the value that
// records store, so the order of every table is part of the data format.
// Word lists end with one empty text (the end mark of the drop-down lists),
// which is a row of the array but not a value, except where said otherwise.
#pragma once

#include "platform/core/win32.h"

// One kind of event action: its caption, how many int and text parameters
// the action carries, and whether world-map events may use it.
struct EventActInfo {
  const char* name;
  int nInt;
  int nText;
  int bWorldMap;
};

// Value range that a status action may set for one stat.
struct StatRangeInfo {
  const char* name;
  int nMin;
  int nMax;
};

// Event actions by action kind (row 0 is no action); no closing row.
extern const EventActInfo g_aEventActInfo[27];
// Ranges of the status action's value fields (HP, SP); no closing row.
extern const StatRangeInfo g_aStatRange[2];
// Trigger codes of an event page.
extern const char* const g_aEventTrigger[24];
// Event-page condition: where the trigger unit is looked for.
extern const char* const g_aTriggerArea[5];
// Event-page condition: which unit is looked for.
extern const char* const g_aTriggerUnit[7];
// Event-page condition: present or absent.
extern const char* const g_aTriggerPresence[3];
// Message window position.
extern const char* const g_aMsgPos[12];
// How long a message stays.
extern const char* const g_aMsgTime[4];
// Message window size.
extern const char* const g_aMsgSize[3];
// Face picture position.
extern const char* const g_aFacePos[10];
// Picture position (same rows as g_aMsgPos, a table of its own).
extern const char* const g_aPicturePos[12];
// How long a picture stays (same rows as g_aMsgTime).
extern const char* const g_aPictureTime[4];
// Where the map cursor moves.
extern const char* const g_aCursorTarget[5];
// Who is warped.
extern const char* const g_aWarpUnit[3];
// Where map chips change.
extern const char* const g_aChipArea[8];
// All or part of the chip area.
extern const char* const g_aChipAreaPart[3];
// Whose status the status action uses.
extern const char* const g_aStatusTarget[2];
// A status or a variable, in the status action.
extern const char* const g_aStatusSource[3];
// Kind of the value that the status action applies.
extern const char* const g_aOperandKind[5];
// Common or event variable, in the status action.
extern const char* const g_aVarKind[3];
// What a random skill does.
extern const char* const g_aStockMode[3];
// Scene whose music changes.
extern const char* const g_aSceneName[6];
// Calculation operators.
extern const char* const g_aCalcOp[8];
// Comparison operators.
extern const char* const g_aCompareOp[9];
// Action of a movement-AI entry.
extern const char* const g_aMoveAIAction[4];
// Range a movement-AI entry looks in.
extern const char* const g_aMoveAIRange[4];
// Target kind of a movement-AI entry (0 to 10).
extern const char* const g_aMoveAITarget[12];
// Stat a movement-AI condition tests.
extern const char* const g_aMoveAIStat[3];
// How movement-AI conditions combine.
extern const char* const g_aMoveAIJudge[3];
// What an end-condition text points at.
extern const char* const g_aEndCondTarget[6];
// Value a battle-AI condition tests.
extern const char* const g_aCondStat[16];
// Whose value a battle-AI condition tests.
extern const char* const g_aAICondSide[3];
// Command of a battle-AI entry.
extern const char* const g_aBattleAIAction[4];
// Whether and when an enemy can be fought in training.
extern const char* const g_aTrainingOpponent[4];
// The three columns of a compatibility entry.
extern const char* const g_aInflName[4];
// Resource type of a skill.
extern const char* const g_aSkillCost[3];
// Kind of a skill (7 weapon, 8 armour).
extern const char* const g_aSkillType[10];
// Target of a skill.
extern const char* const g_aSkillSubject[5];
// Special effect of a skill: none is the only value.
extern const char* const g_aNoneChoice[2];
// Slot type of a skill list.
extern const char* const g_aSlotMode[4];
// Data kinds of the CSV export and import (editor only; no closing text).
extern const char* const g_aCsvKind[5];
// How a background is drawn.
extern const char* const g_aBackFillMode[4];
// Extra effect of a terrain.
extern const char* const g_aLandEffect[3];
// System battle mode.
extern const char* const g_aBattleModeName[3];
// System turn mode.
extern const char* const g_aTurnModeName[3];
// System action order.
extern const char* const g_aActOrderName[3];
// Type of a world-map event.
extern const char* const g_aWorldEventType[4];
// What clearing a world-map event does to the game.
extern const char* const g_aWorldEndMode[4];
// Test-play setting: skill learning.
extern const char* const g_aTestSkillLearn[4];
// Test-play setting: learning level.
extern const char* const g_aTestSkillLevel[5];
// Test-play setting: training.
extern const char* const g_aTestTraining[4];
// Font names; the system font setting indexes it (60 is the default face).
extern const char* const g_aFontName[123];

// The editor's data paths, relative to the game folder (no closing row).
extern const char* const g_aDataPath[37];
// The game's data paths: the editor's without "data\stg\Default.stg2".
extern const char* const g_aDataPathGame[36];
// File extensions by use: stage, mva, plt, csv (no closing row).
extern const char* const g_aFileExt[4];
// Stem of the game's save files (slot number and ".dat" are appended).
extern const char* const g_strSaveFileBase;

// Number of rows of the running program's path table (37 editor, 36 game).
int DataPathCount();
// Row i of the running program's path table; "" when i is out of range.
const char* DataPath(int i);
