// The random-name files ("data\random_name\RandomName000_name.txt" and
// on): the list the ally and enemy pages offer, and the game's name lists.
#pragma once

#include <string>

#include "datamodel/containers.h"

// Folder of the random-name files.
extern const char* const kRandomNameFolder;

// Fills the list with "%0.3d %s" (number, name part) for the files numbered
// 000, 001, ... without a gap; a missing folder or no usable file gives the
// single entry "！ファイルが不正です".
void LoadRandomNameList(VECTOR_CLASS<std::string>& list);

// The game's name lists: list k holds the names of file number k.
extern VECTOR_CLASS<VECTOR_CLASS<std::string>> g_RandomNames;

// Rebuilds the game's name lists from the files (names of 1 to 16 bytes, one
// a line; a last line without a line end is not taken). Always 0.
int LoadRandomNames(VECTOR_CLASS<VECTOR_CLASS<std::string>>& lists);
