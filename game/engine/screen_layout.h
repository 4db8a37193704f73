// Fixed screen positions of the scenes' menus and windows, in pixels of the
// 640 x 480 screen. An x of 10000 is handed on unchanged (it centres).
#pragma once

// A position, with a size where the layout fixes one (0: measured).
struct LayoutPos {
  int x, y;
  int w = 0, h = 0;
};

namespace layout {

// Preparation scene.
constexpr LayoutPos kReadyMenu{64, 192};
constexpr LayoutPos kReadySubMenu{208, 192};
constexpr LayoutPos kReadyHelp{16, 460};
constexpr LayoutPos kReadyCharaList{16, 16};
constexpr LayoutPos kReadyLowerList{16, 232};
constexpr LayoutPos kReadyStatusLower{16, 232};
constexpr LayoutPos kReadyLowerRight{248, 232};
constexpr LayoutPos kReadyStatus1{256, 248};
constexpr LayoutPos kReadyStatus2{360, 232};
constexpr LayoutPos kReadyStockLeft{16, 48};
constexpr LayoutPos kReadyStockRight{296, 48};
constexpr LayoutPos kReadySaveList{8, 32};
constexpr LayoutPos kReadyTraining1{128, 256};
constexpr LayoutPos kReadyTraining2{208, 256};
constexpr LayoutPos kReadyPhase13a{32, 32};
constexpr LayoutPos kReadyPhase13b{64, 32};
// Held-skill and shop screens.
constexpr LayoutPos kShop{72, 64, 256, 0};
// Title scene.
constexpr LayoutPos kTitleMenu{192, 320};
constexpr LayoutPos kTitleSaveList{8, 32};
// Battle scene.
constexpr LayoutPos kBattleLeft{64, 192};
constexpr LayoutPos kBattleRight{480, 192};
constexpr LayoutPos kBattleCommand{160, 224};
constexpr LayoutPos kBattleSkillLeft{148, 104};
constexpr LayoutPos kBattleSkillRight{380, 104};
constexpr LayoutPos kBattleItemLeft{64, 104};
constexpr LayoutPos kBattleItemRight{344, 104};
constexpr LayoutPos kBattleEffect{70, 40};
constexpr LayoutPos kBattleMessage{10000, 296};
constexpr LayoutPos kBattleForecast{184, 224};
// Stage map scene.
constexpr LayoutPos kMapReadyMenu{32, 192};
constexpr LayoutPos kMapReadySubMenu{208, 192};
constexpr LayoutPos kMapHelp{16, 460};
constexpr LayoutPos kMapUnitMenu{208, 224};
constexpr LayoutPos kMapMenu{264, 192};
constexpr LayoutPos kMapEndCond{72, 72};
constexpr LayoutPos kMapUnitStatus{16, 16};
constexpr LayoutPos kMapUnitLeft{16, 216, 224, 0};
constexpr LayoutPos kMapUnitRight{248, 216, 224, 0};
constexpr LayoutPos kMapTradeLeft{16, 216};
constexpr LayoutPos kMapTradeRight{296, 216};
constexpr LayoutPos kMapStockLeft{16, 48};
constexpr LayoutPos kMapStockRight{296, 48};
constexpr LayoutPos kMapValEditor{144, 48};
constexpr LayoutPos kMapLandInfo{10000, 440};

}  // namespace layout
