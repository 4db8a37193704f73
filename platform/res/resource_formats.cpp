/*
 * Encodes and decodes the binary resource blocks: dialogs, menus, accelerators and string tables.
 * Writer builds a little-endian byte vector that starts with a four-byte magic and a zero size
 * field, which Finish patches with the final length. Reader accepts a block only when the magic
 * matches and the declared size lies between 8 and the buffer size. Any short read clears its ok
 * flag, and after that every read yields zero or an empty text, so decoders read all fields and
 * check Ok once at the end. Each decoder fills a local value and moves it into out only on
 * success.
 */
#include "platform/res/resource_formats.h"

#include <algorithm>
#include <cstring>

namespace res {

namespace {

class Writer {
 public:
  // The U32(0) holds bytes 4..7 for the total size, so every block must be completed through
  // Finish.
  explicit Writer(const char* magic) {
    bytes_.insert(bytes_.end(), magic, magic + 4);
    U32(0);
  }
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v & 0xFF));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v & 0xFFFF));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  // Texts longer than 65535 bytes are cut so the count and the bytes agree. A 70000-byte string
  // stores count 0xFFFF and its first 65535 bytes.
  void Text(const std::string& s) {
    U16(static_cast<uint16_t>(std::min<size_t>(s.size(), 0xFFFF)));
    bytes_.insert(bytes_.end(), s.begin(), s.begin() + std::min<size_t>(s.size(), 0xFFFF));
  }
  size_t Size() const { return bytes_.size(); }
  // Overwrites four bytes that already exist, least significant first, so at + 4 must not exceed
  // Size().
  void Patch32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void Append(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  std::vector<uint8_t> Finish() {
    Patch32(4, static_cast<uint32_t>(bytes_.size()));
    return std::move(bytes_);
  }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads a block, refusing anything past its declared end.
class Reader {
 public:
  // The declared size must cover at least the 8 header bytes and fit in size. A 100-byte buffer
  // declaring 120 is refused, and one declaring 60 is read only up to byte 60.
  Reader(const void* block, size_t size, const char* magic) : p_(static_cast<const uint8_t*>(block)) {
    if (!p_ || size < 8 || std::memcmp(p_, magic, 4) != 0) return;
    uint32_t declared =
        static_cast<uint32_t>(p_[4] | (p_[5] << 8) | (p_[6] << 16) | (static_cast<uint32_t>(p_[7]) << 24));
    if (declared < 8 || declared > size) return;
    end_ = declared;
    pos_ = 8;
    ok_ = true;
  }
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == end_; }
  uint8_t U8() {
    if (!Need(1)) return 0;
    return p_[pos_++];
  }
  uint16_t U16() {
    uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  std::string Text() {
    uint16_t n = U16();
    // On a short text the count is consumed, no bytes are taken, and the reader fails.
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(p_ + pos_), n);
    pos_ += n;
    return s;
  }

 private:
  // Once ok_ is false it never returns to true. Because pos_ only advances after Need succeeds,
  // pos_ never passes end_, and end_ - pos_ cannot wrap.
  bool Need(size_t n) {
    if (!ok_ || end_ - pos_ < n) {
      ok_ = false;
      return false;
    }
    return true;
  }
  const uint8_t* p_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool ok_ = false;
};

// Children are written only when flag bit 0x10 is set, matching ReadMenuItems, which reads a child
// list only for such items.
void WriteMenuItems(Writer& w, const std::vector<MenuItemData>& items) {
  w.U16(static_cast<uint16_t>(items.size()));
  for (auto& it : items) {
    w.U16(it.flags);
    w.U32(it.id);
    w.Text(it.text);
    if (it.flags & 0x10) WriteMenuItems(w, it.children);
  }
}

// Lists nested deeper than 16 levels are refused, which bounds the recursion on damaged blocks. A
// failing child list returns false at once, and otherwise the loop stops as soon as the reader
// fails.
bool ReadMenuItems(Reader& r, std::vector<MenuItemData>& out, int depth) {
  if (depth > 16) return false;
  uint16_t n = r.U16();
  for (uint16_t i = 0; i < n && r.Ok(); ++i) {
    MenuItemData it;
    it.flags = r.U16();
    it.id = r.U32();
    it.text = r.Text();
    if ((it.flags & 0x10) && !ReadMenuItems(r, it.children, depth + 1)) return false;
    out.push_back(std::move(it));
  }
  return r.Ok();
}

}  // namespace

// The field order must match DecodeDialog exactly, because neither side stores any field names.
std::vector<uint8_t> EncodeDialog(const DialogTemplateData& d) {
  Writer w("CVDT");
  w.U32(d.style);
  w.U32(d.exStyle);
  w.I16(d.x);
  w.I16(d.y);
  w.I16(d.cx);
  w.I16(d.cy);
  w.U16(d.fontSize);
  w.U16(d.fontWeight);
  w.U8(d.italic);
  w.U8(d.charset);
  w.Text(d.menu);
  w.Text(d.className);
  w.Text(d.caption);
  w.Text(d.fontFace);
  w.U16(static_cast<uint16_t>(d.items.size()));
  for (auto& it : d.items) {
    w.U32(it.style);
    w.U32(it.exStyle);
    w.I16(it.x);
    w.I16(it.y);
    w.I16(it.cx);
    w.I16(it.cy);
    w.U32(it.id);
    w.Text(it.className);
    w.Text(it.text);
  }
  return w.Finish();
}

// Reads only the magic and the size field, without bounds, so block must point at 8 or more
// readable bytes.
uint32_t DialogBlockSize(const void* block) {
  const uint8_t* p = static_cast<const uint8_t*>(block);
  if (!p || std::memcmp(p, "CVDT", 4) != 0) return 0;
  return static_cast<uint32_t>(p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<uint32_t>(p[7]) << 24));
}

// If the header is rejected, every read gives zero, the item count is 0, and the final Ok check
// returns false.
bool DecodeDialog(const void* block, size_t size, DialogTemplateData& out) {
  Reader r(block, size, "CVDT");
  DialogTemplateData d;
  d.style = r.U32();
  d.exStyle = r.U32();
  d.x = r.I16();
  d.y = r.I16();
  d.cx = r.I16();
  d.cy = r.I16();
  d.fontSize = r.U16();
  d.fontWeight = r.U16();
  d.italic = r.U8();
  d.charset = r.U8();
  d.menu = r.Text();
  d.className = r.Text();
  d.caption = r.Text();
  d.fontFace = r.Text();
  uint16_t n = r.U16();
  for (uint16_t i = 0; i < n && r.Ok(); ++i) {
    DialogItem it;
    it.style = r.U32();
    it.exStyle = r.U32();
    it.x = r.I16();
    it.y = r.I16();
    it.cx = r.I16();
    it.cy = r.I16();
    it.id = r.U32();
    it.className = r.Text();
    it.text = r.Text();
    d.items.push_back(std::move(it));
  }
  if (!r.Ok()) return false;
  out = std::move(d);
  return true;
}

std::vector<uint8_t> EncodeMenu(const std::vector<MenuItemData>& items) {
  Writer w("CVMN");
  WriteMenuItems(w, items);
  return w.Finish();
}

bool DecodeMenu(const void* block, size_t size, std::vector<MenuItemData>& out) {
  Reader r(block, size, "CVMN");
  std::vector<MenuItemData> items;
  if (!r.Ok() || !ReadMenuItems(r, items, 0)) return false;
  out = std::move(items);
  return true;
}

std::vector<uint8_t> EncodeAccelerators(const std::vector<AccelData>& entries) {
  Writer w("CVAC");
  w.U32(static_cast<uint32_t>(entries.size()));
  for (auto& e : entries) {
    w.U16(e.flags);
    w.U16(e.key);
    w.U16(e.command);
  }
  return w.Finish();
}

bool DecodeAccelerators(const void* block, size_t size, std::vector<AccelData>& out) {
  Reader r(block, size, "CVAC");
  // The count comes from the data, but the loop ends as soon as the bytes run out, so a huge count
  // in a short block stops early and fails.
  uint32_t n = r.U32();
  std::vector<AccelData> v;
  for (uint32_t i = 0; i < n && r.Ok(); ++i) {
    AccelData e;
    e.flags = r.U16();
    e.key = r.U16();
    e.command = r.U16();
    v.push_back(e);
  }
  if (!r.Ok()) return false;
  out = std::move(v);
  return true;
}

// Sorting keeps ids ascending, as the string-table format requires.
std::vector<uint8_t> EncodeStringTable(std::vector<StringEntry> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
  Writer w("CVST");
  w.U32(static_cast<uint32_t>(entries.size()));
  // The texts begin after the 8-byte header, the 4-byte count and 12 bytes per entry. For texts
  // "ab" and "xyz", w.Size() is 12 and the offsets are 36 and 38, giving a total of 41.
  size_t offset = w.Size() + entries.size() * 12;
  for (auto& e : entries) {
    w.U32(e.id);
    w.U32(static_cast<uint32_t>(offset));
    w.U32(static_cast<uint32_t>(e.text.size()));
    offset += e.text.size();
  }
  // Texts are appended in the same sorted order, so each one lands at its recorded offset.
  for (auto& e : entries) w.Append(e.text);
  return w.Finish();
}

}  // namespace res
