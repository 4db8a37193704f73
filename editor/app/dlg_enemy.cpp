#include "editor/app/dlg_enemy.h"

namespace {

constexpr int kEnemyPalette = 141;

}  // namespace

DLG_ENEMY::DLG_ENEMY(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kEnemyPalette, parent, 1, list) {}

void DLG_ENEMY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_bReady = 1;
}
