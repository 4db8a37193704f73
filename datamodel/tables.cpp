#include "datamodel/tables.h"

#include "datamodel/program_profile.h"
#include "platform/core/process_reset.h"

// Empty vectors: their construction reads nothing, so their place in the
// start-up order does not matter; records are only made when loaded.
VECTOR_CLASS<cSkillList> g_SkillListTable;
VECTOR_CLASS<cClass> g_ClassTable;
VECTOR_CLASS<cFriend> g_FriendTable;
VECTOR_CLASS<cEnemy> g_EnemyTable;
VECTOR_CLASS<cGValInfo> g_GValInfoTable;
VECTOR_CLASS<cMoveAITemplate> g_MoveAITemplates;

cTestPlay& TestPlaySettings() {
  static cTestPlay settings;
  return settings;
}

void ClearDataTables() {
  g_MoveAITemplates.clear();
  g_GValInfoTable.clear();
  g_EnemyTable.clear();
  g_FriendTable.clear();
  g_ClassTable.clear();
  g_SkillListTable.clear();
}

void PrepareAllyTableForGame() {
  // Entry 0 is never a character: not in use.
  if (!g_FriendTable.empty()) g_FriendTable[0].m_nClass = 0;
  for (size_t i = 0; i < g_FriendTable.size(); ++i) {
    g_FriendTable[i].m_nId = static_cast<int>(i);
    g_FriendTable[i].ApplyClassStats(0);
  }
  PlayState().bAllyTableReady = 1;
}

namespace {
const ProcessResetPart kResetTables(RESET_DATAMODEL, [] {
  ClearDataTables();
  TestPlaySettings() = cTestPlay();
});
}  // namespace
