// Small inputs built byte by byte, for formats and shapes the bundled game
// does not hold (bit-field bitmaps, Ogg, program files, resource blocks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace seedbuild {

// 8-bit with a colour table, 24-bit bottom-up, 32-bit bit-field top-down.
std::vector<std::vector<uint8_t>> Bitmaps();
// A 3 x 2 RGB PNG.
std::vector<uint8_t> SmallPng();
// A 16-bit stereo PCM WAV of a few frames.
std::vector<uint8_t> SmallWave();
// A tenth of a second of Ogg Vorbis.
std::vector<uint8_t> SmallOgg();
// A format-1 file of two tracks: tempo, notes with running status, a
// system-exclusive event, an end of track.
std::vector<uint8_t> SmallMidi();
// A dialog, a menu with a popup, accelerators and a string table, encoded.
std::vector<std::vector<uint8_t>> ResourceBlocks();
// A 64-bit ELF file with a string-table section holding strings 1 and 2.
std::vector<uint8_t> SmallProgram();
// A resource script using defines, expressions and every resource kind.
std::string SmallScript();
// A skill CSV file of two skills: a quoted name, full-width digits, values
// out of range and a name too long.
std::string SmallSkillCsv();
// The same file with a name of 300 bytes in its last row, more than the
// import keeps of a cell: the read cuts the file there.
std::string LongCellSkillCsv();

}  // namespace seedbuild
