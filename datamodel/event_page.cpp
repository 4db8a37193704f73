/*
 * Lists a page's stored fields in file order, with the file version deciding which fields older
 * files hold. It also keeps the page's position-group and ally indices within the current stage
 * and ally table: Load clamps after reading, Save before writing, and Reset after clearing.
 */
#include "datamodel/event_page.h"

#include "datamodel/clamp_stage.h"
#include "datamodel/tables.h"

int cEventPage::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEventPage;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nGraphic", &S::m_nGraphic);
  // Before version 27 only m_nTurnA of the turn fields is in the file; the walk skips m_bTurnA and
  // the four fields below.
  if (version >= 27) w.Int("m_bTurnA", &S::m_bTurnA);
  w.Int("m_nTurnA", &S::m_nTurnA);
  if (version >= 27) {
    w.Int("m_nTurnAStep", &S::m_nTurnAStep);
    w.Int("m_bTurnB", &S::m_bTurnB);
    w.Int("m_nTurnBFrom", &S::m_nTurnBFrom);
    w.Int("m_nTurnBTo", &S::m_nTurnBTo);
  }
  w.Int("m_bEventVal", &S::m_bEventVal);
  w.Int("m_nEventVal", &S::m_nEventVal);
  w.Int("m_nEventValCmp", &S::m_nEventValCmp);
  w.Int("m_nGVal", &S::m_nGVal);
  w.Int("m_nGValValue", &S::m_nGValValue);
  w.Int("m_nGValCmp", &S::m_nGValCmp);
  w.Int("m_bFirstTry", &S::m_bFirstTry);
  w.Int("m_nCharaWhere", &S::m_nCharaWhere);
  w.Int("m_nCharaWho", &S::m_nCharaWho);
  w.Int("m_nCharaIs", &S::m_nCharaIs);
  if (version >= 42) w.Int("m_nFriend", &S::m_nFriend);
  w.Int("m_nGroupPos", &S::m_nGroupPos);
  // The four enemy condition fields exist only from version 114, so a version-113 file goes
  // straight from m_nGroupPos to m_nTrigger.
  if (version >= 114) {
    w.Int("m_bEnemyGroup", &S::m_bEnemyGroup);
    w.Int("m_nEnemyGroup", &S::m_nEnemyGroup);
    w.Int("m_bEnemyCharaId", &S::m_bEnemyCharaId);
    w.Int("m_nEnemyCharaId", &S::m_nEnemyCharaId);
  }
  w.Int("m_nTrigger", &S::m_nTrigger);
  w.Str("m_strCommand", &S::m_strCommand);
  if (version >= 75) w.Int("m_bChain", &S::m_bChain);
  w.Vec("m_vAct", &S::m_vAct);
  return w.Result();
}

int cEventPage::Load(HANDLE file) {
  int result = cSerial::Load(file);
  ClampRefs();
  return result;
}

int cEventPage::Save(HANDLE file) {
  ClampRefs();
  return cSerial::Save(file);
}

int cEventPage::Reset() {
  int result = cSerial::Reset();
  // Set before ClampRefs, which then fits it to the group count of the stage in force.
  m_nGroupPos = 1;
  ClampRefs();
  return result;
}

void cEventPage::ClampRefs() {
  // CurrentStageExtent is read at call time, so the same page can clamp differently under
  // different stages.
  FitIndex(&m_nGroupPos, CurrentStageExtent().nGroups, 0);
  FitIndex(&m_nFriend, static_cast<int>(g_FriendTable.size()), 0);
}
