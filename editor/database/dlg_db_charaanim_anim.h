// The character-animation frame dialog: one frame of the character-
// animation page's selected animation, previewed on the 48-pixel sheets.
#pragma once

#include "datamodel/anim.h"
#include "editor/database/db_anim_frame_dlg.h"

// The dialog's template.
enum DbCharaAnimFrameId { IDD_CHARAANIM_FRAME = 212 };

class DLG_DB_CHARAANIM_ANIM : public DB_ANIM_FRAME_DLG<DLG_DB_CHARAANIM_ANIM, cCharaAnim> {
 public:
  // anchor: the page's frame list; parent: the page.
  DLG_DB_CHARAANIM_ANIM(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                        int centre);
  int StoredGraphic() override;
};
