// Resources compiled into the program by tools/rc: dialog templates, menus,
// accelerator tables, string tables, icons and bitmaps, found by type and id.
//
// A program gets its table by calling cv_resources() on its executable in
// CMake; a program without one finds nothing. The module handle is ignored:
// every program has exactly one table.
#pragma once

#include <string>

#include "platform/core/win32.h"

#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif
#define MAKEINTRESOURCE MAKEINTRESOURCEA

// Resource types (Win32 numbers).
#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

// The resource of the given type and id (an integer id through
// MAKEINTRESOURCEA, or a name compared without case); null when absent.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// The resource's data handle (the same as the HRSRC here); null for null.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's size in bytes; 0 for null.
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The resource's bytes (read-only, alive for the whole run).
LPVOID LockResource(HGLOBAL data);
// Nothing to free; kept for the Win32 shape.
BOOL FreeResource(HGLOBAL data);

// Copies string `id` of the string table into buffer (cut at max - 1 bytes,
// never inside a double-byte character, always terminated). Returns the
// length copied; 0 when the id is absent. max 0 gives 0.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int max);

// The module handle of the running program (any value is accepted back).
HMODULE GetModuleHandleA(LPCSTR name);

namespace res {

// Name of the ELF section that holds a copy of the program's string table.
inline constexpr const char* kStringSectionName = ".cv_strings";

// Looks `id` up in a string-table block (the format tools/rc writes; see
// resource_formats.h). False when the block is damaged or has no such id.
bool FindStringInTable(const void* block, size_t size, UINT id, std::string& out);

// Reads string `id` from the string-table section of another program file,
// as data (the file is never run). False when the file is not a 64-bit ELF
// file, has no such section, or the string is absent.
bool LoadStringFromProgramFile(const std::string& hostPath, UINT id, std::string& out);

}  // namespace res
