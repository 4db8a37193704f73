#include "editor/app/dlg_grouppos.h"

DLG_GROUPPOS::DLG_GROUPPOS(DLG_CLASS* parent, WindowList* list) : DLG_BASE(146, parent, 1, list) {}
