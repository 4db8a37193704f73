// D3DX textures: sizes, PNG and BMP files built byte by byte, colour key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "d3d_test_support.h"
#include "platform/d3d/d3dx9.h"
#include "tests/support/in_child.h"
#include "tests/support/temp_folder.h"

namespace {

using d3dtest::DeviceFixture;

// ---- Byte builders ------------------------------------------------------------

struct Bytes {
  // Buffer that every builder appends to; each method returns *this so calls chain.
  std::vector<uint8_t> b;
  Bytes& u8(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // Little-endian: u8 keeps only the low 8 bits of its argument, so le16(0x1234) appends 34 12 and
  // le32(0x12345678) appends 78 56 34 12.
  Bytes& le16(uint32_t v) { return u8(v).u8(v >> 8); }
  Bytes& le32(uint32_t v) { return le16(v).le16(v >> 16); }
  // Big-endian, as PNG stores lengths, sizes and CRCs: be32(13) appends 00 00 00 0D.
  Bytes& be32(uint32_t v) { return u8(v >> 24).u8(v >> 16).u8(v >> 8).u8(v); }
  Bytes& raw(const std::vector<uint8_t>& v) {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
};

// Bitwise CRC-32 as PNG requires: start all ones, shift right and XOR the reflected polynomial,
// invert at the end.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only for odd values, without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// Appends one PNG chunk: the length counts only the data, while the CRC covers the four type bytes
// and the data. That is why type and data are joined first. type must point to at least four
// characters.
void Chunk(Bytes& png, const char* type, const std::vector<uint8_t>& data) {
  png.be32(static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.raw(typed).be32(Crc32(typed.data(), typed.size()));
}

// A PNG of 8-bit RGBA (colour type 6) or RGB (2) pixels, zlib stored blocks.
std::vector<uint8_t> MakePng(int w, int h, const std::vector<uint32_t>& argb, bool alpha) {
  // Each scanline is a filter byte 0 followed by R, G, B and, with alpha, A. A 3 x 2 RGBA image
  // gives 2 * (1 + 12) = 26 bytes.
  std::vector<uint8_t> scan;
  for (int y = 0; y < h; ++y) {
    scan.push_back(0);  // filter: none
    for (int x = 0; x < w; ++x) {
      uint32_t p = argb[y * w + x];
      scan.push_back(p >> 16);
      scan.push_back(p >> 8);
      scan.push_back(p);
      if (alpha) scan.push_back(p >> 24);
    }
  }
  // zlib header 78 01, then one final stored deflate block (byte 1). Its 16-bit LEN and
  // one's-complement NLEN follow little-endian, so only scanline data of at most 65535 bytes fits.
  Bytes z;
  z.u8(0x78)
      .u8(0x01)
      .u8(1)
      .le16(static_cast<uint32_t>(scan.size()))
      .le16(~static_cast<uint32_t>(scan.size()));
  z.raw(scan);
  // Adler-32 of the uncompressed scanlines: a starts at 1 and b at 0, both mod 65521. It is
  // written big-endian as the zlib trailer.
  uint32_t a = 1, b = 0;
  for (uint8_t c : scan) a = (a + c) % 65521, b = (b + a) % 65521;
  z.be32(b << 16 | a);
  Bytes png;
  // The fixed eight-byte PNG signature.
  png.raw({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  Bytes ihdr;
  // IHDR: width, height, bit depth 8, colour type 6 or 2, then compression, filter and interlace
  // methods all 0.
  ihdr.be32(w).be32(h).u8(8).u8(alpha ? 6 : 2).u8(0).u8(0).u8(0);
  Chunk(png, "IHDR", ihdr.b);
  Chunk(png, "IDAT", z.b);
  // IEND carries no data: length 0, type and CRC only.
  Chunk(png, "IEND", {});
  return png.b;
}

// A bottom-up (or top-down) BMP of 24 bits, or of 8 bits with a palette.
std::vector<uint8_t> MakeBmp(int w, int h, const std::vector<uint32_t>& argb, int bits, bool topDown = false,
                             const std::vector<uint32_t>& palette = {}) {
  // Rows are padded to a multiple of 4 bytes. At 24 bits and w = 3, (72 + 31) / 32 * 4 = 12 bytes
  // (9 pixel bytes and 3 padding). At 8 bits, (24 + 31) / 32 * 4 = 4 bytes.
  int stride = ((w * bits + 31) / 32) * 4;
  uint32_t paletteBytes = static_cast<uint32_t>(palette.size() * 4);
  // A 14-byte file header plus a 40-byte info header, then the palette; the pixels start after
  // that.
  uint32_t offset = 54 + paletteBytes;
  Bytes bmp;
  // File size, a reserved zero, then the offset of the pixel data.
  bmp.u8('B').u8('M').le32(offset + stride * h).le32(0).le32(offset);
  // Info header: size 40, width, height (negative for top-down), 1 plane, bit count, compression
  // 0, image size, and the two resolution fields.
  bmp.le32(40)
      .le32(w)
      .le32(topDown ? -h : h)
      .le16(1)
      .le16(bits)
      .le32(0)
      .le32(stride * h)
      .le32(2835)
      .le32(2835);
  // Colours used equals the palette length; important colours 0. Each palette entry is written as
  // little-endian B, G, R and a zero byte.
  bmp.le32(static_cast<uint32_t>(palette.size())).le32(0);
  for (uint32_t c : palette) bmp.le32(c & 0xFFFFFF);
  for (int row = 0; row < h; ++row) {
    // A bottom-up file stores the last image row first; top-down keeps the image order.
    int y = topDown ? row : h - 1 - row;
    std::vector<uint8_t> line(stride, 0);
    for (int x = 0; x < w; ++x) {
      uint32_t p = argb[y * w + x];
      if (bits == 24) {
        // 24-bit pixels are stored B, G, R; the alpha byte is dropped.
        line[x * 3] = p, line[x * 3 + 1] = p >> 8, line[x * 3 + 2] = p >> 16;
      } else {
        // The index is the palette entry that equals the pixel once forced opaque. The last match
        // wins, and a pixel with no match stays index 0.
        for (size_t i = 0; i < palette.size(); ++i)
          if ((palette[i] | 0xFF000000u) == p) line[x] = static_cast<uint8_t>(i);
      }
    }
    bmp.raw(line);
  }
  return bmp.b;
}

// On a failed open, ASSERT_NE returns from this void function. An empty vector skips fwrite, so an
// empty file is still created.
void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(name.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Passed as the colour key to every load in this file.
constexpr uint32_t kKey = 0xFFFF00FFu;  // magenta, the usual transparent colour

// 3 x 2 image: a key pixel in each row, one half-transparent pixel for PNG.
std::vector<uint32_t> Picture() { return {0xFF102030u, kKey, 0x80405060u, kKey, 0xFF708090u, 0xFFA0B0C0u}; }

class FileTextures : public DeviceFixture {
 protected:
  TempFolder folder_;  // the test pictures are files of this process only
  // Loads one mip level as A8R8G8B8 in the managed pool with kKey as colour key. It checks the
  // HRESULT against want, tagged with the file name, and returns the texture or null. The caller
  // releases it.
  IDirect3DTexture9* Load(const char* file, UINT w, UINT h, D3DXIMAGE_INFO* info = nullptr,
                          HRESULT want = D3D_OK, DWORD filter = D3DX_FILTER_NONE) {
    IDirect3DTexture9* t = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileExA(device_, file, w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                           filter, D3DX_DEFAULT, kKey, info, nullptr, &t),
              want)
        << file;
    return t;
  }
};

TEST_F(FileTextures, PngKeyBecomesTransparentBlackAndSmallImageSitsTopLeft) {
  std::vector<uint32_t> picture = Picture();
  // Alpha 0x80 turns it into 0x80FF00FF, which must survive as a colour.
  picture[5] = kKey & 0x80FFFFFFu;  // the key's colour at another alpha is not the key
  WriteFile("key_rgba.png", MakePng(3, 2, picture, true));
  D3DXIMAGE_INFO info{};
  // A 3 x 2 image into a 4 x 4 texture with no filter: the image fills the top-left corner and the
  // rest stays zero.
  IDirect3DTexture9* t = Load("key_rgba.png", 4, 4, &info);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(info.Width, 3u);
  EXPECT_EQ(info.Height, 2u);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
  std::vector<uint32_t> got = d3dtest::LockTexture(t);
  // Rows of four: row 0 has the two image pixels beside the keyed one, then padding; row 1 has the
  // keyed pixel as 0, then 0xFF708090 and 0x80FF00FF; rows 2 and 3 are empty.
  std::vector<uint32_t> want = {0xFF102030u, 0, 0x80405060u, 0, 0, 0xFF708090u, 0x80FF00FFu, 0,
                                0,           0, 0,           0, 0, 0,           0,           0};
  EXPECT_EQ(got, want);
  t->Release();
}

TEST_F(FileTextures, BmpFilesOfTwentyFourAndEightBits) {
  std::vector<uint32_t> opaque = Picture();
  // A 24-bit BMP has no alpha, so the half-transparent pixel is made opaque to compare across all
  // three files.
  opaque[2] = 0xFF405060u;
  WriteFile("key24.bmp", MakeBmp(3, 2, opaque, 24));
  WriteFile("key24_topdown.bmp", MakeBmp(3, 2, opaque, 24, true));
  // Every pixel colour is in the palette; index 1 is the key colour.
  WriteFile("key8.bmp", MakeBmp(3, 2, opaque, 8, false, {0x102030, 0xFF00FF, 0x405060, 0x708090, 0xA0B0C0}));
  std::vector<uint32_t> want = {0xFF102030u, 0, 0xFF405060u, 0, 0xFF708090u, 0xFFA0B0C0u};
  for (const char* file : {"key24.bmp", "key24_topdown.bmp", "key8.bmp"}) {
    D3DXIMAGE_INFO info{};
    // With D3DX_DEFAULT sizes the texture here comes out 3 x 2, the size of the image, since want
    // has six pixels.
    IDirect3DTexture9* t = Load(file, D3DX_DEFAULT, D3DX_DEFAULT, &info);
    ASSERT_NE(t, nullptr) << file;
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_BMP);
    EXPECT_EQ(d3dtest::LockTexture(t), want) << file;
    t->Release();
  }
}

TEST_F(FileTextures, BadFilesAreRefused) {
  std::vector<uint8_t> png = MakePng(3, 2, Picture(), true);
  WriteFile("empty.png", {});
  WriteFile("text.png", {'h', 'e', 'l', 'l', 'o'});
  // The truncated PNG stops halfway, inside its chunks; the BMP below loses its last 4 pixel
  // bytes.
  WriteFile("truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));
  std::vector<uint8_t> bmp = MakeBmp(3, 2, Picture(), 24);
  WriteFile("truncated.bmp", std::vector<uint8_t>(bmp.begin(), bmp.end() - 4));
  // Changes the signature's first byte, so the file no longer starts with "BM".
  bmp[0] = 'X';
  WriteFile("not_bm.bmp", bmp);
  for (const char* file : {"empty.png", "text.png", "truncated.png", "truncated.bmp", "not_bm.bmp"})
    EXPECT_EQ(Load(file, D3DX_DEFAULT, D3DX_DEFAULT, nullptr, D3DXERR_INVALIDDATA), nullptr);
  // A file that does not exist gives a different error from a malformed one.
  EXPECT_EQ(Load("missing.png", D3DX_DEFAULT, D3DX_DEFAULT, nullptr, D3DERR_NOTAVAILABLE), nullptr);
}

// A picture that is a FIFO, or a link to one, is refused at once: the
// load never waits for a writer.
TEST_F(FileTextures, AFifoIsRefusedWithoutWaiting) {
  // A FIFO with no writer would block a plain open. The load therefore runs inside InChild, where
  // a negative result is reported as a wait.
  ASSERT_EQ(mkfifo("pipe.png", 0666), 0);
  // The link checks that a path reaching a FIFO indirectly is refused too.
  ASSERT_EQ(symlink("pipe.png", "link.png"), 0);
  for (const char* file : {"pipe.png", "link.png"}) {
    SCOPED_TRACE(file);
    // The child returns 0 only when the load fails and leaves no texture.
    const int refused = InChild([this, file] {
      IDirect3DTexture9* t = nullptr;
      return D3DXCreateTextureFromFileExA(device_, file, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
                                          D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, kKey, nullptr,
                                          nullptr, &t) != D3D_OK &&
                     !t
                 ? 0
                 : 1;
    });
    EXPECT_EQ(refused, 0) << (refused < 0 ? "the load waited" : "not refused");
  }
}

TEST_F(FileTextures, StoredPathsGoThroughTheHostMapping) {
  WriteFile("key_rgb.png", MakePng(3, 2, Picture(), false));
  // A backslash path and an upper-case name must reach the lower-case file written above.
  IDirect3DTexture9* t = Load(".\\KEY_RGB.PNG", 3, 2);
  ASSERT_NE(t, nullptr);
  std::vector<uint32_t> got = d3dtest::LockTexture(t);
  // The key pixel becomes 0.
  EXPECT_EQ(got[1], 0u);
  EXPECT_EQ(got[2], 0xFF405060u);  // no alpha in the file: opaque
  t->Release();
}

TEST_F(FileTextures, PowerOfTwoDeviceGetsFittedTextures) {
  // With the POW2 cap, sizes round up to powers of two: 640 x 480 becomes 1024 x 512, and the 3 x
  // 2 file becomes 4 x 2.
  DeviceTestSwitches::SetExtraTextureCaps(D3DPTEXTURECAPS_POW2);
  IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(
      D3DXCreateTexture(device_, 640, 480, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &t),
      D3D_OK);
  D3DSURFACE_DESC desc;
  t->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 1024u);
  EXPECT_EQ(desc.Height, 512u);
  EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
  EXPECT_EQ(desc.Usage, static_cast<DWORD>(D3DUSAGE_RENDERTARGET));
  t->Release();
  WriteFile("fit.png", MakePng(3, 2, Picture(), true));
  t = Load("fit.png", D3DX_DEFAULT, D3DX_DEFAULT);
  ASSERT_NE(t, nullptr);
  t->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 4u);
  EXPECT_EQ(desc.Height, 2u);
  t->Release();
}

TEST_F(FileTextures, SystemMemoryDynamicTextureFromFile) {
  WriteFile("dyn.png", MakePng(3, 2, Picture(), true));
  IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileExA(device_, "dyn.png", 3, 2, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8,
                                         D3DPOOL_SYSTEMMEM, D3DX_FILTER_NONE, D3DX_DEFAULT, kKey, nullptr,
                                         nullptr, &t),
            D3D_OK);
  // The colour key applies in system memory too.
  EXPECT_EQ(d3dtest::LockTexture(t)[1], 0u);
  EXPECT_EQ(device_->SetTexture(0, t), D3DERR_INVALIDCALL);  // not sampled from system memory
  t->Release();
}

}  // namespace
