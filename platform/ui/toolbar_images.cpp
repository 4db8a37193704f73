// The standard small tool-bar images, drawn from character pictures.
#include "platform/ui/toolbar_images.h"

#include <cstring>

namespace {

// Every picture has exactly this many strings, so row y of picture n is kPictures[n*kRows + y].
// Each string needs at least kToolImageWidth characters, because every column up to that width is
// read.
constexpr int kRows = kToolImageHeight;

// Fifteen pictures of kRows rows each, in the standard order. '.' is the
// transparent grey; the other letters are the colours of PaletteColour.
const char* const kPictures[] = {
    // cut
    "................",
    "...k.......k....",
    "...k.......k....",
    "...k.......k....",
    "...kk.....kk....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....kk.kk......",
    "......kkk.......",
    ".......k........",
    "....RRR.RRR.....",
    "...R..R.R..R....",
    "...R..R.R..R....",
    "...R..R.R..R....",
    "....RR...RR.....",
    // copy
    "kkkkkk..........",
    "kwwwwkk.........",
    "kwkkwkwk........",
    "kwwwwkkkkkkk....",
    "kwkkkkwwwwwkk...",
    "kwwwwkwkkkwkwk..",
    "kwkkkkwwwwwkkkk.",
    "kwwwwkwkkkkkwwk.",
    "kkkkkkwwwwwwwwk.",
    ".....kwkkkkkkwk.",
    ".....kwwwwwwwwk.",
    ".....kwkkkkkkwk.",
    ".....kwwwwwwwwk.",
    ".....kkkkkkkkkk.",
    "................",
    // paste
    "....kkkk........",
    ".kkkkyykkkk.....",
    "kyykkkkkkyyk....",
    "kykwwwwwwkyk....",
    "kykkkkkkkkyk....",
    "kyykkkkkkkkkk...",
    "kyyykwwwwwwkwk..",
    "kyyykwkkkkwkwwk.",
    "kyyykwwwwwwkkkk.",
    "kyyykwkkkkkkwwk.",
    "kyyykwwwwwwwwwk.",
    ".kkkkwkkkkkkkwk.",
    ".....wwwwwwwwwk.",
    ".....kkkkkkkkkk.",
    "................",
    // undo
    "................",
    "................",
    "...k............",
    "..kk............",
    ".kkkkkkkk.......",
    "kkkkkkkkkk......",
    ".kk......kk.....",
    "..k.......kk....",
    "...........k....",
    "...........k....",
    "..........kk....",
    ".........kk.....",
    "......kkkk......",
    "................",
    "................",
    // redo
    "................",
    "................",
    "............k...",
    "............kk..",
    ".......kkkkkkkk.",
    "......kkkkkkkkkk",
    ".....kk......kk.",
    "....kk.......k..",
    "....k...........",
    "....k...........",
    "....kk..........",
    ".....kk.........",
    "......kkkk......",
    "................",
    "................",
    // delete
    "................",
    "................",
    "...RR......RR...",
    "...RRR....RRR...",
    "....RRR..RRR....",
    ".....RRRRRR.....",
    "......RRRR......",
    "......RRRR......",
    ".....RRRRRR.....",
    "....RRR..RRR....",
    "...RRR....RRR...",
    "...RR......RR...",
    "................",
    "................",
    "................",
    // new
    "..kkkkkkk.......",
    "..kwwwwwkk......",
    "..kwwwwwkwk.....",
    "..kwwwwwkwwk....",
    "..kwwwwwkkkkk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
    "................",
    // open
    "................",
    ".........kkk....",
    "........k...k.k.",
    ".............kk.",
    ".kkk........kkk.",
    "kyyykkkkkkk.....",
    "kyyyyyyyyyk.....",
    "kyyyyyyykkkkkkkk",
    "kyyyyyykYYYYYYYk",
    "kyyyyykYYYYYYYk.",
    "kyyyykYYYYYYYk..",
    "kyyykYYYYYYYk...",
    "kyykYYYYYYYk....",
    "kykYYYYYYYk.....",
    "kkkkkkkkkk......",
    // save
    "kkkkkkkkkkkkkkk.",
    "kckwwwwwwwwkgck.",
    "kckwwwwwwwwkgck.",
    "kckwwwwwwwwkcck.",
    "kckwwwwwwwwkcck.",
    "kckwwwwwwwwkcck.",
    "kcckkkkkkkkccck.",
    "kccccccccccccck.",
    "kcckkkkkkkkkcck.",
    "kcckggggkwwkcck.",
    "kcckggggkwwkcck.",
    "kcckggggkwwkcck.",
    ".kckkkkkkkkkkck.",
    "..kkkkkkkkkkkkk.",
    "................",
    // preview
    "..kkkkkkk.......",
    "..kwwwwwkk......",
    "..kwwwwwkwk.....",
    "..kwwwwwkkkk....",
    "..kwwkkkkwwk....",
    "..kwkwwwwkwk....",
    "..kkwwkwwwkk....",
    "..kkwkkkwwkk....",
    "..kkwwkwwwkk....",
    "..kwkwwwwkwk....",
    "..kwwkkkkkwk....",
    "..kwwwwwwkkk....",
    "..kwwwwwwwkkk...",
    "..kkkkkkkkkkkk..",
    ".............kk.",
    // properties
    "kkkkkkkkkkkkkkk.",
    "kbbbbbbbbbbbbbk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwwwwwwwwwwk.",
    "kwkkwkkkkkkkwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwkkwkkkkkkwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwkkwkkkkkkkkwk.",
    "kwwwwwwwwwwwwwk.",
    "kwkkwkkkkkwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "................",
    "................",
    // help
    "k...............",
    "kk.....bbbbb....",
    "kwk...bb...bb...",
    "kwwk..bb...bb...",
    "kwwwk......bb...",
    "kwwwwk....bb....",
    "kwwwwwk..bb.....",
    "kwwkkkk..bb.....",
    "kwk.kk..........",
    "kk..kk...bb.....",
    "k....kk..bb.....",
    ".....kk.........",
    "................",
    "................",
    "................",
    // find
    "................",
    "..kkk.....kkk...",
    ".kgkkk...kgkkk..",
    ".kgkkk...kgkkk..",
    ".kgkkkkkkkgkkk..",
    "kgggkkkgkkggkkk.",
    "kggkkkkgkkgkkkk.",
    "kggkkkkkkkgkkkk.",
    "kggkkk.kkkgkkkk.",
    "kkkkkk.kkkkkkkk.",
    ".kkkk...kkkkkk..",
    "................",
    "................",
    "................",
    "................",
    // replace
    "kkkkkk..........",
    "kwwwwkk.........",
    "kwkwkkwk........",
    "kwkkkkkkk.......",
    "kwkwkwwwk.......",
    "kwwwwwwwk..B....",
    "kkkkkkkkk..BB...",
    ".......BBBBBBB..",
    "...........BB...",
    ".....kkkkkkkB...",
    ".....kwwwwwwk...",
    ".....kwkkkwwk...",
    ".....kwkwkwwk...",
    ".....kwkkkwwk...",
    ".....kkkkkkkk...",
    // print
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kggggggggggggk.",
    "kwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwGGwwk",
    "kggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
    "kggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
    "................",
    "................",
};

// Maps a picture character to its colour. Letters are case-sensitive, so 'g' and 'G' differ. '.'
// and any character not listed fall to the default.
COLORREF PaletteColour(char c) {
  switch (c) {
    case 'k':
      return RGB(0, 0, 0);
    case 'w':
      return RGB(255, 255, 255);
    case 'g':
      return RGB(128, 128, 128);
    case 'G':
      return RGB(0, 255, 0);
    case 'y':
      return RGB(128, 128, 0);
    case 'Y':
      return RGB(255, 255, 0);
    case 'b':
      return RGB(0, 0, 128);
    case 'B':
      return RGB(0, 0, 255);
    case 'c':
      return RGB(0, 128, 128);
    case 'R':
      return RGB(255, 0, 0);
    default:
      // The key colour marks pixels that the tool bar treats as transparent, so an unknown
      // character shows as a hole rather than a wrong colour.
      return kToolImageKey;
  }
}

}  // namespace

// Builds one top-down 32-bit DIB section holding every standard image side by side, with one pixel
// per picture character.
HBITMAP CreateStandardToolbarStrip() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // The width is kStdImageCount images of kToolImageWidth pixels each, in a single row.
  info.bmiHeader.biWidth = kToolImageWidth * kStdImageCount;
  // A negative height makes the DIB top-down, so memory row 0 is the top row and each picture's
  // first string lands at the top.
  info.bmiHeader.biHeight = -kToolImageHeight;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits per pixel under BI_RGB each pixel is one uint32_t and rows need no padding, so the
  // stride below is simply the strip width in pixels.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // bits receives the pixel memory, which belongs to the bitmap and goes away when it is deleted.
  HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Returns without painting when there is no bitmap or no pixel memory.
  if (!strip || !bits) return strip;
  auto* pixels = static_cast<uint32_t*>(bits);
  const int stride = kToolImageWidth * kStdImageCount;
  // Images go left to right in kPictures order, image n starting at column n*kToolImageWidth; e.g.
  // image 2 covers columns 32..47.
  for (int image = 0; image < kStdImageCount; ++image) {
    for (int y = 0; y < kRows; ++y) {
      const char* row = kPictures[image * kRows + y];
      for (int x = 0; x < kToolImageWidth; ++x) {
        COLORREF c = PaletteColour(row[x]);
        // COLORREF keeps red in its low byte, while the DIB pixel wants blue low and red at bit
        // 16, so the channels are repacked. The top byte stays 0; e.g. the key 192,192,192 becomes
        // 0x00C0C0C0.
        pixels[y * stride + image * kToolImageWidth + x] = (static_cast<uint32_t>(GetRValue(c)) << 16) |
                                                           (static_cast<uint32_t>(GetGValue(c)) << 8) |
                                                           GetBValue(c);
      }
    }
  }
  // Ownership of the bitmap passes to the caller.
  return strip;
}
