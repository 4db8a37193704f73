/*
 * Fills the same animation-page pattern as the character page, but for effect animations. It uses
 * the effect frame-dialog template, 64-pixel cells with their drawer and picker, and its own row
 * texts. It reuses SignedMoveText from the character page, and its frame text has no effect-start
 * marker.
 */
#include "editor/database/dlg_db_effectanim.h"

#include "datamodel/database.h"
#include "editor/database/dlg_db_charaanim.h"
#include "editor/database/dlg_db_effectanim_anim.h"
#include "framework/select_graphic.h"

namespace {

const DLG_DB_EFFECTANIM::Kind kEffectKind = {
    IDC_EFFECTANIM_LIST,
    IDD_EFFECTANIM_FRAME,
    127,
    64,
    DrawCharaCell64,
    SelectGraphic64,
    BuildEffectAnimSequence,
    EffectAnimRowText,
    EffectAnimFrameText,
};

}  // namespace

void BuildEffectAnimSequence(const cEffectAnimPat& anim) { InstallPreviewSteps(PreviewPatterns(anim)); }

void EffectAnimRowText(std::string* text, int, cEffectAnimPat* record) { *text = record->m_strName; }

// Builds the same text as the character frame text, for example "3-8 X+4"; an effect frame never
// gets the effect-start suffix.
void EffectAnimFrameText(std::string* text, int, cEffectAnim* frame) {
  *text = std::to_string(frame->m_nCell) + "-" + std::to_string(frame->m_nTime) +
          SignedMoveText("X", frame->m_nMoveX) + SignedMoveText("Y", frame->m_nMoveY);
}

DLG_DB_EFFECTANIM::DLG_DB_EFFECTANIM(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_ANIM_PAGE(resourceId, parent, list, &g_Database.m_vEffectAnim, kEffectKind) {}
