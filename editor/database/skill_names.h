// Bounded lookups of skill lists, their categories and skills for the row
// texts of the database pages: an index past a table gives "？", never a
// read past its end.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "framework/name_lists.h"  // kMissingName

class cSkillList;

// The skill list at index, or null.
const cSkillList* SkillListAt(int index);
// The name of skill list index.
const char* SkillListName(int index);
// The name of category categ of list (null list: missing).
const char* CategName(const cSkillList* list, int categ);
// The name of category categ of skill list index.
const char* CategNameAt(int list, int categ);
// The name of skill skill of skill list index.
const char* SkillNameAt(int list, int skill);
// The name of the category of skill skill of skill list index.
const char* SkillCategNameAt(int list, int skill);
// The number of categories of skill list index (0 when missing).
int CategCountAt(int list);
// Every skill list from list 0 on as "%02d %s" (list index + 1, name).
void MakeSkillListNames(VECTOR_CLASS<std::string>& rows);
// Skills 1 to the last of skill list index as "%03d %s-%s" (skill index,
// category name, skill name); a missing list gives none.
void MakeSkillNames(VECTOR_CLASS<std::string>& rows, int list);
