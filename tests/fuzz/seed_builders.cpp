/*
 * Builds small valid inputs in two ways: bytes packed by hand through the Out writer (BMP, WAV,
 * MIDI, ELF) and output from real encoders (the PNG writer, libvorbis with libogg, the resource
 * encoders). Each builder returns fresh bytes and keeps no state of its own. SmallPng goes through
 * the scratch folder and overwrites seed.png on each call.
 */
#include "tests/fuzz/seed_builders.h"

#include <elf.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/gdi/png_writer.h"
#include "platform/res/resource.h"
#include "platform/res/resource_formats.h"
#include "tests/fuzz/scratch_file.h"

namespace seedbuild {

namespace {

// Appends integers byte by byte and returns itself for chaining. U16 and U32 are little-endian, so
// U32(0x11223344) gives 44 33 22 11, while BE16 and BE32 are big-endian. Each U8 keeps only the
// low byte of its argument.
struct Out {
  std::vector<uint8_t> b;
  Out& U8(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Out& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  Out& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  Out& BE16(uint32_t v) { return U8(v >> 8).U8(v); }
  Out& BE32(uint32_t v) { return BE16(v >> 16).BE16(v); }
  Out& Text(const char* s) {
    b.insert(b.end(), s, s + std::strlen(s));
    return *this;
  }
  Out& Raw(const std::vector<uint8_t>& v) {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
};

// A BMP file with a 40-byte info header (plus masks for bit fields).
std::vector<uint8_t> Bmp(int width, int height, int bits, uint32_t compression, const std::vector<uint32_t>& extra,
                         int colours) {
  const int rows = height < 0 ? -height : height;
  // Rows are padded to a multiple of four bytes. Width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
  // bytes per row; at 8 bits it gives (24 + 31) / 32 * 4 = 4.
  const int stride = ((width * bits + 31) / 32) * 4;
  // Pixel data starts after the 14-byte file header, the 40-byte info header and the extra words,
  // which are the colour table or the bit-field masks.
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(extra.size()) * 4;
  Out o;
  o.Text("BM").U32(offset + static_cast<uint32_t>(stride * rows)).U32(0).U32(offset);
  o.U32(40).U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(height)).U16(1).U16(static_cast<uint32_t>(bits));
  o.U32(compression).U32(static_cast<uint32_t>(stride * rows)).U32(2835).U32(2835).U32(static_cast<uint32_t>(colours)).U32(0);
  for (uint32_t e : extra) o.U32(e);
  for (int i = 0; i < stride * rows; ++i) o.U8(static_cast<uint32_t>(i * 37 + 11));
  return o.b;
}

}  // namespace

std::vector<std::vector<uint8_t>> Bitmaps() {
  // The first seed's four extra words are its colour table, with colours 4. The third's three
  // words are masks, and compression 3 is BI_BITFIELDS in the BMP format.
  return {Bmp(3, 2, 8, 0, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, 4),
          Bmp(3, 2, 24, 0, {}, 0),
          Bmp(2, -2, 32, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}, 0)};
}

std::vector<uint8_t> SmallPng() {
  const uint32_t pixels[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
  const std::string path = ScratchFile::Folder() + "/seed.png";
  if (!WriteRgbPng(path, 3, 2, pixels, 3)) return {};
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> SmallWave() {
  Out data;
  for (int i = 0; i < 16; ++i) data.U16(static_cast<uint32_t>(i * 1000)).U16(static_cast<uint32_t>(-i * 1000));
  Out o;
  // The RIFF size counts everything after itself: 4 for "WAVE", 8 + 16 for the fmt chunk and 8 +
  // 64 for the data chunk, 100 in all.
  o.Text("RIFF").U32(4 + 8 + 16 + 8 + static_cast<uint32_t>(data.b.size())).Text("WAVE");
  // PCM format 1 with two channels at 22050 Hz and 4 bytes per frame, so the byte rate is 22050 *
  // 4 = 88200.
  o.Text("fmt ").U32(16).U16(1).U16(2).U32(22050).U32(22050 * 4).U16(4).U16(16);
  o.Text("data").U32(static_cast<uint32_t>(data.b.size())).Raw(data.b);
  return o.b;
}

std::vector<uint8_t> SmallOgg() {
  vorbis_info info;
  vorbis_info_init(&info);
  std::vector<uint8_t> out;
  // VBR at quality 0.1 for one channel; if setup fails, the info is cleared and an empty vector
  // returned.
  if (vorbis_encode_init_vbr(&info, 1, 22050, 0.1f) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet header, commentPacket, codebooks;
  // The three header packets go in first, and the flush below puts them on pages of their own
  // before any audio page, as Ogg Vorbis requires.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  auto take = [&](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&stream, &page)) take(page);
  // 2205 frames at 22050 Hz make a tenth of a second; only channel 0 is filled, since the encoder
  // was set up with one channel.
  const int frames = 2205;
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) buffer[0][i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
  vorbis_analysis_wrote(&dsp, frames);
  // Writing zero frames marks the end of the input, so blockout drains the remaining blocks and
  // the last packet closes the stream.
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) take(page);
    }
  }
  while (ogg_stream_flush(&stream, &page)) take(page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<uint8_t> SmallMidi() {
  Out tempo;
  tempo.U8(0).U8(0xFF).U8(0x51).U8(3).U8(0x07).U8(0xA1).U8(0x20);  // 500000 us per quarter
  tempo.U8(0).U8(0xF0).U8(3).U8(0x7E).U8(0x7F).U8(0xF7);
  tempo.U8(0).U8(0xFF).U8(0x2F).U8(0);
  Out notes;
  notes.U8(0).U8(0xC0).U8(5);
  // Note-on for 60, then after 48 ticks the pair 64, 100 with no status byte, which reuses 0x90.
  notes.U8(0).U8(0x90).U8(60).U8(100).U8(48).U8(64).U8(100);  // running status
  notes.U8(48).U8(0x80).U8(60).U8(0).U8(0).U8(64).U8(0);
  notes.U8(0).U8(0xFF).U8(0x01).U8(2).Text("ab");
  notes.U8(0).U8(0xB0).U8(7).U8(90);
  notes.U8(96).U8(0xFF).U8(0x2F).U8(0);
  Out o;
  // Header: length 6, format 1, two tracks and 96 ticks per quarter note, all big-endian as MIDI
  // files store them.
  o.Text("MThd").BE32(6).BE16(1).BE16(2).BE16(96);
  o.Text("MTrk").BE32(static_cast<uint32_t>(tempo.b.size())).Raw(tempo.b);
  o.Text("MTrk").BE32(static_cast<uint32_t>(notes.b.size())).Raw(notes.b);
  return o.b;
}

std::vector<std::vector<uint8_t>> ResourceBlocks() {
  res::DialogTemplateData d;
  d.style = 0x80C80000;
  d.cx = 120;
  d.cy = 60;
  d.fontSize = 9;
  d.caption = "caption";
  d.fontFace = "face";
  res::DialogItem ok;
  ok.className = "BUTTON";
  ok.text = "OK";
  ok.id = 1;
  d.items = {ok, ok};
  res::MenuItemData leaf;
  leaf.id = 100;
  leaf.text = "&Open";
  res::MenuItemData popup;
  popup.flags = 0x10;  // a popup
  popup.text = "&File";
  popup.children = {leaf, leaf};
  std::vector<res::AccelData> keys = {{1, 0x4F, 100}, {0x19, 0x53, 101}};
  return {res::EncodeDialog(d), res::EncodeMenu({popup, leaf}), res::EncodeAccelerators(keys),
          res::EncodeStringTable({{1, "one"}, {2, "two"}, {40000, "last"}})};
}

std::vector<uint8_t> SmallProgram() {
  const std::vector<uint8_t> strings = res::EncodeStringTable({{1, "marker"}, {2, "second"}});
  // The name table starts with a null byte, so offset 0 is the empty name that section 0 uses.
  std::string names(1, '\0');
  const uint32_t shstrtabName = static_cast<uint32_t>(names.size());
  names += std::string(".shstrtab") + '\0';
  const uint32_t stringsName = static_cast<uint32_t>(names.size());
  names += std::string(res::kStringSectionName) + '\0';

  const uint64_t namesAt = sizeof(Elf64_Ehdr);
  const uint64_t stringsAt = namesAt + names.size();
  // Section headers start at the next multiple of 8 after the string data, the alignment
  // Elf64_Shdr needs. If the data ended at 71, they would start at (71 + 7) & ~7 = 72.
  const uint64_t sectionsAt = (stringsAt + strings.size() + 7) & ~uint64_t{7};
  Elf64_Ehdr eh{};
  std::memcpy(eh.e_ident, ELFMAG, SELFMAG);
  eh.e_ident[EI_CLASS] = ELFCLASS64;
  eh.e_ident[EI_DATA] = ELFDATA2LSB;
  eh.e_ident[EI_VERSION] = EV_CURRENT;
  eh.e_type = ET_EXEC;
  eh.e_machine = EM_X86_64;
  eh.e_version = EV_CURRENT;
  eh.e_ehsize = sizeof(Elf64_Ehdr);
  eh.e_shoff = sectionsAt;
  eh.e_shentsize = sizeof(Elf64_Shdr);
  eh.e_shnum = 3;
  eh.e_shstrndx = 1;
  Elf64_Shdr sections[3] = {};
  sections[1].sh_name = shstrtabName;
  sections[1].sh_type = SHT_STRTAB;
  sections[1].sh_offset = namesAt;
  sections[1].sh_size = names.size();
  sections[2].sh_name = stringsName;
  sections[2].sh_type = SHT_PROGBITS;
  sections[2].sh_offset = stringsAt;
  sections[2].sh_size = strings.size();

  std::vector<uint8_t> out(sectionsAt + sizeof sections, 0);
  std::memcpy(out.data(), &eh, sizeof eh);
  std::memcpy(out.data() + namesAt, names.data(), names.size());
  std::memcpy(out.data() + stringsAt, strings.data(), strings.size());
  std::memcpy(out.data() + sectionsAt, sections, sizeof sections);
  return out;
}

std::string SmallScript() {
  return "#define IDD_SAMPLE 101\n"
         "#define IDC_NAME (IDD_SAMPLE + 2 * 3)\n"
         "#define IDM_MAIN 200\n"
         "IDD_SAMPLE DIALOG 0, 0, 160, 80\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION\n"
         "CAPTION \"Sample\"\n"
         "FONT 9, \"MS Gothic\"\n"
         "BEGIN\n"
         "  EDITTEXT IDC_NAME, 8, 8, 100, 12, ES_AUTOHSCROLL\n"
         "  DEFPUSHBUTTON \"OK\", IDOK, 8, 40, 50, 14\n"
         "  CONTROL \"\", 1001, \"STATIC\", SS_LEFT, 8, 60, 40, 8\n"
         "END\n"
         "IDM_MAIN MENU\n"
         "BEGIN\n"
         "  POPUP \"&File\"\n"
         "  BEGIN\n"
         "    MENUITEM \"&Open\\tCtrl+O\", 40001\n"
         "    MENUITEM SEPARATOR\n"
         "    MENUITEM \"E&xit\", 40002, GRAYED\n"
         "  END\n"
         "END\n"
         "IDM_MAIN ACCELERATORS\n"
         "BEGIN\n"
         "  \"O\", 40001, VIRTKEY, CONTROL\n"
         "  VK_F5, 40003, VIRTKEY\n"
         "END\n"
         "STRINGTABLE\n"
         "BEGIN\n"
         "  1, \"one\"\n"
         "  IDC_NAME, \"name\"\n"
         "END\n";
}

std::string SmallSkillCsv() {
  // CRLF line ends. The rows hold a quoted cell with a comma and a doubled quote, full-width
  // digits in numeric columns, a negative value, a non-numeric cell and an empty last cell.
  return "データタイプ\r\nスキル01\r\n\r\n"
         "No.,スキル名_d,値段_d,透明度_d,ソート番号_d,Memo\r\n"
         "1,\"火,\"\"球\",１２０,300,1.5,x\r\n"
         "2,あいうえおかきくけこ,-1,－５,abc,\r\n";
}

std::string LongCellSkillCsv() {
  std::string text = SmallSkillCsv();
  // rfind finds the start of the last row, so the 300-byte cell replaces only that row and the
  // first row is kept as it is.
  return text.substr(0, text.rfind("2,")) + "2," + std::string(300, 'n') + ",1,2,3,\r\n";
}

}  // namespace seedbuild
