// The sample game's data files, made through the data model's records:
// the database tables, the system settings, the initial event, the world
// map, the stages and the editor's palettes and templates.
#pragma once

#include <string>

// Writes every data file under the folder (a stored path such as
// "default"). On failure gives 0 and the failed file in *failed.
int WriteSampleData(const std::string& folder, std::string* failed);

// The data files that WriteSampleData writes, relative to the folder.
const char* const* SampleDataFiles(int* count);
