// The default lists of a new game's system settings: the fixed texts, the
// menus, the parameters and the "System.ini" keys.
#pragma once

#include "datamodel/system.h"

// The fixed texts by index.
extern const char* const kDefaultSystemTexts[kSystemTextCount];

// A menu of the system settings and its default command texts.
struct DefaultCmdList {
  VECTOR_CLASS<cCmd> cSystem::*list;
  const char* const* texts;
  int count;
};
// The sixteen menus, in the order of the record.
extern const DefaultCmdList kDefaultCmdLists[16];

// A default parameter: name and upper limit (every one shown).
struct DefaultParamInfo {
  const char* name;
  int max;
};
extern const DefaultParamInfo kDefaultParamInfo[kParamInfoCount];

// A default "System.ini" key and value.
struct DefaultIniKey {
  const char* key;
  int value;
};
// Entries 0 to 4; entry 5 has no key in a new game ("English" after an old
// file's migration).
extern const DefaultIniKey kDefaultIniKeys[kIniCount - 1];
