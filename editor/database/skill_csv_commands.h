// The skill page's two file commands: export the skills of its list to the
// list's CSV file, and import them back, each after two questions and a
// commit of the page. An existing file is never overwritten.
#pragma once

#include <functional>
#include <string>

#include "datamodel/containers.h"
#include "datamodel/skill.h"
#include "platform/core/win32.h"

// What the commands work on.
struct SkillCsvTarget {
  HWND owner = nullptr;  // owner of the questions
  int listNumber = 1;    // position of the skill list plus one
  std::string listName;
  VECTOR_CLASS<cSkill>* skills = nullptr;  // the page's working copy
  std::function<void()> apply;             // commits the page
};

// How a command ended: at once (cancelled, or the file could not be
// written or read), after a failed check, or done.
enum SkillCsvOutcome { SKILL_CSV_ENDED = 0, SKILL_CSV_REFUSED = 1, SKILL_CSV_DONE = 2 };

// Writes the skills to the list's file and shows its folder.
SkillCsvOutcome ExportSkillCsvFile(const SkillCsvTarget& target);
// Reads the list's file into the skills; a refused file changes nothing.
SkillCsvOutcome ImportSkillCsvFile(const SkillCsvTarget& target);
