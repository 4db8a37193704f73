// A file of the host file system behind a HANDLE; for a safe save, the
// temporary file that CloseHandle commits over the target. A safe save
// gathers its writes in memory and hands them to the host in large blocks
// (nobody reads the temporary file before the commit).
#pragma once

#include <string>

#include "platform/core/file_object.h"
#include "platform/core/safe_save.h"

// Opens the file at host (links followed) for reading: a regular file
// only, opened without waiting on a pipe, so a FIFO, a device or a folder
// is refused (EACCES) rather than blocking. Its descriptor, or -1 with
// errno set.
int OpenRegularFileForReading(const std::string& host);
// Between the look at a file and its open (WatchOpensAfterTheLook).
void LookedAt(const std::string& host);

class HostFile : public FileObject {
 public:
  // Takes ownership of fd.
  explicit HostFile(int fd);
  // A safe save: takes ownership of save.fd, the temporary committed over
  // save.target on Close when nothing failed.
  explicit HostFile(const safe_save::Finished& save);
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
  // Writes count bytes straight to the host; 0 or the error.
  DWORD WriteOut(const char* bytes, size_t count);
  // Hands the gathered writes to the host; 0 or the error (the file is then failed).
  DWORD FlushPending();
  // Marks the file failed, keeping the first error; gives error.
  DWORD Fail(DWORD error);

  safe_save::Finished save_;  // fd and, for a safe save, its paths
  std::string pending_;
  DWORD error_ = 0;
};
