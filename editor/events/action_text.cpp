/*
 * Builds the one-line text of an event action for the action list. MakeActionText writes the
 * kind's name from g_aEventActInfo. When kDetail has a formatter for the kind, it appends a detail
 * read from the action's int and text parameters. Ip and Sp read missing parameters as 0 or empty
 * text. Label, NameAt, StatName and SkillName bound every table lookup and give kMissingName
 * outside it, so no stored value can read past a table.
 */
#include "editor/events/action_text.h"

#include <cstdarg>

#include "datamodel/database.h"
#include "datamodel/event_act.h"
#include "datamodel/g_val_info.h"
#include "datamodel/label_tables.h"
#include "datamodel/land.h"
#include "datamodel/skill_list.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "framework/ctrl_class.h"


namespace {

// Appends one detail part to the row text.
using ActionDetailFormatter = void (*)(std::string& text, const cEventAct& act);

// The format attribute lets the compiler check each call's arguments against its format string.
void Append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& text, const char* format, ...) {
  // vsnprintf cuts a part longer than the buffer; the cut text is still appended.
  char buffer[4196];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  text += buffer;
}

// A parameter index at or past the vector's end reads as 0; callers pass fixed indices.
int Ip(const cEventAct& act, int k) { return k < static_cast<int>(act.m_vInt.size()) ? act.m_vInt[k] : 0; }

const char* Sp(const cEventAct& act, int k) {
  return k < static_cast<int>(act.m_vStr.size()) ? act.m_vStr[k].c_str() : "";
}

// A word list's entry; its closing empty text is not an entry.
template <size_t N>
const char* Label(const char* const (&table)[N], int i) {
  // N - 1 leaves out the closing empty entry. A table of four entries, the last empty, accepts 0
  // .. 2.
  return i >= 0 && i < static_cast<int>(N) - 1 ? table[i] : kMissingName;
}

template <typename T>
const char* NameAt(const VECTOR_CLASS<T>& records, int i) {
  return i >= 0 && i < static_cast<int>(records.size()) ? records[i].m_strName.c_str() : kMissingName;
}

const char* StatName(int i) {
  return i >= 0 && i < static_cast<int>(std::size(g_aStatRange)) ? g_aStatRange[i].name : kMissingName;
}

const char* SkillName(int list, int skill) {
  if (list < 0 || list >= static_cast<int>(g_SkillListTable.size())) return kMissingName;
  return NameAt(g_SkillListTable[list].m_vSkill, skill);
}

std::string Signed(int value) {
  std::string text;
  return NumberToText(text, value, 0, 0, 1);
}

std::string Padded3(int value) {
  std::string text;
  return NumberToZeroPadded(text, value, 3);
}

// A row is one line: each line break of a text (CR LF, or a CR or LF
// alone) shows as one blank.
std::string OneLine(const char* text) {
  std::string line;
  for (const char* p = text; *p; ++p) {
    if (*p == '\r' || *p == '\n') {
      // Skipping the LF makes CR LF one blank. "a\r\nb" gives "a b", while "a\n\rb" gives two
      // blanks.
      if (p[0] == '\r' && p[1] == '\n') ++p;
      line += ' ';
    } else {
      line += *p;
    }
  }
  return line;
}

void ActionDetail_Message(std::string& t, const cEventAct& a) {
  // A nonzero parameter 15 means erase, and the message text in text 0 is then not shown.
  if (Ip(a, 15))
    Append(t, " : メッセージの消去");
  else
    Append(t, " : %s", OneLine(Sp(a, 0)).c_str());
}

void ActionDetail_Picture(std::string& t, const cEventAct& a) {
  if (Ip(a, 3))
    Append(t, " : ピクチャーの消去");
  else
    Append(t, " : %s", NameAt(g_Database.m_vPicture, Ip(a, 0)));
}

void ActionDetail_Wait(std::string& t, const cEventAct& a) { Append(t, " : %d", Ip(a, 0)); }

void ActionDetail_MapCursor(std::string& t, const cEventAct& a) {
  Append(t, " : %s", Label(g_aCursorTarget, Ip(a, 0)));
}

void ActionDetail_Warp(std::string& t, const cEventAct& a) { Append(t, " : (%d,%d)", Ip(a, 1), Ip(a, 2)); }

void ActionDetail_EnemyGroup(std::string& t, const cEventAct& a) {
  // Only the value 1 shows ON; every other value shows OFF.
  Append(t, Ip(a, 1) == 1 ? " : グループ %d を ON" : " : グループ %d を OFF", Ip(a, 0));
}

void ActionDetail_CopyEnemy(std::string& t, const cEventAct& a) { Append(t, " : グループ %d", Ip(a, 0)); }

void ActionDetail_PutFriend(std::string& t, const cEventAct& a) {
  Append(t, " : %s", NameAt(g_FriendTable, Ip(a, 0)));
  // The position is shown only when parameter 2 is 0.
  if (Ip(a, 2) == 0) Append(t, " (%d,%d)", Ip(a, 3), Ip(a, 4));
}

void ActionDetail_EventVal(std::string& t, const cEventAct& a) {
  Append(t, " : イベント変数 %s %d", Label(g_aCalcOp, Ip(a, 0)), Ip(a, 1));
}

void ActionDetail_GVal(std::string& t, const cEventAct& a) {
  Append(t, " : コモン変数「%s」%s %d", NameAt(g_GValInfoTable, Ip(a, 0)), Label(g_aCalcOp, Ip(a, 1)), Ip(a, 2));
}

void ActionDetail_MapChip(std::string& t, const cEventAct& a) {
  // Parameter 1 at 0 means every chip is replaced; otherwise parameter 2 names the chip replaced.
  const char* from = Ip(a, 1) == 0 ? "全て" : NameAt(g_LandTable, Ip(a, 2));
  Append(t, " : %s の %s を %s に変更", Label(g_aChipArea, Ip(a, 0)), from, NameAt(g_LandTable, Ip(a, 3)));
}

void ActionDetail_EventPic(std::string& t, const cEventAct& a) { Append(t, " : %d 番に変更", Ip(a, 0)); }

void ActionDetail_Sound(std::string& t, const cEventAct& a) {
  Append(t, " : %s", NameAt(g_Database.m_vSound, Ip(a, 0)));
}

void ActionDetail_Bgm(std::string& t, const cEventAct& a) {
  Append(t, " : %s のBGMを %s に変更", Label(g_aSceneName, Ip(a, 0)), NameAt(g_Database.m_vBgm, Ip(a, 1)));
}

// The target of a status operation: a character's stat or a variable.
void StatusTarget(std::string& t, const cEventAct& a) {
  if (Ip(a, 0) == 0) {
    // Only target 0 prints a stat; any other target adds no target text.
    if (Ip(a, 3) == 0) Append(t, " %s の %s を", Label(g_aStatusTarget, Ip(a, 3)), StatName(Ip(a, 4)));
  } else if (Ip(a, 0) == 1) {
    // Parameter 2 is shown twice: as a three-digit number and as its name in g_GValInfoTable.
    if (Ip(a, 1) == 0)
      Append(t, " 「%s %s」を", Padded3(Ip(a, 2)).c_str(), NameAt(g_GValInfoTable, Ip(a, 2)));
    else if (Ip(a, 1) == 1)
      Append(t, " イベント変数 を");
  }
}

// The operand of a status operation, by its kind.
void StatusOperand(std::string& t, const cEventAct& a) {
  // Parameter 6 picks the operand: 0 a constant (7), 1 a range (8 to 9), 2 a stat (12, 13), 3 a
  // variable (10, 11). Other values add nothing.
  switch (Ip(a, 6)) {
    case 0:
      Append(t, " %d", Ip(a, 7));
      break;
    case 1:
      Append(t, " %d～%d", Ip(a, 8), Ip(a, 9));
      break;
    case 2:
      if (Ip(a, 12) == 0) Append(t, " %s の %s", Label(g_aStatusTarget, Ip(a, 12)), StatName(Ip(a, 13)));
      break;
    case 3:
      if (Ip(a, 10) == 0)
        Append(t, " 「%s %s」", Padded3(Ip(a, 11)).c_str(), NameAt(g_GValInfoTable, Ip(a, 11)));
      else if (Ip(a, 10) == 1)
        Append(t, " イベント変数");
      break;
    default:
      break;
  }
}

void ActionDetail_Status(std::string& t, const cEventAct& a) {
  // Unlike the other details, this one is built apart, opens with a full-width colon and is
  // appended whole. The percent sign comes after the operand.
  std::string detail = "：";
  StatusTarget(detail, a);
  Append(detail, " %s", Label(g_aCalcOp, Ip(a, 5)));
  StatusOperand(detail, a);
  if (Ip(a, 14)) detail += "％";
  t += detail;
}

void ActionDetail_Money(std::string& t, const cEventAct& a) { Append(t, " : %s", Signed(Ip(a, 0)).c_str()); }

void ActionDetail_AcquireSkill(std::string& t, const cEventAct& a) {
  Append(t, " : %s", SkillName(Ip(a, 0), Ip(a, 1)));
}

void ActionDetail_Stock(std::string& t, const cEventAct& a) {
  Append(t, " : %s %s", SkillName(Ip(a, 0), Ip(a, 1)), Signed(Ip(a, 2)).c_str());
}

void ActionDetail_ShopSkill(std::string& t, const cEventAct& a) {
  Append(t, " : %s", SkillName(Ip(a, 0), Ip(a, 1)));
  // Parameter 2 is the shop dialog's unlimited box, so a stock is shown only while it is limited.
  if (Ip(a, 2) == 0) Append(t, " %s", Signed(Ip(a, 3)).c_str());
}

void ActionDetail_RandomSkill(std::string& t, const cEventAct& a) {
  // NameAt gives the name of the skill list itself, bounded by g_SkillListTable.
  Append(t, " : %s ランク %d～%d の %s 回数%d", NameAt(g_SkillListTable, Ip(a, 0)), Ip(a, 1), Ip(a, 2),
         Label(g_aStockMode, Ip(a, 3)), Ip(a, 4));
}

void ActionDetail_Friend(std::string& t, const cEventAct& a) {
  Append(t, " : %s %s", NameAt(g_FriendTable, Ip(a, 0)), Signed(Ip(a, 1)).c_str());
}

// By action kind; kinds 0, 9, 24, 25 and 26 have no detail.
constexpr ActionDetailFormatter kDetail[kEventActKinds] = {
    nullptr,
    ActionDetail_Message,
    ActionDetail_Picture,
    ActionDetail_Wait,
    ActionDetail_MapCursor,
    ActionDetail_Warp,
    ActionDetail_EnemyGroup,
    ActionDetail_CopyEnemy,
    ActionDetail_PutFriend,
    nullptr,
    ActionDetail_EventVal,
    ActionDetail_GVal,
    ActionDetail_MapChip,
    ActionDetail_EventPic,
    ActionDetail_Sound,
    ActionDetail_Bgm,
    ActionDetail_Status,
    ActionDetail_Money,
    ActionDetail_AcquireSkill,
    ActionDetail_Stock,
    ActionDetail_ShopSkill,
    ActionDetail_RandomSkill,
    ActionDetail_Friend,
    ActionDetail_Friend,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

void MakeActionText(std::string* text, int /*row*/, cEventAct* action) {
  int kind = action->m_nKind;
  // The check also keeps the kDetail and g_aEventActInfo indices inside their tables.
  if (kind < 0 || kind >= kEventActKinds) {
    StrFormat(*text, "%s", kMissingName);
    return;
  }
  // StrFormat replaces the whole text, so nothing of an earlier row remains.
  StrFormat(*text, "%s", g_aEventActInfo[kind].name);
  if (kDetail[kind]) kDetail[kind](*text, *action);
}
