// The menus' character and skill windows: the information window, the slot
// window of one skill list, the held-skill window of the stock or the shop
// and the two portraits of a training battle. Each draws into screen and
// does nothing without one.
#pragma once

#include <string>

#include "game/rules/has_skill.h"

class cChara;
struct SurfaceDesc;

// The LV, EX and 移動力 rows of the information window whose shown switch
// is on, each "name value" with the value in the parameter's digit width.
std::string InfoLevelText(const cChara& c);
// The stats column: one row per shown parameter, HP and SP with their
// maximum, the others with their base value in brackets when withBase.
std::string InfoStatsText(const cChara& c, int withBase);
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
  int context = 0;      // also grey what IsGreyedIn refuses in this menu context (0: none)
};
// The title: "list>リザーブ" in the reserve view, with the SP when the list
// asks for it, else the list name.
std::string SkillDetailTitle(const cChara& c, int list, const SkillDetailView& view);
// 1 when entry `row` of the list (or of its reserve) shows greyed.
int SkillDetailRowGreyed(const cChara& c, int list, int row, const SkillDetailView& view);
// The category symbols an empty slot of the list shows, in order.
std::string EmptySlotSymbols(const cChara& c, int list, int row);
// The 224-wide slot window of a character's skill list at (x, y).
void DrawSkillDetail(SurfaceDesc* screen, const cChara& c, int x, int y, int list,
                     const SkillDetailView& view);

// What the held-skill window of a stock or goods list shows.
struct HeldListView {
  int width = 224;
  int first = 0;
  int rows = 10;
  const char* title = nullptr;    // null: "%s>%s" list name and "ストック"
  const char* emptyText = "";     // text of an empty entry
  const cChara* chara = nullptr;  // with slot: grey what cannot go there
  int slot = -1;
  int useFlag = -1;    // menu context of IsGreyedIn whose refusals are greyed (-1: none)
  int price = 0;       // 0 none, 1 buying price, 2 selling price
  int stockStyle = 1;  // count as " 在庫NN", else "NNコ"
};
// The count after a held skill's line: " 在庫NN" in the stock style, else
// "NNコ"; empty for an unlimited count.
std::string HeldCountText(int count, int stockStyle);
// The whole line of an entry: symbol, name and count; empty for an empty
// entry.
std::string HeldLineText(const cHasSkill& entry, int stockStyle);
// The title of the held-skill window of list type.
std::string HeldListTitle(int type, const HeldListView& view);
// 1 when the entry shows greyed in the view.
int HeldRowGreyed(const cHasSkill& entry, const HeldListView& view);
// One held skill's line at (x, y): the skill line with the view's price
// column, then its count; nothing for an empty entry.
void DrawHeldSkillLine(SurfaceDesc* screen, const cHasSkill& entry, int x, int y, const HeldListView& view);
// The held-skill window of list type at (x, y).
void DrawHeldSkillList(SurfaceDesc* screen, int x, int y, int type, const HeldSkillList& entries,
                       const HeldListView& view);

// Where a portrait's name starts: names end 96 pixels (a large face's
// width) right of their anchor.
int VersusNameX(const std::string& name, int anchor);
// The two faces and names of a training battle (a null entry draws nothing).
void DrawVersusPortraits(SurfaceDesc* screen, const cChara* a, const cChara* b);
