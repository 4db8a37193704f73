// Settling a fight: recovery of the standing fighters, training wins, the
// knock-out lines, experience, money and level-ups.
#include <algorithm>

#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/value_functions.h"
#include "framework/base/message_text.h"
#include "game/battle/battle_fight.h"
#include "game/engine/battle_request.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/value_helpers.h"

namespace {

enum { kTextWins = 26, kTextWon = 27, kTextDefeated = 52, kTextDied = 53, kTextNewSkill = 54 };
enum { kInfoLevel = 9, kInfoExp = 10 };

template <typename... Args>
std::string Format(const char* format, Args... args) {
  std::string text;
  StrFormat(text, format, args...);
  return text;
}

std::string SysText(int n) {
  const auto& texts = g_System.m_vText;
  // An index at or past the end gives an empty string.
  return n < static_cast<int>(texts.size()) ? texts[n] : std::string();
}

std::string ParamName(int i) {
  const auto& info = g_System.m_vParamInfo;
  return i < static_cast<int>(info.size()) ? info[i].m_strName : std::string();
}

bool ParamShown(int i) {
  const auto& info = g_System.m_vParamInfo;
  return i < static_cast<int>(info.size()) && info[i].m_bShow;
}

// v as given, or as a percentage of max.
int ScaledBonus(int v, int percent, int max) { return percent ? MulPercentRound(max, v) : v; }

// The level-up line: LV + n, the growth of every shown parameter, aligned,
// and the new-skill text.
std::string LevelUpText(int levels, const int* before, const cChara& c, int skillsBefore) {
  std::string text = Format("%s + %d", ParamName(kInfoLevel).c_str(), levels);
  int width = 0;
  // The width is taken over every stat name, including hidden ones, so the alignment does not
  // change with which stats are shown.
  for (int i = 0; i < kStatCount; ++i) width = std::max(width, MbTextLength(ParamName(i).c_str()));
  for (int i = 0; i < kStatCount; ++i) {
    if (!ParamShown(i)) continue;
    std::string name = ParamName(i);
    // Pads each name to that width; with a width of 6, a 3-character name gets 3 spaces.
    name.append(static_cast<size_t>(width - MbTextLength(name.c_str())), ' ');
    // Growth is the current value minus the value captured before GainLevels ran.
    text += "\n" + name + Format(" + %d", c.m_aParam[i].m_nValue - before[i]);
  }
  // The new-skill line is added only when the count of learnt skills rose.
  if (CountLearntSkills(c) > skillsBefore) text += "\n" + SysText(kTextNewSkill);
  return text;
}

}  // namespace

void cBattleFight::EndOfBattleRecovery(cBattleChara& f) {
  // The selected battle skill contributes only in battle mode 1; otherwise only weapon and armour
  // entries count.
  cAcqSkill* battleSkill = g_System.m_nBattleMode == 1 ? f.BattleSkillEntry() : nullptr;
  // A land index outside the table gives no land correction.
  const cLand* land = m_nLand >= 0 && m_nLand < static_cast<int>(g_LandTable.size()) ? &g_LandTable[m_nLand]
                                                                                      : nullptr;
  // Only parameters 0 and 1 recover here.
  for (int i : {0, 1}) {
    int v = 0;
    for (auto& list : f.m_aEquipSkill) {
      for (cAcqSkill& entry : list) {
        const cSkill* s = FindSkill(entry.m_nList, entry.m_nSkill);
        // Entries with skill number 0, or whose skill cannot be found, add nothing.
        if (!s || entry.m_nSkill == 0) continue;
        if (s->m_nKind == SKILL_KIND_WEAPON || s->m_nKind == SKILL_KIND_ARMOUR) {
          // Every equipped weapon or armour adds its SubA value. Only the one entry that is the
          // battle skill, matched by address, adds SubB.
          v += ScaledBonus(s->m_aSubA[i], s->m_bSubAPercent, f.Max(i));
        } else if (&entry == battleSkill) {
          v += ScaledBonus(s->m_aSubB[i], s->m_bSubBPercent, f.Max(i));
        }
      }
    }
    if (land) v += ScaledBonus(land->m_anCorrect[i], land->m_bCorrectPercent, f.Max(i));
    // The lower bound is 1 for parameter 0 and 0 for parameter 1, and the upper bound is the
    // maximum. For example, parameter 0 at 5 with a total of -10 ends at 1.
    AddClamp(&f.m_aParam[i].m_nCurrent, v, i == 0 ? 1 : 0, f.Max(i));
  }
}

void cBattleFight::ApplyResults(std::vector<std::string>& lines) {
  for (cBattleChara* f : {&m_A, &m_B}) {
    // Recovery runs only for fighters still standing, and before any result line is written.
    if (f->m_nDown == kStanding) EndOfBattleRecovery(*f);
  }
  if (m_bTraining) {
    TrainingResults(lines);
  } else {
    OrdinaryResults(lines);
  }
}

void cBattleFight::TrainingResults(std::vector<std::string>& lines) {
  bool aDown = m_A.m_nDown != kStanding;
  bool bDown = m_B.m_nDown != kStanding;
  if (!aDown && !bDown) return;
  // When B is down, A is the winner, and that includes the case where both are down.
  cBattleChara& winner = bDown ? m_A : m_B;
  // Without a request or with a series of 0 or less, only a single "won" line is written and
  // nothing is tallied.
  int series = m_pRequest ? m_pRequest->m_nSeries : 0;
  if (series <= 0) {
    lines.push_back(winner.m_strName + SysText(kTextWon));
    return;
  }
  int* wins = m_pRequest->m_anResult;
  // A's tally is m_anResult[0] and B's is m_anResult[1].
  int& count = wins[&winner == &m_A ? 0 : 1];
  ++count;
  // Reaching the series count ends training; with series 3 and tallies 3 and 1, the line reads "3
  // - 1" followed by the winner's name and the won text.
  if (count >= series) {
    m_bTrainingEnded = 1;
    lines.push_back(Format("%d - %d %s%s", wins[0], wins[1], winner.m_strName.c_str(), SysText(kTextWon).c_str()));
  } else {
    // Otherwise the line is the winner's name and running tally, for example "Name 2" followed by
    // the wins text.
    lines.push_back(Format("%s %d%s", winner.m_strName.c_str(), count, SysText(kTextWins).c_str()));
  }
}

void cBattleFight::OrdinaryResults(std::vector<std::string>& lines) {
  // If A is down, only the died line is written, with no experience or money, even when B is down
  // too.
  if (m_A.m_nDown != kStanding) {
    lines.push_back(m_A.m_strName + SysText(kTextDied));
    return;
  }
  if (m_B.m_nDown != kStanding) {
    lines.push_back(m_B.m_strName + SysText(kTextDefeated));
    int id = m_B.m_pChara ? m_B.m_pChara->m_nId : -1;
    // Marks B's character as defeated in the party's list when its id is in range.
    if (id >= 0 && id < static_cast<int>(g_Party.m_vDefeated.size())) g_Party.m_vDefeated[id] = 1;
  }
  GiveExperienceAndMoney(lines);
}

void cBattleFight::GiveExperienceAndMoney(std::vector<std::string>& lines) {
  cChara* c = m_A.m_pChara;
  const cChara* enemy = m_B.m_pChara;
  if (!c || !enemy) return;
  bool bDown = m_B.m_nDown != kStanding;
  int e = CalcExperienceGain(*c, enemy->m_nLevel, bDown, enemy->m_bFixedExp, enemy->m_nFixedExp,
                             g_Party.GetDifficultyVar());
  // Scaled by the stage's rate, chosen by whether the stage is cleared, then floored at 0; 50 at
  // rate 150 gives 75.
  e = std::max(MulPercentRound(e, m_bStageCleared ? g_Stage.m_nExRateCleared : g_Stage.m_nExRate), 0);
  std::string text;
  // A character at its maximum level gains no experience and gets no experience line.
  if (c->m_nLevel < c->m_nMaxLevel && e > 0) {
    c->m_nExp += e;
    text = Format("%s + %d", ParamName(kInfoExp).c_str(), e);
  }
  if (bDown) {
    // Money comes only for a knock-out. It is skipped when the scaled amount is not positive or
    // the reward variable index is outside the party-value table.
    int m = MulPercentRound(enemy->m_nReward, m_bStageCleared ? g_Stage.m_nMoneyRateCleared : g_Stage.m_nMoneyRate);
    int var = enemy->m_nRewardVar;
    const auto& vars = g_Database.m_vPtVal;
    if (m > 0 && var >= 0 && var < static_cast<int>(vars.size())) {
      g_Party.AddPartyVar(var, m);
      text += Format("\n%s + %d", vars[var].m_strName.c_str(), m);
    }
  }
  // Experience and money share a single result line.
  if (!text.empty()) lines.push_back(text);
  int before[kStatCount];
  // Parameters, level and skill count are captured before GainLevels so the growth and the
  // new-skill check can compare against them.
  for (int i = 0; i < kStatCount; ++i) before[i] = c->m_aParam[i].m_nValue;
  int levelBefore = c->m_nLevel;
  int skillsBefore = CountLearntSkills(*c);
  c->GainLevels(0);
  int levels = c->m_nLevel - levelBefore;
  if (levels <= 0) return;
  lines.push_back(LevelUpText(levels, before, *c, skillsBefore));
  // With scout power on, the number of levels gained is added to the linked variable.
  if (g_System.m_bScoutPower) g_Party.AddToLinkedVar(levels);
  // Copies the new values of parameters 0 and 1 into the battle copy and raises its current values
  // by the growth, clamped; a maximum rising from 40 to 45 takes a current 20 to 25.
  for (int i : {0, 1}) {
    cParam& p = m_A.m_aParam[i];
    p.m_nValue = c->m_aParam[i].m_nValue;
    AddClamp(&p.m_nCurrent, p.m_nValue - before[i], i == 0 ? 1 : 0, p.m_nValue);
  }
}
