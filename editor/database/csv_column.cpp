/*
 * Implements the skill CSV columns. Each constructor fixes the value type, limits and range text,
 * and binds the column to one skill member through a variant of member pointers. Format writes a
 * skill's cell from that member. Import reads a cell back, converting full-width digits in numeric
 * cells, then clamps or cuts the value and fills *message with a notice of what was stored.
 * ZenkakuDigitsToAscii and MbTextPrefix are the helpers Import relies on, and UnitLength measures
 * text unit by unit so that a cut text meets the character limit.
 */
#include "editor/database/csv_column.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "editor/database/csv_file.h"
#include "framework/base/message_text.h"
#include "platform/core/crt.h"

namespace {

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  // Text longer than the buffer is cut by vsnprintf.
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  return buffer;
}

// One visible unit of message text as MbTextLength counts it: its byte
// length and its width (0 or 1).
size_t UnitLength(const char* p, int* width) {
  *width = 1;
  // A double-byte character is one visible unit of two bytes.
  if (IsMbChar(p)) return 2;
  if (*p == '\n') {
    *width = 0;
    return 1;
  }
  // A '#P' or '#p' escape, with its digits and an optional closing '.', is one unit of width 1;
  // for example "#P12." is 5 bytes.
  if (p[0] == '#' && (p[1] == 'P' || p[1] == 'p')) {
    size_t n = 2;
    while (p[n] >= '0' && p[n] <= '9') ++n;
    return p[n] == '.' ? n + 1 : n;
  }
  return 1;
}

}  // namespace

CsvColumn::CsvColumn(const char* name, const char* hint, int type, Field field)
    : m_strName(name), m_strHint(hint), m_nType(type), m_Field(field) {}

CsvColumn::CsvColumn(const char* name, const char* hint, std::string cSkill::*field, int maxChars)
    : CsvColumn(name, hint, CSVVALUETYPE_STRING, field) {
  m_nMaxChars = maxChars;
  // The range text states the character limit maxChars.
  m_strRange = Printf("%d文字まで", maxChars);
}

CsvColumn::CsvColumn(const char* name, const char* hint, int cSkill::*field, int minimum, int maximum)
    : CsvColumn(name, hint, CSVVALUETYPE_INT, field) {
  // Integer limits are stored as doubles and cast back to int in ImportInt.
  m_dMin = minimum;
  m_dMax = maximum;
  m_strRange = Printf("%d～%d", minimum, maximum);
}

CsvColumn::CsvColumn(const char* name, const char* hint, int (cSkill::*stats)[kStatCount], int stat,
                     int minimum, int maximum)
    : CsvColumn(name, hint, CSVVALUETYPE_INT, StatField{stats, stat}) {
  m_dMin = minimum;
  m_dMax = maximum;
  m_strRange = Printf("%d～%d", minimum, maximum);
}

CsvColumn::CsvColumn(const char* name, const char* hint, unsigned char cSkill::*field, int minimum,
                     int maximum)
    : CsvColumn(name, hint, CSVVALUETYPE_UCHAR, field) {
  m_dMin = minimum;
  m_dMax = maximum;
  m_strRange = Printf("%d～%d", minimum, maximum);
}

CsvColumn::CsvColumn(const char* name, const char* hint, double cSkill::*field, double minimum,
                     double maximum, int decimals)
    : CsvColumn(name, hint, CSVVALUETYPE_DOUBLE, field) {
  m_dMin = minimum;
  m_dMax = maximum;
  m_nDecimals = decimals;
  // The range text uses the column's own number of decimals.
  m_strRange = Printf("%.*f～%.*f", decimals, minimum, decimals, maximum);
}

CsvColumn CsvColumn::Memo(const char* name, const char* hint) {
  // A memo has no field, so Format gives an empty cell and Import stores nothing.
  return CsvColumn(name, hint, CSVVALUETYPE_MEMO, std::monostate{});
}

std::string CsvColumn::Format(const cSkill& skill) const {
  // Text cells go through CsvQuote; the int branch covers both a plain int member and one stat of
  // a stat array.
  if (auto text = std::get_if<std::string cSkill::*>(&m_Field)) return CsvQuote(skill.**text);
  // IntField takes a non-const skill, hence the cast; the field is only read here.
  if (const int* value = IntField(const_cast<cSkill*>(&skill))) return Printf("%d", *value);
  if (auto byte = std::get_if<unsigned char cSkill::*>(&m_Field)) return Printf("%u", skill.**byte);
  if (auto real = std::get_if<double cSkill::*>(&m_Field)) return Printf("%.*f", m_nDecimals, skill.**real);
  return "";
}

void CsvColumn::Import(std::string cell, cSkill* skill, std::string* message) const {
  message->clear();
  if (m_nType == CSVVALUETYPE_MEMO) return;
  if (m_nType == CSVVALUETYPE_STRING) return ImportText(cell, skill, message);
  // Text cells are kept as written; only numeric cells get full-width digits converted.
  ZenkakuDigitsToAscii(&cell);
  if (m_nType == CSVVALUETYPE_DOUBLE) return ImportDouble(cell, skill, message);
  ImportInt(cell, skill, message);
}

void CsvColumn::ImportText(const std::string& cell, cSkill* skill, std::string* message) const {
  std::string text = cell;
  // The length counts visible units, so a picture escape counts once and newlines not at all.
  if (MbTextLength(text.c_str()) > m_nMaxChars) {
    text = MbTextPrefix(text, m_nMaxChars);
    *message = Printf("「%s」の「%s」の文字数がオーバーしています。値は「%s」になります。",
                      skill->m_strName.c_str(), m_strName.c_str(), text.c_str());
  }
  skill->*std::get<std::string cSkill::*>(m_Field) = text;
}

void CsvColumn::ImportInt(const std::string& cell, cSkill* skill, std::string* message) const {
  const int minimum = static_cast<int>(m_dMin), maximum = static_cast<int>(m_dMax);
  int value = crt_atoi(cell.c_str());
  // A value out of range is set to the nearer limit: with limits 0 to 100, 150 becomes 100 and -5
  // becomes 0.
  if (value < minimum || value > maximum) {
    value = value < minimum ? minimum : maximum;
    const char* name = skill->m_strName.c_str();
    // Byte columns report the value with %u, matching how Format writes them.
    if (m_nType == CSVVALUETYPE_UCHAR) {
      *message = Printf("「%s」の「%s」が定められた範囲にありません。値は「%u」になります。", name,
                        m_strName.c_str(), static_cast<unsigned>(value));
    } else {
      *message = Printf("「%s」の「%s」が定められた範囲にありません。値は「%d」になります。", name,
                        m_strName.c_str(), value);
    }
  }
  // Byte columns store into their unsigned char member; int and stat columns go through IntField.
  if (auto byte = std::get_if<unsigned char cSkill::*>(&m_Field)) {
    skill->** byte = static_cast<unsigned char>(value);
  } else {
    *IntField(skill) = value;
  }
}

int* CsvColumn::IntField(cSkill* skill) const {
  if (auto member = std::get_if<int cSkill::*>(&m_Field)) return &(skill->**member);
  // A stat column indexes its array member by the stored stat.
  if (auto stat = std::get_if<StatField>(&m_Field)) return &(skill->*stat->stats)[stat->stat];
  return nullptr;
}

void CsvColumn::ImportDouble(const std::string& cell, cSkill* skill, std::string* message) const {
  double value = std::strtod(cell.c_str(), nullptr);
  // NaN fails every comparison, so it is tested first and stored as the minimum.
  if (std::isnan(value) || value < m_dMin || value > m_dMax) {
    value = std::isnan(value) || value < m_dMin ? m_dMin : m_dMax;
    *message = Printf("「%s」の「%s」が定められた範囲にありません。値は「%lf」になります。",
                      skill->m_strName.c_str(), m_strName.c_str(), value);
  }
  skill->*std::get<double cSkill::*>(m_Field) = value;
}

void ZenkakuDigitsToAscii(std::string* text) {
  std::string out;
  for (size_t i = 0; i < text->size();) {
    // Single-byte characters pass through unchanged.
    if (!IsMbChar(text->c_str() + i)) {
      out += (*text)[i++];
      continue;
    }
    const std::string wide = text->substr(i, 2);
    i += 2;
    static const char kDigits[] = "０１２３４５６７８９";
    size_t at = std::string(kDigits).find(wide);
    // A match counts only at an even offset, so it begins on a character of the table; at / 2 is
    // then the digit, for example offset 6 gives '3'.
    if (at != std::string::npos && at % 2 == 0) {
      out += static_cast<char>('0' + at / 2);
    } else if (wide == "－") {
      out += '-';
    } else if (wide == "．") {
      out += '.';
    } else {
      // Any other double-byte character is copied as it was.
      out += wide;
    }
  }
  *text = out;
}

std::string MbTextPrefix(const std::string& text, int count) {
  size_t end = 0;
  int length = 0;
  while (end < text.size()) {
    int width = 0;
    size_t size = UnitLength(text.c_str() + end, &width);
    // A unit that would pass count stops the cut, so an escape is kept whole or dropped; a newline
    // has width 0 and is kept while the count is not exceeded.
    if (length + width > count) break;
    length += width;
    end += size;
  }
  return text.substr(0, end);
}
