// The effect-animation page of the database sheet (tab 8): the character-
// animation page on the 64-pixel effect sheets, with frames that carry no
// effect start, edited in the effect-animation frame dialog.
#pragma once

#include <string>

#include "datamodel/anim.h"
#include "editor/database/db_anim_page.h"
#include "editor/database/dlg_db_effectanim_anim.h"

// Ids of the effect-animation page.
enum DbEffectAnimId {
  IDD_DB_EFFECTANIM = 210,
  IDC_EFFECTANIM_LIST = 1505,
};

class DLG_DB_EFFECTANIM
    : public DB_ANIM_PAGE<DLG_DB_EFFECTANIM, cEffectAnimPat, cEffectAnim, DLG_DB_EFFECTANIM_ANIM> {
 public:
  DLG_DB_EFFECTANIM(int resourceId, DLG_CLASS* parent, WindowList* list);
};

// Installs the looping step list of an effect animation in the preview
// stepper (as BuildCharaAnimSequence).
void BuildEffectAnimSequence(const cEffectAnimPat& anim);
// Row texts: an animation's name; a frame as "cell-time" and its moves.
void EffectAnimRowText(std::string* text, int index, cEffectAnimPat* record);
void EffectAnimFrameText(std::string* text, int index, cEffectAnim* frame);
