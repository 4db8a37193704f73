// The editor's skill CSV import: a file read as rows within the import's
// bounds, checked and read into the skills of a list of two.
#include "editor/database/skill_csv.h"

#include <string>

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile::Write("input.csv", data, size);
  if (path.empty()) return 0;
  // Read as the import reads it: within the bounds, a file past them cut.
  CsvRows rows;
  bool whole = true;
  if (!ReadCsvFileWithin(path.c_str(), SkillCsvBounds(), &rows, &whole)) return 0;
  VECTOR_CLASS<cSkill> skills;
  skills.resize(3);
  ImportSkillCsv(&skills, &rows, SkillCsvColumns(), SkillCsvTypeName(1), whole);
  return 0;
}
