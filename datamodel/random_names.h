// The list of random-name files ("data\random_name\RandomName000_name.txt"
// and on) that the ally and enemy pages offer.
#pragma once

#include <string>

#include "datamodel/containers.h"

// Folder of the random-name files.
extern const char* const kRandomNameFolder;

// Fills the list with "%0.3d %s" (number, name part) for the files numbered
// 000, 001, ... without a gap; a missing folder or no usable file gives the
// single entry "！ファイルが不正です".
void LoadRandomNameList(VECTOR_CLASS<std::string>& list);
