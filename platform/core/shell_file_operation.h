// The shell's file operation (SHFileOperationA) for copying and deleting
// whole folders, silently: there is no progress window, no question and no
// error box, whatever the flags ask for.
//
// pFrom and pTo are lists of stored paths, each ended by a NUL, the list by
// a second NUL. A source may end in a wildcard component ("*", "*.*",
// "*.ext") and a trailing backslash is ignored. Every file and subfolder is
// copied; existing files are replaced, existing folders merged (names
// matched ignoring case).
//
// A copy is staged first: each target is built in a temporary folder beside
// it (".cvcopy-XXXXXX", locked while the copy lives) and only renamed into
// place when every source was copied, so a copy that fails leaves no
// half-made target (and no change to an existing one).
//
// Targets, and the folders removed, are written under the game folder's
// rule (game_folder.h): one in the game folder is reached without leaving
// it, its staging folder is made there, and no link out of it is followed
// (the operation fails with ERROR_SYMLINK_CLASS_DISABLED, nothing written
// outside). Sources are read wherever their links lead, but a copy fails,
// looked at before anything is made, on a link back to a folder it is
// copying or a loop of links (ERROR_CANT_RESOLVE_FILENAME), on a source
// that is neither a file nor a folder (ERROR_BAD_FILE_TYPE: a pipe, a
// device), on a source this user may not read (DE_ACCESSDENIEDSRC), on a
// file longer than a data file may be (ERROR_FILE_TOO_LARGE), and on a tree
// deeper than 64, of more than 16384 entries or of more than 1 GiB
// (ERROR_FILENAME_EXCED_RANGE). Files are read as whole-file reads read
// them, never waiting; one that grows while it is copied is held to the same
// bounds, and one whose read would wait for more fails the copy
// (ERROR_BAD_FILE_TYPE). Once the program is asked to end
// (SetWholeFileReadsEnding) a copy that has written 16 MiB gives up with
// ERROR_OPERATION_ABORTED, leaving nothing.
#pragma once

#include "platform/core/win32.h"

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004

#define FOF_MULTIDESTFILES 0x0001
#define FOF_SILENT 0x0004
#define FOF_RENAMEONCOLLISION 0x0008
#define FOF_NOCONFIRMATION 0x0010
#define FOF_ALLOWUNDO 0x0040
#define FOF_FILESONLY 0x0080
#define FOF_NOCONFIRMMKDIR 0x0200
#define FOF_NOERRORUI 0x0400

// The shell's own result for a source that may not be read.
#define DE_ACCESSDENIEDSRC 0x78

typedef WORD FILEOP_FLAGS;

// The request of SHFileOperationA.
struct SHFILEOPSTRUCTA {
  HWND hwnd;  // ignored: no window is ever shown
  UINT wFunc;
  LPCSTR pFrom;
  LPCSTR pTo;
  FILEOP_FLAGS fFlags;         // FOF_MULTIDESTFILES is obeyed; the rest are accepted
  BOOL fAnyOperationsAborted;  // out: always FALSE (nobody can cancel)
  LPVOID hNameMappings;
  LPCSTR lpszProgressTitle;
};
typedef SHFILEOPSTRUCTA* LPSHFILEOPSTRUCTA;

// FO_COPY: with FOF_MULTIDESTFILES each source is copied to the target of
// the same position under that name ("default" to "data\" makes "data");
// otherwise the target is a folder that receives the sources under their own
// names, except that a single source (no wildcard) copied to a target that
// does not exist takes the target's name. Missing target folders are made.
// FO_DELETE: removes every source, folders with everything in them.
// Returns 0 on success, else a Win32 error code: ERROR_FILE_NOT_FOUND for a
// missing source (nothing is done then), ERROR_INVALID_PARAMETER for a bad
// request, a copy into its own source folder or FO_MOVE / FO_RENAME (not
// offered), ERROR_BAD_FILE_TYPE for a source that is neither a file nor a
// folder, DE_ACCESSDENIEDSRC for a source that may not be read, or the
// error of the failed file operation.
int SHFileOperationA(LPSHFILEOPSTRUCTA operation);

// Not Win32: removes the staging folders that copies into folder (a stored
// path) left when they were cut off (their process killed): only folders of
// this user's by the staging name that no copy under way holds, reached and
// emptied without following a link. 0, or the first error.
int RemoveCutOffCopies(LPCSTR folder);
