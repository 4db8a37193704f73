// The character-animation page of the database sheet (tab 7): named frame
// sequences on the 48-pixel character sheets, each frame edited in the
// character-animation frame dialog, played in a looping preview.
#pragma once

#include <string>

#include "datamodel/anim.h"
#include "editor/database/db_anim_page.h"
#include "editor/database/dlg_db_charaanim_anim.h"

// Ids of the character-animation page.
enum DbCharaAnimId {
  IDD_DB_CHARAANIM = 209,
  IDC_CHARAANIM_LIST = 1499,
};

class DLG_DB_CHARAANIM
    : public DB_ANIM_PAGE<DLG_DB_CHARAANIM, cCharaAnimPat, cCharaAnim, DLG_DB_CHARAANIM_ANIM> {
 public:
  DLG_DB_CHARAANIM(int resourceId, DLG_CLASS* parent, WindowList* list);
};

// Installs the looping step list of an animation in the preview stepper:
// a step per frame (cell, display time), then back to the first.
void BuildCharaAnimSequence(const cCharaAnimPat& anim);
// Row texts: an animation's name; a frame as "cell-time", its moves and
// the effect start.
void CharaAnimRowText(std::string* text, int index, cCharaAnimPat* record);
void CharaAnimFrameText(std::string* text, int index, cCharaAnim* frame);
// " X+3", " X-3" or nothing for 0.
std::string SignedMoveText(const char* axis, int value);
