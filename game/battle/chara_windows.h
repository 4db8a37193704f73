// The menus' character and skill windows: the information window, the slot
// window of one skill list, the held-skill window of the stock or the shop
// and the two portraits of a training battle. Each draws into screen and
// does nothing without one.
#pragma once

#include "game/rules/has_skill.h"

class cChara;
struct SurfaceDesc;

// The 608 x 160 information window of a character at (x, y): face, name and
// class, level rows, the stats column (base values when asked), senses, the
// battle skill line and the second text. Nothing for class number 0.
void DrawInfoWindow(SurfaceDesc* screen, const cChara& c, int x, int y, int withBase);

// What the slot window of one skill list shows.
struct SkillDetailView {
  int first = 0;        // first visible row
  int rows = 10;        // visible rows
  int filterSlot = -1;  // grey what may not go into this slot (-1: none)
  int reserve = 0;      // 1: the reserve instead of the slots
  int inPrepare = 1;    // empty slots show the categories they allow
};
// The 224-wide slot window of a character's skill list at (x, y).
void DrawSkillDetail(SurfaceDesc* screen, const cChara& c, int x, int y, int list, const SkillDetailView& view);

// What the held-skill window of a stock or goods list shows.
struct HeldListView {
  int width = 224;
  int first = 0;
  int rows = 10;
  const char* title = nullptr;      // null: "%s>%s" list name and "ストック"
  const char* emptyText = "";       // text of an empty entry
  const cChara* chara = nullptr;    // with slot: grey what cannot go there
  int slot = -1;
  int useFlag = -1;                 // grey what is not usable in this menu
  int price = 0;                    // 0 none, 1 buying price, 2 selling price
  int stockStyle = 1;               // count as " 在庫NN", else "NNコ"
};
// The held-skill window of list type at (x, y).
void DrawHeldSkillList(SurfaceDesc* screen, int x, int y, int type, const HeldSkillList& entries,
                       const HeldListView& view);

// The two faces and names of a training battle (a null entry draws nothing).
void DrawVersusPortraits(SurfaceDesc* screen, const cChara* a, const cChara* b);
