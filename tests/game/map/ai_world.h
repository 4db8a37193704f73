// A map scene on a small stage drawn as text, for the skill-use and enemy
// AI tests: no pictures, no Init. Terrain: '.' cost 1, '2'..'9' that cost,
// '#' impassable. Units are added by hand with their characters: allies
// and enemies of class 1 (movement 3 unless told), one skill list whose
// skill 1 is the class's physical attack and skill 2 a map heal (power 10,
// SP cost 3, the own side).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/chara_class.h"
#include "datamodel/land.h"
#include "datamodel/skill_list.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/map/map_scene.h"

namespace aiworld {

constexpr int kAttack = 1;
constexpr int kHeal = 2;

inline void MakeTables(int move) {
  g_LandTable.assign(11, cLand());
  for (int i = 0; i <= 10; ++i) g_LandTable[i].m_nMoveCost = i >= 2 && i <= 9 ? i : 1;
  g_LandTable[10].m_bNoEntry = 1;
  g_ClassTable.assign(2, cClass());
  g_ClassTable[1].m_nMove = move;
  g_ClassTable[1].m_nAttackList = 0;
  g_ClassTable[1].m_nAttackSkill = kAttack;
  g_ClassTable[1].m_aElemResist.assign(4, 100);
  g_SkillListTable.assign(1, cSkillList());
  auto& skills = g_SkillListTable[0].m_vSkill;
  skills.assign(3, cSkill());
  for (int i = 1; i < 3; ++i) skills[i].m_nIndex = i;
  skills[kAttack].m_nKind = 0;
  skills[kAttack].m_bBattleSkill = 1;
  skills[kAttack].m_nHitRate = 100;
  skills[kAttack].m_nDamageRate = 100;
  cSkill& heal = skills[kHeal];
  heal.m_nKind = 2;
  heal.m_bMapSkill = 1;
  heal.m_bMapStock = 1;
  heal.m_nSubject = 0;
  heal.m_nSpCost = 3;
  heal.m_nEffectValue = 10;
  heal.m_nDamageRate = 100;
  heal.m_bNoStatEffect = 1;
  heal.m_nHitRate = 100;
}

}  // namespace aiworld

class AiWorld {
 public:
  explicit AiWorld(const std::vector<std::string>& terrain, int move = 3) {
    aiworld::MakeTables(move);
    const int w = static_cast<int>(terrain[0].size()), h = static_cast<int>(terrain.size());
    g_Stage.Resize(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const char c = terrain[y][x];
        g_Stage.Cell(x, y) = c == '#' ? 10 : (c >= '2' && c <= '9') ? c - '0' : 0;
      }
    }
    scene_ = std::make_unique<cMapScene>();
    scene_->m_Grid.Setup();
  }

  cMapScene& Scene() { return *scene_; }

  // An enemy at (x, y) with HP 20 / 20, SP 10 / 10 and the two skills.
  MapUnit& AddEnemy(int x, int y) {
    cEnemy& e = scene_->m_lEnemyRecord.emplace_back();
    MapUnit& u = Place(e, x, y, 1);
    scene_->m_vEnemy.push_back(&u);
    return u;
  }
  // An ally (a guest) at (x, y), stats as AddEnemy.
  MapUnit& AddAlly(int x, int y) {
    cFriend& f = scene_->m_lGuest.emplace_back();
    MapUnit& u = Place(f, x, y, 0);
    scene_->m_vAlly.push_back(&u);
    return u;
  }
  static cEnemy& Enemy(MapUnit& u) { return *dynamic_cast<cEnemy*>(u.m_lpChara); }
  static cParam& Hp(MapUnit& u) { return u.m_lpChara->m_aParam[STAT_HP]; }
  static cParam& Sp(MapUnit& u) { return u.m_lpChara->m_aParam[STAT_SP]; }
  static cAcqSkill& HealSlot(MapUnit& u) { return u.m_lpChara->m_aEquipSkill[0][1]; }

  // The ranges the enemy turn computes from the unit's cell first.
  void Ranges(MapUnit& u) {
    MapGrid& g = scene_->m_Grid;
    g.CalcRegion(u, u.m_nX, u.m_nY);
    g.CalcMoveRange(u, u.m_nX, u.m_nY);
    g.CalcAttackRange(u, u.m_nX, u.m_nY);
    g.FillRange(u, u.m_nX, u.m_nY, 1);
  }

 private:
  MapUnit& Place(cChara& c, int x, int y, int side) {
    c.m_nClass = 1;
    for (int i = 0; i < kStatCount; ++i) c.m_aParam[i].m_nValue = c.m_aParam[i].m_nCurrent = 5;
    c.m_aParam[STAT_HP].m_nValue = c.m_aParam[STAT_HP].m_nCurrent = 20;
    c.m_aParam[STAT_SP].m_nValue = c.m_aParam[STAT_SP].m_nCurrent = 10;
    c.m_aEquipSkill.assign(1, VECTOR_CLASS<cAcqSkill>(2));
    for (int i = 0; i < 2; ++i) {
      c.m_aEquipSkill[0][i].m_nList = 0;
      c.m_aEquipSkill[0][i].m_nSkill = i + 1;
    }
    MapUnit& u = scene_->m_lUnitStore.emplace_back();
    u.m_lpChara = &c;
    u.m_nSide = side;
    u.m_bOnMap = 1;
    u.m_nMove = g_ClassTable[1].m_nMove;
    scene_->m_Grid.PlaceUnit(u, x, y);
    return u;
  }

  std::unique_ptr<cMapScene> scene_;
};
