// One entry of an image table: where a surface slot's picture comes from
// and how its surface is made.
#pragma once

// A file name of "E" asks for a blank surface of width x height; the
// extension "*" tries PNG first, then BMP.
struct ImageFileEntry {
  char szFileName[260] = {};
  int nColorKey = 0;     // 1: pixels of the transparent colour are transparent
  int nMemoryClass = 0;  // handed back on re-creation only
  int nMemoryType = 0;   // DTMEMORYTYPE_*
  int bAlias = 0;
  int bPalette = 0;
  int bOptional = 0;  // failures are ignored
  int nMirrorWidth = 0;
  int nMirrorHeight = 0;
  int nWidth = 0;
  int nHeight = 0;
};
