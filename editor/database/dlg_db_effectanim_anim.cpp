/*
 * Frame dialog for effect animations: the shared frame dialog drawn with 64-pixel cells.
 */
#include "editor/database/dlg_db_effectanim_anim.h"

#include "editor/database/dlg_db_effectanim.h"

DLG_DB_EFFECTANIM_ANIM::DLG_DB_EFFECTANIM_ANIM(int resourceId, DLG_CLASS* parent, int kind, WindowList* list,
                                               CTRL_CLASS* anchor, int centre)
    : DB_ANIM_FRAME_DLG(resourceId, parent, kind, list, anchor, centre, 64, DrawCharaCell64) {}

int DLG_DB_EFFECTANIM_ANIM::StoredGraphic() {
  // If the parent is not the effect-animation page, the cast yields null and graphic 0 is used.
  auto* page = dynamic_cast<DLG_DB_EFFECTANIM*>(m_lpParentClass);
  return page ? page->m_Current.m_nPreview : 0;
}
