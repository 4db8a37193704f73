// The editor's skill CSV import: a file read as rows, checked and read into
// the skills of a list of two.
#include "editor/database/skill_csv.h"

#include <string>

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile::Write("input.csv", data, size);
  if (path.empty()) return 0;
  CsvRows rows;
  if (!ReadCsvFile(path.c_str(), &rows)) return 0;
  VECTOR_CLASS<cSkill> skills;
  skills.resize(3);
  ImportSkillCsv(&skills, &rows, SkillCsvColumns(), SkillCsvTypeName(1));
  return 0;
}
