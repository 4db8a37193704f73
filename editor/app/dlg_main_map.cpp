// The stage editor's map view: scrolling, the mouse tools and drawing.
#include "editor/app/dlg_main.h"

void DLG_MAIN::InitMapView(int) {}

int DLG_MAIN::OnMapMessage(UINT, WPARAM, LPARAM) { return 0; }

void DLG_MAIN::OnPaint() {}

void DLG_MAIN::RefreshPalette() {}
