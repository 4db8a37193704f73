#include "game/battle/chara_windows.h"

#include "datamodel/chara.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_surface.h"

void DrawInfoWindow(SurfaceDesc* screen, const cChara& c, int x, int y, int) {
  if (!screen || c.m_nClass == 0) return;
  DDFillRect(screen, x, y, 608, 160, 0xC0000000);
}

void DrawSkillDetail(SurfaceDesc* screen, const cChara&, int x, int y, int, const SkillDetailView& view) {
  if (screen) DDFillRect(screen, x, y, 224, (view.rows + 1) * 16, 0xC0000000);
}

void DrawHeldSkillList(SurfaceDesc* screen, int x, int y, int, const HeldSkillList&, const HeldListView& view) {
  if (screen) DDFillRect(screen, x, y, view.width, (view.rows + 1) * 16, 0xC0000000);
}

void DrawVersusPortraits(SurfaceDesc*, const cChara*, const cChara*) {}
