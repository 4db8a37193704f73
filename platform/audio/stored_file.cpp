/*
 * Rejects a null path, then reads the whole file under the sound size limit.
 */
#include "platform/audio/stored_file.h"

#include "platform/core/whole_file.h"

bool ReadStoredFile(const char* path, std::vector<uint8_t>& bytes) {
  return path != nullptr && ReadWholeFile(path, whole_file::kSoundBytes, &bytes);
}
