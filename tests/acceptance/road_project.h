// The game the acceptance suite's author makes in the editor and its player
// plays in the game: what both sides agree on.
#pragma once

namespace road_project {

// The new stage, saved by the author under this name.
constexpr const char* kStageFile = "data\\stg\\Road.stg2";
constexpr const char* kStageName = "街道の戦い";
constexpr int kStageWidth = 20, kStageHeight = 15;

// The allies' start group (x, y): the editor's first listed position
// group, entry 1 of the stage's groups (entry 0 is never listed).
constexpr int kAllyCells[][2] = {{3, 6}, {3, 7}, {3, 8}, {2, 7}};

// Two of the bundled game's slimes (enemy 2), charging at the allies: the
// bundled template 突撃, whose movement AI looks over the whole map
// (range 0).
constexpr int kEnemyId = 2;
constexpr int kEnemyCells[][2] = {{7, 6}, {7, 8}};
constexpr int kEnemyRange = 0;

// The world map's point for the stage: open from the start, stage number 3.
constexpr const char* kPointName = "街道";
constexpr int kPointX = 7, kPointY = 9;
constexpr int kPointStageNo = 3;

// The new database entries, added after the bundled ones.
constexpr const char* kClassName = "旅人";
constexpr const char* kAllyName = "ミオ";
constexpr const char* kSkillName = "突風";

}  // namespace road_project
