/*
 * Fills the shared animation-page pattern for character animations. The Kind table gives the list
 * id, the frame-dialog template, the 48-pixel cell size with its drawer and picker, the preview
 * builder and the two row-text functions; the page is bound to the database's character-animation
 * vector.
 */
#include "editor/database/dlg_db_charaanim.h"

#include "datamodel/database.h"
#include "editor/database/dlg_db_charaanim_anim.h"
#include "framework/select_graphic.h"

namespace {

const DLG_DB_CHARAANIM::Kind kCharaKind = {
    IDC_CHARAANIM_LIST,
    IDD_CHARAANIM_FRAME,
    159,
    48,
    DrawCharaCell48,
    SelectGraphic48,
    BuildCharaAnimSequence,
    CharaAnimRowText,
    CharaAnimFrameText,
};

}  // namespace

void BuildCharaAnimSequence(const cCharaAnimPat& anim) { InstallPreviewSteps(PreviewPatterns(anim)); }

void CharaAnimRowText(std::string* text, int, cCharaAnimPat* record) { *text = record->m_strName; }

std::string SignedMoveText(const char* axis, int value) {
  if (value == 0) return "";
  // std::to_string already writes the minus sign, so only positive values need a "+" added.
  return std::string(" ") + axis + (value > 0 ? "+" : "") + std::to_string(value);
}

// For example, cell 5, time 10, X move 0 and Y move -2 gives "5-10 Y-2".
void CharaAnimFrameText(std::string* text, int, cCharaAnim* frame) {
  *text = std::to_string(frame->m_nCell) + "-" + std::to_string(frame->m_nTime) +
          SignedMoveText("X", frame->m_nMoveX) + SignedMoveText("Y", frame->m_nMoveY);
  if (frame->m_bEffectStart) *text += " エフェクト開始";
}

DLG_DB_CHARAANIM::DLG_DB_CHARAANIM(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_ANIM_PAGE(resourceId, parent, list, &g_Database.m_vCharaAnim, kCharaKind) {}
