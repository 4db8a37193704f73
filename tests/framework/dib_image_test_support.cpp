/*
 * Test helpers that build BMP and PNG files byte by byte in memory and write them to disk. Bytes
 * appends little-endian, big-endian, raw and text values in call order. MakeBmp lays out a 14-byte
 * file header, a header of headerSize bytes, the colour table, a filler gap and padded rows.
 * MakePng emits the signature and IHDR, IDAT and IEND chunks, each with its length and CRC. The
 * single IDAT holds an uncompressed zlib stream.
 */
#include "dib_image_test_support.h"

#include <filesystem>
#include <fstream>

namespace dibtest {

namespace {

// Standard reflected CRC-32, one bit per inner step. 0u - (crc & 1u) is all ones when the low bit
// is set and zero otherwise, so the polynomial is XORed in only for odd values, with no branch.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// Writes one PNG chunk: a big-endian body length, then type and body, then a CRC taken over type
// plus body but not over the length.
void Chunk(Bytes& out, const char* type, const std::vector<uint8_t>& body) {
  out.BE32(static_cast<uint32_t>(body.size()));
  Bytes typed;
  typed.Text(type).Raw(body);
  out.Raw(typed.data).BE32(Crc32(typed.data.data(), typed.data.size()));
}

// zlib stream of one stored block.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
  // The header bytes are followed by a final stored deflate block, whose LEN and its complement
  // are written as 16-bit values. raw must therefore be at most 65535 bytes.
  Bytes z;
  z.U8(0x78).U8(0x01).U8(0x01).U16(static_cast<uint32_t>(raw.size())).U16(~static_cast<uint32_t>(raw.size()));
  z.Raw(raw);
  // Adler-32 of the uncompressed bytes, stored big-endian after the data as zlib requires.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  z.BE32((b << 16) | a);
  return z.data;
}

}  // namespace

std::vector<uint8_t> MakeBmp(const BmpLayout& layout) {
  const int height = static_cast<int>(layout.rows.size());
  // Example: width 3 at 24 bits gives 9 row bytes, rounded up to a 12-byte stride.
  const uint32_t rowBytes = static_cast<uint32_t>(layout.width * layout.bits / 8);
  const uint32_t stride = (rowBytes + 3) & ~3u;
  const uint32_t table = static_cast<uint32_t>(layout.colours.size()) * 4;
  // With the 40-byte header, no colours and no gap, the pixels start at 14 + 40 = 54.
  const uint32_t offset = 14 + layout.headerSize + table + layout.gap;
  Bytes b;
  b.Text("BM").U32(offset + stride * height).U16(0).U16(0).U32(offset);
  // A top-down image stores its height negated; the cast to uint32_t keeps the two's-complement
  // bits.
  b.U32(layout.headerSize).U32(layout.width).U32(layout.topDown ? -height : height).U16(1).U16(layout.bits);
  b.U32(0).U32(stride * height).U32(2835).U32(2835).U32(static_cast<uint32_t>(layout.colours.size())).U32(0);
  // A header larger than 40 bytes, such as 108, is zero-filled after the 40 fields written above.
  for (uint32_t i = 40; i < layout.headerSize; ++i) b.U8(0);
  for (uint32_t c : layout.colours) b.U32(c);
  for (uint32_t i = 0; i < layout.gap; ++i) b.U8(0xEE);
  for (int r = 0; r < height; ++r) {
    // layout.rows is top row first, so a bottom-up file reads it backwards.
    const Row& row = layout.rows[layout.topDown ? r : height - 1 - r];
    b.Raw(row);
    // Pads each row with zeros up to the stride.
    for (uint32_t i = static_cast<uint32_t>(row.size()); i < stride; ++i) b.U8(0);
  }
  return b.data;
}

std::vector<uint8_t> MakePng(int width, int colourType, const std::vector<Row>& rows) {
  Bytes png;
  png.Raw({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  Bytes ihdr;
  // Height, bit depth 8, the given colour type, then zero compression, filter and interlace bytes.
  ihdr.BE32(width).BE32(static_cast<uint32_t>(rows.size())).U8(8).U8(colourType).U8(0).U8(0).U8(0);
  Chunk(png, "IHDR", ihdr.data);
  std::vector<uint8_t> raw;
  for (const Row& row : rows) {
    // Each scanline gets filter type 0 (None), so the row bytes pass through unchanged.
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  Chunk(png, "IDAT", Stored(raw));
  Chunk(png, "IEND", {});
  return png.data;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path p(path);
  // Creates missing folders first; the stream then truncates any existing file.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dibtest
