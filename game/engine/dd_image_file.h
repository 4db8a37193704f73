// Image files: their sizes, textures made from them with the colour key,
// and slots of the surface table loaded from the image table.
#pragma once

#include "game/engine/dd_state.h"

// Result codes of DDCreateSurfaceFromFile.
enum { DD_OK_FILE = 0, DD_ERR_CREATE = 4, DD_ERR_FILE = 8 };

// Makes a texture from a PNG or BMP file ("*" extension: PNG, else BMP).
int DDCreateSurfaceFromFile(SurfaceDesc* lpSD, const char* fileName, int keyFlag, int colorDepth, int memoryClass,
                            int memoryType, int isAlias, int paletteFlag, int mirrorWidth, int mirrorHeight,
                            int restore);
// false for the failure codes 4, 8 and 9.
bool DDSurfaceErrorMessage(int code);
// Loads the listed slots of the surface table from the image table given
// to DDInit. true when every slot was made.
bool DDLoadImage(SurfaceDesc* surfaceTable, const int* indexList, int count);
// The size from a PNG header or a BMP info header. 1 or 0.
int ReadPngSize(int* width, int* height, const char* path, int reportMissing);
int ReadBmpSize(int* width, int* height, const char* path, int reportMissing);
