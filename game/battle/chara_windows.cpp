/*
 * Draws the character windows used in battle and preparation, and builds their texts: the status
 * window, the skill-slot lists, held-skill lists and the versus portraits. The status window
 * stacks a face, the name and class, level rows, a stat column, sense symbols, the equipped battle
 * skill in battle mode 1, and a comment, each at fixed offsets from one origin. Skill-slot and
 * held lists share a titled window with 16-pixel rows that starts at a first index. Rows are
 * greyed through the same slot-fit rule (FitsSlot) plus an SP or context check. Most lookups go
 * through small bounds-checked helpers that give null, an empty string or -1, so a bad index draws
 * nothing for that row.
 */
#include "game/battle/chara_windows.h"

#include <string>

#include "datamodel/chara.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/skill_list.h"
#include "datamodel/system.h"
#include "datamodel/value_functions.h"
#include "game/battle/skill_value.h"
#include "game/battle/skill_window.h"
#include "game/engine/chara_face.h"
#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/text_cells.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"

namespace {

constexpr DWORD kText = 0xFFFFFFFF;
constexpr DWORD kRule = 0xFFFAFAFA;
// Row height for list rows, level rows, sense rows and the title line.
constexpr int kRow = 16;
constexpr int kInfoWidth = 608, kInfoHeight = 160;
constexpr int kDetailWidth = 224;
constexpr int kFaceSide = 96;
// Index of the skill list's menu command whose enabled flag gates the battle-skill line.
constexpr int kEquipCommand = 2;
// Source positions in the accessory image of the equip and flying marks.
constexpr int kEquipMarkX = 64, kEquipMarkY = 112, kFlyMarkX = 80, kFlyMarkY = 16;
// Indices into the system texts used for titles and count labels.
enum { kTextPower = 0, kTextStock = 5, kTextReserve = 6, kTextPieces = 13, kTextInStock = 23 };
// Parameter-description indices of the level rows; they are contiguous, so loops run from
// kInfoLevel to kInfoMove.
enum { kInfoLevel = 9, kInfoExp = 10, kInfoMove = 11 };

// An index past the end yields a shared static empty string, so c_str() on the result stays valid.
const std::string& SystemText(int i) {
  static const std::string kNone;
  return i < static_cast<int>(g_System.m_vText.size()) ? g_System.m_vText[static_cast<size_t>(i)] : kNone;
}

const cParamInfo* ParamInfo(int i) {
  const auto& info = g_System.m_vParamInfo;
  return i < static_cast<int>(info.size()) ? &info[static_cast<size_t>(i)] : nullptr;
}

// Null for a negative index or one past the end.
const cSkillList* ListAt(int list) {
  auto& lists = Limits().SkillLists();
  return list >= 0 && list < static_cast<int>(lists.size()) ? &lists[static_cast<size_t>(list)] : nullptr;
}

// Class 0 also gives null, so it counts as no class; DrawInfoWindow draws nothing for such a
// character.
const cClass* ClassOf(const cChara& c) {
  auto& classes = Limits().Classes();
  return c.m_nClass > 0 && c.m_nClass < static_cast<int>(classes.size())
             ? &classes[static_cast<size_t>(c.m_nClass)]
             : nullptr;
}

// The slots (or the reserve) of one list, or null.
const VECTOR_CLASS<cAcqSkill>* Entries(const cChara& c, int list, int reserve) {
  // A nonzero reserve picks the reserve sets instead of the equipped ones.
  const auto& sets = reserve ? c.m_aReserveSkill : c.m_aEquipSkill;
  return list >= 0 && list < static_cast<int>(sets.size()) ? &sets[static_cast<size_t>(list)] : nullptr;
}

// Appends value in the field that pattern (a format with one %d for the
// width) makes of width.
void AppendField(std::string& text, const char* pattern, int width, int value) {
  // This works in two passes: the width goes into the pattern first, so " %%%dd" with width 3
  // becomes " %3d", and the value then fills that field. For example, 42 appends "  42".
  std::string format, field;
  StrFormat(format, pattern, width);
  StrFormat(field, format.c_str(), value);
  text += field;
}

std::string SymbolTag(int symbol) { return "#P" + std::to_string(symbol) + "."; }

// Width in pixels, as the text's cell count times font 2's cell width.
int TextWidth(const std::string& text) { return CountTextCells(text.c_str()) * g_Fonts[2].CellWidth(); }

void DrawMark(SurfaceDesc* screen, int x, int y, int sx, int sy) {
  DDBlt(screen, x, y, 16, 16, &g_Surfaces[IMG_ACCESSORY], sx, sy, 1);
}

// The window is rows + 1 rows high, the extra row holding the title. A one-pixel rule at y + 15
// separates the title from the rows.
void DrawListWindow(SurfaceDesc* screen, int x, int y, int width, int rows, const std::string& title) {
  g_Fonts[2].DrawWindow(screen, x, y, width, (rows + 1) * kRow);
  DDFillRect(screen, x, y + 15, width, 1, kRule);
  g_Fonts[2].DrawText(screen, x, y, title.c_str());
}

// The level row of parameter description i (9 LV, 10 EX, 11 movement);
// empty when it is not shown.
std::string LevelRowText(const cChara& c, int i) {
  // The value is the level for index 9, experience for 10 and the class's movement for 11, or 0
  // without a class. For example, name "LV", 3 digits and level 7 give "LV   7".
  const cParamInfo* p = ParamInfo(i);
  if (!p || !p->m_bShow) return "";
  const cClass* cls = ClassOf(c);
  const int value = i == kInfoLevel ? c.m_nLevel : i == kInfoExp ? c.m_nExp : cls ? cls->m_nMove : 0;
  std::string text = p->m_strName;
  AppendField(text, " %%%dd", p->m_nDigits, value);
  return text;
}

// Level rows from y + 80, the flying mark after the movement value.
void DrawLevelRows(SurfaceDesc* screen, const cChara& c, int x, int y) {
  const cClass* cls = ClassOf(c);
  int ry = y + 80;
  // A hidden row is skipped without taking vertical space, so the shown rows close up.
  for (int i = kInfoLevel; i <= kInfoMove; ++i) {
    const std::string text = LevelRowText(c, i);
    if (text.empty()) continue;
    g_Fonts[2].DrawText(screen, x + 2, ry, text.c_str());
    // The flying mark goes right after the movement text, measured with TextWidth.
    if (i == kInfoMove && cls && cls->m_bFly)
      DrawMark(screen, x + 2 + TextWidth(text), ry, kFlyMarkX, kFlyMarkY);
    ry += kRow;
  }
}

// The character's sense of a category, -1 when it has no entry.
int SenseOf(const cChara& c, int list, int categ) {
  // -1 means there is no entry, which differs from 0, an entry with no sense. DrawSenseList and
  // EmptySlotSymbols need a sense above 0, while FitsSlot only rejects -1.
  if (list < 0 || list >= static_cast<int>(c.m_aSense.size())) return -1;
  const auto& senses = c.m_aSense[static_cast<size_t>(list)];
  return categ >= 0 && categ < static_cast<int>(senses.size()) ? senses[static_cast<size_t>(categ)] : -1;
}

// One row of a sense list: its label, then the symbols of the categories
// with a sense, wrapping where a row ends at x + 224.
int DrawSenseList(SurfaceDesc* screen, const cChara& c, int list, int x, int y) {
  const cSkillList& sl = *ListAt(list);
  g_Fonts[2].DrawText(screen, x, y, sl.m_strStatusLabel.c_str());
  // Symbols start right after the label. A symbol that would pass x + 224 wraps to x itself, not
  // to the label's end. For example, a 48-pixel label leaves room for 11 symbols (48 to 208)
  // before the twelfth wraps.
  int sx = x + TextWidth(sl.m_strStatusLabel), sy = y;
  for (size_t k = 0; k < sl.m_vCateg.size(); ++k) {
    const int sense = SenseOf(c, list, static_cast<int>(k));
    if (sense <= 0) continue;
    if (sx + 16 > x + kDetailWidth) {
      sx = x;
      sy += kRow;
    }
    g_Fonts[2].DrawText(screen, sx, sy, SymbolTag(sl.m_vCateg[k].m_nSymbol).c_str());
    // With m_bSenseOnSymbol the sense number is printed in font 0 over the symbol, offset 6
    // pixels.
    if (sl.m_bSenseOnSymbol) g_Fonts[0].Printf(screen, sx + 6, sy + 6, "%d", sense);
    sx += 16;
  }
  // The returned y lies below the last drawn row, so the next list starts on a fresh row.
  return sy + kRow;
}

void DrawSenses(SurfaceDesc* screen, const cChara& c, int x, int y) {
  // Sense lists stack from y + 128, and only lists flagged m_bSenseInStatus appear.
  int ry = y + 128;
  for (int list = 0; list < Limits().SkillListCount(); ++list)
    if (ListAt(list)->m_bSenseInStatus) ry = DrawSenseList(screen, c, list, x + 2, ry);
}

// In battle mode 1: the selected battle skill with its power.
void DrawBattleSkillLine(SurfaceDesc* screen, const cChara& c, int x, int y) {
  if (Limits().BattleMode() != 1) return;
  int list = -1, slot = -1;
  GetBattleSkillPos(c, &list, &slot);
  const cSkillList* sl = ListAt(list);
  const cAcqSkill* entry = GetEquippedBattleSkill(c);
  // The line needs a battle-skill list, an equipped entry, and that list's command kEquipCommand
  // present and enabled.
  if (!sl || !entry || static_cast<int>(sl->m_vMenuCmd.size()) <= kEquipCommand ||
      !sl->m_vMenuCmd[kEquipCommand].m_bEnabled)
    return;
  const cSkill* skill = FindSkill(list, entry->m_nSkill);
  if (!skill || entry->m_nSkill == 0) return;
  DrawMark(screen, x + 224, y + 144, kEquipMarkX, kEquipMarkY);
  SkillValueLine line;
  line.list = list;
  line.uses = entry->m_nUses;
  DrawSkillValue(screen, *skill, entry->m_nSkill, x + 240, y + 144, line);
  // The power value is added only for skills of kind 0 or 1.
  if (skill->m_nKind == 0 || skill->m_nKind == 1)
    g_Fonts[2].Printf(screen, x + 464, y + 144, "%s%d", SystemText(kTextPower).c_str(),
                      skill->m_nEffectValue);
}

void DrawComment(SurfaceDesc* screen, const cChara& c, int x, int y) {
  if (c.m_strComment.empty()) return;
  // The comment window starts 2 pixels left of the info window, is 2 pixels wider, and sits at y +
  // 168, just under the 160-pixel info window.
  g_Fonts[2].DrawWindowText(screen, x - 2, y + 168, kInfoWidth + 2, 0, c.m_strComment.c_str(), 2);
}

// 1 when skill may go into main slot `slot` of the list: the character's
// sense and class allow it and the slot takes its category.
int FitsSlot(const cChara& c, int list, int slot, int skillId) {
  const auto* slots = Entries(c, list, 0);
  const cSkill* skill = FindSkill(list, skillId);
  // Zero when the list, the skill or the slot index is missing or out of range.
  if (!slots || !skill || slot < 0 || slot >= static_cast<int>(slots->size())) return 0;
  // Only a missing sense entry rejects here; a sense of 0 still goes on to the class's slot rule.
  if (SenseOf(c, list, skill->m_nCateg) < 0) return 0;
  // The slot rule only reads the character.
  return const_cast<cChara&>(c).CanPutSkillInSlot(list, slot, skillId, 1, 0);
}

}  // namespace

// The same rows as DrawLevelRows, each ending in a newline, with hidden rows left out.
std::string InfoLevelText(const cChara& c) {
  std::string text;
  for (int i = kInfoLevel; i <= kInfoMove; ++i) {
    const std::string row = LevelRowText(c, i);
    if (!row.empty()) text += row + "\n";
  }
  return text;
}

// HP and SP show the current value over the maximum, for example "HP  30 /  45" with 3 digits.
// Other stats show the current value, followed by m_nValue in parentheses when withBase is set.
// Hidden parameters are left out.
std::string InfoStatsText(const cChara& c, int withBase) {
  std::string text;
  for (int i = 0; i < kStatCount; ++i) {
    const cParamInfo* p = ParamInfo(i);
    if (!p || !p->m_bShow) continue;
    const cParam& v = c.m_aParam[i];
    text += p->m_strName;
    AppendField(text, " %%%dd", p->m_nDigits, v.m_nCurrent);
    if (i == STAT_HP || i == STAT_SP) {
      AppendField(text, " / %%%dd", p->m_nDigits, v.m_nValue);
    } else if (withBase) {
      AppendField(text, "  (%%%dd)", p->m_nDigits, v.m_nValue);
    }
    text += "\n";
  }
  return text;
}

void DrawInfoWindow(SurfaceDesc* screen, const cChara& c, int x, int y, int withBase) {
  // Class 0 means no class, so nothing is drawn.
  if (!screen || c.m_nClass == 0) return;
  DDFont& font = g_Fonts[2];
  // The colour is set before anything is drawn because DrawHeldSkillLine and other callers change
  // it.
  font.SetDrawColor(kText);
  font.DrawWindow(screen, x, y, kInfoWidth, kInfoHeight);
  DrawCharaFace(screen, c, x, y - 4, 0, 0);
  const cClass* cls = ClassOf(c);
  font.Printf(screen, x + 2, y + 48, "%s\n%s", c.m_strName.c_str(), cls ? cls->m_strName.c_str() : "");
  DrawLevelRows(screen, c, x, y);
  // The stat text goes into a second column at x + 224, beside the face and the level rows.
  font.DrawText(screen, x + 224, y, InfoStatsText(c, withBase).c_str());
  DrawSenses(screen, c, x, y);
  DrawBattleSkillLine(screen, c, x, y);
  DrawComment(screen, c, x, y);
}

std::string SkillDetailTitle(const cChara& c, int list, const SkillDetailView& view) {
  const cSkillList* sl = ListAt(list);
  const std::string name = sl ? sl->m_strName : std::string();
  std::string title;
  // The reserve view is titled "list>reserve text". A list flagged m_bSpInHeader shows the SP name
  // and current SP after its name. An unknown list leaves the name empty.
  if (view.reserve) {
    StrFormat(title, "%s>%s", name.c_str(), SystemText(kTextReserve).c_str());
  } else if (sl && sl->m_bSpInHeader) {
    const cParamInfo* sp = ParamInfo(STAT_SP);
    StrFormat(title, "%s %s %d", name.c_str(), sp ? sp->m_strName.c_str() : "",
              c.m_aParam[STAT_SP].m_nCurrent);
  } else {
    title = name;
  }
  return title;
}

// Checks run in order: the filter-slot fit, then SP usability (main slots only), then the context
// flag. Empty rows and unknown skills are never greyed.
int SkillDetailRowGreyed(const cChara& c, int list, int row, const SkillDetailView& view) {
  const auto* entries = Entries(c, list, view.reserve);
  if (!entries || row < 0 || row >= static_cast<int>(entries->size())) return 0;
  const cAcqSkill& entry = (*entries)[static_cast<size_t>(row)];
  const cSkill* skill = FindSkill(list, entry.m_nSkill);
  if (!skill || entry.m_nSkill == 0) return 0;
  if (view.filterSlot >= 0 && !FitsSlot(c, list, view.filterSlot, entry.m_nSkill)) return 1;
  if (!view.reserve && !IsSlotUsable(entry, c.m_aParam[STAT_SP].m_nCurrent)) return 1;
  return view.context && IsGreyedIn(*skill, view.context) ? 1 : 0;
}

std::string EmptySlotSymbols(const cChara& c, int list, int row) {
  const cSkillList* sl = ListAt(list);
  const auto* entries = Entries(c, list, 0);
  // Symbols are shown only for lists of SLOT_TYPE_LIMITED and only for empty main slots.
  if (!sl || sl->m_nSlotType != SLOT_TYPE_LIMITED || !entries || row < 0 ||
      row >= static_cast<int>(entries->size()))
    return "";
  const cAcqSkill& entry = (*entries)[static_cast<size_t>(row)];
  if (entry.m_nSkill != 0) return "";
  // A slot without m_bShowAllSymbols shows just its own empty symbol. Otherwise every category
  // with a sense above 0 that the slot accepts adds its tag.
  if (!entry.m_Slot.m_bShowAllSymbols) return SymbolTag(entry.m_Slot.m_nEmptySymbol);
  std::string symbols;
  for (size_t k = 0; k < sl->m_vCateg.size(); ++k) {
    // The slot rule only reads the character.
    if (SenseOf(c, list, static_cast<int>(k)) > 0 &&
        const_cast<cChara&>(c).CanPutCategoryInSlot(list, entry.m_Slot, static_cast<int>(k), 1))
      symbols += SymbolTag(sl->m_vCateg[k].m_nSymbol);
  }
  return symbols;
}

void DrawSkillDetail(SurfaceDesc* screen, const cChara& c, int x, int y, int list,
                     const SkillDetailView& view) {
  if (!screen) return;
  g_Fonts[2].SetDrawColor(kText);
  DrawListWindow(screen, x, y, kDetailWidth, view.rows, SkillDetailTitle(c, list, view));
  const auto* entries = Entries(c, list, view.reserve);
  int battleList = -1, battleSlot = -1;
  // Outside battle mode 1 the battle list and slot stay -1, so no row gets the equip mark.
  if (Limits().BattleMode() == 1) GetBattleSkillPos(c, &battleList, &battleSlot);
  // Rows run from view.first for at most view.rows, stopping at the end of the entries. Row i sits
  // at y + 16 + 16i, under the title.
  for (int i = 0; entries && i < view.rows && view.first + i < static_cast<int>(entries->size()); ++i) {
    const int row = view.first + i, ry = y + kRow + kRow * i;
    const cAcqSkill& entry = (*entries)[static_cast<size_t>(row)];
    const cSkill* skill = entry.m_nSkill ? FindSkill(list, entry.m_nSkill) : nullptr;
    if (!skill) {
      // Empty rows show their allowed symbols only in preparation and only in the main view;
      // otherwise the row stays blank.
      if (view.inPrepare && !view.reserve)
        g_Fonts[2].DrawText(screen, x + 16, ry, EmptySlotSymbols(c, list, row).c_str());
      continue;
    }
    SkillValueLine line;
    line.list = list;
    line.uses = entry.m_nUses;
    line.greyed = SkillDetailRowGreyed(c, list, row, view);
    DrawSkillValue(screen, *skill, entry.m_nSkill, x, ry, line);
    if (!view.reserve && list == battleList && row == battleSlot)
      DrawMark(screen, x, ry, kEquipMarkX, kEquipMarkY);
  }
}

std::string HeldCountText(int count, int stockStyle) {
  // An unlimited count adds no text.
  if (count == kUnlimitedCount) return "";
  std::string text;
  // The %2d pads the count to two places, so 5 gives " 5". The stock style puts the label before
  // the count, the other style puts it after.
  if (stockStyle) {
    StrFormat(text, " %s%2d", SystemText(kTextInStock).c_str(), count);
  } else {
    StrFormat(text, "%2d%s", count, SystemText(kTextPieces).c_str());
  }
  return text;
}

std::string HeldLineText(const cHasSkill& entry, int stockStyle) {
  const cSkill* skill = entry.HasSkill() ? FindSkill(entry.m_nType, entry.m_nSkill) : nullptr;
  // A missing or unknown skill gives an empty line.
  if (!skill) return "";
  return SkillLineText(*skill, entry.m_nType) + HeldCountText(entry.m_nCount, stockStyle);
}

std::string HeldListTitle(int type, const HeldListView& view) {
  // A title given in the view overrides the default "list>stock text".
  if (view.title) return view.title;
  const cSkillList* sl = ListAt(type);
  std::string title;
  StrFormat(title, "%s>%s", sl ? sl->m_strName.c_str() : "", SystemText(kTextStock).c_str());
  return title;
}

int HeldRowGreyed(const cHasSkill& entry, const HeldListView& view) {
  const cSkill* skill = entry.HasSkill() ? FindSkill(entry.m_nType, entry.m_nSkill) : nullptr;
  if (!skill) return 0;
  // The slot fit is checked only when both a character and a slot of 0 or more are given. A
  // useFlag below 0 turns off the context check.
  if (view.chara && view.slot >= 0 && !FitsSlot(*view.chara, entry.m_nType, view.slot, entry.m_nSkill))
    return 1;
  return view.useFlag >= 0 && IsGreyedIn(*skill, view.useFlag) ? 1 : 0;
}

void DrawHeldSkillLine(SurfaceDesc* screen, const cHasSkill& entry, int x, int y, const HeldListView& view) {
  const cSkill* skill = entry.HasSkill() ? FindSkill(entry.m_nType, entry.m_nSkill) : nullptr;
  if (!screen || !skill) return;
  SkillValueLine line;
  line.list = entry.m_nType;
  line.resource = 0;
  line.price = view.price;
  // The price unit comes from the party variable named by the list's trade variable; an unknown
  // list leaves the unit unset.
  if (const cSkillList* sl = ListAt(entry.m_nType)) line.unit = g_Party.GetPartyVarUnit(sl->m_nTradeVar);
  line.greyed = HeldRowGreyed(entry, view);
  DrawSkillValue(screen, *skill, entry.m_nSkill, x, y, line);
  DDFont& font = g_Fonts[2];
  font.SetDrawColor(line.greyed ? kGreyedText : kText);
  // The count is drawn right after the skill's line text, 16 pixels on, in the greyed colour when
  // the row is greyed.
  font.DrawText(screen, x + 16 + TextWidth(SkillLineText(*skill, entry.m_nType)), y,
                HeldCountText(entry.m_nCount, view.stockStyle).c_str());
  // The colour is reset so later text is not drawn greyed.
  font.SetDrawColor(kText);
}

void DrawHeldSkillList(SurfaceDesc* screen, int x, int y, int type, const HeldSkillList& entries,
                       const HeldListView& view) {
  if (!screen) return;
  g_Fonts[2].SetDrawColor(kText);
  DrawListWindow(screen, x, y, view.width, view.rows, HeldListTitle(type, view));
  for (int i = 0; i < view.rows && view.first + i < static_cast<int>(entries.size()); ++i) {
    const cHasSkill& entry = entries[static_cast<size_t>(view.first + i)];
    const int ry = y + kRow + kRow * i;
    if (entry.HasSkill()) {
      DrawHeldSkillLine(screen, entry, x, ry, view);
    } else if (view.emptyText) {
      g_Fonts[2].DrawText(screen, x + 16, ry, view.emptyText);
    }
  }
}

// Right-aligns the name to the face's right edge, anchor + 96. For example, an 80-pixel name at
// anchor 64 starts at x 80.
int VersusNameX(const std::string& name, int anchor) { return anchor + kFaceSide - TextWidth(name); }

void DrawVersusPortraits(SurfaceDesc* screen, const cChara* a, const cChara* b) {
  if (!screen) return;
  g_Fonts[2].SetDrawColor(kText);
  // A null side is skipped, so either portrait can be drawn alone.
  if (a) {
    DrawCharaFace(screen, *a, 64, 64, 1, 1);
    g_Fonts[2].DrawText(screen, VersusNameX(a->m_strName, 64), 168, a->m_strName.c_str());
  }
  if (b) {
    DrawCharaFace(screen, *b, 480, 64, 1, 0);
    // B's face is drawn at x 480, but its name is aligned to anchor 512, so it ends at x 608.
    g_Fonts[2].DrawText(screen, VersusNameX(b->m_strName, 512), 168, b->m_strName.c_str());
  }
}
