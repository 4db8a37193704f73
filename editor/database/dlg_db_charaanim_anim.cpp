/*
 * Frame dialog for character animations: the shared frame dialog drawn with 48-pixel cells.
 */
#include "editor/database/dlg_db_charaanim_anim.h"

#include "editor/database/dlg_db_charaanim.h"

DLG_DB_CHARAANIM_ANIM::DLG_DB_CHARAANIM_ANIM(int resourceId, DLG_CLASS* parent, int kind, WindowList* list,
                                             CTRL_CLASS* anchor, int centre)
    : DB_ANIM_FRAME_DLG(resourceId, parent, kind, list, anchor, centre, 48, DrawCharaCell48) {}

int DLG_DB_CHARAANIM_ANIM::StoredGraphic() {
  // If the parent is not the character-animation page, the cast yields null and graphic 0 is used.
  auto* page = dynamic_cast<DLG_DB_CHARAANIM*>(m_lpParentClass);
  return page ? page->m_Current.m_nPreview : 0;
}
