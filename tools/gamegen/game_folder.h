// Writes the whole bundled game folder: pictures, sounds, music, the
// editor's tool-bar strips, "System.ini" and the sample data under
// "default\" (the programs copy it to "data\" on their first start).
#pragma once

#include <string>

// Folders of the generated game, in creation order.
extern const char* const kGameFolders[];
extern const int kGameFolderCount;

// Writes everything into the current folder. On failure gives 0 and the
// stored path that could not be written in *failed.
int WriteGameFolder(std::string* failed);

// Writes a contact sheet of the pictures (each scaled into a labelled cell)
// as a PNG at a host path. 1 on success.
int WriteContactSheet(const std::string& hostPath);
