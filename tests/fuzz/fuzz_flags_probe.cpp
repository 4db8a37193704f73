// A data file written and read back by code built as the fuzz build builds
// every reader (optimised, with the engine's block coverage), its coverage
// hook leaving the flags as the engine's hook may leave them. A reader that
// the build breaks fails here the way it fails under the engine: the
// sanitizer reports a fault that is not there.
#include <cstdio>
#include <string>

#include "datamodel/containers.h"
#include "datamodel/data_file.h"
#include "datamodel/serial.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_flags_probe FOLDER\n");
    return 2;
  }
  DATA_VERSION = 230;
  const std::string path = std::string(argv[1]) + "/probe.dat";
  VECTOR_CLASS<VECTOR_CLASS<int>> written;
  for (int row = 0; row < 40; ++row) {
    VECTOR_CLASS<int> cells;
    for (int i = 0; i <= row; ++i) cells.push_back(row * 100 + i);
    written.push_back(cells);
  }
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateDataFileForWrite(&file, path.c_str())) return 1;
  written.Serial(SERIAL_WRITE, nullptr, file);
  if (!CloseDataFile(file)) return 1;
  // Read again and again: the hook runs at every block in between.
  for (int pass = 0; pass < 300; ++pass) {
    file = OpenDataFileForRead(path.c_str());
    if (file == INVALID_HANDLE_VALUE) return 1;
    VECTOR_CLASS<VECTOR_CLASS<int>> read;
    read.Serial(SERIAL_READ, nullptr, file);
    const bool intact = DataFileIntact(file) && DataBytesRemaining(file) == 0;
    CloseDataFile(file);
    if (!intact || !(read == written)) {
      std::fprintf(stderr, "fuzz_flags_probe: the file read back differs (pass %d)\n", pass);
      return 1;
    }
  }
  std::printf("fuzz_flags_probe: read back whole\n");
  return 0;
}
