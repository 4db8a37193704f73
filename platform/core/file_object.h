// An open file behind a HANDLE: a host file or a memory block.
#pragma once

#include <cstdint>

#include "platform/core/kernel_object.h"

// The operations the kernel file API dispatches to. Positions and sizes are
// 64-bit; errors are Win32 codes (0 for success).
class FileObject : public KernelObject {
 public:
  // Reads up to count bytes at the file pointer; *moved gets the count read.
  virtual DWORD Read(void* buffer, DWORD count, DWORD* moved) = 0;
  // Writes count bytes at the file pointer; *moved gets the count written.
  virtual DWORD Write(const void* buffer, DWORD count, DWORD* moved) = 0;
  // Moves the file pointer; *position gets the new pointer.
  virtual DWORD Seek(int64_t distance, DWORD method, int64_t* position) = 0;
  virtual DWORD Size(int64_t* size) = 0;
  virtual DWORD Truncate() = 0;
  virtual DWORD Flush() { return 0; }

  bool failed() const { return failed_; }
  void set_failed() { failed_ = true; }

 private:
  bool failed_ = false;
};
