// Setting a character up from its database record when it comes into play,
// and the choice of its battle skill. These stand for the virtual
// operations cChara::Setup, cEnemy::Setup and cChara::SelectBattleSkill
// (with cFriend's and cEnemy's versions); each dispatches on the record's
// class.
#pragma once

#include "datamodel/chara.h"

// Rebuilds the character from its database record at its level and
// experience (a random name first when switched on); an enemy also gets
// the stat corrections, its battle-AI skills, its battle skill in battle
// mode 1 and the difficulty. HP, SP and uses end full.
void SetupChara(cChara& c);

// Battle mode 1: an ally whose selected skill cannot be used now, or any
// enemy, gets the battle skill the rules choose. Nothing in mode 0.
void SelectBattleSkill(cChara& c);

// The map scene's test of a slot's skill as a battle skill now; the scene
// installs it while it runs (null: no map scene).
using MapBattleSkillTest = int (*)(const cChara& c, const cAcqSkill& slot);
void SetMapBattleSkillTest(MapBattleSkillTest test);
// 1 when the character has a slot the map scene lets it use as a battle
// skill; always 1 in battle mode 0 and outside the map scene (which is
// reported to the error-context log).
int FindBattleSkill_OneOver(const cChara& c);

// The effect presentation of one equipped weapon.
struct WeaponEffect {
  int effect = 0;
  int effectAnim = 0;
  int charaAnim = 0;
  int sound = 0;
  int scale = 0;
  int opacity = 0;
  int hue = 0;
  int saturation = 0;
  int brightness = 0;
};
// One equipped weapon drawn at random (one draw); 0 without weapons.
int RandomWeaponEffect(const cChara& c, WeaponEffect* out);
