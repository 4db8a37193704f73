// The map's part of the test-play keys.
#include "game/map/map_scene.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/roster.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

// Asks through a yes/no message box on the main window; on yes it resets the skill uses of each
// ally whose character has an in-use roster slot and returns 1, otherwise it returns 0.
int cMapScene::TestRestoreAllies() {
  if (MessageBoxA(g_hMainWnd, "味方全員を全回復させますか？", "テストコマンド", MB_YESNO) != IDYES) return 0;
  for (MapUnit* unit : m_vAlly) {
    if (unit && unit->m_lpChara && IsRosterSlotInUse(*unit->m_lpChara)) ResetSkillUses(*unit->m_lpChara);
  }
  return 1;
}
