#include "editor/app/dlg_stage.h"

DLG_STAGE::DLG_STAGE(DLG_CLASS* parent, WindowList* list) : DLG_BASE(144, parent, 1, list) {}
