// The private folder where programs of one user working on one game folder
// meet: instance locks and the sockets of findable windows live there, so
// two games (or two projects) never see each other.
#pragma once

#include <string>

// The folder (host path) for the user and the current working folder,
// created with mode 0700 when missing and create is set. False when there
// is no safe folder (for example one of that name owned by someone else).
bool GetScopeFolder(std::string& dir, bool create = true);

// The scope folder of a given game folder (a host path).
bool GetScopeFolderFor(const std::string& gameFolder, std::string& dir, bool create = true);

// 64-bit FNV-1a of the bytes, as 16 lowercase hex digits.
std::string HashHex(const std::string& bytes);
