// The kernel file API (CreateFileA and its companions) over POSIX files.
//
// Names are stored paths (CP932, backslashes, relative to the working folder)
// and are mapped with MapToHostPath. A file created for writing with
// CREATE_ALWAYS or TRUNCATE_EXISTING is a safe save: the bytes go to a
// temporary file in the same folder and CloseHandle renames it over the
// target only when every write succeeded; otherwise the target is untouched.
#pragma once

#include <string>

#include "platform/core/kernel_object.h"
#include "platform/core/last_error.h"
#include "platform/core/win32.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#ifndef CV_SECURITY_ATTRIBUTES_DEFINED
#define CV_SECURITY_ATTRIBUTES_DEFINED
// Accepted and ignored.
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
#endif
// Overlapped I/O is not offered; the argument must be null.
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

// Opens or creates a file. Sharing, attributes and flags are accepted and
// ignored. INVALID_HANDLE_VALUE with the last error set on failure; a safe
// save onto a read-only target or into a missing folder creates nothing.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);
// Reads up to `count` bytes; *read gets the number moved (0 at the end).
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped);
// Writes `count` bytes; a failed or short write marks the handle failed.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped);
// Moves the file pointer; gives its new low 32 bits (INVALID_SET_FILE_POINTER on failure).
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
// Cuts or extends the file at the file pointer.
BOOL SetEndOfFile(HANDLE file);
// The file's size (low 32 bits; the high part in *high when given).
DWORD GetFileSize(HANDLE file, LPDWORD high);
// Pushes written bytes to the disk.
BOOL FlushFileBuffers(HANDLE file);

BOOL DeleteFileA(LPCSTR name);
// Renames; fails when the new name exists (Win32 MoveFile).
BOOL MoveFileA(LPCSTR existing, LPCSTR newName);
// Copies through a safe save of the new file.
BOOL CopyFileA(LPCSTR existing, LPCSTR newName, BOOL failIfExists);
// Not Win32: the first part of a stored path that is a symbolic link
// leading out of the game folder ("user_data" for "user_data\\Window.dat"
// when that folder is such a link), with the link's words (CP932) in
// *target; "" when no part is.
std::string LinkLeadingOut(LPCSTR name, std::string* target);
BOOL CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryA(LPCSTR name);
// FILE_ATTRIBUTE_* of a file or folder, INVALID_FILE_ATTRIBUTES when missing.
// A file without owner write permission is FILE_ATTRIBUTE_READONLY.
DWORD GetFileAttributesA(LPCSTR name);
// The working folder in stored form (CP932, backslashes, "\home\..." for a
// host folder). Gives the length, or the size needed when `size` is too small.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR name);
// The absolute stored form of a name ("." and ".." resolved, backslashes).
// *filePart (when given) points at the last component inside buffer.
DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart);

// Not Win32: the sticky failure mark of a file handle. Writes set it when they
// fail; readers that find a file damaged set it too. A safe save whose handle
// is marked is not committed by CloseHandle.
BOOL FileHasFailed(HANDLE file);
void SetFileFailed(HANDLE file);

// Not Win32, for tests: the next writes on this thread fail once `bytes` more
// bytes were written (a full disk); a negative value switches it off.
void SimulateWriteFailureAfter(long long bytes);
// Not Win32, for tests: the nth rename on this thread from now (1: the next)
// that puts a safe save's temporary in place fails with the host error
// `error`; 0 switches it off.
void SimulateRenameFailure(int nth, int error);
// Not Win32, for tests: watch is called on this thread just before each
// rename that puts a safe save's temporary in place (null: no more).
void WatchSaveRenames(void (*watch)(const char* temp, const char* target));
// Not Win32, for tests: watch is called on this thread between the look at
// a file that is opened as it is (a read, or a write in place) and its open,
// with the file's host path (null: no more).
void WatchOpensAfterTheLook(void (*watch)(const char* host));
