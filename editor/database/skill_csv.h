// The skill CSV file of one skill list: its 42 columns, the rows the export
// writes, and the checked import of those rows into the skills.
#pragma once

#include <string>
#include <vector>

#include "datamodel/containers.h"
#include "datamodel/skill.h"
#include "editor/database/csv_column.h"
#include "editor/database/csv_file.h"

// Appends the 42 columns of the skill file, in file order.
void MakeSkillCsvColumns(std::vector<CsvColumn>* columns);
// The skill file's columns, built on first use.
const std::vector<CsvColumn>& SkillCsvColumns();
// "csv\SkillNN.csv" for list number (list index + 1) NN.
std::string SkillCsvPath(int listNumber);
// "スキルNN": the data-type name that ties a file to its list.
std::string SkillCsvTypeName(int listNumber);

// Replaces rows with the file's header rows and one data row per skill
// from entry 1 on. Gives 1.
int ExportSkillCsv(CsvRows* rows, const VECTOR_CLASS<cSkill>& skills, const std::vector<CsvColumn>& columns,
                   const std::string& typeName);
// What a skill file of the largest list can hold: its header rows and a
// few more, a data row per skill, the columns and some padding, cells of
// the longest text with symbol codes. A reader keeps no more of a file.
CsvBounds SkillCsvBounds();
// Checks the rows (data type, "No." header, numbering, count) and, when all
// pass, reads every named column into the skills, one box per value cut or
// clamped. 0, after the failed check's error box, with the skills untouched.
// Rows that are not the whole file (whole false: it went past the bounds)
// hold more data than any list and fail the count check at the latest.
int ImportSkillCsv(VECTOR_CLASS<cSkill>* skills, CsvRows* rows, const std::vector<CsvColumn>& columns,
                   const std::string& typeName, bool whole = true);
