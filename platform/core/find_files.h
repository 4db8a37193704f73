// Folder listing the Win32 way: FindFirstFileA / FindNextFileA / FindClose.
//
// Patterns are a stored path whose last component is "*", "*.*" or "*.ext"
// (the extension matched ignoring ASCII case), or an exact name.
#pragma once

#include "platform/core/files.h"

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];  // CP932
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;

// The first entry matching the pattern ("." and ".." included for "*" as
// Win32 lists them). INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when
// nothing matches. Names that do not convert to CP932 are skipped.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
// The next entry; FALSE with ERROR_NO_MORE_FILES at the end.
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
// Ends a search.
BOOL FindClose(HANDLE find);
