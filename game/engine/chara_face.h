// A character's face: the first 48 x 48 cell of its class's texture, drawn
// square at one of several sizes, facing either way.
#pragma once

class cChara;
struct SurfaceDesc;

// Draws the face of c's class at (x, y), (48 x size + 48) pixels square;
// variant 1 is the mirrored cell (the left fighter's way), 0 the plain one.
// Nothing for class 0 or a class without a texture.
void DrawCharaFace(SurfaceDesc* screen, const cChara& c, int x, int y, int size, int variant);
