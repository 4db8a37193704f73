/*
 * Builds the ally page: the constructor binds the ally flags and the shared character fields to
 * m_Current and hands g_FriendTable, the id set, the learnable-skill member and its row text to
 * DB_CHARA_PAGE. This class declares no hooks, so list handling, sub-list editing and drawing all
 * come from the base.
 */
#include "editor/database/dlg_dbfriend.h"

#include "datamodel/tables.h"

namespace {

// Positional ids for the shared page: ally list, random list, timing edit and spin, the
// learnable-skill list with its three buttons, then the learnable-skill dialog.
const CharaPageIds kIds = {IDC_FRIEND_LIST,       IDC_FRIEND_RANDOM_LIST,
                           IDC_FRIEND_TIMING,     IDC_FRIEND_TIMING_SPIN,
                           IDC_FRIEND_LEARN_LIST, IDC_FRIEND_LEARN_INSERT,
                           IDC_FRIEND_LEARN_EDIT, IDC_FRIEND_LEARN_DELETE,
                           IDD_LEARNSKILL,        999};

}  // namespace

DLG_DBFRIEND::DLG_DBFRIEND(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_CHARA_PAGE(resourceId, parent, list, &g_FriendTable, kIds, &cFriend::m_aLearnSkill,
                    LearnSkillRowText) {
  // Only the shared number and name edits; this page adds no edits of its own.
  m_Fields.AddNumberEdits(m_Vals);
  m_Fields.AddNameEdit(m_Strs);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_FRIEND_IN_SHOP, &m_Current.m_bInShop);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_FRIEND_HIRE_AGAIN, &m_Current.m_bHireAgain);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_FRIEND_NO_RELEASE, &m_Current.m_bNoRelease);
  // Random growth and random name use the shared character ids; the other six checks use the ally
  // page's ids.
  CHARA_FIELDS::AddCheck(m_Checks, IDC_CHARA_RANDOM_GROWTH, &m_Current.m_bRandomGrowth);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_FRIEND_RANDOM_SENSE, &m_Current.m_bRandomSense);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_FRIEND_RANDOM_SKILL, &m_Current.m_bRandomSkill);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_CHARA_RANDOM_NAME, &m_Current.m_bRandomName);
  CHARA_FIELDS::AddCheck(m_Checks, IDC_FRIEND_REGENERATE, &m_Current.m_bRegenerate);
  m_Fields.AddClassCombo(m_Combos);
  m_Fields.AddRandomListCombo(m_Combos);
}
