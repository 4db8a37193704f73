// Win32 base types and kernel constants, as the programs' code expects them.
// Window-system names live in platform/ui; this header is the common ground.
#pragma once

#include <cstddef>
#include <cstdint>

typedef unsigned char BYTE;
typedef unsigned short WORD;
// Fixed at 32 bits through uint32_t and int32_t, so DWORD and LONG fields keep their size on the
// 64-bit build.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
// An int, not bool: any nonzero value is true, so test against FALSE rather than TRUE.
typedef int BOOL;
typedef int INT;
typedef unsigned int UINT;
typedef char CHAR;
typedef short SHORT;
typedef unsigned short USHORT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef float FLOAT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef BOOL* LPBOOL;

// Pointer-sized slots (the build is 64-bit; stored files keep 32-bit fields).
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t DWORD_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

typedef void* HANDLE;
typedef HANDLE* PHANDLE;

// Each handle kind is a pointer to its own incomplete struct, so an HWND does not silently convert
// to an HDC, though every kind converts to HANDLE as void*.
#define CV_DECLARE_HANDLE(name) \
  struct name##__;              \
  typedef struct name##__* name
CV_DECLARE_HANDLE(HWND);
CV_DECLARE_HANDLE(HINSTANCE);
CV_DECLARE_HANDLE(HMENU);
CV_DECLARE_HANDLE(HACCEL);
CV_DECLARE_HANDLE(HDC);
CV_DECLARE_HANDLE(HICON);
CV_DECLARE_HANDLE(HBRUSH);
CV_DECLARE_HANDLE(HPEN);
CV_DECLARE_HANDLE(HFONT);
CV_DECLARE_HANDLE(HBITMAP);
CV_DECLARE_HANDLE(HRGN);
CV_DECLARE_HANDLE(HHOOK);
CV_DECLARE_HANDLE(HIMC);
CV_DECLARE_HANDLE(HRSRC);
CV_DECLARE_HANDLE(HPALETTE);
CV_DECLARE_HANDLE(HKEY);
// These are aliases, not new kinds: an HCURSOR is an HICON, and HGDIOBJ and HGLOBAL accept any
// handle.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HANDLE HGDIOBJ;
typedef HANDLE HGLOBAL;

// Red in the low byte, then green and blue; see RGB below.
typedef DWORD COLORREF;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define MAX_PATH 260
// All bits set, distinct from null; CreateFileA reports failure with this value.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

#define WINAPI
#define CALLBACK
#define APIENTRY

// A 128-bit interface or device identifier.
struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};

struct RECT {
  LONG left, top, right, bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
  LONG x, y;
};
typedef POINT* LPPOINT;

struct SIZE {
  LONG cx, cy;
};
typedef SIZE* LPSIZE;

struct FILETIME {
  DWORD dwLowDateTime, dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};
// LowPart comes first, so on a little-endian build it holds the low 32 bits of QuadPart.
union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  ULONGLONG QuadPart;
};

inline constexpr WORD LOWORD(DWORD_PTR l) { return static_cast<WORD>(l & 0xFFFF); }
// Only bits 16 to 31 count: HIWORD(0x12345678) is 0x1234, and anything above 32 bits is ignored.
inline constexpr WORD HIWORD(DWORD_PTR l) { return static_cast<WORD>((l >> 16) & 0xFFFF); }
inline constexpr BYTE LOBYTE(DWORD_PTR w) { return static_cast<BYTE>(w & 0xFF); }
inline constexpr BYTE HIBYTE(DWORD_PTR w) { return static_cast<BYTE>((w >> 8) & 0xFF); }
// Each half is cut to 16 bits and the result is a signed LONG, so MAKELONG(1, 0xFFFF) is
// 0xFFFF0001, that is -65535.
inline constexpr LONG MAKELONG(DWORD lo, DWORD hi) {
  return static_cast<LONG>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
inline constexpr WPARAM MAKEWPARAM(DWORD lo, DWORD hi) {
  // Passing through DWORD zero-extends the value, so MAKEWPARAM(1, 0xFFFF) is 0xFFFF0001, while
  // MAKELPARAM keeps the sign and gives -65535.
  return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
inline constexpr LPARAM MAKELPARAM(DWORD lo, DWORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  // RGB(255, 128, 0) is 0x000080FF.
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Error codes (GetLastError).
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_DATA 13
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_EOF 38
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_NAME 123
#define ERROR_ALREADY_EXISTS 183
#define ERROR_OPERATION_ABORTED 995
#define ERROR_BAD_FILE_TYPE 222
// Whole-file reads fail with this one and ERROR_OPERATION_ABORTED, and WriteTextFile falls back to
// ERROR_WRITE_FAULT.
#define ERROR_FILE_TOO_LARGE 223
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_NO_MORE_FILES 18
#define ERROR_TIMEOUT 1460
#define ERROR_SYMLINK_CLASS_DISABLED 1463
#define ERROR_CANT_RESOLVE_FILENAME 1921
