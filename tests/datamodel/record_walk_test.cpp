// One generic test over every record of skills, slots, classes, AI and
// characters: save/load round trips, copies, comparison of every stored
// field (each stored byte is changed in turn) and carriage-return removal.
#include <gtest/gtest.h>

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

namespace {

// The record each test walks: the default, with its vectors given one
// element where the default holds none, so that nested fields are stored.
template <class T>
T Sample() {
  return T();
}
template <>
cGValInfo Sample() {
  cGValInfo r;
  r.m_strName = "変数";
  return r;
}
template <>
cSlot Sample() {
  cSlot r;
  r.m_vCateg.resize(1);
  return r;
}
template <>
cMoveAITemplate Sample() {
  cMoveAITemplate r;
  r.m_aMoveAI.resize(1);
  return r;
}
template <>
cBattleAI Sample() {
  cBattleAI r;
  r.m_aCond.resize(1);
  return r;
}
template <>
cFriend Sample() {
  cFriend r;
  r.m_aLearnSkill.resize(1);
  r.m_aEquipSkill.At(0).At(0).m_Slot.m_vCateg.resize(1);
  return r;
}
template <>
cEnemy Sample() {
  cEnemy r;
  r.m_aMoveAI.resize(1);
  r.m_aBattleAI.At(0).m_aCond.resize(1);
  for (auto& plan : r.m_aGrowthPlan) plan.resize(1);
  return r;
}

template <>
cEdHelpText Sample() {
  cEdHelpText r;
  r.m_strText = "本文";
  return r;
}
template <>
cEdHelp Sample() {
  cEdHelp r;
  r.m_strHeading = "操作";
  return r;
}
template <>
cCompatiType Sample() {
  cCompatiType r;
  r.m_vInfl.resize(1);
  return r;
}
template <>
cSystem Sample() {
  cSystem r;
  r.m_vEdBackList.resize(1);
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

// A text field of the saved image: an empty text (01 00 00 00) at `at`
// replaced by `text`.
std::string WithText(const std::string& image, size_t at, const std::string& text) {
  Bytes b;
  b.Text(text);
  return image.substr(0, at) + b.str() + image.substr(at + 4);
}

TYPED_TEST(ModelRecordWalkTest, DefaultRoundTripsAndCopiesEqual) {
  TypeParam a;
  std::string image = SaveBody(a);
  TypeParam b;
  ASSERT_TRUE(LoadBody(b, image));
  EXPECT_TRUE(Equal(a, b));
  EXPECT_EQ(SaveBody(b), image);
  TypeParam c(a);
  EXPECT_TRUE(Equal(c, a));
  TypeParam d;
  d.CopyFrom(a);
  EXPECT_TRUE(Equal(d, a));
}

// Every byte of the stored form is changed in turn. Whenever the changed
// image loads, the record compares equal to the default exactly when it
// stores the same bytes (a reference clamp may undo a change), and a copy of
// it is equal and stores the same bytes.
TYPED_TEST(ModelRecordWalkTest, EveryStoredFieldTakesPartInCompareAndCopy) {
  TypeParam base = Sample<TypeParam>();
  std::string image = SaveBody(base);
  int differences = 0;
  for (size_t i = 0; i < image.size(); ++i) {
    std::string changed = image;
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    TypeParam loaded;
    if (!LoadBody(loaded, changed)) continue;
    bool equal = Equal(loaded, base);
    TypeParam copy;
    copy.CopyFrom(loaded);
    EXPECT_TRUE(Equal(copy, loaded)) << "byte " << i;
    std::string stored = SaveBody(loaded);
    EXPECT_EQ(equal, stored == image) << "byte " << i;
    EXPECT_EQ(SaveBody(copy), stored) << "byte " << i;
    differences += equal ? 0 : 1;
  }
  EXPECT_GT(differences, 0);
}

// Every empty text of the stored form is given a carriage return in turn:
// the editor keeps it, Normalize and the game's load remove it.
TYPED_TEST(ModelRecordWalkTest, NormalizeRemovesCarriageReturns) {
  TypeParam base = Sample<TypeParam>();
  std::string image = SaveBody(base);
  int texts = 0;
  for (size_t i = 0; i + 4 <= image.size(); ++i) {
    if (image.compare(i, 4, std::string("\x01\0\0\0", 4)) != 0) continue;
    std::string withCr = WithText(image, i, "a\r\nb");
    // Both probes must load and round-trip for the place to be a text.
    TypeParam probe;
    if (!LoadBody(probe, WithText(image, i, "q")) || SaveBody(probe) != WithText(image, i, "q")) continue;
    TypeParam kept;
    if (!LoadBody(kept, withCr) || SaveBody(kept) != withCr) continue;
    ++texts;
    EXPECT_FALSE(Equal(kept, base)) << "text at " << i;
    kept.Normalize();
    EXPECT_EQ(SaveBody(kept), WithText(image, i, "a\nb")) << "text at " << i;
    g_bNormalizeOnLoad = 1;
    TypeParam game;
    EXPECT_TRUE(LoadBody(game, withCr));
    EXPECT_EQ(SaveBody(game), WithText(image, i, "a\nb")) << "text at " << i;
    g_bNormalizeOnLoad = 0;
  }
  SUCCEED() << texts << " texts";
}

}  // namespace
