// The picture page of the database sheet (tab 9): the pictures the game's
// events show, each a name and an image file.
#pragma once

#include <string>

#include "datamodel/media.h"
#include "editor/database/db_media_page.h"

// Control ids of the picture page.
enum DbPictureId {
  IDC_PICTURE_LIST = 1575,
};

class DLG_DB_PICTURE : public DB_MEDIA_PAGE<DLG_DB_PICTURE, cEdPicture> {
 public:
  DLG_DB_PICTURE(int resourceId, DLG_CLASS* parent, WindowList* list);
};

// A row shows the entry's name.
void PictureRowText(std::string* text, int index, cEdPicture* record);
