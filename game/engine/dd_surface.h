// Blank surfaces, aliases, texture sizes and release.
#pragma once

#include <list>
#include <vector>

#include "game/engine/dd_state.h"

// Makes a blank surface (restore: re-creates it after device loss).
bool DDCreateSurface(SurfaceDesc* lpSD, int width, int height, int keyFlag, int memoryClass, int memoryType,
                     int isAlias, int restore);
// Appends a blank surface and its entry to the two containers.
bool DDCreateVectorSurface(std::vector<SurfaceDesc>& surfaces, std::vector<ImageFileEntry>& entries, int width,
                           int height, int keyFlag, int memoryClass, int memoryType, int isAlias);
bool DDCreateListedSurface(std::list<SurfaceDesc>& surfaces, std::list<ImageFileEntry>& entries, int width,
                           int height, int keyFlag, int memoryClass, int memoryType, int isAlias);
// Releases the surface; the descriptor keeps its sizes and names.
void DDReleaseSurface(SurfaceDesc* lpSD);
void DDReleaseSurfaceList(std::vector<SurfaceDesc>& surfaces);
void DDReleaseListedSurfaces(std::list<SurfaceDesc>& surfaces);
// Releases lpSD and erases it and its entry. 1, or 0 when not in the list.
int DDReleaseSurfaceInList(std::list<SurfaceDesc>& surfaces, std::list<ImageFileEntry>& entries,
                           SurfaceDesc* lpSD);
// false (with a report line) when the device cannot take the size.
bool DDCheckTextureSize(int width, int height);
// The size the device demands (powers of two, squares).
void DDFitTextureSize(int* width, int* height);
int NextPowerOfTwo(int n);
// Makes lpSD an alias of target (draws from it use the target).
void DDSetAlias(SurfaceDesc* lpSD, SurfaceDesc* target);

// The engine's own bookkeeping of surface blocks (used by the engine's
// files): a new block, a surface number and one-quad vertex buffer for it,
// and the release of every block left at DDRelease.
DTSurface* DDNewSurfaceBlock();
bool DDGiveVertexBuffer(DTSurface& dt);
void DDFreeAllSurfaceBlocks();
