// The battle forecast the map shows before an ally attacks: two fighters
// made for the moment from the map characters, drawn as the combined panel.
#pragma once

class cChara;
struct SurfaceDesc;

// The panel at y for a (left, side A) and b (right, side B) standing on
// terrain land (an index of the terrain table; out of range: no bonus).
void DrawMapBattleForecast(SurfaceDesc* screen, int y, cChara& a, cChara& b, int land);
