// The ally page of the database sheet (tab 1): the character fields, the
// recruitment-shop flags, random sense and skill learning, and the skills
// an ally learns by level, edited in the learnable-skill dialog.
#pragma once

#include "editor/database/db_chara_page.h"
#include "editor/database/dlg_learnskill.h"

// Control ids of the ally page.
enum DbFriendId {
  IDC_FRIEND_LIST = 1121,
  IDC_FRIEND_RANDOM_LIST = 1120,
  IDC_FRIEND_TIMING = 1119,
  IDC_FRIEND_TIMING_SPIN = 1068,
  IDC_FRIEND_IN_SHOP = 1035,
  IDC_FRIEND_HIRE_AGAIN = 1065,
  IDC_FRIEND_NO_RELEASE = 1053,
  IDC_FRIEND_RANDOM_SENSE = 1079,
  IDC_FRIEND_RANDOM_SKILL = 1073,
  IDC_FRIEND_REGENERATE = 1076,
  IDC_FRIEND_LEARN_LIST = 1074,
  IDC_FRIEND_LEARN_INSERT = 1069,
  IDC_FRIEND_LEARN_EDIT = 1077,
  IDC_FRIEND_LEARN_DELETE = 1071,
};

class DLG_DBFRIEND : public DB_CHARA_PAGE<DLG_DBFRIEND, cFriend, cLearnSkill, DLG_LEARNSKILL> {
 public:
  DLG_DBFRIEND(int resourceId, DLG_CLASS* parent, WindowList* list);
};
