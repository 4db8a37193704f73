// Whole files read into memory at once. Each kind of file has a bound far
// above any real file of its kind and far below the machine's memory: a
// longer file is refused before anything of it is read or held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/win32.h"

namespace whole_file {
constexpr size_t kPictureBytes = size_t{1} << 30;  // a picture (PNG, BMP, icon)
constexpr size_t kSoundBytes = size_t{1} << 30;    // a sound or music file (WAV, Ogg, MIDI)
constexpr size_t kDataBytes = size_t{256} << 20;   // a data file (tables, stages, save slots)
constexpr size_t kTextBytes = size_t{64} << 20;    // a text file (name lists, settings)
// A read holding this much gives up before its next part once the program
// is asked to end (SetWholeFileReadsEnding).
constexpr size_t kChunkBytes = size_t{16} << 20;
}  // namespace whole_file

// Reads the whole file at a stored path when it holds at most limit bytes.
// False with the last error set when it cannot be opened or read, or
// (ERROR_FILE_TOO_LARGE) when it holds more; bytes is then left as it was.
// A file that grows while it is read is read again from its start, never
// holding more than the bound: refused once it is past it, and with
// ERROR_SHARING_VIOLATION when it still grows on the third reading.
bool ReadWholeFile(LPCSTR path, size_t limit, std::string* bytes);
bool ReadWholeFile(LPCSTR path, size_t limit, std::vector<uint8_t>* bytes);

// The first `start` bytes of a file of at most limit bytes (all of a
// shorter one), as ReadWholeFile reads them: a longer file is refused
// (ERROR_FILE_TOO_LARGE) unread, as a whole read would refuse it.
bool ReadFileStart(LPCSTR path, size_t limit, size_t start, std::string* bytes);

// The program is asked to end (set from a signal handler, cleared when it
// runs on): a read that holds a chunk (16 MiB) then gives up before its
// next one, failing with ERROR_OPERATION_ABORTED, so that no read holds
// the end; shorter files are read whole all the same.
void SetWholeFileReadsEnding(bool ending);
// Whether the program is asked to end: other long work (a copy) gives up
// on it as the reads do.
bool WholeFileReadsEnding();
