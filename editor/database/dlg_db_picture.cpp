/*
 * Connects the picture page to the shared media-page base: the database's picture vector, a
 * name-only row text, and browse settings for PNG and BMP files under the picture folder.
 */
#include "editor/database/dlg_db_picture.h"

#include "datamodel/database.h"

namespace {

const MediaBrowse kBrowse = {"image\\picture\\", "画像の選択", "ImageFile ( *.png;*.bmp )\0*.png;*.bmp\0",
                             "png;bmp"};

}  // namespace

void PictureRowText(std::string* text, int, cEdPicture* record) { *text = record->m_strName; }

DLG_DB_PICTURE::DLG_DB_PICTURE(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_MEDIA_PAGE(resourceId, parent, list, &g_Database.m_vPicture, IDC_PICTURE_LIST, PictureRowText,
                    kBrowse) {}
