// Standard MIDI file reader: merges the tracks of a format 0 or 1 file into
// one time-ordered track and keeps it as a format-0 file image, with the
// song's length in seconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SmfFormat {
 public:
  // Offset of the first event in the image (after "MThd", its 6 bytes,
  // "MTrk" and the track length).
  static constexpr size_t kEventsOffset = 22;

  // Reads and converts the file (stored path); on failure the image stays
  // empty and a line goes to the log.
  explicit SmfFormat(const char* file);
  virtual ~SmfFormat() = default;
  SmfFormat(const SmfFormat&) = delete;
  SmfFormat& operator=(const SmfFormat&) = delete;

  // Reads and converts bytes already in memory (as the constructor does).
  bool LoadBytes(const uint8_t* data, size_t size);

  // A variable-length quantity of 1 to 4 bytes; the byte count, or 0 for
  // values above 0x0FFFFFFF.
  static int WriteVarLen(uint8_t* out, uint32_t value);
  // Reads up to 4 bytes (never past `available`); the bytes used.
  static int ReadVarLen(const uint8_t* in, uint32_t* value, size_t available = 4);

  // Data bytes after a channel or system status (not sysex or meta).
  static size_t DataLength(uint8_t status);

  bool HasImage() const { return !image_.empty(); }
  const std::vector<uint8_t>& Image() const { return image_; }
  // Ticks per quarter note, from the source header.
  int Division() const;
  double Length() const { return length_; }
  const std::string& FileName() const { return file_; }

 protected:
  std::vector<uint8_t> image_;
  std::string file_;
  double length_ = 0;
};
