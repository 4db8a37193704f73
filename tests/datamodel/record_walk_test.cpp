// One generic test over every record of skills, slots, classes, AI and
// characters: save/load round trips, copies, comparison of every stored
// field (each stored byte is changed in turn) and carriage-return removal.
#include <gtest/gtest.h>

#include <type_traits>

#include "datamodel/ai.h"
#include "datamodel/anim.h"
#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/compati.h"
#include "datamodel/g_val_info.h"
#include "datamodel/media.h"
#include "datamodel/skill.h"
#include "datamodel/skill_list.h"
#include "datamodel/slot.h"
#include "datamodel/system.h"
#include "datamodel/test_play.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/datamodel/record_walk_checks.h"

namespace {

// The record each test walks: the default, with its vectors given one
// element where the default holds none, so that nested fields are stored.
template <class T>
T Sample() {
  T r{};
  if constexpr (std::is_same_v<T, cGValInfo>) r.m_strName = "変数";
  if constexpr (std::is_same_v<T, cSlot>) r.m_vCateg.resize(1);
  if constexpr (std::is_same_v<T, cMoveAITemplate>) r.m_aMoveAI.resize(1);
  if constexpr (std::is_same_v<T, cBattleAI>) r.m_aCond.resize(1);
  if constexpr (std::is_same_v<T, cFriend>) {
    r.m_aLearnSkill.resize(1);
    r.m_aEquipSkill.At(0).At(0).m_Slot.m_vCateg.resize(1);
  }
  if constexpr (std::is_same_v<T, cEnemy>) {
    r.m_aMoveAI.resize(1);
    r.m_aBattleAI.At(0).m_aCond.resize(1);
    for (auto& plan : r.m_aGrowthPlan) plan.resize(1);
  }
  if constexpr (std::is_same_v<T, cEdHelpText>) r.m_strText = "本文";
  if constexpr (std::is_same_v<T, cEdHelp>) r.m_strHeading = "操作";
  if constexpr (std::is_same_v<T, cCompatiType>) r.m_vInfl.resize(1);
  if constexpr (std::is_same_v<T, cSystem>) r.m_vEdBackList.resize(1);
  return r;
}

template <class T>
class ModelRecordWalkTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    MakeWorld(2, 3);
  }
};

using RecordTypes =
    ::testing::Types<cGValInfo, cTestPlay, cSkill, cCateg, cCmd, cSkillList, cAcqCond, cSlot, cOrgSlotList,
                     cAcqSkill, cLearnSkill, cShopSkill, cParam, cClass, cMoveAI, cMoveAITemplate,
                     cBattleAICond, cBattleAI, cFriend, cEnemy, cEdPicture, cEdSound, cEdBgm, cEdBack, cPtVal,
                     cEdHelpText, cEdHelp, cEdBack_Unused, cCharaAnim, cEffectAnim, cCharaAnimPat,
                     cEffectAnimPat, cInfl, cCompatiType, cElem, cParamInfo, cIni, cSystem>;
TYPED_TEST_SUITE(ModelRecordWalkTest, RecordTypes);

TYPED_TEST(ModelRecordWalkTest, DefaultRoundTripsAndCopiesEqual) {
  TypeParam a;
  CheckRoundTripAndCopies(a);
}

TYPED_TEST(ModelRecordWalkTest, EveryStoredFieldTakesPartInCompareAndCopy) {
  TypeParam base = Sample<TypeParam>();
  CheckEveryStoredFieldTakesPartInCompareAndCopy(base);
}

TYPED_TEST(ModelRecordWalkTest, NormalizeRemovesCarriageReturns) {
  TypeParam base = Sample<TypeParam>();
  int texts = CheckNormalizeRemovesCarriageReturns(base);
  SUCCEED() << texts << " texts";
}

}  // namespace
