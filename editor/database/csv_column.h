// One column of a skill CSV file: its name, hint and range texts, how its
// value is written, and how a cell is read back, clamped to the column's
// limits, into the skill field it is bound to.
#pragma once

#include <string>
#include <variant>

#include "datamodel/skill.h"

// How a column's value is stored and written.
enum CsvValueType {
  CSVVALUETYPE_STRING = 0,
  CSVVALUETYPE_INT = 1,
  CSVVALUETYPE_UCHAR = 4,
  CSVVALUETYPE_DOUBLE = 6,
  CSVVALUETYPE_MEMO = 8,
};

class CsvColumn {
 public:
  // A text column of at most maxChars visible characters.
  CsvColumn(const char* name, const char* hint, std::string cSkill::*field, int maxChars);
  // An integer column, written as "%d".
  CsvColumn(const char* name, const char* hint, int cSkill::*field, int minimum, int maximum);
  // An integer column over one stat of a per-stat array.
  CsvColumn(const char* name, const char* hint, int (cSkill::*stats)[kStatCount], int stat, int minimum,
            int maximum);
  // A byte column, written as "%u".
  CsvColumn(const char* name, const char* hint, unsigned char cSkill::*field, int minimum, int maximum);
  // A floating column, written with decimals digits after the point.
  CsvColumn(const char* name, const char* hint, double cSkill::*field, double minimum, double maximum,
            int decimals);
  // A memo column: written empty, never read.
  static CsvColumn Memo(const char* name, const char* hint);

  // The cell of a skill.
  std::string Format(const cSkill& skill) const;
  // Reads a cell into the skill; a value cut or clamped to the column's
  // limits is stored so and described in *message (else it is emptied).
  // Full-width digits, minus and point in a numeric cell are read as ASCII.
  void Import(std::string cell, cSkill* skill, std::string* message) const;

  std::string m_strName;
  std::string m_strHint;
  std::string m_strRange;
  int m_nType = CSVVALUETYPE_MEMO;
  double m_dMin = 0;
  double m_dMax = 0;
  int m_nDecimals = 0;
  int m_nMaxChars = 0;

 private:
  struct StatField {
    int (cSkill::*stats)[kStatCount];
    int stat;
  };
  using Field = std::variant<std::monostate, std::string cSkill::*, int cSkill::*, StatField,
                             unsigned char cSkill::*, double cSkill::*>;
  CsvColumn(const char* name, const char* hint, int type, Field field);
  void ImportText(const std::string& cell, cSkill* skill, std::string* message) const;
  void ImportInt(const std::string& cell, cSkill* skill, std::string* message) const;
  void ImportDouble(const std::string& cell, cSkill* skill, std::string* message) const;
  // The int field of an integer column (null for other columns).
  int* IntField(cSkill* skill) const;

  Field m_Field;
};

// Replaces, in place, the full-width "０" to "９", "－" and "．" by their
// one-byte forms; every other character stays.
void ZenkakuDigitsToAscii(std::string* text);
// The longest start of text whose visible length (MbTextLength) is at most
// count; a picture escape is kept whole or left out.
std::string MbTextPrefix(const std::string& text, int count);
