/*
 * Stores a palette entry as its name, its help text and then its action list, in that order.
 */
#include "datamodel/event_act_plt.h"

int cEventActPlt::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEventActPlt;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Str("m_strHelp", &S::m_strHelp);
  w.Vec("m_vAct", &S::m_vAct);
  return w.Result();
}
