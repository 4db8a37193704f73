// The effect-animation frame dialog: one frame of the effect-animation
// page's selected animation, previewed on the 64-pixel sheets.
#pragma once

#include "datamodel/anim.h"
#include "editor/database/db_anim_frame_dlg.h"

// The dialog's template.
enum DbEffectAnimFrameId { IDD_EFFECTANIM_FRAME = 211 };

class DLG_DB_EFFECTANIM_ANIM : public DB_ANIM_FRAME_DLG<DLG_DB_EFFECTANIM_ANIM, cEffectAnim> {
 public:
  // anchor: the page's frame list; parent: the page.
  DLG_DB_EFFECTANIM_ANIM(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                         int centre);
  int StoredGraphic() override;
};
