// Every version-gated and dropped field of the stored records, pinned from a
// hand-written layout table. For each gate a record is built byte by byte
// at the version just below it and at its own version; both must read every
// byte, the gated field holds its marker value exactly from the gate on, and
// the field after it reads its own marker in both files.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/ai.h"
#include "datamodel/anim.h"
#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/compati.h"
#include "datamodel/database.h"
#include "datamodel/edit_config.h"
#include "datamodel/end_cond.h"
#include "datamodel/event.h"
#include "datamodel/event_act.h"
#include "datamodel/event_act_plt.h"
#include "datamodel/event_page.h"
#include "datamodel/g_val_info.h"
#include "datamodel/group_pos.h"
#include "datamodel/key_config.h"
#include "datamodel/land.h"
#include "datamodel/media.h"
#include "datamodel/option.h"
#include "datamodel/put_enemy.h"
#include "datamodel/skill.h"
#include "datamodel/skill_list.h"
#include "datamodel/slot.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/test_play.h"
#include "datamodel/test_record.h"
#include "datamodel/window_info.h"
#include "datamodel/world_chip.h"
#include "datamodel/world_event.h"
#include "datamodel/world_map.h"
#include "tests/datamodel/stage_fixture.h"

namespace {

// I32, I16, U8 and F64 write one fixed-size number per array element. TEXT writes a string. VEC
// writes an I32 element count and then that many elements. NESTED writes a whole other record's
// rows inline, count times.
enum Kind { I32, I16, U8, F64, TEXT, VEC, NESTED };

// A stored field's value as text, for comparing.
using Get = std::function<std::string(const cSerial&)>;

// Turns a member value into the text that expectations are compared against. Strings pass through
// unchanged, and floating values print with %g, so 3.5 shows as "3.5". Every other type, including
// bools, chars and size_t, is widened to long long and printed as a decimal integer, so a U8
// holding 3 shows "3", not a character.
template <class V>
std::string Show(const V& v) {
  if constexpr (std::is_same_v<V, std::string>) {
    return v;
  } else if constexpr (std::is_floating_point_v<V>) {
    char text[32];
    // %g drops trailing zeros, so the F64 markers 3.5 and 4.5, which are exact in binary, print
    // the same way whether they come from a loaded field or from Shown.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  } else {
    // Widening first makes int16_t, uint8_t and bool print as numbers; to_string on a raw char
    // type would not give the digit text compared below.
    return std::to_string(static_cast<long long>(v));
  }
}

// Builds a getter for a plain data member of record R. The dynamic_cast to a reference throws
// std::bad_cast if the record handed in is not an R, so a row naming the wrong class fails loudly
// instead of reading the wrong memory.
template <class R, class M>
Get G(M R::*member) {
  return [member](const cSerial& s) { return Show(dynamic_cast<const R&>(s).*member); };
}
// Overload for fixed arrays: all N elements are shown joined by single spaces. A nine-element I32
// array at its gate therefore reads "3 3 3 3 3 3 3 3 3", the same text Shown builds from the row's
// count.
template <class R, class M, size_t N>
Get G(M (R::*member)[N]) {
  return [member](const cSerial& s) {
    std::string out;
    // Adding the const char* separator to Show's std::string result makes a std::string, so the
    // chain appends without any pointer arithmetic.
    for (size_t i = 0; i < N; ++i) out += (i ? " " : "") + Show((dynamic_cast<const R&>(s).*member)[i]);
    return out;
  };
}
// One element of a fixed array member.
template <class R, class M, size_t N>
Get At(M (R::*member)[N], size_t i) {
  // Used where elements of one array are gated separately, as with the fifteen P rows of cChara,
  // so each element is written and checked as its own field.
  return [member, i](const cSerial& s) { return Show((dynamic_cast<const R&>(s).*member)[i]); };
}
// A vector member, shown by its size.
template <class R, class M>
Get Size(M R::*member) {
  // size() is a size_t and goes through Show's integer branch. A marked VEC holds 1 element at the
  // gate and 2 as the next field, so this getter reads "1" or "2".
  return [member](const cSerial& s) { return Show((dynamic_cast<const R&>(s).*member).size()); };
}
// One stored field, in file order within its record.
struct Field {
  // Write, Make and Host all match on this name. A record's rows must stay contiguous and in file
  // order, because NextRow stops at the first row of another record.
  const char* record;
  // Used only in trace messages and PrintTo output, so it may repeat across records.
  const char* field;
  // Decides which Bytes call WriteField makes and which text Shown expects.
  Kind kind;
  int count;    // array length (NESTED: records in a row)
  // A nonzero value becomes one gate case: the record is built at from-1, where this field writes
  // no bytes, and at from, where it does.
  DWORD from;   // first version that stores it; 0: every version
  // A nonzero value also becomes a gate case: at below-1 the field is still written, and at below
  // it is left out.
  DWORD below;  // stored only below this version (dropped); 0: never dropped
  // Rows without a getter are still written, so the byte layout stays complete. They are never
  // compared and never chosen as the next field.
  Get get;      // null: not visible in the record
  const char* nested = nullptr;  // NESTED, VEC: the element's record, "text" or "byte" (VEC: else ints)
  // Compared as text with the getter's output in the file below the gate; when null, the value
  // held by a freshly made record is expected instead.
  const char* before = nullptr;  // the value below the gate when a migration sets one
  // When false the gated marker is still written and the record must still load, but the value
  // read back is not compared.
  bool seen = true;              // false: a migration hides the stored value
  // Plain elements of a VEC are written in their plainest form, one per count. The cStage rows
  // write width 1, height 1, stride 2 and two cells. The cWorldMap rows write stride 1 and one
  // cell, so each map's cell count equals its stride.
  int plain = 0;                 // the value of an unmarked field (VEC: its size)
};

// clang-format off
const std::vector<Field>& Table() {
  // A function-local static, built once, because every test refers to rows by index and the
  // getters must outlive all cases. A value that moved within its record appears as two rows. In
  // cStage the copy with below 68 stands at the older place and the copy from 68 at the newer, so
  // both layouts are written from one table.
  static const std::vector<Field> rows = {
    // cSkill
    {"cSkill", "spare int 1", I32, 1, 0, 0, G(&cSkill::m_nSpare1)},
    {"cSkill", "index", I32, 1, 0, 0, G(&cSkill::m_nIndex)},
    {"cSkill", "not-in-use mark", I32, 1, 109, 0, G(&cSkill::m_bUnused)},
    {"cSkill", "price", I32, 1, 0, 0, G(&cSkill::m_nPrice)},
    {"cSkill", "stock maximum", I32, 1, 0, 0, G(&cSkill::m_nStockMax)},
    {"cSkill", "resource type", I32, 1, 0, 0, G(&cSkill::m_nCostType)},
    {"cSkill", "SP cost", I32, 1, 0, 0, G(&cSkill::m_nSpCost)},
    {"cSkill", "use limit", I32, 1, 0, 0, G(&cSkill::m_nUseLimit)},
    {"cSkill", "unlimited", I32, 1, 0, 0, G(&cSkill::m_bUnlimited)},
    {"cSkill", "vanishes", I32, 1, 0, 0, G(&cSkill::m_bVanish)},
    {"cSkill", "category", I32, 1, 0, 0, G(&cSkill::m_nCateg)},
    {"cSkill", "required sense", I32, 1, 0, 0, G(&cSkill::m_nSense)},
    {"cSkill", "learning class", I32, 1, 0, 0, G(&cSkill::m_nLearnClass)},
    {"cSkill", "cannot forget", I32, 1, 30, 0, G(&cSkill::m_bNoForget)},
    {"cSkill", "kind", I32, 1, 0, 0, G(&cSkill::m_nKind)},
    {"cSkill", "map skill", I32, 1, 0, 0, G(&cSkill::m_bMapSkill)},
    {"cSkill", "map stock", I32, 1, 0, 0, G(&cSkill::m_bMapStock)},
    {"cSkill", "battle skill", I32, 1, 0, 0, G(&cSkill::m_bBattleSkill)},
    {"cSkill", "battle quick", I32, 1, 0, 0, G(&cSkill::m_bBattleQuick)},
    {"cSkill", "battle stock", I32, 1, 0, 0, G(&cSkill::m_bBattleStock)},
    {"cSkill", "target", I32, 1, 0, 0, G(&cSkill::m_nSubject)},
    {"cSkill", "compatibility type", I32, 1, 99, 0, G(&cSkill::m_nCompatiType)},
    {"cSkill", "follow weapon compatibility", I32, 1, 99, 0, G(&cSkill::m_bFollowWeaponCompati)},
    {"cSkill", "element", I32, 1, 0, 0, G(&cSkill::m_nElement)},
    {"cSkill", "element value", I32, 1, 18, 0, G(&cSkill::m_nElementValue)},
    {"cSkill", "follow weapon element", I32, 1, 18, 0, G(&cSkill::m_bFollowWeaponElement)},
    {"cSkill", "hit rate", I32, 1, 0, 0, G(&cSkill::m_nHitRate)},
    {"cSkill", "follow weapon hit rate", I32, 1, 17, 0, G(&cSkill::m_bFollowWeaponHit)},
    {"cSkill", "effect value", I32, 1, 0, 0, G(&cSkill::m_nEffectValue)},
    {"cSkill", "damage modifier", I32, 1, 79, 0, G(&cSkill::m_nDamageRate)},
    {"cSkill", "critical rate", I32, 1, 0, 0, G(&cSkill::m_nCritRate)},
    {"cSkill", "add weapon critical", I32, 1, 0, 0, G(&cSkill::m_bAddWeaponCrit)},
    {"cSkill", "stats do not matter", I32, 1, 0, 0, G(&cSkill::m_bNoStatEffect)},
    {"cSkill", "sub-effect A", I32, 9, 0, 0, G(&cSkill::m_aSubA)},
    {"cSkill", "sub-effect A percent", I32, 1, 0, 0, G(&cSkill::m_bSubAPercent)},
    {"cSkill", "sub-effect B", I32, 9, 80, 0, G(&cSkill::m_aSubB)},
    {"cSkill", "sub-effect B percent", I32, 1, 80, 0, G(&cSkill::m_bSubBPercent)},
    {"cSkill", "special effect", I32, 1, 0, 0, G(&cSkill::m_nSpecial)},
    {"cSkill", "special effect value", I32, 1, 0, 0, G(&cSkill::m_nSpecialValue)},
    {"cSkill", "shop sort switch", I32, 1, 102, 0, G(&cSkill::m_bShopSort)},
    {"cSkill", "shop sort number", F64, 1, 102, 0, G(&cSkill::m_dShopSort)},
    {"cSkill", "follow weapon effect", I32, 1, 17, 0, G(&cSkill::m_bFollowWeaponEffect)},
    {"cSkill", "effect", I32, 1, 0, 0, G(&cSkill::m_nEffect)},
    {"cSkill", "character animation", I32, 1, 14, 0, G(&cSkill::m_nCharaAnim)},
    {"cSkill", "effect animation", I32, 1, 14, 0, G(&cSkill::m_nEffectAnim)},
    {"cSkill", "scale", I32, 1, 36, 0, G(&cSkill::m_nScale)},
    {"cSkill", "opacity", U8, 1, 0, 0, G(&cSkill::m_nOpacity)},
    {"cSkill", "hue", I16, 1, 38, 0, G(&cSkill::m_nHue)},
    {"cSkill", "saturation", I16, 1, 38, 0, G(&cSkill::m_nSaturation)},
    {"cSkill", "brightness", I16, 1, 38, 0, G(&cSkill::m_nBrightness)},
    {"cSkill", "two dropped ints", I32, 2, 0, 39, nullptr},
    {"cSkill", "learning probability", I32, 1, 0, 0, G(&cSkill::m_nLearnRate)},
    {"cSkill", "sense factor, old form", I32, 1, 0, 0, G(&cSkill::m_nLearnSenseOld)},
    // below 122 the factor takes the old form's value (0 in these files)
    {"cSkill", "sense factor", F64, 1, 122, 0, G(&cSkill::m_dLearnSense)},
    {"cSkill", "learning level minimum", I32, 1, 0, 0, G(&cSkill::m_nLearnLvMin)},
    {"cSkill", "learning level maximum", I32, 1, 0, 0, G(&cSkill::m_nLearnLvMax)},
    {"cSkill", "spare int 3", I32, 1, 0, 0, G(&cSkill::m_nSpare3)},
    {"cSkill", "learning-level sense factor", F64, 1, 0, 0, G(&cSkill::m_dLearnLvSense)},
    {"cSkill", "rank minimum", I32, 1, 103, 0, G(&cSkill::m_nRankMin)},
    {"cSkill", "rank maximum", I32, 1, 103, 0, G(&cSkill::m_nRankMax)},
    {"cSkill", "rarity", I32, 1, 103, 0, G(&cSkill::m_nRarity)},
    {"cSkill", "name", TEXT, 1, 0, 0, G(&cSkill::m_strName)},
    {"cSkill", "description", TEXT, 1, 0, 0, G(&cSkill::m_strComment)},
    {"cSkill", "sound effect as text", TEXT, 1, 0, 5, nullptr},
    {"cSkill", "sound effect", I32, 1, 5, 0, G(&cSkill::m_nSound)},
    {"cSkill", "extra text", TEXT, 1, 0, 0, G(&cSkill::m_strExtra)},

    // cCateg
    {"cCateg", "symbol", I32, 1, 0, 0, G(&cCateg::m_nSymbol)},
    {"cCateg", "name", TEXT, 1, 0, 0, G(&cCateg::m_strName)},
    // read from 70, but 1.0 below 122 whatever was stored
    {"cCateg", "rate", F64, 1, 70, 0, G(&cCateg::m_dRate), nullptr, nullptr, false},

    // cChara, the part allies and enemies share
    {"cChara", "id", I32, 1, 0, 0, G(&cChara::m_nId)},
    {"cChara", "random name", I32, 1, 0, 0, G(&cChara::m_bRandomName)},
    {"cChara", "random-name list", I32, 1, 88, 0, G(&cChara::m_nRandomNameList)},
    {"cChara", "enemy", I32, 1, 0, 0, nullptr},
    {"cChara", "leader", I32, 1, 0, 0, nullptr},
    {"cChara", "class", I32, 1, 0, 0, nullptr},
    {"cChara", "level", I32, 1, 0, 0, nullptr},
    {"cChara", "highest level", I32, 1, 0, 0, nullptr},
    {"cChara", "experience", I32, 1, 0, 0, nullptr},
    {"cChara", "initial stats", I32, 9, 0, 0, nullptr},
    {"cChara", "final stats", I32, 9, 0, 0, nullptr},
    {"cChara", "base stats", I32, 9, 0, 0, nullptr},
    {"cChara", "top stats", I32, 9, 0, 0, nullptr},
    {"cChara", "growth remainders", I32, 9, 0, 0, nullptr},
    {"cChara", "growth start", I32, 9, 73, 0, G(&cChara::m_aGrowthStart)},
    {"cChara", "grows", I32, 9, 0, 0, nullptr},
    {"cChara", "random growth", I32, 1, 0, 0, G(&cChara::m_bRandomGrowth)},
    // below 214 a set random-skill switch (the next field's marker) turns it on
    {"cChara", "random sense", I32, 1, 214, 0, G(&cChara::m_bRandomSense), nullptr, "1"},
    {"cChara", "random skill", I32, 1, 0, 0, G(&cChara::m_bRandomSkill)},
    {"cChara", "growth timing", I32, 1, 70, 0, G(&cChara::m_nGrowthTiming)},
    // recomputed after loading
    {"cChara", "live stats", NESTED, 9, 4, 0, nullptr, "cParam"},
    {"cChara", "P1", I32, 1, 0, 0, At(&cChara::m_aPlay, 0)},
    {"cChara", "P2", I32, 1, 96, 0, At(&cChara::m_aPlay, 1)},
    {"cChara", "P3", I32, 1, 96, 0, At(&cChara::m_aPlay, 2)},
    {"cChara", "P4", I32, 1, 96, 0, At(&cChara::m_aPlay, 3)},
    {"cChara", "P5", I32, 1, 0, 0, At(&cChara::m_aPlay, 4)},
    {"cChara", "P6", I32, 1, 0, 0, At(&cChara::m_aPlay, 5)},
    {"cChara", "P7", I32, 1, 0, 0, At(&cChara::m_aPlay, 6)},
    {"cChara", "P8", I32, 1, 0, 0, At(&cChara::m_aPlay, 7)},
    {"cChara", "P9", I32, 1, 45, 0, At(&cChara::m_aPlay, 8)},
    {"cChara", "P10", I32, 1, 0, 0, At(&cChara::m_aPlay, 9)},
    {"cChara", "P11", I32, 1, 52, 0, At(&cChara::m_aPlay, 10)},
    {"cChara", "P12", I32, 1, 52, 0, At(&cChara::m_aPlay, 11)},
    {"cChara", "P13", I32, 1, 0, 0, At(&cChara::m_aPlay, 12)},
    {"cChara", "P14", I32, 1, 0, 0, At(&cChara::m_aPlay, 13)},
    {"cChara", "P15", I32, 1, 0, 0, At(&cChara::m_aPlay, 14)},
    {"cChara", "compatibility type", I32, 1, 99, 0, G(&cChara::m_nCompatiType)},
    {"cChara", "fixed experience switch", I32, 1, 34, 0, G(&cChara::m_bFixedExp)},
    {"cChara", "fixed experience", I32, 1, 34, 0, G(&cChara::m_nFixedExp)},
    {"cChara", "reward variable", I32, 1, 86, 0, G(&cChara::m_nRewardVar)},
    {"cChara", "reward", I32, 1, 86, 0, G(&cChara::m_nReward)},
    // fitted to the skill lists after loading
    {"cChara", "skill cursors", I32, 6, 0, 0, nullptr},
    {"cChara", "name", TEXT, 1, 0, 0, G(&cChara::m_strName)},
    {"cChara", "description", TEXT, 1, 0, 0, G(&cChara::m_strComment)},
    // sized to the level cap after loading
    {"cChara", "growth plan", VEC, 9, 0, 0, nullptr},
    {"cChara", "growth spread", VEC, 9, 69, 0, nullptr},
    // the slot repair after loading resizes these
    {"cChara", "senses", VEC, 1, 0, 0, nullptr},
    {"cChara", "equipped skills", VEC, 1, 0, 0, nullptr},
    {"cChara", "reserve skills", VEC, 1, 0, 0, nullptr},
    {"cChara", "learned skills", VEC, 1, 0, 0, nullptr, "cLearnSkill"},

    {"cParam", "index", I32, 1, 0, 0, nullptr},
    {"cParam", "value", I32, 1, 0, 0, nullptr},
    {"cParam", "current", I32, 1, 0, 0, nullptr},

    // cFriend
    {"cFriend", "character part", NESTED, 1, 0, 0, nullptr, "cChara"},
    {"cFriend", "spare 1", I32, 1, 0, 0, G(&cFriend::m_nSpare1)},
    {"cFriend", "spare 2", I32, 1, 0, 0, G(&cFriend::m_nSpare2)},
    {"cFriend", "in shop", I32, 1, 0, 0, G(&cFriend::m_bInShop)},
    {"cFriend", "hire again", I32, 1, 0, 0, G(&cFriend::m_bHireAgain)},
    {"cFriend", "no release", I32, 1, 0, 0, G(&cFriend::m_bNoRelease)},
    {"cFriend", "regenerate", I32, 1, 121, 0, G(&cFriend::m_bRegenerate)},

    // cEnemy
    {"cEnemy", "character part", NESTED, 1, 0, 0, nullptr, "cChara"},
    {"cEnemy", "two ints of version 33", I32, 2, 33, 34, nullptr},
    {"cEnemy", "one int of version 44", I32, 1, 44, 45, nullptr},
    {"cEnemy", "spare", I32, 1, 51, 0, G(&cEnemy::m_nEnemySpare)},
    // 0 below 104 whatever was stored
    {"cEnemy", "training", I32, 1, 0, 0, nullptr},
    {"cEnemy", "movement AIs", VEC, 1, 0, 0, Size(&cEnemy::m_aMoveAI), "cMoveAI"},
    {"cEnemy", "battle AIs", VEC, 1, 0, 0, nullptr, "cBattleAI"},

    // cMoveAI
    {"cMoveAI", "range", I32, 1, 0, 0, nullptr},
    {"cMoveAI", "target", I32, 1, 0, 0, nullptr},
    {"cMoveAI", "action", I32, 1, 0, 0, nullptr},
    {"cMoveAI", "skill list", I32, 1, 0, 0, nullptr},
    {"cMoveAI", "skill", I32, 1, 0, 0, nullptr},
    {"cMoveAI", "destination", I32, 1, 0, 0, nullptr},
    // below 113 set by any condition switch (the next field's marker)
    {"cMoveAI", "has conditions", I32, 1, 113, 0, G(&cMoveAI::m_bHasCond), nullptr, "1"},
    {"cMoveAI", "near-group condition", I32, 1, 44, 0, G(&cMoveAI::m_bCondNearGroup)},
    {"cMoveAI", "latch", I32, 1, 44, 0, G(&cMoveAI::m_bLatch)},
    {"cMoveAI", "stat condition", I32, 1, 44, 0, G(&cMoveAI::m_bCondStatus)},
    {"cMoveAI", "condition stat", I32, 1, 44, 0, G(&cMoveAI::m_nCondStat)},
    {"cMoveAI", "condition stat value", I32, 1, 44, 0, G(&cMoveAI::m_nCondStatValue)},
    {"cMoveAI", "condition stat in percent", I32, 1, 44, 0, G(&cMoveAI::m_bCondStatPercent)},
    {"cMoveAI", "condition stat operator", I32, 1, 44, 0, G(&cMoveAI::m_nCondStatOp)},
    {"cMoveAI", "variable condition", I32, 1, 44, 0, G(&cMoveAI::m_bCondVar)},
    {"cMoveAI", "condition variable", I32, 1, 44, 0, G(&cMoveAI::m_nCondVar)},
    {"cMoveAI", "condition variable value", I32, 1, 44, 0, G(&cMoveAI::m_nCondVarValue)},
    {"cMoveAI", "condition variable operator", I32, 1, 44, 0, G(&cMoveAI::m_nCondVarOp)},
    {"cMoveAI", "acted condition", I32, 1, 51, 0, G(&cMoveAI::m_bCondActed)},
    {"cMoveAI", "judge", I32, 1, 112, 0, G(&cMoveAI::m_nJudge)},
    {"cMoveAI", "held", I32, 1, 45, 0, G(&cMoveAI::m_bHeld)},

    // cMoveAITemplate
    {"cMoveAITemplate", "name", TEXT, 1, 49, 0, G(&cMoveAITemplate::m_strName)},
    {"cMoveAITemplate", "description", TEXT, 1, 58, 0, G(&cMoveAITemplate::m_strComment)},
    {"cMoveAITemplate", "entries", VEC, 1, 0, 0, Size(&cMoveAITemplate::m_aMoveAI), "cMoveAI"},

    // cBattleAI and its conditions
    {"cBattleAI", "action", I32, 1, 0, 0, nullptr},
    {"cBattleAI", "skill list", I32, 1, 0, 0, nullptr},
    {"cBattleAI", "spare", I32, 1, 0, 0, nullptr},
    {"cBattleAI", "skill", I32, 1, 0, 0, nullptr},
    {"cBattleAI", "priority", I32, 1, 0, 0, nullptr},
    {"cBattleAI", "weight", I32, 1, 0, 0, nullptr},
    {"cBattleAI", "conditions", VEC, 1, 0, 0, nullptr, "cBattleAICond"},
    {"cBattleAICond", "who", I32, 1, 0, 0, nullptr},
    {"cBattleAICond", "stat", I32, 1, 0, 0, nullptr},
    {"cBattleAICond", "value", I32, 1, 0, 0, nullptr},
    {"cBattleAICond", "operator", I32, 1, 0, 0, nullptr},
    {"cBattleAICond", "in percent", I32, 1, 0, 0, nullptr},

    // cSystem
    {"cSystem", "AI move switch", I32, 1, 0, 0, G(&cSystem::m_bAIMoveSwitch)},
    {"cSystem", "growth total minimum", I32, 1, 0, 0, G(&cSystem::m_nRandGrowMin)},
    {"cSystem", "growth total maximum", I32, 1, 0, 0, G(&cSystem::m_nRandGrowMax)},
    {"cSystem", "growth scout factor", F64, 1, 0, 0, G(&cSystem::m_dRandGrowScout)},
    {"cSystem", "growth scout cap", I32, 1, 0, 0, G(&cSystem::m_bRandGrowScoutCap)},
    {"cSystem", "sense total minimum", I32, 1, 0, 0, G(&cSystem::m_nRandSenseMin)},
    {"cSystem", "sense total maximum", I32, 1, 0, 0, G(&cSystem::m_nRandSenseMax)},
    {"cSystem", "sense scout factor", F64, 1, 0, 0, G(&cSystem::m_dRandSenseScout)},
    {"cSystem", "sense scout cap", I32, 1, 0, 0, G(&cSystem::m_bRandSenseScoutCap)},
    {"cSystem", "scout power", I32, 1, 0, 0, G(&cSystem::m_bScoutPower)},
    {"cSystem", "scout power variable", I32, 1, 0, 0, G(&cSystem::m_nScoutPowerVal)},
    {"cSystem", "growth timing minimum", I32, 1, 70, 0, G(&cSystem::m_nGrowTimeMin), nullptr, "-2"},
    {"cSystem", "growth timing maximum", I32, 1, 70, 0, G(&cSystem::m_nGrowTimeMax), nullptr, "2"},
    {"cSystem", "growth unit", I32, 1, 70, 0, G(&cSystem::m_nGrowDistUnit), nullptr, "2"},
    {"cSystem", "sense unit", I32, 1, 122, 0, G(&cSystem::m_nSenseDistUnit), nullptr, "1"},
    {"cSystem", "random change", I32, 1, 70, 0, G(&cSystem::m_bRandChange), nullptr, "1"},
    {"cSystem", "random change value", I32, 1, 70, 0, G(&cSystem::m_nRandChangeValue), nullptr, "1"},
    {"cSystem", "random change count", I32, 1, 70, 0, G(&cSystem::m_nRandChangeCount), nullptr, "10"},
    {"cSystem", "stat rates", F64, 9, 0, 0, G(&cSystem::m_adStatRate)},
    {"cSystem", "enemy stat rates", I32, 9, 0, 0, G(&cSystem::m_anEnemyStatRate)},
    {"cSystem", "experience base", I32, 1, 0, 0, G(&cSystem::m_nExpBase)},
    {"cSystem", "experience level factor", F64, 1, 0, 0, G(&cSystem::m_dExpLevelRate)},
    {"cSystem", "experience difficulty factor", F64, 1, 89, 0, G(&cSystem::m_dExpDifficultyRate)},
    {"cSystem", "experience finish factor", F64, 1, 0, 0, G(&cSystem::m_dExpFinishRate)},
    {"cSystem", "experience minimum", I32, 1, 33, 0, G(&cSystem::m_nExpMin), nullptr, "1"},
    {"cSystem", "experience maximum", I32, 1, 33, 0, G(&cSystem::m_nExpMax), nullptr, "9999"},
    {"cSystem", "act again on kill", I32, 1, 0, 0, G(&cSystem::m_bActAgainOnKill)},
    {"cSystem", "automatic turn end", I32, 1, 0, 0, G(&cSystem::m_bAutoTurnEnd)},
    {"cSystem", "money variable", I32, 1, 0, 0, nullptr},
    {"cSystem", "hiring variable", I32, 1, 0, 0, nullptr},
    {"cSystem", "hiring base", I32, 1, 0, 0, nullptr},
    {"cSystem", "hiring per level", I32, 1, 0, 0, nullptr},
    {"cSystem", "revive after clear", I32, 1, 0, 0, nullptr},
    {"cSystem", "revival variable", I32, 1, 0, 0, nullptr},
    {"cSystem", "revival base", I32, 1, 0, 0, nullptr},
    {"cSystem", "revival per level", I32, 1, 0, 0, nullptr},
    {"cSystem", "release variable", I32, 1, 0, 0, nullptr},
    {"cSystem", "release base", I32, 1, 0, 0, nullptr},
    {"cSystem", "release per level", I32, 1, 0, 0, nullptr},
    {"cSystem", "skill sell rate", I32, 1, 0, 0, nullptr},
    {"cSystem", "battle mode", I32, 1, 0, 0, nullptr},
    {"cSystem", "turn mode", I32, 1, 101, 0, G(&cSystem::m_nTurnMode)},
    {"cSystem", "battle time", I32, 1, 0, 0, G(&cSystem::m_nBattleTime)},
    {"cSystem", "initial action values", I32, 2, 0, 0, nullptr},
    {"cSystem", "agility rates", I32, 2, 0, 0, nullptr},
    {"cSystem", "defender waits", I32, 1, 0, 0, nullptr},
    {"cSystem", "agility base", I32, 1, 0, 0, nullptr},
    {"cSystem", "action order", I32, 1, 101, 0, G(&cSystem::m_nActOrderType)},
    {"cSystem", "base action counts", I32, 2, 101, 0, G(&cSystem::m_anBaseActCount)},
    {"cSystem", "agility per action", I32, 2, 101, 0, G(&cSystem::m_anAgiPerAct)},
    {"cSystem", "action count maximum", I32, 2, 101, 0, G(&cSystem::m_anActCountMax)},
    // derived after loading
    {"cSystem", "reference action counts", F64, 2, 0, 0, nullptr},
    {"cSystem", "show action order", I32, 1, 123, 0, G(&cSystem::m_bShowActOrder)},
    {"cSystem", "hit factor", F64, 1, 0, 0, G(&cSystem::m_dHitRate)},
    {"cSystem", "critical factor", F64, 1, 0, 0, nullptr},
    {"cSystem", "attack factor", F64, 1, 0, 0, nullptr},
    {"cSystem", "defence factor", F64, 1, 0, 0, nullptr},
    {"cSystem", "damage rate minimum", I32, 1, 0, 0, nullptr},
    {"cSystem", "damage rate maximum", I32, 1, 0, 0, nullptr},
    {"cSystem", "battle heal rate", I32, 1, 0, 0, nullptr},
    {"cSystem", "no cost on miss", I32, 1, 0, 0, G(&cSystem::m_bNoCostOnMiss)},
    {"cSystem", "guard does not evade", I32, 1, 81, 0, G(&cSystem::m_bGuardNoEvade)},
    // a copy of the first parameter's limit, set after loading
    {"cSystem", "highest damage", I32, 1, 9, 0, nullptr},
    {"cSystem", "difficulty variable", I32, 1, 0, 0, G(&cSystem::m_nDifficultyVal)},
    {"cSystem", "initial difficulty", I32, 1, 0, 0, nullptr},
    {"cSystem", "difficulty in percent", I32, 1, 0, 0, nullptr},
    {"cSystem", "difficulty stats", I32, 9, 0, 0, nullptr},
    {"cSystem", "spare", I32, 1, 104, 0, G(&cSystem::m_nSpare)},
    {"cSystem", "transparent red", U8, 1, 0, 0, G(&cSystem::m_cTransR)},
    {"cSystem", "transparent green", U8, 1, 0, 0, nullptr},
    {"cSystem", "transparent blue", U8, 1, 0, 0, nullptr},
    {"cSystem", "window colour", I16, 1, 85, 0, G(&cSystem::m_sInitWindowColor)},
    {"cSystem", "window brightness", I16, 1, 85, 0, G(&cSystem::m_sInitWindowBright)},
    {"cSystem", "window transparency", I16, 1, 85, 0, G(&cSystem::m_sInitWindowAlpha)},
    {"cSystem", "game name", TEXT, 1, 0, 0, G(&cSystem::m_strGameName)},
    {"cSystem", "sound files", VEC, 1, 0, 0, nullptr, "text"},
    {"cSystem", "scene music", VEC, 1, 0, 0, nullptr},
    {"cSystem", "scene music loops", VEC, 1, 23, 0, nullptr, "byte"},
    {"cSystem", "show forecast", I32, 1, 10, 0, G(&cSystem::m_bShowForecast)},
    // brought to full length after loading, as are the menus below
    {"cSystem", "forecast rows", VEC, 1, 125, 0, nullptr},
    {"cSystem", "int of versions 90 to 123", I32, 1, 90, 124, nullptr},
    {"cSystem", "two skill lists", I32, 1, 119, 0, G(&cSystem::m_bTwoSkillLists), nullptr, "1"},
    {"cSystem", "font", I32, 1, 91, 0, G(&cSystem::m_nFont), nullptr, "60"},
    {"cSystem", "even spacing", I32, 1, 91, 0, G(&cSystem::m_bEvenSpacing)},
    {"cSystem", "texts", VEC, 1, 0, 0, nullptr, "text"},
    {"cSystem", "parameters", VEC, 1, 8, 0, nullptr, "cParamInfo"},
    {"cSystem", "title image", I32, 1, 11, 0, G(&cSystem::m_bTitleImage)},
    {"cSystem", "title menu", VEC, 1, 11, 0, nullptr, "cCmd"},
    {"cSystem", "option menu", VEC, 1, 11, 0, nullptr, "cCmd"},
    {"cSystem", "preparation menu", VEC, 1, 0, 0, nullptr, "cCmd"},
    {"cSystem", "scouting menu", VEC, 1, 12, 0, nullptr, "cCmd"},
    {"cSystem", "revival menu", VEC, 1, 12, 0, nullptr, "cCmd"},
    {"cSystem", "release menu", VEC, 1, 12, 0, nullptr, "cCmd"},
    {"cSystem", "configuration menu", VEC, 1, 63, 0, nullptr, "cCmd"},
    {"cSystem", "shop menu", VEC, 1, 11, 0, nullptr, "cCmd"},
    {"cSystem", "training menu", VEC, 1, 11, 0, nullptr, "cCmd"},
    {"cSystem", "entry menu", VEC, 1, 11, 0, nullptr, "cCmd"},
    {"cSystem", "entry side menu", VEC, 1, 11, 0, nullptr, "cCmd"},
    {"cSystem", "stage ready menu", VEC, 1, 0, 0, nullptr, "cCmd"},
    {"cSystem", "unit menu", VEC, 1, 0, 0, nullptr, "cCmd"},
    {"cSystem", "map menu", VEC, 1, 0, 0, nullptr, "cCmd"},
    {"cSystem", "test menu", VEC, 1, 43, 0, nullptr, "cCmd"},
    {"cSystem", "battle menu", VEC, 1, 0, 0, nullptr, "cCmd"},
    {"cSystem", "elements", VEC, 1, 0, 0, nullptr, "cElem"},
    {"cSystem", "categories", VEC, 1, 0, 0, nullptr, "cCateg"},
    {"cSystem", "unused backgrounds", VEC, 1, 64, 0, Size(&cSystem::m_vEdBackList), "cEdBack_Unused"},
    // fitted to the database's backgrounds after loading
    {"cSystem", "preparation background", I32, 1, 66, 0, nullptr},
    {"cSystem", "System.ini keys", VEC, 1, 0, 0, nullptr, "cIni"},

    {"cParamInfo", "name", TEXT, 1, 0, 0, nullptr},
    {"cParamInfo", "shown", I32, 1, 0, 0, nullptr},
    {"cParamInfo", "digits", I32, 1, 0, 0, nullptr},
    {"cParamInfo", "upper limit", I32, 1, 9, 0, nullptr},
    {"cCmd", "text", TEXT, 1, 0, 0, nullptr},
    {"cCmd", "enabled", I32, 1, 0, 0, nullptr},
    {"cElem", "value", I32, 1, 0, 0, nullptr},
    {"cElem", "name", TEXT, 1, 0, 0, nullptr},
    {"cEdBack_Unused", "value", I32, 1, 0, 0, nullptr},
    {"cEdBack_Unused", "a", F64, 1, 0, 0, nullptr},
    {"cEdBack_Unused", "b", F64, 1, 0, 0, nullptr},
    {"cIni", "kind", I32, 1, 0, 0, nullptr},
    {"cIni", "key", TEXT, 1, 0, 0, nullptr},
    {"cIni", "default", I32, 1, 0, 0, nullptr},
    {"cIni", "text default", TEXT, 1, 0, 0, nullptr},

    // cSkillList
    {"cSkillList", "id", I32, 1, 0, 0, nullptr},
    {"cSkillList", "name", TEXT, 1, 0, 0, nullptr},
    {"cSkillList", "slot type", I32, 1, 0, 0, nullptr},
    {"cSkillList", "slot count", I32, 1, 0, 0, nullptr},
    {"cSkillList", "reserve enabled", I32, 1, 0, 0, nullptr},
    {"cSkillList", "reserve slots", I32, 1, 0, 0, nullptr},
    {"cSkillList", "SP in header", I32, 1, 0, 0, nullptr},
    {"cSkillList", "sense on symbol", I32, 1, 0, 0, nullptr},
    {"cSkillList", "sense in status", I32, 1, 0, 0, nullptr},
    {"cSkillList", "status label", TEXT, 1, 0, 0, nullptr},
    {"cSkillList", "spare", I32, 1, 70, 0, G(&cSkillList::m_nSpare)},
    {"cSkillList", "several of one kind", I32, 1, 7, 0, G(&cSkillList::m_bSeveralOfKind)},
    {"cSkillList", "restore uses", I32, 1, 6, 0, G(&cSkillList::m_bRestoreUses)},
    {"cSkillList", "stock like learning", I32, 1, 82, 0, G(&cSkillList::m_bStockLikeLearning)},
    {"cSkillList", "trade variable", I32, 1, 0, 0, G(&cSkillList::m_nTradeVar)},
    {"cSkillList", "forget on death", I32, 1, 19, 0, G(&cSkillList::m_bForgetOnDeath)},
    {"cSkillList", "forget on release", I32, 1, 19, 0, G(&cSkillList::m_bForgetOnRelease)},
    // both 1 below 41
    {"cSkillList", "test key learns all", I32, 1, 41, 0, G(&cSkillList::m_bTestLearnAll), nullptr, "1"},
    {"cSkillList", "test key obtains all", I32, 1, 41, 0, G(&cSkillList::m_bTestObtainAll), nullptr, "1"},
    {"cSkillList", "forgotten to stock", I32, 1, 0, 0, G(&cSkillList::m_bForgetToStock)},
    {"cSkillList", "confirm learning", I32, 1, 0, 0, nullptr},
    {"cSkillList", "confirm forgetting", I32, 1, 0, 0, nullptr},
    {"cSkillList", "slots", VEC, 1, 0, 0, nullptr, "cSlot"},
    {"cSkillList", "categories", VEC, 1, 0, 0, nullptr, "cCateg"},
    {"cSkillList", "scene permissions", VEC, 1, 0, 0, nullptr},
    {"cSkillList", "menu commands", VEC, 1, 0, 0, nullptr, "cCmd"},
    {"cSkillList", "learning confirmation", VEC, 1, 0, 0, Size(&cSkillList::m_vLearnConfirm), "cCmd"},
    {"cSkillList", "selling confirmation", VEC, 1, 56, 0, Size(&cSkillList::m_vSellConfirm), "cCmd"},
    {"cSkillList", "forgetting confirmation", VEC, 1, 0, 0, Size(&cSkillList::m_vForgetConfirm), "cCmd"},
    {"cSkillList", "skills", VEC, 1, 0, 0, Size(&cSkillList::m_vSkill), "cSkill"},

    // slot records
    {"cSlot", "all class categories", I32, 1, 0, 0, nullptr},
    {"cSlot", "show all class symbols", I32, 1, 0, 0, nullptr},
    {"cSlot", "empty symbol", I32, 1, 0, 0, nullptr},
    {"cSlot", "categories", VEC, 1, 0, 0, nullptr, "cAcqCond"},
    {"cAcqCond", "category", I32, 1, 0, 0, nullptr},
    {"cOrgSlotList", "own slots", I32, 1, 0, 0, nullptr},
    {"cOrgSlotList", "slots", VEC, 1, 0, 0, nullptr, "cSlot"},
    {"cAcqSkill", "skill list", I32, 1, 0, 0, nullptr},
    {"cAcqSkill", "skill", I32, 1, 0, 0, nullptr},
    {"cAcqSkill", "remaining uses", I32, 1, 0, 0, nullptr},
    {"cAcqSkill", "battle-skill mark", I32, 1, 0, 0, nullptr},
    {"cAcqSkill", "slot", NESTED, 1, 0, 0, nullptr, "cSlot"},
    {"cLearnSkill", "skill list", I32, 1, 0, 0, nullptr},
    {"cLearnSkill", "skill", I32, 1, 0, 0, nullptr},
    {"cLearnSkill", "learning level", I32, 1, 0, 0, nullptr},
    {"cShopSkill", "skill list", I32, 1, 55, 0, G(&cShopSkill::m_nList)},
    {"cShopSkill", "skill", I32, 1, 0, 0, G(&cShopSkill::m_nSkill)},
    {"cShopSkill", "value 1", I32, 1, 55, 0, G(&cShopSkill::m_nValue1)},
    {"cShopSkill", "value 2", I32, 1, 55, 0, G(&cShopSkill::m_nValue2)},

    // cClass
    {"cClass", "id", I32, 1, 0, 0, G(&cClass::m_nId)},
    {"cClass", "graphic", I32, 1, 0, 0, G(&cClass::m_nGraphic)},
    {"cClass", "hue", I16, 1, 40, 0, G(&cClass::m_nHue)},
    {"cClass", "saturation", I16, 1, 40, 0, G(&cClass::m_nSaturation)},
    {"cClass", "brightness", I16, 1, 40, 0, G(&cClass::m_nBrightness)},
    {"cClass", "scale", I32, 1, 36, 0, G(&cClass::m_nScale)},
    {"cClass", "move", I32, 1, 0, 0, G(&cClass::m_nMove)},
    {"cClass", "fly", I32, 1, 0, 0, G(&cClass::m_bFly)},
    {"cClass", "experience rate", I32, 1, 0, 0, G(&cClass::m_nExpRate)},
    {"cClass", "level cap", I32, 1, 0, 0, G(&cClass::m_nMaxLevel)},
    {"cClass", "initial stats", I32, 9, 0, 0, G(&cClass::m_aInitStat)},
    {"cClass", "final stats", I32, 9, 0, 0, G(&cClass::m_aLastStat)},
    {"cClass", "three dropped ints", I32, 3, 0, 35, nullptr},
    {"cClass", "attack list", I32, 1, 16, 0, G(&cClass::m_nAttackList)},
    {"cClass", "attack skill", I32, 1, 16, 0, G(&cClass::m_nAttackSkill)},
    {"cClass", "no attack", I32, 1, 116, 0, G(&cClass::m_bNoAttack)},
    // resized to the skill lists after loading
    {"cClass", "slot layouts", VEC, 1, 83, 0, nullptr, "cOrgSlotList"},
    {"cClass", "name", TEXT, 1, 0, 0, G(&cClass::m_strName)},
    {"cClass", "senses", VEC, 1, 0, 0, nullptr},
    {"cClass", "element resistances", VEC, 1, 0, 0, nullptr},

    // cStage; the lists change places at 68
    // a one-cell map
    {"cStage", "width", I32, 1, 0, 0, nullptr, nullptr, nullptr, true, 1},
    {"cStage", "height", I32, 1, 0, 0, nullptr, nullptr, nullptr, true, 1},
    {"cStage", "row stride", I32, 1, 0, 0, nullptr, nullptr, nullptr, true, 2},
    {"cStage", "row shift", I32, 1, 0, 0, nullptr, nullptr, nullptr, true, 1},
    {"cStage", "start group", I32, 1, 0, 0, nullptr},
    {"cStage", "reward variable", I32, 1, 87, 0, G(&cStage::m_nRewardVal)},
    {"cStage", "reward", I32, 1, 0, 0, G(&cStage::m_nReward)},
    {"cStage", "reward decrease", I32, 1, 118, 0, G(&cStage::m_nRewardDec)},
    {"cStage", "reward decrease in percent", I32, 1, 127, 0, G(&cStage::m_bRewardDecPercent)},
    {"cStage", "repeat rate", I32, 1, 0, 0, G(&cStage::m_nRepeatRate)},
    {"cStage", "experience rate", I32, 1, 0, 0, G(&cStage::m_nExRate)},
    {"cStage", "experience rate cleared", I32, 1, 0, 0, G(&cStage::m_nExRateCleared)},
    {"cStage", "money rate", I32, 1, 87, 0, G(&cStage::m_nMoneyRate)},
    {"cStage", "money rate cleared", I32, 1, 87, 0, G(&cStage::m_nMoneyRateCleared)},
    {"cStage", "name", TEXT, 1, 0, 0, G(&cStage::m_strName)},
    {"cStage", "background", I32, 1, 66, 0, G(&cStage::m_nBack)},
    {"cStage", "music", I32, 1, 0, 0, nullptr},
    {"cStage", "all groups at start", I32, 1, 47, 0, G(&cStage::m_bAllGroupsAtStart)},
    {"cStage", "show clear", I32, 1, 84, 0, G(&cStage::m_bShowClear)},
    {"cStage", "show game over", I32, 1, 84, 0, G(&cStage::m_bShowGameOver)},
    {"cStage", "cells", VEC, 1, 0, 0, nullptr, nullptr, nullptr, true, 2},
    {"cStage", "position groups", VEC, 1, 68, 0, nullptr, "cGroupPos"},
    {"cStage", "placed enemies", VEC, 1, 0, 0, nullptr, "cPutEnemy"},
    {"cStage", "old events", VEC, 1, 68, 108, nullptr, "cEvent"},
    {"cStage", "events", VEC, 1, 0, 0, nullptr, "cEvent"},
    {"cStage", "old events, older place", VEC, 1, 0, 68, nullptr, "cEvent"},
    {"cStage", "position groups, older place", VEC, 1, 0, 68, nullptr, "cGroupPos"},
    {"cStage", "victory texts", VEC, 1, 0, 0, nullptr, "cEndCond"},
    {"cStage", "defeat texts", VEC, 1, 0, 0, nullptr, "cEndCond"},
    {"cStage", "other rule texts", VEC, 1, 0, 0, nullptr, "cEndCond"},

    // cEventPage
    {"cEventPage", "graphic", I32, 1, 0, 0, G(&cEventPage::m_nGraphic)},
    {"cEventPage", "turn condition A", I32, 1, 27, 0, G(&cEventPage::m_bTurnA)},
    {"cEventPage", "first turn", I32, 1, 0, 0, G(&cEventPage::m_nTurnA)},
    {"cEventPage", "turn step", I32, 1, 27, 0, G(&cEventPage::m_nTurnAStep)},
    {"cEventPage", "turn condition B", I32, 1, 27, 0, G(&cEventPage::m_bTurnB)},
    {"cEventPage", "turn B from", I32, 1, 27, 0, G(&cEventPage::m_nTurnBFrom)},
    {"cEventPage", "turn B to", I32, 1, 27, 0, G(&cEventPage::m_nTurnBTo)},
    {"cEventPage", "event-variable condition", I32, 1, 0, 0, G(&cEventPage::m_bEventVal)},
    {"cEventPage", "event-variable value", I32, 1, 0, 0, nullptr},
    {"cEventPage", "event-variable comparison", I32, 1, 0, 0, nullptr},
    {"cEventPage", "common variable", I32, 1, 0, 0, nullptr},
    {"cEventPage", "common-variable value", I32, 1, 0, 0, nullptr},
    {"cEventPage", "common-variable comparison", I32, 1, 0, 0, nullptr},
    {"cEventPage", "first try", I32, 1, 0, 0, nullptr},
    {"cEventPage", "character where", I32, 1, 0, 0, nullptr},
    {"cEventPage", "character who", I32, 1, 0, 0, nullptr},
    {"cEventPage", "character is", I32, 1, 0, 0, G(&cEventPage::m_nCharaIs)},
    {"cEventPage", "ally", I32, 1, 42, 0, G(&cEventPage::m_nFriend)},
    // fitted to the current stage's groups after loading
    {"cEventPage", "position group", I32, 1, 0, 0, nullptr},
    {"cEventPage", "by enemy group", I32, 1, 114, 0, G(&cEventPage::m_bEnemyGroup)},
    {"cEventPage", "enemy group", I32, 1, 114, 0, G(&cEventPage::m_nEnemyGroup)},
    {"cEventPage", "by enemy number", I32, 1, 114, 0, G(&cEventPage::m_bEnemyCharaId)},
    {"cEventPage", "enemy number", I32, 1, 114, 0, G(&cEventPage::m_nEnemyCharaId)},
    {"cEventPage", "trigger", I32, 1, 0, 0, G(&cEventPage::m_nTrigger)},
    {"cEventPage", "command name", TEXT, 1, 0, 0, G(&cEventPage::m_strCommand)},
    {"cEventPage", "chain", I32, 1, 75, 0, G(&cEventPage::m_bChain)},
    {"cEventPage", "actions", VEC, 1, 0, 0, nullptr},

    // animation frames and patterns
    {"cCharaAnim", "cell", I32, 1, 0, 0, G(&cCharaAnim::m_nCell)},
    {"cCharaAnim", "display time", I32, 1, 0, 0, G(&cCharaAnim::m_nTime)},
    {"cCharaAnim", "effect start", I32, 1, 0, 0, G(&cCharaAnim::m_bEffectStart)},
    {"cCharaAnim", "move x", I32, 1, 28, 0, G(&cCharaAnim::m_nMoveX)},
    {"cCharaAnim", "move y", I32, 1, 28, 0, G(&cCharaAnim::m_nMoveY)},
    {"cCharaAnim", "instant move", I32, 1, 120, 0, G(&cCharaAnim::m_bInstantMove)},
    {"cEffectAnim", "cell", I32, 1, 0, 0, G(&cEffectAnim::m_nCell)},
    {"cEffectAnim", "display time", I32, 1, 0, 0, G(&cEffectAnim::m_nTime)},
    {"cEffectAnim", "move x", I32, 1, 29, 0, G(&cEffectAnim::m_nMoveX)},
    {"cEffectAnim", "move y", I32, 1, 29, 0, G(&cEffectAnim::m_nMoveY)},
    // 1 up to version 200
    {"cEffectAnim", "instant move", I32, 1, 201, 0, G(&cEffectAnim::m_bInstantMove), nullptr, "1"},
    {"cCharaAnimPat", "name", TEXT, 1, 0, 0, nullptr},
    {"cCharaAnimPat", "preview graphic", I16, 1, 0, 0, nullptr},
    {"cCharaAnimPat", "frames", VEC, 1, 0, 0, nullptr, "cCharaAnim"},
    {"cEffectAnimPat", "name", TEXT, 1, 0, 0, nullptr},
    {"cEffectAnimPat", "preview graphic", I16, 1, 0, 0, nullptr},
    {"cEffectAnimPat", "frames", VEC, 1, 0, 0, nullptr, "cEffectAnim"},

    // cDatabase, its nine tables in member order
    {"cDatabase", "compatibility types", VEC, 1, 99, 0, Size(&cDatabase::m_vCompatiType), "cCompatiType"},
    {"cDatabase", "party variables", VEC, 1, 0, 0, Size(&cDatabase::m_vPtVal), "cPtVal"},
    {"cDatabase", "character animations", VEC, 1, 0, 0, Size(&cDatabase::m_vCharaAnim), "cCharaAnimPat"},
    {"cDatabase", "effect animations", VEC, 1, 0, 0, Size(&cDatabase::m_vEffectAnim), "cEffectAnimPat"},
    {"cDatabase", "pictures", VEC, 1, 0, 0, Size(&cDatabase::m_vPicture), "cEdPicture"},
    {"cDatabase", "backgrounds", VEC, 1, 66, 0, Size(&cDatabase::m_vBack), "cEdBack"},
    {"cDatabase", "sound effects", VEC, 1, 0, 0, Size(&cDatabase::m_vSound), "cEdSound"},
    {"cDatabase", "music", VEC, 1, 0, 0, Size(&cDatabase::m_vBgm), "cEdBgm"},
    {"cDatabase", "help entries", VEC, 1, 211, 0, Size(&cDatabase::m_vHelp), "cEdHelp"},

    // compatibility types
    {"cCompatiType", "name", TEXT, 1, 0, 0, G(&cCompatiType::m_strName)},
    {"cCompatiType", "influences", VEC, 1, 0, 0, nullptr, "cInfl"},
    {"cInfl", "target", I32, 1, 0, 0, nullptr},
    {"cInfl", "kind", I32, 1, 0, 0, nullptr},
    {"cInfl", "operation", I32, 1, 0, 0, nullptr},
    {"cInfl", "value", I32, 1, 0, 0, nullptr},

    // media entries
    {"cEdPicture", "name", TEXT, 1, 0, 0, G(&cEdPicture::m_strName)},
    {"cEdPicture", "name from file", I32, 1, 0, 0, G(&cEdPicture::m_bNameFromFile)},
    {"cEdPicture", "path", TEXT, 1, 0, 0, G(&cEdPicture::m_strPath)},
    {"cEdSound", "name", TEXT, 1, 0, 0, G(&cEdSound::m_strName)},
    {"cEdSound", "name from file", I32, 1, 0, 0, G(&cEdSound::m_bNameFromFile)},
    {"cEdSound", "path", TEXT, 1, 0, 0, G(&cEdSound::m_strPath)},
    {"cEdBgm", "name", TEXT, 1, 0, 0, G(&cEdBgm::m_strName)},
    {"cEdBgm", "name from file", I32, 1, 0, 0, G(&cEdBgm::m_bNameFromFile)},
    {"cEdBgm", "path", TEXT, 1, 0, 0, G(&cEdBgm::m_strPath)},
    {"cEdBgm", "volume", I32, 1, 100, 0, G(&cEdBgm::m_nVolume)},
    {"cEdBack", "name", TEXT, 1, 0, 0, G(&cEdBack::m_strName)},
    {"cEdBack", "display type", I32, 1, 0, 0, G(&cEdBack::m_nFillMode)},
    {"cEdBack", "chip width", I32, 1, 0, 0, G(&cEdBack::m_nChipWidth)},
    {"cEdBack", "chip height", I32, 1, 0, 0, G(&cEdBack::m_nChipHeight)},
    {"cEdBack", "image path", TEXT, 1, 0, 0, G(&cEdBack::m_strImage)},
    {"cEdBack", "red", U8, 1, 0, 0, G(&cEdBack::m_cRed)},
    {"cEdBack", "green", U8, 1, 0, 0, G(&cEdBack::m_cGreen)},
    {"cEdBack", "blue", U8, 1, 0, 0, G(&cEdBack::m_cBlue)},
    {"cEdBack", "scroll speed x", F64, 1, 0, 0, G(&cEdBack::m_dScrollX)},
    {"cEdBack", "scroll speed y", F64, 1, 0, 0, G(&cEdBack::m_dScrollY)},
    {"cPtVal", "name", TEXT, 1, 0, 0, G(&cPtVal::m_strName)},
    {"cPtVal", "unit", TEXT, 1, 0, 0, G(&cPtVal::m_strUnit)},
    {"cPtVal", "common variable", I32, 1, 0, 0, G(&cPtVal::m_nGVal)},
    {"cPtVal", "lower bound", I32, 1, 0, 0, G(&cPtVal::m_nMin)},
    {"cPtVal", "upper bound", I32, 1, 0, 0, G(&cPtVal::m_nMax)},
    {"cPtVal", "show in formation", I32, 1, 0, 0, G(&cPtVal::m_bShowInFormation)},
    {"cPtVal", "show in save data", I32, 1, 31, 0, G(&cPtVal::m_bShowInSave)},
    {"cPtVal", "value link", I32, 1, 0, 0, G(&cPtVal::m_nLink)},
    {"cEdHelp", "parent heading", TEXT, 1, 0, 0, G(&cEdHelp::m_strParent)},
    {"cEdHelp", "heading", TEXT, 1, 0, 0, G(&cEdHelp::m_strHeading)},
    {"cEdHelp", "bodies", VEC, 1, 0, 0, Size(&cEdHelp::m_vText), "cEdHelpText"},
    {"cEdHelpText", "text", TEXT, 1, 0, 0, G(&cEdHelpText::m_strText)},

    // terrain
    {"cLand", "id", I32, 1, 0, 0, G(&cLand::m_nId)},
    {"cLand", "move cost", I32, 1, 0, 0, G(&cLand::m_nMoveCost)},
    {"cLand", "no entry", I32, 1, 0, 0, G(&cLand::m_bNoEntry)},
    {"cLand", "graphic", I32, 1, 0, 0, G(&cLand::m_nGraphic)},
    {"cLand", "corrections in percent", I32, 1, 0, 0, G(&cLand::m_bCorrectPercent)},
    {"cLand", "corrections", I32, 9, 0, 0, G(&cLand::m_anCorrect)},
    // resized to the element count after loading
    {"cLand", "element corrections", VEC, 1, 94, 0, nullptr},
    {"cLand", "special effect", I32, 1, 0, 0, G(&cLand::m_nEffect)},
    {"cLand", "special effect value", I32, 1, 0, 0, G(&cLand::m_nEffectValue)},
    {"cLand", "training", I32, 1, 0, 0, G(&cLand::m_bTraining)},
    {"cLand", "name", TEXT, 1, 0, 0, G(&cLand::m_strName)},
    {"cLand", "description", TEXT, 1, 0, 0, G(&cLand::m_strHelp)},
    {"cLand", "background file name", TEXT, 1, 0, 66, nullptr},
    {"cLand", "battle background", I32, 1, 66, 0, G(&cLand::m_nBattleBack)},

    // the stage's lists
    {"cPutEnemy", "enemy", I32, 1, 0, 0, G(&cPutEnemy::m_nEnemy)},
    {"cPutEnemy", "x", I32, 1, 0, 0, G(&cPutEnemy::m_nX)},
    {"cPutEnemy", "y", I32, 1, 0, 0, G(&cPutEnemy::m_nY)},
    // below 46 the group number (the next field's marker) sets it
    {"cPutEnemy", "in a group", I32, 1, 46, 0, G(&cPutEnemy::m_bGroup), nullptr, "1"},
    {"cPutEnemy", "group", I32, 1, 0, 0, G(&cPutEnemy::m_nGroup)},
    {"cPutEnemy", "has character number", I32, 1, 52, 0, G(&cPutEnemy::m_bCharaId)},
    {"cPutEnemy", "character number", I32, 1, 52, 0, G(&cPutEnemy::m_nCharaId)},
    {"cPutEnemy", "movement AI", VEC, 1, 0, 0, Size(&cPutEnemy::m_vMoveAI), "cMoveAI"},
    {"cGroupPos", "centre x", I32, 1, 0, 0, nullptr},
    {"cGroupPos", "centre y", I32, 1, 0, 0, nullptr},
    {"cGroupPos", "name", TEXT, 1, 0, 0, G(&cGroupPos::m_strName)},
    {"cGroupPos", "cells", VEC, 1, 0, 0, nullptr},
    {"cEndCond", "target", I32, 1, 0, 0, G(&cEndCond::m_nTarget)},
    {"cEndCond", "character number", I32, 1, 0, 0, G(&cEndCond::m_nCharaId)},
    {"cEndCond", "position group", I32, 1, 0, 0, G(&cEndCond::m_nGroupPos)},
    {"cEndCond", "x", I32, 1, 0, 0, G(&cEndCond::m_nX)},
    {"cEndCond", "y", I32, 1, 0, 0, G(&cEndCond::m_nY)},
    {"cEndCond", "shown position group", I32, 1, 0, 0, G(&cEndCond::m_nShowGroupPosNum)},
    {"cEndCond", "text", TEXT, 1, 0, 0, G(&cEndCond::m_strText)},
    {"cEvent", "x", I32, 1, 0, 0, G(&cEvent::m_nX)},
    {"cEvent", "y", I32, 1, 0, 0, G(&cEvent::m_nY)},
    {"cEvent", "held", I32, 1, 0, 0, G(&cEvent::m_bHeld)},
    {"cEvent", "holder", I32, 1, 0, 0, nullptr},
    {"cEvent", "reserved", I32, 1, 0, 0, G(&cEvent::m_nReserved)},
    {"cEvent", "done", I32, 1, 0, 0, G(&cEvent::m_bDone)},
    {"cEvent", "name", TEXT, 1, 0, 0, G(&cEvent::m_strName)},
    {"cEvent", "pages", VEC, 1, 0, 0, nullptr, "cEventPage"},
    // sized to the kind after loading
    {"cEventAct", "kind", I32, 1, 0, 0, nullptr},
    {"cEventAct", "ints", VEC, 1, 0, 0, nullptr},
    {"cEventAct", "texts", VEC, 1, 0, 0, nullptr, "text"},
    {"cEventAct", "shop list", VEC, 1, 0, 55, nullptr, "cShopSkill"},
    {"cEventActPlt", "name", TEXT, 1, 0, 0, G(&cEventActPlt::m_strName)},
    {"cEventActPlt", "description", TEXT, 1, 0, 0, G(&cEventActPlt::m_strHelp)},
    {"cEventActPlt", "actions", VEC, 1, 0, 0, nullptr, "cEventAct"},

    // world map; a one-cell map
    {"cWorldMap", "width", I32, 1, 0, 0, nullptr, nullptr, nullptr, true, 1},
    {"cWorldMap", "height", I32, 1, 0, 0, nullptr, nullptr, nullptr, true, 1},
    {"cWorldMap", "row stride", I32, 1, 0, 0, nullptr, nullptr, nullptr, true, 1},
    {"cWorldMap", "row shift", I32, 1, 0, 0, nullptr},
    {"cWorldMap", "start x", I32, 1, 0, 0, nullptr},
    {"cWorldMap", "start y", I32, 1, 0, 0, nullptr},
    {"cWorldMap", "backmost background, old int", I32, 1, 0, 20, nullptr},
    {"cWorldMap", "backmost background, three bytes", U8, 3, 20, 66, nullptr},
    {"cWorldMap", "backmost background", I32, 1, 66, 0, G(&cWorldMap::m_nBackBase)},
    {"cWorldMap", "use background image", I32, 1, 0, 0, G(&cWorldMap::m_bUseBackImage)},
    {"cWorldMap", "name", TEXT, 1, 0, 0, G(&cWorldMap::m_strName)},
    {"cWorldMap", "background image", TEXT, 1, 0, 0, G(&cWorldMap::m_strBackImage)},
    // ten fixed chips below 98
    {"cWorldMap", "chips", VEC, 1, 0, 0, nullptr, "cWorldChip"},
    {"cWorldMap", "cells", VEC, 1, 0, 0, nullptr, nullptr, nullptr, true, 1},
    {"cWorldMap", "events", VEC, 1, 0, 0, nullptr, "cWorldEvent"},
    {"cWorldMap", "event templates", VEC, 1, 0, 0, nullptr, "cWorldEvent"},
    {"cWorldChip", "id", I32, 1, 0, 0, G(&cWorldChip::m_nId)},
    {"cWorldChip", "no entry", I32, 1, 0, 0, G(&cWorldChip::m_bNoEntry)},
    {"cWorldChip", "graphic", I32, 1, 0, 0, G(&cWorldChip::m_nGraphic)},
    {"cWorldChip", "name", TEXT, 1, 0, 0, G(&cWorldChip::m_strName)},
    {"cWorldChip", "note", TEXT, 1, 0, 0, G(&cWorldChip::m_strNote)},
    {"cWorldEvent", "x", I32, 1, 0, 0, G(&cWorldEvent::m_nX)},
    {"cWorldEvent", "y", I32, 1, 0, 0, G(&cWorldEvent::m_nY)},
    {"cWorldEvent", "name", TEXT, 1, 0, 0, G(&cWorldEvent::m_strName)},
    {"cWorldEvent", "pages", VEC, 1, 0, 0, Size(&cWorldEvent::m_vPage), "cWorldEventPage"},
    {"cWorldEventPage", "type", I32, 1, 0, 0, G(&cWorldEventPage::m_nType)},
    {"cWorldEventPage", "graphic", I32, 1, 0, 0, G(&cWorldEventPage::m_nGraphic)},
    {"cWorldEventPage", "stage number", I32, 1, 0, 0, G(&cWorldEventPage::m_nStageNo)},
    {"cWorldEventPage", "pass through", I32, 1, 0, 0, G(&cWorldEventPage::m_bPassThrough)},
    {"cWorldEventPage", "replay", I32, 1, 0, 0, G(&cWorldEventPage::m_bReplay)},
    {"cWorldEventPage", "game clear", I32, 1, 0, 0, G(&cWorldEventPage::m_nGameClear)},
    {"cWorldEventPage", "needed stage", I32, 1, 0, 0, G(&cWorldEventPage::m_nNeedStage)},
    {"cWorldEventPage", "variable", I32, 1, 0, 0, G(&cWorldEventPage::m_nGVal)},
    {"cWorldEventPage", "variable value", I32, 1, 0, 0, G(&cWorldEventPage::m_nGValValue)},
    {"cWorldEventPage", "comparison", I32, 1, 0, 0, G(&cWorldEventPage::m_nGValCmp)},
    {"cWorldEventPage", "variation", I32, 1, 54, 0, G(&cWorldEventPage::m_bVariation)},
    {"cWorldEventPage", "variation variable", I32, 1, 54, 0, G(&cWorldEventPage::m_nVarGVal)},
    {"cWorldEventPage", "variation value", I32, 1, 54, 0, G(&cWorldEventPage::m_nVarValue)},
    {"cWorldEventPage", "stage name", TEXT, 1, 107, 0, G(&cWorldEventPage::m_strStageName)},
    {"cWorldEventPage", "stage file", TEXT, 1, 0, 0, G(&cWorldEventPage::m_strStageFile)},

    // editor settings
    {"cEditConfig", "last stage", TEXT, 1, 0, 0, G(&cEditConfig::m_strLastStage)},
    {"cEditConfig", "palette mode", I32, 1, 0, 0, G(&cEditConfig::m_nPaletteMode)},
    {"cEditConfig", "old width and height", I32, 2, 0, 74, nullptr},
    {"cEditConfig", "undo depth", I32, 1, 0, 0, G(&cEditConfig::m_nUndoDepth)},
    {"cEditConfig", "edit placed", I32, 1, 0, 0, G(&cEditConfig::m_bEditPlaced)},
    {"cEditConfig", "edit before placing", I32, 1, 0, 0, G(&cEditConfig::m_bEditBeforePut)},
    {"cEditConfig", "world: edit placed", I32, 1, 0, 0, G(&cEditConfig::m_bWorldEditPlaced)},
    {"cEditConfig", "world: edit before placing", I32, 1, 0, 0, G(&cEditConfig::m_bWorldEditBeforePut)},
    {"cEditConfig", "world: number stages", I32, 1, 0, 0, G(&cEditConfig::m_bWorldAutoNumber)},
    {"cEditConfig", "old option", I32, 1, 0, 77, nullptr},
    {"cEditConfig", "old automatic search", I32, 1, 0, 0, G(&cEditConfig::m_bOldAutoFind)},
    {"cEditConfig", "old game path", TEXT, 1, 0, 0, G(&cEditConfig::m_strOldGamePath)},
    {"cEditConfig", "default stage", TEXT, 1, 0, 0, G(&cEditConfig::m_strDefaultStage)},
    {"cEditConfig", "spare text", TEXT, 1, 0, 0, G(&cEditConfig::m_strSpare)},
    {"cEditConfig", "spare int", I32, 1, 26, 0, G(&cEditConfig::m_nSpare)},
    {"cEditConfig", "window places", NESTED, 7, 0, 0, nullptr, "cWndPosInfo"},
    {"cWndPosInfo", "valid", I32, 1, 0, 0, nullptr},
    {"cWndPosInfo", "x", I32, 1, 0, 0, nullptr},
    {"cWndPosInfo", "y", I32, 1, 0, 0, nullptr},
    {"cWndPosInfo", "width", I32, 1, 0, 0, nullptr},
    {"cWndPosInfo", "height", I32, 1, 0, 0, nullptr},
    {"cWndPosInfo", "reserved", I32, 1, 0, 0, nullptr},

    // test-play settings
    {"cTestPlay", "automatic search", I32, 1, 221, 0, G(&cTestPlay::m_bAutoFind)},
    {"cTestPlay", "game path", TEXT, 1, 221, 0, G(&cTestPlay::m_strGamePath)},
    {"cTestPlay", "no random growth", I32, 1, 0, 0, G(&cTestPlay::m_bNoRandomGrowth)},
    {"cTestPlay", "no random sense", I32, 1, 0, 0, G(&cTestPlay::m_bNoRandomSense)},
    {"cTestPlay", "skill acquisition", I32, 1, 0, 0, G(&cTestPlay::m_nSkillLearn)},
    {"cTestPlay", "acquisition level", I32, 1, 0, 0, G(&cTestPlay::m_nSkillLevel)},
    {"cTestPlay", "training", I32, 1, 0, 0, G(&cTestPlay::m_nTraining)},
    {"cGValInfo", "name", TEXT, 1, 0, 0, G(&cGValInfo::m_strName)},

    // the record that exercises every field form
    {"cTestRecord", "id", I32, 1, 0, 0, G(&cTestRecord::m_nId)},
    {"cTestRecord", "small", I16, 1, 0, 0, G(&cTestRecord::m_sSmall)},
    {"cTestRecord", "flag", U8, 1, 0, 0, G(&cTestRecord::m_cFlag)},
    {"cTestRecord", "rate", F64, 1, 0, 0, G(&cTestRecord::m_dRate)},
    {"cTestRecord", "stats", I32, 3, 0, 0, G(&cTestRecord::m_aStat)},
    {"cTestRecord", "old rate", I32, 1, 0, 44, nullptr},
    {"cTestRecord", "name", TEXT, 1, 0, 0, G(&cTestRecord::m_strName)},
    {"cTestRecord", "inner", NESTED, 1, 0, 0, nullptr, "cTestInner"},
    {"cTestRecord", "inner list", VEC, 1, 0, 0, Size(&cTestRecord::m_vInner), "cTestInner"},
    {"cTestRecord", "numbers", VEC, 1, 0, 0, Size(&cTestRecord::m_vNum)},
    {"cTestRecord", "texts", VEC, 1, 0, 0, Size(&cTestRecord::m_vText), "text"},
    {"cTestRecord", "grid", VEC, 1, 0, 0, nullptr},
    {"cTestRecord", "points", VEC, 1, 0, 0, nullptr},
    {"cTestRecord", "late", I32, 1, 109, 0, G(&cTestRecord::m_nLate)},
    {"cTestInner", "value", I32, 1, 0, 0, nullptr},
    {"cTestInner", "note", TEXT, 1, 0, 0, nullptr},
    {"cTestInner", "numbers", VEC, 1, 0, 0, nullptr},

    // the game's player files
    {"cOption", "music", I32, 1, 0, 0, G(&cOption::m_bMusic)},
    {"cOption", "sound volume", I32, 1, 0, 0, G(&cOption::m_nSoundVolume)},
    {"cWindowInfo", "x", I32, 1, 0, 0, G(&cWindowInfo::m_nX)},
    {"cWindowInfo", "y", I32, 1, 0, 0, G(&cWindowInfo::m_nY)},
    {"cWindowInfo", "width", I32, 1, 0, 0, G(&cWindowInfo::m_nWidth)},
    {"cWindowInfo", "height", I32, 1, 0, 0, G(&cWindowInfo::m_nHeight)},
    {"cWindowInfo", "maximised", I32, 1, 0, 0, G(&cWindowInfo::m_bMaximized)},
    {"cKeyConfig", "bindings", NESTED, 12, 0, 0, nullptr, "cKeyBind"},
    {"cKeyConfig", "binding count", I32, 1, 0, 0, G(&cKeyConfig::m_nBindCount)},
    {"cKeyConfig", "joystick count", I32, 1, 0, 0, G(&cKeyConfig::m_nJoyCount)},
    {"cKeyConfig", "use the table", I32, 1, 0, 0, G(&cKeyConfig::m_bUseTable)},
    {"cKeyBind", "device", I32, 1, 0, 0, nullptr},
    {"cKeyBind", "code", I16, 1, 0, 0, nullptr},
    {"cKeyBind", "pad", I16, 1, 0, 0, nullptr},
  };
  // The reference stays valid for the whole run, which GateCase indexes and the Gates list rely
  // on.
  return rows;
}
// clang-format on

std::unique_ptr<cSerial> Make(const std::string& record) {
  // Each entry returns a default-constructed record of that class. cChara and cParam have no
  // entry, which is why Host routes them through cFriend. Any record that is its own host needs an
  // entry here, or the tests fail on a null record.
  static const std::map<std::string, std::function<std::unique_ptr<cSerial>()>> makers = {
      {"cSkill", [] { return std::make_unique<cSkill>(); }},
      {"cCateg", [] { return std::make_unique<cCateg>(); }},
      {"cFriend", [] { return std::make_unique<cFriend>(); }},
      {"cEnemy", [] { return std::make_unique<cEnemy>(); }},
      {"cMoveAI", [] { return std::make_unique<cMoveAI>(); }},
      {"cMoveAITemplate", [] { return std::make_unique<cMoveAITemplate>(); }},
      {"cBattleAI", [] { return std::make_unique<cBattleAI>(); }},
      {"cBattleAICond", [] { return std::make_unique<cBattleAICond>(); }},
      {"cSystem", [] { return std::make_unique<cSystem>(); }},
      {"cSkillList", [] { return std::make_unique<cSkillList>(); }},
      {"cSlot", [] { return std::make_unique<cSlot>(); }},
      {"cAcqCond", [] { return std::make_unique<cAcqCond>(); }},
      {"cOrgSlotList", [] { return std::make_unique<cOrgSlotList>(); }},
      {"cAcqSkill", [] { return std::make_unique<cAcqSkill>(); }},
      {"cLearnSkill", [] { return std::make_unique<cLearnSkill>(); }},
      {"cShopSkill", [] { return std::make_unique<cShopSkill>(); }},
      {"cClass", [] { return std::make_unique<cClass>(); }},
      {"cStage", [] { return std::make_unique<cStage>(); }},
      {"cEventPage", [] { return std::make_unique<cEventPage>(); }},
      {"cCharaAnim", [] { return std::make_unique<cCharaAnim>(); }},
      {"cEffectAnim", [] { return std::make_unique<cEffectAnim>(); }},
      {"cCharaAnimPat", [] { return std::make_unique<cCharaAnimPat>(); }},
      {"cEffectAnimPat", [] { return std::make_unique<cEffectAnimPat>(); }},
      {"cParamInfo", [] { return std::make_unique<cParamInfo>(); }},
      {"cCmd", [] { return std::make_unique<cCmd>(); }},
      {"cElem", [] { return std::make_unique<cElem>(); }},
      {"cEdBack_Unused", [] { return std::make_unique<cEdBack_Unused>(); }},
      {"cIni", [] { return std::make_unique<cIni>(); }},
      {"cDatabase", [] { return std::make_unique<cDatabase>(); }},
      {"cCompatiType", [] { return std::make_unique<cCompatiType>(); }},
      {"cInfl", [] { return std::make_unique<cInfl>(); }},
      {"cEdPicture", [] { return std::make_unique<cEdPicture>(); }},
      {"cEdSound", [] { return std::make_unique<cEdSound>(); }},
      {"cEdBgm", [] { return std::make_unique<cEdBgm>(); }},
      {"cEdBack", [] { return std::make_unique<cEdBack>(); }},
      {"cPtVal", [] { return std::make_unique<cPtVal>(); }},
      {"cEdHelp", [] { return std::make_unique<cEdHelp>(); }},
      {"cEdHelpText", [] { return std::make_unique<cEdHelpText>(); }},
      {"cLand", [] { return std::make_unique<cLand>(); }},
      {"cPutEnemy", [] { return std::make_unique<cPutEnemy>(); }},
      {"cGroupPos", [] { return std::make_unique<cGroupPos>(); }},
      {"cEndCond", [] { return std::make_unique<cEndCond>(); }},
      {"cEvent", [] { return std::make_unique<cEvent>(); }},
      {"cEventAct", [] { return std::make_unique<cEventAct>(); }},
      {"cEventActPlt", [] { return std::make_unique<cEventActPlt>(); }},
      {"cWorldMap", [] { return std::make_unique<cWorldMap>(); }},
      {"cWorldChip", [] { return std::make_unique<cWorldChip>(); }},
      {"cWorldEvent", [] { return std::make_unique<cWorldEvent>(); }},
      {"cWorldEventPage", [] { return std::make_unique<cWorldEventPage>(); }},
      {"cEditConfig", [] { return std::make_unique<cEditConfig>(); }},
      {"cWndPosInfo", [] { return std::make_unique<cWndPosInfo>(); }},
      {"cTestPlay", [] { return std::make_unique<cTestPlay>(); }},
      {"cGValInfo", [] { return std::make_unique<cGValInfo>(); }},
      {"cTestRecord", [] { return std::make_unique<cTestRecord>(); }},
      {"cTestInner", [] { return std::make_unique<cTestInner>(); }},
      {"cOption", [] { return std::make_unique<cOption>(); }},
      {"cWindowInfo", [] { return std::make_unique<cWindowInfo>(); }},
      {"cKeyConfig", [] { return std::make_unique<cKeyConfig>(); }},
      {"cKeyBind", [] { return std::make_unique<cKeyBind>(); }},
  };
  // find does not insert into the map, so an unknown name returns null instead of adding an empty
  // factory.
  auto it = makers.find(record);
  return it == makers.end() ? nullptr : it->second();
}

// The record a part is loaded through (itself when it is stored alone).
std::string Host(const std::string& record) {
  // A cFriend nests one cChara, whose "live stats" nest nine cParam. A gate on either part is
  // therefore written and loaded as a whole cFriend, and the cChara getters are applied to that
  // loaded cFriend. Neither part is loaded alone by the newest-version test.
  static const std::map<std::string, std::string> hosts = {{"cChara", "cFriend"}, {"cParam", "cFriend"}};
  auto it = hosts.find(record);
  return it == hosts.end() ? record : it->second;
}

// A row is in a file of version v when from <= v and, if it has a drop version, v < below. The
// cEnemy pair with from 33 and below 34 exists only at 33. The cWorldMap three bytes exist from 20
// through 65.
bool Stored(const Field& f, DWORD version) {
  return version >= f.from && (f.below == 0 || version < f.below);
}

// Which marker a field carries in a built record.
enum Mark { PLAIN, GATED, NEXT };

// The text a field's getter shows for a marker.
std::string Shown(const Field& f, Mark mark) {
  // The gated row carries 3 and the next row carries 4, so mixing the two up shows in the compared
  // text. Callers pass only GATED or NEXT.
  int n = mark == GATED ? 3 : 4;
  // F64 adds 0.5 (3.5 or 4.5), and TEXT uses one fixed character per marker. VEC shows n-2 as the
  // element count (1 or 2), and the integer kinds show n itself.
  std::string one = f.kind == F64 ? Show(n + 0.5) : f.kind == TEXT ? (mark == GATED ? "門" : "次") : f.kind == VEC ? Show(n - 2) : Show(n);
  std::string out;
  // Array rows repeat the marker count times, matching the array overload of G; cSystem "base
  // action counts" at 101 reads "3 3".
  for (int i = 0; i < f.count; ++i) out += (i ? " " : "") + one;
  return out;
}

// Declared ahead because WriteField and Write call each other for nested records and vector
// elements.
void Write(Bytes& b, const std::string& record, DWORD version, int gated, int next);

// Appends a field's bytes: zero or empty when plain, else the marker.
void WriteField(Bytes& b, const Field& f, DWORD version, Mark mark, int gated, int next) {
  // Unmarked numbers get f.plain, which is 0 except for the map rows. Every element of an array
  // gets the same value, so the loop below writes count copies.
  int n = mark == GATED ? 3 : mark == NEXT ? 4 : f.plain;
  for (int i = 0; i < f.count; ++i) {
    switch (f.kind) {
      case I32: b.I32(n); break;
      // Markers 3 and 4 and the plain values fit int16_t and uint8_t unchanged, so the narrowing
      // casts do not alter what Shown expects.
      case I16: b.I16(static_cast<int16_t>(n)); break;
      case U8: b.U8(static_cast<uint8_t>(n)); break;
      // F64 ignores f.plain: unmarked it writes 0.0, marked it writes n+0.5.
      case F64: b.F64(mark == PLAIN ? 0.0 : n + 0.5); break;
      // Marked text is taken from Shown itself, so the written string and the expected one cannot
      // drift apart.
      case TEXT: b.Text(mark == PLAIN ? "" : Shown(f, mark)); break;
      // A marked VEC with a getter gets n-2 elements, 1 at the gate and 2 as the next field. An
      // unmarked one, or one without a getter, gets f.plain elements, as in the two cells of a
      // cStage.
      case VEC: {
        // a vector the table cannot see stays empty
        int size = mark == PLAIN || !f.get ? f.plain : n - 2;
        // The count goes first as an I32 so a reader knows how many elements follow.
        b.I32(size);
        for (int e = 0; e < size; ++e) {
          // "text" elements are empty strings and "byte" elements a zero byte. A named record is
          // written whole in its plainest form at the same version. Anything else is a zero I32.
          if (f.nested && std::string(f.nested) == "text") {
            b.Text("");
          } else if (f.nested && std::string(f.nested) == "byte") {
            b.U8(0);
          } else if (f.nested) {
            // Passing -1 for both indexes keeps every element unmarked even when the element's
            // record is the one under test, because real row indexes are never negative.
            Write(b, f.nested, version, -1, -1);
          } else {
            b.I32(0);
          }
        }
        // The break keeps the VEC branch from falling into NESTED, which would write a stray
        // record after each vector.
        break;
      }
      // gated and next pass through, so a gate inside cChara marks the row in the cFriend's nested
      // part. With count above one, every copy is marked alike, as with the nine cParam of live
      // stats.
      case NESTED: Write(b, f.nested, version, gated, next); break;
    }
  }
}

// A record as a file of `version` stores it; rows `gated` and `next` (table
// indexes) carry their markers.
void Write(Bytes& b, const std::string& record, DWORD version, int gated, int next) {
  // Rescans the whole table on each call and emits, in table order, every row of this record that
  // a file of this version stores. Rows of other records are written only where a NESTED or VEC
  // row calls back in.
  const std::vector<Field>& rows = Table();
  for (size_t i = 0; i < rows.size(); ++i) {
    // A row not stored at this version writes no bytes at all; that is how the file below an added
    // field lacks it and the file at a drop version leaves it out.
    if (record != rows[i].record || !Stored(rows[i], version)) continue;
    // Converted once so the comparisons with gated and next, which use -1 for none, happen between
    // signed ints; -1 compared with a size_t would become the largest size_t.
    int row = static_cast<int>(i);
    WriteField(b, rows[i], version, row == gated ? GATED : row == next ? NEXT : PLAIN, gated, next);
  }
}

// The first visible field after row `gated` stored on both sides of `gate`.
int NextRow(int gated, DWORD gate) {
  // Searches forward only within the gated row's record. The chosen row needs a getter and must be
  // stored at both gate-1 and gate, so its marker can be checked in both files. For cSkill
  // "not-in-use mark" at 109 this is "price".
  const std::vector<Field>& rows = Table();
  // row comes from a GateCase, so gated is a valid index and gated + 1 never starts from -1.
  for (size_t i = gated + 1; i < rows.size(); ++i) {
    // Reaching a row of another record ends the search, so a gate near the end of a record may
    // have no next field.
    if (std::string(rows[i].record) != rows[gated].record) break;
    // For the cEnemy version-33 pair the search passes rows without getters and "spare", which is
    // absent before 51. It lands on "movement AIs", whose size must read 2.
    if (rows[i].get && Stored(rows[i], gate - 1) && Stored(rows[i], gate)) return static_cast<int>(i);
  }
  // -1 tells Write to mark no NEXT row and tells the test to skip the next-field check; every
  // cStage list gate ends here because no later cStage row has a getter.
  return -1;
}

// Each gate of each row: the version that first stores it and the one that
// drops it.
struct GateCase {
  // An index into Table() rather than a name, so equal labels in different records stay distinct.
  int row;
  // Either the row's from or its below; the test always builds files at gate-1 and at gate.
  DWORD gate;
};

// Lets gtest print a failing parameter as the field label and gate instead of its raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << Table()[c.row].field << " at " << c.gate; }

// One case for each nonzero from and one for each nonzero below, from first. The cWorldMap
// three-byte row, from 20 and below 66, yields two cases; a row from 0 that is never dropped
// yields none.
std::vector<GateCase> Gates() {
  std::vector<GateCase> out;
  for (size_t i = 0; i < Table().size(); ++i) {
    for (DWORD gate : {Table()[i].from, Table()[i].below}) {
      // Zero means every version for from and never dropped for below, so it is no gate.
      if (gate > 0) out.push_back({static_cast<int>(i), gate});
    }
  }
  return out;
}

// Enough compatibility types, elements and allies that the markers stay in range.
class GateWorld : public StageTest {
 protected:
  void SetUp() override {
    // The base setup must run first so that these assignments override whatever counts it sets.
    StageTest::SetUp();
    // Ten compatibility types and ten elements lie above both markers, 3 and 4.
    world_.outer.nCompatiTypes = 10;
    world_.outer.nElements = 10;
    // Ten allies also exceed both markers.
    g_FriendTable.resize(10);
  }
};

// Combines the prepared world with the parameter interface, so every GateCase runs against the
// same setup.
class VersionGateTest : public GateWorld, public ::testing::WithParamInterface<GateCase> {};

TEST_P(VersionGateTest, FieldIsStoredExactlyFromItsGate) {
  const int row = GetParam().row;
  const DWORD gate = GetParam().gate;
  const Field& f = Table()[row];
  // Chosen once for both versions, so the same next row is marked in the file below the gate and
  // in the file at it.
  const int next = NextRow(row, gate);
  // For a cChara row the whole cFriend is written and loaded.
  const std::string host = Host(f.record);
  // A freshly made record's value, expected below the gate when no migration sets one; empty for
  // rows without a getter, which are never compared. The temporary from Make lives until the end
  // of this statement, long enough for the getter to read it.
  const std::string fresh = f.get ? f.get(*Make(host)) : "";
  // gate is above zero, so gate-1 cannot wrap. For cSkill "not-in-use mark" the record is built at
  // 108, where the field is absent, and at 109, where it is read.
  for (DWORD version : {gate - 1, gate}) {
    SCOPED_TRACE(std::string(f.record) + " " + f.field + " at " + std::to_string(version));
    Bytes b;
    // Both files mark the same two indexes; in the file where the gated row is not stored, Write
    // skips it and only the next row carries a marker.
    Write(b, host, version, row, next);
    std::unique_ptr<cSerial> record = Make(host);
    ASSERT_NE(record, nullptr);
    // ASSERT rather than EXPECT ends this version's check when the load fails, so no getter runs
    // on a partly filled record.
    ASSERT_TRUE(LoadBody(*record, b.str(), version));
    if (f.get) {
      // Where the field is stored it must read back the gated marker, unless seen is false because
      // a migration replaces the stored value.
      if (Stored(f, version)) {
        if (f.seen) {
          EXPECT_EQ(f.get(*record), Shown(f, GATED));
        }
      } else {
        // Below the gate the field holds the migration's value or a fresh record's value. cSystem
        // "experience maximum" at 32 must read 9999. cChara "random sense" at 213 must read 1,
        // because the next row, random skill, carries the nonzero marker 4.
        EXPECT_EQ(f.get(*record), f.before ? f.before : fresh);
      }
    }
    // The next field reads 4 in both files, which requires the loader to have consumed exactly the
    // bytes before it, with and without the gated field.
    if (next >= 0) {
      // Streaming the label names which next row failed when several gates share a trace.
      EXPECT_EQ(Table()[next].get(*record), Shown(Table()[next], NEXT)) << Table()[next].field;
    }
  }
}

// Names such as cSkill_2_at109 join record, row index and gate. The index keeps names unique when
// one record has two rows with the same gate. Record names use only letters, digits and
// underscores, as gtest test names require.
std::string CaseName(const ::testing::TestParamInfo<GateCase>& info) {
  const Field& f = Table()[info.param.row];
  return std::string(f.record) + "_" + std::to_string(info.param.row) + "_at" + std::to_string(info.param.gate);
}

// ValuesIn takes the vector Gates builds, so there is one test instance per gate and each is named
// by CaseName.
INSTANTIATE_TEST_SUITE_P(Gates, VersionGateTest, ::testing::ValuesIn(Gates()), CaseName);

// Every record of the table loads a plain body at the newest version.
TEST_F(GateWorld, EveryRecordOfTheTableLoadsAtTheNewestVersion) {
  // Collects each record that is its own host, once each. Because a record's rows are contiguous,
  // comparing with the last name collected is enough to skip repeats. cChara and cParam are left
  // out because Host sends them to cFriend, which is covered on its own.
  std::vector<std::string> records;
  for (const Field& f : Table()) {
    if (Host(f.record) == f.record && (records.empty() || records.back() != f.record)) records.push_back(f.record);
  }
  for (const std::string& record : records) {
    Bytes b;
    // 230 is above every from and below in the table, the highest being 221. So every added field
    // is written, every dropped one is left out, and no row carries a marker.
    Write(b, record, 230, -1, -1);
    std::unique_ptr<cSerial> loaded = Make(record);
    // A record with no entry in Make fails here, with its name in the message.
    ASSERT_NE(loaded, nullptr) << record;
    EXPECT_TRUE(LoadBody(*loaded, b.str(), 230)) << record;
  }
}

}  // namespace
