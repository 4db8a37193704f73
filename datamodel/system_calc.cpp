// The derived values of the system settings and the clamps that run after
// every load and before every save.
#include <cstdint>

#include "datamodel/chara_gen.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/clamp_stage.h"
#include "datamodel/database.h"
#include "datamodel/system.h"
#include "datamodel/system_defaults.h"
#include "datamodel/value_functions.h"

namespace {

// A list at exactly n entries; new entries take `fill(i)`.
template <class T, class Fill>
void FitList(VECTOR_CLASS<T>& v, int n, Fill fill) {
  // Existing entries are kept and a longer list is cut to n; only the slots added by the resize
  // are filled, e.g. size 3 and n 5 call fill(3) and fill(4).
  size_t old = v.size();
  v.resize(static_cast<size_t>(n));
  for (size_t i = old; i < v.size(); ++i) v[i] = fill(static_cast<int>(i));
}

}  // namespace

// With the defaults (time 27, initial values 600 and 500, agility 100 and 100, wait on): a = b =
// 1000, both increments are 100, k = 4, n = 27 - 4 - 1 = 22, so the attacker gets (100 x 27 + 600)
// / 1000 = 3.3 and the defender (100 x 22 + 500) / 1000 = 2.7.
void cSystem::CalcActionCounts(double out[2], int battleTime, const int initAct[2], const int agiRate[2],
                               int waitAttackerFirst) {
  out[0] = out[1] = 0.0;
  // Agility percentages scaled by ten, so 100 percent gives 1000.
  double a = agiRate[0] * 1000.0 / 100.0;
  double b = agiRate[1] * 1000.0 / 100.0;
  // A divisor that is not positive gives no counts (display values only).
  if (!(a + b > 0.0)) return;
  // 200 x a first: an increment that is whole (200 x 230 / 400 = 115)
  // stays whole.
  int incA = TruncToInt(200.0 * a / (a + b));
  int incD = TruncToInt(200.0 * b / (a + b));
  uint32_t n = static_cast<uint32_t>(battleTime);
  // When the attacker acts first, the defender loses the k ticks the attacker needs to climb from
  // its initial value to 1000 (the added 0.99999999999 rounds a fractional quotient up), plus one
  // more.
  if (waitAttackerFirst != 0) {
    if (incA <= 0) return;
    int k = TruncToInt((1000.0 - initAct[0]) / incA + 0.99999999999);
    n = n - static_cast<uint32_t>(k) - 1u;
  }
  // Each side's total is its increment times its ticks plus its initial value; dividing by 1000
  // gives actions with a fractional part.
  uint32_t sumA =
      static_cast<uint32_t>(incA) * static_cast<uint32_t>(battleTime) + static_cast<uint32_t>(initAct[0]);
  uint32_t sumD = static_cast<uint32_t>(incD) * n + static_cast<uint32_t>(initAct[1]);
  out[0] = static_cast<int32_t>(sumA) / 1000.0;
  out[1] = static_cast<int32_t>(sumD) / 1000.0;
}

void cSystem::CalcActionCountsFixed(double out[2], const int baseActCount[2]) {
  out[0] = baseActCount[0];
  out[1] = baseActCount[1];
}

// Entry 0 is HP, whose limit becomes the highest damage; Normalise fits the lists first and
// SetDefaults fills the rows first, so the row exists when this runs.
void cSystem::UpdateParamInfo() {
  for (cParamInfo& p : m_vParamInfo) p.m_nDigits = CountDigits(p.m_nMax);
  m_nMaxDamage = m_vParamInfo.At(0).m_nMax;
}

// Order matters: lists are fitted before anything reads them, the reference counts follow the turn
// mode (nonzero is simple mode), the preparation background and each scene's music index are
// fitted to the database's current table sizes, and digits and highest damage come last.
void cSystem::Normalise() {
  FitFixedLists();
  if (m_nTurnMode != 0) {
    CalcActionCountsFixed(m_adRefActCount, m_anBaseActCount);
  } else {
    CalcActionCounts(m_adRefActCount, m_nBattleTime, m_anInitActValue, m_anAgiRate, m_bWaitAttackerFirst);
  }
  FitIndex(&m_nPrepBack, static_cast<int>(g_Database.m_vBack.size()), 1);
  int bgms = static_cast<int>(g_Database.m_vBgm.size());
  for (int& scene : m_vSceneBgm) FitIndex(&scene, bgms, 0);
  UpdateParamInfo();
}

// Every fixed list at its size whatever the file held; missing entries take
// the values of a new game.
void cSystem::FitFixedLists() {
  FitList(m_vSoundFile, kSystemSoundCount, [](int) { return std::string(); });
  FitList(m_vSceneBgm, kSceneCount, [](int) { return 0; });
  FitList(m_vSceneBgmLoop, kSceneCount, [](int) { return char{1}; });
  FitList(m_vForecastRow, kForecastRowCount, [](int) { return 1; });
  FitList(m_vText, kSystemTextCount, [](int i) { return std::string(kDefaultSystemTexts[i]); });
  FitList(m_vParamInfo, kParamInfoCount, [](int i) {
    cParamInfo p;
    p.m_strName = kDefaultParamInfo[i].name;
    p.m_nMax = kDefaultParamInfo[i].max;
    return p;
  });
  // Each of the sixteen command lists gives new entries the label at the same index of its default
  // table.
  for (const DefaultCmdList& d : kDefaultCmdLists)
    FitList(this->*d.list, d.count, [&d](int i) { return cCmd(d.texts[i]); });
  FitList(m_vIni, kIniCount, [](int i) {
    cIni ini;
    // kDefaultIniKeys holds one entry fewer than the list, so the last slot gets no key and keeps
    // its default-constructed values.
    if (i < kIniCount - 1) ini.Set(kDefaultIniKeys[i].key, kDefaultIniKeys[i].value);
    return ini;
  });
}

int cSystem::Save(HANDLE file) {
  Normalise();
  // Only the global feeds the clamp limits; saving any other cSystem leaves them alone.
  if (this == &g_System) UpdateOuterLimits();
  return cSerial::Save(file);
}

void cSystem::FillOuterLimits(OuterLimits& outer) const {
  outer.nElements = static_cast<int>(m_vElem.size());
  outer.nBattleMode = m_nBattleMode;
  for (int i = 0; i < kStatCount; ++i)
    outer.aStatLimit[i] = static_cast<size_t>(i) < m_vParamInfo.size() ? m_vParamInfo[i].m_nMax : 999999;
  GenerationSettings& g = outer.gen;
  g.m_nRandGrowMin = m_nRandGrowMin;
  g.m_nRandGrowMax = m_nRandGrowMax;
  g.m_dRandGrowScout = m_dRandGrowScout;
  g.m_bRandGrowScoutCap = m_bRandGrowScoutCap;
  g.m_nRandSenseMin = m_nRandSenseMin;
  g.m_nRandSenseMax = m_nRandSenseMax;
  g.m_dRandSenseScout = m_dRandSenseScout;
  g.m_bRandSenseScoutCap = m_bRandSenseScoutCap;
  g.m_bScoutPower = m_bScoutPower;
  g.m_nGrowTimeMin = m_nGrowTimeMin;
  g.m_nGrowTimeMax = m_nGrowTimeMax;
  g.m_nGrowDistUnit = m_nGrowDistUnit;
  g.m_nSenseDistUnit = m_nSenseDistUnit;
  g.m_bRandChange = m_bRandChange;
  g.m_nRandChangeValue = m_nRandChangeValue;
  g.m_nRandChangeCount = m_nRandChangeCount;
  for (int i = 0; i < kStatCount; ++i) g.m_adStatRate[i] = m_adStatRate[i];
}
