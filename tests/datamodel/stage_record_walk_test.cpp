// The generic record test over the records of stages, events and the world
// map: save/load round trips, copies, comparison of every stored field
// (each stored byte is changed in turn) and carriage-return removal.
#include <gtest/gtest.h>

#include <type_traits>

#include "datamodel/event_act_plt.h"
#include "tests/datamodel/record_walk_checks.h"
#include "tests/datamodel/stage_fixture.h"

namespace {

template <class T>
class StageRecordWalkTest : public StageTest {};

using StageRecordTypes =
    ::testing::Types<cLand, cPutEnemy, cGroupPos, cEndCond, cEventAct, cEventPage, cEvent, cEventActPlt,
                     cStage, cWorldChip, cWorldEventPage, cWorldEvent, cWorldMap>;
TYPED_TEST_SUITE(StageRecordWalkTest, StageRecordTypes);

// A record with one element in each of its lists, so that their elements'
// fields are stored too.
template <class T>
T Sample() {
  T r;
  if constexpr (std::is_same_v<T, cPutEnemy>) r.m_vMoveAI.resize(1);
  if constexpr (std::is_same_v<T, cGroupPos>) r.m_vPos = {{1, 2}};
  if constexpr (std::is_same_v<T, cEventPage>) r.m_vAct.resize(1);
  if constexpr (std::is_same_v<T, cEventActPlt>) r.m_vAct.resize(1);
  if constexpr (std::is_same_v<T, cEventAct>) {
    r.m_nKind = 1;
    r.NormaliseParams();
  }
  if constexpr (std::is_same_v<T, cStage>) {
    r.Resize(1, 1);
    r.m_vPutEnemy.resize(1);
    r.m_vEvent.resize(1);
    r.m_vWinCond.resize(1);
  }
  if constexpr (std::is_same_v<T, cWorldMap>) {
    r.Resize(1, 2);
    r.m_vChip.resize(1);
    r.m_vEvent.resize(1);
  }
  return r;
}

TYPED_TEST(StageRecordWalkTest, DefaultRoundTripsAndCopiesEqual) {
  for (TypeParam a : {TypeParam(), Sample<TypeParam>()}) ASSERT_NO_FATAL_FAILURE(CheckRoundTripAndCopies(a));
}

TYPED_TEST(StageRecordWalkTest, EveryStoredFieldTakesPartInCompareAndCopy) {
  TypeParam base = Sample<TypeParam>();
  CheckEveryStoredFieldTakesPartInCompareAndCopy(base);
}

TYPED_TEST(StageRecordWalkTest, NormalizeRemovesCarriageReturns) {
  TypeParam base = Sample<TypeParam>();
  CheckNormalizeRemovesCarriageReturns(base);
}

}  // namespace
