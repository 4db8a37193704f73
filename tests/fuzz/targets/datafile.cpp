// Data and table files of every record kind: the first byte picks the kind,
// the rest is the file. Each file is read as the programs read it (whole
// record or table, then normalised) and dumped as datdump dumps it.
#include <memory>
#include <string>

#include "datamodel/data_file.h"
#include "datamodel/record_kinds.h"
#include "datamodel/serial.h"
#include "platform/core/file_wrappers.h"
#include "platform/core/services.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

namespace {

// The read of the kind's loader: records read over the remaining bytes,
// each normalised once the file read cleanly.
void LoadAndNormalize(const RecordKind& kind, const char* path) {
  if (kind.headerless) {
    std::unique_ptr<cSerial> record = kind.make();
    g_ReadVersion = DATA_VERSION;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!OpenFileRead(&file, path)) return;
    record->Load(file);
    if (DataFileIntact(file)) record->Normalize();
    CloseDataFile(file);
    return;
  }
  HANDLE file = OpenDataFileForRead(path);
  if (file == INVALID_HANDLE_VALUE) return;
  int count = 1;
  if (kind.isTable && !ReadCount(file, 1, &count)) count = 0;
  for (int i = 0; i < count && DataFileIntact(file); ++i) {
    std::unique_ptr<cSerial> record = kind.make();
    record->Load(file);
    if (DataFileIntact(file)) record->Normalize();
  }
  CloseDataFile(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<RecordKind>& kinds = RecordKinds();
  const RecordKind& kind = kinds[data[0] % kinds.size()];
  const std::string path = ScratchFile::Write("input.dat", data + 1, size - 1);
  if (path.empty()) return 0;
  LoadAndNormalize(kind, path.c_str());
  std::string json, error;
  DumpDataFile(kind, path.c_str(), json, error);
  headless::ResetServices();
  return 0;
}
