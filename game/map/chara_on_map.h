// A character's 32 x 32 sprite on the map, with the marks the map's display
// switches add: the selected battle skill's category symbol, the leader
// mark and the HP bar.
#pragma once

class cChara;
struct SurfaceDesc;

// Marks of the accessory sheet (our layout): the 16 x 16 leader mark and
// the three 30 x 1 HP bar pieces (background, low, high).
constexpr int kLeaderMarkX = 96, kLeaderMarkY = 0;
constexpr int kHpBarX = 96, kHpBarBackY = 16, kHpBarLowY = 17, kHpBarHighY = 18;
constexpr int kHpBarWidth = 30;

// Length of the HP bar: trunc(30 x current / maximum), 0 for a maximum of 0.
int HpBarLength(int current, int maximum);
// Draws the sprite of c from sheet (the frame's character picture) at
// (x, y); nothing for class 0 or a dead character. The HP bar only in the
// map scene (inMapScene) with the party's HP-bar switch on.
void DrawCharaOnMap(SurfaceDesc* screen, const cChara& c, int x, int y, SurfaceDesc* sheet, int inMapScene);
