// The project a data file belongs to. A record's load clamps its references
// against the tables in memory; datdump loads the project's tables first so
// that it prints what the file stores rather than the fallbacks.
#pragma once

#include <string>
#include <vector>

// The data folder of the project holding the file at a host path (UTF-8):
// the nearest folder, from the file's own folder upward, that has
// "database\System.dat". Its host path, or "" when the file lies in no
// project.
std::string FindDataFolder(const std::string& hostFile);

// Loads the tables of the data folder into the program's globals in the
// editor's order (common-variable names, database, system settings,
// terrain, skill lists, classes, allies, enemies) and hands their sizes to
// the reference clamps. The folder may have any name. The stored paths of
// the files that could not be read go to `unread`; 1 when every file was
// read.
int LoadProjectTables(const std::string& dataFolder, std::vector<std::string>& unread);
