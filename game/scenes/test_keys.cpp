/*
 * Test-play commands, chosen by RunTestKey from the key number. Each command acts on whatever is
 * live. If a battle scene exists, it acts on the battle's A side. Otherwise it acts on the allies
 * of the stage map when the map scene is current, or directly on the roster and party. Only allies
 * whose roster slot is in use are touched. Setting every ally's HP to 1 on the map and granting
 * every skill ask a yes/no question first.
 */
#include "game/scenes/test_keys.h"

#include "datamodel/chara.h"
#include "game/battle/battle_scene.h"
#include "game/engine/scene_manager.h"
#include "game/map/map_scene.h"
#include "game/map/map_unit.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/skill_slots.h"
#include "game/scenes/ready_scene.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

namespace {

constexpr const char* kCaption = "テストコマンド";

// Returns 1 only when the Yes button is chosen.
int Ask(const char* question) { return MessageBoxA(g_hMainWnd, question, kCaption, MB_YESNO) == IDYES; }

void LevelUp(cChara& c) {
  // Unused roster slots are skipped, so empty characters never change.
  if (!IsRosterSlotInUse(c)) return;
  c.m_nExp = 100;
  c.GainLevels(0);
}

// Returns null unless the map scene is both current and built, so map commands do nothing
// elsewhere.
cMapScene* StageMap() {
  if (g_SceneManager.m_nCurrent != SCENE_MAP || !g_MapScene) return nullptr;
  return static_cast<cMapScene*>(g_MapScene);
}

// Null when no battle exists; every caller treats null as not in battle.
cBattleScene* Battle() { return static_cast<cBattleScene*>(g_SceneManager.m_pBattleScene); }

// Every ally on the stage map whose roster slot is in use.
template <class Fn>
void ForAlliesOnMap(cMapScene* scene, Fn fn) {
  for (MapUnit* unit : scene->m_vAlly) {
    if (unit && unit->m_lpChara && IsRosterSlotInUse(*unit->m_lpChara)) fn(*unit);
  }
}

// Clears the acted flag of each in-use ally on the map.
void AlliesActAgain() {
  if (cMapScene* scene = StageMap()) ForAlliesOnMap(scene, [](MapUnit& u) { u.m_bActed = 0; });
}

void RestoreAll() {
  if (cBattleScene* battle = Battle()) {
    battle->m_Fight.m_A.RestoreHpSp();
    return;
  }
  if (cMapScene* scene = StageMap()) scene->TestRestoreAllies();
}

// In battle, only the A side's HP is set to 1, without asking. On the map, every in-use ally's HP
// is set to 1, after a Yes.
void HpToOne() {
  if (cBattleScene* battle = Battle()) {
    battle->m_Fight.m_A.m_aParam[STAT_HP].m_nCurrent = 1;
    return;
  }
  cMapScene* scene = StageMap();
  if (!scene || !Ask("味方全員のHPを1にしますか？")) return;
  ForAlliesOnMap(scene, [](MapUnit& u) { u.m_lpChara->m_aParam[STAT_HP].m_nCurrent = 1; });
}

void AllSkills() {
  const cScene* ready = g_SceneManager.m_pReadyScene;
  // Only runs while the preparation scene is in its menu phase; otherwise a message box explains
  // and nothing changes.
  if (!ready || ready->m_nPhase != READY_MENU) {
    MessageBoxA(g_hMainWnd,
                "テストプレイ用のF8キー（全てのスキルを入手＆習得）は、編成メニューでメインメニュー選択前の状態からのみ実行"
                "できます。",
                kCaption, MB_OK);
    return;
  }
  if (!Ask("全てのスキルを１つずつ入手し、なおかつ味方全員に全てのスキルを習得させますか？")) return;
  g_Party.StockAllSkills();
  // Skills are stocked once in the party, then learnt by each in-use roster member.
  for (cFriend& c : g_Roster) {
    if (IsRosterSlotInUse(c)) LearnAllSkills(c);
  }
}

}  // namespace

void RunTestKey(int key) {
  switch (key) {
    case 1:
      // Key 1 affects only the first roster entry; key 2 affects every entry.
      if (!g_Roster.empty()) LevelUp(g_Roster[0]);
      break;
    case 2:
      for (cFriend& c : g_Roster) LevelUp(c);
      break;
    case 3:
      g_Party.AddMoney(100);
      break;
    case 4:
      g_Party.AddToLinkedVar(10);
      break;
    case 5:
      AlliesActAgain();
      break;
    case 6:
      RestoreAll();
      break;
    case 7:
      HpToOne();
      break;
    case 8:
      AllSkills();
      break;
    default:
      break;
  }
}
