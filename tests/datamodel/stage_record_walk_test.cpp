// The generic record test over the records of stages, events and the world
// map: save/load round trips, copies, comparison of every stored field
// (each stored byte is changed in turn) and carriage-return removal. The
// same checks as the record test of skills and characters.
#include <gtest/gtest.h>

#include "datamodel/event_act_plt.h"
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

std::string WithText(const std::string& image, size_t at, const std::string& text) {
  Bytes b;
  b.Text(text);
  return image.substr(0, at) + b.str() + image.substr(at + 4);
}

TYPED_TEST(StageRecordWalkTest, DefaultRoundTripsAndCopiesEqual) {
  for (TypeParam a : {TypeParam(), Sample<TypeParam>()}) {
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
}

// Whenever a changed image loads, the record compares equal to the base
// exactly when it stores the same bytes, and a copy of it is equal and
// stores the same bytes.
TYPED_TEST(StageRecordWalkTest, EveryStoredFieldTakesPartInCompareAndCopy) {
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

TYPED_TEST(StageRecordWalkTest, NormalizeRemovesCarriageReturns) {
  TypeParam base = Sample<TypeParam>();
  std::string image = SaveBody(base);
  for (size_t i = 0; i + 4 <= image.size(); ++i) {
    if (image.compare(i, 4, std::string("\x01\0\0\0", 4)) != 0) continue;
    std::string withCr = WithText(image, i, "a\r\nb");
    TypeParam probe;
    if (!LoadBody(probe, WithText(image, i, "q")) || SaveBody(probe) != WithText(image, i, "q")) continue;
    TypeParam kept;
    if (!LoadBody(kept, withCr) || SaveBody(kept) != withCr) continue;
    EXPECT_FALSE(Equal(kept, base)) << "text at " << i;
    kept.Normalize();
    EXPECT_EQ(SaveBody(kept), WithText(image, i, "a\nb")) << "text at " << i;
    g_bNormalizeOnLoad = 1;
    TypeParam game;
    EXPECT_TRUE(LoadBody(game, withCr));
    EXPECT_EQ(SaveBody(game), WithText(image, i, "a\nb")) << "text at " << i;
    g_bNormalizeOnLoad = 0;
  }
}

}  // namespace
