// Path and file-name functions on CP932 text with "\" as separator.
//
// A 0x5C byte that is the second byte of a double-byte character is never
// a separator. The char* forms work in place on MAX_PATH (260-byte) buffers
// and never write past them; the Std forms take standard strings.
#pragma once

#include <string>
#include <vector>

// An absolute path becomes relative to the working folder (".\image\a.png"
// for a file below it, "..\x\a.png" beside it); a relative one is left
// alone. 0 when the working folder cannot be read or no relative path
// exists (a drive-letter path); the path is then unchanged.
int MakeRelativePath(char* path);
int MakeRelativePathStd(std::string& path);
// A relative path becomes absolute against the working folder; an absolute
// one is left alone. 0 when the working folder cannot be read.
int MakeAbsolutePath(char* path);
int MakeAbsolutePathStd(std::string& path);
// MakeRelativePath on a standard string.
int PathToRelativeInPlace(std::string& path);

// Keeps what follows the last separator; the last character is not
// examined, so "a\b\" gives "b\". Texts shorter than 2 and paths without a
// separator stay as they are.
void StripFolder(char* path);
void StripFolderStd(std::string& path);
// Cuts after the last separator ("data\stg\a.stg2" gives "data\stg\"); a
// path without one becomes empty.
void StripFileName(char* path);
void StripFileNameStd(std::string& path);

// The extension functions look only at the last path component: a "." in a
// folder name is not an extension.
// destination := source with its extension replaced (extension given) or
// removed (null). 0 when source has no extension (destination is then a
// plain copy) or the result does not fit.
int ChangeExtension(char* destination, const char* source, const char* extension);
int ChangeExtensionStd(std::string& destination, const std::string& source, const char* extension);
// Removes the last "." and what follows; 0 when there is none.
int RemoveExtension(char* path);
int RemoveExtensionStd(std::string& path);
// destination := the text after the last "."; 0 when there is none.
int GetExtension(char* destination, const char* path);
int GetExtensionStd(std::string& destination, const std::string& path);
// 1 when path has exactly this extension (case-sensitive).
int HasExtension(const char* path, const char* extension);

// Appends "folder\name" for every file matching "folder\*.extension", in
// the order the system lists them. 0 when nothing matches.
int ListFiles(std::vector<std::string>& list, const char* folder, const char* extension);
