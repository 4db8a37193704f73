/*
 * Names a character from its random-name list with one RandMod draw over the list's size. Casting
 * the index to unsigned makes a negative index fail the range check as well.
 */
#include "game/rules/random_name_pick.h"

#include <cstdint>

#include "datamodel/random_names.h"
#include "platform/core/crt.h"

int PickRandomName(cChara& c) {
  if (static_cast<uint32_t>(c.m_nRandomNameList) >= g_RandomNames.size()) {
    c.m_strName = "エラー(RandomNameファイル名が不正)";
    return 0;
  }
  const auto& names = g_RandomNames[c.m_nRandomNameList];
  if (names.empty()) {
    c.m_strName = "エラー(RandomNameファイルが不正)";
    return 0;
  }
  c.m_strName = names[RandMod(static_cast<int>(names.size()))];
  return 1;
}
