// Run-time libraries. There are no DLLs here: LoadLibraryA resolves the
// names of the outside player libraries ("Vox.dll", "GuruGuruSMF4.dll",
// matched by the last path component, case-insensitively) to modules built
// into this layer; every other name fails as a missing file.
#pragma once

#include "platform/core/win32.h"

// Entries are cast to their own types by the caller; void() keeps the casts
// free of warnings.
typedef void(WINAPI* FARPROC)();

// A module handle (counted: each load needs a FreeLibrary), or null.
HMODULE LoadLibraryA(LPCSTR name);
HMODULE LoadLibraryW(const wchar_t* name);
// An exported entry by name, or null.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// When the last reference goes, the module's state is reset.
BOOL FreeLibrary(HMODULE module);

// Makes a built-in module absent (as if its file were missing). The
// setting CV_ABSENT_MODULES (names separated by ';') does the same at
// start; this switch is for tests.
void SetBuiltinModuleAbsent(const char* name, bool absent);
// Reference count of a built-in module (0 when not loaded), for tests.
int BuiltinModuleLoadCount(const char* name);
