// The field walks of the rules' records: round trips, copies, and every
// stored byte taking part in comparing and copying.
#include <gtest/gtest.h>

#include "game/rules/has_skill.h"
#include "game/rules/party.h"
#include "game/rules/save_file_info.h"
#include "game/rules/save_time.h"
#include "game/rules/training.h"
#include "tests/datamodel/record_walk_checks.h"

namespace {

// Declared only; each record type below supplies its own specialization, so a type without one
// fails to link.
template <class T>
T Filled();

template <>
cHasSkill Filled() {
  return cHasSkill(1, 2, 3);
}

template <>
cTraining Filled() {
  cTraining t;
  t.m_anEntry[0] = 5;
  t.m_anEntry[1] = 6;
  t.m_abEnemy[1] = 1;
  t.m_nTerrain = 2;
  t.m_nWins = 3;
  return t;
}

template <>
cSaveTime Filled() {
  cSaveTime t;
  // Every member of the time is set to a nonzero value so each can differ from a default.
  t.Set(SYSTEMTIME{2024, 2, 3, 4, 5, 6, 7, 8});
  return t;
}

template <>
cSaveFileInfo Filled() {
  cSaveFileInfo info;
  info.m_bExists = 1;
  info.m_vCommon = {5, -6};
  return info;
}

template <class T>
class RulesRecordWalkTest : public ModelTest {};

using RulesRecords = ::testing::Types<cHasSkill, cTraining, cSaveTime, cSaveFileInfo>;
TYPED_TEST_SUITE(RulesRecordWalkTest, RulesRecords);

TYPED_TEST(RulesRecordWalkTest, RoundTripsAndCopiesEqual) {
  TypeParam a = Filled<TypeParam>();
  CheckRoundTripAndCopies(a);
}

TYPED_TEST(RulesRecordWalkTest, EveryStoredFieldTakesPartInCompareAndCopy) {
  TypeParam base = Filled<TypeParam>();
  CheckEveryStoredFieldTakesPartInCompareAndCopy(base);
}

// The party is only round-tripped, starting from a default party with a few fields set.
class PartyRecordWalkTest : public ModelTest {};

TEST_F(PartyRecordWalkTest, PartyRoundTripsAndCopiesEqual) {
  cParty a;
  a.m_vCommon[7] = 70;
  a.m_vStrVar[STRVAR_AFTER] = "後";
  a.m_vGoods[1] = {cHasSkill(1, 1, 9999)};
  a.m_Training = Filled<cTraining>();
  a.m_SaveTime = Filled<cSaveTime>();
  // One default candidate is added so the walk also covers the scout list.
  a.m_vScout.resize(1);
  CheckRoundTripAndCopies(a);
}

}  // namespace
