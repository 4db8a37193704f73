// A file of the host file system behind a HANDLE; for a safe save, the
// temporary file that CloseHandle commits over the target. A safe save
// gathers its writes in memory and hands them to the host in large blocks
// (nobody reads the temporary file before the commit).
#pragma once

#include <string>

#include "platform/core/file_object.h"

class HostFile : public FileObject {
 public:
  // Takes ownership of fd. With a non-empty target, fd is the temporary file
  // `tempPath`, committed over `target` on Close when nothing failed.
  HostFile(int fd, std::string tempPath = {}, std::string target = {});
  ~HostFile() override;

  DWORD Read(void* buffer, DWORD count, DWORD* moved) override;
  DWORD Write(const void* buffer, DWORD count, DWORD* moved) override;
  DWORD Seek(int64_t distance, DWORD method, int64_t* position) override;
  DWORD Size(int64_t* size) override;
  DWORD Truncate() override;
  DWORD Flush() override;
  BOOL Close() override;

 private:
  BOOL Commit();
  // Writes count bytes straight to the host; 0 or ERROR_DISK_FULL.
  DWORD WriteOut(const char* bytes, size_t count);
  // Hands the gathered writes to the host; 0 or the error (the file is then failed).
  DWORD FlushPending();

  int fd_;
  std::string pending_;
  std::string tempPath_;
  std::string target_;
};
