// Item texts of combo boxes built from tables of records: optionally
// numbered names, with an optional first text in place of the first record.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "framework/ctrl_class.h"

class cGValInfo;

// Shown in the editor's lists and rows for a reference that cannot be looked
// up: an index past its table (a table shrunk after the reference was made)
// or an unknown kind.
extern const char kMissingName[];

// result := one entry per record from start on: the first text (not
// numbered) in place of record start when it is given, otherwise "%s %s"
// of the number offset + i padded to width and the record's name, or the
// bare name when numbered is 0.
template <typename T>
void MakeNameList(VECTOR_CLASS<std::string>& result, VECTOR_CLASS<T>& records, const char* firstText,
                  int start, int numbered, int width, int offset) {
  int count = static_cast<int>(records.size());
  result.resize(static_cast<size_t>(count > start ? count - start : 0));
  std::string number;
  for (int i = start; i < count; ++i) {
    std::string& entry = result.At(i - start);
    const std::string& name = records.At(i).m_strName;
    if (i == start && firstText) {
      StrFormat(entry, "%s", firstText);
    } else if (numbered) {
      StrFormat(entry, "%s %s", NumberToZeroPadded(number, offset + i, width).c_str(), name.c_str());
    } else {
      StrFormat(entry, "%s", name.c_str());
    }
  }
}

// The common variables 1 to count - 1 as "%s %s" of the three-digit number
// and the name; variable 0 gets no entry.
void MakeVarNameList(VECTOR_CLASS<std::string>& result, VECTOR_CLASS<cGValInfo>& variables);
