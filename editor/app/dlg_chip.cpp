#include "editor/app/dlg_chip.h"

namespace {

constexpr int kChipPalette = 103;

}  // namespace

DLG_CHIP::DLG_CHIP(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kChipPalette, parent, 1, list) {}
